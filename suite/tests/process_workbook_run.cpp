/*
 * Attaches a spreadsheet session to the fake office, points a run at the condition sheet and
 * calculates, turning each failed step into a text and success into an empty one.
 */
#include "suite/tests/process_workbook_run.h"

#include "common/data/element_selection.h"
#include "common/sheet/spreadsheet_session.h"
#include "equilibrium/kernel/eql_kernel.h"
#include "processcalc/workbook/eql_calculation.h"
#include "processcalc/workbook/eql_workbook_run.h"

namespace kelmor {

std::string RunProcessWorkbook(const std::shared_ptr<FakeOffice>& office,
                               const std::string& condition_sheet) {
  SpreadsheetSession xls{FakeSpreadsheetFactory(office)};
  TEqlKernel kernel;
  ElementSelection elements;
  EqlCalculation calculation{kernel, elements};
  EqlWorkbookRun run{calculation, xls, kernel};
  // Office must hold a book by now, because at(0) throws on an empty list before the checks below.
  calculation.SwitchValues = {office->Books.at(0).Path, condition_sheet};
  if (!xls.Attach(false) || xls.SelectWorkbook(1) != 1) return "no workbook";
  run.ConditionSheetIndex = xls.FindWorksheet(condition_sheet);
  if (run.ConditionSheetIndex < 1) return "no condition sheet";
  // The prefix keeps the result non-empty even when BreakReason is blank.
  if (run.RunEqlCalculation() != 0 || !calculation.CalcSuccess)
    return "run failed: " + calculation.BreakReason;
  return {};
}

}  // namespace kelmor
