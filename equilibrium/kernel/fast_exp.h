// exp for the kernel's long doubles: the double routine where a double holds the
// result, which is several times faster and exact to 1e-15 relative there; the long
// double routine for the range beyond (activities down to 1e-4000 and less).
#pragma once

#include <cmath>

namespace kelmor {

inline long double ExpOf(long double x) {
  if (x > -700 && x < 700) return std::exp(static_cast<double>(x));
  return std::exp(x);
}

}  // namespace kelmor
