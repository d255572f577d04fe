/*
 * Copies grid cells into the in-memory database, whole or by row range, and opens or closes the
 * slot of a single dataset. Cells are kept as trimmed text, and those of columns dfTMin to dfOmega
 * also as parsed numbers in parallel arrays. The text columns hold one entry per row while the
 * number arrays grow ahead in steps, so an insert or delete has to shift both at the same index.
 */
#include "admin/database/database_mirror.h"

#include <algorithm>
#include <cstddef>

#include "common/data/text_tools.h"

namespace kelmor {

namespace {

constexpr int kCapacityStep = 32;

// Grows Capacity until it is strictly above count, so that index count is itself a valid slot of
// the number arrays: from 32, a count of 32 gives 64. Nothing shrinks here.
void EnsureCapacity(KelmorDatabase& database, int count) {
  TDatabaseState& state = database.DatabaseState;
  while (count >= state.Capacity) state.Capacity += kCapacityStep;
  for (auto& numbers : database.DatabaseNumbers)
    if (numbers.size() < static_cast<size_t>(state.Capacity))
      numbers.resize(static_cast<size_t>(state.Capacity), 0.0);
}

void SetEntry(KelmorDatabase& database, int col, int row, std::string_view cell) {
  const auto c = static_cast<size_t>(col);
  const auto r = static_cast<size_t>(row);
  database.DatabaseColumns[c][r] = Trim(cell);
  if (col >= dfTMin && col <= dfOmega)
    database.DatabaseNumbers[c][r] = FieldToFloat(database.DatabaseColumns[c][r]);
}

}  // namespace

void GridToDatabase(const StringGrid& grid, KelmorDatabase& database) {
  const int rows = grid.RowCount();
  EnsureCapacity(database, rows);
  for (auto& column : database.DatabaseColumns) column.assign(static_cast<size_t>(rows), {});
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < kDatabaseColumnCount; ++c) SetEntry(database, c, r, grid.Cell(c, r));
  database.DatabaseState.Count = rows;
  database.DatabaseState.Status = 1;
  database.RebuildIndex();
}

void GridRowsToDatabase(int first, int last, const StringGrid& grid, KelmorDatabase& database) {
  if (first > last) std::swap(first, last);
  first = std::max(first, 0);
  // Clamping can leave first above last: rows 8 to 9 with Count 5 become 8 and 4, and nothing is
  // copied.
  last = std::min(last, database.DatabaseState.Count - 1);
  for (int r = first; r <= last; ++r)
    for (int c = 0; c < grid.ColCount() && c < kDatabaseColumnCount; ++c)
      SetEntry(database, c, r, grid.Cell(c, r));
  database.RebuildIndex();
}

int GridRowToDatabase(int row, const StringGrid& grid, KelmorDatabase& database) {
  if (row < 0 || row >= database.DatabaseState.Count) return 0;
  GridRowsToDatabase(row, row, grid, database);
  return row;
}

int InsertDataset(int index, KelmorDatabase& database) {
  const int count = database.DatabaseState.Count;
  if (index < 1 || index > count) return -1;
  EnsureCapacity(database, count + 1);
  for (auto& column : database.DatabaseColumns)
    column.insert(column.begin() + std::min<std::ptrdiff_t>(index, std::ssize(column)),
                  std::string());
  // Only the columns that SetEntry parses are shifted. With Count 5 and index 2, entries 2 to 4
  // move to 3 to 5, from the back because the ranges overlap.
  for (int k = dfTMin; k <= dfOmega; ++k) {
    auto& numbers = database.DatabaseNumbers[static_cast<size_t>(k)];
    std::move_backward(numbers.begin() + index, numbers.begin() + count,
                       numbers.begin() + count + 1);
    numbers[static_cast<size_t>(index)] = 0;
  }
  database.DatabaseState.Count = count + 1;
  database.RebuildIndex();
  return count + 1;
}

bool DeleteDataset(int index, KelmorDatabase& database) {
  const int count = database.DatabaseState.Count;
  if (index < 1 || index >= count) return false;
  for (auto& column : database.DatabaseColumns)
    if (index < std::ssize(column)) column.erase(column.begin() + index);
  // With Count 5 and index 2, entries 3 and 4 move to 2 and 3, and the vacated slot 4 is zeroed.
  for (int k = dfTMin; k <= dfOmega; ++k) {
    auto& numbers = database.DatabaseNumbers[static_cast<size_t>(k)];
    std::move(numbers.begin() + index + 1, numbers.begin() + count, numbers.begin() + index);
    numbers[static_cast<size_t>(count - 1)] = 0;
  }
  database.DatabaseState.Count = count - 1;
  database.RebuildIndex();
  return true;
}

}  // namespace kelmor
