/*
 * Takes the topmost, leftmost cell still left, widens the block to the right, deepens it while the
 * next row fills every column, and removes its cells, so each cell ends up in one block.
 */
#include "common/sheet/cell_blocks.h"

#include <set>

namespace kelmor {

std::vector<CellBlock> CellBlocksOf(const std::map<std::pair<int, int>, std::string>& cells) {
  std::set<std::pair<int, int>> left;
  for (const auto& [cell, input] : cells) left.insert(cell);
  std::vector<CellBlock> blocks;
  while (!left.empty()) {
    const auto [row, col] = *left.begin();  // the topmost row, its leftmost cell
    int cols = 1;
    while (left.count({row, col + cols})) ++cols;
    int rows = 1;
    // Cells (1,1), (1,2) and (2,1) give one block of 1 by 2, then (2,1) alone.
    for (;; ++rows) {
      bool whole = true;
      for (int c = col; c < col + cols && whole; ++c) whole = left.count({row + rows, c}) > 0;
      if (!whole) break;
    }
    CellBlock block{row, col, rows, cols, {}};
    for (int r = row; r < row + rows; ++r)
      for (int c = col; c < col + cols; ++c) {
        block.Inputs.push_back(cells.at({r, c}));
        left.erase({r, c});
      }
    blocks.push_back(std::move(block));
  }
  return blocks;
}

}  // namespace kelmor
