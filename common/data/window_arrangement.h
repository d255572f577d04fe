// Where a program puts its windows in the space its main window leaves them: its own
// windows (phase windows, a table) stacked in a column, each as tall as its rows need,
// and the chart and the record table beside them, so that every window's menus and tool
// bars stay in view and the screen is used.
#pragma once

#include <vector>

namespace kelmor {

struct WindowBox {
  int Left = 0, Top = 0, Width = 0, Height = 0;  // [px]
  bool operator==(const WindowBox&) const = default;
};

struct WindowSize {
  int Width = 0, Height = 0;  // [px]
};

// Heights of windows stacked in Available pixels: each the height it wants when all fit;
// otherwise the tallest are cut first, to one common height, none below its least height
// (then the stack reaches beyond Available).
std::vector<int> StackHeights(const std::vector<int>& wanted, const std::vector<int>& least,
                              int available);

struct AreaRequest {
  WindowSize Area;                  // the room the windows share
  std::vector<WindowSize> Column;   // the sizes the column's windows want, top to bottom
  int LeastHeight = 90;             // [px] of a column window (title, tool bar, a row)
  int LeastChartWidth = 480;        // [px] for the chart beside the column
  int ChartPercent = 100;           // of the height beside the column; the records get the rest
  int StackedColumnPercent = 45;    // of the height at most for the column above the chart
};

struct AreaArrangement {
  std::vector<WindowBox> Column;
  WindowBox Chart;
  WindowBox Records;  // empty when the chart takes the whole height
  bool Beside = true;  // the chart stands beside the column, not below it
};

// The column at the left, as wide as its widest window wants; the chart to its right,
// over ChartPercent of the height, the records below it. Where the chart would get less
// than LeastChartWidth, the column goes on top (at most StackedColumnPercent of the
// height, full width) and the chart below it; the records then share the chart's row.
AreaArrangement ArrangeArea(const AreaRequest& request);

}  // namespace kelmor
