/*
 * Fits coefficients by forming the normal equations of a stored design and solving them by
 * elimination with column exchanges, and separately fits a straight line from five running sums.
 * For a fit, the caller fills design rows and observations, calls Correlate and then reads the
 * coefficients. Stored values survive a run, so cells a later caller does not set keep their
 * earlier contents unless ClearDesign comes first. For the line, RegressionReset precedes the
 * added pairs, and RegressionResult takes their number from the caller.
 */
#include "common/data/least_squares_system.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace kelmor {

namespace {

constexpr size_t kDesignSize = static_cast<size_t>(kMaxObservations) * kMaxCoefficients;
constexpr size_t kNormalSize = static_cast<size_t>(kMaxCoefficients) * kMaxCoefficients;

}  // namespace

TLeastSquaresSystem::TLeastSquaresSystem()
    : solution_(kMaxCoefficients + 1),
      normal_rhs_(kMaxCoefficients + 1),
      design_(kDesignSize),
      observation_(kMaxObservations + 1),
      normal_(kNormalSize) {}

void TLeastSquaresSystem::ClearDesign() {
  std::fill(solution_.begin(), solution_.end(), 0.0);
  std::fill(normal_rhs_.begin(), normal_rhs_.end(), 0.0L);
  std::fill(design_.begin(), design_.end(), 0.0);
  std::fill(observation_.begin(), observation_.end(), 0.0);
  std::fill(normal_.begin(), normal_.end(), 0.0L);
}

bool TLeastSquaresSystem::SetDesignValue(int row, int col, double value) {
  if (row < 1 || row > kMaxObservations || col < 1 || col > kMaxCoefficients) return false;
  Design(row, col) = value;
  return true;
}

bool TLeastSquaresSystem::SetObservation(int row, double value) {
  if (row < 1 || row > kMaxObservations) return false;
  observation_[static_cast<size_t>(row)] = value;
  return true;
}

double TLeastSquaresSystem::DesignValue(int row, int col) const {
  if (row < 1 || row > kMaxObservations || col < 1 || col > kMaxCoefficients) return 0;
  return Design(row, col);
}

double TLeastSquaresSystem::ObservationValue(int row) const {
  if (row < 1 || row > kMaxObservations) return 0;
  return observation_[static_cast<size_t>(row)];
}

double TLeastSquaresSystem::Coefficient(int i) const {
  if (i < 1 || i > kMaxCoefficients) return 0;
  return solution_[static_cast<size_t>(i)];
}

int TLeastSquaresSystem::UsedRows() const {
  return std::clamp(RowCount, 0, kMaxObservations);
}

int TLeastSquaresSystem::UsedCoefficients() const {
  return std::clamp(CoefficientCount, 0, kMaxCoefficients);
}

bool TLeastSquaresSystem::Correlate(int rows, int coefficients) {
  RowCount = rows;
  CoefficientCount = coefficients;
  if (rows <= 0 || coefficients <= 0 || coefficients > kMaxCoefficients) return false;
  StatusText = "Correlation complete";
  StatusLevel = 4;
  if (RowCount > kMaxObservations) {
    StatusLevel = 2;
    StatusText = "Only first 2048 data are correlated";
    RowCount = kMaxObservations;
  }
  // Elimination overwrites the matrix and the right side, so both are built anew from the design
  // before the solve.
  BuildNormalEquations();
  if (SolveNormalEquations()) return true;
  StatusLevel = 0;
  StatusText = "Linear dependence";
  return false;
}

// Forms the products of the design columns with each other and with the observations over the used
// rows. For rows (1, 1), (1, 2), (1, 3) and observations 2, 4, 6 the matrix is 3, 6 / 6, 14 and
// the right side 12, 28.
void TLeastSquaresSystem::BuildNormalEquations() {
  const int n = UsedCoefficients();
  const int m = UsedRows();
  for (int i = 1; i <= n; ++i) {
    normal_rhs_[static_cast<size_t>(i)] = 0;
    for (int j = 1; j <= n; ++j) Normal(i, j) = 0;
  }
  for (int i = 1; i <= n; ++i) {
    long double rhs = 0;
    for (int k = 1; k <= m; ++k)
      rhs += static_cast<long double>(Design(k, i)) * observation_[static_cast<size_t>(k)];
    normal_rhs_[static_cast<size_t>(i)] = rhs;
    for (int j = i; j <= n; ++j) {
      long double sum = 0;
      for (int k = 1; k <= m; ++k) sum += static_cast<long double>(Design(k, i)) * Design(k, j);
      Normal(i, j) = sum;
    }
  }
  // The matrix is symmetric, so only the upper triangle is summed; elimination reads the lower one
  // too and needs the copy.
  for (int i = 1; i <= n; ++i)
    for (int j = i + 1; j <= n; ++j) Normal(j, i) = Normal(i, j);
}

