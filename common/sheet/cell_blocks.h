// Cells written one by one, gathered into as few rectangular blocks as cover exactly them:
// each block is one call into the office instead of one per cell or column.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace kelmor {

struct CellBlock {
  int Row = 0, Col = 0;  // top left, counted from 1
  int Rows = 0, Cols = 0;
  std::vector<std::string> Inputs;  // row by row
};

// Cells by (row, column): blocks from the top left, each as wide as its first row runs and
// as deep as the rows below hold the same run of cells.
std::vector<CellBlock> CellBlocksOf(const std::map<std::pair<int, int>, std::string>& cells);

}  // namespace kelmor
