// Compounds of the phase sheets on the fake office: inserted as whole rows above "EOT",
// copied from one sheet to another, and their elements selected.
#include "processcalc/workbook/sheet_compounds.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "processcalc/workbook/tests/workbook_run_fixture.h"

namespace kelmor {
namespace {

using testing::Strings;

class SheetCompoundsTest : public testing::WorkbookRunFixture {
 public:
  // "Gas" lists CO and CO2; "Notes" points at CO2's row and at "EOT".
  void Sheets() {
    Open({"System", "Gas", "Solid", "Notes"});
    Conditions("T [K]", "1000", "1", {"Gas", "Solid"});
    Phase("Gas", "(g)", {"In [mol]"}, {"CO", "CO2"}, {"1", "2"});
    Phase("Solid", "(s)", {}, {"C", "Fe"}, {});
    Put("Notes", "A1", "=Gas!A3");
    Put("Notes", "B1", "=Gas!B3*10");
    office_->ClearLog();
    AplMsg().Clear();
  }
  Strings ColumnA(const std::string& sheet, int rows) const {
    Strings cells;
    for (int r = 1; r <= rows; ++r) cells.push_back(At(sheet, "A" + std::to_string(r)));
    return cells;
  }
  std::string Value(const std::string& sheet, int row, int col) const {
    return office_->Value(testing::kBook, SheetIndex(sheet), row, col);
  }
};

TEST_F(SheetCompoundsTest, NewCompoundsGoAboveEndMarkAndFormulasFollowTheirRows) {
  Sheets();
  SheetCompoundsEdit edit;
  ASSERT_EQ(PrepareSheetCompounds(xls_, SheetIndex("Gas"), edit), 1);
  EXPECT_EQ(edit.KindLetter, "g");
  EXPECT_EQ(edit.ReadNames, (Strings{"CO (g)", "CO2 (g)", "EOT"}));
  EXPECT_EQ(edit.Work.Cell(0, 2), "CO2 (g)");

  // The dialog's choice: the two on the sheet and two new ones.
  ASSERT_EQ(InsertNewCompounds(xls_, edit, {"CO (g)", "CO2 (g)", "H2 (g)", "O2 (g)"}), 1);
  EXPECT_EQ(ColumnA("Gas", 6), (Strings{"(g)", "CO", "CO2", "O2 (g)", "H2 (g)", "EOT"}));
  EXPECT_EQ(At("Gas", "B3"), "2");
  // The notes still show CO2 and its amount.
  EXPECT_EQ(Value("Notes", 1, 1), "CO2");
  EXPECT_EQ(Value("Notes", 1, 2), "20");
}

TEST_F(SheetCompoundsTest, SheetsThatCannotTakeCompounds) {
  Sheets();
  SheetCompoundsEdit edit;
  Put("Gas", "A1", "Gas");  // a run accepts it, the dialog does not
  EXPECT_EQ(PrepareSheetCompounds(xls_, SheetIndex("Gas"), edit), 0);
  EXPECT_EQ(Logged("E:2317"),
            Strings{"in [Gas] Cell [A1] must be phase definition (g), (l) or (s)"});
  Put("Gas", "A1", "(g)");
  Put("Gas", "A4", "");
  EXPECT_EQ(PrepareSheetCompounds(xls_, SheetIndex("Gas"), edit), -1);
  EXPECT_EQ(Logged("E:2325"), Strings{"Column [A] must be end \"EOT\""});

  // The sheet was renamed, or lost its "EOT", after the dialog opened: nothing changes.
  Put("Gas", "A4", "EOT");
  ASSERT_EQ(PrepareSheetCompounds(xls_, SheetIndex("Gas"), edit), 1);
  edit.Sheet = "Other";
  office_->ClearLog();
  EXPECT_EQ(InsertNewCompounds(xls_, edit, {"H2 (g)"}), -1);
  EXPECT_EQ(Logged("E:2386"), Strings{"Data exchange to Other may cause error!"});
  ASSERT_EQ(PrepareSheetCompounds(xls_, SheetIndex("Gas"), edit), 1);
  Put("Gas", "A4", "end");
  EXPECT_EQ(InsertNewCompounds(xls_, edit, {"H2 (g)"}), -1);
  EXPECT_EQ(Logged("E:2387"), Strings{"EOT is not found in Gas"});
  EXPECT_TRUE(office_->Accesses("InsertRow").empty());
}

TEST_F(SheetCompoundsTest, CopyingTakesWhatTheTargetPhaseHoldsAndLacks) {
  // Of C and Fe, the database has a gas of each; CO stays once.
  Sheets();
  Put("Solid", "A4", "CO");
  Put("Solid", "A5", "EOT");
  ASSERT_EQ(CopySheetCompounds(xls_, SheetIndex("Solid"), SheetIndex("Gas")), 1);
  EXPECT_EQ(ColumnA("Gas", 6), (Strings{"(g)", "CO", "CO2", "Fe (g)", "C (g)", "EOT"}));
}

TEST_F(SheetCompoundsTest, ElementsOfTheOtherSheetsAreSelected) {
  Sheets();
  ElementSelection selection;
  CollectSheetElements(xls_, {"Gas", "Solid", "Missing"}, SheetIndex("Gas"), selection);
  std::vector<int> selected;
  for (int i = 0; i < kMaxElementCount; ++i)
    if (selection.SelectedFlags[static_cast<size_t>(i)] == 1) selected.push_back(i);
  EXPECT_EQ(selected, (std::vector<int>{6, 26}));  // C and Fe, not the gas sheet's O
}

}  // namespace
}  // namespace kelmor
