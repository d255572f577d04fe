// Quantities of one unit drawn on one Y axis: a chart whose program chooses the axes puts
// "dH [J/mol]" and "dG [J/mol]" on one scale instead of one each, so that few scales
// stand beside the plot and the plot keeps its width.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "common/chart/core/chart_axes.h"

namespace kelmor {

// A quantity as its column header names it ("dS [J/mol K]", "K") and the Y axis (1..8)
// it has of its own.
struct AxisQuantity {
  std::string Title;
  int Axis = 1;
};

struct UnitAxes {
  // By quantity: the axis it is drawn on, its own or that of the first quantity before it
  // with the same unit in brackets. A title without brackets shares with none.
  std::vector<int> Axis;
  // By axis (0 unused): the names of its quantities and their unit, "dH, dG [J/mol]";
  // empty for an axis no quantity is drawn on.
  std::array<std::string, kAxisCount> Titles{};
};

UnitAxes AxesSharingUnits(const std::vector<AxisQuantity>& quantities);

}  // namespace kelmor
