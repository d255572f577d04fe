#include "equilibrium/kernel/dense_linear.h"

#include <cmath>
#include <utility>

namespace kelmor {

bool SolveDense(std::vector<long double>& a, std::vector<long double>& b, int n, long double tiny) {
  for (int col = 0; col < n; ++col) {
    int pivot = col;
    for (int r = col + 1; r < n; ++r)
      if (std::fabs(a[r * n + col]) > std::fabs(a[pivot * n + col])) pivot = r;
    const long double p = a[pivot * n + col];
    if (!(std::fabs(p) > tiny)) return false;
    if (pivot != col) {
      for (int k = 0; k < n; ++k) std::swap(a[pivot * n + k], a[col * n + k]);
      std::swap(b[pivot], b[col]);
    }
    for (int r = col + 1; r < n; ++r) {
      const long double f = a[r * n + col] / p;
      if (f == 0) continue;
      for (int k = col + 1; k < n; ++k) a[r * n + k] -= f * a[col * n + k];
      b[r] -= f * b[col];
    }
  }
  for (int r = n - 1; r >= 0; --r) {
    long double s = b[r];
    for (int k = r + 1; k < n; ++k) s -= a[r * n + k] * b[k];
    b[r] = s / a[r * n + r];
    if (!std::isfinite(b[r])) return false;
  }
  return true;
}

}  // namespace kelmor