// Gaussian elimination that picks the pivot among the columns of the current row. For the matrix
// 3, 6 / 6, 14 with right side 12, 28 column 2 leads with pivot 6, row 2 becomes -1 in column 1
// with right side 0, and the coefficients come out as 0 and 2.
bool TLeastSquaresSystem::SolveNormalEquations() {
  const int n = UsedCoefficients();
  if (n < 1) return false;
  // p[j] is the matrix column at elimination position j. Exchanges swap entries of p and leave the
  // matrix in place, so solution_ is filled by original column number.
  std::array<int, kMaxCoefficients + 1> p{};
  // Square roots of the diagonal before elimination: row i and column j of the normal
  // matrix scale with scale[i] * scale[j], and elimination keeps that scaling.
  std::array<long double, kMaxCoefficients + 1> scale{};
  for (int i = 1; i <= n; ++i) {
    p[static_cast<size_t>(i)] = i;
    scale[static_cast<size_t>(i)] = std::sqrt(std::fabs(Normal(i, i)));
  }
  auto relative = [&](int row, int col) -> long double {
    const long double s = scale[static_cast<size_t>(row)] * scale[static_cast<size_t>(col)];
    // A zero diagonal means a zero design column: its entries stay exactly 0.
    return s > 0 ? std::fabs(Normal(row, col)) / s : 0.0L;
  };
  // Row r holds nothing but rounding noise in the columns not yet used: the design is
  // dependent, although the pivot may not be exactly 0.
  auto row_is_noise = [&](int r) {
    for (int j = r; j <= n; ++j)
      if (relative(r, p[static_cast<size_t>(j)]) > kPivotTolerance) return false;
    return true;
  };

  for (int r = 1; r < n; ++r) {
    int best = r;
    long double largest = std::fabs(Normal(r, p[static_cast<size_t>(r)]));
    for (int j = r + 1; j <= n; ++j) {
      const long double size = std::fabs(Normal(r, p[static_cast<size_t>(j)]));
      if (size > largest) {
        largest = size;
        best = j;
      }
    }
    std::swap(p[static_cast<size_t>(r)], p[static_cast<size_t>(best)]);
    const int pivot_col = p[static_cast<size_t>(r)];
    const long double pivot = Normal(r, pivot_col);
    // Nothing has been written to solution_ yet, so a dependent design leaves the earlier
    // coefficients standing.
    if (pivot == 0 || row_is_noise(r)) return false;
    for (int i = r + 1; i <= n; ++i) {
      const long double factor = Normal(i, pivot_col) / pivot;
      // The pivot column is not set to 0 below the pivot, since no later step reads those entries.
      for (int j = r + 1; j <= n; ++j) {
        const int col = p[static_cast<size_t>(j)];
        Normal(i, col) -= factor * Normal(r, col);
      }
      normal_rhs_[static_cast<size_t>(i)] -= factor * normal_rhs_[static_cast<size_t>(r)];
    }
  }
  // The loop above ends at row n - 1, so the last pivot, the only one when n is 1, is tested here.
  const int last_col = p[static_cast<size_t>(n)];
  if (Normal(n, last_col) == 0 || row_is_noise(n)) return false;

  solution_[static_cast<size_t>(last_col)] =
      static_cast<double>(normal_rhs_[static_cast<size_t>(n)] / Normal(n, last_col));
  for (int r = n - 1; r >= 1; --r) {
    long double sum = normal_rhs_[static_cast<size_t>(r)];
    for (int j = r + 1; j <= n; ++j) {
      const int col = p[static_cast<size_t>(j)];
      sum -= static_cast<long double>(Normal(r, col)) * solution_[static_cast<size_t>(col)];
    }
    const int col = p[static_cast<size_t>(r)];
    solution_[static_cast<size_t>(col)] = static_cast<double>(sum / Normal(r, col));
  }
  return true;
}

void TLeastSquaresSystem::RegressionReset() {
  SumX = SumY = SumXX = SumYY = SumXY = 0;
}

bool TLeastSquaresSystem::RegressionAdd(double x, double y) {
  SumX += x;
  SumY += y;
  SumXX += x * x;
  SumYY += y * y;
  SumXY += x * y;
  return true;
}

int TLeastSquaresSystem::RegressionResult(int n, TRegressionFit& fit) {
  if (n <= 0) return 0;
  const long double count = n;
  // The one-pass variance cancels: equal values far from 0 leave a rounding remainder
  // that an absolute bound alone would take for spread.
  auto is_zero_variance = [](long double variance, long double mean_square) {
    const long double size = std::fabs(variance);
    // For values near 1000 the mean square is about 1e6, so a variance up to about 1e-6 counts as
    // none.
    return size < 1e-23L || size <= kRelativeVarianceFloor * mean_square;
  };
  const long double mean_x = SumX / count;
  const long double mean_y = SumY / count;
  VarX = static_cast<double>(SumXX / count - mean_x * mean_x);
  if (is_zero_variance(VarX, SumXX / count)) return -1;
  VarY = static_cast<double>(SumYY / count - mean_y * mean_y);
  if (is_zero_variance(VarY, SumYY / count)) return -2;
  // Covariance over variance: for the pairs (1, 2), (2, 4), (3, 6) it is (28/3 - 72/9) / (2/3) =
  // 2, and the intercept is 4 - 2 * 2 = 0.
  const long double slope =
      (SumXY / count - SumX * static_cast<long double>(SumY) / (count * count)) / VarX;
  fit.Slope = static_cast<double>(slope);
  fit.Intercept = static_cast<double>(mean_y - slope * mean_x);
  // Has to come before the square root, whose argument is negative when just one of the variances
  // is.
  if (VarY < 0 || VarX < 0) return -3;
  // Rounding may carry |R| a hair beyond 1.
  fit.R = static_cast<double>(
      std::clamp(slope * std::sqrt(static_cast<long double>(VarX) / VarY), -1.0L, 1.0L));
  return 1;
}

TLeastSquaresSystem& LiGlSys() {
  static TLeastSquaresSystem system;
  return system;
}

}  // namespace kelmor
