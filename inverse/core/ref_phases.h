// The three reference phases of the inverse calculator, by the phase number that every
// unit of Zentrov uses: 1 gas, 2 liquid, 3 solid. Each has one grid of six columns:
// compound, measured fugacity [bar] or activity, reference mark, computed value, note,
// comment.
#pragma once

#include <string_view>

#include "common/data/string_grid.h"

namespace kelmor {

inline constexpr int kGasPhase = 1;
inline constexpr int kLiquidPhase = 2;
inline constexpr int kSolidPhase = 3;
inline constexpr int kRefPhaseCount = 3;
inline constexpr int kRefPhaseColumns = 6;

struct RefPhaseInfo {
  std::string_view Name;    // "Gas": the header of column 0 and the menu item
  std::string_view Title;   // "Gases": the compound dialog's phase name
  std::string_view Letter;  // "g": the state letter of the compound dialog
};

// Phase 1..3; anything else is the gas phase.
const RefPhaseInfo& RefPhase(int phase);

// Row 0 of the phase's grid: the phase name, "f (m)" or "a (m)", "Ref.'s", "f (c)" or
// "a (c)", "Info.", "Comment". A grid with fewer columns gets the six.
void SetRefPhaseHeaders(StringGrid& grid, int phase);

}  // namespace kelmor
