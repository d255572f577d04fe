/*
 * Holds a condition sheet as a grid of texts and moves it between workbook and program. Reading
 * fills rows 1 to 11 first and then the recorder lists, whose extent depends on C11 in the grid
 * just filled. The accessors interpret cells on demand through the rules of condition_cells, so
 * they follow later changes by SetCell. The exports build the same kind of grid in memory, while
 * the two writes of a run go straight to the workbook and leave the grid as it was.
 */
#include "equilibrium/workbook/condition_sheet.h"

#include <algorithm>

#include "common/data/text_tools.h"
#include "equilibrium/workbook/sheet_lists.h"

namespace kelmor {

// ---- cells ----

const std::string& ConditionSheet::Cell(int row, int col) const {
  // The grid takes column before row and counts from 0, so B3, here Cell(3, 2), is grid cell (1,
  // 2).
  return Cells.Cell(col - 1, row - 1);
}

void ConditionSheet::SetCell(int row, int col, std::string_view text) {
  // A position below 1 is dropped silently; the growth below covers only positions past the last
  // row or column.
  if (row < 1 || col < 1) return;
  if (row > Cells.RowCount()) Cells.SetRowCount(row);
  if (col > Cells.ColCount()) Cells.SetColCount(col);
  Cells.SetCell(col - 1, row - 1, text);
}

ConditionKind ConditionSheet::Kind() const {
  return ConditionKindOf(Cell(kMarkRow, kLabelColumn));
}

bool ConditionSheet::ReadOnly() const {
  return IsReadOnlyMark(Cell(kMarkRow, kValueColumn));
}

bool ConditionSheet::Celsius() const {
  return TemperatureInCelsius(Cell(kTemperatureRow, kLabelColumn));
}

bool ConditionSheet::ConstantVolume() const {
  return IsConstantVolume(Cell(kPressureRow, kLabelColumn));
}

std::vector<std::string> ConditionSheet::PhaseSheetNames() const {
  std::vector<std::string> names;
  for (int col = kFirstPhaseColumn; col <= kLastPhaseColumn; ++col) {
    // Gaps are skipped, so a name's index in the result can be smaller than its column suggests:
    // B4 empty and C4 filled puts C4's name at index 0.
    std::string name = Trim(Cell(kPhasesRow, col));
    if (IsEndMark(name)) break;
    if (!name.empty()) names.push_back(name);
  }
  return names;
}

std::optional<bool> ConditionSheet::HighEntropy() const {
  return HighEntropyOption(Cell(kConditionsRow, kValueColumn));
}

MeasurementColumns ConditionSheet::Measurement(int k) const {
  // Phase 1 reads B5 and phase 8 reads I5. Any other k gets the default columns E, K and L without
  // an info column.
  if (k < 1 || k > kPhaseSheetLimit) return {};
  return MeasurementColumnsOf(Cell(kConditionsRow, k + 1));
}

bool ConditionSheet::PlusCount() const {
  return IsPlusCount(Cell(kCountRow, kLabelColumn));
}

int ConditionSheet::Counter() const {
  return TextToInt(Cell(kCountRow, kValueColumn));
}

int ConditionSheet::CountLimit() const {
  return TextToInt(Cell(kCountRow, kResultColumn));
}

int ConditionSheet::RecorderLastRow() const {
  // The qualifier is needed: inside the class the plain name finds this member, which hides the
  // free function and takes no argument.
  return kelmor::RecorderLastRow(Cell(kRecorderRow, kResultColumn));
}

// ---- reading ----

std::vector<std::string> RecorderLists::LabelRow() const {
  std::vector<std::string> row = Labels;
  if (EndMarked) row.emplace_back(kEndMark);
  return row;
}

RecorderLists ReadRecorderLists(SpreadsheetSession& xls, int sheet, int last_row) {
  RecorderLists lists;
  SheetList labels = ReadColumnList(xls, sheet, kLabelColumn, kFirstRecordRow, last_row);
  lists.Labels = std::move(labels.Entries);
  lists.EndMarked = labels.EndMarked;
  lists.Failed = labels.Failed;
  // Without labels the last row computed below would be 11, ahead of the first row 12, so the
  // values are not read at all.
  if (lists.Failed || lists.Labels.empty()) return lists;
  // The labels set the extent of the values: three labels end at row 12 + 3 - 1 = 14.
  int last = kFirstRecordRow + static_cast<int>(lists.Labels.size()) - 1;
  SheetList values = ReadColumnList(xls, sheet, kValueColumn, kFirstRecordRow, last);
  lists.Values = std::move(values.Entries);
  lists.Failed = values.Failed;
  // Makes the lists equally long, padding with empty texts if fewer values came back;
  // ReadConditionSheet indexes both with one counter.
  lists.Values.resize(lists.Labels.size());
  return lists;
}

bool ReadConditionSheet(SpreadsheetSession& xls, int sheet, ConditionSheet& condition) {
  // Whatever the caller's sheet held is discarded first, so after a false return it contains only
  // what was read up to the failure. The kind in A1 is not checked here; callers ask Kind().
  condition = ConditionSheet();
  if (!xls.SelectWorksheet(sheet)) return false;
  condition.Name = xls.WorksheetName(sheet);
  for (int row = kMarkRow; row <= kRecorderRow; ++row) {
    SheetList cells = ReadRowList(xls, sheet, row, 1, ConditionSheet::kColumns);
    if (cells.Failed) return false;
    int col = 1;
    for (const std::string& text : cells.Entries) condition.SetCell(row, col++, text);
    // Entries come without the end mark, and col now stands just past the last one. Putting the
    // mark back there lets PhaseSheetNames stop at it: "Phases" and two names fill A4 to C4, and
    // the mark goes to D4.
    if (cells.EndMarked) condition.SetCell(row, col, kEndMark);
  }
  // Must follow the loop above, since RecorderLastRow reads C11 from the filled grid.
  RecorderLists recorder = ReadRecorderLists(xls, sheet, condition.RecorderLastRow());
  if (recorder.Failed) return false;
  int row = kFirstRecordRow;
  for (size_t i = 0; i < recorder.Labels.size(); ++i, ++row) {
    condition.SetCell(row, kLabelColumn, recorder.Labels[i]);
    condition.SetCell(row, kValueColumn, recorder.Values[i]);
  }
  // After the loop row is the first one below the labels: two labels fill rows 12 and 13, the mark
  // goes to 14.
  if (recorder.EndMarked) condition.SetCell(row, kLabelColumn, kEndMark);
  return true;
}

// ---- exports ----

namespace {

// Rows 1 to 4 as both exports write them.
ConditionSheet ExportSheet(std::string_view mark, const ExportConditions& conditions,
                           const ProcessSheetNames& names) {
  ConditionSheet sheet;
  sheet.Name = names.Condition;
  sheet.SetCell(kMarkRow, kLabelColumn, mark);
  sheet.SetCell(kTemperatureRow, kLabelColumn, conditions.TemperatureLabel);
  sheet.SetCell(kTemperatureRow, kValueColumn, conditions.Temperature);
  sheet.SetCell(kPressureRow, kLabelColumn, conditions.PressureLabel);
  sheet.SetCell(kPressureRow, kValueColumn, conditions.Pressure);
  sheet.SetCell(kPhasesRow, kLabelColumn, "Phases");
  // Eight names fill B4 to I4. A ninth would land in column J, which PhaseSheetNames does not
  // read, and would widen the grid beyond its nine columns.
  int count = std::min<int>(names.Phases.size(), kPhaseSheetLimit);
  for (int k = 0; k < count; ++k) sheet.SetCell(kPhasesRow, kFirstPhaseColumn + k, names.Phases[k]);
  return sheet;
}

}  // namespace

ConditionSheet EquilibriumExportSheet(const ExportConditions& conditions,
                                      const ProcessSheetNames& names) {
  ConditionSheet sheet = ExportSheet(kEquilibriumMark, conditions, names);
  sheet.SetCell(kConditionsRow, kLabelColumn, "Calculation Conditions");
  // This label lacks the "+C" that PlusCount looks for, so an exported sheet does not raise its
  // counter until A6 is changed.
  sheet.SetCell(kCountRow, kLabelColumn, "Count");
  sheet.SetCell(kPrecisionRow, kLabelColumn, "Precision");
  sheet.SetCell(kPrecisionRow, kValueColumn, conditions.Precision);
  sheet.SetCell(kIterationRow, kLabelColumn, "Iterations Steps");
  sheet.SetCell(kIterationRow, kValueColumn, conditions.Iterations);
  sheet.SetCell(kPresentationRow, kLabelColumn, "Visualisation");
  sheet.SetCell(kFollowingRow, kLabelColumn, "Following Calculation");
  sheet.SetCell(kRecorderRow, kLabelColumn, "Recorder");
  sheet.SetCell(kFirstRecordRow, kLabelColumn, "V1");
  sheet.SetCell(kFirstRecordRow + 1, kLabelColumn, kEndMark);
  return sheet;
}

ConditionSheet InverseExportSheet(const ExportConditions& conditions,
                                  const ProcessSheetNames& names) {
  ConditionSheet sheet = ExportSheet(kInverseMark, conditions, names);
  sheet.SetCell(kConditionsRow, kLabelColumn, "Measurements");
  int count = std::min<int>(names.Phases.size(), kPhaseSheetLimit);
  // Read back through Measurement, "BCDE" gives columns 2, 3, 4 and 5 in place of the defaults 5,
  // 11, 12 and none. Precision and Iterations of the conditions are not used for this kind.
  for (int k = 0; k < count; ++k) sheet.SetCell(kConditionsRow, kFirstPhaseColumn + k, "BCDE");
  sheet.SetCell(kCountRow, kLabelColumn, "Count");
  sheet.SetCell(kPrecisionRow, kLabelColumn, "Reference");
  sheet.SetCell(kIterationRow, kLabelColumn, "Calculations");
  sheet.SetCell(kPresentationRow, kLabelColumn, "Presentation");
  sheet.SetCell(kFollowingRow, kLabelColumn, "Following Calculation");
  sheet.SetCell(kFirstRecordRow, kLabelColumn, "Records");
  sheet.SetCell(kFirstRecordRow + 1, kLabelColumn, "V1");
  sheet.SetCell(kFirstRecordRow + 2, kLabelColumn, kEndMark);
  return sheet;
}

// ---- writes of a run ----

bool WriteCalculationConditions(SpreadsheetSession& xls, int sheet, long double temperature, bool celsius,
                                long double pressure) {
  // Two results written downward from row 2 land in C2 and C3, so their order matters. With
  // celsius set, 298.15 K is written as 25; the pressure is never converted.
  std::vector<std::string> results = {FloatToText(celsius ? temperature - 273.15L : temperature),
                                      FloatToText(pressure)};
  return xls.WriteColumnList(sheet, kTemperatureRow, kResultColumn, results) == 2;
}

bool WriteRunEndMark(SpreadsheetSession& xls, int sheet, bool success) {
  // B1 is read afresh from the workbook, so the caller needs no ConditionSheet and the decision
  // rests on the cell's present content.
  SheetList b1 = ReadRowList(xls, sheet, kMarkRow, kValueColumn, kValueColumn);
  if (b1.Failed) return false;
  // No entry counts as an empty B1, which is not read-only and therefore receives the mark.
  std::optional<std::string> mark = RunEndMark(b1.Entries.empty() ? "" : b1.Entries[0], success);
  // Leaving a read-only sheet untouched counts as success.
  if (!mark) return true;
  return xls.WriteCell(sheet, kMarkRow, kValueColumn, *mark);
}

}  // namespace kelmor
