// The in-memory database as the mirror of the database editor's table: dataset i is
// table row i, dataset 0 the header row, every text trimmed as the file reader trims
// it. Each routine leaves the search index rebuilt and the candidates emptied, because a
// candidate collected before names a dataset by an index that may now hold another one.
#pragma once

#include "common/data/database.h"
#include "common/data/string_grid.h"

namespace kelmor {

// The database becomes the grid, row for row (row 0 included); Status 1.
void GridToDatabase(const StringGrid& grid, KelmorDatabase& database);

// Dataset Row takes the cells of grid row Row. Row, or 0 when Row is no dataset.
int GridRowToDatabase(int row, const StringGrid& grid, KelmorDatabase& database);
// The same for rows First to Last (either order), rows outside the database skipped.
void GridRowsToDatabase(int first, int last, const StringGrid& grid, KelmorDatabase& database);

// An empty dataset at Index (1 to the dataset count; the count appends), the datasets
// from Index moving up one. The new dataset count, or -1 for an Index outside.
int InsertDataset(int index, KelmorDatabase& database);
// Removes dataset Index (1 to the count - 1), the datasets above moving down one. False
// for an Index outside.
bool DeleteDataset(int index, KelmorDatabase& database);

}  // namespace kelmor
