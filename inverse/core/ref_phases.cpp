/*
 * Holds the fixed names of the three reference phases and writes the header row of a phase's grid
 * from them.
 */
#include "inverse/core/ref_phases.h"

#include <array>
#include <string>

namespace kelmor {

namespace {

// Ordered by phase number less one, so a reordering here would rename the phases everywhere
// RefPhase is used.
constexpr std::array<RefPhaseInfo, kRefPhaseCount> kPhases = {{
    {"Gas", "Gases", "g"},
    {"Liquid", "Liquids", "l"},
    {"Solid", "Solids", "s"},
}};

}  // namespace

const RefPhaseInfo& RefPhase(int phase) {
  // The fallback keeps the index within the table, so callers get a valid reference for any
  // number.
  if (phase < kGasPhase || phase > kSolidPhase) phase = kGasPhase;
  return kPhases[static_cast<size_t>(phase - 1)];
}

void SetRefPhaseHeaders(StringGrid& grid, int phase) {
  GridUpdate update(grid);
  // Grids are only widened, never narrowed; columns beyond the six keep their headers.
  if (grid.ColCount() < kRefPhaseColumns) grid.SetColCount(kRefPhaseColumns);
  // Gases are measured as fugacities, condensed phases as activities.
  const bool gas = phase == kGasPhase;
  // The position in this array is the column number, so its order must match the column constants
  // of the window's commands.
  const std::array<std::string, kRefPhaseColumns> headers = {std::string(RefPhase(phase).Name),
                                                             gas ? "f (m)" : "a (m)",
                                                             "Ref.'s",
                                                             gas ? "f (c)" : "a (c)",
                                                             "Info.",
                                                             "Comment"};
  for (int col = 0; col < kRefPhaseColumns; ++col)
    grid.SetCell(col, 0, headers[static_cast<size_t>(col)]);
}

}  // namespace kelmor
