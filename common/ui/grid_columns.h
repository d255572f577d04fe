// Grid columns sized by what they hold.
#pragma once

class QModelIndex;
class QTableView;

namespace kelmor {

class GridView;

// [px] the width of a column that shows the text of the cell at Index whole in View: the
// text in the view's font, the margins of its style and the grid line.
int ColumnWidthFor(const QTableView& view, const QModelIndex& index);

// Columns First..Last of the view made wide enough for the text of every cell, measured
// with the view's font; a column already wide enough keeps its width.
void WidenColumnsToContents(GridView& view, int first_col, int last_col);

// Every column made wide enough for its widest number, its captions in the fixed rows and
// the rows' names in column 0 and in fixed columns (other texts keep the width the program
// gave them, a long comment need not stretch its column), so that no number, caption or
// name is elided.
void WidenColumnsToNumbers(GridView& view);

}  // namespace kelmor
