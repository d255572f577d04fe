/*
 * Converts between text and numbers, times, keyed settings and paths. Number reading passes
 * through ParseDecimal, with wrappers that differ in how much they tidy the text first and in what
 * they report on failure. Number writing rounds once to a digit string and exponent, then lays
 * those digits out without further arithmetic. Path expansion depends on one process-wide
 * application folder, which is detected on first use unless it was set before.
 */
#include "common/data/text_tools.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <limits>
#include <system_error>

namespace kelmor {

namespace {

std::string TwoDigits(int v) {
  std::string s = std::to_string(v);
  return s.size() < 2 ? "0" + s : s;
}

// Plain comparisons keep the test independent of the locale, and bytes of multibyte characters are
// no digits.
bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }

// Sign, digits with an optional fraction (".5" and "5." accepted), optional exponent.
bool IsDecimalNumber(std::string_view s) {
  size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  size_t mantissa = 0;
  while (i < s.size() && IsAsciiDigit(s[i])) ++i, ++mantissa;
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && IsAsciiDigit(s[i])) ++i, ++mantissa;
  }
  // At least one digit is needed on either side of the point, so "." and "-.e5" are refused.
  if (mantissa == 0) return false;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    size_t exponent = 0;
    while (i < s.size() && IsAsciiDigit(s[i])) ++i, ++exponent;
    if (exponent == 0) return false;
  }
  return i == s.size();
}

// The power of ten of the leading digit of a decimal number text (IsDecimalNumber): 2
// for "123", -3 for "0.00123", 5 for "1e5"; saturates far beyond any real's range.
long long DecimalOrder(std::string_view s) {
  const size_t e_pos = std::min(s.find_first_of("eE"), s.size());
  const std::string_view mantissa = s.substr(0, e_pos);
  const size_t dot = std::min(mantissa.find('.'), mantissa.size());
  const size_t first = mantissa.find_first_of("123456789");
  // A mantissa of zeros has no leading digit, and its exponent cannot make it anything but zero.
  if (first == std::string_view::npos) return 0;
  long long order = first < dot ? static_cast<long long>(dot - first) - 1
                                : -static_cast<long long>(first - dot);
  long long exponent = 0;
  if (e_pos < s.size()) {
    std::string_view digits = s.substr(e_pos + 1);
    const bool negative = !digits.empty() && digits.front() == '-';
    if (!digits.empty() && (digits.front() == '-' || digits.front() == '+')) digits.remove_prefix(1);
    // The cap keeps a very long exponent from overflowing while its sign still decides between
    // zero and infinity.
    for (char c : digits) exponent = std::min(exponent * 10 + (c - '0'), 1'000'000'000LL);
    if (negative) exponent = -exponent;
  }
  return order + exponent;
}

// Strict reading shared by the double and long double callers: no blanks, no comma, and the whole
// text must be a number. X is set to 0 on failure. The grammar check comes first because
// from_chars would also accept "inf" and "nan".
template <typename Real>
bool ParseDecimal(std::string_view s, Real& x) {
  x = 0;
  if (!IsDecimalNumber(s)) return false;
  // from_chars takes a leading minus but no plus.
  if (s.front() == '+') s.remove_prefix(1);
  Real v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // Out-of-range values are still numbers: from_chars leaves v untouched there.
  if (ec == std::errc::result_out_of_range) {
    // The decimal order tells the two range errors apart: "1e-400" has order -400 and becomes 0,
    // "1e400" has order 400 and becomes infinity. The sign is put back afterwards.
    v = DecimalOrder(s) < 0 ? Real(0) : std::numeric_limits<Real>::infinity();
    if (s.front() == '-') v = -v;
  } else if (ec != std::errc() || end != s.data() + s.size()) {
    return false;
  }
  x = v;
  return true;
}

// Steps of the lenient reading: trim, first "," to ".", complete a trailing ".",
// drop inner blanks.
std::string NormalizeNumberText(std::string_view s) {
  std::string t(TrimView(s));
  size_t comma = t.find(',');
  if (comma != std::string::npos) t[comma] = '.';
  size_t dot = t.find('.');
  // Without a point the position is 0, which equals the size just for empty text. So "5." becomes
  // "5.0" and blank text becomes "0", which is why the lenient readers take blank as zero and
  // IsFloatText accepts it.
  size_t position = dot == std::string::npos ? 0 : dot + 1;
  if (position == t.size()) t += '0';
  t.erase(std::remove(t.begin(), t.end(), ' '), t.end());
  return t;
}

// Gives -1 for other characters, which ParseInt refuses and HexToInt counts as 0.
int HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Hands out a reference so that the getter and the setter work on the same string.
std::string& ApplicationFolderStorage() {
  static std::string folder;
  return folder;
}

}  // namespace

