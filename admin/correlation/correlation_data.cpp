/*
 * Carries out the commands on the data table SGCData and the dataset SGCDataSet, which both hold
 * their values as cell texts. SetupGrids() gives the grids their headings; most table commands
 * then act at CurrentRow and CurrentColumn, which the caller sets beforehand. Correlate() reads
 * the table and writes its result into the dataset, and TransferDataset() copies the dataset on
 * into TargetGrid. Row 0 holds headings in the table and the fit quality in the dataset, so loops
 * over values start at row 1.
 */
#include "admin/correlation/correlation_data.h"

#include <algorithm>

#include "admin/database/database_table.h"
#include "admin/database/dataset_fields.h"
#include "common/data/grid_operations.h"
#include "common/data/grid_sorts.h"
#include "common/data/message_log.h"
#include "common/data/physical_constants.h"
#include "common/data/text_tools.h"

namespace kelmor {

namespace {

const char* const kDataHeaders[kDataColumnCount] = {
    "n", "T [K]", "Cp[J/mol K]", "H [J/mol]", "S [J/mol K]", "G [J/mol]", "Comment"};
constexpr int kMaxRowCount = kMaxCorrelationRows + 1;  // header included

// The number tells which command met the limit: 738 the paste, 636 the insertion, 1239 the row
// added at the end. The 2048 in the text is a literal and has to change together with
// kMaxCorrelationRows.
void WarnMaxRows(int number) {
  AplMsg().AddMessage(mlWarning, number, "Max data row of a correlation is 2048");
}

}  // namespace

CorrelationData::CorrelationData() {
  SetupGrids();
}

// A call without a target keeps the one given earlier. LoadCorrelationDocument() relies on this
// when it calls again to put labels and headings back after reading the grids from a file.
void CorrelationData::SetupGrids(StringGrid* target) {
  if (target) TargetGrid = target;
  const auto& names = DatasetHeaders();
  const int rows = TargetGrid ? TargetGrid->RowCount() : kDatasetFieldCount;
  SGCDataSet.SetSize(2, std::max(rows, kDatasetFieldCount));
  // Row 0 is the fit quality here, not a dataset number.
  SGCDataSet.SetCell(0, 0, "Corr.:");
  for (int row = 1; row < kDatasetFieldCount; ++row)
    SGCDataSet.SetCell(0, row, TargetGrid ? TargetGrid->Cell(0, row) : names[static_cast<size_t>(row)]);
  SGCData.SetColCount(kDataColumnCount);
  for (int c = 0; c < kDataColumnCount; ++c) SGCData.SetCell(c, 0, kDataHeaders[c]);
}

HeatCapacityFitResult CorrelationData::Correlate() {
  HeatCapacityFitOptions options;
  options.UseCp = Parameters.UseCp;
  options.UseH = Parameters.UseH;
  options.UseS = Parameters.UseS;
  options.UseG = Parameters.UseG;
  options.Form = Parameters.Form;
  options.TimeStamp = TimeStampOn;
  const HeatCapacityFitResult result = FitHeatCapacity(SGCData, SGCDataSet, options);
  // The coefficients (or at least row 0) now differ from the document.
  Changed = true;
  return result;
}

void CorrelationData::Paste(const GridClipboard& buffer) {
  const int lines = buffer.BufferLineCount();
  if (lines > 0) {
    const int row = std::max(1, CurrentRow);
    const int col = std::max(0, CurrentColumn);
    // Pasting 5 lines at row 30 fills rows 30 to 34, so a table of 32 rows grows to 35; a longer
    // table keeps its length.
    if (SGCData.RowCount() < row + lines) SGCData.SetRowCount(row + lines);
    for (int i = 0; i < lines; ++i) SetRowFromLine(col, row + i, buffer.BufferLine(i), SGCData);
  }
  if (SGCData.RowCount() > kMaxRowCount) {
    SGCData.SetRowCount(kMaxRowCount);
    WarnMaxRows(738);
  }
  Changed = true;
}

bool CorrelationData::AddRow() {
  if (SGCData.RowCount() - 1 >= kMaxCorrelationRows) {
    WarnMaxRows(636);
    return false;
  }
  // The clamp keeps the insertion below the header and still allows RowCount() itself, the place
  // after the last row.
  InsertRow(std::clamp(CurrentRow, 1, SGCData.RowCount()), SGCData);
  Changed = true;
  return true;
}

void CorrelationData::DeleteCurrentRow() {
  if (CurrentRow < 1 || CurrentRow >= SGCData.RowCount()) return;
  DeleteRow(CurrentRow, SGCData);
  Changed = true;
}

bool CorrelationData::AddOrDeleteRow(int tag) {
  const int rows = SGCData.RowCount() + tag;
  // RowCount() includes the header: with 2048 data rows it is 2049, a tag of +1 makes 2050, and
  // 2050 - 1 exceeds the limit.
  if (tag > 0 && rows - 1 > kMaxCorrelationRows) {
    WarnMaxRows(1239);
    return false;
  }
  if (rows < 2) return false;
  SGCData.SetRowCount(rows);
  Changed = true;
  return true;
}

void CorrelationData::Clear(int tag) {
  switch (tag) {
    case 0:
      for (int row = 1; row < SGCData.RowCount(); ++row) SGCData.SetCell(CurrentColumn, row, "");
      break;
    case 1:
      for (int col = 0; col < SGCData.ColCount(); ++col) SGCData.SetCell(col, CurrentRow, "");
      break;
    default:
      ClearCellsFrom(0, 1, SGCData);
      SGCData.SetRowCount(kInitialRows);
      break;
  }
  Changed = true;
}

void CorrelationData::TakeReference() {
  if (CurrentRow < 1 || CurrentRow >= SGCData.RowCount()) return;
  ReferenceRow = CurrentRow;
  // The cell texts are copied as they stand, so an empty cell empties the reference. G is not
  // taken over because the fit derives its reference from Hr - T Sr.
  SGCDataSet.SetCell(1, dfTRef, SGCData.Cell(kDataT, CurrentRow));
  SGCDataSet.SetCell(1, dfHRef, SGCData.Cell(kDataH, CurrentRow));
  SGCDataSet.SetCell(1, dfSRef, SGCData.Cell(kDataS, CurrentRow));
  Changed = true;
}

void CorrelationData::SortByCurrentColumn() {
  SortByValueUp(SGCData, CurrentColumn);
  Changed = true;
}

void CorrelationData::SetCellByUser(int col, int row, const std::string& text) {
  if (!SGCData.Contains(col, row) || row < 1) return;
  SGCData.SetCell(col, row, text);
  Changed = true;
}

void CorrelationData::PasteDataset(const GridClipboard& buffer) {
  // Without this, a buffer shorter than the dataset would leave old values standing in the rows
  // below the pasted ones.
  for (int row = 1; row < SGCDataSet.RowCount(); ++row) SGCDataSet.SetCell(1, row, "");
  for (int i = 0; i < buffer.BufferLineCount() && i + 1 < SGCDataSet.RowCount(); ++i)
    SetRowFromLine(1, i + 1, buffer.BufferLine(i), SGCDataSet);
  SGCDataSet.SetColCount(2);
  Changed = true;
}

void CorrelationData::ClearDataset() {
  for (int row = 1; row < SGCDataSet.RowCount(); ++row) SGCDataSet.SetCell(1, row, "");
  Changed = true;
}

CorrelationData::TransferResult CorrelationData::TransferDataset(
    bool all, const std::function<bool(const std::string&)>& ask) {
  if (!TargetGrid) return TransferResult::NoTarget;
  if (CheckChars) {
    // The check runs before either grid is touched, so a refused or declined transfer leaves both
    // as they were.
    const int status = CheckChars(SGCDataSet);
    if (!CharacterCheckAllows(status, ask))
      return status < 0 ? TransferResult::Refused : TransferResult::Declined;
  }
  SGCDataSet.SetRowCount(TargetGrid->RowCount());
  for (int row = 1; row < SGCDataSet.RowCount(); ++row) {
    const std::string& value = SGCDataSet.Cell(1, row);
    // With all set, an empty value also overwrites the target's; otherwise the target keeps its
    // own value in that row.
    if (all)
      TargetGrid->SetCell(1, row, value);
    else if (!Trim(value).empty())
      TargetGrid->SetCell(1, row, Trim(value));
  }
  return TransferResult::Done;
}

void CorrelationData::NewCorrelation() {
  for (int row = 1; row < SGCDataSet.RowCount(); ++row) SGCDataSet.SetCell(1, row, "");
  SGCDataSet.SetCell(1, 0, "");
  ClearCellsFrom(0, 1, SGCData);
  FileName.clear();
  Changed = false;
}

std::string CorrelationData::ColumnHint(int col) {
  static const char* const hints[kDataColumnCount] = {
      "Enter \"#\" to exclude from correlation", "T [K]", "Cp [J/mol K]", "H [J/mol]",
      "S [J/mol K]", "G [J/mol]", "Comment unused in correlation"};
  return col >= 0 && col < kDataColumnCount ? hints[col] : std::string();
}

std::string CorrelationData::RowNote(int col, int row) const {
  double t = 0;
  // A T of 298.15 is noted as 25 [C]. The header row and cells that are no number fall through to
  // the plain row number.
  if (col == kDataT && TryTextToFloat(Trim(SGCData.Cell(col, row)), t))
    return FloatToText8(t - kCelsiusOffset) + " [C]";
  return std::to_string(row);
}

}  // namespace kelmor
