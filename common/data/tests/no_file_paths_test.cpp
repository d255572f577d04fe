// A path that names a pipe, a device or a folder is refused by every reader and writer of
// files, with a message, at once: reading a pipe would wait for a writer and a device
// would never end. The readers check the type on what they opened without waiting.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "common/data/database.h"
#include "common/data/file_backup.h"
#include "common/data/grid_files.h"
#include "common/data/message_log.h"
#include "common/data/settings_file.h"
#include "common/data/testing/temporary_folder.h"
#include "common/data/text_encoding.h"

namespace kelmor {
namespace {

class NoFilePathsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A reader that waits on the pipe ends the test program rather than holding the suite.
    ::alarm(60);
    ASSERT_TRUE(folder_.Valid());
    ASSERT_EQ(::mkfifo(Fifo().c_str(), 0600), 0);
    std::filesystem::create_directory(folder_.File("folder.eql"));
    AplMsg().Clear();
  }
  void TearDown() override { ::alarm(0); }
  std::string Fifo() const { return folder_.File("pipe.eql"); }
  bool IsFifo() const {
    struct stat status {};
    return ::stat(Fifo().c_str(), &status) == 0 && S_ISFIFO(status.st_mode);
  }
  static std::vector<std::string> Logged() {
    std::vector<std::string> texts;
    for (const auto& e : AplMsg().Entries()) texts.push_back(e.Id + " " + e.Event);
    return texts;
  }

  TemporaryFolder folder_;
};

TEST_F(NoFilePathsTest, ReadersRefuseAPipeADeviceAndAFolderWithAMessage) {
  for (const std::string& path : {Fifo(), std::string("/dev/zero"), folder_.File("folder.eql")}) {
    SCOPED_TRACE(path);
    AplMsg().Clear();
    EXPECT_FALSE(IsRegularFile(path));
    EXPECT_FALSE(ReadFileBytes(path));
    SettingsFile settings;
    EXPECT_EQ(settings.LoadSettingsFile(path), -1);
    EXPECT_EQ(Logged(), std::vector<std::string>{
                            "E:241 " + path +
                            " can not be opened ! It is no file but a folder, a device or a pipe."});
    EXPECT_TRUE(settings.Lines.empty());
    StringGrid grid(2, 2);
    EXPECT_EQ(LoadGridFromFile(path, 0, grid, true, 0), -1);
    KelmorDatabase database;
    EXPECT_EQ(database.ReadDatabase(path), -2);
  }
}

TEST_F(NoFilePathsTest, WritersLeaveAPipeAndAFolderInPlace) {
  EXPECT_FALSE(WriteFileAtomic(Fifo(), "text"));
  EXPECT_FALSE(WriteFileAtomic(folder_.File("folder.eql"), "text"));
  SettingsFile settings;
  settings.Lines = {"[Information]", "  text"};
  EXPECT_EQ(settings.SaveSettingsFile(Fifo()), -1);
  EXPECT_EQ(Logged(), std::vector<std::string>{"E:241 " + Fifo() +
                                               " can not be saved ! It is no file but a folder, "
                                               "a device or a pipe."});
  EXPECT_TRUE(IsFifo());
  EXPECT_EQ(folder_.Entries(), (std::vector<std::string>{"folder.eql", "pipe.eql"}))
      << "no backup and no temporary file";
}

}  // namespace
}  // namespace kelmor
