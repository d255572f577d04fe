// Rounded axis ranges for automatic scaling: the extremes of the data become bounds at
// round numbers with a tile count that puts every grid line on a round value, a multiple
// of a step of 1, 2, 2.5 or 5 times a power of ten (data 37 to 95 give 0 to 100 in 10
// tiles, 2 to 3000 on a logarithmic axis give 1 to 10000 in 4 decades).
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

// For an axis that keeps Low..High as they are (the data's own range): the tile count,
// 2 to 12, whose step is 1, 2, 2.5 or 5 times a power of ten, preferring grid lines on
// multiples of the step (0 to 200 in 10 tiles, 100 to 1200 in 11, 273.15 to 473.15 in 10
// of 20); Fallback when no such step divides the range.
int RoundTileCount(double low, double high, int fallback);

// True when every grid line of Low..High in Tiles lies on a multiple of a step of 1, 2,
// 2.5 or 5 times a power of ten.
bool HasRoundTicks(double low, double high, int tiles);

}  // namespace kelmor
