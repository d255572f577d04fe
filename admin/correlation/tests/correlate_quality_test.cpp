#include "admin/correlation/correlate_quality.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "common/data/least_squares_system.h"

namespace kelmor {
namespace {

// The quality of a straight-line fit with intercept is the square root of its coefficient
// of determination: the Norris data of the statistical reference data, whose certified
// R squared is 0.999993745883712.
TEST(CorrelateWithQuality, NorrisLineHasTheCertifiedCorrelation) {
  const double data[][2] = {  // y, x
      {0.1, 0.2},     {338.8, 337.4}, {118.1, 118.2}, {888.0, 884.6}, {9.2, 10.1},
      {228.1, 226.5}, {668.5, 666.3}, {998.5, 996.3}, {449.1, 448.6}, {778.9, 777.0},
      {559.2, 558.2}, {0.3, 0.4},     {0.1, 0.6},     {778.1, 775.5}, {668.8, 666.9},
      {339.3, 338.0}, {448.9, 447.5}, {10.8, 11.6},   {557.7, 556.0}, {228.3, 228.1},
      {998.0, 995.8}, {888.8, 887.6}, {119.6, 120.2}, {0.3, 0.3},     {0.6, 0.3},
      {557.6, 556.8}, {339.3, 339.1}, {888.0, 887.2}, {998.5, 999.0}, {778.9, 779.0},
      {10.2, 11.1},   {117.6, 118.3}, {228.9, 229.2}, {668.4, 669.1}, {449.2, 448.9},
      {0.2, 0.5}};
  TLeastSquaresSystem& system = LiGlSys();
  system.ClearDesign();
  int row = 0;
  for (const auto& yx : data) {
    ++row;
    system.SetDesignValue(row, 1, 1);
    system.SetDesignValue(row, 2, yx[1]);
    system.SetObservation(row, yx[0]);
  }
  double quality = 0;
  ASSERT_TRUE(CorrelateWithQuality(row, 2, quality));
  EXPECT_NEAR(quality, std::sqrt(0.999993745883712), 1e-13);
  EXPECT_NEAR(system.Coefficient(2), 1.00211681802045, 1e-12);
}

TEST(CorrelateWithQuality, OneEquationOfOneCoefficient) {
  TLeastSquaresSystem& system = LiGlSys();
  system.ClearDesign();
  system.SetDesignValue(1, 1, 4);
  system.SetObservation(1, 10);
  double quality = -1;
  ASSERT_TRUE(CorrelateWithQuality(1, 1, quality));
  EXPECT_EQ(quality, 1);
  EXPECT_EQ(system.Coefficient(1), 2.5);

  system.ClearDesign();
  system.SetObservation(1, 10);
  EXPECT_FALSE(CorrelateWithQuality(1, 1, quality));
  EXPECT_EQ(quality, 0);
  EXPECT_EQ(system.StatusText, "Trivial Equation System ; E187");
}

// Observations that the model cannot follow at all leave the fitted values flat: no
// correlation to rate, a failure rather than a quality of 0 reported as success.
TEST(CorrelateWithQuality, FlatFittedValuesOfVaryingObservationsFail) {
  TLeastSquaresSystem& system = LiGlSys();
  system.ClearDesign();
  const double y[] = {1, -1, 1, -1};
  for (int row = 1; row <= 4; ++row) {
    system.SetDesignValue(row, 1, 1);
    system.SetObservation(row, y[row - 1]);
  }
  double quality = -1;
  EXPECT_FALSE(CorrelateWithQuality(4, 1, quality));
  EXPECT_EQ(system.StatusText, "Linear dependence or not enough equation");
  EXPECT_EQ(system.StatusLevel, 2);
}

}  // namespace
}  // namespace kelmor
