// Small grids written as rows of cells, and their cells read back the same way.
#pragma once

#include <string>
#include <vector>

#include "common/data/string_grid.h"

namespace kelmor::testing {

using Rows = std::vector<std::vector<std::string>>;

// Rows of equal length.
inline StringGrid GridOf(const Rows& rows) {
  StringGrid grid(static_cast<int>(rows.at(0).size()), static_cast<int>(rows.size()));
  for (size_t r = 0; r < rows.size(); ++r)
    for (size_t c = 0; c < rows[r].size(); ++c)
      grid.SetCell(static_cast<int>(c), static_cast<int>(r), rows[r][c]);
  return grid;
}

inline Rows RowsOf(const StringGrid& grid) {
  Rows rows(grid.RowCount());
  for (int r = 0; r < grid.RowCount(); ++r)
    for (int c = 0; c < grid.ColCount(); ++c) rows[r].push_back(grid.Cell(c, r));
  return rows;
}

// The cells of one column, row 0 included.
inline std::vector<std::string> ColumnOf(const StringGrid& grid, int col) {
  std::vector<std::string> cells;
  for (int r = 0; r < grid.RowCount(); ++r) cells.push_back(grid.Cell(col, r));
  return cells;
}

}  // namespace kelmor::testing
