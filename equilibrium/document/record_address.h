// A record address names one result quantity of a record variable, or one input value
// that a variation sets: "0x KK PP CC RR", fourteen characters, four fields of two
// upper-case hexadecimal digits in the order kind, phase slot, column, row.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kelmor {

inline constexpr size_t kRecordAddressLength = 14;

// Kinds (KK).
enum RecordAddressKind : int {
  rkState = 0,      // a state quantity of the system, RR its index
  rkPhase = 1,      // a phase quantity (RR 0, CC its index) or a substance value (RR the row)
  rkElement = 2,    // an element value, CC the element, RR the value index
};

struct TRecordAddress {
  int Kind = 0;    // KK
  int Phase = 0;   // PP: slot 1..8, 0 for the system and the input bar
  int Column = 0;  // CC
  int Row = 0;     // RR

  bool operator==(const TRecordAddress&) const = default;
};

// Two upper-case hexadecimal digits at least ("0A", "1A", "100").
std::string HexField(int value);
// "0x KK PP CC RR". A field above 255 makes the text longer than fourteen characters:
// such an address is written but never decoded.
std::string RecordAddressText(const TRecordAddress& address);
// The fields of the trimmed text when it has exactly fourteen characters; nothing else
// is decoded.
std::optional<TRecordAddress> ParseRecordAddress(std::string_view text);

}  // namespace kelmor
