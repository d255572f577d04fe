// The equilibrium document against careless and hostile files: values Brantel cannot
// read, sections it does not know, a second program saving the same file, a description
// of a megabyte and a phase larger than the kernel.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <chrono>
#include <filesystem>
#include <fstream>

#include "common/data/text_encoding.h"
#include "common/data/text_tools.h"
#include "equilibrium/program/tests/brantel_fixture.h"

namespace kelmor {
namespace {

namespace fs = std::filesystem;

class DocumentSafetyTest : public BrantelTest {
 protected:
  void SetUp() override {
    BrantelTest::SetUp();
    // The example as Brantel writes it: every line below is one the program writes.
    ASSERT_TRUE(main_->Documents->OpenFile(
        QStringLiteral(KELMOR_SOURCE_DIR "/examples/limestone_calcination.eql")));
    ASSERT_EQ(main_->SaveSystemFile(Q("base.eql")), 1);
    base_ = Bytes("base.eql");
  }
  std::string Path(const std::string& name) const { return home_.Path() + "/" + name; }
  QString Q(const std::string& name) const { return QString::fromStdString(Path(name)); }
  std::string Bytes(const std::string& name) const {
    return ReadFileBytes(Path(name)).value_or("<none>");
  }
  void Put(const std::string& name, const std::string& bytes) const {
    std::ofstream(Path(name), std::ios::binary) << bytes;
  }
  // The base file with the first Line replaced by Replacement.
  std::string With(const std::string& line, const std::string& replacement) const {
    std::string bytes = base_;
    const size_t at = bytes.find(line);
    EXPECT_NE(at, std::string::npos) << line;
    if (at != std::string::npos) bytes.replace(at, line.size(), replacement);
    return bytes;
  }
  std::vector<std::string> Warnings243() const {
    std::vector<std::string> texts;
    for (const MessageEntry& e : AplMsg().Entries())
      if (e.Id == "E:243") texts.push_back(e.Event);
    return texts;
  }

