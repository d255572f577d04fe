/*
 * Carries one equilibrium calculation from the texts of the input bar and the rows of the shown
 * phase grids into the kernel and back into the same grids. BtnCalcClick is the way in and turns a
 * second request into a break; below it RunCalculation sets up, solves and finishes, in that
 * order. The stages talk through Running, CalcSuccess and BreakReason. SlotEnd, filled while the
 * rows go in, is what finds each slot's results on the way out, so slots must be read in ascending
 * order.
 */
#include "processcalc/workbook/eql_calculation.h"

#include <cmath>
#include <string_view>
#include <utility>

#include "common/data/behaviour_of_system.h"
#include "common/data/conditions_input.h"
#include "common/data/element_table.h"
#include "common/data/kelvin_text.h"
#include "common/data/message_log.h"
#include "common/data/physical_constants.h"
#include "common/data/real_gas_models.h"
#include "common/data/text_tools.h"
#include "equilibrium/calculation/phase_grid_input.h"
#include "equilibrium/calculation/phase_results.h"
#include "equilibrium/calculation/phase_rows.h"
#include "equilibrium/calculation/real_gas_volume.h"
#include "equilibrium/document/phase_columns.h"
#include "equilibrium/document/phase_slots.h"
#include "equilibrium/kernel/compound_selection.h"
#include "equilibrium/kernel/kernel_input.h"

