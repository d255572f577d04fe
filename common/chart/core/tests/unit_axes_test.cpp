#include "common/chart/core/unit_axes.h"

#include <gtest/gtest.h>

namespace kelmor {
namespace {

// The seven reaction quantities on their own axes 1..7, as the table heads them.
std::vector<AxisQuantity> ReactionQuantities(const std::string& per_degree) {
  return {{"dH [J/mol]", 1},       {"dS [J/mol K]", 2},   {"dG [J/mol]", 3},
          {"K", 4},                {"P dVg [J/mol]", 5},  {"T dS [J/mol]", 6},
          {"dCp [J/mol " + per_degree + "]", 7}};
}

TEST(AxesSharingUnits, PutsQuantitiesOfOneUnitOnTheFirstOnesAxis) {
  const UnitAxes axes = AxesSharingUnits(ReactionQuantities("K"));
  EXPECT_EQ(axes.Axis, (std::vector<int>{1, 2, 1, 4, 1, 1, 2}));
  EXPECT_EQ(axes.Titles[1], "dH, dG, P dVg, T dS [J/mol]");
  EXPECT_EQ(axes.Titles[2], "dS, dCp [J/mol K]");
  EXPECT_EQ(axes.Titles[4], "K");
  for (int a : {3, 5, 6, 7, 8}) EXPECT_EQ(axes.Titles[static_cast<size_t>(a)], "") << a;
}

TEST(AxesSharingUnits, DifferentUnitsAndTitlesWithoutUnitStayApart) {
  // Per degree Celsius is written as a unit of its own.
  EXPECT_EQ(AxesSharingUnits(ReactionQuantities("C")).Axis,
            (std::vector<int>{1, 2, 1, 4, 1, 1, 7}));
  const UnitAxes bare = AxesSharingUnits({{"K", 1}, {"Q", 2}, {"Cp[J/mol K]", 3}, {"S[J/mol K]", 4}});
  EXPECT_EQ(bare.Axis, (std::vector<int>{1, 2, 3, 3}));
  EXPECT_EQ(bare.Titles[3], "Cp, S [J/mol K]");
}

}  // namespace
}  // namespace kelmor
