// The results of a calculation written back into the phase grids, with the sums of
// every phase: amounts, masses, gas pressures and volumes, element amounts.
#include <algorithm>
#include <cmath>

#include "common/data/database.h"
#include "common/data/message_log.h"
#include "common/data/text_tools.h"
#include "equilibrium/kernel/kernel_input.h"
#include "equilibrium/program/eql_calculation_driver.h"
#include "equilibrium/document/phase_slots.h"

namespace kelmor {

namespace {

constexpr double kNormalT = 273.15;              // [K]
constexpr double kNormalP = 1.01325;             // [bar]
constexpr long double kNormalPressure = 101325;  // [Pa]
constexpr long double kPascalPerBar = 100000;
constexpr long double kGramPerPound = 453.59;
constexpr long double kCubicFootPerCubicMetre = 35.316;
constexpr long double kNoGas = 1e-45L;   // [bar]: a gas slot whose pressure is below holds none
constexpr double kCelsiusZero = 273.15;  // [K]

}  // namespace

long double EqlCalculationDriver::GasCompressibility(const std::string& name, int slot, double t,
                                                     double p) const {
  std::string formula, phase;
  SplitFormulaPhase(name, formula, phase);
  if (phase == "(u)") phase = PhaseTag(slot);
  return DatasetCompressibility(formula, phase, t, p).value_or(1);
}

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
      GridUpdate update(grid);
      for (int r = 1; r < grid.RowCount(); ++r)
        for (const int col : {pcOut, pcConc, pcActivity, pcInfo}) grid.SetCell(col, r, "");
    }
    if (OnPhaseWritten) OnPhaseWritten(s, false);
  }
}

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
  Sums.OutputAmount[s] = 0;
  Sums.OutputMass[s] = 0;
  // The slot's element amounts anew: the slot may be written again after a unit change.
  if (ElementValuesRecorded) {
    for (int c = 1; c < kMaxElementCount; ++c) {
      Sums.ElementResultTotal[c] -= Sums.ElementInPhase[c][s];
      Sums.ElementInPhase[c][s] = 0;
    }
  }

  const long double zero = kernel_.ZeroLimit();
  const int first = SlotIndexEnd[s - 1] + 1;
  const int last = std::min(SlotIndexEnd[s], first + grid.RowCount() - 2);
  const int columns = kernel_.ElementCount();
  long double pressure = 0;  // [bar]: the sum of the partial pressures
  for (int j = first; j <= last; ++j) {
    const int row = j - first + 1;
    const double n = static_cast<double>(kernel_.Moles(j));
    if (n > zero) {
      const long double mass = kernel_.SubstanceMass(j);  // [g]
      Sums.OutputAmount[s] += n;
      Sums.OutputMass[s] += mass;
      switch (phase_grid.OutputUnit) {
        case auMol:
          grid.SetCell(pcOut, row, FloatToText8(n));
          break;
        case auGram:
          grid.SetCell(pcOut, row, FloatToText8(mass));
          break;
        case auKilogram:
          grid.SetCell(pcOut, row, FloatToText8(mass / 1000));
          break;
        case auPound:
          grid.SetCell(pcOut, row, FloatToText8(mass / kGramPerPound));
          break;
        default:
          // Volumes follow from the gas phase below; an old value must not stay.
          grid.SetCell(pcOut, row, "");
          break;
      }
      grid.SetCell(pcConc, row, FloatToText8(kernel_.MoleFraction(j)));
      grid.SetCell(pcActivity, row, FloatToText8(Fugacities.Fugacity(kernel_, j)));
    } else {
      grid.SetCell(pcOut, row, "0");
      grid.SetCell(pcConc, row, "0");
      grid.SetCell(pcActivity, row, "0");
    }
    // The partial pressures make the pressure; an absent gas phase keeps those its
    // substances would have, which make none.
    if (gas && n > zero) pressure += kernel_.SubstanceActivity(j);
    // Only a calculation being finished prefixes its status; a rewrite keeps it.
    if (InputValid)
      grid.SetCell(pcInfo, row,
                   std::to_string(kernel_.SubstanceStatus(j)) + grid.Cell(pcInfo, row));
    if (ElementValuesRecorded) {
      for (int c = 1; c <= columns; ++c) {
        const long double a = kernel_.ElementMatrix(j, c);
        if (a == 0) continue;
        Sums.ElementInPhase[c][s] += a * n;
        Sums.ElementResultTotal[c] += a * n;
      }
    }
  }

  if (phase_grid.ConcUnit != cuMoleFraction) {
    const bool percent = phase_grid.ConcUnit == cuMassPercent;
    grid.SetCell(pcConc, 0, percent ? "w%" : "w");
    const long double phase_mass = Sums.OutputMass[s];
    if (phase_mass > 0)
      for (int j = first; j <= last; ++j)
        grid.SetCell(pcConc, j - first + 1,
                     FloatToText8(kernel_.SubstanceMass(j) / phase_mass * (percent ? 100 : 1)));
  }

  if (gas) {
    if (pressure < kNoGas) {
      if (OnPhaseWritten) OnPhaseWritten(s, false);
      return;
    }
    Sums.GasPressure[static_cast<size_t>(s)] = pressure;
    WriteGasVolumes(s, pressure);
    if (pressure > 0) {
      const std::string note = kernel_.PressureNote(s);
      if (!note.empty()) AplMsg().AddMessage(mlInformation, 1682, phase.Caption + ": " + note);
    }
  }
  if (OnPhaseWritten) OnPhaseWritten(s, true);
}

