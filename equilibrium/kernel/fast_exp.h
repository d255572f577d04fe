// exp and ln for the kernel's inner loops. FastExp is within one unit in the last place of a
// double (x = k ln 2 + r, exp(r) by a rational form in r*r) and inline without branches,
// so a loop over an array of exponents vectorises and pays no library call; ExpOf keeps
// long doubles, through FastExp where a double holds the result and the long double
// routine beyond (activities down to 1e-4000 and less).
#pragma once

#include <bit>
#include <cmath>
#include <cstdint>

namespace kelmor {

// Below this FastExp's scale leaves the normal doubles; above it the result overflows.
constexpr double kFastExpLimit = 708;

// For |x| <= kFastExpLimit.
inline double FastExp(double x) {
  constexpr double kLog2E = 1.44269504088896338700;
  // ln 2 in two parts: k times the first is exact for |k| < 2^11.
  constexpr double kLn2High = 6.93147180369123816490e-01;
  constexpr double kLn2Low = 1.90821492927058770002e-10;
  // Adding it rounds to an integer held in the low bits of the mantissa.
  constexpr double kRound = 0x1.8p52;
  constexpr double kP1 = 1.66666666666666019037e-01, kP2 = -2.77777777770155933842e-03,
                   kP3 = 6.61375632143793436117e-05, kP4 = -1.65339022054652515390e-06,
                   kP5 = 4.13813679705723846039e-08;
  const double rounded = x * kLog2E + kRound;
  const double k = rounded - kRound;
  const double high = x - k * kLn2High, low = k * kLn2Low, r = high - low;
  const double r2 = r * r;
  const double c = r - r2 * (kP1 + r2 * (kP2 + r2 * (kP3 + r2 * (kP4 + r2 * kP5))));
  const double y = 1 - ((low - (r * c) / (2 - c)) - high);
  const int64_t exponent = std::bit_cast<int64_t>(rounded) - std::bit_cast<int64_t>(kRound);
  return y * std::bit_cast<double>((exponent + 1023) << 52);
}

// x[k] = exp(x[k]) for |x[k]| <= kFastExpLimit: in blocks of four, which the compiler
// turns into vector instructions.
inline void FastExpInPlace(double* x, int n) {
  int k = 0;
  for (; k + 4 <= n; k += 4) {
    double* block = x + k;
    for (int j = 0; j < 4; ++j) block[j] = FastExp(block[j]);
  }
  for (; k < n; ++k) x[k] = FastExp(x[k]);
}

// ln x for a normal double x, to about 1e-14: the exponent from its bits, the mantissa
// taken into [sqrt(1/2), sqrt(2)) and its logarithm by the series of 2 atanh; without
// branches, so that a loop over an array vectorises.
inline double LnOfNormal(double x) {
  constexpr uint64_t kHalfSqrt2 = 0x3fe6a09e667f3bcdULL, kOne = 0x3ff0000000000000ULL;
  const uint64_t shifted = std::bit_cast<uint64_t>(x) + (kOne - kHalfSqrt2);
  const auto exponent = static_cast<int64_t>(shifted >> 52) - 0x3ff;
  const double m = std::bit_cast<double>((shifted & 0x000fffffffffffffULL) + kHalfSqrt2);
  const double t = (m - 1) / (m + 1), t2 = t * t;
  const double series =
      1 +
      t2 * (1.0 / 3 +
            t2 * (1.0 / 5 +
                  t2 * (1.0 / 7 + t2 * (1.0 / 9 + t2 * (1.0 / 11 + t2 * (1.0 / 13 + t2 / 15))))));
  constexpr double kLn2 = 0.69314718055994530942;
  return static_cast<double>(exponent) * kLn2 + 2 * t * series;
}

inline long double ExpOf(long double x) {
  if (x > -kFastExpLimit && x < kFastExpLimit) return FastExp(static_cast<double>(x));
  return std::exp(x);
}

}  // namespace kelmor
