#include "equilibrium/kernel/dense_linear.h"

#include <cmath>
#include <type_traits>
#include <utility>

namespace kelmor {

namespace {

// N > 0 is the size known when compiling: the loops of the small systems of the
// potential solver unroll. N = 0 takes the size at run time.
template <typename Real, int N>
bool Eliminate(Real* __restrict a, Real* __restrict b, int size, Real tiny) {
  const int n = N > 0 ? N : size;
#pragma GCC unroll 8
  for (int col = 0; col < n; ++col) {
    int pivot = col;
#pragma GCC unroll 8
    for (int r = col + 1; r < n; ++r)
      if (std::fabs(a[r * n + col]) > std::fabs(a[pivot * n + col])) pivot = r;
    const Real p = a[pivot * n + col];
    if (!(std::fabs(p) > tiny)) return false;
    if (pivot != col) {
#pragma GCC unroll 8
      for (int k = 0; k < n; ++k) std::swap(a[pivot * n + k], a[col * n + k]);
      std::swap(b[pivot], b[col]);
    }
#pragma GCC unroll 8
    for (int r = col + 1; r < n; ++r) {
      const Real f = a[r * n + col] / p;
      if (f == 0) continue;
#pragma GCC unroll 8
      for (int k = col + 1; k < n; ++k) a[r * n + k] -= f * a[col * n + k];
      b[r] -= f * b[col];
    }
  }
#pragma GCC unroll 8
  for (int r = n - 1; r >= 0; --r) {
    Real s = b[r];
#pragma GCC unroll 8
    for (int k = r + 1; k < n; ++k) s -= a[r * n + k] * b[k];
    b[r] = s / a[r * n + r];
    if (!std::isfinite(b[r])) return false;
  }
  return true;
}

}  // namespace

template <typename Real>
bool SolveDense(std::vector<Real>& a, std::vector<Real>& b, int n, Real tiny) {
  Real* matrix = a.data();
  Real* rhs = b.data();
  if constexpr (std::is_same_v<Real, double>) {
    switch (n) {
      case 1:
        return Eliminate<Real, 1>(matrix, rhs, n, tiny);
      case 2:
        return Eliminate<Real, 2>(matrix, rhs, n, tiny);
      case 3:
        return Eliminate<Real, 3>(matrix, rhs, n, tiny);
      case 4:
        return Eliminate<Real, 4>(matrix, rhs, n, tiny);
      case 5:
        return Eliminate<Real, 5>(matrix, rhs, n, tiny);
      case 6:
        return Eliminate<Real, 6>(matrix, rhs, n, tiny);
      case 7:
        return Eliminate<Real, 7>(matrix, rhs, n, tiny);
      case 8:
        return Eliminate<Real, 8>(matrix, rhs, n, tiny);
      default:
        break;
    }
  }
  return Eliminate<Real, 0>(matrix, rhs, n, tiny);
}

template bool SolveDense(std::vector<double>&, std::vector<double>&, int, double);
template bool SolveDense(std::vector<long double>&, std::vector<long double>&, int, long double);

}  // namespace kelmor
