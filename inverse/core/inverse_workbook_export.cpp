/*
 * Builds the sheets of an inverse system in memory and then hands them to the workbook writer.
 * InverseExportSheets does not touch the writer, so the sheets can be made without a workbook;
 * ExportInverseSystem opens one with the right number of sheets and fills them in order.
 */
#include "inverse/core/inverse_workbook_export.h"

#include "common/data/message_log.h"
#include "common/data/text_tools.h"
#include "equilibrium/workbook/condition_sheet.h"
#include "equilibrium/workbook/phase_sheet.h"
#include "equilibrium/workbook/sheet_names.h"
#include "inverse/core/ref_phases.h"

namespace kelmor {

namespace {

constexpr std::array<PhaseKind, 3> kKinds = {PhaseKind::Gas, PhaseKind::Liquid, PhaseKind::Solid};

}  // namespace

std::vector<NewProcessSheet> InverseExportSheets(const InverseExportInput& input) {
  // Slot 0 is held for the condition sheet, which can be filled only after the phases are known,
  // because its cells depend on the planned sheet names.
  std::vector<NewProcessSheet> sheets(1);
  std::vector<std::string> phase_names;
  for (int phase = kGasPhase; phase <= kSolidPhase; ++phase) {
    const StringGrid* grid = input.Phases[static_cast<size_t>(phase - 1)];
    if (!grid || grid->RowCount() < 2 || Trim(grid->Cell(0, 1)).empty()) continue;
    phase_names.emplace_back(RefPhase(phase).Name);
    // The name stays empty until PlanSheetNames has seen all exported phases.
    sheets.push_back({"", PhaseSheetGrid(*grid, kKinds[static_cast<size_t>(phase - 1)])});
  }
  const ProcessSheetNames names =
      PlanSheetNames(ConditionSheetName(input.DocumentPath), phase_names);
  const ConditionSheet condition = InverseExportSheet(
      {input.LabelT, input.TemperatureText, input.LabelPV, input.PressureText, "", ""}, names);
  sheets[0] = {condition.Name, condition.Cells};
  // Skipped phases take no slot in either list, so sheet k belongs to phase name k - 1.
  for (size_t k = 1; k < sheets.size(); ++k) sheets[k].Name = names.Phases[k - 1];
  return sheets;
}

bool ExportInverseSystem(WorkbookWriter& writer, const InverseExportInput& input) {
  NoteTransferStart(mlInformation);
  const std::vector<NewProcessSheet> sheets = InverseExportSheets(input);
  // The writer signals failure by a negative result. Without a workbook the transfer ends here,
  // with no end note.
  if (writer.ExcelOpenWorkbook(static_cast<int>(sheets.size())) < 0) return false;
  bool all = true;
  // A sheet that fails is reported by the writer; the others still go.
  for (size_t k = 0; k < sheets.size(); ++k)
    if (writer.ExcelWriteGrid(sheets[k].Cells, static_cast<int>(k) + 1, sheets[k].Name) < 0)
      all = false;
  NoteTransferEnd(all);
  return all;
}

}  // namespace kelmor
