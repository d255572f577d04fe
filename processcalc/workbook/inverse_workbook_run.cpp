/*
 * Carries one inverse run through the sheets, grids and solver shared with the equilibrium run, so
 * both kinds use the same slots and run globals. The process is read first, which fixes the sheet
 * in each slot; measured values and marks then go into those slots' grids, the calculation works
 * on the grids through pointers, and the results are written out from them. Each stage relies on
 * the one before it, and a failed stage ends the run with -1. Arrays here are indexed by slot from
 * 1, and a slot without a sheet is skipped.
 */
#include "processcalc/workbook/inverse_workbook_run.h"

#include <algorithm>

#include "common/data/behaviour_of_system.h"
#include "common/data/message_log.h"
#include "common/data/text_tools.h"
#include "equilibrium/workbook/condition_sheet.h"
#include "equilibrium/workbook/phase_cells.h"
#include "equilibrium/workbook/sheet_lists.h"

namespace kelmor {

namespace {

InversePhaseKind InverseKindOfSlot(int slot) {
  switch (PhaseKindOfSlot(slot)) {
    case PhaseKind::Liquid:
      return InversePhaseKind::Liquid;
    case PhaseKind::Solid:
      return InversePhaseKind::Solid;
    default:
      return InversePhaseKind::Gas;
  }
}

// Every outcome but Solved maps to a negative code, unlisted ones to icNotRun, so a caller can
// test for failure with one comparison against icSuccess.
int CalcResultOf(InverseOutcome outcome) {
  switch (outcome) {
    case InverseOutcome::Solved:
      return icSuccess;
    case InverseOutcome::TemperatureNotANumber:
      return icTemperatureNotANumber;
    case InverseOutcome::PressureNotANumber:
      return icPressureNotANumber;
    case InverseOutcome::InputErrors:
      return icInputErrors;
    case InverseOutcome::NoSolution:
      return icNoSolution;
    default:
      return icNotRun;
  }
}

}  // namespace

InverseWorkbookRun::InverseWorkbookRun(EqlWorkbookRun& run, TLSolver& solver)
    : Calculation(solver), Run(run) {}

void InverseWorkbookRun::Status(const std::string& text, int ticks) const {
  if (Run.Calc.StatusHook) Run.Calc.StatusHook(text, ticks);
}

int InverseWorkbookRun::RunInverseCalculation() {
  EqlCalculation& calc = Run.Calc;
  calc.CalcSuccess = false;
  calc.BookName = Run.Xls.BookName;
  if (!Run.ReadProcess() || !Run.RejectedSheets.empty()) return -1;
  // The flag is only raised here, never cleared, so a run the caller already made read-only stays
  // so.
  if (Run.Condition.ReadOnly()) Run.ReadOnlyRun = true;
  // The counter of an inverse run rises when the results are recorded, never before.
  Run.PlusCount = false;

  if (!ReadMeasurementColumns()) return -1;
  BtnCalcClick();
  // A stop by the user discards even a solved result, because this test comes before anything is
  // written to the sheets.
  if (CalcResult < icSuccess || calc.BreakByUser) return -1;
  if (!Run.ReadOnlyRun && !WriteInverseResults()) return -1;
  calc.CalcSuccess = true;
  Status("Calculation end", 4);

  if (Run.ChainNext && !Run.ReadOnlyRun) {
    Run.ChainNext(Run);
  } else {
    // NextParameters may still hold the string that started this run; left in place it would make
    // the return value 1 and the same run would start again.
    Run.NextParameters.clear();
    Run.RepeatSame = false;
  }
  return Run.NextParameters.empty() ? 0 : 1;
}

bool InverseWorkbookRun::ReadMeasurementColumns() {
  int k = 0;
  for (int s = 1; s <= kPhaseSlotCount; ++s) {
    const size_t slot = static_cast<size_t>(s);
    Columns[slot] = MeasurementColumns{};
    // k advances only for occupied slots: with sheets in slots 1 and 3, slot 3 takes
    // Measurement(2).
    if (Run.PhaseSheetIndex[slot] > 0) Columns[slot] = Run.Condition.Measurement(++k);
  }
  for (int s = 1; s <= kPhaseSlotCount; ++s) {
    const size_t slot = static_cast<size_t>(s);
    const int sheet = Run.PhaseSheetIndex[slot];
    if (sheet < 1) continue;
    StringGrid& grid = Run.Calc.Slots[slot].Grid;
    GridUpdate update(grid);
    const int rows = grid.RowCount();
    for (auto [col, grid_col] : {std::pair{Columns[slot].Measured, kInverseMeasuredColumn},
                                 std::pair{Columns[slot].Reference, kInverseMarkColumn}}) {
      SheetList cells = ReadColumnList(Run.Xls, sheet, col, 1, rows);
      if (cells.Failed) return false;
      // A column shorter than the grid is padded with empty text, so each row of the grid column
      // is overwritten and no earlier value survives.
      cells.Entries.resize(static_cast<size_t>(rows));
      for (int r = 0; r < rows; ++r)
        grid.SetCell(grid_col, r, cells.Entries[static_cast<size_t>(r)]);
    }
  }
  return true;
}

void InverseWorkbookRun::BtnCalcClick() {
  EqlCalculation& calc = Run.Calc;
  CalcResult = icNotRun;
  calc.CalcSuccess = false;
  TDynOprt().CheckDatabase();
  T = 298.15;
  P = 1;
  Corr = 0;
  PhaseSum.fill(0);

  InverseRequest request;
  request.TemperatureText = calc.EditTsys;
  request.PressureText = calc.EditPVsys;
  request.Celsius = calc.MnuTempC;
  std::vector<int> slots;
  for (int s = 1; s <= kPhaseSlotCount; ++s) {
    if (Run.PhaseSheetIndex[static_cast<size_t>(s)] < 1) continue;
    CalcPhaseSlot& slot = calc.Slots[static_cast<size_t>(s)];
    request.Phases.push_back({s, InverseKindOfSlot(s), slot.Caption, &slot.Grid});
    slots.push_back(s);
  }
  const InverseResult result = Calculation.Calculate(request);
  calc.Hourglass = false;
  CalcResult = CalcResultOf(result.Outcome);
  if (!result.Solved()) return;
  T = result.T;
  P = result.P;
  Corr = result.Corr;
  // Totals follow the order of request.Phases, not slot numbers: with slots 1 and 3 in use,
  // Totals[1] belongs in PhaseSum[3].
  for (size_t i = 0; i < slots.size(); ++i)
    PhaseSum[static_cast<size_t>(slots[i])] = result.Totals[i].Sum;
  calc.CalcSuccess = true;
}

bool InverseWorkbookRun::WriteInverseResults() {
  Status("Data are writing to sheets", 4);
  SpreadsheetSession& xls = Run.Xls;
  if (!WriteCalculationConditions(xls, Run.ConditionSheetIndex, T, Run.Calc.MnuTempC, P))
    return false;
  for (int s = 1; s <= kPhaseSlotCount; ++s) {
    const size_t slot = static_cast<size_t>(s);
    const int sheet = Run.PhaseSheetIndex[slot];
    if (sheet < 1) continue;
    StringGrid& grid = Run.Calc.Slots[slot].Grid;
    const MeasurementColumns& columns = Columns[slot];
    // A column number of 0 or less means no such output for this sheet, and the write is skipped
    // without failing the run.
    if (columns.Computed > 0) {
      grid.SetCell(kInverseComputedColumn, 0,
                   PhaseKindOfSlot(s) == PhaseKind::Gas ? "f(c)" : "a(c)");
      if (!xls.WriteGridColumn(sheet, columns.Computed, grid, kInverseComputedColumn)) return false;
    }
    if (columns.Info > 0) {
      grid.SetCell(kInverseNoteColumn, 0, "inf.");
      if (!xls.WriteGridColumn(sheet, columns.Info, grid, kInverseNoteColumn)) return false;
    }
  }
  // A PrecisionRow below kPrecisionRow suppresses the correlation cell.
  if (Run.PrecisionRow >= kPrecisionRow &&
      !xls.WriteCell(Run.ConditionSheetIndex, Run.PrecisionRow, kResultColumn, FloatToText8(Corr)))
    return false;
  if (Run.WriteRecorder) Run.WriteRecorder(Run);
  return true;
}

}  // namespace kelmor
