// The list reads and writes of SpreadsheetSession: cells along a row or down a column, read
// and written a block at a time, and the writes a DeferredWrites holds back.
#include <algorithm>
#include <cstddef>
#include <optional>

#include "common/data/message_log.h"
#include "common/data/text_tools.h"
#include "common/sheet/cell_blocks.h"
#include "common/sheet/spreadsheet_session.h"

namespace kelmor {

// ---- lists ----

namespace {

// Cells a block read or write takes at most: a list usually ends within its first block.
constexpr int kBlockCells = 64;

}  // namespace

// Values along a row or down a column of the current sheet, fetched a block at a time as
// they are asked for: one call into the application per block instead of one per cell.
class SpreadsheetSession::LineValues {
 public:
  // Last only limits how far a block reaches. Nothing is fetched here; the first block is read
  // when a value is first asked for.
  LineValues(SpreadsheetSession& session, bool along_row, int line, int last)
      : session_(session), along_row_(along_row), line_(line), last_(last) {}

  // The value at row or column I (up to Last); none for a cell whose formula ends in an
  // error. Throws SheetError when its block cannot be read.
  std::optional<std::string> At(int i) {
    if (const SheetSnapshots::Sheet* read = session_.Snapshot(session_.CurrentSheet))
      return along_row_ ? read->At(line_, i) : read->At(i, line_);
    // A new object holds an empty block, so the first request always fetches. A block starts at
    // the value asked for, which suits callers that walk upwards one by one.
    if (i < first_ || i >= first_ + static_cast<int>(block_.size())) {
      block_.clear();
      const int count = std::max(1, std::min(kBlockCells, last_ - i + 1));
      SpreadsheetApp& app = *session_.ExcelApp;
      block_ =
          along_row_
              ? app.CellValues(session_.CurrentBook, session_.CurrentSheet, line_, i, 1, count)
              : app.CellValues(session_.CurrentBook, session_.CurrentSheet, i, line_, count, 1);
      // Set only once the read has succeeded. After one that threw, the block is empty and the
      // next request fetches again.
      first_ = i;
    }
    return block_.at(static_cast<size_t>(i - first_));
  }
  // As At, and none also when the block cannot be read.
  std::optional<std::string> Read(int i) {
    // A failed read and a formula error look the same to the caller. ReadList calls At instead and
    // catches the exception itself.
    try {
      return At(i);
    } catch (const SheetError&) {
      return std::nullopt;
    }
  }

