// Zentrov's document against values it cannot read: each reported once when the document
// opens, and the document saved again byte for byte, the user having changed nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "common/data/behaviour_of_system.h"
#include "common/data/message_log.h"
#include "common/data/text_encoding.h"
#include "inverse/tests/zentrov_fixture.h"

namespace kelmor {
namespace {

class ZentrovDocumentSafetyTest : public ZentrovTest {
 protected:
  std::string File(const std::string& name) const {
    return (std::filesystem::path(home_.Path()) / name).string();
  }
  QString Q(const std::string& name) const { return QString::fromStdString(File(name)); }
  std::string Bytes(const std::string& name) const {
    return ReadFileBytes(File(name)).value_or("<none>");
  }
};

TEST_F(ZentrovDocumentSafetyTest, UnreadableValuesAreReportedAndSavedBackAsRead) {
  ASSERT_TRUE(main_->Documents->OpenFile(QStringLiteral(KELMOR_SOURCE_DIR "/examples/reforming.zvr")));
  ASSERT_EQ(main_->SaveSystemFile(Q("base.zvr")), 1);
  const std::string base = Bytes("base.zvr");
  const std::string line = "  FluidModel=0\r\n";
  for (const std::string text : {"nan", "0x1", "1,5", "1e400"}) {
    SCOPED_TRACE(text);
    std::string file = base;
    const size_t at = file.find(line);
    ASSERT_NE(at, std::string::npos);
    file.replace(at, line.size(), "  FluidModel=" + std::string(text) + "\r\n");
    file += "[Extra]\r\n  kept=yes\r\n";
    std::ofstream(File("read.zvr"), std::ios::binary) << file;
    AplMsg().Clear();
    ASSERT_TRUE(main_->Documents->OpenFile(Q("read.zvr")));
    // No fluid model read: the user's stays.
    EXPECT_TRUE(AplMsg().Contains(File("read.zvr") + ": [System] FluidModel=" + text +
                                  " can not be read; " + std::to_string(FluidModel) +
                                  " is used instead."));
    ASSERT_EQ(main_->SaveSystemFile(Q("saved.zvr")), 1);
    EXPECT_EQ(Bytes("saved.zvr"), file);
  }
}

}  // namespace
}  // namespace kelmor
