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

}  // namespace
}  // namespace kelmor
