/*
 * Edits grids in place by clamping or rejecting the indices given and then calling the grid's own
 * insert, erase, reorder and cell functions. The clearing functions meet in ClearRange, and list
 * loading goes line by line through SetRowFromLine, which never adds rows or columns. Callers
 * therefore size the grid before filling it.
 */
#include "common/data/grid_operations.h"

#include <algorithm>

#include "common/data/text_tools.h"

namespace kelmor {

int InsertRow(int row, StringGrid& grid) {
  // In a grid of 5 rows, 0 becomes 1 and 9 becomes 5, the position just past the last row.
  grid.InsertRowAt(std::clamp(row, 1, grid.RowCount()));
  return grid.RowCount();
}

int DeleteRow(int row, StringGrid& grid) {
  // Row 0 holds the headers: a header click leaves the current row there.
  if (row < 1 || row >= grid.RowCount()) return -1;
  GridUpdate update(grid);
  // A grid at its minimum cannot lose a row, so the cells below the headers are emptied instead.
  if (grid.RowCount() <= StringGrid::kMinRows) {
    ClearCellsFrom(0, 1, grid);
  } else {
    grid.EraseRow(row);
  }
  return grid.RowCount();
}

int InsertColumn(int col, StringGrid& grid) {
  grid.InsertColumnAt(std::clamp(col, 0, grid.ColCount()));
  return grid.RowCount();
}

int DeleteColumn(int col, StringGrid& grid) {
  if (col < 0) return 0;
  // Has to be read before the erase, which may change the column count.
  bool only_column = grid.ColCount() == 1;
  grid.EraseColumn(std::min(col, grid.ColCount() - 1));
  return only_column ? 0 : grid.RowCount();
}

void MoveRow(int from, int to, StringGrid& grid) {
  int count = grid.RowCount();
  if (from == to || from < 1 || to < 1 || from >= count || to >= count) return;
  // order[r] is the old row that ends up at r. With 5 rows, moving 1 to 3 gives 0 2 3 1 4, and
  // moving 3 to 1 gives 0 3 1 2 4.
  std::vector<int> order(count);
  for (int r = 0; r < count; ++r) order[r] = r;
  if (from < to) {
    std::rotate(order.begin() + from, order.begin() + from + 1, order.begin() + to + 1);
  } else {
    std::rotate(order.begin() + to, order.begin() + from, order.begin() + from + 1);
  }
  grid.ReorderRows(order);
}

void MoveColumn(int from, int to, StringGrid& grid) {
  int count = grid.ColCount();
  if (from == to || from < 0 || to < 0 || from >= count || to >= count) return;
  GridUpdate update(grid);
  std::vector<std::string> cells;
  // Erasing the column loses its text and width, so both are saved first.
  for (int r = 0; r < grid.RowCount(); ++r) cells.push_back(grid.Cell(from, r));
  int width = grid.ColWidth(from);
  grid.EraseColumn(from);
  // To needs no correction for the erased column: moving 1 to 3 among 5 leaves 4 columns, and
  // inserting at 3 puts it at final index 3.
  grid.InsertColumnAt(to);
  for (int r = 0; r < grid.RowCount(); ++r) grid.SetCell(to, r, cells[r]);
  grid.SetColWidth(to, width);
}

void ClearCellsFrom(int col, int row, StringGrid& grid) {
  // The two -1 stand for the last column and the last row in ClearRange.
  ClearRange(grid, {std::max(col, 0), std::max(row, 0), -1, -1});
}

void ClearRange(StringGrid& grid, GridRect range) {
  if (range.Right < 0 || range.Right >= grid.ColCount()) range.Right = grid.ColCount() - 1;
  if (range.Bottom < 0 || range.Bottom >= grid.RowCount()) range.Bottom = grid.RowCount() - 1;
  GridUpdate update(grid);
  // A Left or Top beyond the grid exceeds the adjusted end, so the loops do not run.
  for (int r = std::max(range.Top, 0); r <= range.Bottom; ++r)
    for (int c = std::max(range.Left, 0); c <= range.Right; ++c) grid.SetCell(c, r, "");
}

void CopyGrid(const StringGrid& source, StringGrid& dest) {
  if (&source == &dest) return;
  GridUpdate update(dest);
  // Sizing comes first so that each source cell has a place to go.
  dest.SetSize(source.ColCount(), source.RowCount());
  for (int r = 0; r < source.RowCount(); ++r)
    for (int c = 0; c < source.ColCount(); ++c) dest.SetCell(c, r, source.Cell(c, r));
}

void SwapGrids(StringGrid& a, StringGrid& b) {
  a.SwapCells(b);
}

void SetRowFromLine(int start_col, int row, std::string_view line, StringGrid& grid) {
  if (row < 0 || row >= grid.RowCount()) return;
  GridUpdate update(grid);
  int col = std::max(start_col, 0);
  // Cells right of the line's last one keep their text: a line with one TAB writes two cells.
  // Callers that want the rest empty clear it beforehand.
  while (col < grid.ColCount()) {
    size_t tab = line.find('\t');
    grid.SetCell(col++, row, TrimView(line.substr(0, tab)));
    if (tab == std::string_view::npos) break;
    line.remove_prefix(tab + 1);
  }
}

void LoadGridFromList(const std::vector<std::string>& list, StringGrid& grid, bool grow_rows,
                      bool grow_cols) {
  GridUpdate update(grid);
  int count = static_cast<int>(list.size());
  if (grow_rows && count > grid.RowCount()) grid.SetRowCount(count);
  if (grow_cols && !list.empty()) {
    int cols = static_cast<int>(std::count(list[0].begin(), list[0].end(), '\t')) + 1;
    if (cols > grid.ColCount()) grid.SetColCount(cols);
  }
  // Without grow_rows, lines beyond the last row are ignored.
  for (int i = 0; i < count && i < grid.RowCount(); ++i) SetRowFromLine(0, i, list[i], grid);
}

}  // namespace kelmor
