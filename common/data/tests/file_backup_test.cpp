#include "common/data/file_backup.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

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
