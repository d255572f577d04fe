// Row, column and cell operations that every program uses on its grids. Row 0 (the
// headers) is never inserted before, deleted or moved by them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/data/string_grid.h"

namespace kelmor {

// Rows from Row move down one and Row is emptied; Row <= 0 means 1, a row beyond the
// grid appends. The new row count.
int InsertRow(int row, StringGrid& grid);
// Rows below move up one; a grid of 2 rows keeps them and has row 1 emptied. -1 for a
// row outside the grid or the header row 0. The new row count.
int DeleteRow(int row, StringGrid& grid);
// Columns from Col move right one and Col is emptied; a negative Col means 0. The row count.
int InsertColumn(int col, StringGrid& grid);
// Columns right of Col move left one; a Col beyond the grid means the last. The row
// count, or 0 when Col was negative or the only column was emptied instead.
int DeleteColumn(int col, StringGrid& grid);

// The row at From taken out and put in at To, the rows between shifting by one (a row
// dragged in a view). Rows outside the grid or row 0 leave the grid as it was.
void MoveRow(int from, int to, StringGrid& grid);
// The same for columns; the column keeps its width.
void MoveColumn(int from, int to, StringGrid& grid);

// Empties every cell at or right of Col and at or below Row.
void ClearCellsFrom(int col, int row, StringGrid& grid);
// Empties the range; a Right or Bottom that is negative or beyond the grid means the
// last column or row.
void ClearRange(StringGrid& grid, GridRect range);

// Dest gets Source's counts and every cell; Dest's layout stays.
void CopyGrid(const StringGrid& source, StringGrid& dest);
// Exchanges counts and cells of two grids; each keeps its layout.
void SwapGrids(StringGrid& a, StringGrid& b);

// Line split at TAB into trimmed cells of Row from StartCol on, up to the last column.
void SetRowFromLine(int start_col, int row, std::string_view line, StringGrid& grid);
// Line i to row i from column 0, trimmed. GrowRows adds rows for every line; GrowCols
// gives the grid at least the first line's TAB count + 1 columns.
void LoadGridFromList(const std::vector<std::string>& list, StringGrid& grid, bool grow_rows,
                      bool grow_cols);

}  // namespace kelmor
