#include "equilibrium/document/record_address.h"

#include <gtest/gtest.h>

namespace kelmor {
namespace {

TEST(RecordAddressTest, TextsAndTheirFields) {
  struct Case {
    TRecordAddress address;
    std::string text;
  };
  const Case cases[] = {
      {{rkState, 0, 0, 0}, "0x 00 00 00 00"},      // temperature as typed
      {{rkState, 0, 0, 25}, "0x 00 00 00 19"},     // calculation time [s]
      {{rkPhase, 1, 16, 0}, "0x 01 01 10 00"},     // pressure of gas 1
      {{rkPhase, 3, 2, 16}, "0x 01 03 02 10"},     // "out" of row 16 in liquid 1
      {{rkElement, 0, 26, 8}, "0x 02 00 1A 08"},   // Lagrange coefficient of element 26
      {{rkElement, 6, 255, 7}, "0x 02 06 FF 07"},  // the largest field that is decoded
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RecordAddressText(c.address), c.text);
    EXPECT_EQ(ParseRecordAddress(c.text), c.address) << c.text;
    EXPECT_EQ(ParseRecordAddress("  " + c.text + " "), c.address) << "trimmed";
  }
}

TEST(RecordAddressTest, OnlyFourteenCharactersAreDecoded) {
  // Row 256 makes a field of three digits.
  const std::string long_address = RecordAddressText({rkPhase, 3, 2, 256});
  EXPECT_EQ(long_address, "0x 01 03 02 100");
  EXPECT_EQ(ParseRecordAddress(long_address), std::nullopt);
  for (const char* text : {"", "0x 01 03 02 1", "0x 1 3 2 10", "garbage"})
    EXPECT_EQ(ParseRecordAddress(text), std::nullopt) << text;
  // A negative field shows as eight digits and is never decoded either.
  EXPECT_EQ(HexField(-1), "FFFFFFFF");
  EXPECT_EQ(HexField(10), "0A");
}

}  // namespace
}  // namespace kelmor
