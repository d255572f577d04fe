/*
 * Keeps a grid of texts as rows of equal length and reports changes to its cells and shape. Such
 * changes end in Changed, RowsChanged or Reshaped, which merge what happened into change_ and call
 * OnChanged at once or, inside an update, leave that to the outermost EndUpdate. Separately,
 * shown_texts_ holds the texts a view last displayed for cells set since, so that CellsUnlikeShown
 * can bound what needs redrawing. A reshape voids that record until the view calls ShownTextsTaken
 * again.
 */
#include "common/data/string_grid.h"

#include <algorithm>
#include <utility>

#include "common/data/text_tools.h"

namespace kelmor {

namespace {

// Cell returns a reference, so a position outside the grid needs an empty string that outlives the
// call.
const std::string& EmptyText() {
  static const std::string empty;
  return empty;
}

}  // namespace

// The result bounds both changes: cells (1, 2) and (4, 0) as column and row give Left 1, Top 0,
// Right 4, Bottom 2. HasCells keeps an unset rectangle out of the minimum.
void GridChange::Add(const GridChange& later) {
  Whole = Whole || later.Whole;
  FirstNewRow = std::min(FirstNewRow, later.FirstNewRow);
  if (later.HasCells) {
    Cells = HasCells ? GridRect{std::min(Cells.Left, later.Cells.Left),
                                std::min(Cells.Top, later.Cells.Top),
                                std::max(Cells.Right, later.Cells.Right),
                                std::max(Cells.Bottom, later.Cells.Bottom)}
                     : later.Cells;
    HasCells = true;
  }
}

StringGrid::StringGrid(int col_count, int row_count) {
  SetSize(col_count, row_count);
}

// Only contents and sizes are copied; the listener, open updates and the record of shown texts
// belong to the other grid.
StringGrid::StringGrid(const StringGrid& other)
    : DefaultColWidth(other.DefaultColWidth),
      DefaultRowHeight(other.DefaultRowHeight),
      rows_(other.rows_),
      col_count_(other.col_count_),
      col_widths_(other.col_widths_) {}

// This grid keeps its own listener, which hears of the new contents as a reshape; self-assignment
// reports nothing.
StringGrid& StringGrid::operator=(const StringGrid& other) {
  if (this == &other) return *this;
  DefaultColWidth = other.DefaultColWidth;
  DefaultRowHeight = other.DefaultRowHeight;
  rows_ = other.rows_;
  col_count_ = other.col_count_;
  col_widths_ = other.col_widths_;
  Reshaped();
  return *this;
}

void StringGrid::SetColCount(int count) {
  count = std::max(count, kMinCols);
  if (count == col_count_) return;
  col_count_ = count;
  for (auto& row : rows_) row.resize(count);
  FitColWidths();
  Reshaped();
}

// Reports through RowsChanged, not Reshaped, so the rows above the change stay valid for a view.
void StringGrid::SetRowCount(int count) {
  count = std::max(count, kMinRows);
  const int before = RowCount();
  if (count == before) return;
  rows_.resize(count, std::vector<std::string>(col_count_));
  RowsChanged(before);
}

void StringGrid::SetSize(int col_count, int row_count) {
  // Spans both calls, so that a change of columns and rows gives one report.
  GridUpdate update(*this);
  SetColCount(col_count);
  SetRowCount(row_count);
}

const std::string& StringGrid::Cell(int col, int row) const {
  return Contains(col, row) ? rows_[row][col] : EmptyText();
}

// Grid rows are stored as TAB-joined cells, so a TAB inside a text would split it into two
// columns.
std::string StringGrid::CleanCellText(std::string_view text) {
  std::string clean = OneLineText(text);
  std::replace(clean.begin(), clean.end(), '\t', ' ');
  return clean;
}

// False only means outside the grid; an equal text returns true without a report. KeepShownText
// must run before the cell is overwritten, as it copies the old text.
bool StringGrid::SetCell(int col, int row, std::string_view text) {
  if (!Contains(col, row)) return false;
  std::string& cell = rows_[row][col];
  // One pass over the text: find_first_of looks each character up in the set apart.
  const bool one_line = std::none_of(text.begin(), text.end(),
                                     [](char c) { return c == '\t' || c == '\r' || c == '\n'; });
  if (one_line) {
    if (cell == text) return true;
    KeepShownText(col, row, cell);
    cell.assign(text);
  } else {
    std::string clean = CleanCellText(text);
    if (cell == clean) return true;
    KeepShownText(col, row, cell);
    cell = std::move(clean);
  }
  Changed(col, row);
  return true;
}

// A row past the end appends and a negative one inserts at the top.
void StringGrid::InsertRowAt(int row) {
  row = std::clamp(row, 0, RowCount());
  rows_.insert(rows_.begin() + row, std::vector<std::string>(col_count_));
  Reshaped();
}

// A blank row is added at the end when the count would fall below kMinRows.
void StringGrid::EraseRow(int row) {
  if (row < 0 || row >= RowCount()) return;
  rows_.erase(rows_.begin() + row);
  while (RowCount() < kMinRows) rows_.emplace_back(col_count_);
  Reshaped();
}

void StringGrid::SwapRows(int a, int b) {
  if (a == b || a < 0 || b < 0 || a >= RowCount() || b >= RowCount()) return;
  rows_[a].swap(rows_[b]);
  Reshaped();
}

// order[i] is the old index of the row that goes to i: {2, 0, 1} turns A, B, C into C, A, B. It
// must name each row exactly once, which is not checked; texts are moved out, so a repeated index
// would find its row already emptied.
void StringGrid::ReorderRows(const std::vector<int>& order) {
  std::vector<std::vector<std::string>> moved;
  moved.reserve(order.size());
  for (int old_row : order) moved.push_back(std::move(rows_[old_row]));
  std::move(moved.begin(), moved.end(), rows_.begin());
  Reshaped();
}

void StringGrid::InsertColumnAt(int col) {
  col = std::clamp(col, 0, col_count_);
  for (auto& row : rows_) row.insert(row.begin() + col, std::string());
  ++col_count_;
  // Inserted at the same place, so the columns to the right keep their widths.
  col_widths_.insert(col_widths_.begin() + col, DefaultColWidth);
  Reshaped();
}

void StringGrid::EraseColumn(int col) {
  if (col < 0 || col >= col_count_) return;
  // At the minimum count the column is emptied instead of removed.
  if (col_count_ == kMinCols) {
    for (auto& row : rows_) row[col].clear();
  } else {
    for (auto& row : rows_) row.erase(row.begin() + col);
    --col_count_;
    col_widths_.erase(col_widths_.begin() + col);
  }
  Reshaped();
}

// Widths stay with their grid and are only fitted to the new column count.
void StringGrid::SwapCells(StringGrid& other) {
  if (this == &other) return;
  rows_.swap(other.rows_);
  std::swap(col_count_, other.col_count_);
  FitColWidths();
  other.FitColWidths();
  Reshaped();
  other.Reshaped();
}

void StringGrid::Transpose() {
  std::vector<std::vector<std::string>> turned(std::max(col_count_, kMinRows),
                                               std::vector<std::string>(rows_.size()));
  for (size_t r = 0; r < rows_.size(); ++r)
    for (int c = 0; c < col_count_; ++c) turned[c][r] = std::move(rows_[r][c]);
  // Must be taken before the swap, while rows_ still has the old row count: 2 columns by 3 rows
  // become 3 by 2.
  col_count_ = static_cast<int>(rows_.size());
  rows_.swap(turned);
  FitColWidths();
  Reshaped();
}

int StringGrid::ColWidth(int col) const {
  return col >= 0 && col < col_count_ ? col_widths_[col] : DefaultColWidth;
}

void StringGrid::SetColWidth(int col, int width) {
  if (col >= 0 && col < col_count_) col_widths_[col] = width;
}

// Surplus calls are ignored. The position -1, -1 stands for no single cell; change_ holds the
// details during the report.
void StringGrid::EndUpdate() {
  if (update_depth_ > 0) --update_depth_;
  if (update_depth_ == 0 && changed_in_update_) {
    changed_in_update_ = false;
    Report(-1, -1);
  }
}

void StringGrid::Changed(int col, int row) {
  // RowCount() as first new row means no new rows, so an earlier, lower value survives the merge.
  change_.Add({false, RowCount(), true, {col, row, col, row}});
  if (update_depth_ > 0) {
    changed_in_update_ = true;
  } else {
    Report(col, row);
  }
}

void StringGrid::Reshaped() {
  change_.Whole = true;
  shown_lost_ = true;
  if (update_depth_ > 0) {
    changed_in_update_ = true;
  } else {
    Report(-1, -1);
  }
}

void StringGrid::RowsChanged(int before) {
  // The smaller count is the first row that differs: both 10 to 6 and 6 to 10 give 6. Earlier
  // changes still waiting can only lower it.
  change_.FirstNewRow = std::min({change_.FirstNewRow, before, RowCount()});
  shown_first_new_row_ = std::min({shown_first_new_row_, before, RowCount()});
  if (update_depth_ > 0) {
    changed_in_update_ = true;
  } else {
    Report(-1, -1);
  }
}

void StringGrid::Report(int col, int row) {
  if (OnChanged) OnChanged(col, row);
  // Cleared after the call, since the listener may read change_ during it.
  change_ = {false, RowCount(), false, {}};
}

namespace {

// Beyond this many cells a view redraws the bounds of the change, as it would anyway.
constexpr size_t kMaxShownTexts = 4096;

// Row in the upper 32 bits, column in the lower: column 3, row 2 gives 2 * 2^32 + 3 = 8589934595.
// CellsUnlikeShown takes it apart again.
std::uint64_t CellKey(int col, int row) {
  return static_cast<std::uint64_t>(static_cast<std::uint32_t>(row)) << 32 |
         static_cast<std::uint32_t>(col);
}

}  // namespace

bool StringGrid::ShownTextsKnown() const {
  return !shown_by_many_ && !shown_lost_;
}

void StringGrid::KeepShownText(int col, int row, const std::string& text) {
  // Rows from shown_first_new_row_ on count as new to the view, so their old texts are of no use.
  if (shown_by_many_ || shown_lost_ || row >= shown_first_new_row_) return;
  if (shown_texts_.size() >= kMaxShownTexts) {
    shown_lost_ = true;
    shown_texts_.clear();
    return;
  }
  // Does nothing when the cell already has an entry: after A, B, C the kept text is still A, the
  // one on display.
  shown_texts_.try_emplace(CellKey(col, row), text);
}

// Meaningful only while ShownTextsKnown() is true. A cell set from A to B and back to A is left
// out, and no value means that no kept cell differs.
std::optional<GridRect> StringGrid::CellsUnlikeShown() const {
  std::optional<GridRect> unlike;
  for (const auto& [key, text] : shown_texts_) {
    const int col = static_cast<int>(key & 0xFFFFFFFFu);
    const int row = static_cast<int>(key >> 32);
    if (!Contains(col, row) || row >= shown_first_new_row_ || rows_[row][col] == text) continue;
    unlike = unlike ? GridRect{std::min(unlike->Left, col), std::min(unlike->Top, row),
                               std::max(unlike->Right, col), std::max(unlike->Bottom, row)}
                    : GridRect{col, row, col, row};
  }
  return unlike;
}

void StringGrid::ShownTextsTaken(const void* view) {
  // Views that each show at their own moment cannot share the texts kept.
  if (shown_view_ && shown_view_ != view) shown_by_many_ = true;
  shown_view_ = view;
  shown_texts_.clear();
  // Cells set in an update not reported yet were never told: their old texts are gone.
  shown_lost_ = changed_in_update_;
  shown_first_new_row_ = RowCount();
}

// To be called after col_count_ changes: existing widths stay, surplus ones are dropped and new
// columns get the default.
void StringGrid::FitColWidths() {
  col_widths_.resize(col_count_, DefaultColWidth);
}

}  // namespace kelmor
