// The tables of the reaction data: headers and units, editing, and the transfer of the
// compound's H, S and G rows into the correlation.
#include <algorithm>

#include "admin/correlation/heat_capacity_fit.h"
#include "admin/correlation/reaction_data.h"
#include "common/data/grid_operations.h"
#include "common/data/message_log.h"
#include "common/data/text_tools.h"
#include "common/reaction/equation_parser.h"

namespace kelmor {

namespace {

// Counts the header row, so a new table has 15 rows for data.
constexpr int kInitialRows = 16;
constexpr int kMaxRowCount = 1024;  // data rows stay below it

// Column 0 is left out, so a row that holds only an ID or a mark counts as empty, and so does a
// row of blanks.
bool RowHoldsData(const StringGrid& grid, int row) {
  for (int c = 1; c < grid.ColCount(); ++c)
    if (!Trim(grid.Cell(c, row)).empty()) return true;
  return false;
}

}  // namespace

// The order must match the values of KUnitIndex, with which SetupHeaders picks the text for the K
// column.
const std::array<const char*, 4>& ReactionData::KUnitTexts() {
  static const std::array<const char*, 4> texts = {"K", "ln K", "log K", "-log K"};
  return texts;
}

// SyncUnitCombos tells the two units apart by the capital C, so the Kelvin text must not contain
// one.
const char* ReactionData::TUnitText(bool celsius) {
  return celsius ? "T [ C ]" : "T [ K ]";
}

const char* ReactionData::PageCaption(int page) {
  static const char* const captions[] = {"K=f(T)", "d ln K/d(1/T)", "dH,dS,dG", "H, S, G"};
  return page >= 0 && page < kPageCount ? captions[page] : "";
}

// These names are the section headings of a saved measurement, so a changed name would no longer
// match the files already written.
const char* ReactionData::SectionName(int page) {
  static const char* const names[] = {"KfT", "KfT(int)", "dSFfT", "SFfT"};
  return page >= 0 && page < kPageCount ? names[page] : "";
}

ReactionData::ReactionData()
    : Tables{StringGrid(4, kInitialRows), StringGrid(5, kInitialRows), StringGrid(6, kInitialRows),
             StringGrid(6, kInitialRows)} {
  SetupHeaders();
  // Copied after the headers are set, so that a restore before the first edit still gives tables
  // with headers.
  Backups = Tables;
}

void ReactionData::EmptyBelowHeader(StringGrid& grid) {
  ClearCellsFrom(0, 1, grid);
  grid.SetRowCount(2);
}

void ReactionData::SetupHeaders() {
  const std::vector<std::vector<std::string>> headers = {
      {"ID", TUnitText(Celsius), KUnitTexts()[static_cast<size_t>(KUnitIndex)], "Comment"},
      {"ID", "T (m)", "K (int)", "d ln(K)/d(1/T)", "Comment"},
      {"ID", "T", "dH", "dS", "dG", "Comment"},
      {"ID", "T", "H", "S", "G", "Comment"}};
  for (int page = 0; page < kPageCount; ++page) {
    StringGrid& table = Tables[static_cast<size_t>(page)];
    const auto& names = headers[static_cast<size_t>(page)];
    table.SetColCount(static_cast<int>(names.size()));
    for (size_t c = 0; c < names.size(); ++c) table.SetCell(static_cast<int>(c), 0, names[c]);
  }
}

// The reverse of SetupHeaders: the units are read back from the header texts of the K table, which
// makes those texts the record of the units when a table is replaced as a whole.
void ReactionData::SyncUnitCombos() {
  const StringGrid& sg1 = Tables[kKfT];
  Celsius = sg1.Cell(1, 0).find('C') != std::string::npos;
  const std::string& k = sg1.Cell(2, 0);
  // "-log K" contains "log K", so the longer text has to be tested first. A header with none of
  // the three texts is taken as plain K.
  KUnitIndex = k.find("-log K") != std::string::npos  ? kMinusLogK
               : k.find("log K") != std::string::npos ? kLogK
               : k.find("ln K") != std::string::npos  ? kLnK
                                                      : kPlainK;
}

// Both directions overwrite PressureText: switching off puts in "1.01325", not the pressure that
// stood there before. CurrentP is refreshed last, when the flag and the text have their new
// values.
void ReactionData::SetPEqualsK(bool on) {
  PEqualsK = on;
  PressureText = on ? "K" : "1.01325";
  CurrentP = PressureOfEdit();
}

// Inserting, deleting and clearing each copy the table to the page's single backup first, so only
// the latest of these edits can be undone. Row 0 is the header, hence the lower bound of 1.
void ReactionData::InsertTableRow(int page, int row) {
  StringGrid& table = Tables[static_cast<size_t>(page)];
  CopyGrid(table, Backups[static_cast<size_t>(page)]);
  InsertRow(std::max(1, row), table);
}

void ReactionData::DeleteTableRow(int page, int row) {
  StringGrid& table = Tables[static_cast<size_t>(page)];
  CopyGrid(table, Backups[static_cast<size_t>(page)]);
  // std::clamp needs a lower bound that is not above the upper one, so the table must have at
  // least one row below its header.
  DeleteRow(std::clamp(row, 1, table.RowCount() - 1), table);
}

void ReactionData::ClearTable(int page) {
  StringGrid& table = Tables[static_cast<size_t>(page)];
  CopyGrid(table, Backups[static_cast<size_t>(page)]);
  EmptyBelowHeader(table);
}

void ReactionData::RestoreTable(int page) {
  // Swapping instead of copying keeps the edited table as the new backup, so a second call brings
  // the edit back.
  SwapGrids(Tables[static_cast<size_t>(page)], Backups[static_cast<size_t>(page)]);
}

bool ReactionData::RowsHoldData(int page, int from_row) const {
  const StringGrid& table = Tables[static_cast<size_t>(page)];
  for (int row = std::max(1, from_row); row < table.RowCount(); ++row)
    if (RowHoldsData(table, row)) return true;
  return false;
}

bool ReactionData::ValidRowCount(int n) {
  return n < kMaxRowCount;
}

void ReactionData::SetDataRowCount(int page, int n) {
  if (!ValidRowCount(n)) return;
  // n leaves out the header: 5 gives 6 grid rows, and 0 or less still keeps one row below the
  // header. The largest n accepted is 1023. No backup is taken here.
  Tables[static_cast<size_t>(page)].SetRowCount(n >= 1 ? n + 1 : 2);
}

void ReactionData::AddToCorrelation() {
  if (!CorrelationTable) return;
  StringGrid& data = *CorrelationTable;
  const StringGrid& results = Tables[kSFfT];
  // The rows go right below the data, not below the empty rows of a new table.
  int next = data.RowCount();
  while (next > 1 && !RowHoldsData(data, next - 1) && Trim(data.Cell(0, next - 1)).empty()) --next;
  bool cut = false;
  for (int row = 1; row < results.RowCount(); ++row) {
    // Rows without a T are skipped and next stays put, so the added rows follow each other without
    // gaps.
    if (Trim(results.Cell(1, row)).empty()) continue;
    // next is a row index and row 0 is the header, so the row whose index equals the limit may
    // still be filled.
    if (next > kMaxCorrelationRows) {
      cut = true;
      break;
    }
    if (data.RowCount() <= next) data.SetRowCount(next + 1);
    for (int c = 0; c < data.ColCount(); ++c) data.SetCell(c, next, "");
    if (ResultsIdeal) data.SetCell(kDataMark, next, kIdealRowMark);
    data.SetCell(kDataT, next, results.Cell(1, row));
    data.SetCell(kDataH, next, results.Cell(2, row));
    data.SetCell(kDataS, next, results.Cell(3, row));
    data.SetCell(kDataG, next, results.Cell(4, row));
    data.SetCell(kDataComment, next, results.Cell(5, row));
    ++next;
  }
  if (cut) AplMsg().AddMessage(mlWarning, 738, "Max data row of a correlation is 2048");
  if (MarkCorrelationChanged) MarkCorrelationChanged();
}

void ReactionData::ReplaceCorrelation() {
  if (!CorrelationTable) return;
  StringGrid& data = *CorrelationTable;
  const StringGrid& results = Tables[kSFfT];
  // Old Cp values and "#" marks beside the new temperatures would enter the fit.
  ClearCellsFrom(0, 1, data);
  // Both counts include the header, hence the + 1. If the results have only a header, the table
  // still gets one empty row.
  const int rows = std::min(results.RowCount(), kMaxCorrelationRows + 1);
  data.SetRowCount(std::max(rows, 2));
  for (int row = 1; row < rows; ++row) {
    // Result rows keep their positions here, empty ones included, so the mark is set only beside a
    // T.
    if (ResultsIdeal && !Trim(results.Cell(1, row)).empty())
      data.SetCell(kDataMark, row, kIdealRowMark);
    data.SetCell(kDataT, row, results.Cell(1, row));
    data.SetCell(kDataH, row, results.Cell(2, row));
    data.SetCell(kDataS, row, results.Cell(3, row));
    data.SetCell(kDataG, row, results.Cell(4, row));
    data.SetCell(kDataComment, row, results.Cell(5, row));
  }
  if (results.RowCount() > rows)
    AplMsg().AddMessage(mlWarning, 738, "Max data row of a correlation is 2048");
  if (CorrelationDataset && !Trim(ChosenCompound).empty()) {
    // The compound is split into formula and phase for the dataset; its coefficient is parsed but
    // not stored.
    double coefficient = 0;
    std::string formula, phase;
    ParseEquationTerm(ChosenCompound, coefficient, formula, phase);
    CorrelationDataset->SetCell(1, dfSubstance, formula);
    CorrelationDataset->SetCell(1, dfPhase, phase);
    if (!UnknownMolDef.empty()) CorrelationDataset->SetCell(1, dfMolDef, UnknownMolDef);
  }
  if (MarkCorrelationChanged) MarkCorrelationChanged();
}

StringGrid ReactionData::AllTablesSideBySide() const {
  int cols = 0, rows = 2;
  for (const StringGrid& table : Tables) {
    cols += table.ColCount();
    rows = std::max(rows, table.RowCount());
  }
  StringGrid all(cols, rows);
  // First column of the current table in the joined grid. With 4, 5, 6 and 6 columns the tables
  // start at 0, 4, 9 and 15 of 21, and rows past the end of a shorter table are not written.
  int left = 0;
  for (const StringGrid& table : Tables) {
    for (int r = 0; r < table.RowCount(); ++r)
      for (int c = 0; c < table.ColCount(); ++c) all.SetCell(left + c, r, table.Cell(c, r));
    left += table.ColCount();
  }
  return all;
}

}  // namespace kelmor
