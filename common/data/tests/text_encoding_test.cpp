#include "common/data/text_encoding.h"

#include <gtest/gtest.h>

#include <string>

namespace kelmor {
namespace {

// What the suite writes for a text, and that it reads back as written. Latin-1 stays the
// rule; only text whose Latin-1 bytes are also UTF-8 ("Â°C" gives C2 B0 43, "°C" in
// UTF-8) goes out in UTF-8.
TEST(TextEncoding, WrittenTextReadsBackAsWritten) {
  struct Case {
    const char* name;
    std::string text;   // UTF-8
    std::string bytes;  // in the file
    std::string read;   // read back
  } cases[] = {
      {"plain", "H2O 25 C", "H2O 25 C", "H2O 25 C"},
      {"Latin-1", "T [°C] é",
       "T [\xB0"
       "C] \xE9",
       "T [°C] é"},
      {"A circumflex, degree", "Â°C", "Â°C", "Â°C"},
      {"A tilde, copyright", "Ã©", "Ã©", "Ã©"},
      {"ambiguous and another accent", "Â°C é",
       "\xC2\xB0"
       "C \xE9",
       "Â°C é"},
      {"beyond Latin-1", "5 €", "5 ?", "5 ?"},
      {"ambiguous beyond Latin-1", "Â° €", "Â° ?", "Â° ?"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(EncodeFileText(c.text), c.bytes);
    EXPECT_EQ(DecodeFileText(c.bytes), c.read);
  }
}

// Files as other programs and older versions wrote them read as before.
TEST(TextEncoding, LatinOneAndUtf8FilesRead) {
  EXPECT_EQ(DecodeFileText("caf\xE9 \xB0"
                           "C"),
            "café °C");
  EXPECT_EQ(DecodeFileText("café °C"), "café °C");
  EXPECT_EQ(DecodeFileText("\xC0\xAF"), "À¯");  // an overlong sequence is no UTF-8
}

// A byte order mark in front of the first line of a UTF-8 file is no part of the text;
// anywhere else, and in a Latin-1 file, its bytes are characters like any other, so that
// opening and saving a Latin-1 file that starts with them loses none.
TEST(TextEncoding, ALeadingByteOrderMarkIsDroppedFromUtf8Only) {
  const std::string mark = "\xEF\xBB\xBF";
  EXPECT_EQ(DecodeFileText(mark + "[Information]"), "[Information]");
  EXPECT_EQ(DecodeFileText(mark + "caf\xC3\xA9"), "café");
  EXPECT_EQ(DecodeFileText(mark), "");
  EXPECT_EQ(DecodeFileText("a" + mark), "a" + mark);
  EXPECT_EQ(DecodeFileText(mark + "caf\xE9"), "ï»¿café");
  for (const std::string& latin1 : {mark + "caf\xE9", mark + mark + "\xBF"}) {
    std::string bytes = latin1;
    for (int round = 0; round < 3; ++round) bytes = EncodeFileText(DecodeFileText(bytes));
    EXPECT_EQ(bytes, latin1);
  }
}

// Only well-formed UTF-8 is read as UTF-8; any other byte sequence is Latin-1 and goes
// back to the file byte for byte, never as "?".
TEST(TextEncoding, OnlyWellFormedUtf8IsUtf8) {
  struct Case {
    const char* name;
    std::string bytes;
    bool utf8;
  } cases[] = {
      {"two-byte overlong", "\xC1\xBF", false},
      {"three-byte overlong", "\xE0\x9F\xBF", false},
      {"three-byte overlong of a slash", "\xE0\x80\xAF", false},
      {"four-byte overlong", "\xF0\x8F\xBF\xBF", false},
      {"first surrogate", "\xED\xA0\x80", false},
      {"last surrogate", "\xED\xBF\xBF", false},
      {"above U+10FFFF", "\xF4\x90\x80\x80", false},
      {"lead byte F5", "\xF5\x80\x80\x80", false},
      {"lead byte FF", "\xFF", false},
      {"sequence cut short", "\xE2\x82", false},
      {"U+0080", "\xC2\x80", true},
      {"U+0800", "\xE0\xA0\x80", true},
      {"U+D7FF", "\xED\x9F\xBF", true},
      {"U+E000", "\xEE\x80\x80", true},
      {"U+FFFF", "\xEF\xBF\xBF", true},
      {"U+10000", "\xF0\x90\x80\x80", true},
      {"U+10FFFF", "\xF4\x8F\xBF\xBF", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string bytes = "a " + c.bytes + " b";
    const std::string read = DecodeFileText(bytes);
    if (c.utf8) {
      EXPECT_EQ(read, bytes);
    } else {
      EXPECT_NE(read, bytes);  // taken as Latin-1, one character a byte
      EXPECT_EQ(read.size(), bytes.size() + c.bytes.size());
      EXPECT_EQ(EncodeFileText(read), bytes);
    }
  }
}

}  // namespace
}  // namespace kelmor
