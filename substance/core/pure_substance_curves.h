// The chart's computed curves of the pure-substance table: for every pixel column the
// substance's gas, liquid and solid datasets are evaluated at that temperature (or
// pressure) and each property becomes a segment from the previous column. Curves 1 to 9
// belong to the gas, 11 to 19 to the liquid, 21 to 24 to the solid, in the order Cp, H, S,
// G, Z, V, Hr, Sr, Gr; a phase without a value at a column leaves a gap, and no segment
// joins two datasets or the two sides of a gap.
//
// The curves work on copies of the table's phase records, so drawing never changes the
// table, and take the table's constant, units and mode at the start of each redraw.
#pragma once

#include <array>
#include <vector>

#include "substance/core/curve_columns.h"
#include "substance/core/pure_substance_table.h"

namespace kelmor {

inline constexpr int kPSubstCurveSlots = 30;  // curves 1..30; 10, 20 and 30 are unused
inline constexpr int kGasCurves = 1, kLiquidCurves = 11, kSolidCurves = 21;

inline constexpr int kPSubstQuantities = 9;  // Cp, H, S, G, Z, V, Hr, Sr, Gr

// The Y axis (1..6) a quantity (0..8) has of its own: Cp Y1, H Y2, S Y3, G Y4, Z Y5, V Y6,
// Hr Y2, Sr Y3, Gr Y4.
int PSubstQuantityAxis(int quantity);

class PureSubstanceCurves : public CurveColumns {
 public:
  PureSubstanceCurves();

  // Each quantity's curves of every phase on the axis given by quantity (0..8).
  void SetQuantityAxes(const std::array<int, kPSubstQuantities>& axes);

  // Before a redraw: the phases with a dataset from the last update, the constant and the
  // units of the table. Nothing is drawn after this while the table is not valid or its
  // last update failed.
  void BeforePlot(const PureSubstanceTable& table);
  // The pixel column at X: a temperature in the display unit in a temperature table, a
  // pressure [bar] in a pressure table (never a logarithm). The segments of the curves
  // Shown allows, each from the previous column's value, or a point where the curve had
  // no value there.
  std::vector<CurveSegment> PlotColumn(double x, const std::array<bool, kPSubstCurveSlots + 1>& shown);

  // Current and HasValue: the values at the last column, none where a phase had none.
  double T = 0;  // [K] of the last column
  double P = 0;  // [bar]

 private:
  struct Phase {
    PhaseRecord Record;
    const char* Tag = "(g)";
    int First = kGasCurves;
    int Count = 9;
    bool Restart = true;
  };
  bool Evaluate(Phase& phase);

  bool active_ = false;
  bool pressure_table_ = false;
  bool first_column_ = true;
  bool inverse_volume_ = false;
  double display_offset_ = 0;
  double const_t_ = 298.15, const_p_ = 1;
  double energy_factor_ = 1, mass_factor_ = 1;
  std::array<Phase, 3> phases_{};
};

}  // namespace kelmor
