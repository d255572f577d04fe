// The equilibrium calculation of Brantel without its widgets: the conditions of the input
// bar and the rows of the phase grids go to the kernel, the kernel solves isothermally or
// the adiabatic search finds the temperature at which the products carry the enthalpy of
// the input, and the results come back into the grids with the sums of every phase.
//
// Grid row r of slot s is kernel substance SlotIndexEnd[s - 1] + r; every row read counts,
// so results are written back only after a calculation that read every row.
//
// The calculation runs on the GUI thread; the kernel's Pump processes pending events
// between its steps. A request that arrives meanwhile only cancels: a second calculation
// never starts inside the first.
#pragma once

#include <array>
#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "common/data/conditions_input.h"
#include "common/data/database.h"
#include "common/data/element_selection.h"
#include "equilibrium/calculation/phase_grid.h"
#include "equilibrium/calculation/phase_grid_input.h"
#include "equilibrium/calculation/phase_rows.h"
#include "equilibrium/kernel/activity_relations.h"
#include "equilibrium/kernel/eql_kernel.h"
#include "equilibrium/kernel/gas_fugacities.h"
#include "equilibrium/program/calculation_sums.h"
#include "equilibrium/program/eql_system_state.h"

namespace kelmor {

// A phase slot as the driver sees it: its grid (none when the slot has no window) and
// the window caption that messages name.
struct CalcPhase {
  PhaseGrid* Grid = nullptr;
  std::string Caption;
};

class EqlCalculationDriver {
 public:
  // The driver writes the success and the conditions of every calculation into State.
  EqlCalculationDriver(TEqlKernel& kernel, ConditionsInput& input_bar, ActivityRelations& relations,
                       ElementSelection& elements, EqlSystemState& state);

  // ---- operations ----
  // The calculation button: one calculation with its preparation and follow-up; while a
  // calculation runs, a cancel request.
  void BtnCalculationClick();
  // A further calculation of a series (the steps of a variation after the first): the
  // sums start anew as for the button, without its database check, message reset and
  // chart refresh.
  void CalculateStep();
  // Sets the kernel's break flag of a running calculation; nothing otherwise.
  void CancelCalculation();
  // Temperature and pressure or volume of the input bar into SystemT, SystemP, SystemV;
  // 1 when they are usable, else 0 after an error box and message. The conditions go
  // into the state's SystemT, SystemP and SystemV.
  int CheckConditions();
  // Kernel reset, conditions and every phase read; false when no solve may follow (the
  // calculation then has been finished where an input error ended it).
  bool StartCalculation();
  // The rows of one slot into the kernel; false on an error that ends the calculation.
  bool ReadPhaseInput(int slot);
  void CalculateIsotherm();
  void CalculateAdiabatic();
  void FinishCalculation();
  // The results of the last calculation into the slot's grid, with the slot's sums.
  void WritePhaseResults(int slot);
  // Result columns of every grid and the output sums emptied: a calculation that could not
  // run must not leave the results of another input beside this one.
  void EmptyResults();
  // The coefficient of row R, as Brantel writes it: a number, "(1)" or "-1" for a pure
  // substance, or a relation "[k]"; none after an error, which is reported.
  std::optional<RowCoefficient> RowCoefficientOf(const CalcPhase& phase, int r, const TDS& dataset);
  // The enthalpy the row's input brings, at its inlet temperature where it has one.
  void TakeInputEnthalpy(int slot, StringGrid& grid, const TakenRow& row);
  // Error 1121 with the dataset's formula and phase; the text becomes BreakReason.
  void ReportIrregularCoefficient(const TDS& dataset);

  bool Calculating() const { return calculating_; }
  // The quantity of the last result that a choice of the pressure/volume item asks
  // for: its pressure [bar] for mode 0, else the volume [m³] of that gas slot; none
  // without a result that gives it.
  std::optional<double> LastResultPV(int pv_mode) const;
  // The system was closed or another opened: no results, sums or notes of the last
  // calculation stand.
  void ForgetResults();
  // A document's results were read: they stand beside the fluid model now in use, which
  // the document named.
  void ResultsRead();

  // ---- input ----
  std::function<CalcPhase(int slot)> PhaseAt;
  bool Adiabatic = false;             // "Adiabatic" checked instead of "Isotherm"
  bool ElementValuesRecorded = true;  // element amounts are summed from the results
  bool* CompoundsChanged = nullptr;   // set after a failed solve, cleared after success

