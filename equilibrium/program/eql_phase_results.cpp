// The results of a calculation written back into the phase grids, with the sums of
// every phase: amounts, masses, gas pressures and volumes, element amounts.
#include <algorithm>
#include <cmath>

#include "common/data/database.h"
#include "common/data/kelvin_text.h"
#include "common/data/message_log.h"
#include "common/data/physical_constants.h"
#include "common/data/text_tools.h"
#include "equilibrium/calculation/phase_results.h"
#include "equilibrium/document/phase_slots.h"
#include "equilibrium/kernel/kernel_input.h"
#include "equilibrium/program/eql_calculation_driver.h"

namespace kelmor {

// A name tagged "(u)" takes the tag of the slot it stands in, so the dataset is looked up for the
// phase it was calculated in. Without a dataset value the factor is 1, which treats the gas as
// ideal and still lets a volume be computed.
long double EqlCalculationDriver::GasCompressibility(const std::string& name, int slot, double t,
                                                     double p) const {
  std::string formula, phase;
  SplitFormulaPhase(name, formula, phase);
  if (phase == "(u)") phase = PhaseTag(slot);
  return DatasetCompressibility(formula, phase, t, p).value_or(1);
}

// The sums are cleared even when no grids are attached. In the grids only the four result columns
// are blanked, from row 1 on, so the headers and the user's inputs stay.
void EqlCalculationDriver::EmptyResults() {
  ModelPanel.clear();
  Sums.OutputAmount = {};
  Sums.OutputMass = {};
  Sums.ClearGasSums();
  Sums.ClearElementSums();
  if (!PhaseAt) return;
  for (int s = kFirstPhaseSlot; s <= kLastPhaseSlot; ++s) {
    PhaseGrid* phase_grid = PhaseAt(s).Grid;
    if (!phase_grid) continue;
    StringGrid& grid = phase_grid->Grid;
    {
      // The inner block ends the grid update before OnPhaseWritten is called.
      GridUpdate update(grid);
      for (int r = 1; r < grid.RowCount(); ++r)
        for (const int col : {pcOut, pcConc, pcActivity, pcInfo}) grid.SetCell(col, r, "");
    }
    if (OnPhaseWritten) OnPhaseWritten(s, false);
  }
}

// The order matters: the slot's old contributions are taken out first, then the rows are written,
// and the gas volumes come last because they need the pressure the rows gave.
void EqlCalculationDriver::WritePhaseResults(int s) {
  if (!IsPhaseSlot(s) || !PhaseAt) return;
  const CalcPhase phase = PhaseAt(s);
  if (!phase.Grid) return;
  PhaseGrid& phase_grid = *phase.Grid;
  StringGrid& grid = phase_grid.Grid;
  GridUpdate update(grid);
  const bool gas = IsGasSlot(s);

  grid.SetCell(pcIn, 0, AmountHeader("in", phase_grid.InputUnit));
  grid.SetCell(pcConc, 0, "x");
  grid.SetCell(pcOut, 0, AmountHeader("out", phase_grid.OutputUnit));
  grid.SetCell(pcActivity, 0, gas ? "f" : "a");
  grid.SetCell(pcCoefficient, 0, gas ? "f.c." : "a.c.");
  if (gas) {
    Sums.GasOutputVolume[static_cast<size_t>(s)] = 0;
    Sums.GasInputVolume[static_cast<size_t>(s)] = 0;
  }
  // The slot's element amounts anew: the slot may be written again after a unit change.
  if (ElementValuesRecorded) {
    // Takes the slot's earlier share out of the system total before it is added again. With a
    // total of 5 mol and 2 mol in this slot, the total drops to 3 and returns to 5 below; without
    // this step a rewrite would give 7.
    for (int c = 1; c < kMaxElementCount; ++c) {
      Sums.ElementResultTotal[c] -= Sums.ElementInPhase[c][s];
      Sums.ElementInPhase[c][s] = 0;
    }
  }

  const auto [first, last] = KernelRowsOfSlot(SlotIndexEnd, s, grid);
  const PhaseResultSums written =
      WriteResultRows(grid, kernel_, Fugacities, first, last, phase_grid.OutputUnit,
                      static_cast<TConcUnit>(phase_grid.ConcUnit), gas, InputValid);
  Sums.OutputAmount[s] = written.Amount;
  Sums.OutputMass[s] = written.Mass;
  const long double pressure = written.Pressure;
  if (ElementValuesRecorded) {
    const int columns = kernel_.ElementCount();
    for (int j = first; j <= last; ++j) {
      const double n = static_cast<double>(kernel_.Moles(j));
      for (int c = 1; c <= columns; ++c) {
        const long double a = kernel_.ElementMatrix(j, c);
        if (a == 0) continue;
        Sums.ElementInPhase[c][s] += a * n;
        Sums.ElementResultTotal[c] += a * n;
      }
    }
  }

  if (gas) {
    // No gas formed: the amount, mass and element sums are already stored, and the volumes keep
    // the zero set above.
    if (pressure < kNoGasPressure) {
      if (OnPhaseWritten) OnPhaseWritten(s, false);
      return;
    }
    Sums.GasPressure[static_cast<size_t>(s)] = pressure;
    // Must follow WriteResultRows, because for volume units it overwrites the output cells written
    // there.
    WriteGasVolumes(s, pressure);
    if (pressure > 0) LogPressureNote(kernel_, s, phase.Caption);
  }
  if (OnPhaseWritten) OnPhaseWritten(s, true);
}

// Adds to the slot's two volume sums, so the caller must have zeroed them. The slot must be a gas
// slot with a grid, which is not tested here.
void EqlCalculationDriver::WriteGasVolumes(int s, long double pressure) {
  PhaseGrid& phase_grid = *PhaseAt(s).Grid;
  StringGrid& grid = phase_grid.Grid;
  const TAmountUnit unit = phase_grid.OutputUnit;
  const long double zero = kernel_.ZeroLimit();
  const double t = state_.SystemT;
  const long double r_gas = Database().DatabaseGasConstant;
  // The input's pressure [bar]: the gas's own at constant pressure; in the volume modes
  // the input is counted at the 1 bar the state functions were taken at.
  const long double input_p = state_.PVMode == cmConstantPressure ? pressure : state_.SystemP;
  const auto [first, last] = KernelRowsOfSlot(SlotIndexEnd, s, grid);
  auto& output_volume = Sums.GasOutputVolume[static_cast<size_t>(s)];
  auto& input_volume = Sums.GasInputVolume[static_cast<size_t>(s)];
  for (int j = first; j <= last; ++j) {
    // Grid row 0 is the header, so the first kernel index falls on row 1: with first = 8, index 10
    // is row 3.
    const int row = j - first + 1;
    const long double n = static_cast<double>(kernel_.Moles(j));
    const long double n0 = kernel_.InputMoles(j);
    // A row without a noticeable amount on either side adds no volume and keeps the cell it has.
    if (!(n > zero || n0 > zero)) continue;
    const std::string name = Trim(grid.Cell(pcSubstance, row));
    double inlet_t = t;
    const std::string inlet_text = Trim(grid.Cell(pcTin, row));
    if (!inlet_text.empty()) inlet_t = TextToKelvin(inlet_text, input_bar_.Celsius);
    if (!(inlet_t > 0)) inlet_t = t;  // reported when the row was read

    // [m³] at the system's temperature and the gas's pressure, with Z at that pressure.
    const long double z = GasCompressibility(name, s, t, static_cast<double>(pressure));
    output_volume += GasVolume(n, z, r_gas, t, pressure);
    const long double z_in = GasCompressibility(name, s, inlet_t, state_.SystemP);
    input_volume += GasVolume(n0, z_in, r_gas, inlet_t, input_p);

    // Tested only after both sums, so a gas that was fed in but used up still counts in the input
    // volume.
    if (!(n > zero)) {
      grid.SetCell(pcOut, row, "0");
      continue;
    }
    if (unit == auNormalCubicMetre) {
      // Normal volume needs the compressibility at normal conditions, not the z of the system's
      // state used for the sums.
      const long double z_normal = GasCompressibility(name, s, kNormalT, kNormalP);
      grid.SetCell(pcOut, row, FloatToText8(NormalGasVolume(n, z_normal, r_gas)));
    } else if (unit >= auLitre && unit <= auCubicFoot) {
      // Reached for the units from auLitre to auCubicFoot in enum order; outside that range and
      // the normal cubic metre, the cell keeps what WriteResultRows wrote.
      const long double v = GasVolume(n, z, r_gas, t, pressure);
      grid.SetCell(pcOut, row, FloatToText8(VolumeInUnit(v, unit)));
    }
  }
}

}  // namespace kelmor
