/*
 * Checks a least-squares solver and the straight-line regression that lives in the same object.
 * Each fit test loads a design matrix and its observations, calls Correlate with the number of
 * rows and coefficients, then reads the status fields and the coefficients back. Rows, columns and
 * coefficients count from 1, while the vectors here count from 0, hence the +1 and -1 in the
 * loops. The regression has its own sequence of reset, add and result, and one test makes sure
 * that running it does not disturb a solution that was not read yet.
 */
#include "common/data/least_squares_system.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace kelmor {
namespace {

using Rows = std::vector<std::vector<double>>;

// A design with its observations and the coefficients that solve it exactly.
struct FitCase {
  std::string name;
  Rows design;
  std::vector<double> observations;
  std::vector<double> expected;
};

// Observations generated from known coefficients, so the fit must return them.
FitCase Generated(std::string name, Rows design, std::vector<double> coefficients) {
  std::vector<double> y;
  for (const auto& row : design) {
    double sum = 0;
    // Each design row needs no more columns than there are coefficients, or this reads past the
    // end of the vector.
    for (size_t j = 0; j < row.size(); ++j) sum += row[j] * coefficients[j];
    y.push_back(sum);
  }
  // The moves come last because the loop above still reads the design and the coefficients.
  return {std::move(name), std::move(design), std::move(y), std::move(coefficients)};
}

// One row per x with the powers 0 to degree, so a cubic has four columns and the first one is the
// constant 1.
Rows PolynomialRows(double from, double to, double step, int degree) {
  Rows rows;
  // The half step of slack keeps the end point although x gathers rounding errors: 0 to 2 by 0.05
  // gives 41 rows even if the last x lands just above 2.
  for (double x = from; x <= to + step / 2; x += step) {
    std::vector<double> row;
    for (int d = 0; d <= degree; ++d) row.push_back(std::pow(x, d));
    rows.push_back(row);
  }
  return rows;
}

// The heat-capacity form a + b T + c / T^2 + d T^2 over 300 to 3000 K: columns that
// differ by twenty orders of magnitude, yet a well-posed fit.
Rows HeatCapacityRows() {
  Rows rows;
  for (double t = 300; t <= 3000; t += 100) rows.push_back({1, t, 1 / (t * t), t * t});
  return rows;
}

// An over-determined system whose residual (0.3, -0.3, -0.3, 0.3) is orthogonal to both
// columns: the least-squares solution is exactly (2, 0.5), with Scale on every value.
FitCase OrthogonalResidual(std::string name, double scale) {
  FitCase c{std::move(name), {}, {}, {2, 0.5}};
  const double x[] = {-3, -1, 1, 3};
  // The residual sums to 0, and so do its products with x: -0.9 + 0.3 - 0.3 + 0.9. Hence it cannot
  // pull the fit away from (2, 0.5).
  const double residual[] = {0.3, -0.3, -0.3, 0.3};
  for (int i = 0; i < 4; ++i) {
    c.design.push_back({scale, x[i] * scale});
    c.observations.push_back((2 + 0.5 * x[i] + residual[i]) * scale);
  }
  return c;
}

// Stays void because the ASSERT macros return from the function they stand in. A failed one ends
// the loading only; the calling test goes on unless it checks for that.
void Load(TLeastSquaresSystem& system, const Rows& design, const std::vector<double>& y) {
  system.ClearDesign();
  for (size_t i = 0; i < design.size(); ++i) {
    const int row = static_cast<int>(i) + 1;
    for (size_t j = 0; j < design[i].size(); ++j)
      ASSERT_TRUE(system.SetDesignValue(row, static_cast<int>(j) + 1, design[i][j]));
    ASSERT_TRUE(system.SetObservation(row, y[i]));
  }
}

// The test framework builds a new fixture for each test, so no state passes between tests; the
// cases looped over within one test do share a system.
class LeastSquaresTest : public ::testing::Test {
 protected:
  // The arrays are megabytes: not on the stack.
  std::unique_ptr<TLeastSquaresSystem> system_ = std::make_unique<TLeastSquaresSystem>();
};

// Also pins the status of a full success: level 4 with its text. The mean case is a design of ones
// only, whose solution is (1 + 2 + 3 + 6) / 4 = 3.
TEST_F(LeastSquaresTest, RecoversKnownCoefficients) {
  const std::vector<FitCase> cases = {
      Generated("cubic", PolynomialRows(-5, 5, 0.5, 3), {1.5, -2.25, 0.5, 0.125}),
      Generated("quintic on 0..2", PolynomialRows(0, 2, 0.05, 5), {-1, 3, 0.5, -2, 0.75, 0.1}),
      Generated("heat capacity", HeatCapacityRows(), {28.6, 1.17e-2, 1.68e5, 8.5e-7}),
      Generated("square system", {{2, 1, 0}, {1, 3, 1}, {0, 1, 4}}, {1, -2, 3}),
      OrthogonalResidual("over-determined", 1),
      // Pivots near 1e-200 are data here, not noise: no absolute tolerance applies.
      OrthogonalResidual("tiny values", 1e-100),
      {"mean of a constant", {{1}, {1}, {1}, {1}}, {1, 2, 3, 6}, {3}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Load(*system_, c.design, c.observations);
    const int coefficients = static_cast<int>(c.expected.size());
    ASSERT_TRUE(system_->Correlate(static_cast<int>(c.design.size()), coefficients));
    EXPECT_EQ(system_->StatusText, "Correlation complete");
    EXPECT_EQ(system_->StatusLevel, 4);
    for (int j = 1; j <= coefficients; ++j) {
      const double expected = c.expected[static_cast<size_t>(j - 1)];
      // The tolerance is relative, since the coefficients range from 8.5e-7 to 1.68e5. An expected
      // value of 0 would leave no tolerance at all.
      EXPECT_NEAR(system_->Coefficient(j), expected, 1e-8 * std::fabs(expected)) << "j=" << j;
    }
  }
}

// Without independent columns there is no unique solution, so Correlate must return false and set
// level 0. Two rows for three coefficients belong here too, as their rank is at most 2.
TEST_F(LeastSquaresTest, DependentDesignFails) {
  std::vector<double> x = {0.3, 0.7, 1.1, 1.9, 2.3, 3.7};
  Rows identical, third_of, sum_of_two;
  for (double v : x) {
    identical.push_back({v, v});
    third_of.push_back({v, v / 3});
    sum_of_two.push_back({v, std::sin(v), v + std::sin(v)});
  }
  struct Case {
    std::string name;
    Rows design;
    int coefficients;
  };
  const std::vector<Case> cases = {
      {"identical columns", identical, 2},
      // Rounding leaves pivots of about 1e-17 here instead of 0.
      {"column a third of another", third_of, 2},
      {"column the sum of two", sum_of_two, 3},
      {"fewer rows than coefficients", {{1, 2, 3}, {4, 5, 6.5}}, 3},
      {"zero design", {{0, 0}, {0, 0}, {0, 0}}, 2},
      {"one zero column", {{0}, {0}}, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The observations are 1 throughout, because the dependence lies in the design alone.
    Load(*system_, c.design, std::vector<double>(c.design.size(), 1.0));
    EXPECT_FALSE(system_->Correlate(static_cast<int>(c.design.size()), c.coefficients));
    EXPECT_EQ(system_->StatusText, "Linear dependence");
    EXPECT_EQ(system_->StatusLevel, 0);
  }
}

// The valid range is 1 to 2048 for rows and 1 to 128 for columns. Outside it a write returns false
// and a read gives 0, so the 7 must not turn up anywhere; the last cell (2048, 128) is still
// accepted.
TEST_F(LeastSquaresTest, RefusesIndicesBeyondTheArrays) {
  system_->ClearDesign();
  const int cells[][2] = {{2049, 1}, {1, 129}, {0, 1}, {1, 0}, {-5, 3}};
  for (const auto& cell : cells) {
    EXPECT_FALSE(system_->SetDesignValue(cell[0], cell[1], 7)) << cell[0] << "," << cell[1];
    EXPECT_EQ(system_->DesignValue(cell[0], cell[1]), 0);
  }
  EXPECT_FALSE(system_->SetObservation(2049, 7));
  EXPECT_FALSE(system_->SetObservation(0, 7));
  EXPECT_TRUE(system_->SetDesignValue(2048, 128, 7));
  EXPECT_EQ(system_->DesignValue(2048, 128), 7);
  EXPECT_EQ(system_->Coefficient(0), 0);
  EXPECT_EQ(system_->Coefficient(129), 0);
}

// A refused call still records the counts it was given, but status and solution remain those of
// the last fit, here the mean of 4 and 6. A caller therefore has to look at the return value, as
// the text still reports success.
TEST_F(LeastSquaresTest, RefusedCountsLeaveTheStatus) {
  Load(*system_, {{1}, {1}}, {4, 6});
  ASSERT_TRUE(system_->Correlate(2, 1));
  for (const auto& counts :
       {std::pair{0, 1}, std::pair{2, 0}, std::pair{-1, 1}, std::pair{2, 129}}) {
    EXPECT_FALSE(system_->Correlate(counts.first, counts.second));
    EXPECT_EQ(system_->RowCount, counts.first);
    EXPECT_EQ(system_->CoefficientCount, counts.second);
    EXPECT_EQ(system_->StatusText, "Correlation complete");
    EXPECT_EQ(system_->StatusLevel, 4);
  }
  EXPECT_EQ(system_->Coefficient(1), 5);  // the last solution stands
}

// Too many rows are cut to 2048 and the fit succeeds with level 2, unlike too many coefficients,
// which are refused. The data lie exactly on 3 + 2x, so the cut does not change the expected line.
TEST_F(LeastSquaresTest, MoreThan2048RowsUseTheFirst2048) {
  system_->ClearDesign();
  for (int row = 1; row <= 2048; ++row) {
    const double x = row / 100.0;
    system_->SetDesignValue(row, 1, 1);
    system_->SetDesignValue(row, 2, x);
    system_->SetObservation(row, 3 + 2 * x);
  }
  EXPECT_TRUE(system_->Correlate(3000, 2));
  EXPECT_EQ(system_->StatusLevel, 2);
  EXPECT_EQ(system_->StatusText, "Only first 2048 data are correlated");
  EXPECT_EQ(system_->RowCount, 2048);
  EXPECT_NEAR(system_->Coefficient(1), 3, 1e-10);
  EXPECT_NEAR(system_->Coefficient(2), 2, 1e-10);
}

TEST_F(LeastSquaresTest, RegressionBetweenSolveAndReadingKeepsTheSolution) {
  // The observations are 1 + 2x for x = 0 to 4.
  Load(*system_, PolynomialRows(0, 4, 1, 1), {1, 3, 5, 7, 9});
  ASSERT_TRUE(system_->Correlate(5, 2));
  system_->RegressionReset();
  // These two points have slope 20 and intercept -10, so a regression that overwrote the solution
  // would show in the coefficients below.
  system_->RegressionAdd(1, 10);
  system_->RegressionAdd(2, 30);
  TRegressionFit fit;
  ASSERT_EQ(system_->RegressionResult(2, fit), 1);
  EXPECT_NEAR(system_->Coefficient(1), 1, 1e-12);
  EXPECT_NEAR(system_->Coefficient(2), 2, 1e-12);

  // Clearing the design zeroes the solution as well, but leaves the status and the coefficient
  // count of the last fit.
  system_->ClearDesign();
  EXPECT_EQ(system_->Coefficient(1), 0);
  EXPECT_EQ(system_->StatusText, "Correlation complete");
  EXPECT_EQ(system_->CoefficientCount, 2);
}

// The result is 1 for a fitted line, 0 without pairs, -1 when X does not vary and -2 when Y does
// not.
TEST_F(LeastSquaresTest, Regression) {
  struct Case {
    std::string name;
    std::vector<double> x, y;
    int result;
    double slope, intercept, r;
  };
  // Preset in the fit to prove that a result other than 1 leaves its fields as they were.
  constexpr double kUntouched = 99;
  const std::vector<Case> cases = {
      {"rising line", {1, 2, 3, 4}, {3, 5, 7, 9}, 1, 2, 1, 1},
      {"falling line", {0, 2, 4, 6, 8}, {4, 3, 2, 1, 0}, 1, -0.5, 4, -1},
      // Sxy = 6, Sxx = 10, Syy = 6: r = 6 / sqrt(60).
      {"scattered", {1, 2, 3, 4, 5}, {2, 4, 5, 4, 5}, 1, 0.6, 2.2, 6 / std::sqrt(60.0)},
      {"all X equal", {2, 2, 2}, {1, 2, 3}, -1, kUntouched, kUntouched, kUntouched},
      {"all Y equal", {1, 2, 3}, {5, 5, 5}, -2, kUntouched, kUntouched, kUntouched},
      // The one-pass variance of equal values far from 0 leaves about 1e-13, not 0.
      {"all X equal, far from 0",
       std::vector<double>(6, 41.7),
       {1, 2, 3, 4, 5, 6},
       -1,
       kUntouched,
       kUntouched,
       kUntouched},
      {"all Y equal, far from 0",
       {1, 2, 3},
       std::vector<double>(3, 1000.1),
       -2,
       kUntouched,
       kUntouched,
       kUntouched},
      {"no pairs", {}, {}, 0, kUntouched, kUntouched, kUntouched},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one system, so each has to drop the pairs of the case before it.
    system_->RegressionReset();
    for (size_t i = 0; i < c.x.size(); ++i) EXPECT_TRUE(system_->RegressionAdd(c.x[i], c.y[i]));
    TRegressionFit fit{kUntouched, kUntouched, kUntouched};
    EXPECT_EQ(system_->RegressionResult(static_cast<int>(c.x.size()), fit), c.result);
    EXPECT_NEAR(fit.Slope, c.slope, 1e-12);
    EXPECT_NEAR(fit.Intercept, c.intercept, 1e-12);
    EXPECT_NEAR(fit.R, c.r, 1e-12);
  }
}

}  // namespace
}  // namespace kelmor
