/*
 * Checks how sheet names are derived, using plain strings and no spreadsheet. A document path
 * gives the condition sheet's name, single texts are made acceptable and cut to length, and a
 * whole export is planned so that no two names clash, even when only letter case differs.
 */
#include "equilibrium/workbook/sheet_names.h"

#include <gtest/gtest.h>

namespace kelmor {
namespace {

using Strings = std::vector<std::string>;

TEST(SheetNamesTest, TheConditionSheetIsNamedAfterTheDocument) {
  struct Case {
    std::string path, name;
  };
  // Only the last extension is dropped, and a file name with nothing before it falls back to
  // "Conditions".
  const std::vector<Case> cases = {
      {"", "Conditions"},
      {"/home/u/Burner.eql", "Burner"},
      {"C:\\Data\\run.zvr", "run"},
      {"run.zvr", "run"},
      {"/x/.eql", "Conditions"},
      {"/x.y/a.b.eql", "a.b"},
      {"/x/Test[1]?.eql", "Test_1__"},  // refused by the spreadsheet as it stands
      {"/x/'Quoted'.eql", "Quoted"},
      {"/x/Combustion of methane in air, lean.eql", "Combustion of methane in air, l"},
  };
  for (const Case& c : cases) EXPECT_EQ(ConditionSheetName(c.path), c.name) << c.path;
}

TEST(SheetNamesTest, ValidNamesAreCutByCharactersNotBytes) {
  EXPECT_EQ(ValidSheetName("  Gas 1 "), "Gas 1");
  EXPECT_EQ(ValidSheetName("a/b:c\\d*e"), "a_b_c_d_e");
  EXPECT_EQ(ValidSheetName(""), "");
  // Forty two-byte characters make 80 bytes. A cut at 31 bytes would split the sixteenth
  // character.
  std::string umlauts;
  for (int i = 0; i < 40; ++i) umlauts += "ö";
  std::string valid = ValidSheetName(umlauts);
  EXPECT_EQ(valid.size(), 62u);  // 31 characters of two bytes
  EXPECT_EQ(valid.substr(60), "ö");
}

TEST(SheetNamesTest, EverySheetOfAnExportGetsAName) {
  struct Case {
    std::string condition;
    Strings phases;
    std::string planned_condition;
    Strings planned_phases;
  };
  // On a clash the condition sheet gives way and the phase keeps its name. Later duplicates are
  // numbered within the limit: 27 characters plus " (2)" make 31.
  const std::vector<Case> cases = {
      {"Burner", {"Gas 1", "Solid 1"}, "Burner", {"Gas 1", "Solid 1"}},
      {"Gas", {"Gas", "Solid"}, "Conditions", {"Gas", "Solid"}},
      {"gas 1", {"Gas 1"}, "Conditions", {"Gas 1"}},
      {"Conditions", {"Conditions"}, "Conditions (2)", {"Conditions"}},
      {"Run", {"Gas 1", "gas 1", "GAS 1"}, "Run", {"Gas 1", "gas 1 (2)", "GAS 1 (3)"}},
      {"", {"", "Phase 1"}, "Conditions", {"Phase 1", "Phase 1 (2)"}},
      {"Run", {"Slag [liquid]"}, "Run", {"Slag _liquid_"}},
      {"Run",
       {std::string(40, 'x'), std::string(40, 'x')},
       "Run",
       {std::string(31, 'x'), std::string(27, 'x') + " (2)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.condition);
    ProcessSheetNames names = PlanSheetNames(c.condition, c.phases);
    EXPECT_EQ(names.Condition, c.planned_condition);
    EXPECT_EQ(names.Phases, c.planned_phases);
  }
}

}  // namespace
}  // namespace kelmor
