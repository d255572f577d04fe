// The main window's work on workbooks in the fake office: which sheet is which, "Empty
// Process", a new process workbook and the export of the system into a new workbook.
#include "processcalc/workbook/process_sheets.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/sheet/workbook_writer.h"
#include "equilibrium/workbook/new_process_workbook.h"
#include "processcalc/workbook/system_export.h"
#include "processcalc/workbook/tests/workbook_run_fixture.h"

namespace kelmor {
namespace {

using testing::Strings;

// These tests run the sheet scan, the clearing of outputs, the creation of a workbook and the
// export against a fake office, then read its cells and logged messages back. Process() lays out
// one workbook for the scan and for the clearing. The two tests that write a new workbook end with
// a calculation on it, because only a run shows that the written sheets also work as input.
class ProcessSheetsTest : public testing::WorkbookRunFixture {
 public:
  // A process with two phase sheets that hold results, a visual sheet and an inverse sheet.
  void Process() {
    Open({"Notes", "System", "Gas", "Water", "Show", "Back", "Inverse"});
    Put("Notes", "A1", "notes");
    PutDown("System", "A1", {"eql", "T [K]", "P [bar]", "Phases", "", "Count"});
    // The row of phase names holds a gap, a name in another case and a sheet that does not exist.
    // The gap is passed over, "water" still leads to the sheet "Water", and "Missing" gives
    // message E:587.
    PutAcross("System", "B4", {"Gas", "", "water", "Missing"});
    Put("System", "B6", "7");
    PutDown("Gas", "A1", {"(g)", "H2", "O2", "EOT"});
    PutDown("Water", "A1", {"(l)", "H2O (l)", "EOT"});
    // Columns B to F are filled beyond the area to be cleared, so that a clearing one column or
    // row too wide shows up. Column C, for example, holds "Cold" in rows 1 to 4.
    for (const std::string sheet : {"Gas", "Water"})
      for (const std::string col : {"B", "C", "D", "E", "F"})
        for (int row = 1; row <= 4; ++row) Put(sheet, col + std::to_string(row), col + "old");
    Put("Show", "A1", "Visual");
    Put("Back", "A1", "pres");
    Put("Inverse", "A1", "ZVR");
    xls_.ListWorksheets(1);
    // The accesses of the set-up are dropped here. Without this the later check that a refused
    // clearing writes no cell would count the cells put above.
    office_->ClearLog();
  }
};

TEST_F(ProcessSheetsTest, SheetsAreKnownByTheirA1) {
  Process();
  const SheetScan scan = ScanSheets(xls_);
  // Sheets count from 1, so "System" behind "Notes" is 2. "Inverse" is a condition sheet too, but
  // it does not replace the equilibrium sheet found before it.
  EXPECT_EQ(scan.ConditionSheet, 2);
  EXPECT_EQ(scan.ConditionKind, "Equilibrium");
  EXPECT_EQ(scan.VisualSheet, "Back");
  EXPECT_EQ(scan.PhaseSheets, (Strings{"Gas", "Water"}));

  EXPECT_EQ(SheetKindText("EQL"), "thermodynamic system");
  EXPECT_EQ(SheetKindText("zvr"), "invers calculation of a thermodynamic system");
  EXPECT_EQ(SheetKindText("(s)"), "Solid Phase");
  EXPECT_EQ(SheetKindText("Visual"), "Visualisation");
  EXPECT_EQ(SheetKindText("notes"), "");

  // The result tells the kind: 0 for equilibrium, 1 for inverse, -1 when A1 holds neither, -2 when
  // the sheet is not found. The sheet's name may differ in case.
  EXPECT_EQ(CheckConditionSheet(xls_, "system"), 0);
  EXPECT_EQ(CheckConditionSheet(xls_, "Inverse"), 1);
  Put("Notes", "A1", "Process");
  EXPECT_EQ(CheckConditionSheet(xls_, "Notes"), 0);  // passes here, refused by a run
  EXPECT_TRUE(Logged("E:878").empty());
  EXPECT_EQ(CheckConditionSheet(xls_, "Gas"), -1);
  EXPECT_EQ(CheckConditionSheet(xls_, "None"), -2);
  EXPECT_EQ(Logged("E:878"),
            (Strings{"[Proc.xls][Gas][A1]!= eql; zvr neither Equilibrium (eql) nor Inverse "
                     "Calculation (zvr) !",
                     "Acces to LibreOffice Calc inpossible!"}));
}

TEST_F(ProcessSheetsTest, EmptyProcessClearsTheOutputsOfEveryPhaseAfterAsking) {
  Process();
  std::string asked;
  // Answering no must leave the cells alone. The question names just the sheets that were found,
  // and the missing one is reported even though nothing is cleared.
  EXPECT_FALSE(EmptyProcess(xls_, "System", [&](const std::string& q) {
    asked = q;
    return false;
  }));
  EXPECT_EQ(asked, "Clear outputs in the sheets: [Gas],[water]");
  EXPECT_EQ(Logged("E:587"), Strings{"No any access to sheet [Missing]!"});
  EXPECT_TRUE(office_->Accesses("SetCell").empty());

  EXPECT_TRUE(EmptyProcess(xls_, "System", [](const std::string&) { return true; }));
  for (const std::string sheet : {"Gas", "Water"}) {
    const int last = sheet == "Gas" ? 3 : 2;  // the row before "EOT"
    for (const std::string col : {"B", "C", "D", "E", "F"})
      for (int row = 1; row <= 4; ++row) {
        // Only C to E are outputs, from row 2 to the row before "EOT". "Water" has its "EOT" in
        // row 3, so C2 is emptied while C3 keeps "Cold"; in "Gas" both are emptied.
        const bool cleared = (col == "C" || col == "D" || col == "E") && row >= 2 && row <= last;
        EXPECT_EQ(At(sheet, col + std::to_string(row)), cleared ? "" : col + "old")
            << sheet << " " << col << row;
      }
  }
  // The count was set to 7 in the set-up, so "0" shows that it was reset and not just left.
  EXPECT_EQ(At("System", "B6"), "0");
  EXPECT_EQ(Logged("E:403"), Strings{"Outputs are deleted in [Gas],[water]"});

  // Only equilibrium sheets; a phase sheet without "EOT" is left alone.
  AplMsg().Clear();
  EXPECT_FALSE(EmptyProcess(xls_, "Inverse", [](const std::string&) { return true; }));
  EXPECT_EQ(Logged("E:720"),
            Strings{"[Proc.xls][[Inverse][A1]=eql  must be an equilibrium system."});
  // An empty A4 takes the end mark away from "Gas". C2 needs a new value because the clearing
  // above emptied it; the call still returns true and reports the sheet.
  Put("Gas", "A4", "");
  Put("Gas", "C2", "result");
  EXPECT_TRUE(EmptyProcess(xls_, "System", [](const std::string&) { return true; }));
  EXPECT_EQ(At("Gas", "C2"), "result");
  EXPECT_EQ(Logged("E:482"), Strings{"Gas EOT is not defined, An error is possible !"});
}

TEST_F(ProcessSheetsTest, ANewProcessWorkbookRunsAtOnce) {
  office_->Running = true;
  WorkbookWriter writer(FakeSpreadsheetFactory(office_));
  ASSERT_TRUE(CreateNewProcess(writer, "1e-6", "3000"));
  EXPECT_EQ(Logged("I:1143"), Strings{"New Process Table is created"});
  ASSERT_EQ(office_->Books.size(), 1u);
  const FakeWorkbook& book = office_->Books[0];
  Strings names;
  for (const FakeSheet& sheet : book.Sheets) names.push_back(sheet.Name);
  EXPECT_EQ(names, (Strings{"System", "gas.1", "liq.1", "sol.1", "rec", "Visual"}));
  // The numbers are sheet, row and column, all from 1: C5 of the sixth sheet, "Visual". Its
  // formula must already yield the temperature of the condition sheet.
  EXPECT_EQ(office_->Value(book.Name, 6, 5, 3), "300");  // ='System'!B2
  EXPECT_EQ(office_->Input(book.Name, 1, 7, 2), "1e-6");

  // The run of the main window's Calculation on it: methane burnt with air [kg].
  EXPECT_EQ(office_->Input(book.Name, 2, 2, 2), "1");
  // The writer made the workbook through its own connection, so the fixture's one has to attach
  // and select it before the condition sheet can be looked up by name.
  ASSERT_TRUE(xls_.Attach(false));
  ASSERT_EQ(xls_.SelectWorkbook(1), 1);
  run_.ConditionSheetIndex = xls_.FindWorksheet("System");
  ASSERT_EQ(run_.RunEqlCalculation(), 0) << calc_.BreakReason;
  EXPECT_TRUE(calc_.CalcSuccess);
  EXPECT_EQ(office_->Input(book.Name, 1, 2, 3), "300");
  // All the carbon burnt: 1 kg CH4 is 62.3 mol, found again as CO2.
  const std::string co2 = office_->Input(book.Name, 2, 4, 3);  // out [kg]
  // One mole of CH4 gives one mole of CO2, so the mass grows by the ratio of the molar masses: 1 /
  // 16.043 * 44.010 = 2.743 kg.
  EXPECT_NEAR(TextToFloat(co2), 1.0 / 16.043 * 44.010, 1e-3);
}

TEST_F(ProcessSheetsTest, TheSystemGoesIntoANewWorkbookThatRunsAgain) {
  HydrogenOxygen();
  // The source sheet uses another word for its phase; the exported sheet must carry "(g)" all the
  // same.
  Put("Gas", "A1", "Gaseous");
  ASSERT_EQ(run_.RunEqlCalculation(), 0) << calc_.BreakReason;
  // Taken before the export reads the system, to prove that this reading keeps the calculated
  // amounts.
  const std::string water = calc_.Slots[1].Grid.Cell(2, 3);  // H2O out [mol]

  ASSERT_TRUE(ReadSystemForExport(run_, true));
  EXPECT_EQ(calc_.Slots[1].Grid.Cell(8, 0), "T (in)");
  EXPECT_EQ(calc_.Slots[1].Grid.Cell(2, 3), water);

  WorkbookWriter writer(FakeSpreadsheetFactory(office_));
  ASSERT_TRUE(ExportSystemToWorkbook(writer, calc_, run_.ProcessSheets[0], "0.001", "5000"));
  ASSERT_EQ(office_->Books.size(), 2u);
  const FakeWorkbook& book = office_->Books[1];
  ASSERT_EQ(book.Sheets.size(), 2u);
  EXPECT_EQ(book.Sheets[0].Name, "System");
  EXPECT_EQ(book.Sheets[1].Name, "gas");
  EXPECT_EQ(office_->Input(book.Name, 1, 4, 2), "gas");
  EXPECT_EQ(office_->Input(book.Name, 1, 9, 1), "Presentation");
  EXPECT_EQ(office_->Input(book.Name, 1, 7, 2), "0.001");
  EXPECT_EQ(office_->Input(book.Name, 2, 1, 1), "(g)");
  EXPECT_EQ(office_->Input(book.Name, 2, 8, 1), "EOT");
  EXPECT_EQ(Logged("I:1688"), Strings{"Data transfer to LibreOffice Calc is completed"});

  // The new workbook is a process of its own, with the same result.
  ASSERT_EQ(xls_.SelectWorkbook(2), 2);
  // "System" is the first sheet of the exported workbook, so its index is 1.
  run_.ConditionSheetIndex = 1;
  ASSERT_EQ(run_.RunEqlCalculation(), 0) << calc_.BreakReason;
  // Grid cells are column first and count from 0, sheet cells are row first and count from 1:
  // Cell(2, 3) is row 4, column 3 here.
  EXPECT_EQ(office_->Input(book.Name, 2, 4, 3), water);
}

}  // namespace
}  // namespace kelmor
