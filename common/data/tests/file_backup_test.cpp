#include "common/data/file_backup.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "common/data/testing/temporary_folder.h"
#include "common/data/text_encoding.h"

namespace kelmor {
namespace {

namespace fs = std::filesystem;

class FileBackupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder_.Valid());
  }
  std::string Path(const std::string& name) const { return folder_.File(name); }
  void Put(const std::string& name, const std::string& bytes) const { folder_.Put(name, bytes); }
  std::string Get(const std::string& name) const { return folder_.Get(name); }
  std::vector<std::string> Entries() const { return folder_.Entries(); }

  TemporaryFolder folder_;
};

TEST(BackupFileName, TildeAfterTheDotOfTheExtension) {
  struct Case {
    const char* file;
    const char* backup;
  } cases[] = {
      {"x.eql", "x.~eql"},
      {"data.x", "data.~x"},
      {"/home/u/.Kelmor/Brantel.usr", "/home/u/.Kelmor/Brantel.~usr"},
      {"Kelmor.sys", "Kelmor.~sys"},
      {"data", "data.~"},            // no extension
      {"data.", "data.~"},           // a bare dot is shorter than 2 characters
      {"/a.b/data", "/a.b/data.~"},  // the folder's dot is no extension
      {"C:\\a.b\\data", "C:\\a.b\\data.~"},
      {"archive.tar.gz", "archive.tar.~gz"},
  };
  for (const auto& c : cases) EXPECT_EQ(BackupFileName(c.file), c.backup) << c.file;
}

