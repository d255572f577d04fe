// FloatToTextF takes a double's conversion where that rounds as the long double's would;
// every text must stay the one the plain long double conversion gave, bit for bit, since
// tables, saved documents and their tests hold them. The reference below is that
// conversion with the layout written the straightforward way.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "common/data/text_tools.h"

namespace kelmor {
namespace {

std::string ReferenceText(long double x, int precision) {
  if (std::isnan(x)) return "NAN";
  if (std::isinf(x)) return x < 0 ? "-INF" : "INF";
  if (x == 0) return "0";
  precision = std::clamp(precision, 2, 18);
  char buffer[64];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::scientific,
                                 precision - 1);
  std::string_view sci(buffer, static_cast<size_t>(end - buffer));
  const bool negative = sci.front() == '-';
  if (negative) sci.remove_prefix(1);
  const size_t e_pos = sci.find('e');
  std::string digits;
  for (char c : sci.substr(0, e_pos))
    if (c != '.') digits += c;
  const int exponent = std::stoi(std::string(sci.substr(e_pos + 1)));
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  std::string out = negative ? "-" : "";
  if (exponent >= -4 && exponent < precision) {
    if (exponent < 0)
      return out + "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
    const size_t integer_digits = static_cast<size_t>(exponent) + 1;
    if (digits.size() <= integer_digits)
      return out + digits + std::string(integer_digits - digits.size(), '0');
    return out + digits.substr(0, integer_digits) + "." + digits.substr(integer_digits);
  }
  out += digits.substr(0, 1);
  if (digits.size() > 1) out += "." + digits.substr(1);
  return out + "E" + std::to_string(exponent);
}

// Values of every kind the tables write: doubles of any size, long double products of a
// double and a unit factor, long doubles with all 64 bits of mantissa, values a few steps
// from the midpoints of the rounding at every precision (ties included), and powers of
// ten with their neighbours.
std::vector<long double> GeneratedValues(int precision, std::mt19937_64& random) {
  std::vector<long double> values;
  std::uniform_int_distribution<int> binary_exponent(-1000, 1000);
  std::uniform_real_distribution<double> unit(1.0, 2.0);
  for (int i = 0; i < 6000; ++i) {
    const double d = std::ldexp(unit(random), binary_exponent(random));
    values.push_back(i % 2 ? d : -d);
  }
  const long double factors[] = {1 / 4.184L, 1e-3L, 1 / std::log(10.0L), 8.31446261815324L,
                                 1 / 3.0L};
  std::uniform_real_distribution<double> table_value(-5e5, 5e5);
  for (int i = 0; i < 6000; ++i) values.push_back(table_value(random) * factors[i % 5]);
  std::uniform_int_distribution<int> small_exponent(-140, 140);
  for (int i = 0; i < 3000; ++i)
    values.push_back(
        std::ldexp(static_cast<long double>(random() | (1ULL << 63)), small_exponent(random) - 63));
  std::uniform_int_distribution<std::int64_t> leading(1, 9);
  std::uniform_int_distribution<int> decimal_exponent(-30, 30);
  for (int i = 0; i < 1500; ++i) {
    long double digits = static_cast<long double>(leading(random));
    for (int k = 1; k < precision; ++k)
      digits = digits * 10 + static_cast<long double>(random() % 10);
    const int q = decimal_exponent(random);
    const long double midpoint = (digits + 0.5L) * std::pow(10.0L, q);
    long double below = midpoint, above = midpoint;
    values.push_back(midpoint);
    for (int step = 0; step < 3; ++step) {
      below = std::nextafter(below, 0.0L);
      above = std::nextafter(above, INFINITY);
      values.push_back(below);
      values.push_back(above);
    }
    const double near = static_cast<double>(midpoint);
    values.push_back(near);
    values.push_back(std::nextafter(near, 0.0));
    values.push_back(std::nextafter(near, INFINITY));
    values.push_back(static_cast<double>((digits + 0.5L) * std::pow(10.0L, std::min(q, 0) % 3)));
  }
  std::uniform_int_distribution<int> long_double_steps(1, 1024);
  for (int k = -40; k <= 40; ++k) {
    const long double power = std::pow(10.0L, k);
    for (long double v : {power, std::nextafter(power, 0.0L), std::nextafter(power, INFINITY)}) {
      values.push_back(v);
      values.push_back(static_cast<double>(v));
      values.push_back(std::nextafter(static_cast<double>(v), 0.0));
      values.push_back(std::nextafter(static_cast<double>(v), INFINITY));
    }
    // Long doubles on either side of the double nearest the power, as far as it reaches.
    const long double near = static_cast<double>(power);
    const long double step = std::ldexp(1.0L, std::ilogb(near) - 64);
    for (int i = 0; i < 12; ++i) {
      values.push_back(near - step * long_double_steps(random));
      values.push_back(near + step * long_double_steps(random));
    }
  }
  return values;
}

TEST(FloatToText, WritesWhatTheLongDoubleConversionWrote) {
  std::mt19937_64 random(20261214);
  for (int precision = 2; precision <= 18; ++precision) {
    int differ = 0;
    for (long double x : GeneratedValues(precision, random)) {
      for (long double value : {x, -x}) {
        const std::string expected = ReferenceText(value, precision);
        const std::string text = FloatToTextF(value, precision, 0);
        if (text == expected) continue;
        if (++differ <= 5)
          ADD_FAILURE() << "precision " << precision << ": " << text << " instead of " << expected;
      }
    }
    EXPECT_EQ(differ, 0) << "precision " << precision;
  }
  const long double edges[] = {1e-300L, 1e300L, 1e-320L, 1e-4000L, 1e4000L, 5e-5L,    99999999.5L,
                               0.5L,    2.5L,   1.25L,   1e-5L,    1e308L,  4.9e-324L};
  for (long double x : edges)
    for (int precision : {1, 2, 8, 15, 17, 18, 25})
      EXPECT_EQ(FloatToTextF(x, precision, 0), ReferenceText(x, precision)) << precision;
}

}  // namespace
}  // namespace kelmor
