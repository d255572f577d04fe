// Grid columns sized by what they hold.
#pragma once

namespace kelmor {

class GridView;

// Columns First..Last of the view made wide enough for the text of every cell, measured
// with the view's font; a column already wide enough keeps its width.
void WidenColumnsToContents(GridView& view, int first_col, int last_col);

}  // namespace kelmor
