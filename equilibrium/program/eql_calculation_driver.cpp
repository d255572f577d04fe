#include "equilibrium/program/eql_calculation_driver.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>

#include "common/data/behaviour_of_system.h"
#include "common/data/element_table.h"
#include "common/data/kelvin_text.h"
#include "common/data/message_log.h"
#include "common/data/physical_constants.h"
#include "common/data/state_functions.h"
#include "common/data/text_tools.h"
#include "equilibrium/calculation/phase_grid_input.h"
#include "equilibrium/calculation/phase_rows.h"
#include "equilibrium/calculation/real_gas_volume.h"
#include "equilibrium/document/phase_slots.h"
#include "equilibrium/kernel/kernel_input.h"

namespace kelmor {

namespace {
// Below this enthalpy difference [J] the adiabatic search has met its temperature.
constexpr long double kEnthalpyMatch = 1e-32L;
constexpr long double kBracketWidth = 1;  // [K]
constexpr const char* kNothingToCalculate = "no substance with an amount in any phase";
// The narrowed bracket is at most this wide [K], however coarse the kernel's Precision.
constexpr long double kNarrowedWidth = 0.01L;
// Narrowing steps after the bracket search; a kink of the enthalpy balance (a phase that
// appears) slows interpolation, the bisection fallback then halves the bracket per step.
constexpr int kNarrowingSteps = 60;

std::string CalculatingText(const TEqlOptions& options) {
  const std::string factor = options.ApprFactor ? FloatToText(*options.ApprFactor) : "";
  return "Calculating Please Wait !  (Max. It.:" + std::to_string(options.IterLimit) +
         ";   Appr. Fac:" + factor + ")";
}

}  // namespace

EqlCalculationDriver::EqlCalculationDriver(TEqlKernel& kernel, ConditionsInput& input_bar,
                                           ActivityRelations& relations, ElementSelection& elements,
                                           EqlSystemState& state)
    : kernel_(kernel),
      input_bar_(input_bar),
      relations_(relations),
      elements_(elements),
      state_(state) {}

double EqlCalculationDriver::CelsiusOffset() const {
  return input_bar_.Celsius ? kCelsiusOffset : 0;
}

void EqlCalculationDriver::ViewChanged() {
  if (OnViewChanged) OnViewChanged();
}

void EqlCalculationDriver::PumpEvents() {
  if (kernel_.Pump && kernel_.Pump()) kernel_.Cancel = true;
  if (kernel_.Cancel) CancelRequested = true;
}

void EqlCalculationDriver::BtnCalculationClick() {
  // Events are pumped while the kernel iterates: a second calculation would reset the
  // kernel and the grids under the running one.
  if (calculating_) {
    CancelCalculation();
    return;
  }
  RunCalculation(true);
}

void EqlCalculationDriver::CalculateStep() {
  if (calculating_) return;
  RunCalculation(false);
}

void EqlCalculationDriver::RunCalculation(bool from_button) {
  calculating_ = true;
  CancelRequested = false;
  if (from_button) {
    TDynOprt().CheckDatabase();
    AplMsg().Clear();
  }
  Hourglass = true;
  ViewChanged();
  // Every element column: the kernel may select more elements than the selection holds,
  // and sums left from an earlier system would be added to. A gas phase that vanished
  // must not keep the pressure of the calculation before.
  Sums.ClearGasSums();
  Sums.ClearElementSums();

  if (Adiabatic)
    CalculateAdiabatic();
  else
    CalculateIsotherm();

  if (kernel_.ElementsAutoSelected) {
    kernel_.ElementsAutoSelected = false;
    for (int i = 0; i <= elements_.HighestShown && i < kMaxElementCount; ++i)
      elements_.SelectedFlags[static_cast<size_t>(i)] = kernel_.ElementSelected(i) ? 1 : 0;
    elements_.ShowSelection();
    if (OnElementsSelected) OnElementsSelected();
  }
  if (from_button && AfterCalculation) AfterCalculation();
  Hourglass = false;
  calculating_ = false;
  CancelRequested = false;
  ViewChanged();
}

void EqlCalculationDriver::CancelCalculation() {
  if (!calculating_) return;
  kernel_.Cancel = true;
  CancelRequested = true;
  Hourglass = false;
  BtnCalcCaption = "Calculation";
  ViewChanged();
}

int EqlCalculationDriver::CheckConditions() {
  auto refuse = [this](const char* caption, const char* text, int number) {
    if (ErrorBox) ErrorBox(caption, text);
    AplMsg().AddMessage(mlError, number, text);
    return 0;
  };
  const std::string& t_text = input_bar_.TemperatureText;
  if (!IsFloatText(t_text)) return refuse("Equilibrium ", "Irregular temperature", 1462);
  state_.SystemT = TextToKelvin(t_text, input_bar_.Celsius);
  if (!(state_.SystemT > 0)) return refuse("Equilibrium ", "Irregular temperature", 1472);
  state_.SystemP = 1;
  const double pv = TextToFloat(input_bar_.PVText);
  if (!(pv > 0)) return refuse("Equilibrium", "Irregular pressure", 1481);
  if (input_bar_.PVItem() > 0)
    state_.SystemV = pv;
  else
    state_.SystemP = pv;
  return 1;
}

bool EqlCalculationDriver::StartCalculation() {
  state_.PVMode = input_bar_.PVMode();
  BreakReason.clear();
  const std::string check = "Data Check " + input_bar_.LabelT() + " " + input_bar_.TemperatureText +
                            " ; " + input_bar_.LabelPV() + " " + input_bar_.PVText;
  AplMsg().AddMessage(mlDetail, 1513, check);
  StatusPanel3 = check;
  BtnCalcCaption = "Cancel";
  InputValid = true;
  state_.CalcSuccess = false;
  Sums.TotalInputEnthalpy = 0;
  input_bar_.PVNote.clear();
  ViewChanged();

  kernel_.ResetSystem(elements_.SelectedFlags);
  Fugacities.Clear();
  // The reset clears the break flag; a cancel that came before it still stands.
  kernel_.Cancel = CancelRequested;
  if (!CheckConditions()) {
    InputValid = false;
    EmptyResults();
    return false;
  }
  kernel_.SetConditions(state_.PVMode, state_.SystemT, state_.SystemP, state_.SystemV);
  PumpEvents();
  start_time_ = std::chrono::steady_clock::now();

  const auto refuse = [this] {
    InputValid = false;
    EmptyResults();
    FinishCalculation();
    return false;
  };
  if (!ReadAllPhases()) return refuse();
  long double amount = 0;  // [mol]
  for (int s = kFirstPhaseSlot; s <= kLastPhaseSlot; ++s) amount += Sums.InputAmount[s];
  if (SubstanceCount == 0 || (InputValid && !(amount > 0))) {
    // Said in words: the bare "Breaking calculation!" left the user guessing.
    BreakReason = kNothingToCalculate;
    return refuse();
  }
  state_.CalcSuccess = false;
  if (!InputValid) {
    BreakReason = ReportInputErrors();
    return refuse();
  }
  return true;
}

bool EqlCalculationDriver::ReadAllPhases() {
  SubstanceCount = 0;
  RowsRead = 0;
  SlotIndexEnd[0] = 0;
  Sums.GasInputVolume = {};
  for (int s = kFirstPhaseSlot; s <= kLastPhaseSlot; ++s) {
    Sums.InputEnthalpy[s] = 0;
    Sums.OutputAmount[s] = 0;
    Sums.OutputMass[s] = 0;
    SlotRowCount[s] = 0;
    Sums.InputAmount[s] = 0;
    Sums.InputMass[s] = 0;
    // A slot without a window still gets its end: the rows of the next slot are found by
    // the end of the slot before it.
    if (PhaseAt && PhaseAt(s).Grid) {
      if (!ReadPhaseInput(s)) return false;
      SubstanceCount += SlotRowCount[s];
    }
    SlotIndexEnd[s] = SubstanceCount;
  }
  return true;
}

bool EqlCalculationDriver::ReadPhaseInput(int s) {
  const CalcPhase phase = PhaseAt ? PhaseAt(s) : CalcPhase{};
  SlotRowCount[s] = 0;
  Sums.InputAmount[s] = 0;
  Sums.InputMass[s] = 0;
  if (!phase.Grid) return true;
  PhaseGrid& phase_grid = *phase.Grid;
  StringGrid& grid = phase_grid.Grid;

  PhaseRowRules rules;
  rules.Caption = phase.Caption;
  rules.InputUnit = phase_grid.InputUnit;
  rules.UnknownTagIsSlots = true;
  rules.MissingDataset = [&](int r, const std::string& name) {
    const std::string text = "The data of \"" + name + "\"  in " + phase.Caption +
                             ", Row:" + std::to_string(r) + " do not exist in the database !";
    AplMsg().AddMessage(mlError, 2030, text);
    if (AskContinue && !AskContinue("Equilibrium", text)) return MissingRowStep::Stop;
    return MissingRowStep::ReadOn;
  };
  rules.ReportState = [&](const TDS& dataset, const TStateFnRec& rec) {
    const std::string where =
        "T[K]:" + RoundedKelvin(state_.SystemT) + "; P[bar]:" + FloatToText8(state_.SystemP);
    if (rec.Status == sfFailed)
      AplMsg().AddMessage(mlInformation, 2025,
                          dataset.Formula + " " + dataset.Phase +
                              ": Calculation is only for ideal gases possible" + where);
    else
      AplMsg().AddMessage(mlInformation, 2037,
                          dataset.Formula + " " + dataset.Phase + " can not exists at " + where);
  };
  rules.Coefficient = [&](int r, const TDS& dataset) {
    return RowCoefficientOf(phase, r, dataset);
  };
  rules.Fraction = [&](int r) {
    const std::string text = Trim(grid.Cell(pcRel, r));
    return text.empty() ? 1 : TextToFloat(text);
  };
  rules.Taken = [&](const TakenRow& row) {
    Sums.InputAmount[s] += row.N;
    if (row.N > 0) {
      Sums.InputMass[s] += Periodica().MolarMass(row.Dataset.MolDef) * row.N;
      TakeInputEnthalpy(s, grid, row);
    }
  };
  rules.PureNote = [](const std::string& name) {
    return Trim(name) + " regarded as pure substance";
  };

  const PhaseRowsRead read =
      ReadPhaseRows(kernel_, Fugacities, Given, s, grid, state_.SystemT, state_.SystemP, rules);
  SlotRowCount[s] = read.Rows;
  RowsRead += read.Rows;
  if (!read.Valid) InputValid = false;
  if (read.BreakReason) BreakReason = *read.BreakReason;
  return read.Go;
}

std::optional<RowCoefficient> EqlCalculationDriver::RowCoefficientOf(const CalcPhase& phase, int r,
                                                                     const TDS& dataset) {
  const StringGrid& grid = phase.Grid->Grid;
  RowCoefficient result;
  const std::string coefficient = Trim(grid.Cell(pcCoefficient, r));
  if (coefficient.empty()) return result;
  result.Forces = coefficient == "(1)" || coefficient == "-1";
  if (!result.Forces && coefficient.find('[') == std::string::npos) {
    result.Gamma = TextToFloat(coefficient);
    if (result.Gamma < 0) {
      ReportIrregularCoefficient(dataset);
      return std::nullopt;
    }
  }
  if (coefficient.front() == '[' && coefficient.find(']', 2) != std::string::npos) {
    // A relation takes the mole fraction of the last result from column 3.
    if (phase.Grid->ConcUnit != cuMoleFraction) {
      InputValid = false;
      AplMsg().AddMessage(mlError, 1309,
                          Trim(grid.Cell(pcSubstance, r)) + ":" + phase.Caption +
                              ", output concentration must be in mol ratio, when "
                              "activity/fugacity coeff is given by a relation");
      return std::nullopt;
    }
    const AfcValue value =
        relations_.EvaluateRelation(coefficient, grid.Cell(pcConc, r), state_.SystemT);
    if (value.Warning) AplMsg().AddNote(*value.Warning);
    result.Gamma = value.Gamma;
    if (result.Gamma < 0) {
      ReportIrregularCoefficient(dataset);
      return std::nullopt;
    }
  }
  return result;
}

void EqlCalculationDriver::TakeInputEnthalpy(int s, StringGrid& grid, const TakenRow& row) {
  // G goes to the kernel at the system temperature; the inlet temperature only sets the
  // enthalpy that the input brings [J/mol].
  const double offset = CelsiusOffset();
  long double h = row.State.Rec.H;
  const std::string inlet_text = Trim(grid.Cell(pcTin, row.Row));
  if (inlet_text.empty()) {
    if (Adiabatic) grid.SetCell(pcTin, row.Row, FloatToText8(state_.SystemT - offset));
  } else {
    const double inlet_t = TextToKelvin(inlet_text, input_bar_.Celsius);
    if (!(inlet_t > 0)) {
      AplMsg().AddMessage(mlError, 2116, "Irregular temperature : " + inlet_text);
    } else {
      const int inlet_index = TDynOprt().FindDatasetAnyPhase(row.Formula, row.Phase, inlet_t);
      TStateFnRec inlet;
      if (inlet_index > 0) {
        StateFunctions(inlet_index, FluidModel, inlet, inlet_t, state_.SystemP);
        if (HasStateProperties(inlet)) h = inlet.H;
      }
    }
  }
  Sums.InputEnthalpy[s] += row.N * h;
  Sums.TotalInputEnthalpy += row.N * h;
}

void EqlCalculationDriver::ReportIrregularCoefficient(const TDS& dataset) {
  InputValid = false;
  BreakReason = dataset.Formula + " " + dataset.Phase +
                        (dataset.Phase == "(g)" ? "Irregular fugacity coefficient"
                                                : "Irregular activity coefficient");
  AplMsg().AddMessage(mlError, 1121, BreakReason);
}

bool EqlCalculationDriver::Calculate() {
  return CalculateEquilibrium(kernel_, elements_.SelectedFlags, Given, Fugacities, BreakReason);
}

void EqlCalculationDriver::CalculateIsotherm() {
  StartCalculation();
  StatusPanel3 = CalculatingText(kernel_.Options);
  Hourglass = !CancelRequested;
  ViewChanged();
  if (InputValid) state_.CalcSuccess = Calculate();
  // A failed solve is reported as well as input that allowed none.
  if (!state_.CalcSuccess) {
    if (BreakReason.empty()) BreakReason = "Breaking calculation! ";
    AplMsg().AddMessage(mlError, 1570, BreakReason);
    if (CompoundsChanged) *CompoundsChanged = true;
  }
  FinishCalculation();
}

void EqlCalculationDriver::CalculateAdiabatic() {
  const std::string typed = input_bar_.TemperatureText;
  SearchAdiabaticTemperature();
  // A failed search must not leave its last trial temperature in place of the user's.
  if (!state_.CalcSuccess && input_bar_.TemperatureText != typed) {
    input_bar_.TemperatureText = typed;
    ViewChanged();
  }
}

void EqlCalculationDriver::SearchAdiabaticTemperature() {
  StartCalculation();
  StatusPanel3 = CalculatingText(kernel_.Options);
  Hourglass = !CancelRequested;
  ViewChanged();
  if (!InputValid) {
    if (BreakReason == kNothingToCalculate) return FailSearch(1364);
    state_.CalcSuccess = false;
    FinishCalculation();
    return;
  }
  state_.CalcSuccess = Calculate();
  if (!state_.CalcSuccess) return FailSearch(1364);

  TLow = -1;
  THigh = -1;
  SearchDone = false;
  long double dh = 0;  // [J]
  for (;;) {
    if (!BalanceAfterSolve(dh)) return FailSearch(1416);
    if (TLow > 0 && THigh > 0 && std::fabs(THigh - TLow) < kBracketWidth && TLow <= state_.SystemT &&
        state_.SystemT <= THigh)
      SearchDone = true;
    if (std::fabs(dh) < kEnthalpyMatch) SearchDone = true;
    if (SearchDone) break;
    if (!SearchStep(dh)) return;
  }
  // The bracket search alone leaves the answer anywhere within 1 K, so the temperature
  // depended on where the search started.
  if (std::fabs(dh) >= kEnthalpyMatch && TLow > 0 && THigh > 0 && !NarrowBracket(dh)) return;
  const double k = CelsiusOffset();
  AplMsg().AddMessage(mlInformation, 1419,
                      FloatToText8(TLow - k) + "< T <" + FloatToText8(THigh - k));
  FinishCalculation();
}

void EqlCalculationDriver::FailSearch(int number) {
  state_.CalcSuccess = false;
  if (BreakReason.empty()) BreakReason = "Breaking calculation! ";
  AplMsg().AddMessage(mlError, number, BreakReason);
  if (CompoundsChanged) *CompoundsChanged = true;
  FinishCalculation();
}

bool EqlCalculationDriver::BalanceAfterSolve(long double& dh) {
  kernel_.ComputeTotals();
  dh = Adiabatic ? kernel_.Totals().TotalH - Sums.TotalInputEnthalpy : 0;
  // The results of this step would stand for a temperature the search had not reached.
  if (CancelSeen()) {
    BreakReason = "Break by user !";
    return false;
  }
  return std::isfinite(static_cast<double>(dh));
}

void EqlCalculationDriver::TakeIntoBracket(long double t, long double dh) {
  if (dh < 0 && (TLow < 0 || t > TLow)) {
    TLow = t;
    dh_low_ = dh;
  }
  if (dh > 0 && (THigh < 0 || t < THigh)) {
    THigh = t;
    dh_high_ = dh;
  }
}

bool EqlCalculationDriver::NarrowBracket(long double dh) {
  long double width_before = std::numeric_limits<long double>::infinity();
  int slow = 0;  // steps in a row that did not halve the bracket
  for (int step = 0;; ++step) {
    TakeIntoBracket(state_.SystemT, dh);
    const long double width = THigh - TLow;
    const long double tolerance =
        std::min(kernel_.Precision() * state_.SystemT, kNarrowedWidth);  // [K]
    if (std::fabs(dh) < kEnthalpyMatch || step >= kNarrowingSteps) return true;
    // The balance is close to linear over a bracket this narrow. A step off an end by
    // half the tolerance at least lets the next solve close the bracket on the answer.
    const long double slope = (dh_high_ - dh_low_) / width;  // [J/K]
    const bool linear = slope > 0 && std::isfinite(static_cast<double>(slope));
    if (width <= tolerance) {
      // Which end the search came to depends on where it started; the line through both
      // ends meets the balance at one temperature, whatever the start.
      if (!linear || width <= 0) return true;
      if (!SolveAt(static_cast<double>(TLow - dh_low_ / slope))) return false;
      if (BalanceAfterSolve(dh)) return true;
      FailSearch(1416);
      return false;
    }
    slow = width > width_before / 2 ? slow + 1 : 0;
    long double next = (TLow + THigh) / 2;
    if (slow < 2 && linear)
      next = TLow - dh_low_ / slope;
    else
      slow = 0;
    next = std::clamp(next, TLow + tolerance / 2, THigh - tolerance / 2);
    width_before = width;
    if (!SolveAt(static_cast<double>(next))) return false;
    if (!BalanceAfterSolve(dh)) {
      FailSearch(1416);
      return false;
    }
  }
}

bool EqlCalculationDriver::SearchStep(long double dh) {
  if (TLow > 0 && THigh > 0) {
    // The midpoint of the bracket as it stood; then the bracket takes the temperature
    // just calculated.
    const long double t0 = state_.SystemT;
    state_.SystemT = static_cast<double>((TLow + THigh) / 2);
    TakeIntoBracket(t0, dh);
  } else if (dh > 0) {
    // The products carry more enthalpy than the input: too hot.
    TakeIntoBracket(state_.SystemT, dh);
    if (TLow < 0) state_.SystemT = 0.9 * state_.SystemT;
  } else if (dh < 0) {
    TakeIntoBracket(state_.SystemT, dh);
    if (THigh < 0) state_.SystemT = static_cast<double>(1.1L * TLow);
  }
  return SolveAt(state_.SystemT);
}

bool EqlCalculationDriver::SolveAt(double t) {
  state_.SystemT = t;
  input_bar_.TemperatureText = FloatToText8(state_.SystemT - CelsiusOffset());
  ViewChanged();

  kernel_.ResetSystem(elements_.SelectedFlags);
  Fugacities.Clear();
  kernel_.Cancel = CancelRequested;
  kernel_.SetConditions(state_.PVMode, state_.SystemT, state_.SystemP, state_.SystemV);
  Sums.TotalInputEnthalpy = 0;
  // A step that cannot be solved must not leave the success of the step before.
  state_.CalcSuccess = false;
  if (!ReadAllPhases() || SubstanceCount == 0) {
    FinishCalculation();
    return false;
  }
  if (!InputValid) {
    BreakReason = ReportInputErrors();
    FinishCalculation();
    return false;
  }
  state_.CalcSuccess = Calculate();
  if (!state_.CalcSuccess) {
    if (BreakReason.empty()) BreakReason = "Breaking calculation! ";
    AplMsg().AddMessage(mlError, 1416, BreakReason);
    if (CompoundsChanged) *CompoundsChanged = true;
    FinishCalculation();
    return false;
  }
  return true;
}

void EqlCalculationDriver::FinishCalculation() {
  Sums.GasOutputVolume = {};
  if (state_.CalcSuccess) {
    for (int s = kFirstPhaseSlot; s <= kLastPhaseSlot; ++s)
      if (SlotRowCount[s] > 0 && PhaseAt && PhaseAt(s).Grid) WritePhaseResults(s);
    const auto elapsed = std::chrono::steady_clock::now() - start_time_;
    CalcSeconds = std::chrono::duration<double>(elapsed).count();
    StatusPanel3 = "Calculation success, dt: " + DurationText(elapsed);
    ModelPanel = FluidModelText(FluidModel);
    if (state_.PVMode != cmConstantPressure)
      input_bar_.PVNote = FoundPressureNote(Sums.GasPressure[static_cast<size_t>(state_.PVMode)]);
    if (AppendRecord) AppendRecord();
    AplMsg().AddMessage(mlDetail, 1591, "Steps: " + kernel_.StepsText());
    BreakReason = "Calculation success ";
    AplMsg().AddMessage(mlDetail, 1593, BreakReason);
    if (CompoundsChanged) *CompoundsChanged = false;
    if (OnModified) OnModified();
  }
  InputValid = false;
  Hourglass = false;
  if (!state_.CalcSuccess) StatusPanel3.clear();
  BtnCalcHint = "Calculation of equilibrium";
  BtnCalcCaption = "Calculation";
  CalcMenuCaption = "Calculation";
  ViewChanged();
}

std::optional<double> EqlCalculationDriver::LastResultPV(int pv_mode) const {
  if (!state_.CalcSuccess) return std::nullopt;
  if (pv_mode == cmConstantPressure) {
    if (state_.PVMode == cmConstantPressure) return state_.SystemP;
    const long double p = Sums.GasPressure[static_cast<size_t>(state_.PVMode)];
    return p > 0 ? std::optional<double>(static_cast<double>(p)) : std::nullopt;
  }
  if (pv_mode != 1 && pv_mode != 2) return std::nullopt;
  if (pv_mode == state_.PVMode) return state_.SystemV;
  const long double v = Sums.GasOutputVolume[static_cast<size_t>(pv_mode)];
  return v > 0 ? std::optional<double>(static_cast<double>(v)) : std::nullopt;
}

void EqlCalculationDriver::ForgetResults() {
  state_.CalcSuccess = false;
  Sums = CalculationSums{};
  StatusPanel3.clear();
  ModelPanel.clear();
  input_bar_.PVNote.clear();
  ViewChanged();
}

void EqlCalculationDriver::ResultsRead() {
  ModelPanel = FluidModelText(FluidModel);
  ViewChanged();
}

}  // namespace kelmor
