// Number and text conversions that fix the suite's number convention: numbers are
// written with "." whatever the locale, read with "," or "."; text that is no
// number reads as 0. None of this goes through the C locale.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace kelmor {

struct DateTime {
  int year = 1899, month = 12, day = 30;
  int hour = 0, minute = 0, second = 0, millisecond = 0;
};

DateTime Now();

// '2024.03.07  09:05:00'
std::string DateTimeText(const DateTime& t);
// '09:05:00:7' (milliseconds without leading zeros)
std::string TimeText(const DateTime& t);
// A duration in seconds with its milliseconds, '0.025 s' or '1.005 s': the time-of-day
// form wrote 25 ms as '00:00:00:25', which reads as a quarter second.
std::string DurationText(std::chrono::steady_clock::duration duration);

// General format with Precision significant digits (2 to 18); Digits has no effect.
std::string FloatToTextF(long double x, int precision, int digits);
// The display format of numeric grid cells: 8 significant digits.
std::string FloatToText8(long double x);
// 15 significant digits.
std::string FloatToText(long double x);

double TextToFloat(std::string_view s);
long double TextToExtended(std::string_view s);
bool IsFloatText(std::string_view s);
// No trimming and no completion of a trailing "."; x is 0 on failure.
bool TryTextToFloat(std::string_view s, double& x);

// Strict: optional sign, digits with an optional fraction (".5" and "5." too), optional
// exponent; nothing else, no blanks. x is 0 on failure.
bool TryParseDecimal(std::string_view s, double& x);

// A value of a file as a number: trimmed, strict decimal (TryParseDecimal) and finite;
// nothing for "1,5", "0x10", "nan", "inf" or "1e400".
std::optional<double> FiniteDecimal(std::string_view s);

// Decimal text only: "0x10" is no number (16 would be another value than the one meant).
int TextToInt(std::string_view s);
// n is meaningful only on success.
bool TryTextToInt(std::string_view s, int& n);
// A colour value as files hold it: decimal, or hexadecimal after "0x", "$" or "x", whose
// text may carry the sign bit ("0xFF0000FF"); 0 when none.
bool TryTextToColor(std::string_view s, int& color);
int TextToColor(std::string_view s);
int HexToInt(std::string_view s);

// Values of "key<sep>value;" pairs; the key includes its separator ("n:", "T=").
std::string KeyText(std::string_view key, std::string_view line);
double KeyFloat(std::string_view key, std::string_view line);
int KeyInt(std::string_view key, std::string_view line);

// Leading and trailing blanks and control characters removed.
std::string_view TrimView(std::string_view s);
std::string Trim(std::string_view s);

// CR LF, CR and LF each become one blank: text that a file keeps on one line.
std::string OneLineText(std::string_view s);
// Longest text from a file that a window title or a one-line field shows [characters].
inline constexpr size_t kDisplayTextLimit = 200;
// Text from a file as a title or a one-line field shows it: on one line, and cut after
// kDisplayTextLimit characters (a UTF-8 character kept whole) with "..." behind, so that
// no file can make a widget lay out megabytes of text.
std::string OneLineForDisplay(std::string_view s);

// Lower case of the ASCII letters only; other bytes stay.
char LowerAscii(char c);
std::string LowerAscii(std::string_view s);

// The extension of FileName in lower case, with its dot ("" without one).
std::string LowerExtension(std::string_view file_name);
// The chosen name of a document, with Extension (".sub") appended when the documents'
// filter was chosen and the name does not already end in it (ignoring case).
std::string WithDocumentExtension(std::string_view file_name, std::string_view extension,
                                  bool document_filter);

// A relative Path against Base (the program's folder when Base is empty), "." and
// ".." resolved. Absolute paths, also Windows ones holding ":\", come back as they
// are. "\" is taken as a separator. The current directory is never changed.
std::string ExpandAppPath(std::string_view base, std::string_view path);

// The folder of the running program; tests may set it.
std::string ApplicationFolder();
void SetApplicationFolder(std::string folder);

}  // namespace kelmor
