/*
 * Checks the tests made on a path before it is opened as a settings document.
 * SettingsDocumentProblem returns a sentence about what is wrong, or an empty string.
 * RefuseNoDocument turns such a sentence into a log entry and drops the path from the history,
 * while ReportNoFileArgument handles names given at start-up. Real files, folders and pipes are
 * made in a temporary folder, and the message log and history are shared objects that the tests
 * have to prepare.
 */
#include "common/data/document_check.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "common/data/document_history.h"
#include "common/data/message_log.h"
#include "common/data/testing/temporary_folder.h"
#include "common/data/text_encoding.h"

namespace kelmor {
namespace {

class DocumentCheckTest : public ::testing::Test {
 protected:
  // Without a folder the file tests would mean nothing, so the set-up stops there.
  void SetUp() override {
    ASSERT_TRUE(folder_.Valid());
    AplMsg().Clear();
  }
  TemporaryFolder folder_;
};

// What a user may pick as a document, and what each is told.
TEST_F(DocumentCheckTest, FilesThatAreNoDocumentSayWhy) {
  // Names and contents of the files to write. Samples with zero bytes are built with an explicit
  // length, since a plain literal would end at the first zero. A header has to begin its line:
  // neither "  [indented]" nor "T\t[K]" counts. A blank first line, a Latin-1 byte or a UTF-8 byte
  // order mark does no harm.
  struct Case {
    const char* name;
    std::string bytes;
    std::string problem;  // a piece of the sentence; empty when it is a document
  } cases[] = {
      {"document.eql", "[Information]\r\n  Created by Kelmor - Equilibrium\r\n[System]\r\n", ""},
      {"older.eql", "\r\n[System]\n  T=25 ;\xB0""C", ""},
      {"utf8.zvr", "[Memo]\r\n#caf\xC3\xA9\r\n", ""},
      {"utf8 with byte order mark.eql", "\xEF\xBB\xBF[Information]\r\n  Created by Kelmor\r\n", ""},
      {"empty.eql", "", "is empty"},
      {"blank.eql", " \r\n\t\r\n", "is empty"},
      {"utf16.eql", std::string("\xFF\xFE[\0S\0]\0", 8), "UTF-16"},
      {"utf16be.zvr", std::string("\xFE\xFF\0[\0S\0]", 8), "UTF-16"},
      {"binary.eql", std::string("\x7F" "ELF\x02\x01\x01\0\0[x]\n", 14), "binary"},
      {"notes.eql", "a memo\r\n  [indented]\r\nT\t[K]\r\n", "no section header"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    folder_.Put(c.name, c.bytes);
    const std::string problem = SettingsDocumentProblem(folder_.File(c.name));
    if (c.problem.empty())
      EXPECT_EQ(problem, "");
    else
      EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
  }
  // A missing file is the reader's to report.
  EXPECT_EQ(SettingsDocumentProblem(folder_.File("missing.eql")), "");
  std::filesystem::create_directory(folder_.File("folder.eql"));
  EXPECT_EQ(SettingsDocumentProblem(folder_.File("folder.eql")), kNoFileText);
  // Opening a pipe for reading normally blocks until someone writes to it, so a check that opened
  // this one would hang the test.
  ASSERT_EQ(::mkfifo(folder_.File("pipe.eql").c_str(), 0600), 0);
  EXPECT_EQ(SettingsDocumentProblem(folder_.File("pipe.eql")), kNoFileText);  // no wait
}

TEST_F(DocumentCheckTest, ARefusedDocumentIsReportedWithItsPathAndLeavesTheHistory) {
  const std::string empty = folder_.File("empty.eql");
  folder_.Put("empty.eql", "");
  folder_.Put("good.eql", "[System]\r\n");
  // The history ignores additions while no menu callback is set, so an empty one is bound first.
  History().ReopenMenu = [](const std::vector<std::string>&) {};
  History().AddToHistory(empty);
  EXPECT_TRUE(RefuseNoDocument(empty, 491));
  ASSERT_EQ(AplMsg().Entries().size(), 1u);
  EXPECT_EQ(AplMsg().Entries()[0].Id, "E:491");
  // A result of 0 from rfind with start 0 means that the event begins with the path and this
  // sentence.
  EXPECT_EQ(AplMsg().Entries()[0].Event.rfind(empty + ": The file is empty", 0), 0u);
  EXPECT_TRUE(History().Paths.empty() || History().Paths.front() != empty);
  // A good document and a missing file are both let through, and neither adds a log entry.
  EXPECT_FALSE(RefuseNoDocument(folder_.File("good.eql"), 491));
  EXPECT_FALSE(RefuseNoDocument(folder_.File("missing.eql"), 491));
  EXPECT_EQ(AplMsg().Entries().size(), 1u);
  // The history is shared by the whole program; unbinding it keeps later tests from finding this
  // callback.
  History().ReopenMenu = nullptr;
}

// A folder or a pipe named at start-up is told once, however often it is looked at; a
// file, or a name that does not exist, is not this check's.
TEST_F(DocumentCheckTest, AStartArgumentThatIsNoFileIsReportedOnce) {
  std::filesystem::create_directory(folder_.File("folder.eql"));
  ASSERT_EQ(::mkfifo(folder_.File("pipe").c_str(), 0600), 0);
  folder_.Put("file.eql", "[System]\r\n");
  // The second round still answers true but logs nothing more, so two names leave two entries.
  for (int i = 0; i < 2; ++i) {
    EXPECT_TRUE(ReportNoFileArgument(folder_.File("folder.eql")));
    EXPECT_TRUE(ReportNoFileArgument(folder_.File("pipe")));
  }
  EXPECT_FALSE(ReportNoFileArgument(folder_.File("file.eql")));
  EXPECT_FALSE(ReportNoFileArgument(folder_.File("missing.eql")));
  ASSERT_EQ(AplMsg().Entries().size(), 2u);
  for (const MessageEntry& entry : AplMsg().Entries()) EXPECT_EQ(entry.Id, "E:241");
  for (const char* name : {"folder.eql", "pipe"})
    EXPECT_TRUE(AplMsg().Contains(folder_.File(name) +
                                  " can not be opened ! It is no file but a folder, a device "
                                  "or a pipe."))
        << name;
}

}  // namespace
}  // namespace kelmor
