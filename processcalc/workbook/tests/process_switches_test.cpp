// The parameter string: arguments joined, switches found and their values cut out.
#include "processcalc/workbook/process_switches.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "common/data/text_tools.h"

namespace kelmor {
namespace {

using Strings = std::vector<std::string>;

TEST(ProcessSwitchesTest, ArgumentStrings) {
  struct Case {
    Strings arguments;
    int found;
    std::map<TProcessSwitch, std::string> values;  // the switches that are found
  };
  const std::vector<Case> cases = {
      {{"-x:C:\\p\\Proc.xls", "-c:System"},
       2,
       {{psWorkbook, "C:\\p\\Proc.xls"}, {psCondition, "System"}}},
      // "-x:" ends no other value: the workbook is swallowed by the sheet's name.
      {{"-c:System", "-x:C:\\p\\Proc.xls"},
       2,
       {{psWorkbook, "C:\\p\\Proc.xls"}, {psCondition, "System -x:C:\\p\\Proc.xls"}}},
      // A path with a blank, given as two arguments, stays whole.
      {{"-x:/home/u/my", "work/P.ods", "-c:Step 1"},
       2,
       {{psWorkbook, "/home/u/my work/P.ods"}, {psCondition, "Step 1"}}},
      {{"-x:P.ods", "-c:S", "-t:5", "-s:", "-m:"},
       5,
       {{psWorkbook, "P.ods"},
        {psCondition, "S"},
        {psShutdown, "5"},
        {psStayOpen, ""},
        {psMessagesOnTop, ""}}},
      {{"-x:P.ods", "-r:", "-a:x", "-u:y"},
       4,
       {{psWorkbook, "P.ods"}, {psReadOnly, ""}, {psKind, "x"}, {psUnused, "y"}}},
      // The main window's string when nothing is chosen.
      {{" -x: ", " -c: ", " -s: "}, 3, {{psWorkbook, ""}, {psCondition, ""}, {psStayOpen, ""}}},
      // Text before the first switch is ignored; switches are case-sensitive.
      {{"run", "-x:a.ods", "-C:b"}, 1, {{psWorkbook, "a.ods -C:b"}}},
      // The first occurrence counts.
      {{"-x:a", "-c:b", "-c:c"}, 2, {{psWorkbook, "a"}, {psCondition, "b -c:c"}}},
      {{"VRZ=1"}, 0, {}},
      {{}, 0, {}},
  };
  for (const Case& c : cases) {
    const std::string text = Trim(JoinArguments(c.arguments));
    SCOPED_TRACE("'" + text + "'");
    const ProcessSwitches parsed = ParseSwitches(text);
    EXPECT_EQ(parsed.Found, c.found);
    for (int i = 0; i < kSwitchCount; ++i) {
      const auto s = static_cast<TProcessSwitch>(i);
      const auto value = c.values.find(s);
      EXPECT_EQ(parsed.Has(s), value != c.values.end()) << kSwitchTexts[i];
      EXPECT_EQ(parsed.Values[i], value != c.values.end() ? value->second : " ") << kSwitchTexts[i];
    }
  }
}

TEST(ProcessSwitchesTest, JoiningAndTheDebugArgument) {
  EXPECT_EQ(JoinArguments({"-x:a", "-c:b"}), "-x:a -c:b ");
  EXPECT_EQ(ParseSwitches("-x:a -c:b ").Positions[psCondition], 6);
  EXPECT_TRUE(HasDebugArgument({"-x:a", "VRZ=1"}));
  EXPECT_TRUE(HasDebugArgument({"VRZ=12"}));
  EXPECT_FALSE(HasDebugArgument({"xVRZ=1", "VRZ=0"}));
}

}  // namespace
}  // namespace kelmor
