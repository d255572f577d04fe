/*
 * Solves the least-squares system shared through LiGlSys and rates the fit by the correlation
 * coefficient between observed and fitted values. The caller must fill in the design and
 * observation values first. The coefficients stay in that system; false means no usable quality,
 * with quality left at 0.
 */
#include "admin/correlation/correlate_quality.h"

#include <algorithm>
#include <cmath>

#include "common/data/least_squares_system.h"

namespace kelmor {

namespace {

// Residuals this small against the observations are rounding, not misfit.
constexpr long double kVanishingResidual = 1e-9L;

}  // namespace

bool CorrelateWithQuality(int rows, int coefficients, double& quality) {
  TLeastSquaresSystem& system = LiGlSys();
  quality = 0;
  // One equation with one unknown is met exactly, so quality is 1; the centred sums below would
  // all be zero.
  if (rows == 1 && coefficients == 1) {
    if (system.DesignValue(1, 1) == 0) {
      system.StatusText = "Trivial Equation System ; E187";
      return false;
    }
    if (!system.Correlate(1, 1)) return false;
    quality = 1;
    return true;
  }
  if (!system.Correlate(rows, coefficients)) return false;

  // The counts are taken from the system after solving, not from the arguments.
  const int m = system.RowCount;
  const int n = system.CoefficientCount;
  if (m < 1) {
    system.StatusText = "not any equation";
    system.StatusLevel = 0;
    return false;
  }
  // Centred sums in two passes: the one-pass variance of equal observations (a gas with
  // constant Cp) is rounding noise and would fail a perfect fit.
  std::vector<long double> fitted(static_cast<size_t>(m) + 1);
  long double mean_observed = 0, mean_fitted = 0, observed_square = 0;
  for (int i = 1; i <= m; ++i) {
    long double sum = 0;
    for (int j = 1; j <= n; ++j)
      sum += static_cast<long double>(system.Coefficient(j)) * system.DesignValue(i, j);
    fitted[static_cast<size_t>(i)] = sum;
    const long double observed = system.ObservationValue(i);
    mean_observed += observed;
    mean_fitted += sum;
    observed_square += observed * observed;
  }
  mean_observed /= m;
  mean_fitted /= m;
  long double sxx = 0, syy = 0, sxy = 0, residual = 0;
  for (int i = 1; i <= m; ++i) {
    const long double x = system.ObservationValue(i) - mean_observed;
    const long double y = fitted[static_cast<size_t>(i)] - mean_fitted;
    const long double r = system.ObservationValue(i) - fitted[static_cast<size_t>(i)];
    sxx += x * x;
    syy += y * y;
    sxy += x * y;
    residual += r * r;
  }
  // Both sides are squares: observations 20, 20, 20 give a limit of 1e-18 * 1200. This must
  // precede the next test, which would reject equal observations because sxx is 0.
  if (residual <= kVanishingResidual * kVanishingResidual * observed_square) {
    quality = 1;
    return true;
  }
  if (m < 2 || sxx <= 0 || syy <= 0) {
    system.StatusText = "Linear dependence or not enough equation";
    system.StatusLevel = 2;
    return false;
  }
  // Rounding can push the quotient slightly past 1.
  quality = static_cast<double>(std::clamp(sxy / std::sqrt(sxx * syy), -1.0L, 1.0L));
  return true;
}

}  // namespace kelmor
