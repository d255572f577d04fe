// The keys of section MainWnd as Brantel reads and writes them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/data/settings_file.h"
#include "equilibrium/program/eql_user_settings.h"

namespace kelmor {
namespace {

// Works on lines in memory; no file is read or written.
class MainWndSettingsTest : public ::testing::Test {
 protected:
  // The engine with the lines of a loaded file.
  MainWndSettings Read(const std::vector<std::string>& lines, bool* found = nullptr) {
    // Several tests call Read more than once, so the state of the previous lines is dropped before
    // new ones are set.
    settings_.ResetSettings();
    settings_.Lines = lines;
    MainWndSettings values;
    const bool present = ReadMainWndSettings(settings_, values);
    if (found) *found = present;
    return values;
  }

  SettingsFile settings_;
};

TEST_F(MainWndSettingsTest, MissingKeysReadAsTheirDefaults) {
  bool found = true;
  // Without the section, Read reports false and the values stay at 25 in Celsius. This differs
  // from a section that lacks the keys, which gives 350 in kelvin.
  const MainWndSettings none = Read({"[Other]", "  T=5"}, &found);
  EXPECT_FALSE(found);
  EXPECT_EQ(none.T, "25");
  EXPECT_TRUE(none.Celsius());

  // A section without T, P and Temp: 350 K at 1 bar.
  const MainWndSettings bare = Read({"[MainWnd]", "  Temperature=9"}, &found);
  EXPECT_TRUE(found);
  EXPECT_EQ(bare.T, "350");
  EXPECT_EQ(bare.P, "1");
  EXPECT_FALSE(bare.Celsius());
  EXPECT_FALSE(bare.SaveByExit);
  // An empty optional tells a missing key from one written as 0, so the caller can see that
  // nothing was set.
  EXPECT_FALSE(bare.MsgFilter.has_value());
  EXPECT_FALSE(bare.FixCol.has_value());
  EXPECT_FALSE(bare.ToolBars.has_value());
  EXPECT_FALSE(bare.ShowCaption.has_value());
}

TEST_F(MainWndSettingsTest, ValuesAsWritten) {
  const MainWndSettings values =
      Read({"[MainWnd]", "  T=800", "  P=2.5", "  Temp=T[ C ]", "  SaveByExit=1", "  MsgFilter=6",
            "  FixCol=1", "  ToolBars=0", "  ShowCaption=1", "[History]"});
  EXPECT_EQ(values.T, "800");
  EXPECT_EQ(values.P, "2.5");
  EXPECT_TRUE(values.Celsius());
  EXPECT_TRUE(values.SaveByExit);
  EXPECT_EQ(values.MsgFilter, 6);
  EXPECT_EQ(values.FixCol, true);
  // The optional holds false here, which is not the same as being empty; comparing with false
  // would fail on an empty one.
  EXPECT_EQ(values.ToolBars, false);
  EXPECT_EQ(values.ShowCaption, true);
}

TEST_F(MainWndSettingsTest, OnlyMessageLevelsPassAsFilter) {
  // The range is 0 to 6 inclusive: -1 and 7 lie just outside it. Text that is not a number, or no
  // text at all, also leaves the filter empty and does not turn into 0.
  const std::pair<std::string, std::optional<int>> cases[] = {{"0", 0},
                                                              {"2", 2},
                                                              {"6", 6},
                                                              {"-1", std::nullopt},
                                                              {"7", std::nullopt},
                                                              {"abc", std::nullopt},
                                                              {"", std::nullopt}};
  for (const auto& [text, filter] : cases)
    EXPECT_EQ(Read({"[MainWnd]", "  MsgFilter=" + text}).MsgFilter, filter) << text;
}

TEST_F(MainWndSettingsTest, WritingKeepsKeysTheProgramDoesNotKnow) {
  settings_.ResetSettings();
  settings_.Lines = {"[MainWnd]", "  Custom=7", "  T=20", "[Graphic]", "  Style=1"};
  // P and SaveByExit are left at their defaults and are still written, as P=1 and SaveByExit=0.
  MainWndSettings values;
  values.T = "900";
  values.Temp = "T[ K ]";
  values.MsgFilter = 2;
  values.FixCol = true;
  values.ToolBars = false;
  values.ShowCaption = true;
  WriteMainWndSettings(settings_, values);
  // T=20 becomes T=900 in its old place behind Custom. The keys that were missing follow it in a
  // fixed order, still inside the section, so [Graphic] and its Style stay together after them.
  const std::vector<std::string> expected = {"[MainWnd]",       "  Custom=7",    "  T=900",
                                             "  P=1",           "  Temp=T[ K ]", "  SaveByExit=0",
                                             "  MsgFilter=2",   "  FixCol=1",    "  ToolBars=0",
                                             "  ShowCaption=1", "[Graphic]",     "  Style=1"};
  EXPECT_EQ(settings_.Lines, expected);
}

}  // namespace
}  // namespace kelmor
