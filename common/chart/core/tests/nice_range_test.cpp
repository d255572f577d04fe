#include "common/chart/core/nice_range.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace kelmor {
namespace {

struct RangeCase {
  std::string name;
  bool log;
  double a, b;
  double low, high;  // the shown bounds (not logarithms)
  int tiles;
};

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
      {"mixed signs", false, -37, 95, -50, 100, 4},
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
    const double low = c.log ? std::exp(r.Low) : r.Low;
    const double high = c.log ? std::exp(r.High) : r.High;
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
      if (a == b) continue;
      NiceRangeResult r;
      ASSERT_TRUE(NiceRange(false, a, b, r)) << a << " " << b;
      EXPECT_LE(r.Low, std::min(a, b) + 1e-12 * std::fabs(std::min(a, b))) << a << " " << b;
      EXPECT_GE(r.High, std::max(a, b) - 1e-12 * std::fabs(std::max(a, b))) << a << " " << b;
    }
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
    NiceRangeResult r{1, 2, 7};
    EXPECT_FALSE(NiceRange(c.log, c.a, c.b, r));
    EXPECT_EQ(r.Low, 2);
    EXPECT_EQ(r.High, 1);
    EXPECT_EQ(r.Tiles, 7);
  }
}

}  // namespace
}  // namespace kelmor
