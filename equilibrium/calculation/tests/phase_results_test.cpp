// The units of the result columns, against figures worked by hand.
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "equilibrium/calculation/phase_results.h"

namespace kelmor {
namespace {

TEST(PhaseResults, AmountsShowInTheChosenUnitAndVolumesAreLeftToTheGas) {
  struct Case {
    TAmountUnit unit;
    const char* shown;
  };
  // 2 mol of water, 36.03 g.
  const Case cases[] = {
      {auMol, "2"},  {auGram, "36.03"},  {auKilogram, "0.03603"}, {auPound, "0.079432968"},
      {auLitre, ""}, {auCubicMetre, ""}, {auCubicFoot, ""},       {auNormalCubicMetre, ""}};
  for (const Case& c : cases) EXPECT_EQ(OutputAmountText(c.unit, 2, 36.03L), c.shown) << c.unit;
}

TEST(PhaseResults, OneMoleOfIdealGasAtTheNormalStateFillsItsMolarVolume) {
  const long double r = 8.31446L;  // [J/(mol K)]
  // 22.414 l at 0 °C and one atmosphere, however it is reached.
  const long double v = GasVolume(1, 1, r, 273.15L, 1.01325L);
  EXPECT_NEAR(static_cast<double>(v), 0.0224140, 1e-6);
  EXPECT_NEAR(static_cast<double>(NormalGasVolume(1, 1, r)), 0.0224140, 1e-6);
  EXPECT_NEAR(static_cast<double>(VolumeInUnit(v, auLitre)), 22.4140, 1e-3);
  EXPECT_NEAR(static_cast<double>(VolumeInUnit(v, auCubicFoot)), 0.79156, 1e-4);
  EXPECT_EQ(VolumeInUnit(v, auCubicMetre), v);
  // Twice the pressure halves it, a compressibility scales it.
  EXPECT_NEAR(static_cast<double>(GasVolume(1, 0.9L, r, 273.15L, 2 * 1.01325L) / v), 0.45, 1e-15);
}

TEST(PhaseResults, ASlotShowsItsOwnKernelSubstancesAsFarAsItsGridHasRows) {
  // Three gases, no second gas, two liquids; slot 3's grid shows only one row.
  const std::array<int, 4> ends = {0, 3, 3, 5};
  struct Case {
    int slot;
    int grid_rows;  // row 0, the headers, included
    int first, last;
  };
  const Case cases[] = {{1, 4, 1, 3}, {1, 6, 1, 3}, {2, 2, 4, 3}, {3, 2, 4, 4}, {3, 3, 4, 5}};
  for (const Case& c : cases) {
    const SlotKernelRows rows = KernelRowsOfSlot(ends, c.slot, StringGrid(10, c.grid_rows));
    EXPECT_EQ(rows.First, c.first) << "slot " << c.slot << ", " << c.grid_rows << " rows";
    EXPECT_EQ(rows.Last, c.last) << "slot " << c.slot << ", " << c.grid_rows << " rows";
  }
}

}  // namespace
}  // namespace kelmor
