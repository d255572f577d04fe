// One inverse run of a process workbook ("zvr" in A1 of the condition sheet): the
// condition sheet and the compound names of its phase sheets are read as for an
// equilibrium run, then each phase sheet's measured values and reference marks from the
// columns that row 5 names; the inverse calculation fits the element potentials to the
// references, and the computed activities, the conditions and the correlation go back
// into the sheets. Recording and chaining follow as after an equilibrium run; the
// counter always counts in the normal mode.
#pragma once

#include <array>

#include "equilibrium/inverse_solver/inverse_calculation.h"
#include "equilibrium/workbook/condition_cells.h"
#include "processcalc/workbook/eql_workbook_run.h"

namespace kelmor {

// Outcome of the last calculation, as CalcResult holds it.
enum TInverseCalcResult : int {
  icSuccess = 1,
  icNotRun = -1,  // also T or P <= 0
  icTemperatureNotANumber = -2,
  icPressureNotANumber = -4,
  icInputErrors = -8,
  icNoSolution = -16,
};

class InverseWorkbookRun {
 public:
  // Run's grids receive the names, measurements and results.
  explicit InverseWorkbookRun(EqlWorkbookRun& run, TLSolver& solver = LSolver());

  // -1 failed (nothing written after a failed calculation), 0 done, 1 a chained run
  // follows. Needs Run.ConditionSheetIndex and the wrapper's current workbook set.
  // Run.Calc.CalcSuccess tells afterwards whether the whole run succeeded.
  int RunInverseCalculation();
  // The columns of every phase sheet from row 5, then the measured values into grid
  // column 1 and the reference marks into column 2 (sheet row r into grid row r - 1).
  // False when a column could not be read (the wrapper has said which).
  bool ReadMeasurementColumns();
  // The calculation on the grids as they stand; sets CalcResult, T, P, Corr, PhaseSum.
  void BtnCalcClick();
  // C2, C3, the computed and "inf." columns, C7, then the recorder. False at the first
  // write that fails.
  bool WriteInverseResults();

  int CalcResult = icNotRun;
  double T = 298.15;  // [K]
  double P = 1;       // [bar]
  double Corr = 0;
  std::array<double, kPhaseSlotCount + 1> PhaseSum{};  // by slot; fugacities [bar] for gases
  std::array<MeasurementColumns, kPhaseSlotCount + 1> Columns{};  // by slot

  // Asks about a name without a dataset; see InverseCalculation::AskMissingDataset.
  InverseCalculation Calculation;
  EqlWorkbookRun& Run;

 private:
  void Status(const std::string& text, int ticks) const;
};

}  // namespace kelmor
