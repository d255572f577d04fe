// The physical constants and unit factors of the suite, each named once.
#pragma once

namespace kelmor {

inline constexpr double kCelsiusOffset = 273.15;  // [K] at 0 °C
// The normal state of a gas volume "Nm3": 0 °C and one atmosphere.
inline constexpr double kNormalT = kCelsiusOffset;  // [K]
inline constexpr double kNormalP = 1.01325;         // [bar]
inline constexpr double kNormalPressure = 101325;   // [Pa]
inline constexpr double kPascalPerBar = 100000;
inline constexpr double kGramPerPound = 453.59;
inline constexpr double kCubicFootPerCubicMetre = 35.316;

}  // namespace kelmor
