/*
 * Solves a linear system in place: rows are swapped and subtracted until only the upper triangle
 * matters, then the unknowns are found from the last up. SolveDense sends double systems of 1 to 8
 * unknowns to an Eliminate compiled for that size, and larger or long double ones to the version
 * that takes its size at run time.
 */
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
    // Written as a negated comparison so that a NaN pivot, which fails every comparison, is
    // refused too.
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
      // Column col itself is not cleared: the back substitution reads only the diagonal and what
      // lies right of it.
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

// Eliminate with the size known when compiling where it is one of 1 .. sizeof...(Less) + 1.
template <typename Real, int... Less>
bool EliminateSmall(Real* a, Real* b, int n, Real tiny, std::integer_sequence<int, Less...>) {
  bool solved = false;
  // The fold stops at the first matching size. The comma makes that term true even when Eliminate
  // fails, so a singular system is not solved again by the general version on overwritten data.
  const bool small =
      ((n == Less + 1 && (solved = Eliminate<Real, Less + 1>(a, b, n, tiny), true)) || ...);
  return small ? solved : Eliminate<Real, 0>(a, b, n, tiny);
}

}  // namespace

template <typename Real>
bool SolveDense(std::vector<Real>& a, std::vector<Real>& b, int n, Real tiny) {
  if constexpr (std::is_same_v<Real, double>)
    return EliminateSmall(a.data(), b.data(), n, tiny, std::make_integer_sequence<int, 8>{});
  return Eliminate<Real, 0>(a.data(), b.data(), n, tiny);
}

template bool SolveDense(std::vector<double>&, std::vector<double>&, int, double);
template bool SolveDense(std::vector<long double>&, std::vector<long double>&, int, long double);

}  // namespace kelmor