DateTime Now() {
  // One clock reading supplies both the seconds and the milliseconds; two readings could straddle
  // a second and pair the wrong parts.
  auto now = std::chrono::system_clock::now();
  std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&seconds, &local);
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()) % 1000;
  return DateTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                  local.tm_min,         local.tm_sec,     static_cast<int>(ms.count())};
}

std::string DateTimeText(const DateTime& t) {
  return std::to_string(t.year) + "." + TwoDigits(t.month) + "." + TwoDigits(t.day) + "  " +
         TwoDigits(t.hour) + ":" + TwoDigits(t.minute) + ":" + TwoDigits(t.second);
}

std::string TimeText(const DateTime& t) {
  return TwoDigits(t.hour) + ":" + TwoDigits(t.minute) + ":" + TwoDigits(t.second) + ":" +
         std::to_string(t.millisecond);
}

// Expects a duration that is not negative. The remainder is padded to three places: 2045 ms gives
// 2 and "45", hence "2.045 s".
std::string DurationText(std::chrono::steady_clock::duration duration) {
  const long long ms = std::chrono::duration_cast<std::chrono::milliseconds>(duration).count();
  const std::string fraction = std::to_string(ms % 1000);
  return std::to_string(ms / 1000) + "." + std::string(3 - fraction.size(), '0') + fraction +
         " s";
}

namespace {

// A number rounded to significant digits: Digits[0].Digits[1]... times 10^Exponent.
struct RoundedDecimal {
  bool Negative = false;
  char Digits[24] = {};
  int Count = 0;
  int Exponent = 0;
};

// From to_chars' scientific form, "-1.2345e+05".
RoundedDecimal FromScientific(const char* text, const char* end, bool negative) {
  // Fills Digits without the point, so "-1.2345e+05" gives "12345" and exponent 5. The text must
  // contain an 'e', since the loop stops nowhere else.
  RoundedDecimal r;
  r.Negative = negative;
  const char* p = text;
  if (*p == '-') ++p;
  for (; *p != 'e'; ++p)
    if (*p != '.') r.Digits[r.Count++] = *p;
  ++p;
  // from_chars would refuse the plus sign of a positive exponent.
  if (*p == '+') ++p;
  std::from_chars(p, end, r.Exponent);
  return r;
}

// X = Hi + Lo exactly, Hi its nearest double, with Lo not 0: Hi's digits far beyond the
// ones kept and Lo's share of the last one kept tell the rounding of X, unless X lies
// too near a midpoint or a power of ten for a double's arithmetic to tell.
bool RoundedThroughDoubles(double hi, double lo, int precision, RoundedDecimal& r) {
  char probe[64];
  const double size = std::fabs(hi);
  // One digit before the point and precision + 18 after it make the precision + 19 digits read
  // below. Nineteen decimal digits are the longest run that surely fits in 64 bits.
  const auto [end, ec] = std::to_chars(probe, probe + sizeof probe, size,
                                       std::chars_format::scientific, precision + 18);
  if (ec != std::errc()) return false;
  // "d.ddd...e+05": the digits kept as Kept, the next 19 as Beyond.
  std::uint64_t kept = 0, beyond = 0;
  for (int i = 0; i < precision; ++i)
    kept = kept * 10 + static_cast<std::uint64_t>(probe[i == 0 ? 0 : i + 1] - '0');
  for (int i = precision; i < precision + 19; ++i)
    beyond = beyond * 10 + static_cast<std::uint64_t>(probe[i + 1] - '0');
  int exponent = 0;
  const char* e = probe + precision + 20;
  std::from_chars(e + (e[1] == '+' ? 2 : 1), end, exponent);
  // [units of the last digit kept] Lo / Hi * Kept, |Lo| below 2^-53 * 10^precision (at most
  // 111); Kept stands for Hi to within a unit, so the sum is good to 1e-13.
  const double shift = lo / hi * static_cast<double>(kept);
  const double units = static_cast<double>(beyond) * 1e-19 + shift;
  // Lo may be negative or exceed one unit, so the floor carries whole units into the kept digits
  // and leaves a fraction from 0 to 1 to round on.
  const double whole = std::floor(units);
  const double fraction = units - whole;
  constexpr double kDoubt = 1e-12;
  // Returning false is no error: the caller then uses the slower conversion of the long double
  // itself.
  if (fraction < kDoubt || fraction > 1 - kDoubt || std::fabs(fraction - 0.5) < kDoubt)
    return false;
  std::int64_t low = 1;
  for (int i = 1; i < precision; ++i) low *= 10;
  std::int64_t digits = static_cast<std::int64_t>(kept) + static_cast<std::int64_t>(whole);
  // In another decade the digits kept would be others.
  if (digits < low || digits >= 10 * low) return false;
  if (fraction > 0.5) ++digits;
  r.Negative = hi < 0;
  r.Exponent = exponent;
  // Rounding up can run through all the nines: with three digits, 999 and a fraction of 0.7 give
  // 1000, which is stored as 100 with the exponent raised by one.
  if (digits == 10 * low) {
    digits = low;
    ++r.Exponent;
  }
  r.Count =
      static_cast<int>(std::to_chars(r.Digits, r.Digits + sizeof r.Digits, digits).ptr - r.Digits);
  return true;
}

// Rounded once to Precision significant digits, as printf rounds a long double. Printf
// does it with big-number arithmetic; a long double that a double holds, or the sum of
// two doubles that tell its rounding, goes through the doubles' far faster conversion.
RoundedDecimal Rounded(long double x, int precision) {
  char text[64];
  const double hi = static_cast<double>(x);
  const double size = std::fabs(hi);
  // Far from the ends of the double range, Hi is finite and the remainder, some 16 or more orders
  // smaller, is still an exact double.
  if (size > 1e-280 && size < 1e280) {
    const double lo = static_cast<double>(x - hi);
    if (lo == 0) {
      const auto done =
          std::to_chars(text, text + sizeof text, hi, std::chars_format::scientific, precision - 1);
      if (done.ec == std::errc()) return FromScientific(text, done.ptr, hi < 0);
    } else if (RoundedDecimal r; RoundedThroughDoubles(hi, lo, precision, r)) {
      return r;
    }
  }
  const auto done =
      std::to_chars(text, text + sizeof text, x, std::chars_format::scientific, precision - 1);
  return FromScientific(text, done.ptr, x < 0);
}

}  // namespace

