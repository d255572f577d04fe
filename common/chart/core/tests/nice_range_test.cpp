/*
 * Checks the rounding of a data range to axis bounds and a number of tiles, so that the ticks fall
 * on round numbers. NiceRange widens two values, given in either order, to such bounds and reports
 * false where no range is possible. RoundTileCount keeps the bounds it is given and looks only for
 * a number of tiles with a round step. The tests combine fixed examples with rules that must hold
 * for many pairs: the data stays inside, and the labels have few digits.
 */
#include "common/chart/core/nice_range.h"

#include "common/chart/core/chart_axes.h"
#include "common/data/text_tools.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace kelmor {
namespace {

// The values a and b are the data; low, high and tiles are the expected result.
struct RangeCase {
  std::string name;
  bool log;
  double a, b;
  double low, high;  // the shown bounds (not logarithms)
  int tiles;
};

// The step follows from the width: 37 to 95 becomes 0 to 100 in tens, while 95 to 99 becomes 90 to
// 100 in two tiles of 5. With mixed signs, zero stays on a tick: -37 to 95 gives -60 to 100 in
// eight tiles of 20.
TEST(NiceRange, RoundsDataToBoundsAndTiles) {
  const RangeCase cases[] = {
      {"both positive, wide", false, 37, 95, 0, 100, 10},
      {"both positive, narrow", false, 50, 70, 50, 70, 2},
      {"from zero", false, 0, 37, 0, 40, 4},
      {"up to zero", false, -37, 0, -50, 0, 2},
      {"both negative, wide", false, -95, -37, -100, 0, 1},
      {"order of the arguments", false, 95, 37, 0, 100, 10},
      {"exact decade from zero", false, 0, 100, 0, 100, 10},
      {"narrow under a decade", false, 95, 99, 90, 100, 2},
      {"mixed signs", false, -37, 95, -60, 100, 8},
      {"mixed, small negative part", false, -3, 95, -10, 100, 11},
      {"mixed, small positive part", false, -95, 3, -100, 10, 11},
      {"tenths", false, 0.3, 0.5, 0.3, 0.5, 2},
      {"logarithmic decades", true, 2, 3000, 1, 10000, 4},
      {"logarithmic within a decade", true, 5, 5, 1, 10, 1},
  };
  for (const RangeCase& c : cases) {
    SCOPED_TRACE(c.name);
    NiceRangeResult r;
    ASSERT_TRUE(NiceRange(c.log, c.a, c.b, r));
    // On a logarithmic axis the bounds come back as natural logarithms, so 2 to 3000 is compared
    // as 1 to 10000, with one tile for each of the four decades.
    const double low = c.log ? std::exp(r.Low) : r.Low;
    const double high = c.log ? std::exp(r.High) : r.High;
    // The tolerance is relative for bounds above 1 and a fixed 1e-9 below, so an expected 0 can be
    // compared too.
    EXPECT_NEAR(low, c.low, 1e-9 * std::max(1.0, std::fabs(c.low)));
    EXPECT_NEAR(high, c.high, 1e-9 * std::max(1.0, std::fabs(c.high)));
    EXPECT_EQ(r.Tiles, c.tiles);
  }
}

TEST(NiceRange, MixedSignsKeepAPowerOfTenMaximumInside) {
  // The step rule used to take a fifth of 100 as the upper bound, below the data.
  for (double maximum : {1.0, 10.0, 100.0, 1000.0}) {
    SCOPED_TRACE(maximum);
    NiceRangeResult r;
    ASSERT_TRUE(NiceRange(false, -maximum / 2, maximum, r));
    EXPECT_GE(r.High, maximum);
    EXPECT_LE(r.Low, -maximum / 2);
  }
}

TEST(NiceRange, TheRoundedRangeAlwaysHoldsTheData) {
  const double values[] = {-7e5, -950, -37, -3, -0.2, 0, 0.04, 0.3, 1, 7, 37, 99, 100, 2e6};
  for (double a : values)
    for (double b : values) {
      // Equal values have no linear range, and NiceRange refuses them. The remaining pairs occur
      // in both orders.
      if (a == b) continue;
      NiceRangeResult r;
      ASSERT_TRUE(NiceRange(false, a, b, r)) << a << " " << b;
      // The allowance scales with the bound and vanishes at 0, so a smallest value of 0 needs a
      // lower bound of 0 or less.
      EXPECT_LE(r.Low, std::min(a, b) + 1e-12 * std::fabs(std::min(a, b))) << a << " " << b;
      EXPECT_GE(r.High, std::max(a, b) - 1e-12 * std::fabs(std::max(a, b))) << a << " " << b;
    }
}

// Significant digits of a label as written: "-7500" has 2, "1.25" 3, "-3333.333333" 10.
int SignificantDigits(const std::string& label) {
  std::string digits;
  for (char c : label) {
    // Digits of the exponent say nothing about how round the number is.
    if (c == 'E') break;
    if (c >= '0' && c <= '9') digits += c;
  }
  // Zeros at both ends only place the decimal point: "0.025" collects "0025" and counts 2. A label
  // of zeros alone counts 0.
  const size_t first = digits.find_first_not_of('0');
  if (first == std::string::npos) return 0;
  const size_t last = digits.find_last_not_of('0');
  return static_cast<int>(last - first + 1);
}

// Every label the scale writes for ranges of data as the programs meet them: a multiple
// of one step of 1, 2, 2.5 or 5 times a power of ten, with few digits.
TEST(NiceRange, EveryTickLabelIsARoundNumber) {
  const double data[][2] = {{-6000, 8000},  {-3100, 9000}, {-37, 95},    {95, 120},
                            {-41.5, -2.3},  {13, 17},      {0.012, 0.9}, {-9.9e4, 2.1e3},
                            {370, 950},     {1100, 1250},  {-1, 4.5e5},  {-36800, -6100},
                            {0.3, 0.5},     {-2.2e-3, 0},  {0, 37},      {273.15, 1473.15}};
  for (const auto& range : data) {
    SCOPED_TRACE(std::to_string(range[0]) + " .. " + std::to_string(range[1]));
    NiceRangeResult r;
    ASSERT_TRUE(NiceRange(false, range[0], range[1], r));
    EXPECT_TRUE(HasRoundTicks(r.Low, r.High, r.Tiles)) << r.Low << " " << r.High << " " << r.Tiles;
    // Runs up to and including Tiles, as n tiles have n + 1 ticks.
    for (int j = 0; j <= r.Tiles; ++j) {
      const std::string label = LinearLabelText(r.Low + (r.High - r.Low) * j / r.Tiles);
      // Three digits leave room for steps of 2.5, which give labels such as 12.5.
      EXPECT_LE(SignificantDigits(label), 3) << label;
    }
    EXPECT_LE(r.Low, range[0]);
    EXPECT_GE(r.High, range[1]);
  }
}

TEST(NiceRange, TheDataRangeGetsTilesOfARoundStep) {
  struct Case {
    double low, high;
    // The bounds need not be multiples of the step: 273.15 to 473.15 is split into ten tiles of
    // 20.
    int tiles;
  } cases[] = {{0, 200, 10}, {100, 1200, 11}, {300, 1000, 7},
               {0, 1, 10},   {273.15, 473.15, 10}, {-40, 40, 8}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.low) + " .. " + std::to_string(c.high));
    // The last argument is the count handed back when no round step fits.
    EXPECT_EQ(RoundTileCount(c.low, c.high, 5), c.tiles);
  }
  // No step of 1, 2, 2.5 or 5 divides 1.7003 into 2 to 12 tiles, nor an empty range.
  EXPECT_EQ(RoundTileCount(0, 1.7003, 5), 5);
  EXPECT_EQ(RoundTileCount(3, 3, 5), 5);
}

TEST(NiceRange, GivesNothingWhereNoRangeCanBeApplied) {
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    std::string name;
    bool log;
    double a, b;
  } cases[] = {
      {"both zero", false, 0, 0},
      {"equal values", false, 5, 5},
      {"logarithmic from zero", true, 0, 37},
      {"logarithmic up to zero", true, -37, 0},
      {"logarithmic mixed signs", true, -3, 95},
      {"logarithmic negative", true, -95, -37},
      {"infinite", false, 1, inf},
      {"not a number", false, std::nan(""), 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Three different marks show that a refused call writes nothing: 2 is still in Low, 1 in High
    // and 7 in Tiles.
    NiceRangeResult r{1, 2, 7};
    EXPECT_FALSE(NiceRange(c.log, c.a, c.b, r));
    EXPECT_EQ(r.Low, 2);
    EXPECT_EQ(r.High, 1);
    EXPECT_EQ(r.Tiles, 7);
  }
}

}  // namespace
}  // namespace kelmor
