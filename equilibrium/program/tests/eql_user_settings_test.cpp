// The frame of "Save Now": the program's sections rebuilt, everything else kept, the
// old file backed up, a failed write reported.
#include "equilibrium/program/eql_user_settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/data/message_log.h"
#include "common/data/testing/temporary_folder.h"

namespace kelmor {
namespace {

class UserSettingsRebuildTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure in SetUp makes gtest skip the test body, so no test runs without its folder.
    ASSERT_TRUE(folder_.Valid());
    settings_.ProgramName = "Brantel";
    settings_.UserFile = folder_.File("Brantel.usr");
    AplMsg().Clear();
  }

  // Runs the whole sequence: begin, write the sections, finish. NoBackup must be set between begin
  // and finish, and the tests check that finish clears it again. The result tells whether the file
  // was written.
  bool Rebuild() {
    BeginUserSettingsRebuild(settings_, "Kelmor Equilibrium 1.0");
    EXPECT_TRUE(settings_.NoBackup);
    MainWndSettings values;
    // Only T is given; the other keys are written with the values of a fresh MainWndSettings.
    values.T = "600";
    WriteMainWndSettings(settings_, values);
    return FinishUserSettingsRebuild(settings_);
  }

  TemporaryFolder folder_;
  SettingsFile settings_;
};

TEST_F(UserSettingsRebuildTest, ANewFileStartsWithTheInformationBlock) {
  ASSERT_TRUE(Rebuild());
  EXPECT_FALSE(settings_.NoBackup);
  EXPECT_EQ(folder_.Get("Brantel.usr"),
            "[Information]\r\n  Created by Kelmor Equilibrium:\r\n  Brantel\r\n"
            "  Kelmor Equilibrium 1.0\r\n[MainWnd]\r\n  T=600\r\n  P=1\r\n  Temp=T[ C ]\r\n"
            "  SaveByExit=0\r\n  MsgFilter=4\r\n  FixCol=0\r\n  ToolBars=1\r\n"
            "  ShowCaption=0\r\n");
  // With no earlier file there is nothing to back up, so no "Brantel.~usr" appears.
  EXPECT_EQ(folder_.Entries(), (std::vector<std::string>{"Brantel.usr"}));
}

TEST_F(UserSettingsRebuildTest, ForeignSectionsAndKeysSurviveAndTheOldFileIsBackedUp) {
  const std::string old_text =
      "[Information]\r\n  Created by an older version\r\n[MainWnd]\r\n  T=20\r\n"
      "  Custom=7\r\n[Graphic]\r\n  Style=1\r\n[Gas1]\r\n  CW01=80\r\n";
  folder_.Put("Brantel.usr", old_text);
  ASSERT_TRUE(Rebuild());
  const std::string text = folder_.Get("Brantel.usr");
  EXPECT_TRUE(text.starts_with("[Information]\r\n  Created by Kelmor Equilibrium:\r\n")) << text;
  EXPECT_EQ(text.find("older version"), std::string::npos) << text;
  // T is replaced where it stood, Custom keeps its place, and the missing P is added behind the
  // existing keys.
  EXPECT_NE(text.find("[MainWnd]\r\n  T=600\r\n  Custom=7\r\n  P=1\r\n"), std::string::npos)
      << text;
  EXPECT_NE(text.find("[Graphic]\r\n  Style=1\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find("[Gas1]\r\n  CW01=80\r\n"), std::string::npos) << text;
  // The backup must be the text from before the rebuild, not an intermediate state.
  EXPECT_EQ(folder_.Get("Brantel.~usr"), old_text);
}

TEST_F(UserSettingsRebuildTest, AFileThatCannotBeWrittenIsReported) {
  // A folder in place of the file can be neither read nor replaced.
  std::filesystem::create_directory(settings_.UserFile);
  EXPECT_FALSE(Rebuild());
  // The flag is cleared after a failure too; otherwise later saves with the same settings would
  // still carry it.
  EXPECT_FALSE(settings_.NoBackup);
  EXPECT_TRUE(AplMsg().Contains(settings_.UserFile + " can not be saved !"));
  EXPECT_TRUE(std::filesystem::is_directory(settings_.UserFile));
}

}  // namespace
}  // namespace kelmor
