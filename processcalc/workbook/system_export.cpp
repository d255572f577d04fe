/*
 * Reads a process with its last results from the workbook into the phase grids, and writes such
 * grids out as a new workbook. The two halves meet in the calculation object: one fills the slots,
 * the other takes those that are shown. Both stop at the first failure, and what was read or
 * written until then stays.
 */
#include "processcalc/workbook/system_export.h"

#include "common/data/message_log.h"
#include "equilibrium/workbook/condition_cells.h"
#include "equilibrium/workbook/condition_sheet.h"
#include "equilibrium/workbook/phase_cells.h"
#include "equilibrium/workbook/sheet_names.h"

namespace kelmor {

bool ReadSystemForExport(EqlWorkbookRun& run, bool for_document) {
  if (!run.ReadProcess()) return false;
  EqlCalculation& calc = run.Calc;
  int k = 0;
  for (int s = 1; s <= kPhaseSlotCount; ++s) {
    const int sheet = run.PhaseSheetIndex[s];
    if (sheet < 1) continue;
    ++k;
    // k is raised before it is used, so entry 0 of ProcessSheets is passed over and the first
    // phase sheet found shows entry 1.
    const std::string status =
        k < static_cast<int>(run.ProcessSheets.size())
            ? "Reading sheet [" + run.ProcessSheets[static_cast<size_t>(k)] + "], please wait!"
            : "an error possible !";
    if (calc.StatusHook) calc.StatusHook(status, 15);
    if (!run.ReadPhaseSheet(sheet, s)) return false;
    StringGrid& grid = calc.Slots[s].Grid;
    GridUpdate update(grid);
    if (for_document) {
      grid.SetCell(pcTin, 0, "T (in)");
      grid.SetCell(pcFirstProperty, 0, "Comm.");
    }
    // These constants count sheet columns from 1 and the grid counts from 0, hence col - 1 below.
    // The inputs must be read first, because the grid's row count sets how many result cells are
    // fetched.
    for (int col : {kOutputColumn, kConcentrationColumn, kActivityColumn, kInfoColumn}) {
      std::vector<std::string> cells;
      if (run.Xls.ReadColumnValues(sheet, col, 1, grid.RowCount(), cells) < 0) return false;
      // A column that came back short is padded with blanks, so the loop stays in range and old
      // results in the lower rows are cleared.
      cells.resize(static_cast<size_t>(grid.RowCount()));
      for (int r = 0; r < grid.RowCount(); ++r)
        grid.SetCell(col - 1, r, cells[static_cast<size_t>(r)]);
    }
  }
  return true;
}

bool ExportSystemToWorkbook(WorkbookWriter& writer, EqlCalculation& calc,
                            const std::string& condition_name, const std::string& precision,
                            const std::string& iterations) {
  MessageLog& log = AplMsg();
  log.AddMessage(mlWarning, 1297, "Data transfer to LibreOffice Calc, please wait");
  std::vector<std::string> captions;
  std::vector<int> slots;
  for (int s = 1; s <= kPhaseSlotCount; ++s) {
    if (!calc.Slots[s].Shown) continue;
    captions.push_back(calc.Slots[s].Caption);
    slots.push_back(s);
  }
  // The captions were collected in step with slots, so Phases[i] names the sheet of slots[i].
  const ProcessSheetNames names =
      PlanSheetNames(condition_name.empty() ? "Cond" : condition_name, captions);
  ExportConditions conditions{calc.LabelT,    calc.EditTsys, calc.LabelPV,
                              calc.EditPVsys, precision,     iterations};
  ConditionSheet condition = EquilibriumExportSheet(conditions, names);
  condition.SetCell(kPresentationRow, kLabelColumn, "Presentation");

  if (writer.ExcelOpenWorkbook(1 + static_cast<int>(slots.size())) < 0) return false;
  auto broken = [&log] {
    log.AddMessage(mlError, 1682, "Data transfer to LibreOffice Calc is broken");
    return false;
  };
  if (writer.ExcelWriteGrid(condition.Cells, 1, names.Condition) < 0) return broken();
  for (size_t i = 0; i < slots.size(); ++i) {
    const StringGrid sheet = PhaseSheetGrid(calc.Slots[slots[i]].Grid, PhaseKindOfSlot(slots[i]));
    // Sheet 1 is the condition sheet, so phase i goes to sheet i + 2 and the first shown slot to
    // sheet 2.
    if (writer.ExcelWriteGrid(sheet, static_cast<int>(i) + 2, names.Phases[i]) < 0) return broken();
  }
  log.AddMessage(mlInformation, 1688, "Data transfer to LibreOffice Calc is completed");
  return true;
}

}  // namespace kelmor
