/*
 * Pins down the conversions between text and numbers, times and paths. The number readers come in
 * a lenient form that returns 0 for unreadable text and a Try form that also reports success, and
 * they differ in how they treat blanks and empty text. Writing uses a point as decimal sign
 * whatever the process locale is. Tests that change the locale or the program folder, both shared
 * by the whole process, save the old value first and put it back at the end.
 */
#include "common/data/text_tools.h"

#include <clocale>
#include <filesystem>
#include <limits>
#include <string>

#include <gtest/gtest.h>

namespace kelmor {
namespace {

// One text with its expected result; value is 0 where the text is no number. The two tests using
// it apply different rules, so a case cannot simply be moved between them.
struct FloatCase {
  std::string text;
  double value;
  bool is_number;
};

TEST(TextToFloat, ReadsTheSuitesNumberConvention) {
  // A comma counts as decimal point, so "1,234.5" has two of them and is refused rather than read
  // as 1234.5. Blanks inside a number are dropped, and empty text counts as a valid 0.
  const FloatCase cases[] = {
      {"1,5", 1.5, true},       {" 2.5 ", 2.5, true},    {"5.", 5, true},
      {"", 0, true},            {"abc", 0, false},       {"1,234.5", 0, false},
      {"1 000", 1000, true},    {"-1.5e3", -1500, true}, {".5", 0.5, true},
      {"+7", 7, true},          {"1.2.3", 0, false},     {"1e", 0, false},
      {"\t3\r\n", 3, true},     {"inf", 0, false},       {"1E-3", 0.001, true},
      {"0x10", 0, false},       {"-", 0, false},         {"2.5E+2", 250, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("'" + c.text + "'");
    EXPECT_DOUBLE_EQ(TextToFloat(c.text), c.value);
    EXPECT_EQ(IsFloatText(c.text), c.is_number);
    EXPECT_EQ(static_cast<double>(TextToExtended(c.text)), c.value);
  }
}

// Needs a long double with a wider exponent than double, such as the 80-bit x87 format; double
// ends near 1.8E308.
TEST(TextToFloat, ExtendedKeepsItsRange) {
  EXPECT_GT(TextToExtended("1e4000"), 1e308L);
  EXPECT_EQ(TextToExtended("1e4000") / 1e3999L, 10.0L);
}

// The value decides, not the exponent as written: "0.001e400" is 1E397 and still overflows,
// "1000e-400" is 1E-397 and still becomes 0.
TEST(TextToFloat, NumbersBeyondTheRangeAreZeroOrInfinite) {
  const std::string tiny = "0." + std::string(400, '0') + "1";
  const std::string huge = "1" + std::string(400, '0');
  EXPECT_EQ(TextToFloat(tiny), 0.0);
  EXPECT_EQ(TextToFloat("-" + tiny), 0.0);
  EXPECT_EQ(TextToFloat("1e-400"), 0.0);
  EXPECT_EQ(TextToFloat("1000e-400"), 0.0);
  EXPECT_EQ(TextToFloat(huge), std::numeric_limits<double>::infinity());
  EXPECT_EQ(TextToFloat("-1e400"), -std::numeric_limits<double>::infinity());
  EXPECT_EQ(TextToFloat("0.001e400"), std::numeric_limits<double>::infinity());
}

TEST(TryTextToFloat, ConvertsOnlyTheFirstCommaAndDoesNotTrim) {
  const FloatCase cases[] = {
      {"5,25", 5.25, true}, {"", 0, false}, {" 2.5", 0, false}, {"1 000", 0, false},
      {"1,2,3", 0, false},  {"-0.5", -0.5, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("'" + c.text + "'");
    // Starts at a value no case expects, which proves that a failed conversion sets the variable
    // to 0. Empty text is a failure here, unlike in TextToFloat.
    double x = 99;
    EXPECT_EQ(TryTextToFloat(c.text, x), c.is_number);
    EXPECT_DOUBLE_EQ(x, c.value);
  }
}

// Numbers are decimal; only colour values may also be hexadecimal, as colour keys hold them.
TEST(TextToInt, ReadsDecimalTextAndColoursAlsoHexadecimal) {
  // colour_only marks hexadecimal forms, which TextToColor accepts and TextToInt reads as 0. Eight
  // digits fill all 32 bits and wrap into the sign: 0xFF0000FF is 4278190335, minus 4294967296
  // gives -16776961. A decimal number too large for int is refused instead.
  struct Case {
    std::string text;
    int value;
    bool ok;
    bool colour_only;
  } cases[] = {
      {"12.5", 0, false, false},   {" 42 ", 42, true, false},   {"0x1F", 31, true, true},
      {"$1F", 31, true, true},     {"x1f", 31, true, true},     {"X1F", 31, true, true},
      {"-17", -17, true, false},   {"+3", 3, true, false},      {"", 0, false, false},
      {"1 2", 0, false, false},    {"0xFF0000FF", -16776961, true, true},
      {"99999999999", 0, false, false},                         {"0x", 0, false, false},
      {"0x10", 16, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("'" + c.text + "'");
    const bool number = c.ok && !c.colour_only;
    EXPECT_EQ(TextToInt(c.text), number ? c.value : 0);
    EXPECT_EQ(TextToColor(c.text), c.ok ? c.value : 0);
    int n = 0;
    EXPECT_EQ(TryTextToInt(c.text, n), number);
    // The content of n is checked after success alone; nothing is laid down here for a failed
    // call.
    if (number) {
      EXPECT_EQ(n, c.value);
    }
    EXPECT_EQ(TryTextToColor(c.text, n), c.ok);
    if (c.ok) {
      EXPECT_EQ(n, c.value);
    }
  }
}

// "1G" is read as hexadecimal 10, thus 16. The caller gets no sign that a character was not a
// digit.
TEST(HexToInt, CountsUnknownCharactersAsZeroDigits) {
  const std::pair<std::string, int> cases[] = {
      {"0x1F", 31}, {"ff", 255}, {"0X10", 16}, {"1G", 16}, {"", 0}, {" 0x ", 0}, {"A", 10},
  };
  for (const auto& [text, value] : cases) EXPECT_EQ(HexToInt(text), value) << text;
}

// A key that is the tail of a longer word does not count, so "m:" is not found in "nm:5". A value
// runs up to the semicolon or the end of the text; KeyText keeps its blanks, whereas KeyFloat
// ignores them.
TEST(KeyValues, FindTheFirstOccurrenceOfTheKey) {
  EXPECT_EQ(KeyInt("n:", "n:12;m:4"), 12);
  EXPECT_EQ(KeyInt("m:", "n:12;m:4"), 4);
  EXPECT_EQ(KeyInt("m:", "nm:5"), 0);
  EXPECT_EQ(KeyInt("T=", "dT=5;T=7"), 0);  // only the first occurrence is looked at
  EXPECT_EQ(KeyInt("n:", "n:x;"), 0);
  EXPECT_EQ(KeyInt("q:", "n:1"), 0);
  EXPECT_EQ(KeyText("x:", "x: 7 ;"), " 7 ");
  EXPECT_EQ(KeyText("x:", "a:1;x:end"), "end");
  EXPECT_EQ(KeyText("y:", "x:1"), "");
  EXPECT_DOUBLE_EQ(KeyFloat("m:", "n:1; m: 2,5 ;"), 2.5);
  EXPECT_DOUBLE_EQ(KeyFloat("q:", "n:1"), 0);
}

TEST(FloatToText, UsesGeneralFormat) {
  // Eight significant digits, with trailing zeros removed. The exponent form starts below 0.0001
  // and where the rounded number needs more than eight digits before the point: 99999999.6 rounds
  // to 100000000 and so becomes 1E8.
  const std::pair<long double, std::string> text8[] = {
      {1234.567891L, "1234.5679"}, {0.5L, "0.5"},          {0.00005L, "5E-5"},
      {123456789.0L, "1.2345679E8"}, {0.0001L, "0.0001"},  {0, "0"},
      {-2.5L, "-2.5"},             {100, "100"},           {12345678, "12345678"},
      {99999999.6L, "1E8"},        {-0.000012345678L, "-1.2345678E-5"},
      {1e300L, "1E300"},           {298.15L, "298.15"},
  };
  for (const auto& [x, text] : text8) EXPECT_EQ(FloatToText8(x), text);
  EXPECT_EQ(FloatToText(0.1L), "0.1");
  EXPECT_EQ(FloatToText(1.0L / 3), "0.333333333333333");
  EXPECT_EQ(FloatToText(8.3143L), "8.3143");
  EXPECT_EQ(FloatToTextF(3.14159L, 3, 0), "3.14");
  EXPECT_EQ(FloatToTextF(3.14159L, 1, 0), "3.1");    // at least 2 digits
  EXPECT_EQ(FloatToTextF(1e4000L, 8, 0), "1E4000");  // extended range
}

TEST(FloatToText, IgnoresTheProcessLocale) {
  // A locale with a decimal comma must neither change writing nor reading.
  const char* candidates[] = {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "C.UTF-8"};
  // Copied into a string, because later setlocale calls may overwrite the buffer behind the
  // returned pointer.
  std::string previous = std::setlocale(LC_ALL, nullptr);
  bool comma_locale = false;
  for (const char* name : candidates) {
    if (std::setlocale(LC_ALL, name) && std::localeconv()->decimal_point[0] == ',') {
      comma_locale = true;
      break;
    }
  }
  EXPECT_EQ(FloatToText8(0.5L), "0.5");
  EXPECT_EQ(FloatToText(1234.25L), "1234.25");
  EXPECT_DOUBLE_EQ(TextToFloat("1.5"), 1.5);
  EXPECT_DOUBLE_EQ(TextToFloat("1,5"), 1.5);
  // Restored before the last check. The checks above are EXPECTs, so a failure among them cannot
  // skip this line and leave the locale changed for other tests.
  std::setlocale(LC_ALL, previous.c_str());
  // Without such a locale the conversions above would pass without proving anything, so its
  // absence counts as a failure.
  EXPECT_TRUE(comma_locale) << "no locale with a decimal comma: tools/install-deps.sh makes de_DE.UTF-8";
}

TEST(TimeStamps, UseTwoDigitFields) {
  // The fields are year, month, day, hour, minute, second and millisecond. TimeText does not pad
  // the last one, hence ":7".
  DateTime t{2024, 3, 7, 9, 5, 0, 7};
  EXPECT_EQ(DateTimeText(t), "2024.03.07  09:05:00");
  EXPECT_EQ(TimeText(t), "09:05:00:7");
  DateTime u{2026, 12, 31, 23, 59, 58, 123};
  EXPECT_EQ(DateTimeText(u), "2026.12.31  23:59:58");
  EXPECT_EQ(TimeText(u), "23:59:58:123");
}

TEST(TimeStamps, DurationsReadAsSecondsWithTheirMilliseconds) {
  using std::chrono::milliseconds;
  EXPECT_EQ(DurationText(milliseconds(25)), "0.025 s");
  EXPECT_EQ(DurationText(milliseconds(1005)), "1.005 s");
  EXPECT_EQ(DurationText(milliseconds(0)), "0.000 s");
  // Seconds are not split into minutes or hours, so 3723450 ms stays 3723.450 s.
  EXPECT_EQ(DurationText(milliseconds(3723450)), "3723.450 s");
}

// An empty base means the program folder. Backslashes in a relative path become slashes before
// ".." is resolved, so "..\data" leads from /opt/kelmor/bin to /opt/kelmor/data. A path with a
// drive letter or a leading slash ignores the base.
TEST(ExpandAppPath, ResolvesAgainstTheProgramFolder) {
  std::string saved = ApplicationFolder();
  SetApplicationFolder("/opt/kelmor/bin");
  auto cwd = std::filesystem::current_path();
  EXPECT_EQ(ExpandAppPath("", "data/x.tdb"), "/opt/kelmor/bin/data/x.tdb");
  EXPECT_EQ(ExpandAppPath("", "..\\data\\Kelmor.tdb"), "/opt/kelmor/data/Kelmor.tdb");
  EXPECT_EQ(ExpandAppPath("/home/u", "./a/../b.eql"), "/home/u/b.eql");
  EXPECT_EQ(ExpandAppPath("", "C:\\data\\x.tdb"), "C:\\data\\x.tdb");
  EXPECT_EQ(ExpandAppPath("/home/u", "/srv/x.tdb"), "/srv/x.tdb");
  EXPECT_EQ(std::filesystem::current_path(), cwd);  // never changed
  SetApplicationFolder(saved);
}

// The extension begins at the last dot after the last slash or backslash, so a dot in a folder
// name does not count. A document name gets its extension appended, not exchanged, when it has a
// different one and the flag is true; a match in other letter case is left as it is.
TEST(FileExtensions, LowerCaseWithDotAndAddedToDocumentNames) {
  struct Case {
    const char* name;
    const char* extension;  // LowerExtension of the name
  };
  const Case cases[] = {
      {"/d/N2.SUB", ".sub"}, {"/d.x/n2", ""}, {"C:\\d.x\\n2", ""}, {"n2.tar.JPG", ".jpg"},
      {"n2.", "."},          {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(LowerExtension(c.name), c.extension) << c.name;

  EXPECT_EQ(WithDocumentExtension("/d/n2.txt", ".sub", true), "/d/n2.txt.sub");
  EXPECT_EQ(WithDocumentExtension("/d/n2.SUB", ".sub", true), "/d/n2.SUB");
  EXPECT_EQ(WithDocumentExtension("/d/n2.txt", ".sub", false), "/d/n2.txt");
  EXPECT_EQ(WithDocumentExtension("/d.x/n2", ".req", true), "/d.x/n2.req");
}

}  // namespace
}  // namespace kelmor
