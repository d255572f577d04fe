/*
 * Checks that SetRefPhaseHeaders writes the six headers of a phase into row 0 and leaves the other
 * rows alone, and that it widens a narrow grid but does not shrink a wide one. Phase numbers start
 * at 1, so the table of expected headers is indexed with phase - 1.
 */
#include "inverse/core/ref_phases.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kelmor {
namespace {

std::vector<std::string> HeaderRow(const StringGrid& grid) {
  std::vector<std::string> row;
  for (int col = 0; col < grid.ColCount(); ++col) row.push_back(grid.Cell(col, 0));
  return row;
}

TEST(RefPhases, GasIsMeasuredAsFugacityCondensedPhasesAsActivity) {
  const std::vector<std::vector<std::string>> expected = {
      {"Gas", "f (m)", "Ref.'s", "f (c)", "Info.", "Comment"},
      {"Liquid", "a (m)", "Ref.'s", "a (c)", "Info.", "Comment"},
      {"Solid", "a (m)", "Ref.'s", "a (c)", "Info.", "Comment"}};
  for (int phase = kGasPhase; phase <= kSolidPhase; ++phase) {
    StringGrid grid(6, 3);
    // A compound below the header shows that only row 0 is rewritten.
    grid.SetCell(0, 1, "CO2");
    SetRefPhaseHeaders(grid, phase);
    EXPECT_EQ(HeaderRow(grid), expected[static_cast<size_t>(phase - 1)]) << phase;
    EXPECT_EQ(grid.Cell(0, 1), "CO2");
    EXPECT_EQ(grid.RowCount(), 3);
  }
  EXPECT_EQ(RefPhase(kLiquidPhase).Title, "Liquids");
  EXPECT_EQ(RefPhase(kSolidPhase).Letter, "s");
}

TEST(RefPhases, AGridLoadedWithFewerColumnsGetsAllSixHeaders) {
  StringGrid grid(4, 2);
  SetRefPhaseHeaders(grid, kSolidPhase);
  EXPECT_EQ(grid.ColCount(), kRefPhaseColumns);
  // Column 5 exists only once the grid has grown from 4 to 6 columns.
  EXPECT_EQ(grid.Cell(5, 0), "Comment");
  StringGrid wide(8, 2);
  SetRefPhaseHeaders(wide, kGasPhase);
  EXPECT_EQ(wide.ColCount(), 8);
}

}  // namespace
}  // namespace kelmor
