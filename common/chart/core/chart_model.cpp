#include "common/chart/core/chart_model.h"

#include <cmath>
#include <limits>

#include "common/chart/core/chart_time.h"

namespace kelmor {

int32_t DefaultCurveColor(int curve) {
  static const int32_t first30[30] = {0xFF0000, 0x9F1F00, 0x8F2F00, 0x7F3F00, 0x6F4F00, 0x4F5F00,
                                      0x3F6F00, 0x2F7F00, 0x1F8F00, 0x009F00, 0x009F00, 0x008F2F,
                                      0x007F3F, 0x006F4F, 0x005F5F, 0x004F6F, 0x003F7F, 0x002F8F,
                                      0x001F9F, 0x0000FF, 0x0F00FF, 0x1F009F, 0x2F008F, 0x3F007F,
                                      0x4F006F, 0x6F005F, 0x7F004F, 0x8F003F, 0x9F002F, 0xFF0000};
  if (curve >= 1 && curve <= 30) return first30[curve - 1];
  if (curve >= 31 && curve <= 60) return first30[curve - 31];
  if (curve >= 61 && curve <= 80) return first30[curve - 61];
  return 0x000000;
}

TGrfChart::TGrfChart() : Axes(DefaultAxes()) {
  for (int n = 0; n <= kCurveCount; ++n) Curves[n].Color = DefaultCurveColor(n);
  Curves[0].Color = DefaultCurveColor(1);
  GrfAxisExponent.fill(0);
  GrfAxisMultiplier.fill(1.0);
  capacity_ = kCapacityStep;
  points_.resize(capacity_);
  RecomputeRanges();
}

void TGrfChart::RecomputeRanges() {
  for (int a = 0; a < kAxisCount; ++a) Ranges[a] = Axes[a].To - Axes[a].From;
}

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

double TGrfChart::PlotXOf(double raw_x) const {
  return TimeMode() ? (raw_x - StartTime) / OneSecond : raw_x;
}

void TGrfChart::SetStartTime(double start_time) {
  StartTime = start_time;
  for (int i = 0; i < count_; ++i) points_[i].Values[0] = PlotXOf(points_[i].RawX);
}

void TGrfChart::ClearData() {
  count_ = 0;
}

void TGrfChart::AddValue(int curve, double value) {
  if (curve == 0) {
    if (count_ == capacity_) {
      capacity_ += kCapacityStep;
      points_.resize(capacity_);
    }
    Point& point = points_[count_];
    point.Values.fill(std::numeric_limits<double>::quiet_NaN());
    point.RawX = value;
    if (count_ == 0 && TimeMode()) StartTime = DateAndHour(value > 0 ? value : SerialNow());
    point.Values[0] = PlotXOf(value);
    ++count_;
    return;
  }
  if (curve < 1 || curve > kCurveCount || count_ == 0) return;
  points_[count_ - 1].Values[curve] = value;
}

double TGrfChart::RawX(int point) const {
  return point >= 0 && point < count_ ? points_[point].RawX
                                      : std::numeric_limits<double>::quiet_NaN();
}

double TGrfChart::PlotX(int point) const {
  return Value(point, 0);
}

double TGrfChart::Value(int point, int curve) const {
  if (point < 0 || point >= count_ || curve < 0 || curve > kCurveCount)
    return std::numeric_limits<double>::quiet_NaN();
  return points_[point].Values[curve];
}

int TGrfChart::IncludedYAxisCount() const {
  int count = 0;
  for (int a = 1; a < kAxisCount; ++a) count += Axes[a].Include ? 1 : 0;
  return count;
}

ChartLayout TGrfChart::Layout(int picture_width, int picture_height) const {
  ChartLayout layout;
  layout.PictureWidth = picture_width;
  layout.PictureHeight = picture_height;
  layout.Left = 16 * IncludedYAxisCount();
  layout.Top = 96;
  layout.PlotHeight = picture_height >= 192 ? picture_height - 128 : 64;
  if (TimeMode()) layout.PlotHeight -= 16;
  layout.PlotWidth = picture_width - layout.Left >= 96 ? picture_width - layout.Left - 32 : 64;
  return layout;
}

std::optional<TGrfChart::Pixel> TGrfChart::MapToPlot(int axis, double x, double y, int plot_width,
                                                     int plot_height) const {
  if (axis < 0 || axis >= kAxisCount) return std::nullopt;
  const TGrfAxis& x_axis = Axes[0];
  const TGrfAxis& y_axis = Axes[axis];
  if (y_axis.Log) {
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
  if (!(std::fabs(px) <= kLimit) || !(std::fabs(py) <= kLimit)) return std::nullopt;
  return Pixel{static_cast<int>(px), static_cast<int>(py)};
}

}  // namespace kelmor