  // ---- state of the last calculation (success and conditions: State()) ----
  EqlSystemState& State() { return state_; }
  bool InputValid = false;  // set while a calculation is prepared; cleared by input errors
  // Why the last calculation failed or was broken (the kernel's reason or the input's),
  // or "Calculation success "; the text of the message that ended it.
  std::string BreakReason;
  int SubstanceCount = 0;
  int RowsRead = 0;
  std::array<int, kPhaseSlotCount + 1> SlotIndexEnd{};  // kernel index of a slot's last row
  std::array<int, kPhaseSlotCount + 1> SlotRowCount{};  // rows read per slot
  CalculationSums Sums;
  // The fugacity coefficients of the substances read; the grids show phi times the
  // kernel's activity.
  GasFugacities Fugacities;
  // What the rows gave the kernel, for the states at the pressure a constant volume finds.
  GivenRows Given;
  long double TLow = -1, THigh = -1;  // bracket of the adiabatic search [K]; -1 unknown
  bool SearchDone = false;
  double CalcSeconds = 0;  // duration of the last successful calculation [s]

  // ---- shown by the view ----
  std::string BtnCalcCaption = "Calculation";
  std::string BtnCalcHint = "Calculation of equilibrium";
  std::string CalcMenuCaption = "Calculation";
  std::string StatusPanel3;
  // The fluid model of the results shown, beside them in the status bar; empty when no
  // results stand.
  std::string ModelPanel;
  bool Hourglass = false;
  bool CancelRequested = false;  // the running calculation was asked to stop

  // ---- questions, view and the units that follow a calculation ----
  // An error box (caption, text).
  std::function<void(const std::string&, const std::string&)> ErrorBox;
  // The OK/Cancel box of a missing dataset (caption, text); true for OK, which goes on
  // checking the later rows. Unset: OK.
  std::function<bool(const std::string&, const std::string&)> AskContinue;
  // Captions, status panel, cursor or the temperature text changed.
  std::function<void()> OnViewChanged;
  // A slot's results were written; false when its gas phase holds no gas (no sums then).
  std::function<void(int slot, bool with_sums)> OnPhaseWritten;
  // The kernel selected elements that the selection lacked; SelectedFlags hold them now.
  std::function<void()> OnElementsSelected;
  // After a successful calculation: the new results changed the system.
  std::function<void()> OnModified;
  // The record unit: one record row after a successful calculation.
  std::function<void()> AppendRecord;
  // The chart feed: records sorted by the chart's X column and the chart drawn anew.
  std::function<void()> AfterCalculation;

 private:
  void RunCalculation(bool from_button);
  // The solve at the typed temperature, then the search for the temperature at which the
  // products carry the enthalpy of the input.
  void SearchAdiabaticTemperature();
  // Every slot read in order; SlotIndexEnd and SubstanceCount follow. False ends.
  bool ReadAllPhases();
  // One step of the adiabatic search after a solve; false when the search ended here.
  bool SearchStep(long double dh);
  // A solve of the search failed or was cancelled: error number with BreakReason, finished.
  void FailSearch(int number);
  // The balance dH [J] of the solve just done; false when it was cancelled or is no number.
  bool BalanceAfterSolve(long double& dh);
  // A solved temperature with its balance becomes the end of the bracket it lies beyond.
  void TakeIntoBracket(long double t, long double dh);
  // Interpolation (bisection when it stalls) shrinks the bracket to the kernel's Precision
  // relative, 0.01 K at most; the results are those of a last solve where the line
  // through its ends meets the balance.
  bool NarrowBracket(long double dh);
  // The kernel's solve of the phases read, with its notes logged; false on failure.
  bool Calculate();
  // Phases read and solved at t [K]; false (the calculation finished) when it failed.
  bool SolveAt(double t);
  void PumpEvents();
  void ViewChanged();
  bool CancelSeen() const { return CancelRequested || kernel_.Cancel; }
  double CelsiusOffset() const;
  long double GasCompressibility(const std::string& name, int slot, double t, double p) const;
  // Volumes at the gas's pressure [bar], the sum of its partial pressures.
  void WriteGasVolumes(int slot, long double pressure);

  TEqlKernel& kernel_;
  ConditionsInput& input_bar_;
  ActivityRelations& relations_;
  ElementSelection& elements_;
  EqlSystemState& state_;
  bool calculating_ = false;
  long double dh_low_ = 0, dh_high_ = 0;  // balance at TLow and THigh [J]
  std::chrono::steady_clock::time_point start_time_;
};

}  // namespace kelmor