namespace kelmor {

namespace {

// Falls back to mol for a value outside the enumeration's range, so that the result can index
// UnitNames() and be compared with auLitre.
TAmountUnit ValidUnit(TAmountUnit unit) {
  return unit >= auMol && unit <= auNormalCubicMetre ? unit : auMol;
}

// CalcPhaseSlot has no default constructor, so the array can't be created empty and filled later.
// The index pack expands to one constructor call per element, each with its own slot number.
template <size_t... Slot>
CalcPhaseSlots SlotsNumbered(std::index_sequence<Slot...>) {
  return {CalcPhaseSlot(static_cast<int>(Slot))...};
}

}  // namespace

CalcPhaseSlots EqlCalculation::NumberedSlots() {
  return SlotsNumbered(std::make_index_sequence<kPhaseSlotCount + 1>());
}

EqlCalculation::EqlCalculation(TEqlKernel& kernel, ElementSelection& elements)
    : kernel_(kernel), elements_(elements) {
  // The empty first entry keeps the index equal to the slot number. These captions stand until a
  // workbook run puts the sheet names in their place.
  static constexpr std::array<std::string_view, kPhaseSlotCount + 1> kCaptions = {
      "", "GasPh.1", "GasPh.2", "LiqPh.1", "LiqPh.2", "LiqPh.3", "SolPh.1", "SolPh.2", "SolPh.3"};
  for (int s = 1; s <= kPhaseSlotCount; ++s) {
    Slots[s].Caption = kCaptions[s];
    // At the start one slot of each kind is shown: the first gas, the first liquid and the first
    // solid.
    Slots[s].Shown = s == 1 || s == 3 || s == 6;
  }
}

// The list may be shorter than the entry asked for, even empty; a missing entry reads as empty
// text.
std::string EqlCalculation::SwitchValue(size_t entry) const {
  return entry < SwitchValues.size() ? SwitchValues[entry] : std::string();
}

// The hooks are optional, and calling an empty std::function would throw.
void EqlCalculation::Status(const std::string& text, int ticks) {
  if (StatusHook) StatusHook(text, ticks);
}

void EqlCalculation::ViewChanged() {
  if (OnViewChanged) OnViewChanged();
}

// Only ever raises Cancel: a pump that reports nothing leaves an earlier request to stop in force.
void EqlCalculation::ProcessPendingEvents() {
  if (kernel_.Pump && kernel_.Pump()) kernel_.Cancel = true;
}

void EqlCalculation::BtnCalcCheck() {
  // While a calculation runs the button reads "Cancel": the switches of the running
  // calculation must stay as they are.
  if (!calculating_) SwitchValues.assign(2, "internal");
  // Called in both states, because BtnCalcClick itself decides between starting and breaking.
  BtnCalcClick(false);
}

// The sender flag decides only whether the status text is shown once more at the end; the
// calculation is the same either way.
void EqlCalculation::BtnCalcClick(bool sender) {
  const std::string text = SwitchValue(1) + ": Calculating, Please wait !";
  AplMsg().AddMessage(mlInformation, 711, text);
  Status(text, 60);
  // Events are pumped while the kernel iterates, so a request can arrive in the middle of
  // a calculation; a second calculation would reset the kernel under the running one.
  if (calculating_) {
    // This branch runs inside the outer call, which is still on the stack. It only raises flags;
    // calculating_ stays set until the outer call returns and clears it.
    Hourglass = false;
    ViewChanged();
    Status("Break by user", 2);
    BreakByUser = true;
    kernel_.Cancel = true;
    return;
  }
  // Set before the view, the database check or the kernel gets control, so that a request arriving
  // from any of them lands in the break branch above.
  calculating_ = true;
  Hourglass = true;
  ViewChanged();
  TDynOprt().CheckDatabase();
  RunCalculation();
  // When the kernel chose the elements itself, its choice is copied into the shared selection,
  // which is what the next ResetSystem receives. The flag is cleared first, so one choice is
  // copied once.
  if (kernel_.ElementsAutoSelected) {
    kernel_.ElementsAutoSelected = false;
    for (int i = 0; i < kMaxElementCount; ++i)
      elements_.SelectedFlags[static_cast<size_t>(i)] = kernel_.ElementSelected(i) ? 1 : 0;
    elements_.ShowSelection();
  }
  if (sender) Status(text, 2);
  calculating_ = false;
}

// When the set-up clears Running, the solver is not called and CalcSuccess keeps the false given
// to it there.
void EqlCalculation::RunCalculation() {
  SetUpCalculation();
  if (!Running) return;
  CalcSuccess =
      CalculateEquilibrium(kernel_, elements_.SelectedFlags, Given, Fugacities, BreakReason);
  if (!CalcSuccess) {
    // The solver can fail without giving a reason; the log entry and later readers of BreakReason
    // still need a text.
    if (BreakReason.empty()) BreakReason = "Breaking calculation! ";
    AplMsg().AddMessage(mlError, 679, BreakReason);
  }
  FinishCalculation();
}

// Turns the input texts into Tsys and either Psys or Vsys, stopping at the first bad value. With
// Celsius on, "25" becomes 298.15 K, while "-300" becomes -26.85 K and is refused as not above
// zero.
bool EqlCalculation::ReadConditions() {
  auto fail = [this](int number, std::string_view message) {
    AplMsg().AddMessage(mlError, number, message);
    Running = false;
    return false;
  };
  if (!IsFloatText(EditTsys)) return fail(1462, "Irregular Temperature Value");
  Tsys = TextToKelvin(EditTsys, MnuTempC);
  if (Tsys <= 0) return fail(1472, "Irregular Temperature (T<=0) ");
  // Reset on every call, so that a constant-volume run does not inherit the pressure of an earlier
  // constant-pressure run.
  Psys = 1;
  const double x = TextToFloat(EditPVsys);
  // Written as a negated comparison so that NaN is refused together with zero and negative values.
  // In the volume modes x is the volume, and the same test and message apply.
  if (!(x > 0)) return fail(1481, "Irregular pressure");
  if (PVMode == cmConstantPressure)
    Psys = x;
  else
    Vsys = x;
  return true;
}

// Clears the last outcome, checks the conditions, then hands the conditions and the rows to the
// kernel. On return Running tells whether the solver may start.
void EqlCalculation::SetUpCalculation() {
  const int mode = PVMode;
  BreakReason.clear();
  const std::string check =
      "Data Check " + LabelT + " " + EditTsys + " ; " + LabelPV + " " + EditPVsys;
  AplMsg().AddMessage(mlDetail, 1513, check);
  StatusPanel3 = check;
  BtnCalcCaption = "Cancel";
  // Set before the checks, because the input steps below only ever clear it.
  Running = true;
  CalcSuccess = false;
  PVNote.clear();
  ViewChanged();
  // The kernel and the fugacity coefficients are emptied together, before the first row: both
  // describe the substances of one input, and a leftover of either would not match the new rows.
  kernel_.ResetSystem(elements_.SelectedFlags);
  Fugacities.Clear();
  // Every early end restores the button, which would otherwise keep reading "Cancel".
  if (!ReadConditions()) {
    FinishCalculation();
    return;
  }
  kernel_.SetConditions(mode, Tsys, Psys, Vsys);
  ProcessPendingEvents();
  // Taken after the condition checks, so the logged duration covers reading the rows and solving.
  start_time_ = std::chrono::steady_clock::now();

  SlotCount.fill(0);
  int rows = 0;
  // Every slot gets its end, shown or not: the results of a slot are found by the end of
  // the slot before it.
  for (int s = 1; s <= kPhaseSlotCount; ++s) {
    if (Slots[s].Shown) {
      // False abandons the remaining slots. A slot can also clear Running and still return true;
      // the next slots are then read too and can report their own errors.
      if (!PhaseToKernel(s)) {
        Running = false;
        FinishCalculation();
        return;
      }
      rows += SlotCount[s];
    }
    // With 3 rows in slot 1, slot 2 hidden and 2 rows in slot 3, the ends are 3, 3 and 5. Slot 3
    // then owns kernel rows 4 to 5, and slot 2 the empty range 4 to 3.
    SlotEnd[s] = rows;
  }
  // Errors that did not stop the reading are gathered here: the text from ReportInputErrors
  // replaces a reason left by a single row.
  if (rows > 0 && !Running) {
    CalcSuccess = false;
    BreakReason = ReportInputErrors();
    FinishCalculation();
  }
}

// Supplies the messages and cell rules for the shared row reader, ReadPhaseRows, which does the
// walking over the grid.
bool EqlCalculation::PhaseToKernel(int s) {
  CalcPhaseSlot& slot = Slots[s];
  StringGrid& grid = slot.Grid;
  const std::string& tab = slot.Caption;
  const long double t = Tsys;
  const long double p = Psys;
  MessageLog& log = AplMsg();
  // Cells as the workbook names them: grid row r is sheet row r + 1.
  const auto cell = [&](char column, int r) {
    return "[" + tab + "][" + column + std::to_string(r + 1) + "]";
  };

  // The callbacks below capture locals of this function by reference, so the rules must not be
  // kept beyond this call.
  PhaseRowRules rules;
  rules.Caption = tab;
  rules.InputUnit = ValidUnit(slot.InputUnit);
  rules.MissingDataset = [&](int r, const std::string& name) {
    log.AddMessage(mlError, 1168, cell('A', r) + ": " + name + " does not exist in the database !");
    return MissingRowStep::EndRows;
  };
  rules.ReportState = [&](const TDS& dataset, const TStateFnRec& rec) {
    const std::string where = "T[K]:" + RoundedKelvin(t) + "; P[bar]:" + FloatToText8(p);
    if (rec.Status == sfFailed)
      log.AddMessage(mlError, 1277,
                     dataset.Formula + " " + dataset.Phase +
                         ": Calculation is only for ideal gases possible" + where);
    else
      log.AddMessage(mlInformation, 1306,
                     dataset.Formula + " " + dataset.Phase + " can not existat " + where);
  };
  // The optional is filled on every path: a faulty coefficient costs a warning and does not clear
  // Running.
  rules.Coefficient = [&](int r, const TDS&) -> std::optional<RowCoefficient> {
    const CoefficientCell coefficient = CoefficientOfCell(grid.Cell(pcCoefficient, r));
    if (coefficient.NotANumber)
      log.AddMessage(mlWarning, 1324,
                     "Error in " + cell('F', r) + ": " + Trim(grid.Cell(pcCoefficient, r)) +
                         "; regarded as 1");
    return RowCoefficient{coefficient.Value, coefficient.Forces};
  };
  rules.Fraction = [&](int r) {
    const std::string relation_text = Trim(grid.Cell(pcRel, r));
    const RelationCell relation = RelationOfCell(relation_text);
    const std::string named = cell('G', r) + ": " + relation_text;
    if (relation.Check == RelationCheck::NotANumber)
      log.AddMessage(mlWarning, 1322, "Error in " + named + "; regarded as 1");
    else if (relation.Check == RelationCheck::OutOfRange)
      log.AddMessage(mlWarning, 1328, "Invalid value " + named + "; regarded as 1");
    return relation.Value;
  };
  // Property cells are filled while the rows are read, before the kernel runs. A column without a
  // property kind is left untouched.
  rules.Taken = [&](const TakenRow& row) {
    for (int k = 0; k < 2; ++k) {
      const PropertyColumn& column = slot.Properties[static_cast<size_t>(k)];
      if (column.Kind > pkNone)
        grid.SetCell(pcFirstProperty + k, row.Row,
                     PropertyText(column, row.Dataset, row.State.Rec, row.State.HasProperties));
    }
  };
  rules.PureNote = [&](const std::string& name) {
    return "[" + tab + "] " + name + " regarded as pure substance";
  };

  // A phase sheet with only A1 and no substance holds no phase.
  const PhaseRowsRead read = ReadPhaseRows(kernel_, Fugacities, Given, s, grid, t, p, rules);
  // Rows, Valid and Go are separate answers: Valid spoils the calculation, Go decides whether the
  // next slot is read. A reason is taken over only when there is one, so a later slot can't blank
  // an earlier slot's reason.
  SlotCount[s] = read.Rows;
  if (!read.Valid) Running = false;
  if (read.BreakReason) BreakReason = *read.BreakReason;
  return read.Go;
}

// Converts a molar value to the column's unit. The text is empty for an unknown kind, a state
// without properties, or a mass unit without a positive molar mass.
std::string EqlCalculation::PropertyText(const PropertyColumn& column, const TDS& dataset,
                                         const TStateFnRec& rec, bool has_properties) const {
  const long double m = Periodica().MolarMass(dataset.MolDef);  // [g/mol]
  long double value = 0;
  switch (column.Kind) {
    case pkMolarMass:
      value = m;
      break;
    case pkHeatCapacity:
      value = rec.Cp;
      break;
    case pkEnthalpy:
      value = rec.H;
      break;
    case pkEntropy:
      value = rec.S;
      break;
    case pkGibbsEnergy:
      value = rec.G;
      break;
    case pkCompressibility:
      value = rec.Z;
      break;
    default:
      return {};
  }
  // The molar mass follows from the formula alone, so it is given even when the state has no
  // properties.
  if (column.Kind != pkMolarMass && !has_properties) return {};
  const bool per_mass =
      column.Unit == 4 || column.Unit == 8 || column.Unit == 40 || column.Unit == 80;
  if (per_mass && !(m > 0)) return {};
  // For 36000 J/mol and 18 g/mol: code 10 gives 36, code 2 gives 36000000, codes 4 and 80 give
  // 2000, code 8 gives 2000000 and code 40 gives 2.
  switch (column.Unit) {
    case 10:  // kJ/mol
      value /= 1000;
      break;
    case 2:  // J/kmol
      value *= 1000;
      break;
    case 4:   // J/g
    case 80:  // kJ/kg
      value /= m;
      break;
    case 8:  // J/kg
      value = value / m * 1000;
      break;
    case 40:  // kJ/g
      value = value / m / 1000;
      break;
    default:  // J/mol, kJ/kmol
      break;
  }
  return FloatToText8(value);
}

// Ends successful and failed calculations alike. After a failure no results are written, so the
// result cells are not a sign of success; CalcSuccess is.
void EqlCalculation::FinishCalculation() {
  if (CalcSuccess) {
    // A gas slot without gas this time must not keep the pressure of an earlier run.
    GasFugacitySum.fill(0);
    for (int s = 1; s <= kPhaseSlotCount; ++s)
      if (Slots[s].Shown && SlotCount[s] > 0) KernelToGrid(s);
    ModelPanel = FluidModelText(FluidModel);
    // The volume modes have the number of their gas slot as value, so PVMode indexes the sums
    // directly. KernelToGrid fills these, hence the note comes after the loop.
    if (PVMode == cmVolumeOfGas1 || PVMode == cmVolumeOfGas2)
      PVNote = FoundPressureNote(GasFugacitySum[static_cast<size_t>(PVMode)]);
    const auto dt = std::chrono::steady_clock::now() - start_time_;
    AplMsg().AddMessage(mlDetail, 1591,
                        "Steps: " + kernel_.StepsText() + "; dt:" + DurationText(dt));
    BreakReason = "Calculation success ";
    AplMsg().AddMessage(mlInformation, 1593,
                        BookName + "[" + SwitchValue(1) + "] " + "Calculation success ");
  }
  Hourglass = false;
  if (!CalcSuccess) StatusPanel3.clear();
  BtnCalcHint = "Calculation of equilibrium";
  BtnCalcCaption = "Calculation";
  ViewChanged();
}

// Uses the same ValidUnit fallback as the results, so the header names the unit the amounts are
// really written in.
void EqlCalculation::WriteResultHeaders(int s) {
  CalcPhaseSlot& slot = Slots[s];
  StringGrid& grid = slot.Grid;
  const auto& units = UnitNames();
  grid.SetCell(pcIn, 0, "In " + units[static_cast<size_t>(ValidUnit(slot.InputUnit))]);
  grid.SetCell(pcOut, 0, "Out " + units[static_cast<size_t>(ValidUnit(slot.OutputUnit))]);
  switch (slot.ConcUnit) {
    case cuMassFraction:
      grid.SetCell(pcConc, 0, "w [kg/kg]");
      break;
    case cuMassPercent:
      grid.SetCell(pcConc, 0, "w% ");
      break;
    default:
      grid.SetCell(pcConc, 0, "x [mol/mol]");
      break;
  }
  grid.SetCell(pcActivity, 0, slot.IsGas() ? "f" : "a");
  grid.SetCell(pcCoefficient, 0, slot.IsGas() ? "f.c." : "a.c.");
  grid.SetCell(pcRel, 0, "rel.");
  grid.SetCell(pcInfo, 0, "inf.");
}

void EqlCalculation::KernelToGrid(int s) {
  WriteResultHeaders(s);
  CalcPhaseSlot& slot = Slots[s];
  StringGrid& grid = slot.Grid;
  GridUpdate update(grid);
  const TAmountUnit unit = ValidUnit(slot.OutputUnit);
  const auto [first, last] = KernelRowsOfSlot(SlotEnd, s, grid);
  const long double pressure = WriteResultRows(grid, kernel_, Fugacities, first, last, unit,
                                               slot.ConcUnit, slot.IsGas(), Running)
                                   .Pressure;
  // The sum is stored only from kNoGasPressure upwards; below it the zero set by FinishCalculation
  // stands. The comparison with auLitre relies on the volume units coming last in the enumeration.
  if (slot.IsGas() && pressure >= kNoGasPressure) {
    GasFugacitySum[static_cast<size_t>(s)] = pressure;
    if (unit >= auLitre) WriteGasVolumes(s, pressure);
  }
  if (slot.IsGas() && pressure > 0) LogPressureNote(kernel_, s, slot.Caption);
}

void EqlCalculation::WriteGasVolumes(int s, long double pressure) {
  CalcPhaseSlot& slot = Slots[s];
  StringGrid& grid = slot.Grid;
  const TAmountUnit unit = ValidUnit(slot.OutputUnit);
  const long double zero = kernel_.ZeroLimit();
  const long double t = Tsys;
  // In the constant-volume modes the pressure is the one found, not the input's 1 bar.
  const long double p = kernel_.P();
  const long double r_gas = Database().DatabaseGasConstant;
  const auto [first, last] = KernelRowsOfSlot(SlotEnd, s, grid);
  for (int m = first; m <= last; ++m) {
    // Grid row 0 holds the headers, so a slot owning kernel rows 4 to 5 writes to grid rows 1 and
    // 2.
    const int row = m - first + 1;
    const long double n = kernel_.Moles(m);
    // A substance neither given nor formed is passed over, and its cell stays as it is.
    if (!(n > zero || kernel_.InputMoles(m) > zero)) continue;
    // Given but used up: a plain 0 instead of a volume computed from a residue below the kernel's
    // limit.
    if (n < zero) {
      grid.SetCell(pcOut, row, "0");
      continue;
    }
    std::string formula, phase;
    SplitFormulaPhase(Trim(grid.Cell(pcSubstance, row)), formula, phase);
    const bool normal = unit == auNormalCubicMetre;
    // The compressibility must belong to the state the volume is stated for: the fixed normal
    // state for normal cubic metres, otherwise the temperature and pressure of the system.
    const double t_z = normal ? kNormalT : static_cast<double>(t);
    const double p_z = normal ? kNormalP : static_cast<double>(p);
    const std::optional<double> compressibility = DatasetCompressibility(formula, phase, t_z, p_z);
    if (!compressibility) continue;
    const long double z = *compressibility;
    if (normal) {
      grid.SetCell(pcOut, row, FloatToText8(NormalGasVolume(n, z, r_gas)));
      continue;
    }
    // For z = 1, one mole at 298.15 K and 1 bar takes about 24.8 litres; VolumeInUnit then brings
    // the volume to the output unit.
    const long double v = GasVolume(n, z, r_gas, t, pressure);
    grid.SetCell(pcOut, row, FloatToText8(VolumeInUnit(v, unit)));
  }
}

}  // namespace kelmor
