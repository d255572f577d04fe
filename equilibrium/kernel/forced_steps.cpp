#include "equilibrium/kernel/forced_steps.h"

#include <algorithm>
#include <cmath>

#include "equilibrium/kernel/dense_linear.h"

namespace kelmor {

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
  }
  // A phase whose activity stays below 1 and no longer answers its coefficient cannot
  // form: its coefficient goes beyond the limit at which the loop lets it go.
  std::vector<unsigned char> vanishing(n, 0);
  if (members == members_ && !previous_u_.empty()) {
    // Broyden: the matrix learns the response seen since the last pass.
    std::vector<long double> s(n), y(n);
    long double ss = 0;
    for (size_t k = 0; k < n; ++k) {
      s[k] = ln_gamma[k] - previous_u_[k];
      y[k] = ln_activity[k] - previous_e_[k];
      ss += s[k] * s[k];
      vanishing[k] = plain[k] > 0 && s[k] > 1 && std::fabs(y[k]) < 1e-2L * s[k];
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

  std::vector<long double> matrix = jacobian_, step = plain;
  if (!SolveDense(matrix, step, static_cast<int>(n), 1e-12L)) {
    for (size_t k = 0; k < n * n; ++k) jacobian_[k] = (k % (n + 1) == 0) ? 1 : 0;
    step = plain;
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
    if (vanishing[k]) step[k] = std::max(step[k], kBeyondLimit - ln_gamma[k]);
  }
  return step;
}

}  // namespace kelmor
