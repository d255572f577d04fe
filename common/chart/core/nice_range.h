// Rounded axis ranges for automatic scaling: the extremes of the data become bounds at
// round numbers with a tile count that puts grid lines on round values where the
// exponents allow it (data 37 to 95 give 0 to 100 in 10 tiles, 2 to 3000 on a
// logarithmic axis give 1 to 10000 in 4 decades).
#pragma once

namespace kelmor {

struct NiceRangeResult {
  double High = 0;
  double Low = 0;
  int Tiles = 0;  // the caller's current tile count goes in; 0 or less: keep the axis' own
};

// Computes the rounded range of the data A..B (either order) into Result; on a
// logarithmic axis High and Low come out as natural logarithms. False, with Result
// unchanged, when there is nothing to apply: both values 0, values that are not finite,
// a logarithmic axis with data not all above 0 (no logarithm exists), or data that give
// no range wider than nothing.
bool NiceRange(bool log, double a, double b, NiceRangeResult& result);

}  // namespace kelmor
