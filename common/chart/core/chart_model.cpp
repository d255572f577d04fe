/*
 * Keeps the chart's points in one flat array and turns their values into pixels. A value for curve
 * 0 opens a point and later values fill that newest point, so a record has to be fed X first. The
 * raw X is kept beside the plotted one, which lets the plot X be worked out again when the start
 * time moves. The layout yields the plot's size, and the mapping takes such a size together with
 * the axis bounds.
 */
#include "common/chart/core/chart_model.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "common/chart/core/chart_time.h"

namespace kelmor {

namespace {

constexpr int kPaletteSize = 12;

}  // namespace

// Curve 13 starts the palette again with blue; numbers outside 1..80, entry 0 among them, give
// black.
int32_t DefaultCurveColor(int curve) {
  // BGR; twelve hues of like weight on white, none black or grey (the frame, the grid and
  // the texts), so that neighbours and curve n and n + 10 (the same place on the next
  // axis) differ clearly too.
  static constexpr int32_t palette[kPaletteSize] = {
      0xB27200,  // blue
      0x005ED5,  // vermilion
      0x739E00,  // bluish green
      0xA779CC,  // reddish purple
      0x009FE6,  // orange
      0x006400,  // dark green
      0xE9B456,  // sky blue
      0x000080,  // maroon
      0x9A3D6A,  // violet
      0x009999,  // olive
      0x2A2AA5,  // brown
      0xB469FF,  // pink
  };
  if (curve >= 1 && curve <= kDrawnCurveCount) return palette[(curve - 1) % kPaletteSize];
  return 0x000000;
}

// Integer division counts the full palette rounds: curves 1 to 12 give 0, curve 13 gives 1
// (dashed), and curve 61 gives 5 % 5 = 0, solid again.
int DefaultCurveDash(int curve) {
  if (curve < 1 || curve > kDrawnCurveCount) return cdSolid;
  return (curve - 1) / kPaletteSize % kCurveDashCount;
}

// The colour follows k and not the curve number: first 11 and count 3 give curves 11 to 13 the
// colours of curves 1 to 3. Numbers outside 1..80 are passed over but still use up their colour.
void ColorByQuantity(TGrfChart& chart, int first, int count, int dash) {
  for (int k = 0; k < count; ++k) {
    const int curve = first + k;
    if (curve < 1 || curve > kDrawnCurveCount) continue;
    chart.Curves[curve].Color = DefaultCurveColor(k + 1);
    chart.Curves[curve].Dash = dash;
  }
}

TGrfChart::TGrfChart() : Axes(DefaultAxes()) {
  for (int n = 0; n <= kCurveCount; ++n) {
    Curves[n].Color = DefaultCurveColor(n);
    Curves[n].Dash = DefaultCurveDash(n);
  }
  // The loop gave entry 0 black, as for a number that is not drawn; the defaults start with the
  // first palette colour instead.
  Curves[0].Color = DefaultCurveColor(1);
  GrfAxisExponent.fill(0);
  GrfAxisMultiplier.fill(1.0);
  capacity_ = kCapacityStep;
  raw_x_.resize(static_cast<size_t>(capacity_));
  values_.resize(static_cast<size_t>(capacity_));
  RecomputeRanges();
}

void TGrfChart::RecomputeRanges() {
  for (int a = 0; a < kAxisCount; ++a) Ranges[a] = Axes[a].To - Axes[a].From;
}

// Exponent and multiplier are set together so that they cannot disagree. An exponent of 4 is not
// in the list and is stored as 0 with the multiplier 1.
void TGrfChart::SetAxisExponent(int axis, int exponent) {
  if (axis < 0 || axis >= kAxisCount) return;
  if (!IsScaleExponent(exponent)) exponent = 0;
  GrfAxisExponent[axis] = exponent;
  GrfAxisMultiplier[axis] = ScaleMultiplier(exponent);
}

const std::string& TGrfChart::XTitle() const {
  return XDescription.empty() ? Axes[0].Title : XDescription;
}

std::string TGrfChart::TimeTitle(int time_unit) {
  switch (time_unit) {
    case 1:
      return "t [s]";
    case 60:
      return "t [min]";
    case 3600:
      return "t [h]";
    default:
      return "t ";
  }
}

// Time mode yields seconds whatever the unit: half a day after the start is 0.5 / (1 / 86400) =
// 43200, also when TimeUnit is 3600.
double TGrfChart::PlotXOf(double raw_x) const {
  return TimeMode() ? (raw_x - StartTime) / OneSecond : raw_x;
}

// Works from the raw X and not from the old plot X, so repeated changes add up no rounding errors.
void TGrfChart::SetStartTime(double start_time) {
  StartTime = start_time;
  for (size_t i = 0; i < static_cast<size_t>(count_); ++i)
    values_[i * static_cast<size_t>(stride_)] = PlotXOf(raw_x_[i]);
}

// Only the count drops; the room and the stride stay for the next run. In time mode the next first
// point sets StartTime anew.
void TGrfChart::ClearData() {
  count_ = 0;
}

// Lays the points out again with curve + 1 values each. Needs a curve at or above the current
// stride, since the copy takes stride_ values into the new, wider row. From stride 1 to curve 3,
// point 2 moves from index 2 to index 8.
void TGrfChart::WidenPoints(int curve) {
  const auto stride = static_cast<size_t>(curve + 1);
  std::vector<double> widened(static_cast<size_t>(capacity_) * stride,
                              std::numeric_limits<double>::quiet_NaN());
  for (size_t i = 0; i < static_cast<size_t>(count_); ++i)
    std::copy_n(values_.begin() + static_cast<std::ptrdiff_t>(i * static_cast<size_t>(stride_)),
                stride_, widened.begin() + static_cast<std::ptrdiff_t>(i * stride));
  values_.swap(widened);
  // Changed only after the copy, which still reads the old layout through stride_.
  stride_ = curve + 1;
}

void TGrfChart::AddValue(int curve, double value) {
  const auto stride = static_cast<size_t>(stride_);
  if (curve == 0) {
    // Growing adds whole points at the end, and the stride stays the same, so the stored points
    // keep their places.
    if (count_ == capacity_) {
      capacity_ += kCapacityStep;
      raw_x_.resize(static_cast<size_t>(capacity_));
      values_.resize(static_cast<size_t>(capacity_) * stride);
    }
    const auto point = static_cast<size_t>(count_);
    // The row may still hold numbers from before ClearData; without the NaN fill they would show
    // up as values of the new point.
    std::fill_n(values_.begin() + static_cast<std::ptrdiff_t>(point * stride), stride,
                std::numeric_limits<double>::quiet_NaN());
    raw_x_[point] = value;
    // Must come before PlotXOf, which subtracts StartTime. A first X of 45000.51 (12:14:24) sets
    // the start to 45000.5, and the point lies at about 864 s. Zero, negative or NaN takes the
    // present hour instead.
    if (count_ == 0 && TimeMode()) StartTime = DateAndHour(value > 0 ? value : SerialNow());
    values_[point * stride] = PlotXOf(value);
    ++count_;
    return;
  }
  if (curve < 1 || curve > kCurveCount || count_ == 0) return;
  // The stride may change here, so the index below reads stride_ again and not the local copy.
  if (curve >= stride_) WidenPoints(curve);
  values_[static_cast<size_t>(count_ - 1) * static_cast<size_t>(stride_) +
          static_cast<size_t>(curve)] = value;
}

double TGrfChart::RawX(int point) const {
  return point >= 0 && point < count_ ? raw_x_[static_cast<size_t>(point)]
                                      : std::numeric_limits<double>::quiet_NaN();
}

double TGrfChart::PlotX(int point) const {
  return Value(point, 0);
}

// A curve at or above the stride has no slot in the points yet, so it reads as missing just like
// an unset value.
double TGrfChart::Value(int point, int curve) const {
  if (point < 0 || point >= count_ || curve < 0 || curve >= stride_)
    return std::numeric_limits<double>::quiet_NaN();
  return values_[static_cast<size_t>(point) * static_cast<size_t>(stride_) +
                 static_cast<size_t>(curve)];
}

int TGrfChart::IncludedYAxisCount() const {
  int count = 0;
  for (int a = 1; a < kAxisCount; ++a) count += Axes[a].Include ? 1 : 0;
  return count;
}

AxisSet TGrfChart::IncludedYAxes() const {
  AxisSet axes;
  for (int a = 1; a < kAxisCount; ++a) axes[a] = Axes[a].Include;
  return axes;
}

// Scales of 50 and 40 px for Y1 and Y2 in a picture 640 wide, with a right margin of 30 and a
// least left margin of 20, give Left 90 and a plot width of 520. The line of Y1 is then at 90 and
// that of Y2 at 40.
ChartLayout LayoutChart(int picture_width, int picture_height, const ChartTextRoom& room) {
  ChartLayout layout;
  layout.PictureWidth = picture_width;
  layout.PictureHeight = picture_height;
  int scales = 0;
  for (int a = 1; a < kAxisCount; ++a) scales += std::max(room.YScale[a], 0);
  layout.Left = std::max(room.Left, scales);
  layout.Top = room.Top;
  layout.PlotWidth = std::max(1, picture_width - layout.Left - room.Right);
  layout.PlotHeight = std::max(1, picture_height - layout.Top - room.Bottom);
  int x = layout.Left;
  for (int a = 1; a < kAxisCount; ++a) {
    if (room.YScale[a] <= 0) continue;
    layout.DrawnAxes[a] = true;
    layout.AxisX[a] = x;
    x -= room.YScale[a];
  }
  return layout;
}

// Works from From and To directly, so it does not depend on RecomputeRanges. With 0..100 on both
// axes and a plot of 640 x 480, the point (25, 25) gives (160, 360), as pixel rows count
// downwards. Points beyond the bounds are not clipped and give pixels outside the plot. The unit
// multiplier is not applied here.
std::optional<TGrfChart::Pixel> TGrfChart::MapToPlot(int axis, double x, double y, int plot_width,
                                                     int plot_height) const {
  if (axis < 0 || axis >= kAxisCount) return std::nullopt;
  const TGrfAxis& x_axis = Axes[0];
  const TGrfAxis& y_axis = Axes[axis];
  if (y_axis.Log) {
    // Written as a negation so that NaN, which fails every comparison, is turned away too. The
    // bounds are logarithms already, so only the value is converted.
    if (!(y > 0)) return std::nullopt;
    y = std::log(y);
  }
  if (x_axis.Log) {
    if (!(x > 0)) return std::nullopt;
    x = std::log(x);
  }
  const double y_range = y_axis.To - y_axis.From;
  const double x_range = x_axis.To - x_axis.From;
  // An empty or reversed X range would divide by zero or mirror the plot.
  if (!(y_range > 0) || !(x_range > 0) || !std::isfinite(y_range) || !std::isfinite(x_range))
    return std::nullopt;
  const double px = std::round(plot_width * (x - x_axis.From) / x_range);
  const double py = std::round(plot_height - plot_height * (y - y_axis.From) / y_range);
  constexpr double kLimit = 2147483647.0;
  // Casting a double beyond the int range is undefined, so this test comes first; it also stops a
  // NaN from a missing value on a linear axis.
  if (!(std::fabs(px) <= kLimit) || !(std::fabs(py) <= kLimit)) return std::nullopt;
  return Pixel{static_cast<int>(px), static_cast<int>(py)};
}

}  // namespace kelmor
