#include "equilibrium/kernel/forced_steps.h"

#include <algorithm>
#include <cmath>

namespace kelmor {

namespace {

// Gaussian elimination with partial pivoting on a copy; false when singular.
bool Solve(std::vector<long double> a, std::vector<long double> b, size_t n,
           std::vector<long double>& x) {
  for (size_t col = 0; col < n; ++col) {
    size_t pivot = col;
    for (size_t r = col + 1; r < n; ++r)
      if (std::fabs(a[r * n + col]) > std::fabs(a[pivot * n + col])) pivot = r;
    if (!(std::fabs(a[pivot * n + col]) > 1e-12L)) return false;
    if (pivot != col) {
      for (size_t k = 0; k < n; ++k) std::swap(a[pivot * n + k], a[col * n + k]);
      std::swap(b[pivot], b[col]);
    }
    for (size_t r = col + 1; r < n; ++r) {
      const long double f = a[r * n + col] / a[col * n + col];
      if (f == 0) continue;
      for (size_t k = col; k < n; ++k) a[r * n + k] -= f * a[col * n + k];
      b[r] -= f * b[col];
    }
  }
  x.assign(n, 0);
  for (size_t r = n; r-- > 0;) {
    long double s = b[r];
    for (size_t k = r + 1; k < n; ++k) s -= a[r * n + k] * x[k];
    x[r] = s / a[r * n + r];
    if (!std::isfinite(x[r])) return false;
  }
  return true;
}

}  // namespace

void ForcedSteps::Reset() {
  members_.clear();
  previous_u_.clear();
  previous_e_.clear();
  jacobian_.clear();
}

std::vector<long double> ForcedSteps::Step(const std::vector<int>& members,
                                           const std::vector<long double>& ln_gamma,
                                           const std::vector<long double>& ln_activity) {
  const size_t n = members.size();
  std::vector<long double> plain(n);
  for (size_t k = 0; k < n; ++k) plain[k] = -ln_activity[k];
  if (n > kMaxMembers) return plain;

  if (members != members_) {
    members_ = members;
    previous_u_.clear();
    jacobian_.assign(n * n, 0);
    for (size_t k = 0; k < n; ++k) jacobian_[k * n + k] = 1;
  } else if (!previous_u_.empty()) {
    // Broyden: the matrix learns the response seen since the last pass.
    std::vector<long double> s(n), y(n);
    long double ss = 0;
    for (size_t k = 0; k < n; ++k) {
      s[k] = ln_gamma[k] - previous_u_[k];
      y[k] = ln_activity[k] - previous_e_[k];
      ss += s[k] * s[k];
    }
    if (ss > 0) {
      for (size_t r = 0; r < n; ++r) {
        long double bs = 0;
        for (size_t k = 0; k < n; ++k) bs += jacobian_[r * n + k] * s[k];
        const long double f = (y[r] - bs) / ss;
        for (size_t k = 0; k < n; ++k) jacobian_[r * n + k] += f * s[k];
      }
    }
  }
  previous_u_ = ln_gamma;
  previous_e_ = ln_activity;

  std::vector<long double> step;
  if (!Solve(jacobian_, plain, n, step)) {
    for (size_t k = 0; k < n * n; ++k) jacobian_[k] = (k % (n + 1) == 0) ? 1 : 0;
    return plain;
  }
  // The plain step always points the right way: an activity below 1 asks for less of
  // the phase. A Newton step against it, or far beyond it, comes from a matrix that
  // has not learned enough (a phase that cannot form has no response at all).
  for (size_t k = 0; k < n; ++k) {
    const long double p = plain[k];
    long double d = step[k];
    if (d * p <= 0) {
      d = p;
    } else if (std::fabs(d) > kMaxGain * std::fabs(p)) {
      d = kMaxGain * p;
    } else if (std::fabs(d) < kMinGain * std::fabs(p)) {
      d = kMinGain * p;
    }
    step[k] = std::clamp(d, -kMaxStep, kMaxStep);
  }
  return step;
}

}  // namespace kelmor