TEST_F(FileBackupTest, WriteReplacesContentsKeepsModeAndLeavesNoTemporaryFile) {
  Put("a.eql", "old");
  ::chmod(Path("a.eql").c_str(), 0640);
  ASSERT_TRUE(WriteFileAtomic(Path("a.eql"), "new\r\n"));
  EXPECT_EQ(Get("a.eql"), "new\r\n");
  struct stat st {};
  ASSERT_EQ(::stat(Path("a.eql").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  ASSERT_TRUE(WriteFileAtomic(Path("b.eql"), "fresh"));
  EXPECT_EQ(Entries(), (std::vector<std::string>{"a.eql", "b.eql"}));
}

TEST_F(FileBackupTest, WriteThroughSymbolicLinkKeepsTheLink) {
  Put("real.usr", "old");
  fs::create_symlink(Path("real.usr"), Path("link.usr"));
  ASSERT_TRUE(WriteFileAtomic(Path("link.usr"), "new"));
  EXPECT_TRUE(fs::is_symlink(Path("link.usr")));
  EXPECT_EQ(Get("real.usr"), "new");
}

TEST_F(FileBackupTest, WriteFailsWithoutTouchingAnything) {
  Put("plain", "x");
  fs::create_directory(Path("folder.eql"));
  Put("folder.eql/inside", "kept");
  EXPECT_FALSE(WriteFileAtomic(Path("missing/x.eql"), "data"));  // no such folder
  EXPECT_FALSE(WriteFileAtomic(Path("plain/x.eql"), "data"));    // the "folder" is a file
  EXPECT_FALSE(WriteFileAtomic(Path("folder.eql"), "data"));     // the target is a folder
  EXPECT_EQ(Get("folder.eql/inside"), "kept");
  EXPECT_EQ(Get("plain"), "x");
  EXPECT_EQ(Entries(), (std::vector<std::string>{"folder.eql", "plain"}));
}

TEST_F(FileBackupTest, CopyToBackupReplacesAnOlderBackup) {
  EXPECT_EQ(CopyToBackup(Path("none.eql")), 0);
  Put("doc.eql", "version 2");
  Put("doc.~eql", "version 1");
  EXPECT_EQ(CopyToBackup(Path("doc.eql")), 1);
  EXPECT_EQ(Get("doc.~eql"), "version 2");
  EXPECT_EQ(Get("doc.eql"), "version 2");
  fs::create_directory(Path("dir.eql"));  // exists but cannot be read as a file
  EXPECT_EQ(CopyToBackup(Path("dir.eql")), -1);
}

// The backup name is foreseeable: a link planted there by someone who may write the
// folder must not let a save overwrite the file it points to, and the copy of a private
// document must not be readable by others.
TEST_F(FileBackupTest, BackupIsANewFileWithTheDocumentsModeNeverWrittenThroughALink) {
  TemporaryFolder outside;
  ASSERT_TRUE(outside.Valid());
  outside.Put("victim", "precious");
  ::chmod(outside.File("victim").c_str(), 0600);
  Put("doc.eql", "document");
  ::chmod(Path("doc.eql").c_str(), 0640);
  fs::create_symlink(outside.File("victim"), Path("doc.~eql"));

  EXPECT_EQ(CopyToBackup(Path("doc.eql")), 1);
  EXPECT_EQ(outside.Get("victim"), "precious");
  EXPECT_FALSE(fs::is_symlink(Path("doc.~eql")));
  EXPECT_EQ(Get("doc.~eql"), "document");
  struct stat backup {};
  ASSERT_EQ(::stat(Path("doc.~eql").c_str(), &backup), 0);
  EXPECT_EQ(backup.st_mode & 07777, 0640u);

  ASSERT_TRUE(WriteFileAtomic(Path("doc.eql"), "saved"));
  struct stat document {};
  ASSERT_EQ(::stat(Path("doc.eql").c_str(), &document), 0);
  EXPECT_EQ(document.st_mode & 07777, 0640u) << "the document keeps its permissions";

  fs::remove(Path("doc.~eql"));
  fs::create_directory(Path("doc.~eql"));  // a folder at the backup name is left alone
  std::string reason;
  EXPECT_EQ(CopyToBackup(Path("doc.eql"), &reason), -1);
  EXPECT_NE(reason.find("no file"), std::string::npos) << reason;
  EXPECT_TRUE(fs::is_directory(Path("doc.~eql")));
}

// A save killed halfway leaves its temporary file; the next save in the folder removes
// those whose writer is gone, and never one of a save that may still be running.
TEST_F(FileBackupTest, ASaveRemovesTemporaryFilesThatKilledSavesLeft) {
  pid_t gone = ::fork();
  if (gone == 0) ::_exit(0);
  ASSERT_GT(gone, 0);
  int status = 0;
  ::waitpid(gone, &status, 0);  // the number of a process that is no more
  const std::string pid = std::to_string(gone);
  const std::string orphan = ".big.eql." + pid + "-1.tmp";
  const std::string running = ".big.eql." + std::to_string(::getppid()) + "-0.tmp";
  const std::string recent = ".new.eql." + pid + "-2.tmp";
  for (const std::string& name : {orphan, running, recent, std::string(".notes." + pid + ".tmp")})
    Put(name, "half");
  const auto before = fs::file_time_type::clock::now() - std::chrono::hours(1);
  for (const std::string& name : {orphan, running}) fs::last_write_time(Path(name), before);

  ASSERT_TRUE(WriteFileAtomic(Path("big.eql"), "whole"));
  std::vector<std::string> entries = Entries();
  EXPECT_EQ(std::count(entries.begin(), entries.end(), orphan), 0);
  for (const std::string& kept : {running, recent, std::string(".notes." + pid + ".tmp")})
    EXPECT_EQ(std::count(entries.begin(), entries.end(), kept), 1) << kept;
}

TEST_F(FileBackupTest, ModificationTimeIsZeroOnlyForMissingFiles) {
  EXPECT_EQ(FileModificationTime(Path("none")), 0);
  Put("f", "x");
  int64_t first = FileModificationTime(Path("f"));
  EXPECT_NE(first, 0);
  fs::last_write_time(Path("f"), fs::last_write_time(Path("f")) + std::chrono::seconds(5));
  EXPECT_NE(FileModificationTime(Path("f")), first);
}

}  // namespace
}  // namespace kelmor
