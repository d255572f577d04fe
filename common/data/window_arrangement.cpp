/*
 * Computes window boxes from wanted sizes and the room available, in whole pixels and with no
 * state kept between calls. ArrangeArea first decides whether the chart fits beside the column,
 * which fixes the height the column may use, then lets StackHeights share that height out and
 * places the chart and records around the result.
 */
#include "common/data/window_arrangement.h"

#include <algorithm>
#include <numeric>

namespace kelmor {

std::vector<int> StackHeights(const std::vector<int>& wanted, const std::vector<int>& least,
                              int available) {
  const size_t n = wanted.size();
  std::vector<int> floor(n);
  // A window wanting less than its least height has the wanted height as its floor, and one
  // without an entry in least is not cut.
  for (size_t i = 0; i < n; ++i)
    floor[i] = std::min(wanted[i], i < least.size() ? least[i] : wanted[i]);
  auto heights_at = [&](int cap) {
    std::vector<int> heights(n);
    for (size_t i = 0; i < n; ++i) heights[i] = std::max(floor[i], std::min(wanted[i], cap));
    return heights;
  };
  auto total = [](const std::vector<int>& heights) {
    return std::accumulate(heights.begin(), heights.end(), 0);
  };
  const int tallest = n == 0 ? 0 : *std::max_element(wanted.begin(), wanted.end());
  if (total(heights_at(tallest)) <= available) return heights_at(tallest);
  // The largest common cap that fits: found by halving between nothing and the tallest.
  int low = 0, high = tallest;
  while (low < high) {
    // Rounded up so that the range shrinks: with low 4 and high 5 it tries 5, whereas rounding
    // down would try 4 and, if that fits, repeat forever.
    const int cap = (low + high + 1) / 2;
    if (total(heights_at(cap)) <= available)
      low = cap;
    else
      high = cap - 1;
  }
  // With floors of 90, wanted heights 300, 200 and 100 in 451 pixels give cap 175 and total 450,
  // so the first window gets the pixel left and ends at 176. If even cap 0 does not fit, the
  // floors stand and rest is negative.
  std::vector<int> heights = heights_at(low);
  // What the cap leaves over goes to the first windows still cut.
  int rest = available - total(heights);
  for (size_t i = 0; i < n && rest > 0; ++i) {
    const int more = std::min(rest, wanted[i] - heights[i]);
    if (more <= 0) continue;
    heights[i] += more;
    rest -= more;
  }
  return heights;
}

AreaArrangement ArrangeArea(const AreaRequest& request) {
  AreaArrangement result;
  const int width = std::max(1, request.Area.Width);
  const int height = std::max(1, request.Area.Height);
  int column_width = 0;
  std::vector<int> wanted;
  for (const WindowSize& size : request.Column) {
    column_width = std::max(column_width, size.Width);
    wanted.push_back(size.Height);
  }
  column_width = std::min(column_width, width);
  const std::vector<int> least(wanted.size(), request.LeastHeight);
  result.Beside = width - column_width >= request.LeastChartWidth;
  const int column_height =
      result.Beside ? height : std::max(request.LeastHeight, height * request.StackedColumnPercent / 100);
  const std::vector<int> heights = StackHeights(wanted, least, column_height);
  int top = 0;
  for (size_t i = 0; i < heights.size(); ++i) {
    const int own = std::min(request.Column[i].Width, result.Beside ? column_width : width);
    result.Column.push_back({0, top, own, heights[i]});
    top += heights[i];
  }
  if (result.Beside) {
    const int chart_width = width - column_width;
    const int chart_height = height * std::clamp(request.ChartPercent, 1, 100) / 100;
    result.Chart = {column_width, 0, chart_width, chart_height};
    if (chart_height < height)
      result.Records = {column_width, chart_height, chart_width, height - chart_height};
    return result;
  }
  // Floors can make the column taller than its share, so the chart's top is held LeastHeight above
  // the bottom edge: in 800 px with a least of 90, no lower than 710.
  const int below = std::min(top, height - request.LeastHeight);
  const int rest = std::max(request.LeastHeight, height - below);
  const int chart_width = width * std::clamp(request.ChartPercent, 1, 100) / 100;
  result.Chart = {0, below, chart_width, rest};
  if (chart_width < width) result.Records = {chart_width, below, width - chart_width, rest};
  return result;
}

}  // namespace kelmor