  std::string base_;
};

// Each value that Brantel takes as another number is said once, and a save writes the
// file back as it was read: the user changed nothing.
TEST_F(DocumentSafetyTest, UnreadableValuesAreReportedAndSavedBackAsRead) {
  struct Case {
    std::string line, text, used;  // used: none for the fluid model in use
  } cases[] = {
      {"  IFa=0.98\r\n", "nan", "0.98"},   {"  IFa=0.98\r\n", "1e400", "0.98"},
      {"  IFa=0.98\r\n", "-0", "0.98"},    {"  IFa=0.98\r\n", "1,5", "0.98"},
      {"  nZero=1E-23\r\n", "0x10", "1E-24"},
      {"  FluidModel=0\r\n", "nan", ""},   {"  CalcEnv=0\r\n", "inf", "0"},
  };
  for (const Case& c : cases) {
    const std::string key = c.line.substr(2, c.line.find('=') - 2);
    SCOPED_TRACE(key + "=" + c.text);
    AplMsg().Clear();
    const std::string file = With(c.line, "  " + key + "=" + c.text + "\r\n");
    Put("read.eql", file);
    ASSERT_TRUE(main_->Documents->OpenFile(Q("read.eql")));
    // No fluid model read: the user's stays.
    const std::string used = c.used.empty() ? std::to_string(FluidModel) : c.used;
    EXPECT_EQ(Warnings243(), (std::vector<std::string>{Path("read.eql") + ": [System] " + key +
                                                       "=" + c.text + " can not be read; " +
                                                       used + " is used instead."}));
    ASSERT_EQ(main_->SaveSystemFile(Q("saved.eql")), 1);
    EXPECT_EQ(Bytes("saved.eql"), file);
  }
  EXPECT_EQ(program_->EqlKernelWnd->EditApprFactor->text().toStdString(), "0.98");
}

// A section Brantel does not know, a key it does not know and a second [System] (read:
// the first) are written back whole and where they stood.
TEST_F(DocumentSafetyTest, UnknownAndDuplicatedSectionsAreSavedBackWhole) {
  const std::string file = With("[Memo]\r\n", "[Memo]\r\n") + "[Extra]\r\n  kept=yes\r\n" +
                           "[System]\r\n  T=99 ;K \r\n";
  const std::string with_key = With("  IFa=0.98\r\n", "  IFa=0.98\r\n  Newer=1\r\n");
  for (const std::string& bytes : {file, with_key}) {
    AplMsg().Clear();
    Put("read.eql", bytes);
    ASSERT_TRUE(main_->Documents->OpenFile(Q("read.eql")));
    ASSERT_EQ(main_->SaveSystemFile(Q("saved.eql")), 1);
    EXPECT_EQ(Bytes("saved.eql"), bytes);
  }
  Put("read.eql", file);
  ASSERT_TRUE(main_->Documents->OpenFile(Q("read.eql")));
  EXPECT_NE(main_->EditTsys->text().toStdString(), "99") << "the first [System] is read";
  EXPECT_TRUE(AplMsg().Contains(Path("read.eql") +
                                ": [System] is there twice; the first is read, the second kept "
                                "as it is."));
  // A change goes in; the parts Brantel does not know stay.
  main_->EditTsys->setText("1200");
  ASSERT_EQ(main_->SaveSystemFile(Q("saved.eql")), 1);
  const std::string saved = Bytes("saved.eql");
  EXPECT_NE(saved.find("  T=1200 ;\xB0" "C\r\n"), std::string::npos);  // Latin-1
  EXPECT_NE(saved.find("[Extra]\r\n  kept=yes\r\n[System]\r\n  T=99 ;K \r\n"), std::string::npos);
}

// Two Brantels on one document: the second saved T = 1300; the first is asked before its
// own save would silently put 1250 back.
TEST_F(DocumentSafetyTest, ASaveOverAFileTheOtherSessionSavedAsksFirst) {
  ASSERT_TRUE(main_->Documents->OpenFile(Q("base.eql")));
  const std::string other = With("  T=", "  T=1300 ;K \r\n  Old=");  // the other session's
  Put("base.eql", other);
  fs::last_write_time(Path("base.eql"), fs::file_time_type::clock::now() + std::chrono::seconds(2));
  main_->State.MarkModified();

  dialogs_.ChangedFileAnswers = {ChangedFileAnswer::Cancel};
  main_->BtnSaveClick();
  EXPECT_EQ(Bytes("base.eql"), other);
  EXPECT_TRUE(main_->State.Document.Modified());
  ASSERT_EQ(dialogs_.Questions.size(), 1u);
  EXPECT_NE(dialogs_.Questions[0].find(Path("base.eql") +
                                       " was changed by another program since it was opened."),
            std::string::npos);

  dialogs_.ChangedFileAnswers = {ChangedFileAnswer::SaveElsewhere};
  chosen_path_ = Q("elsewhere.eql");
  main_->BtnSaveClick();
  EXPECT_EQ(Bytes("base.eql"), other);
  EXPECT_EQ(main_->FileName().toStdString(), Path("elsewhere.eql"));
  EXPECT_FALSE(main_->State.Document.Modified());

  ASSERT_TRUE(main_->Documents->OpenFile(Q("base.eql")));
  Put("base.eql", base_);
  fs::last_write_time(Path("base.eql"), fs::file_time_type::clock::now() + std::chrono::seconds(4));
  dialogs_.ChangedFileAnswers = {ChangedFileAnswer::Overwrite};
  main_->State.MarkModified();
  main_->BtnSaveClick();
  EXPECT_FALSE(main_->State.Document.Modified());
  EXPECT_TRUE(dialogs_.ChangedFileAnswers.empty());

  // Deleted meanwhile: saved again after a note, without a question.
  fs::remove(Path("base.eql"));
  main_->State.MarkModified();
  main_->BtnSaveClick();
  EXPECT_NE(Bytes("base.eql"), "<none>");
  EXPECT_TRUE(AplMsg().Contains(Path("base.eql") +
                                " was deleted since it was opened; it is saved again."));
}

// A description of a megabyte reaches no widget whole: the title is cut, the file keeps it.
TEST_F(DocumentSafetyTest, AMegabyteDescriptionIsCutInTheTitleAndKeptInTheFile) {
  const std::string description(1 << 20, 'x');
  const size_t at = base_.find("Desc=");
  ASSERT_NE(at, std::string::npos);
  const std::string file = base_.substr(0, at) + "Desc=" + description +
                           base_.substr(base_.find("\r\n", at));
  Put("long.eql", file);
  ASSERT_TRUE(main_->Documents->OpenFile(Q("long.eql")));
  const int slot = OpenSlots().front();
  EXPECT_EQ(Phase(slot)->windowTitle().toStdString(),
            std::string(kDisplayTextLimit, 'x') + "...");
  ASSERT_EQ(main_->SaveSystemFile(Q("saved.eql")), 1);
  EXPECT_EQ(Bytes("saved.eql"), file);
}

// The kernel holds 2048 substances: a phase of 2049 is refused on opening, and the system
// shown stays; a full phase takes no further row.
TEST_F(DocumentSafetyTest, APhaseOfMoreSubstancesThanTheKernelHoldsIsRefused) {
  std::string rows;
  for (int k = 0; k < 2049; ++k) rows += "S" + std::to_string(k) + " (g)\t1\r\n";
  const size_t at = base_.find("[Gas1]\r\n");
  ASSERT_NE(at, std::string::npos);
  const size_t body = base_.find("Desc=", at);
  const size_t after = base_.find("\r\n", base_.find("\r\n", body) + 2) + 2;  // Desc, headers
  Put("big.eql", base_.substr(0, after) + rows + base_.substr(base_.find("\r\n[", after) + 2));
  const std::vector<int> before = OpenSlots();
  const QString name = main_->FileName();
  EXPECT_EQ(main_->OpenSystemFile(Q("big.eql")), 0);
  EXPECT_TRUE(AplMsg().Contains(Path("big.eql") +
                                ": Too many substances: Gas1 holds 2049, at most 2048 "
                                "substances are permitted !"));
  EXPECT_EQ(OpenSlots(), before);
  EXPECT_EQ(main_->FileName(), name);

  TPhaseWnd& phase = *Phase(1);
  phase.Grid().SetRowCount(2049);  // 2048 substances
  phase.EditMode = true;
  phase.AddRow();
  EXPECT_EQ(phase.Grid().RowCount(), 2049);
  EXPECT_TRUE(AplMsg().Contains("Too many substances: " + phase.Caption().toStdString() +
                                " holds 2049, at most 2048 substances are permitted !"));
}

}  // namespace
}  // namespace kelmor
