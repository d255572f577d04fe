/*
 * Stamps each reported change with a growing counter, per row, per column or for the whole grid.
 * Since compares those stamps with the one kept at a column's last measurement.
 */
#include "common/ui/changed_rows.h"

#include <algorithm>

namespace kelmor {

void ChangedRows::Note(const GridChange& change, int row_count) {
  ++stamp_;
  if (change.Whole) {
    all_ = stamp_;
    return;
  }
  // Rows gained get the current stamp; rows removed lose theirs.
  rows_.resize(static_cast<size_t>(row_count), stamp_);
  for (int r = std::max(change.FirstNewRow, 0); r < row_count; ++r)
    rows_[static_cast<size_t>(r)] = stamp_;
  if (change.HasCells) {
    for (int r = std::max(change.Cells.Top, 0); r <= change.Cells.Bottom && r < row_count; ++r)
      rows_[static_cast<size_t>(r)] = stamp_;
  }
}

void ChangedRows::NoteColumn(int col) {
  if (col < 0) return;
  Grow(columns_, col + 1);
  columns_[static_cast<size_t>(col)] = ++stamp_;
}

bool ChangedRows::Since(Rule rule, int col, int row_count, std::vector<int>& rows) {
  rows.clear();
  std::vector<uint64_t>& measured = measured_[rule];
  Grow(measured, col + 1);
  Grow(columns_, col + 1);
  // A column never measured has 0 here, below all_, which starts at 1, so its first call counts
  // every row. Measured at 5, it later lists a row stamped 6, once.
  const uint64_t since = measured[static_cast<size_t>(col)];
  measured[static_cast<size_t>(col)] = stamp_;
  if (all_ > since || columns_[static_cast<size_t>(col)] > since) return true;
  // Rows the grid has and this record not yet: they came without a report, so they count.
  const int known = std::min(row_count, static_cast<int>(rows_.size()));
  for (int r = 0; r < known; ++r)
    if (rows_[static_cast<size_t>(r)] > since) rows.push_back(r);
  for (int r = known; r < row_count; ++r) rows.push_back(r);
  return false;
}

}  // namespace kelmor
