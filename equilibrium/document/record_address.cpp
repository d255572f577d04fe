/*
 * Converts record addresses between their four numbers and the fixed-width text that the grids
 * store.
 */
#include "equilibrium/document/record_address.h"

#include "common/data/text_tools.h"

namespace kelmor {

std::string HexField(int value) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  // Unsigned, so that the shift brings in zeros and the loop ends for a negative value too.
  auto bits = static_cast<unsigned>(value);
  std::string text;
  do {
    text.insert(text.begin(), kDigits[bits & 0xF]);
    bits >>= 4;
  } while (bits != 0);
  if (text.size() < 2) text.insert(text.begin(), '0');
  return text;
}

std::string RecordAddressText(const TRecordAddress& address) {
  return "0x " + HexField(address.Kind) + " " + HexField(address.Phase) + " " +
         HexField(address.Column) + " " + HexField(address.Row);
}

std::optional<TRecordAddress> ParseRecordAddress(std::string_view text) {
  const std::string_view t = TrimView(text);
  if (t.size() != kRecordAddressLength) return std::nullopt;
  // The fields are taken by position, without checking the "0x" or the blanks: "0x 01 03 04 0A"
  // gives 1, 3, 4, 10.
  return TRecordAddress{HexToInt(t.substr(3, 2)), HexToInt(t.substr(6, 2)),
                        HexToInt(t.substr(9, 2)), HexToInt(t.substr(12, 2))};
}

}  // namespace kelmor
