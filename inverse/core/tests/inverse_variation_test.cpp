/*
 * Checks how variation rows are read into variables and then stepped. The tests build a grid, read
 * it with ReadInverseVariables and look at Error first; when it is empty, InverseStepCount gives
 * the number of steps and InverseStepValues the values of one step, counted from 1, in row order.
 */
#include "inverse/core/inverse_variation.h"

#include <gtest/gtest.h>

#include "equilibrium/document/eql_variation.h"

namespace kelmor {
namespace {

// Cells 1 to 4 go to the four columns from vcBegin on, cells 0 and 5 to AddVariationRow, so each
// row needs six cells.
StringGrid Variation(const std::vector<std::vector<std::string>>& rows) {
  StringGrid grid = NewVariationGrid();
  for (const auto& row : rows) AddVariationRow(grid, row[0], row[5]);
  for (size_t r = 0; r < rows.size(); ++r)
    for (int c = 1; c <= 4; ++c)
      grid.SetCell(vcBegin + c - 1, static_cast<int>(r) + 1, rows[r][static_cast<size_t>(c)]);
  return grid;
}

TEST(InverseVariation, DecadesRunThroughThePowersOfTen) {
  const StringGrid grid =
      Variation({{"CO | Gas f(c)", "0.001", "0.001", "10", "dlogX", "0x 01 01 01 04"},
                 {"CO2 | Gas f(c)", "", "", "", "1", "0x 01 01 01 03"}});
  StringGrid g = grid;
  // Row 2 has no limits of its own and follows row 1: with factor 2 it gives 0.02 at step 2.
  g.SetCell(vcFactor, 2, "2");
  const InverseVariationRead read = ReadInverseVariables(g);
  ASSERT_TRUE(read.Error.empty()) << read.Error;
  ASSERT_EQ(read.Vars.size(), 2u);
  EXPECT_EQ(read.Vars[0].WW, 1);
  EXPECT_EQ(read.Vars[0].CC, 1);
  EXPECT_EQ(read.Vars[0].RR, 4);
  ASSERT_EQ(InverseStepCount(read.Vars), 5);
  const double expected[] = {0.001, 0.01, 0.1, 1, 10};
  for (int s = 1; s <= 5; ++s) {
    const std::vector<double> v = InverseStepValues(read.Vars, s);
    // The quotient puts the same relative tolerance on 0.001 as on 10.
    EXPECT_NEAR(v[0] / expected[s - 1], 1, 1e-12) << s;
    EXPECT_NEAR(v[1], 2 * v[0], 1e-15) << "the dependent row follows twice its value";
  }
}

TEST(InverseVariation, ADecadeWithoutAPositiveStepCannotRun) {
  for (const char* step : {"0", "-0.1", ""}) {
    const InverseVariationRead read =
        ReadInverseVariables(Variation({{"CO", "0.001", step, "10", "dlogX", "0x 01 01 01 04"}}));
    EXPECT_FALSE(read.Error.empty()) << step;
  }
}

TEST(InverseVariation, TemperaturesBelowZeroAreKeptOtherValuesStopAtZero) {
  const InverseVariationRead read = ReadInverseVariables(
      Variation({{"T", "-40", "10", "40", "", "0x 00 00 00 00"},
                 {"H2 | Gas f(c)", "0.2", "-0.1", "-1", "", "0x 01 01 01 01"}}));
  ASSERT_TRUE(read.Error.empty());
  // The longer row sets the count: T needs 9 values from -40 to 40, H2 needs 13 from 0.2 down to
  // -1.
  EXPECT_EQ(InverseStepCount(read.Vars), 13);
  EXPECT_EQ(InverseStepValues(read.Vars, 1), (std::vector<double>{-40, 0.2}));
  // Three steps on, T is -40 + 30 = -10, and H2 would be 0.2 - 0.3 = -0.1.
  const std::vector<double> fourth = InverseStepValues(read.Vars, 4);
  EXPECT_DOUBLE_EQ(fourth[0], -10);
  EXPECT_EQ(fourth[1], 0) << "a fugacity never goes below 0";
  EXPECT_DOUBLE_EQ(InverseStepValues(read.Vars, 13)[0], 40) << "held at the limit";
}

}  // namespace
}  // namespace kelmor