// Writes the shortest layout without trailing zeros. Zero of either sign gives "0", and NaN and
// infinities are handled first because the digit code expects a finite value.
std::string FloatToTextF(long double x, int precision, int /*digits*/) {
  if (std::isnan(x)) return "NAN";
  if (std::isinf(x)) return x < 0 ? "-INF" : "INF";
  if (x == 0) return "0";
  // The upper bound also keeps the digits within RoundedDecimal's buffer and the 64-bit arithmetic
  // of RoundedThroughDoubles.
  precision = std::clamp(precision, 2, 18);

  // Round once to the significant digits; the layout is then chosen on the rounded value.
  const RoundedDecimal r = Rounded(x, precision);
  const char* digits = r.Digits;
  int count = r.Count;
  while (count > 1 && digits[count - 1] == '0') --count;
  const int exponent = r.Exponent;

  char out[64];
  char* o = out;
  if (r.Negative) *o++ = '-';
  const auto put = [&o](const char* from, int n) {
    for (int i = 0; i < n; ++i) *o++ = from[i];
  };
  const auto zeros = [&o](int n) {
    for (int i = 0; i < n; ++i) *o++ = '0';
  };
  // Small and moderate exponents are written out, others get an 'E'. With precision 8, 99999999.7
  // has been rounded to digit 1 and exponent 8, so it is written "1E8".
  if (exponent >= -4 && exponent < precision) {
    if (exponent < 0) {
      // 0.00125 has digits "125" and exponent -3, so two zeros follow the point.
      put("0.", 2);
      zeros(-exponent - 1);
      put(digits, count);
    } else if (count <= exponent + 1) {
      // The digits end before the units place: 1500 has "15" and exponent 3, and two zeros fill it
      // up.
      put(digits, count);
      zeros(exponent + 1 - count);
    } else {
      put(digits, exponent + 1);
      *o++ = '.';
      put(digits + exponent + 1, count - exponent - 1);
    }
  } else {
    *o++ = digits[0];
    if (count > 1) {
      *o++ = '.';
      put(digits + 1, count - 1);
    }
    *o++ = 'E';
    o = std::to_chars(o, out + sizeof out, exponent).ptr;
  }
  return std::string(out, static_cast<size_t>(o - out));
}

