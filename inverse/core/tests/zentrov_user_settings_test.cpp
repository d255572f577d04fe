// Section MainWnd of Zentrov's user settings and the frame of "Save Now": the
// program's sections rebuilt, everything else kept, the old file backed up.
#include "inverse/core/zentrov_user_settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/data/message_log.h"
#include "common/data/testing/temporary_folder.h"

namespace kelmor {
namespace {

// Each test works on a settings file in its own temporary folder: SaveNow writes it through
// settings_, ReadBack reads it through a separate engine.
class ZentrovUserSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder_.Valid());
    settings_.ProgramName = "Zentrov";
    settings_.UserFile = folder_.File("Zentrov.usr");
    AplMsg().Clear();
  }

  // Runs the two halves of a save with nothing added between them. NoBackup is set while the
  // rebuild is open, and the tests check that the finish clears it, whether or not the file could
  // be written.
  bool SaveNow(const MainWndKeys& values) {
    BeginZentrovUserSettings(settings_, "Kelmor Zentrov 1.0", values);
    EXPECT_TRUE(settings_.NoBackup);
    return FinishUserSettingsRebuild(settings_);
  }

  // The file's MainWnd read back by a fresh engine.
  std::optional<MainWndKeys> ReadBack() {
    // A new engine knows only what is on disk, so text left in settings_ cannot hide a key that
    // was not written.
    SettingsFile reader;
    if (reader.LoadSettingsFile(settings_.UserFile) != 1) return std::nullopt;
    MainWndKeys values;
    // The mark must be gone after a successful read even if the section has no T; the cases that
    // hold only MsgFilter expect an empty text.
    values.T = "<untouched>";
    if (!ReadZentrovMainWnd(reader, values)) return std::nullopt;
    return values;
  }

  TemporaryFolder folder_;
  SettingsFile settings_;
};

TEST_F(ZentrovUserSettingsTest, ANewFileHoldsInformationSystemAndMainWnd) {
  MainWndKeys values;
  values.T = "298.15";
  values.Temp = "T[ K ]";
  values.SaveByExit = true;
  values.MsgFilter = 6;
  ASSERT_TRUE(SaveNow(values));
  EXPECT_FALSE(settings_.NoBackup);
  // P was not set above, so P=1 comes from the defaults of MainWndKeys. FluidModel has no value,
  // and its line is left out.
  EXPECT_EQ(folder_.Get("Zentrov.usr"),
            "[Information]\r\n  Created by Kelmor - Zentrov\r\n  Zentrov\r\n"
            "  Kelmor Zentrov 1.0\r\n[System]\r\n[MainWnd]\r\n  T=298.15\r\n  P=1\r\n"
            "  Temp=T[ K ]\r\n  SaveByExit=1\r\n  MsgFilter=6\r\n");
  // There was no earlier file, so no backup appears beside the new one.
  EXPECT_EQ(folder_.Entries(), (std::vector<std::string>{"Zentrov.usr"}));
  const std::optional<MainWndKeys> back = ReadBack();
  ASSERT_TRUE(back);
  EXPECT_EQ(back->T, "298.15");
  EXPECT_EQ(back->P, "1");
  EXPECT_FALSE(back->Celsius());
  EXPECT_TRUE(back->SaveByExit);
  EXPECT_EQ(back->MsgFilter, 6);
  EXPECT_FALSE(back->FluidModel);
}

// The user's fluid model is kept and read back; a value that names no model is not taken.
TEST_F(ZentrovUserSettingsTest, TheFluidModelIsKept) {
  MainWndKeys values;
  // Zero is a model number here and differs from no value at all; a check of the number for truth
  // would drop the line.
  values.FluidModel = 0;
  ASSERT_TRUE(SaveNow(values));
  EXPECT_NE(folder_.Get("Zentrov.usr").find("  MsgFilter=4\r\n  FluidModel=0\r\n"), std::string::npos);
  std::optional<MainWndKeys> back = ReadBack();
  ASSERT_TRUE(back);
  EXPECT_EQ(back->FluidModel, 0);

  // Only the key is refused: the section still counts as read and FluidModel stays without a
  // value.
  folder_.Put("Zentrov.usr", "[MainWnd]\r\n  FluidModel=12\r\n");
  back = ReadBack();
  ASSERT_TRUE(back);
  EXPECT_FALSE(back->FluidModel);
}

