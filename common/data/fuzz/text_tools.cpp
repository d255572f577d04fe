// The text and number tools: every reader of numbers and key values, and numbers written
// by the suite read back.
#include <cmath>

#include "common/data/text_tools.h"
#include "fuzz/fuzz_support.h"

using namespace kelmor;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text = fuzz::Text(data, size);
  const auto [key, line] = fuzz::SplitAt(text, '\n');

  const double x = TextToFloat(text);
  TextToExtended(text);
  fuzz::Require(IsFloatText(text) || x == 0, "text that is no number reads as 0");
  double tried = 0;
  if (!TryTextToFloat(text, tried)) fuzz::Require(tried == 0, "a failed parse gives 0");
  TryParseDecimal(text, tried);
  int n = 0;
  TryTextToInt(text, n);
  TextToInt(text);
  HexToInt(text);
  KeyText(key, line);
  KeyFloat(key, line);
  KeyInt(key, line);
  Trim(text);
  LowerAscii(text);

  // What the suite writes it reads back: 15 digits keep a double to 15 digits.
  if (std::isfinite(x) && (x == 0 || std::fabs(x) > 1e-300)) {
    const double back = TextToFloat(FloatToText(x));
    fuzz::Require(std::fabs(back - x) <= 1e-14 * std::fabs(x), "FloatToText reads back");
    for (int precision = 2; precision <= 18; precision += 8) FloatToTextF(x, precision, 0);
    FloatToText8(x);
  }
  return 0;
}
