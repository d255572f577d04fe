// One equilibrium run of a process workbook: the condition sheet and its phase sheets are
// read into the phase grids of the "Thermodynamic System", the calculation runs, and the
// results go back into the same sheets. Counting, recording and chaining after the results
// are hooks; the parameter string, the run loop and the end mark of an unattended run
// belong to the caller, which sets the run globals below before each run.
//
// Run globals: this object holds those of the workbook run; SwitchValues, CalcSuccess,
// BreakByUser and StatusHook stay on the EqlCalculation it drives, because the calculation
// reports with them also when no workbook is involved. The program keeps one of each.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "common/sheet/spreadsheet_session.h"
#include "equilibrium/kernel/eql_kernel.h"
#include "equilibrium/workbook/condition_sheet.h"
#include "equilibrium/workbook/phase_cells.h"
#include "equilibrium/workbook/phase_sheet.h"
#include "processcalc/workbook/eql_calculation.h"
#include "processcalc/workbook/process_switches.h"

namespace kelmor {

// The most runs one chain may count (C6 of the condition sheet).
inline constexpr int kMaxCountLimit = 100000;

class EqlWorkbookRun {
 public:
  // Kernel must be the one Calc drives: the run sets its options from the condition sheet.
  EqlWorkbookRun(EqlCalculation& calc, SpreadsheetSession& xls, TEqlKernel& kernel);

  // -1 failed, 0 done, 1 a chained run follows (NextParameters holds its string).
  // Needs ConditionSheetIndex and the wrapper's current workbook set to the process
  // workbook. Afterwards CalcSuccess tells whether the whole run succeeded: it is false
  // also when the run failed before or after the calculation.
  int RunEqlCalculation();

  // Reads the condition sheet and column A of its phase sheets, places the phase sheets in
  // the slots and shows their tab pages. True when at least one phase sheet was placed.
  // Named sheets that do not exist or are named twice are reported, left out and listed
  // in RejectedSheets; a run refuses such a process, other readers may go on.
  bool ReadProcess();
  // The slot 1..8 that the sheet takes by its kind, or 0; the slot's grid gets one row
  // per name and loses whatever an earlier run left in it.
  int AssignPhaseSlot(int sheet, const PhaseSheet& phase);
  // The input columns B, F and G and the headers of row 1 into the slot's grid, and the
  // slot's units and property columns from the headers. False (and Calc.Running cleared)
  // when a column could not be read.
  bool ReadPhaseSheet(int sheet, int slot);
  // C2, C3 and the result columns of every phase sheet, then WriteRecorder. False at the
  // first cell that could not be written; the cells written so far stay.
  bool WriteResults();
  // B1 at the end of an unattended run: "success" when CalcSuccess, else "error"; a
  // read-only sheet keeps its "ro". False when there is no condition sheet or B1 failed.
  bool MarkRunEnd();

  // ---- window state ----
  std::array<int, kPhaseSlotCount + 1> PhaseSheetIndex{};  // worksheet per slot, 0 none
  ConditionSheet Condition;                                // as the last ReadProcess found it
  std::vector<std::string> RejectedSheets;
  bool PlusCount = false;  // A6 holds "+C": the counter rises before the calculation
  int Counter = 0;
  int CountLimit = 0;
  bool ReadExtended = false;      // the next ReadProcess also reads rows 7 to 9
  bool RepeatSame = false;        // the chained run is this condition sheet again, unparsed
  std::string PresentationSheet;  // B9 of the last window run

  // ---- run globals ----
  std::string NextParameters;
  std::array<int, 33> SwitchPositions{};  // 1-based, 0 absent
  int ConditionSheetIndex = 0;
  std::vector<std::string> ProcessSheets;  // the condition sheet, then the names of row 4
  bool ReadOnlyRun = false;
  // The run follows the one that chained it: its calculation starts from that solution.
  bool ChainedRun = false;
  int PrecisionRow = kPrecisionRow;
  int IterationRow = kIterationRow;
  int PresentationRow = 0;  // kPresentationRow once a window run found a visual sheet
  int FollowingRow = kFollowingRow;
  int RecorderRow = 0;  // kRecorderRow when B11 names a recorder sheet

  // ---- hooks ----
  // The recorder row, the last step of writing the results.
  std::function<void(EqlWorkbookRun&)> WriteRecorder;
  // Writes the counter and sets NextParameters and RepeatSame. Unset: nothing follows.
  std::function<void(EqlWorkbookRun&)> ChainNext;
  // The visualisation window refreshes from its sheet, when it is showing.
  std::function<void()> RefreshVisualisation;

  EqlCalculation& Calc;
  SpreadsheetSession& Xls;

 private:
  void Status(const std::string& text, int ticks) const;
  std::string SwitchValue(size_t entry) const;
  void ReadExtendedRows();
  // B2 and B3 again after the counter rose: they may follow it as the phase inputs do.
  bool ReadConditionsAgain();
  // B6 as the run found it.
  void PutCounterBack();
  // C6 empty or a count from 0 to kMaxCountLimit; else error 438 naming the cell.
  bool CountLimitAccepted();

  TEqlKernel& kernel_;
  PhaseSlots slots_;
  bool counter_raised_ = false;
};

}  // namespace kelmor
