/*
 * Turns values computed column by column into line segments. For each column the caller runs
 * NextColumn, then Set or Unset for its curves, then Segments, which also records in joinable_
 * which curves the next column may continue. The vectors have one slot more than there are curves,
 * since numbering starts at 1.
 */
#include "substance/core/curve_columns.h"

#include <cmath>

namespace kelmor {

CurveColumns::CurveColumns(int count)
    : Current(static_cast<size_t>(count) + 1, 0),
      HasValue(static_cast<size_t>(count) + 1, false),
      AxisOfCurve(static_cast<size_t>(count) + 1, 0),
      previous_(static_cast<size_t>(count) + 1, 0),
      joinable_(static_cast<size_t>(count) + 1, false) {}

void CurveColumns::ResetColumns() {
  std::fill(joinable_.begin(), joinable_.end(), false);
  std::fill(HasValue.begin(), HasValue.end(), false);
}

void CurveColumns::NextColumn(double x) {
  previous_ = Current;
  previous_x_ = current_x_;
  current_x_ = x;
  std::fill(HasValue.begin(), HasValue.end(), false);
}

void CurveColumns::Gap() {
  std::fill(HasValue.begin(), HasValue.end(), false);
  std::fill(joinable_.begin(), joinable_.end(), false);
}

void CurveColumns::Set(int curve, double value) {
  Current[static_cast<size_t>(curve)] = value;
  HasValue[static_cast<size_t>(curve)] = std::isfinite(value);
}

void CurveColumns::Unset(int curve) {
  HasValue[static_cast<size_t>(curve)] = false;
}

void CurveColumns::Restart(int curve) {
  joinable_[static_cast<size_t>(curve)] = false;
}

std::vector<CurveSegment> CurveColumns::Segments(std::span<const bool> shown) {
  std::vector<CurveSegment> segments;
  for (size_t curve = 1; curve < Current.size(); ++curve) {
    const int axis = curve < AxisOfCurve.size() ? AxisOfCurve[curve] : 0;
    const bool drawn = axis > 0 && curve < shown.size() && shown[curve] && HasValue[curve];
    if (drawn) {
      // Without a join both ends are the current point. With values 2 at x=10 and 3 at x=11, a
      // joined curve gives (10,2) to (11,3), a restarted one (11,3) twice.
      const bool joined = joinable_[curve];
      segments.push_back({static_cast<int>(curve), axis, joined ? previous_x_ : current_x_,
                          joined ? previous_[curve] : Current[curve], current_x_, Current[curve]});
    }
    joinable_[curve] = drawn;
  }
  return segments;
}

}  // namespace kelmor
