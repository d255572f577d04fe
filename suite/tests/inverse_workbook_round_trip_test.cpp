// Zentrov's process workbook run by Tavrix's inverse calculation gives the equilibrium it
// was made from back.
#include <gtest/gtest.h>

#include "common/data/text_tools.h"
#include "common/sheet/testing/fake_spreadsheet_app.h"
#include "equilibrium/inverse_solver/tests/synthetic_equilibrium.h"
#include "inverse/core/inverse_workbook_export.h"
#include "inverse/core/ref_phases.h"
#include "processcalc/workbook/inverse_workbook_run.h"
#include "processcalc/workbook/tests/workbook_run_fixture.h"

namespace kelmor {
namespace {

class ExportedWorkbookRunTest : public testing::WorkbookRunFixture {};

TEST_F(ExportedWorkbookRunTest, TheProcessCalculatorGivesTheSyntheticEquilibriumBack) {
  using testing::SyntheticActivity;
  const std::vector<std::string> names = {"H2O", "CO2", "CO", "CH4", "H2", "O2"};
  // Row 0 is left for the headers, so the six names need seven rows and name i sits in row i + 1.
  StringGrid gas(kRefPhaseColumns, static_cast<int>(names.size()) + 1);
  SetRefPhaseHeaders(gas, kGasPhase);
  for (size_t i = 0; i < names.size(); ++i) {
    const int row = static_cast<int>(i) + 1;
    gas.SetCell(0, row, names[i]);
    // H2O, CO2 and H2 fix the potentials of H, C and O.
    if (names[i] == "H2O" || names[i] == "CO2" || names[i] == "H2") {
      // Just these three rows get a value and the "1" in column 2. CO, CH4 and O2 keep both cells
      // blank, so their figures checked at the end have to come out of the calculation.
      gas.SetCell(1, row, FloatToText(SyntheticActivity(names[i])));
      gas.SetCell(2, row, "1");
    }
  }
  WorkbookWriter writer(FakeSpreadsheetFactory(office_));
  ASSERT_TRUE(ExportInverseSystem(
      writer, {"/d/run.zvr", "T[ K ]", "1000", "P [bar]", "1", {&gas, nullptr, nullptr}}));

  ASSERT_TRUE(xls_.Attach(false));
  ASSERT_EQ(xls_.SelectWorkbook(1), 1);
  // The sheet is looked up as "run", the base name of the path /d/run.zvr handed to the export.
  run_.ConditionSheetIndex = xls_.FindWorksheet("run");
  ASSERT_GT(run_.ConditionSheetIndex, 0);
  TLSolver solver;
  InverseWorkbookRun inverse(run_, solver);
  EXPECT_GE(inverse.RunInverseCalculation(), 0);
  ASSERT_EQ(inverse.CalcResult, icSuccess);
  EXPECT_NEAR(inverse.Corr, 1, 1e-9);
  const std::string book = office_->Books.front().Name;
  for (size_t i = 0; i < names.size(); ++i) {
    // Sheet rows are one further down than grid rows: H2O (i = 0) is read from row 2, O2 (i = 5)
    // from row 7. Dividing by the expected value makes the tolerance relative, so tiny activities
    // are held to the same precision as large ones.
    const double computed = TextToFloat(office_->Input(book, 2, static_cast<int>(i) + 2, 4));
    EXPECT_NEAR(computed / SyntheticActivity(names[i]), 1, 1e-7) << names[i];
  }
}

}  // namespace
}  // namespace kelmor
