#include "common/data/record_table.h"

#include <algorithm>

#include "common/data/grid_files.h"
#include "common/data/grid_operations.h"

namespace kelmor {

void RenewIndex(StringGrid& grid) {
  GridUpdate update(grid);
  for (int r = 1; r < grid.RowCount(); ++r) grid.SetCell(0, r, std::to_string(r));
}

int DeleteRowRange(StringGrid& grid, int top, int bottom) {
  top = std::max(top, 1);
  bottom = std::min(bottom, grid.RowCount() - 1);
  if (top > bottom) return -1;
  GridUpdate update(grid);
  // Deleting from the bottom up keeps the indices of the rows still to delete.
  for (int r = bottom; r >= top; --r) {
    if (grid.RowCount() > StringGrid::kMinRows) {
      grid.EraseRow(r);
    } else {
      ClearCellsFrom(0, 1, grid);
    }
  }
  return grid.RowCount();
}

void DeleteAllRecords(StringGrid& grid) {
  GridUpdate update(grid);
  ClearCellsFrom(0, 1, grid);
  grid.SetRowCount(StringGrid::kMinRows);
}

void TransposeGrid(StringGrid& grid) {
  grid.Transpose();
}

int OpenTableFile(const std::string& file_name, StringGrid& grid) {
  // A fresh grid, because LoadGridFromFile never shrinks and keeps unreached cells.
  StringGrid file_grid(StringGrid::kMinCols, StringGrid::kMinRows);
  int result = LoadGridFromFile(file_name, 0, file_grid, true, 0);
  if (result > 0) SwapGrids(grid, file_grid);
  return result;
}

}  // namespace kelmor
