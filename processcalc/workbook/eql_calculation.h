// The equilibrium calculation of the process calculator's "Thermodynamic System": the
// conditions of the input bar and the rows of the eight phase grids go to the equilibrium
// kernel, the kernel runs, and its results come back into the grids. The workbook is
// never touched here; the workbook run reads the sheets into the grids before and writes
// the grids back after.
//
// Grid columns as in phase_columns.h: 0 name, 1 input amount, 2 output amount, 3 mole or
// mass fraction, 4 activity (fugacity [bar] in gas slots), 5 coefficient, 6 relation,
// 7 information, 8 T(in), 9 and 10 the property columns. Row 0 holds the headers.
//
// The calculation runs on the GUI thread; the kernel's Pump processes pending events
// between its steps. A calculation request that arrives meanwhile (the button shows
// "Cancel") breaks the running one and never starts a second.
#pragma once

#include <array>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "common/data/database.h"
#include "common/data/element_selection.h"
#include "common/data/state_functions.h"
#include "common/data/string_grid.h"
#include "equilibrium/calculation/phase_grid.h"
#include "equilibrium/calculation/phase_grid_input.h"
#include "equilibrium/kernel/eql_kernel.h"
#include "equilibrium/kernel/gas_fugacities.h"
#include "equilibrium/workbook/phase_cells.h"
#include "equilibrium/workbook/phase_sheet.h"

namespace kelmor {

// One tab page of the window: a phase slot with its grid and units, headed from its phase
// sheet.
struct CalcPhaseSlot : PhaseGrid {
  explicit CalcPhaseSlot(int slot) : PhaseGrid(slot, kPropertyPhaseColumnCount) {}

  // Tab caption: the phase sheet's name after a run.
  std::string Caption;
  // Tab page shown; only shown slots take part.
  bool Shown = false;
  std::array<PropertyColumn, 2> Properties{};  // grid columns 9 and 10
};
using CalcPhaseSlots = std::array<CalcPhaseSlot, kPhaseSlotCount + 1>;  // 1 to 8; 0 unused

class EqlCalculation {
 public:
  explicit EqlCalculation(TEqlKernel& kernel = EqlKernel(),
                          ElementSelection& elements = ElementsSelection());

  // ---- operations ----
  // One calculation with messages; Sender: called by the menu item. While a calculation
  // runs, any request breaks it instead of starting another.
  void BtnCalcClick(bool sender);
  // The window's button: a calculation of its own ("internal"), or Break while one runs.
  void BtnCalcCheck();
  void RunCalculation();
  // Tsys, Psys, Vsys from the input bar; false (and Running cleared) on a bad value.
  bool ReadConditions();
  void SetUpCalculation();
  // The rows of one slot into the kernel; false stops the whole input.
  bool PhaseToKernel(int slot);
  void FinishCalculation();
  // The results of one slot into its grid.
  void KernelToGrid(int slot);
  void WriteResultHeaders(int slot);

  // ---- window state ----
  CalcPhaseSlots Slots = NumberedSlots();
  std::string EditTsys = "25";
  std::string EditPVsys = "1";
  std::string LabelT = "T[°C]";
  std::string LabelPV = "P [bar]";
  int PVMode = cmConstantPressure;  // item of CbxPV: 0 pressure, 1 or 2 volume of gas 1 or 2
  bool MnuTempC = true;             // EditTsys in °C

  long double Tsys = 0;  // [K]
  long double Psys = 1;  // [bar]; 1 unless a pressure was given
  long double Vsys = 0;  // [m³]
  // Cleared by every input error and by Break.
  bool Running = false;
  // Kernel index of the last substance of each slot; slot s owns SlotEnd[s - 1] + 1 to
  // SlotEnd[s].
  std::array<int, kPhaseSlotCount + 1> SlotEnd{};
  std::array<int, kPhaseSlotCount + 1> SlotCount{};  // rows counted per slot
  // The pressure of gas slot 1 and 2 after the last successful calculation [bar], the
  // sum of its partial pressures (a real gas's fugacities sum to another figure); 0 for
  // a slot without gas.
  std::array<long double, 3> GasFugacitySum{};
  // The fugacity coefficients of the substances read; the grids show phi times the
  // kernel's activity.
  GasFugacities Fugacities;
  // What the rows gave the kernel, for the states at the pressure a constant volume finds.
  GivenRows Given;

  // Shown by the view: the calculation button, panel 3 of the status bar, the cursor.
  std::string BtnCalcCaption = "Calculation";
  std::string BtnCalcHint = "Calculation of equilibrium";
  std::string StatusPanel3;
  // The fluid model of the results shown; empty before the first calculation.
  std::string ModelPanel;
  // Beside the volume: the pressure a constant-volume calculation found.
  std::string PVNote;
  bool Hourglass = false;
  // A calculation is under way (between the start and the end of BtnCalcClick).
  bool Calculating() const { return calculating_; }

  // ---- run state shared with the workbook run ----
  // Switch values of the run; entry 1 names the condition sheet in the messages.
  std::vector<std::string> SwitchValues;
  bool CalcSuccess = false;  // the last calculation returned 1
  // Why the last calculation failed or was broken (the kernel's reason or the input's),
  // or "Calculation success ".
  std::string BreakReason;
  bool BreakByUser = false;
  // The workbook's name for the success message.
  std::string BookName;

  // Progress text and its display time [timer ticks].
  std::function<void(const std::string& text, int ticks)> StatusHook;
  // Called when the button, the status panel or the cursor changed.
  std::function<void()> OnViewChanged;

 private:
  static CalcPhaseSlots NumberedSlots();
  std::string SwitchValue(size_t entry) const;
  void Status(const std::string& text, int ticks);
  void ViewChanged();
  void ProcessPendingEvents();
  // A dataset's property of kind Kind in the unit code Unit; empty when there is none.
  std::string PropertyText(const PropertyColumn& column, const TDS& dataset, const TStateFnRec& rec,
                           bool has_properties) const;
  // Volumes at the gas's pressure [bar], the sum of its partial pressures.
  void WriteGasVolumes(int slot, long double pressure);

  TEqlKernel& kernel_;
  ElementSelection& elements_;
  bool calculating_ = false;
  std::chrono::steady_clock::time_point start_time_;
};

}  // namespace kelmor
