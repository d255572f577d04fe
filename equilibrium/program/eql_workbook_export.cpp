/*
 * Plans all sheet names together before writing anything, so the condition sheet is built from the
 * same names that the phase sheets later receive. The condition sheet goes first, then each phase
 * grid is converted and written in turn.
 */
#include "equilibrium/program/eql_workbook_export.h"

#include "common/data/message_log.h"
#include "equilibrium/workbook/phase_sheet.h"
#include "equilibrium/workbook/sheet_names.h"

namespace kelmor {

EqlExportResult ExportEqlSystem(WorkbookWriter& writer, const EqlExportSystem& system,
                                const std::function<void()>& pump) {
  NoteTransferStart(mlWarning);
  if (pump) pump();
  if (writer.ExcelOpenWorkbook(1 + static_cast<int>(system.Phases.size())) <= 0)
    return EqlExportResult::NoWorkbook;

  std::vector<std::string> captions;
  for (const EqlExportPhase& phase : system.Phases) captions.push_back(phase.Caption);
  const ProcessSheetNames names = PlanSheetNames(ConditionSheetName(system.DocumentPath), captions);
  const ConditionSheet condition = EquilibriumExportSheet(system.Conditions, names);
  // A failure sticks: no later step sets this back to Done, so the closing note also learns of a
  // failed condition sheet.
  EqlExportResult result = EqlExportResult::Done;
  if (writer.ExcelWriteGrid(condition.Cells, 1, condition.Name) < 0)
    result = EqlExportResult::SheetFailed;
  for (size_t k = 0; k < system.Phases.size(); ++k) {
    const EqlExportPhase& phase = system.Phases[k];
    const StringGrid sheet = PhaseSheetGrid(*phase.Grid, PhaseKindOfSlot(phase.Slot));
    // Sheet 1 holds the conditions, so phase k goes to sheet k + 2: of three phases the last, k =
    // 2, fills sheet 4.
    if (writer.ExcelWriteGrid(sheet, static_cast<int>(k) + 2, names.Phases[k]) < 0) {
      result = EqlExportResult::SheetFailed;
      break;
    }
  }
  NoteTransferEnd(result == EqlExportResult::Done);
  return result;
}

}  // namespace kelmor
