// The chart's computed curves of the reaction table: for every pixel column the reaction's
// dH, dS, dG, K, P dVg, T dS and dCp at that temperature (or pressure), curve k on axis Yk.
// K is drawn as K whatever the table shows, and not where ln K reaches 400; a column without
// values leaves a gap. The curves work on a copy of the table's terms, so drawing never
// changes the table.
#pragma once

#include <array>
#include <vector>

#include "substance/core/curve_columns.h"
#include "substance/core/reaction_table.h"

namespace kelmor {

inline constexpr int kReactionCurves = 7;

class ReactionCurves : public CurveColumns {
 public:
  // Curve k on axis Yk until the program puts curves of one unit together.
  ReactionCurves() : CurveColumns(kReactionCurves) {
    for (int curve = 1; curve <= kReactionCurves; ++curve)
      AxisOfCurve[static_cast<size_t>(curve)] = curve;
  }

  // Before a redraw: the table's terms, constant, units and basis.
  void BeforePlot(const ReactionTable& table);
  // The pixel column at X (a temperature in the display unit, or a pressure [bar]; never a
  // logarithm): the segments of the curves Shown allows.
  std::vector<CurveSegment> PlotColumn(double x, const std::array<bool, kReactionCurves + 1>& shown);

 private:
  ReactionTerms terms_;
  bool active_ = false;
  bool pressure_table_ = false;
  double display_offset_ = 0;
  double const_t_ = 298.15, const_p_ = 1;
  double factor_ = 1;
};

}  // namespace kelmor