std::string FloatToText8(long double x) { return FloatToTextF(x, 8, 6); }

std::string FloatToText(long double x) { return FloatToTextF(x, 15, 0); }

// Text that is no number gives 0, so callers who must tell it from a real zero need IsFloatText or
// a Try function.
double TextToFloat(std::string_view s) {
  double x = 0;
  ParseDecimal(NormalizeNumberText(s), x);
  return x;
}

// Parsed directly as long double, since going through TextToFloat would round to a double first.
long double TextToExtended(std::string_view s) {
  long double x = 0;
  ParseDecimal(NormalizeNumberText(s), x);
  return x;
}

// A number too large for a double still counts, since ParseDecimal turns it into infinity and
// succeeds.
bool IsFloatText(std::string_view s) {
  double x = 0;
  return ParseDecimal(NormalizeNumberText(s), x);
}

bool TryParseDecimal(std::string_view s, double& x) { return ParseDecimal(s, x); }

// Trims but keeps the comma strict, and refuses text such as "1e999" that overflows to infinity.
std::optional<double> FiniteDecimal(std::string_view s) {
  double x = 0;
  if (!ParseDecimal(TrimView(s), x) || !std::isfinite(x)) return std::nullopt;
  return x;
}

// Accepts a decimal comma but, unlike TextToFloat, no blanks and no empty text.
bool TryTextToFloat(std::string_view s, double& x) {
  std::string t(s);
  size_t comma = t.find(',');
  if (comma != std::string::npos) t[comma] = '.';
  return ParseDecimal(t, x);
}

namespace {

// Decimal text, or with Hexadecimal also "0x", "$" or "x" and hexadecimal digits.
bool ParseInt(std::string_view s, bool hexadecimal, int& n) {
  std::string_view t = TrimView(s);
  bool negative = false;
  if (!t.empty() && (t.front() == '-' || t.front() == '+')) {
    negative = t.front() == '-';
    t.remove_prefix(1);
  }
  int base = 10;
  if (!hexadecimal) {
  } else if (t.starts_with("0x") || t.starts_with("0X")) {
    base = 16;
    t.remove_prefix(2);
  } else if (t.starts_with("$") || t.starts_with("x") || t.starts_with("X")) {
    base = 16;
    t.remove_prefix(1);
  }
  if (t.empty()) return false;
  long long value = 0;
  for (char c : t) {
    int d = base == 16 ? HexDigitValue(c) : (IsAsciiDigit(c) ? c - '0' : -1);
    if (d < 0) return false;
    value = value * base + d;
    // Stopping at 32 bits inside the loop keeps the long long from overflowing on long input.
    if (value > 0xFFFFFFFFLL) return false;
  }
  if (negative) value = -value;
  // Hexadecimal text may carry the sign bit ("0xFF0000FF" colours); decimal text may not.
  if (base == 16 && value > std::numeric_limits<int>::max()) value -= 0x100000000LL;
  if (value > std::numeric_limits<int>::max() || value < std::numeric_limits<int>::min())
    return false;
  n = static_cast<int>(value);
  return true;
}

}  // namespace

bool TryTextToInt(std::string_view s, int& n) { return ParseInt(s, false, n); }

bool TryTextToColor(std::string_view s, int& color) { return ParseInt(s, true, color); }

int TextToColor(std::string_view s) {
  int color = 0;
  return TryTextToColor(s, color) ? color : 0;
}

int TextToInt(std::string_view s) {
  int n = 0;
  return TryTextToInt(s, n) ? n : 0;
}

// Needs no prefix, so "FF" gives 255. Nothing is refused: a character that is no hexadecimal digit
// counts as 0, so "1G" gives 16, and longer input keeps its low 32 bits.
int HexToInt(std::string_view s) {
  std::string_view t = TrimView(s);
  if (t.starts_with("0x")) t.remove_prefix(2);
  unsigned value = 0;
  for (char c : t) value = value * 16u + static_cast<unsigned>(std::max(0, HexDigitValue(c)));
  return static_cast<int>(value);
}

// Takes what lies between the first occurrence of the key and the next ';' or the line's end: key
// "P=" in "T=25;P=1" gives "1". A missing or empty key gives empty text.
std::string KeyText(std::string_view key, std::string_view line) {
  size_t at = line.find(key);
  if (key.empty() || at == std::string_view::npos) return {};
  std::string_view rest = line.substr(at + key.size());
  return std::string(rest.substr(0, rest.find(';')));
}

