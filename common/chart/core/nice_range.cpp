#include "common/chart/core/nice_range.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace kelmor {

namespace {

// Rounding of exponents and mantissas, tolerant of the last bits that a division by a
// power of ten leaves (0.3 / 0.1 is 2.9999999999999996 and must read as 3).
double RoundTo(double x, bool up) {
  const double nearest = std::round(x);
  if (std::fabs(x - nearest) <= 1e-9 * std::max(1.0, std::fabs(x))) return nearest;
  return up ? std::ceil(x) : std::floor(x);
}

// M * 10^E, divided for negative E so that 3 and -1 give exactly 0.3.
double Scaled(double m, double e) {
  return e < 0 ? m / std::pow(10.0, -e) : m * std::pow(10.0, e);
}

struct Rounder {
  double E = 0;  // exponent of the last Nice
  double M = 0;  // mantissa of the last Nice

  double Nice(double x, bool up_exponent, bool up_mantissa) {
    if (x == 0) return 0;
    E = RoundTo(std::log10(std::fabs(x)), up_exponent);
    const double m = Scaled(x, -E);
    const double sign = m >= 0 ? 1 : -1;
    M = sign * RoundTo(std::fabs(m), up_mantissa);
    return Scaled(M, E);
  }
};

double Decade(double x, bool up) {
  return Scaled(1, RoundTo(std::log10(std::fabs(x)), up));
}

const double kDivisors[] = {1, 2, 4, 5, 10};

// The tightest of C, C/2, C/4, C/5, C/10 that still lies at or below the data value T
// (for a lower bound C below T), or C itself when C already holds T.
double StepIn(double c, double t) {
  // A bound that equals the data holds it; without this an upper bound equal to a
  // power-of-ten maximum fell to a fifth of it, below the data.
  if (c >= t) return c;
  for (int i = 1; i < 5; ++i)
    if (c / kDivisors[i] > t) return c / kDivisors[i - 1];
  return c / 5;
}

double FirstNotAbove(double c, double t) {
  for (double d : kDivisors)
    if (!(c / d > t)) return c / d;
  return c / 10;
}

int TileCount(double e) {
  const double n = std::fabs(std::round(e));
  return n <= 1 || n > 10 ? 10 : 2;
}

int RoundInt(double x) {
  return static_cast<int>(std::lround(x));
}

// Within the last bits that divisions by powers of ten leave.
bool NearInteger(double q) {
  return std::fabs(q - std::round(q)) <= 1e-9 * std::max(1.0, std::fabs(q));
}

bool IsRoundStep(double step) {
  if (!(step > 0) || !std::isfinite(step)) return false;
  const double e = std::floor(std::log10(step) + 1e-9);
  const double m = Scaled(step, -e);
  for (double round : {1.0, 2.0, 2.5, 5.0, 10.0})
    if (std::fabs(m - round) <= 1e-9 * round) return true;
  return false;
}

// Low and High moved out to multiples of the first step of 1, 2 or 5 times a power of ten
// that divides them into at most ten tiles: grid lines at -60, -40, ... 100 where the
// rules above gave -50 to 100 in 4 tiles of 37.5.
void RoundOutward(double& low, double& high, int& tiles) {
  const double least = (high - low) / 10;
  double e = std::floor(std::log10(least));
  for (int tries = 0; tries < 4; ++tries, ++e) {
    for (double m : {1.0, 2.0, 5.0}) {
      const double step = Scaled(m, e);
      if (step < least * (1 - 1e-9)) continue;
      const double first = std::floor(low / step + 1e-9);
      const double last = std::ceil(high / step - 1e-9);
      if (last - first > 10) continue;
      low = first * step;
      high = last * step;
      tiles = RoundInt(last - first);
      return;
    }
  }
}

}  // namespace

bool NiceRange(bool log, double a, double b, NiceRangeResult& result) {
  if (!std::isfinite(a) || !std::isfinite(b)) return false;
  double hi = std::max(a, b);
  double lo = std::min(a, b);
  const double hi_data = hi;
  const double lo_data = lo;
  if (hi == 0 && lo == 0) return false;
  if (log && !(lo > 0)) return false;
  int tiles = 1;
  Rounder r;

  if (lo == 0) {  // hi > 0
    hi = r.Nice(hi, false, true);
    tiles = RoundInt(r.M);
    if (tiles == 1) tiles = 10;
  } else if (hi == 0) {  // lo < 0
    lo = r.Nice(lo, true, true);
    tiles = TileCount(r.E);
    lo = StepIn(lo, lo_data);
  } else if (hi > 0 && lo < 0) {
    hi = StepIn(r.Nice(hi, true, true), hi_data);
    const int e1 = RoundInt(std::fabs(r.E));
    lo = StepIn(r.Nice(lo, true, true), lo_data);
    const int e2 = RoundInt(std::fabs(r.E));
    const double w = std::fabs(hi / lo);
    if (w >= 10 && !(-0.1 * hi > lo_data)) {
      lo = -0.1 * hi;
      tiles = 11;
    } else if (w <= 0.1 && !(-0.1 * lo < hi_data)) {
      hi = -0.1 * lo;
      tiles = 11;
    } else {
      tiles = e1 + e2;
    }
  } else if (hi > 0 && lo > 0 && log) {
    hi = Decade(hi, true);
    lo = Decade(lo, false);
    if (hi / lo < 1) lo = hi / 10;
    tiles = RoundInt(std::log10(hi) - std::log10(lo));
    if (tiles > 10) tiles = 10;
    hi = std::log(hi);
    lo = std::log(lo);
  } else if (hi > 0 && lo > 0) {
    hi = r.Nice(hi, false, true);
    const int m1 = RoundInt(r.M);
    if (hi_data / lo_data > 2) {
      lo = 0;
      tiles = m1;
    } else {
      lo = r.Nice(lo, false, false);
      const int m2 = RoundInt(r.M);
      lo = FirstNotAbove(lo, lo_data);
      tiles = std::abs(m1 - m2);
    }
    if (tiles < 2) tiles = 2;
  } else {  // hi < 0 and lo < 0
    hi = r.Nice(hi, false, false);
    const int e1 = RoundInt(r.E);
    const double nice_lo = r.Nice(lo, false, true);
    const int e2 = RoundInt(r.E);
    lo = StepIn(nice_lo, lo_data);
    if (lo_data / hi_data > 2) {
      hi = 0;
      tiles = std::abs(e2);
    } else {
      tiles = std::abs(e1);
    }
  }

  if (!std::isfinite(hi) || !std::isfinite(lo) || !(hi > lo)) return false;
  if (!log && !HasRoundTicks(lo, hi, tiles)) RoundOutward(lo, hi, tiles);
  result.High = hi;
  result.Low = lo;
  result.Tiles = tiles;
  return true;
}

bool HasRoundTicks(double low, double high, int tiles) {
  if (tiles < 1 || !(high > low)) return false;
  const double step = (high - low) / tiles;
  return IsRoundStep(step) && NearInteger(low / step);
}

int RoundTileCount(double low, double high, int fallback) {
  if (!std::isfinite(low) || !std::isfinite(high) || !(high > low)) return fallback;
  int aligned = 0, divided = 0;
  for (int tiles = 12; tiles >= 2; --tiles) {
    const double step = (high - low) / tiles;
    if (!IsRoundStep(step)) continue;
    if (NearInteger(low / step)) {
      aligned = tiles;
      break;
    }
    if (divided == 0 && tiles <= 10) divided = tiles;
  }
  if (aligned > 0) return aligned;
  return divided > 0 ? divided : fallback;
}

}  // namespace kelmor
