// The three row sorts of the grids. They reorder rows 1 to the last; row 0 (the
// headers) stays where it is.
#pragma once

#include "common/data/string_grid.h"

namespace kelmor {

// By the number in Col (TextToFloat: text reads as 0), largest first. Selection sort:
// each position from the top takes the first row holding the largest remaining value,
// which changes places with the row there; equal values can thus change their order.
void SortByValueDown(StringGrid& grid, int col);
// The same with the smallest value first.
void SortByValueUp(StringGrid& grid, int col);
// By the text in Col, ignoring the case of ASCII letters; rows with equal texts keep
// their order.
void SortByText(StringGrid& grid, int col);

}  // namespace kelmor
