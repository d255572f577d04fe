// Curves that a program computes itself, pixel column by pixel column: each column's
// values, and the segments that join them to the previous column's. A curve without a
// value at a column leaves a gap, and one that starts anew (another dataset) is not joined
// to what came before.
#pragma once

#include <span>
#include <vector>

namespace kelmor {

// One piece of a curve: from the previous column's value to this one's, on the curve's Y
// axis, in axis units.
struct CurveSegment {
  int Curve = 0;
  int Axis = 0;
  double X0 = 0, Y0 = 0, X1 = 0, Y1 = 0;
};

class CurveColumns {
 public:
  // Curves 1..Count.
  explicit CurveColumns(int count);

  // Before a redraw: no curve has a value to join.
  void ResetColumns();
  // The column at X: the values so far become the previous ones, none is set yet.
  void NextColumn(double x);
  // Nothing at this column, and nothing joins across it.
  void Gap();
  // The curve's value here; a value that is not finite is none.
  void Set(int curve, double value);
  void Unset(int curve);
  // The curve is not joined to the previous column.
  void Restart(int curve);
  // The segments of the curves that Shown (by curve number) allows, on the axes of
  // AxisOfCurve (0: not drawn); a curve without a value at the previous column begins with
  // a point.
  std::vector<CurveSegment> Segments(std::span<const bool> shown);

  std::vector<double> Current;  // by curve number, 0 unused
  std::vector<bool> HasValue;
  // The Y axis (1..8) each curve is drawn on, by curve number; 0: not drawn. The program
  // may put curves of one unit on one axis.
  std::vector<int> AxisOfCurve;

 private:
  std::vector<double> previous_;
  std::vector<bool> joinable_;
  double previous_x_ = 0, current_x_ = 0;
};

}  // namespace kelmor
