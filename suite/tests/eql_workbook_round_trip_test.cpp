// Brantel's "To LibreOffice Calc" workbook of a calculated system run by Tavrix's equilibrium
// calculation gives Brantel's amounts back.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "common/data/message_log.h"
#include "common/data/text_tools.h"
#include "common/sheet/testing/fake_spreadsheet_app.h"
#include "common/sheet/workbook_writer.h"
#include "equilibrium/program/tests/methane_in_air_fixture.h"
#include "suite/tests/process_workbook_run.h"

namespace kelmor {
namespace {

using ExportedEqlWorkbookTest = MethaneInAirTest;

TEST_F(ExportedEqlWorkbookTest, TheProcessCalculatorRunsTheExportedWorkbookToTheSameAmounts) {
  auto office = std::make_shared<FakeOffice>();
  office->Running = true;
  WorkbookWriter writer{FakeSpreadsheetFactory(office)};
  program_->DataCommands->Writer = &writer;
  program_->EqlKernelWnd->EditPrec->setText("1e-10");
  CalculateMethaneInAir();
  const StringGrid brantel = Phase(1)->Grid();
  ASSERT_NE(Phase(3), nullptr) << "the empty Liq.1 window goes along";
  MenuItem(*main_, "MnuToExcel")->trigger();
  ASSERT_EQ(office->Books.size(), 1u);
  const std::string book = office->Books[0].Name;

  // The export's own results go, so that only the run's can be compared.
  auto& gas_cells = office->Books[0].Sheets.at(1).Cells;
  for (int r = 2; r <= brantel.RowCount(); ++r) gas_cells.erase({r, 3});
  AplMsg().Clear();
  AplMsg().Filter = mlDetail;
  ASSERT_EQ(RunProcessWorkbook(office, "Conditions"), "");
  std::vector<std::string> warnings;
  for (const std::string& entry : Logged())
    if (entry.starts_with("E:")) warnings.push_back(entry);
  EXPECT_TRUE(warnings.empty()) << "the run of the export warns: " << warnings.front();

  // Sheet row r + 1 holds grid row r; column C the amount out [g].
  ASSERT_EQ(office->Input(book, 2, 1, 3), "Out [g]");
  for (int r = 1; r < brantel.RowCount(); ++r) {
    SCOPED_TRACE(brantel.Cell(pcSubstance, r));
    const double expected = TextToFloat(brantel.Cell(pcOut, r));
    const double got = TextToFloat(office->Input(book, 2, r + 1, 3));
    EXPECT_NEAR(got, expected, 1e-8 * std::fabs(expected) + 1e-12);
  }
}

}  // namespace
}  // namespace kelmor
