// The table behind every grid of the suite: cells of UTF-8 text, row 0 the headers,
// column 0 the row number or name. A grid has at least 2 rows and 1 column. No cell
// holds TAB, CR or LF, because grids are written as TAB-separated lines (the database
// file among them): SetCell turns each of them into a blank.
//
// A view follows the grid through OnChanged; changes made between BeginUpdate and
// EndUpdate are reported once, as a change of the whole grid, and LastChange tells the
// handler what that was, so that a view redraws and measures only that.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace kelmor {

// A cell range, both ends included (a grid selection).
struct GridRect {
  int Left = 0, Top = 0, Right = 0, Bottom = 0;
};

// What changed in a grid since its last report. Rows from FirstNewRow on were added,
// or removed and added again, and are new whatever they hold; Cells bounds the cells
// set. Whole: rows or columns moved, columns were added or removed, or the change is not
// known otherwise: everything counts as changed.
struct GridChange {
  bool Whole = true;
  int FirstNewRow = 0;
  bool HasCells = false;
  GridRect Cells;
  // Another change reported after this one, both seen as one.
  void Add(const GridChange& later);
};

class StringGrid {
 public:
  static constexpr int kMinRows = 2;
  static constexpr int kMinCols = 1;

  explicit StringGrid(int col_count = 5, int row_count = 5);

  // Copying copies the cells and the layout, not OnChanged.
  StringGrid(const StringGrid& other);
  StringGrid& operator=(const StringGrid& other);

  int ColCount() const { return col_count_; }
  int RowCount() const { return static_cast<int>(rows_.size()); }
  // New cells are empty; the counts never go below kMinCols and kMinRows.
  void SetColCount(int count);
  void SetRowCount(int count);
  void SetSize(int col_count, int row_count);

  bool Contains(int col, int row) const {
    return col >= 0 && row >= 0 && col < col_count_ && row < RowCount();
  }
  // Empty text outside the grid.
  const std::string& Cell(int col, int row) const;
  // TAB, CR, LF and CR LF each become one blank. Outside the grid nothing happens: false.
  bool SetCell(int col, int row, std::string_view text);
  static std::string CleanCellText(std::string_view text);

  // Row and column moves for the grid operations; new rows and columns are empty.
  void InsertRowAt(int row);
  void EraseRow(int row);
  void SwapRows(int a, int b);
  // Order[i] is the old index of the row that goes to position i.
  void ReorderRows(const std::vector<int>& order);
  void InsertColumnAt(int col);
  void EraseColumn(int col);
  // Exchanges cells and counts; each grid keeps its own layout for the columns it has.
  void SwapCells(StringGrid& other);
  // Rows become columns.
  void Transpose();

  // Layout as the view shows it and the settings store it [px].
  int ColWidth(int col) const;
  void SetColWidth(int col, int width);
  int DefaultColWidth = 64;
  int DefaultRowHeight = 24;

  void BeginUpdate() { ++update_depth_; }
  void EndUpdate();
  // Column and row of a changed cell, or -1, -1 when the counts or many cells changed.
  std::function<void(int col, int row)> OnChanged;
  // Within OnChanged: what the report is about.
  const GridChange& LastChange() const { return change_; }
  // Expires when the grid goes: a view may outlive its grid (a window's members go before
  // its child widgets) and must then leave it alone.
  std::weak_ptr<const void> Lifetime() const { return lifetime_; }

  // A view that shows the grid at its own pace redraws only the cells whose text differs
  // from what it showed: a calculation may write a cell twice and end where it began.
  // Once a view has told ShownTextsTaken, the grid keeps the text each cell held then until
  // the view tells it again.
  void ShownTextsTaken(const void* view);
  // The texts kept cover every cell set since ShownTextsTaken (one view only, no reshape,
  // not too many cells).
  bool ShownTextsKnown() const;
  // The cells of rows that stood at ShownTextsTaken whose text differs from the one kept,
  // bounded; none when every such cell reads as it did.
  std::optional<GridRect> CellsUnlikeShown() const;

 private:
  void Changed(int col, int row);
  // Rows or columns moved, or columns added or removed.
  void Reshaped();
  // The row count changes from Before.
  void RowsChanged(int before);
  void Report(int col, int row);
  void FitColWidths();

  std::vector<std::vector<std::string>> rows_;
  int col_count_ = 0;
  std::vector<int> col_widths_;
  int update_depth_ = 0;
  bool changed_in_update_ = false;
  GridChange change_{false, 0, false, {}};  // since the last report
  void KeepShownText(int col, int row, const std::string& text);
  const void* shown_view_ = nullptr;
  bool shown_by_many_ = false;
  bool shown_lost_ = true;
  int shown_first_new_row_ = 0;
  std::unordered_map<std::uint64_t, std::string> shown_texts_;
  // Every grid its own, a copy included.
  std::shared_ptr<const void> lifetime_ = std::make_shared<char>();
};

// Groups changes into one notification; safe against early returns.
class GridUpdate {
 public:
  explicit GridUpdate(StringGrid& grid) : grid_(grid) { grid_.BeginUpdate(); }
  ~GridUpdate() { grid_.EndUpdate(); }
  GridUpdate(const GridUpdate&) = delete;
  GridUpdate& operator=(const GridUpdate&) = delete;

 private:
  StringGrid& grid_;
};

}  // namespace kelmor
