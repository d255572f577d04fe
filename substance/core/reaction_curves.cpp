/*
 * Works out the seven reaction curves one pixel column at a time from a snapshot of the reaction
 * table. BeforePlot takes that snapshot and must run again after each table update, because
 * PlotColumn reads nothing from the table itself. PlotColumn turns the column's x into a T and P
 * pair, evaluates the copied terms there, and hands the scaled values to the inherited column
 * store, which returns the segments.
 */
#include "substance/core/reaction_curves.h"
#include "common/data/physical_constants.h"

#include <cmath>

#include "common/data/text_tools.h"

namespace kelmor {

namespace {
constexpr long double kLnKLimit = 400;  // exp of more overflows the chart

}  // namespace

void ReactionCurves::BeforePlot(const ReactionTable& table) {
  active_ = table.TableValid && table.ErrorCode == reNone;
  terms_ = table.Terms;
  terms_.ForceFind = true;
  terms_.FollowStableRows = true;
  pressure_table_ = table.PressureTable();
  terms_.OverTemperature = !pressure_table_;
  display_offset_ = table.MnuTempC ? kCelsiusOffset : 0;
  // The constant as the window shows it; the table's own when the edit holds no number.
  double constant = 0;
  // A constant typed but not yet tabulated therefore moves the curves at once, while the table's
  // rows still stand for the old one.
  const bool typed = TryTextToFloat(Trim(table.ETP), constant) && std::isfinite(constant);
  const_t_ = typed && pressure_table_ ? constant + display_offset_ : table.ConstT;
  const_p_ = typed && !pressure_table_ ? constant : table.ConstP;
  factor_ = table.EnergyFactor * table.BasisFactor;
  ResetColumns();
}

std::vector<CurveSegment> ReactionCurves::PlotColumn(
    double x, const std::array<bool, kReactionCurves + 1>& shown) {
  if (!active_) return {};
  NextColumn(x);
  const double t = pressure_table_ ? const_t_ : x + display_offset_;
  const double p = pressure_table_ ? x : const_p_;
  // The negated comparisons also catch NaN, so such a column ends as a gap too.
  if (!(t > 0.001) || !(p > 0) || terms_.RidoveroValues(false, t, p, display_offset_) <= 0) {
    Gap();
    return {};
  }
  const long double f = factor_;
  const long double values[kReactionCurves + 1] = {0,
                                                   terms_.SumDH * f,
                                                   terms_.SumDS * f,
                                                   terms_.SumDG * f,
                                                   std::exp(terms_.LnK),
                                                   p * kPascalPerBar * terms_.SumDVg * f,
                                                   t * terms_.SumDS * f,
                                                   terms_.SumDCp * f};
  // The array's element 0 is only a filler, which lets the index equal the curve number.
  for (int curve = 1; curve <= kReactionCurves; ++curve)
    Set(curve, static_cast<double>(values[curve]));
  if (terms_.LnK >= kLnKLimit) Unset(4);
  return Segments(shown);
}

}  // namespace kelmor