void EqlCalculationDriver::WriteGasVolumes(int s, long double pressure) {
  PhaseGrid& phase_grid = *PhaseAt(s).Grid;
  StringGrid& grid = phase_grid.Grid;
  const TAmountUnit unit = phase_grid.OutputUnit;
  const long double zero = kernel_.ZeroLimit();
  const double t = state_.SystemT;
  const long double r_gas = Database().DatabaseGasConstant;
  const double offset = input_bar_.Celsius ? kCelsiusZero : 0;
  // The input's pressure [bar]: the gas's own at constant pressure; in the volume modes
  // the input is counted at the 1 bar the state functions were taken at.
  const long double input_p = state_.PVMode == cmConstantPressure ? pressure : state_.SystemP;
  const int first = SlotIndexEnd[s - 1] + 1;
  const int last = std::min(SlotIndexEnd[s], first + grid.RowCount() - 2);
  auto& output_volume = Sums.GasOutputVolume[static_cast<size_t>(s)];
  auto& input_volume = Sums.GasInputVolume[static_cast<size_t>(s)];
  for (int j = first; j <= last; ++j) {
    const int row = j - first + 1;
    const long double n = static_cast<double>(kernel_.Moles(j));
    const long double n0 = kernel_.InputMoles(j);
    if (!(n > zero || n0 > zero)) continue;
    const std::string name = Trim(grid.Cell(pcSubstance, row));
    double inlet_t = t;
    const std::string inlet_text = Trim(grid.Cell(pcTin, row));
    if (!inlet_text.empty()) inlet_t = TextToFloat(inlet_text) + offset;
    if (!(inlet_t > 0)) inlet_t = t;  // reported when the row was read

    // [m³] at the system's temperature and the gas's pressure, with Z at that pressure.
    const long double z = GasCompressibility(name, s, t, static_cast<double>(pressure));
    output_volume += n * z * r_gas * t / pressure / kPascalPerBar;
    const long double z_in = GasCompressibility(name, s, inlet_t, state_.SystemP);
    input_volume += n0 * z_in * r_gas * inlet_t / input_p / kPascalPerBar;

    if (!(n > zero)) {
      grid.SetCell(pcOut, row, "0");
      continue;
    }
    const long double v = n * z * r_gas * t / pressure / kPascalPerBar;  // [m³]
    switch (unit) {
      case auLitre:
        grid.SetCell(pcOut, row, FloatToText8(v * 1000));
        break;
      case auCubicMetre:
        grid.SetCell(pcOut, row, FloatToText8(v));
        break;
      case auCubicFoot:
        grid.SetCell(pcOut, row, FloatToText8(v * kCubicFootPerCubicMetre));
        break;
      case auNormalCubicMetre: {
        const long double z_normal = GasCompressibility(name, s, kNormalT, kNormalP);
        grid.SetCell(pcOut, row, FloatToText8(n * z_normal * r_gas * kNormalT / kNormalPressure));
        break;
      }
      default:
        break;
    }
  }
}

}  // namespace kelmor
