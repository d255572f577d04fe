// The correlation window's data without the window: the data table of T, Cp, H, S, G
// rows, the dataset under construction (laid out as the database window's dataset
// grid), the fit parameters, the document's name and whether the data differ from it,
// and the commands on them. Every command that changes the data marks them changed.
#pragma once

#include <functional>
#include <string>

#include "admin/correlation/heat_capacity_fit.h"
#include "common/data/grid_clipboard.h"
#include "common/data/string_grid.h"

namespace kelmor {

// What the [Parameters] section holds.
struct CorrelationParameters {
  int Form = kDefaultCpForm;
  bool UseCp = true, UseH = false, UseS = false, UseG = true;
};

class CorrelationData {
 public:
  static constexpr int kInitialRows = 32;

  CorrelationData();

  StringGrid SGCData{kDataColumnCount, kInitialRows};
  // Column 0 the field names, column 1 the values; row 0 "Corr.:" and the fit quality.
  StringGrid SGCDataSet{2, 22};
  CorrelationParameters Parameters;
  std::string FileName;  // the correlation document; empty for new data
  bool Changed = false;  // the data differ from the document
  bool TimeStampOn = true;
  int ReferenceRow = 1;
  int CurrentRow = 1, CurrentColumn = 1;
  // The database window's dataset grid, the transfer's target.
  StringGrid* TargetGrid = nullptr;
  // The character check of the syntax check (< 0 forbidden, > 0 unusual characters);
  // unset, the dataset passes.
  std::function<int(const StringGrid& dataset_grid)> CheckChars;

  // Target (when given) becomes TargetGrid; the dataset grid gets the field names and
  // the data table its 7 columns and headers.
  void SetupGrids(StringGrid* target = nullptr);

  // "Execute Correlation".
  HeatCapacityFitResult Correlate();

  // ---- data table commands (Row and Column as selected)
  // The buffer's lines from (CurrentRow, CurrentColumn) on; then at most 2048 data rows
  // (warning 738).
  void Paste(const GridClipboard& buffer);
  // False (warning 636) at 2048 data rows.
  bool AddRow();
  void DeleteCurrentRow();
  // Tag +1 adds a row at the end, -1 removes the last; false (warning 1239) beyond 2048.
  bool AddOrDeleteRow(int tag);
  // Tag 0 the current column, 1 the current row, 2 the whole table (32 empty rows).
  void Clear(int tag);
  // T, H and S of the current row become the dataset's Tr, Hr and Sr.
  void TakeReference();
  void SortByCurrentColumn();
  // A cell typed or converted by the user.
  void SetCellByUser(int col, int row, const std::string& text);

  // ---- dataset commands
  void PasteDataset(const GridClipboard& buffer);
  void ClearDataset();
  enum class TransferResult { NoTarget, Refused, Declined, Done };
  // The dataset into the target grid: every value with All, else only the non-empty ones,
  // trimmed. Ask answers the question about unusual characters (true: go on).
  TransferResult TransferDataset(bool all, const std::function<bool(const std::string&)>& ask);

  // "New Corr": empty data, no document.
  void NewCorrelation();

  // Status texts of the data table: the column hint and the row (T in °C for column 1).
  static std::string ColumnHint(int col);
  std::string RowNote(int col, int row) const;
};

}  // namespace kelmor
