/*
 * Decides from its text whether a cell input is empty, a formula, a number or plain text, and
 * turns cell numbers back into text.
 */
#include "common/sheet/typed_input.h"

#include "common/data/text_tools.h"

namespace kelmor {

TypedInput ClassifyTypedInput(std::string_view input) {
  TypedInput result;
  if (input.empty()) return result;
  // A lone "=" falls through and becomes Text.
  if (input.size() > 1 && input.front() == '=') {
    result.kind = TypedInput::Formula;
    return result;
  }
  double x = 0;
  std::string_view trimmed = TrimView(input);
  if (!trimmed.empty() && TryParseDecimal(trimmed, x)) {
    result.kind = TypedInput::Number;
    result.number = x;
    return result;
  }
  result.kind = TypedInput::Text;
  return result;
}

std::string CellNumberText(double value) {
  return FloatToText(value);
}

}  // namespace kelmor
