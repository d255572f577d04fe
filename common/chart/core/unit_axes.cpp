/*
 * Assigns axes in one pass and builds their titles in a second, because a title can only be joined
 * once each quantity's final axis is known. Units are compared as exact text, brackets included.
 */
#include "common/chart/core/unit_axes.h"

#include "common/data/text_tools.h"

namespace kelmor {

namespace {

struct NameAndUnit {
  std::string Name;
  std::string Unit;  // with its brackets; empty when the title has none
};

NameAndUnit Split(const std::string& title) {
  // The last brackets count, so earlier ones stay part of the name.
  const size_t open = title.rfind('[');
  const size_t close = title.rfind(']');
  if (open == std::string::npos || close == std::string::npos || close < open)
    return {Trim(title), {}};
  return {Trim(title.substr(0, open)), title.substr(open, close - open + 1)};
}

}  // namespace

UnitAxes AxesSharingUnits(const std::vector<AxisQuantity>& quantities) {
  UnitAxes result;
  std::vector<NameAndUnit> parts;
  for (const AxisQuantity& quantity : quantities) {
    const NameAndUnit part = Split(quantity.Title);
    int axis = quantity.Axis;
    for (size_t j = 0; j < parts.size(); ++j)
      if (!part.Unit.empty() && parts[j].Unit == part.Unit) {
        // Takes the axis already resolved for the earlier quantity; the first match therefore
        // decides for the whole group.
        axis = result.Axis[j];
        break;
      }
    parts.push_back(part);
    result.Axis.push_back(axis);
  }
  std::array<std::string, kAxisCount> units{};
  for (size_t i = 0; i < parts.size(); ++i) {
    const int axis = result.Axis[i];
    // An axis outside 1..8 stays in the result but gets no title.
    if (axis < 1 || axis >= kAxisCount) continue;
    std::string& title = result.Titles[static_cast<size_t>(axis)];
    if (!title.empty()) title += ", ";
    title += parts[i].Name.empty() ? quantities[i].Title : parts[i].Name;
    units[static_cast<size_t>(axis)] = parts[i].Unit;
  }
  for (int a = 1; a < kAxisCount; ++a)
    if (!result.Titles[static_cast<size_t>(a)].empty() && !units[static_cast<size_t>(a)].empty())
      result.Titles[static_cast<size_t>(a)] += " " + units[static_cast<size_t>(a)];
  return result;
}

}  // namespace kelmor