TEST_F(ZentrovUserSettingsTest, ForeignSectionsAndKeysSurviveAndTheOldFileIsBackedUp) {
  const std::string old_text =
      "[Information]\r\n  Created by an older version\r\n[System]\r\n  Kept=1\r\n"
      "[MainWnd]\r\n  T=20\r\n  Left=40\r\n[Graphic]\r\n  Style=1\r\n[History]\r\n"
      "  /tmp/a.zvr\r\n[PhasesWnd]\r\n  CW01=80\r\n";
  folder_.Put("Zentrov.usr", old_text);
  MainWndKeys values;
  values.T = "600";
  ASSERT_TRUE(SaveNow(values));
  const std::string text = folder_.Get("Zentrov.usr");
  EXPECT_TRUE(text.starts_with("[Information]\r\n  Created by Kelmor - Zentrov\r\n")) << text;
  // The Information block is built anew, so its old line must not survive.
  EXPECT_EQ(text.find("older version"), std::string::npos) << text;
  EXPECT_NE(text.find("[System]\r\n  Kept=1\r\n"), std::string::npos) << text;
  // The first and the last place found are the same, so the section was kept and not written a
  // second time.
  EXPECT_EQ(text.find("[System]"), text.rfind("[System]")) << text;
  // T takes its new value in its old place, Left stays although the values do not include it, and
  // P, new to this section, comes after the old keys.
  EXPECT_NE(text.find("[MainWnd]\r\n  T=600\r\n  Left=40\r\n  P=1\r\n"), std::string::npos) << text;
  // SaveNow does not touch these sections; they must pass from the loaded file to the saved one as
  // they were.
  for (const char* kept : {"[Graphic]\r\n  Style=1\r\n", "[History]\r\n  /tmp/a.zvr\r\n",
                           "[PhasesWnd]\r\n  CW01=80\r\n"})
    EXPECT_NE(text.find(kept), std::string::npos) << kept << "\n" << text;
  // The backup holds the whole text from before the save.
  EXPECT_EQ(folder_.Get("Zentrov.~usr"), old_text);
}

TEST_F(ZentrovUserSettingsTest, AFileThatCannotBeWrittenIsReported) {
  // A folder in place of the file can be neither read nor replaced.
  std::filesystem::create_directory(settings_.UserFile);
  EXPECT_FALSE(SaveNow(MainWndKeys()));
  // The flag is cleared after a failure too, so that it does not carry over into the next save.
  EXPECT_FALSE(settings_.NoBackup);
  EXPECT_TRUE(AplMsg().Contains(settings_.UserFile + " can not be saved !"));
}

TEST_F(ZentrovUserSettingsTest, MainWndIsReadAsTheFileHoldsIt) {
  struct Case {
    const char* section;
    const char* t;
    const char* p;
    bool celsius;
    // No value stands for a filter that is missing as well as for one that is refused.
    std::optional<int> filter;
  };
  const Case cases[] = {
      {"  T=25\r\n  P=2\r\n  Temp=T[ C ]\r\n  MsgFilter=2\r\n", "25", "2", true, 2},
      // Neither Temp nor a "C" in it: kelvin.
      {"  T=300\r\n  Temp=T[ K ]\r\n", "300", "", false, std::nullopt},
      {"  T=300\r\n", "300", "", false, std::nullopt},
      // Empty values stay empty: they are what the edits held.
      {"  T=\r\n  P=\r\n  Temp=T [ C ]\r\n", "", "", true, std::nullopt},
      // A filter outside the message levels would hide errors or show nothing new.
      {"  MsgFilter=-1\r\n", "", "", false, std::nullopt},
      {"  MsgFilter=9\r\n", "", "", false, std::nullopt},
      {"  MsgFilter=x\r\n", "", "", false, std::nullopt},
  };
  for (const Case& c : cases) {
    // Each case replaces the file, so nothing of the previous case is left to read.
    folder_.Put("Zentrov.usr", std::string("[MainWnd]\r\n") + c.section);
    const std::optional<MainWndKeys> values = ReadBack();
    // Stops the test, since the lines below look into the optional.
    ASSERT_TRUE(values) << c.section;
    EXPECT_EQ(values->T, c.t) << c.section;
    EXPECT_EQ(values->P, c.p) << c.section;
    EXPECT_EQ(values->Celsius(), c.celsius) << c.section;
    EXPECT_EQ(values->MsgFilter, c.filter) << c.section;
  }
  // This file can be loaded but has no MainWnd, which makes the read itself fail; an empty MainWnd
  // key does not.
  folder_.Put("Zentrov.usr", "[History]\r\n  /tmp/a.zvr\r\n");
  EXPECT_FALSE(ReadBack());
}

}  // namespace
}  // namespace kelmor