 private:
  SpreadsheetSession& session_;
  bool along_row_;
  int line_, last_;
  // Row or column of the block's first value; it means something only while the block holds
  // values.
  int first_ = 0;
  std::vector<std::optional<std::string>> block_;
};

// The caller has selected the sheet and reports a returned index itself; Report is used here only
// to accompany deferred cells. Along row 3 from column 5, input 2 goes to row 3, column 7.
int SpreadsheetSession::WriteCells(bool along_row, int line, int first,
                                   const std::vector<std::string>& inputs,
                                   const WriteReport& report) {
  const int count = static_cast<int>(inputs.size());
  auto row_of = [&](int k) { return along_row ? line : first + k; };
  auto col_of = [&](int k) { return along_row ? first + k : line; };
  // A deferred write counts as done for the caller. Whether it failed is known only when
  // FlushDeferred sends it.
  if (deferring_) {
    for (int k = 0; k < count; ++k)
      Defer(row_of(k), col_of(k), inputs[static_cast<size_t>(k)], report);
    return -1;
  }
  // Cells kept by a batch are dropped before the first write, so they are gone even when the
  // writing fails halfway.
  Written();
  try {
    // 150 inputs go out as blocks of 64, 64 and 22.
    for (int k = 0; k < count; k += kBlockCells) {
      const int n = std::min(kBlockCells, count - k);
      const std::vector<std::string> block(inputs.begin() + k, inputs.begin() + k + n);
      ExcelApp->SetCells(CurrentBook, CurrentSheet, row_of(k), col_of(k), along_row ? 1 : n,
                         along_row ? n : 1, block);
    }
    return -1;
  } catch (const SheetError&) {
    // Cell by cell again, to know which one fails; the others end as asked.
  }
  // Starts again from the first input, also over blocks already written, which get the same inputs
  // again. It ends at the first cell that fails and does not try those behind it. If each cell
  // succeeds alone, the failed block is not reported.
  for (int k = 0; k < count; ++k) {
    try {
      ExcelApp->SetCell(CurrentBook, CurrentSheet, row_of(k), col_of(k),
                        inputs[static_cast<size_t>(k)]);
    } catch (const SheetError&) {
      return k;
    }
  }
  return -1;
}

SpreadsheetSession::DeferredWrites::DeferredWrites(SpreadsheetSession& session)
    : session_(session) {
  session_.deferring_ = true;
}

// The result of this last flush is lost here, though a failure still gives its message. A caller
// that must know the outcome calls Flush itself beforehand.
SpreadsheetSession::DeferredWrites::~DeferredWrites() {
  Flush();
  // A flag and not a count: the end of one such object ends the deferring for the whole session.
  session_.deferring_ = false;
}

bool SpreadsheetSession::DeferredWrites::Flush() {
  return session_.FlushDeferred();
}

void SpreadsheetSession::Defer(int row, int col, const std::string& input,
                               const WriteReport& report) {
  // Only the latest group is compared, so writes to sheet 1, then 2, then 1 again make three
  // groups, and they go out in that order.
  if (deferred_.empty() || deferred_.back().Book != CurrentBook ||
      deferred_.back().Sheet != CurrentSheet)
    deferred_.push_back({CurrentBook, CurrentSheet, {}});
  // A second write to a cell in the same group replaces the first, together with its report, so
  // only the last input is sent.
  deferred_.back().Cells[{row, col}] = {input, report};
}

bool SpreadsheetSession::FlushDeferred() {
  if (deferred_.empty()) return true;
  Written();
  // The waiting writes are taken out before any is sent. What a failed flush did not write is
  // therefore dropped and not tried again by the next one.
  const std::vector<DeferredSheet> sheets = std::move(deferred_);
  deferred_.clear();
  // Kept because the current sheet is switched for a moment when a failure is reported.
  const int current = CurrentSheet;
  bool ok = true;
  for (const DeferredSheet& sheet : sheets) {
    std::map<std::pair<int, int>, std::string> inputs;
    // The blocks are formed from the inputs alone; the reports stay in the group and are looked up
    // by cell if one fails.
    for (const auto& [cell, deferred] : sheet.Cells) inputs[cell] = deferred.Input;
    for (const CellBlock& block : CellBlocksOf(inputs)) {
      try {
        ExcelApp->SetCells(sheet.Book, sheet.Sheet, block.Row, block.Col, block.Rows, block.Cols,
                           block.Inputs);
        continue;
      } catch (const SheetError&) {
        // Cell by cell again, to know which one fails.
      }
      for (int k = 0; k < static_cast<int>(block.Inputs.size()); ++k) {
        // A block's inputs run row by row. In a block at row 5, column 2, three columns wide,
        // input 4 belongs to row 6, column 3.
        const int row = block.Row + k / block.Cols, col = block.Col + k % block.Cols;
        try {
          ExcelApp->SetCell(sheet.Book, sheet.Sheet, row, col,
                            block.Inputs[static_cast<size_t>(k)]);
        } catch (const SheetError&) {
          // The lookup needs each cell of a block to be one that was deferred; a block that filled
          // gaps would have no report for them.
          const WriteReport& report = sheet.Cells.at({row, col}).Report;
          // CellAddress is given no sheet, so the deferred cell's sheet is made current while the
          // message is built.
          CurrentSheet = sheet.Sheet;
          Report(report.Level, report.Number, report.Text + CellAddress(row, col));
          CurrentSheet = current;
          ok = false;
          break;
        }
      }
      // The first failing cell ends the whole flush: later blocks and groups are not sent, and one
      // message is reported.
      if (!ok) return false;
    }
  }
  return ok;
}

// Returns the number of entries, the end mark included, or minus the row or column that could not
// be read; the list then keeps what was read before it. When the sheet cannot be selected the list
// is empty and the result is 0, or -1 for column values.
int SpreadsheetSession::ReadList(ListKind kind, int sheet, int line, int first, int last,
                                 std::vector<std::string>& list) {
  bool along_row = kind == ListKind::RowValues || kind == ListKind::RowTexts;
  if (first <= 0) first = 1;
  if (along_row && line <= 0) line = 1;
  list.clear();
  if (!SelectWorksheet(sheet)) return kind == ListKind::ColumnValues ? -1 : 0;
  BusyCursor busy(OnBusy);
  // Without a given end the list stops at its first empty cell; with one, empty cells inside the
  // range are entries. The member is set anew by each list read and keeps its value afterwards.
  StopAtEmpty = last <= 0;
  int number = 561;
  switch (kind) {
    case ListKind::RowValues:
      number = 561;
      break;
    case ListKind::RowTexts:
      number = 601;
      break;
    case ListKind::ColumnValues:
      number = 638;
      break;
    case ListKind::ColumnTexts:
      number = 676;
      break;
  }
  auto address = [&](int i) { return along_row ? CellAddress(line, i) : CellAddress(i, line); };
  // The last used column or row bounds an open-ended read. If it lies before First, the loop does
  // not run and the result is 0.
  if (last <= 0) {
    CellPosition used;
    if (!ReadLastUsed(CurrentSheet, used)) {
      Report(mlWarning, number, "Error while read: " + address(first));
      return -first;
    }
    last = along_row ? used.Col : used.Row;
  }
  LineValues values(*this, along_row, line, last);
  for (int i = first; i <= last; ++i) {
    int row = along_row ? line : i;
    int col = along_row ? i : line;
    std::string text;
    bool read = true;
    try {
      // Values come by block or from the batch; texts cost one call into the application per cell,
      // in a batch too.
      if (kind == ListKind::RowValues || kind == ListKind::ColumnValues) {
        const std::optional<std::string> value = values.At(i);
        read = value.has_value();
        text = value.value_or("");
      } else {
        text = ExcelApp->CellText(CurrentBook, CurrentSheet, row, col);
      }
    } catch (const SheetError&) {
      read = false;
    }
    // Only column values get a second try, through the cell's text. A formula error thus need not
    // end a column, while in a row it does.
    if (!read && kind == ListKind::ColumnValues) {
      try {
        text = ExcelApp->CellText(CurrentBook, CurrentSheet, row, col);
        read = true;
      } catch (const SheetError&) {
      }
    }
    if (!read) {
      Report(mlWarning, number, "Error while read: " + address(i));
      return -i;
    }
    // Trimmed before the tests, so blanks around the end mark do not hide it and a cell of blanks
    // counts as empty.
    text = Trim(text);
    // The mark goes into the list and is counted: cells 5, 7 and EOT give 3. Upper and lower case
    // matter here.
    if (EotEnabled && text == EndMark) {
      list.push_back(text);
      break;
    }
    if (text.empty() && StopAtEmpty) break;
    // Empty cells that do not stop the read are kept, so entry K always belongs to row or column
    // First + K.
    list.push_back(text);
  }
  return static_cast<int>(list.size());
}

int SpreadsheetSession::ReadRowValues(int sheet, int row, int first_col, int last_col,
                                      std::vector<std::string>& list) {
  return ReadList(ListKind::RowValues, sheet, row, first_col, last_col, list);
}

int SpreadsheetSession::ReadRowTexts(int sheet, int row, int first_col, int last_col,
                                     std::vector<std::string>& list) {
  return ReadList(ListKind::RowTexts, sheet, row, first_col, last_col, list);
}

int SpreadsheetSession::ReadColumnValues(int sheet, int col, int first_row, int last_row,
                                         std::vector<std::string>& list) {
  return ReadList(ListKind::ColumnValues, sheet, col, first_row, last_row, list);
}

int SpreadsheetSession::ReadColumnTexts(int sheet, int col, int first_row, int last_row,
                                        std::vector<std::string>& list) {
  return ReadList(ListKind::ColumnTexts, sheet, col, first_row, last_row, list);
}

// Unlike ReadList, an empty cell never ends this read; it runs to the end mark or the last row. A
// failure returns minus its row, with the rows before it already in the grid.
int SpreadsheetSession::ReadColumnToGrid(int sheet, int col, int first_row, int last_row,
                                         StringGrid& grid, int grid_col, int row_offset) {
  if (first_row <= 0) first_row = 1;
  if (!SelectWorksheet(sheet)) return 0;
  BusyCursor busy(OnBusy);
  if (last_row <= 0) {
    CellPosition used;
    if (!ReadLastUsed(CurrentSheet, used)) {
      Report(mlWarning, 730, "Error while read:  " + CellAddress(first_row, col));
      return -first_row;
    }
    last_row = used.Row;
  }
  // Room for every row read, also when the offset places them lower.
  int rows_needed = std::max(last_row + 1, last_row + row_offset - first_row + 1);
  // The grid only grows. Rows 5 to 20 with offset 1 need 21 rows; with offset 10 they need 26,
  // since the last value lands in grid row 25.
  if (grid.RowCount() < rows_needed) grid.SetRowCount(rows_needed);
  int last_read = first_row - 1;
  LineValues values(*this, false, col, last_row);
  for (int r = first_row; r <= last_row; ++r) {
    const std::optional<std::string> cell = values.Read(r);
    if (!cell) {
      Report(mlWarning, 730, "Error while read:  " + CellAddress(r, col));
      return -r;
    }
    const std::string value = Trim(*cell);
    // The first row read lands in grid row row_offset, and the others follow without gaps. The end
    // mark is copied as well.
    grid.SetCell(grid_col, r + row_offset - first_row, value);
    last_read = r;
    if (EotEnabled && value == EndMark) break;
  }
  // One less whenever the end mark is enabled: with the mark in row 9 the result is 8, the last
  // row of data.
  return EotEnabled ? last_read - 1 : last_read;
}

// Returns the size of the list, skipped entries included, or 0 on failure. Runs written before the
// failing one stay written.
int SpreadsheetSession::WriteList(bool along_row, bool skip_empty, int sheet, int line, int first,
                                  const std::vector<std::string>& list) {
  if (!SelectWorksheet(sheet)) return 0;
  BusyCursor busy(OnBusy);
  // Runs of cells to write: the whole list, or each stretch without an empty entry.
  for (size_t i = 0; i < list.size();) {
    if (skip_empty && list[i].empty()) {
      ++i;
      continue;
    }
    // Without skipping, the run already ends at the list's end and the loop below does nothing.
    // With skipping, a, b, empty, c from column 4 gives runs at columns 4 to 5 and at 7; column 6
    // keeps its content.
    size_t end = skip_empty ? i : list.size();
    while (end < list.size() && !list[end].empty()) ++end;
    const std::vector<std::string> run(list.begin() + static_cast<std::ptrdiff_t>(i),
                                       list.begin() + static_cast<std::ptrdiff_t>(end));
    const int start = first + static_cast<int>(i);
    const WriteReport report{mlError, along_row ? 532 : 511, "Error while write: "};
    const int failed = WriteCells(along_row, line, start, run, report);
    if (failed >= 0) {
      // The index counts within the run, so the run's own start is added to get the row or column.
      const int at = start + failed;
      Report(report.Level, report.Number,
             report.Text + (along_row ? CellAddress(line, at) : CellAddress(at, line)));
      return 0;
    }
    i = end;
  }
  return static_cast<int>(list.size());
}

int SpreadsheetSession::WriteColumnList(int sheet, int first_row, int col,
                                        const std::vector<std::string>& list) {
  return WriteList(false, false, sheet, col, first_row, list);
}

int SpreadsheetSession::WriteRowList(int sheet, int row, int first_col,
                                     const std::vector<std::string>& list) {
  return WriteList(true, false, sheet, row, first_col, list);
}

int SpreadsheetSession::WriteRowListSkipEmpty(int sheet, int row, int first_col,
                                              const std::vector<std::string>& list) {
  return WriteList(true, true, sheet, row, first_col, list);
}

// The grid's whole column is written, empty cells included, and overwrites what the sheet held
// there. Grid row 0 goes to sheet row 1.
bool SpreadsheetSession::WriteGridColumn(int sheet, int sheet_col, const StringGrid& grid,
                                         int grid_col) {
  if (!SelectWorksheet(sheet)) return false;
  BusyCursor busy(OnBusy);
  std::vector<std::string> column;
  for (int r = 0; r < grid.RowCount(); ++r) column.push_back(grid.Cell(grid_col, r));
  const WriteReport report{mlWarning, 763, "Error while write:  "};
  const int failed = WriteCells(false, sheet_col, 1, column, report);
  if (failed < 0) return true;
  Report(report.Level, report.Number, report.Text + CellAddress(failed + 1, sheet_col));
  return false;
}

// Clearing is writing empty inputs, so it is deferred like other writes.
int SpreadsheetSession::ClearColumnCells(int sheet, int col, int first_row, int last_row) {
  if (!SelectWorksheet(sheet)) return 0;
  BusyCursor busy(OnBusy);
  // An empty range is a success. The test must come before the vector is made, whose size would
  // otherwise come from a negative number; rows 3 to 7 give 5 inputs.
  if (last_row < first_row) return 1;
  const WriteReport report{mlError, 490, "Error while write: "};
  const int failed =
      WriteCells(false, col, first_row, std::vector<std::string>(last_row - first_row + 1), report);
  if (failed < 0) return 1;
  Report(report.Level, report.Number, report.Text + CellAddress(first_row + failed, col));
  return 0;
}

// Returns the row, 0 when the sheet cannot be selected, -1 when the insertion fails. It takes
// place at once even while writes are deferred, and those keep the row numbers they were given.
int SpreadsheetSession::InsertRow(int sheet, int row) {
  if (!SelectWorksheet(sheet)) return 0;
  try {
    // The rows below move down, so cells kept by a batch would no longer match their positions.
    Written();
    ExcelApp->InsertRow(CurrentBook, CurrentSheet, row);
    return row;
  } catch (const SheetError&) {
    return -1;
  }
}

// Returns the row found, 0 when there is none, and -1 when a cell cannot be read or its formula
// ends in an error before a match.
int SpreadsheetSession::FindInColumn(int sheet, int col, const std::string& text, int first_row,
                                     int last_row) {
  if (first_row <= 0) first_row = 1;
  if (col <= 0) col = 1;
  if (!SelectWorksheet(sheet)) return 0;
  BusyCursor busy(OnBusy);
  bool stop_at_empty = last_row <= 0;
  if (last_row <= 0) {
    CellPosition used;
    if (!ReadLastUsed(CurrentSheet, used)) {
      Report(mlWarning, 867, "Error while read:  " + CellAddress(first_row, col));
      return -1;
    }
    last_row = used.Row;
  }
  std::string wanted = LowerAscii(text);
  LineValues values(*this, false, col, last_row);
  for (int r = first_row; r <= last_row; ++r) {
    const std::optional<std::string> value = values.Read(r);
    if (!value) {
      Report(mlWarning, 867, "Error while read:  " + CellAddress(r, col));
      return -1;
    }
    const std::string cell = Trim(*value);
    // Tested before the stops, so the end mark can itself be searched for, and an empty text finds
    // the first empty cell. Case is ignored for ASCII letters.
    if (LowerAscii(cell) == wanted) return r;
    // The end mark stops the search whatever EotEnabled says, and in its exact case. An empty cell
    // stops it only when no last row was given.
    if (cell == EndMark || (stop_at_empty && cell.empty())) return 0;
  }
  return 0;
}

}  // namespace kelmor
