// Commands of the record table (row 0 the column headers, column 0 the record number)
// that do not depend on its window. Undo is SwapGrids of the table and its undo copy.
#pragma once

#include <string>

#include "common/data/string_grid.h"

namespace kelmor {

// Column 0 of rows 1 to the last := "1", "2", ...
void RenewIndex(StringGrid& grid);

// Deletes rows Top to Bottom (Top at least 1, Bottom at most the last row); the table
// keeps at least 2 rows, row 1 emptied when no record is left. The new row count, or -1
// when the range holds no record.
int DeleteRowRange(StringGrid& grid, int top, int bottom);

// Every cell from row 1 emptied, 2 rows left.
void DeleteAllRecords(StringGrid& grid);

// Rows and columns exchanged.
void TransposeGrid(StringGrid& grid);

// Opens a table file: the grid becomes the file, sized to it (the rows of the file, the
// columns of its widest line, at least 2 x 1), so no record of the table before is left
// behind. The grid keeps the widths of its columns. The result of LoadGridFromFile; on a
// result <= 0 (no file, or an empty one) the grid stays as it was.
int OpenTableFile(const std::string& file_name, StringGrid& grid);

}  // namespace kelmor
