// Vindral's and Ridovero's documents against values they cannot read: each reported once
// when the document opens, and the document saved again byte for byte, the user having
// changed nothing; a key or section they do not know travels along.
#include <gtest/gtest.h>

#include <QAction>
#include <fstream>
#include <string>
#include <vector>

#include "substance/psubst_wnd.h"
#include "substance/react_wnd.h"
#include "substance/tests/calculator_fixture.h"

namespace kelmor {
namespace {

struct UnreadableCase {
  std::string line;  // as the saved example holds it
  std::string text;  // put in its place as the key's value
};

template <typename Program>
class DocumentSafetyTest : public CalculatorTest<Program> {
 protected:
  // The example as the program writes it, then each case put into it, opened and saved.
  void CheckCases(const QString& example, const std::string& extension,
                  const std::vector<UnreadableCase>& cases) {
    this->Start({example});
    const std::string base = SaveAs("base" + extension);
    ASSERT_NE(base, "<none>");
    for (const UnreadableCase& c : cases) {
      const std::string key = c.line.substr(2, c.line.find('=') - 2);
      SCOPED_TRACE(key + "=" + c.text);
      std::string file = base;
      const size_t at = file.find(c.line);
      ASSERT_NE(at, std::string::npos);
      file.replace(at, c.line.size(), "  " + key + "=" + c.text + "\r\n");
      file += "[Extra]\r\n  kept=yes\r\n";
      std::ofstream(this->File("read" + extension), std::ios::binary) << file;
      AplMsg().Clear();
      this->chosen_path_ = QString::fromStdString(this->File("read" + extension));
      this->Window().MnuOpen->trigger();
      EXPECT_TRUE(AplMsg().Contains(this->File("read" + extension) + ": [") &&
                  AplMsg().Contains(" " + key + "=" + c.text + " can not be read; "))
          << "no warning";
      EXPECT_EQ(SaveAs("saved" + extension), file);
    }
  }
  std::string SaveAs(const std::string& name) {
    std::remove(this->File(name).c_str());
    this->chosen_filter_ = 1;  // the name as given
    this->chosen_path_ = QString::fromStdString(this->File(name));
    this->Window().MnuSave->trigger();
    return this->Bytes(this->File(name));
  }
};

using VindralSafetyTest = DocumentSafetyTest<VindralProgram>;
using RidoveroSafetyTest = DocumentSafetyTest<RidoveroProgram>;

TEST_F(VindralSafetyTest, UnreadableValuesAreReportedAndSavedBackAsRead) {
  CheckCases(QStringLiteral(KELMOR_SOURCE_DIR "/examples/water.sub"), ".sub",
             {{"  MsgFilter=4\r\n", "nan"},
              {"  MsgFilter=4\r\n", "0x4"},
              {"  grl=3\r\n", "1e400"}});
}

TEST_F(RidoveroSafetyTest, UnreadableValuesAreReportedAndSavedBackAsRead) {
  CheckCases(QStringLiteral(KELMOR_SOURCE_DIR "/examples/water-gas-shift.req"), ".req",
             {{"  Count=4\r\n", "nan"},
              {"  T1=100\r\n", "1,5"},
              {"  dT=100\r\n", "-inf"},
              {"  MsgFilter=4\r\n", "-0x1"}});
}

}  // namespace
}  // namespace kelmor
