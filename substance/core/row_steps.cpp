/*
 * Yields row values one at a time, remembering between calls whether the 298.15 K row was inserted
 * and where the rows resume.
 */
#include "substance/core/row_steps.h"

#include <cmath>

namespace kelmor {

namespace {

constexpr double kTrefHundredths = 29815;

}  // namespace

double RoundHalfEven(double x) {
  const double low = std::floor(x);
  const double fraction = x - low;
  if (fraction > 0.5) return low + 1;
  if (fraction < 0.5) return low;
  return std::fmod(low, 2) == 0 ? low : low + 1;
}

bool PassesOverTref(double first, double last) {
  // Strict on both sides, so a step that starts or ends on 298.15 inserts nothing.
  return RoundHalfEven(100 * first) < kTrefHundredths && RoundHalfEven(100 * last) > kTrefHundredths;
}

double RowSteps::Next(double x, double step) {
  // After the inserted row the arguments are ignored: 290 by 10 gives 298.15, then the stored 300.
  if (resume_) {
    resume_ = false;
    return resume_x_;
  }
  if (insert_ && !inserted_ && PassesOverTref(x, x + step)) {
    resume_x_ = x + step;
    inserted_ = resume_ = true;
    return kTrefKelvin;
  }
  return x + step;
}

}  // namespace kelmor
