#include "equilibrium/kernel/dense_linear.h"

#include <cmath>
#include <utility>

namespace kelmor {

template <typename Real>
bool SolveDense(std::vector<Real>& a, std::vector<Real>& b, int n, Real tiny) {
  for (int col = 0; col < n; ++col) {
    int pivot = col;
    for (int r = col + 1; r < n; ++r)
      if (std::fabs(a[r * n + col]) > std::fabs(a[pivot * n + col])) pivot = r;
    const Real p = a[pivot * n + col];
    if (!(std::fabs(p) > tiny)) return false;
    if (pivot != col) {
      for (int k = 0; k < n; ++k) std::swap(a[pivot * n + k], a[col * n + k]);
      std::swap(b[pivot], b[col]);
    }
    for (int r = col + 1; r < n; ++r) {
      const Real f = a[r * n + col] / p;
      if (f == 0) continue;
      for (int k = col + 1; k < n; ++k) a[r * n + k] -= f * a[col * n + k];
      b[r] -= f * b[col];
    }
  }
  for (int r = n - 1; r >= 0; --r) {
    Real s = b[r];
    for (int k = r + 1; k < n; ++k) s -= a[r * n + k] * b[k];
    b[r] = s / a[r * n + r];
    if (!std::isfinite(b[r])) return false;
  }
  return true;
}

template bool SolveDense(std::vector<double>&, std::vector<double>&, int, double);
template bool SolveDense(std::vector<long double>&, std::vector<long double>&, int, long double);

}  // namespace kelmor
