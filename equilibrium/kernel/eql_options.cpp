/*
 * Derives the step-shrinking factor from the iteration limit: 40000 gives 0.7, the default 98000
 * gives 0.99, clamped to 0.98.
 */
#include "equilibrium/kernel/eql_options.h"

#include <algorithm>

namespace kelmor {

double TEqlOptions::ApprFactorForLimit(int limit) {
  return std::clamp(limit / 100000.0 * 0.5 + 0.5, 0.5, 0.98);
}

void TEqlOptions::FollowIterLimit() {
  if (FastIteration) {
    ApprFactor = 0.5;
  } else if (AutoApprFactor) {
    ApprFactor = ApprFactorForLimit(IterLimit);
  }
  NotifyChanged();
}

}  // namespace kelmor
