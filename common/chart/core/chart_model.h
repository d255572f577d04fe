// The state of the chart window without its widgets: the axes and their unit scales,
// the curve attributes, the window colours, the time mode and the store of points that
// the programs feed. Colours are BGR integers (red in the low byte), as the settings
// files hold them.
#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/chart/core/chart_axes.h"

namespace kelmor {

// How a curve's line is drawn: two curves of one colour tell apart by it.
enum CurveDash { cdSolid = 0, cdDashed = 1, cdDotted = 2, cdDashDot = 3, cdDashDotDot = 4 };
inline constexpr int kCurveDashCount = 5;

struct TGrfCurveAttr {
  int32_t Color = 0;
  int Style = 1;     // 0 draws points, any other value lines
  int PenWidth = 1;  // 1 thin, 2 bold
  int MarkSize = 3;  // marker radius [px], 1..8
  bool Visible = false;
  int Dash = cdSolid;
};

// The initial colour of curve 1..90: a palette whose neighbours differ clearly, so that
// the curves of one axis (and the same quantity on the next axis) tell apart; 81..90 black.
int32_t DefaultCurveColor(int curve);
// The initial dash of curve 1..80: solid for the first twelve, then the next dash for each
// round of the palette, so that no two of the first sixty curves share colour and dash.
int DefaultCurveDash(int curve);

// A quantity drawn for several sources (phases, datasets), one axis box each: curve
// First + k gets the palette's colour k + 1 for k = 0..Count-1 and the dash of its source,
// so that a quantity keeps its colour and a source its dash.
class TGrfChart;
void ColorByQuantity(TGrfChart& chart, int first, int count, int dash);

// Axes 0..8 as a set (bit a for axis a).
using AxisSet = std::bitset<kAxisCount>;

// The room the texts around the plot need [px], measured by the renderer in the chart's
// fonts: the scale of each drawn Y axis (0: not drawn) and the margins of the plot.
struct ChartTextRoom {
  std::array<int, kAxisCount> YScale{};  // [0] unused
  int Left = 0;  // the least left margin, also without Y scales
  int Top = 0, Bottom = 0, Right = 0;
};

// Where the picture puts the plot [px]: left and top margin and the plot's size, and the
// x of each drawn Y axis' line (the first drawn axis on the plot's left edge, the next
// ones further left by the width of the scales between); 0 for an axis not drawn.
struct ChartLayout {
  int PictureWidth = 0, PictureHeight = 0;
  int Left = 0, Top = 96;
  int PlotWidth = 64, PlotHeight = 64;
  std::array<int, kAxisCount> AxisX{};
  AxisSet DrawnAxes;  // Y axes 1..8 with a scale
  bool Empty() const { return DrawnAxes.none(); }
};

// The plot takes all the picture the texts leave (at least one pixel each way).
ChartLayout LayoutChart(int picture_width, int picture_height, const ChartTextRoom& room);

class TGrfChart {
 public:
  static constexpr int kCapacityStep = 256;
  static constexpr double OneSecond = 1.0 / 86400.0;  // [d]

  TGrfChart();

  // Axes[0] is X, Axes[1..8] are Y1..Y8; Ranges[a] = To - From, refreshed by
  // RecomputeRanges after every change of From or To.
  GrfAxes Axes;
  std::array<double, kAxisCount> Ranges{};
  void RecomputeRanges();

  // Unit scale of Y axis n: a power of ten (-9..9 in steps of 3) and 10 to it; stored
  // values of the axis' curves are multiplied by it when drawn.
  std::array<int, kAxisCount> GrfAxisExponent{};
  std::array<double, kAxisCount> GrfAxisMultiplier{};
  // Exponents outside the scale list count as 0.
  void SetAxisExponent(int axis, int exponent);

  // Curves 1..90; entry 0 holds the defaults for new settings.
  std::array<TGrfCurveAttr, kCurveCount + 1> Curves;
  int DefaultStyle = 1;     // the "Style" menu: 0 points, 1 lines
  int DefaultPenWidth = 1;  // the "Pen" menu: 1 thin, 2 bold

  int32_t GrafBG = 0xFFFFFF;      // outside of the plot
  int32_t GrafFrame = 0x000000;   // frame and axis lines
  int32_t GrafScale = 0xC0C0C0;   // grid lines
  int32_t GrafFG = 0xFFFFFF;      // inside of the plot, axis boxes
  int32_t GrafFntCol = 0x000000;  // text
  int FramePenWidth = 1;

  std::string Caption;       // drawn above the plot when not empty
  std::string XDescription;  // replaces the X title under the plot when not empty
  // The text under the plot.
  const std::string& XTitle() const;

  // Time mode: TimeUnit 1, 60 or 3600 [s] shows X values (date-times) as seconds since
  // StartTime, the date and whole hour of the first point; 0 or -1 is off.
  int TimeUnit = 0;
  double StartTime = 0;
  bool TimeMode() const { return TimeUnit > 0; }
  // A new start time; the plot X of every stored point follows it.
  void SetStartTime(double start_time);
  // "t [s]", "t [min]", "t [h]", or "t " for another unit.
  static std::string TimeTitle(int time_unit);

  bool AutoSize = false;  // the auto-size button
  bool DefinitionChanged = false;
  bool SelectSetsAxis = true;  // "Select All" / "Deselect All" also switch the axis

  // The point store. AddValue with curve 0 appends a point with that X; with 1..90 sets
  // the curve's Y of the newest point; other numbers, or no point yet, change nothing.
  // A value that was never set for a point reads as missing and is not drawn.
  void ClearData();
  void AddValue(int curve, double value);
  int Count() const { return count_; }
  int Capacity() const { return capacity_; }
  double RawX(int point) const;
  double PlotX(int point) const;
  // NaN when not set.
  double Value(int point, int curve) const;

  int IncludedYAxisCount() const;
  AxisSet IncludedYAxes() const;

  // The pixel of (X, Y) on a plot of the given size for the axis: both axes' ranges above
  // 0 and finite, values above 0 on logarithmic axes, pixels within the integer range.
  struct Pixel {
    int X = 0, Y = 0;
  };
  std::optional<Pixel> MapToPlot(int axis, double x, double y, int plot_width,
                                 int plot_height) const;

 private:
  double PlotXOf(double raw_x) const;
  // Room in every point for the curves up to Curve.
  void WidenPoints(int curve);

  // Per point the raw X, and stride_ values: the plot X, then curves 1 to stride_ - 1.
  // Only the curves set so far take room, so that a long run of records with a curve or
  // two holds little more than its numbers; the curves above read as missing.
  std::vector<double> raw_x_;
  std::vector<double> values_;
  int stride_ = 1;
  int count_ = 0;
  int capacity_ = 0;
};

}  // namespace kelmor
