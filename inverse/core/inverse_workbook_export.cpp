#include "inverse/core/inverse_workbook_export.h"

#include "common/data/message_log.h"
#include "common/data/text_tools.h"
#include "inverse/core/ref_phases.h"
#include "processcalc/workbook/sheet_names.h"

namespace kelmor {

namespace {

constexpr int kConditionColumns = 9;
constexpr int kConditionRows = 15;
constexpr int kPhasesRow = 3;        // sheet row 4: the names of the phase sheets
constexpr int kMeasurementsRow = 4;  // sheet row 5: the columns of every phase sheet
constexpr std::array<const char*, 3> kPhaseTags = {"(g)", "(l)", "(s)"};

}  // namespace

std::vector<InverseExportSheet> InverseExportSheets(const InverseExportInput& input) {
  InverseExportSheet condition;
  StringGrid& c = condition.Cells;
  c.SetColCount(kConditionColumns);
  c.SetRowCount(kConditionRows);
  const char* labels[] = {"zvr",
                          "",
                          "",
                          "Phases",
                          "Measurements",
                          "Count",
                          "Reference",
                          "Calculations",
                          "Presentation",
                          "Following Calculation",
                          "",
                          "Records",
                          "V1",
                          "EOT"};
  for (int r = 0; r < static_cast<int>(std::size(labels)); ++r) c.SetCell(0, r, labels[r]);
  c.SetCell(0, 1, input.LabelT);
  c.SetCell(1, 1, input.TemperatureText);
  c.SetCell(0, 2, input.LabelPV);
  c.SetCell(1, 2, input.PressureText);

  std::vector<InverseExportSheet> sheets;
  std::vector<std::string> phase_names;
  for (int phase = kGasPhase; phase <= kSolidPhase; ++phase) {
    const StringGrid* grid = input.Phases[static_cast<size_t>(phase - 1)];
    if (!grid || grid->RowCount() < 2 || Trim(grid->Cell(0, 1)).empty()) continue;
    InverseExportSheet sheet;
    sheet.Name = std::string(RefPhase(phase).Name);
    StringGrid& cells = sheet.Cells;
    cells.SetColCount(grid->ColCount());
    cells.SetRowCount(grid->RowCount() + 1);
    for (int r = 0; r < grid->RowCount(); ++r)
      for (int col = 0; col < grid->ColCount(); ++col) cells.SetCell(col, r, grid->Cell(col, r));
    cells.SetCell(0, 0, kPhaseTags[static_cast<size_t>(phase - 1)]);
    cells.SetCell(0, grid->RowCount(), "EOT");
    phase_names.push_back(sheet.Name);
    sheets.push_back(std::move(sheet));
  }
  const ProcessSheetNames names =
      PlanSheetNames(ConditionSheetName(input.DocumentPath), phase_names);
  condition.Name = names.Condition;
  for (size_t k = 0; k < sheets.size(); ++k) {
    sheets[k].Name = names.Phases[k];
    c.SetCell(static_cast<int>(k) + 1, kPhasesRow, sheets[k].Name);
    c.SetCell(static_cast<int>(k) + 1, kMeasurementsRow, "BCDE");
  }
  sheets.insert(sheets.begin(), std::move(condition));
  return sheets;
}

bool ExportInverseSystem(WorkbookWriter& writer, const InverseExportInput& input) {
  MessageLog& log = AplMsg();
  log.AddInfo(mlInformation, 1297, "Data transfer to MS Excel, please wait");
  const std::vector<InverseExportSheet> sheets = InverseExportSheets(input);
  if (writer.ExcelOpenWorkbook(static_cast<int>(sheets.size())) < 0) return false;
  bool all = true;
  // The phase sheets first, as the condition sheet names them; then the conditions.
  for (size_t k = 1; k < sheets.size(); ++k)
    if (writer.ExcelWriteGrid(sheets[k].Cells, static_cast<int>(k) + 1, sheets[k].Name) < 0)
      all = false;
  if (writer.ExcelWriteGrid(sheets[0].Cells, 1, sheets[0].Name) < 0) all = false;
  log.AddMessage(mlInformation, 1373, "Data transfer to MS Excel is completed");
  return all;
}

}  // namespace kelmor