double KeyFloat(std::string_view key, std::string_view line) {
  if (key.empty() || line.find(key) == std::string_view::npos) return 0;
  return TextToFloat(KeyText(key, line));
}

int KeyInt(std::string_view key, std::string_view line) {
  size_t at = line.find(key);
  if (key.empty() || at == std::string_view::npos) return 0;
  if (at > 0) {
    char before = line[at - 1];
    // A letter just before the match means the key is the tail of a longer one, as "N=" is in
    // "MaxN=3", and the result is 0. Only the first occurrence is examined.
    if ((before >= 'A' && before <= 'Z') || (before >= 'a' && before <= 'z')) return 0;
  }
  int n = 0;
  return TryTextToInt(KeyText(key, line), n) ? n : 0;
}

// The result points into the caller's text and must not outlive it.
std::string_view TrimView(std::string_view s) {
  // The unsigned cast matters: as signed chars, UTF-8 bytes would be negative and be trimmed as
  // blanks.
  auto is_space = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
  while (!s.empty() && is_space(s.front())) s.remove_prefix(1);
  while (!s.empty() && is_space(s.back())) s.remove_suffix(1);
  return s;
}

std::string Trim(std::string_view s) { return std::string(TrimView(s)); }

std::string OneLineText(std::string_view s) {
  std::string line;
  line.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    // Dropping the '\r' of a pair lets the '\n' alone supply the blank, so "a\r\nb" becomes "a b"
    // with one blank.
    if (s[i] == '\r' && i + 1 < s.size() && s[i + 1] == '\n') continue;
    line += s[i] == '\r' || s[i] == '\n' ? ' ' : s[i];
  }
  return line;
}

std::string OneLineForDisplay(std::string_view s) {
  size_t characters = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    if ((static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) continue;  // inside a character
    // The cut falls on the first byte of the character past the limit, so no UTF-8 sequence is
    // split, and text of exactly the limit gets no dots.
    if (characters++ == kDisplayTextLimit) return OneLineText(s.substr(0, i)) + "...";
  }
  return OneLineText(s);
}

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::string LowerAscii(std::string_view s) {
  std::string t(s);
  for (char& c : t) c = LowerAscii(c);
  return t;
}

// Searches after the last slash of either kind, so a dot in a folder name is not taken for an
// extension. The dot is part of the result.
std::string LowerExtension(std::string_view file_name) {
  const size_t slash = file_name.find_last_of("/\\");
  const std::string_view name =
      slash == std::string_view::npos ? file_name : file_name.substr(slash + 1);
  const size_t dot = name.find_last_of('.');
  return dot == std::string_view::npos ? std::string() : LowerAscii(name.substr(dot));
}

std::string WithDocumentExtension(std::string_view file_name, std::string_view extension,
                                  bool document_filter) {
  std::string name(file_name);
  // The extension must bring its own dot. With ".dat", "Run.DAT" stays as it is and "run.v2"
  // becomes "run.v2.dat".
  if (document_filter && LowerExtension(name) != LowerAscii(extension)) name += extension;
  return name;
}

std::string ExpandAppPath(std::string_view base, std::string_view path) {
  // A path with a drive letter is returned untouched, backslashes included.
  if (path.find(":\\") != std::string_view::npos) return std::string(path);
  std::string p(path);
  std::replace(p.begin(), p.end(), '\\', '/');
  namespace fs = std::filesystem;
  fs::path relative(p);
  if (relative.is_absolute()) return relative.lexically_normal().string();
  std::string b(base);
  std::replace(b.begin(), b.end(), '\\', '/');
  fs::path folder = b.empty() ? fs::path(ApplicationFolder()) : fs::path(b);
  // A relative base hangs below the application folder: with "/opt/app", base "data" and path
  // "..\lib\x.dat" the result is "/opt/app/lib/x.dat". The normalising works on the text alone, so
  // the file need not exist.
  if (folder.is_relative()) folder = fs::path(ApplicationFolder()) / folder;
  return (folder / relative).lexically_normal().string();
}

std::string ApplicationFolder() {
  std::string& folder = ApplicationFolderStorage();
  // The folder is looked up once and kept. If the link to the executable cannot be read, the
  // working directory at that moment stands in.
  if (folder.empty()) {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    folder = ec ? std::filesystem::current_path().string() : exe.parent_path().string();
  }
  return folder;
}

// Setting an empty folder makes the next ApplicationFolder call detect it again.
void SetApplicationFolder(std::string folder) { ApplicationFolderStorage() = std::move(folder); }

}  // namespace kelmor
