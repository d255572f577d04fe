#include "substance/core/pure_substance_curves.h"

#include <algorithm>
#include <cmath>

#include "common/data/behaviour_of_system.h"
#include "common/data/physical_constants.h"
#include "common/data/text_tools.h"
#include "common/reaction/dataset_state_functions.h"

namespace kelmor {

namespace {
constexpr int kOwnAxis[kPSubstQuantities] = {1, 2, 3, 4, 5, 6, 2, 3, 4};  // Cp..Gr

}  // namespace

int PSubstQuantityAxis(int quantity) {
  return quantity >= 0 && quantity < kPSubstQuantities ? kOwnAxis[quantity] : 0;
}

PureSubstanceCurves::PureSubstanceCurves() : CurveColumns(kPSubstCurveSlots) {
  std::array<int, kPSubstQuantities> own{};
  for (int q = 0; q < kPSubstQuantities; ++q) own[static_cast<size_t>(q)] = kOwnAxis[q];
  SetQuantityAxes(own);
}

void PureSubstanceCurves::SetQuantityAxes(const std::array<int, kPSubstQuantities>& axes) {
  std::fill(AxisOfCurve.begin(), AxisOfCurve.end(), 0);
  for (int q = 0; q < kPSubstQuantities; ++q) {
    const int axis = axes[static_cast<size_t>(q)];
    AxisOfCurve[static_cast<size_t>(kGasCurves + q)] = axis;
    AxisOfCurve[static_cast<size_t>(kLiquidCurves + q)] = axis;
    // The solid has Cp, H, S and G only.
    if (q < 4) AxisOfCurve[static_cast<size_t>(kSolidCurves + q)] = axis;
  }
}

void PureSubstanceCurves::BeforePlot(const PureSubstanceTable& table) {
  active_ = table.TableValid && table.ErrorCode <= 0;
  pressure_table_ = table.PressureTable();
  display_offset_ = table.MnuTempC ? kCelsiusOffset : 0;
  // The constant as the window shows it; the table's own when the edit holds no number.
  double constant = 0;
  const bool typed = TryTextToFloat(Trim(table.ETP), constant) && std::isfinite(constant);
  const_t_ = typed && pressure_table_ ? constant + display_offset_ : table.PressureConstT;
  const_p_ = typed && !pressure_table_ ? constant : table.ConstP;
  energy_factor_ = table.EnergyFactor;
  mass_factor_ = table.MassFactor;
  inverse_volume_ = table.MnuDens;
  phases_[0] = Phase{table.Gas, "(g)", kGasCurves, 9};
  phases_[1] = Phase{table.Liquid, "(l)", kLiquidCurves, 9};
  phases_[2] = Phase{table.Solid, "(s)", kSolidCurves, 4};
  KelmorDatabase& database = Database();
  for (const Phase& phase : phases_)
    if (phase.Record.Index > 0) database.CollectDatasets(phase.Record.Dataset.Formula, "(*)");
  first_column_ = true;
  ResetColumns();
}

bool PureSubstanceCurves::Evaluate(Phase& phase) {
  KelmorDatabase& database = Database();
  PhaseRecord& record = phase.Record;
  TDS& d = record.Dataset;
  if (first_column_ || (d.RangeFlag < 1 && T >= d.TMax)) phase.Restart = true;
  if (phase.Restart) {
    const int index = database.FindDataset(d.Formula, phase.Tag, T);
    if (index > 0) {
      d = database.CurrentDataset;
      record.Index = index;
    }
  }
  const bool condensed = phase.First != kGasCurves;
  TStateFnRec& rec = record.Result;
  bool usable = record.Index > 0 && (TDynOprt().Extrapolation || d.RangeFlag == 0) &&
                !(condensed && d.Tc > 0 && T > d.Tc) &&
                DatasetGibbsEnergyDefined(database, record.Index, T, P);
  if (usable) {
    // A real-gas model that fails leaves the ideal values, which the table shows too.
    StateFunctions(record.Index, FluidModel, rec, T, P);
    usable = rec.Status != sfAboveCritical && std::isfinite(rec.G) && std::isfinite(rec.H) &&
             std::isfinite(rec.S) && std::isfinite(rec.Cp) && std::isfinite(rec.Z) &&
             std::isfinite(rec.GRes);
  }
  if (!usable) {
    phase.Restart = true;
    return false;
  }

  const double energy = energy_factor_ * mass_factor_;
  const double values[10] = {0,      rec.Cp * energy, rec.H * energy, rec.S * energy,
                             rec.G * energy, rec.Z, 0, rec.HRes * energy, rec.SRes * energy,
                             rec.GRes * energy};
  for (int k = 1; k <= phase.Count; ++k) Set(phase.First + k - 1, values[k]);
  if (phase.Count > 4) {
    const int v = phase.First + 5;
    double volume = -1;  // [m³/mol] x mass factor; none when not positive
    if (!condensed)
      volume = T * rec.Z * database.DatabaseGasConstant / (P * kPascalPerBar) * mass_factor_;
    else if (rec.Status == sfLiquidRoot)
      volume = RealGas().LiquidMolarVolume * mass_factor_;
    // A volume shown as 1/V is drawn as 1/V: the axis is titled and scaled for it.
    if (inverse_volume_ && volume > 0) volume = 1 / volume;
    Set(v, volume);
    if (!(volume > 0)) Unset(v);
    // A liquid without a real-fluid model has no Z and no residuals of its own.
    if (condensed && rec.Status < sfGasEquation)
      for (int k : {5, 7, 8, 9}) Unset(phase.First + k - 1);
  }
  if (phase.Restart) {
    // A new dataset or the end of a gap: the curve starts anew at this column.
    for (int k = 1; k <= phase.Count; ++k) Restart(phase.First + k - 1);
    phase.Restart = false;
  }
  return true;
}

std::vector<CurveSegment> PureSubstanceCurves::PlotColumn(
    double x, const std::array<bool, kPSubstCurveSlots + 1>& shown) {
  if (!active_) return {};
  NextColumn(x);
  T = pressure_table_ ? const_t_ : x + display_offset_;
  P = pressure_table_ ? x : const_p_;
  if (!(T > 0.001) || !(P > 0) || !std::isfinite(T) || !std::isfinite(P)) {
    Gap();
    return {};
  }
  for (Phase& phase : phases_)
    if (phase.Record.Index > 0) Evaluate(phase);
  first_column_ = false;
  return Segments(shown);
}

}  // namespace kelmor
