// Which rows of a grid changed since a column was last measured, so that widening a
// column to its texts measures only those: a grid of thousands of rows that gains a row,
// or whose results change in a few rows, costs those rows.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "common/data/string_grid.h"

namespace kelmor {

class ChangedRows {
 public:
  // How a column is measured: every text, or numbers and captions only.
  enum Rule { kContents = 0, kNumbers = 1 };

  // The rows of a grid change (of a grid that now has RowCount rows).
  void Note(const GridChange& change, int row_count);
  // Every row counts as changed: the layout was taken anew, the font changed.
  void NoteAll() { all_ = ++stamp_; }
  // Every row of one column: the user sized it.
  void NoteColumn(int col);

  // The rows of Col changed since it was last measured by Rule, and the column marked as
  // measured now; true (and Rows empty) when every row counts.
  bool Since(Rule rule, int col, int row_count, std::vector<int>& rows);

 private:
  static void Grow(std::vector<uint64_t>& stamps, int size) {
    if (static_cast<int>(stamps.size()) < size) stamps.resize(static_cast<size_t>(size), 0);
  }

  uint64_t stamp_ = 1;
  uint64_t all_ = 1;               // every row changed at this stamp
  std::vector<uint64_t> rows_;     // per row: the stamp of its last change
  std::vector<uint64_t> columns_;  // per column: every row changed at this stamp
  std::array<std::vector<uint64_t>, 2> measured_;  // per rule and column
};

}  // namespace kelmor
