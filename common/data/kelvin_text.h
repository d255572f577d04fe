// A temperature as the input fields hold it, in °C or K, made kelvin.
#pragma once

#include <string_view>

#include "common/data/physical_constants.h"
#include "common/data/text_tools.h"

namespace kelmor {

// [K] of a value read in °C or K.
inline double KelvinOf(double value, bool celsius) {
  return celsius ? value + kCelsiusOffset : value;
}
// [K]; a text that is no number reads as 0 (callers check it first where it matters).
inline double TextToKelvin(std::string_view text, bool celsius) {
  return KelvinOf(TextToFloat(text), celsius);
}

}  // namespace kelmor
