/*
 * Runs one calculation for a process described in a workbook. The condition sheet names the phase
 * sheets, ReadProcess gives each a slot, the inputs are read into the slot's grid, Calc solves,
 * and the results go back to the same sheets. PhaseSheetIndex ties slots to sheets throughout,
 * with 0 for an unused slot. Names are read before the run counter is raised and input values
 * after it, so that formulas depending on the counter deliver their new values. A run that fails
 * before it has a result puts the counter back.
 */
#include "processcalc/workbook/eql_workbook_run.h"

#include <algorithm>

#include "common/data/document_history.h"
#include "common/data/message_log.h"
#include "common/data/text_tools.h"
#include "equilibrium/workbook/condition_cells.h"
#include "equilibrium/workbook/sheet_lists.h"

namespace kelmor {

// The kernel must be the one the calculation was built with: options read from the sheets are set
// on it and would otherwise not reach the solver.
EqlWorkbookRun::EqlWorkbookRun(EqlCalculation& calc, SpreadsheetSession& xls, TEqlKernel& kernel)
    : Calc(calc), Xls(xls), kernel_(kernel) {}

void EqlWorkbookRun::Status(const std::string& text, int ticks) const {
  if (Calc.StatusHook) Calc.StatusHook(text, ticks);
}

std::string EqlWorkbookRun::SwitchValue(size_t entry) const {
  return entry < Calc.SwitchValues.size() ? Calc.SwitchValues[entry] : std::string();
}

// ---- the run ----

int EqlWorkbookRun::RunEqlCalculation() {
  // B1 at the end tells the outcome of this run, never that of an earlier one.
  Calc.CalcSuccess = false;
  Calc.BookName = Xls.BookName;
  // Cleared before anything can fail, so that PutCounterBack can't act on a counter raised by an
  // earlier run.
  counter_raised_ = false;
  // ReadProcess goes on past a missing or repeated sheet and can still return true, which is why
  // the rejected names are checked separately.
  if (!ReadProcess()) return -1;
  // Without a named phase the system calculated would not be the one described.
  if (!RejectedSheets.empty()) return -1;
  // The flag is only ever set here, so a caller's own request for a read-only run survives a
  // writable sheet.
  if (Condition.ReadOnly()) ReadOnlyRun = true;
  // Checked before the counter is touched, so a refused limit leaves the counter cell as it was.
  if (!CountLimitAccepted()) return -1;

  PlusCount = Condition.PlusCount();
  if (PlusCount) {
    const int n = Condition.Counter();
    // A negative counter starts again at 1; otherwise it goes up by one: -3 gives 1, 0 gives 1 and
    // 4 gives 5.
    Counter = n < 0 ? 1 : n + 1;
    // A read-only run leaves the counter too.
    if (!ReadOnlyRun) {
      if (!Xls.WriteCell(ConditionSheetIndex, kCountRow, kValueColumn, std::to_string(Counter)))
        return -1;
      // Set only after the write succeeded. From here on, each failure before a result has to call
      // PutCounterBack.
      counter_raised_ = true;
      if (!ReadConditionsAgain()) {
        PutCounterBack();
        return -1;
      }
    }
  }

  // A failing sheet does not end the loop, so the faults of all phase sheets are reported in one
  // run.
  bool inputs = true;
  for (int s = 1; s <= kPhaseSlotCount; ++s) {
    if (PhaseSheetIndex[s] < 1) continue;
    Status("Reading " + Calc.Slots[s].Caption + ", please wait", 15);
    if (!ReadPhaseSheet(PhaseSheetIndex[s], s)) inputs = false;
  }
  if (!inputs || Calc.BreakByUser) {
    PutCounterBack();
    return -1;
  }
  // Slots 1 and 2 are the gas slots; a given volume needs a gas in one of them to find a pressure
  // for.
  if (Calc.PVMode != cmConstantPressure && PhaseSheetIndex[1] < 1 && PhaseSheetIndex[2] < 1) {
    const std::string text = "No any gas phase is defined for constant volume";
    AplMsg().AddMessage(mlError, 427, text);
    Status(text, 2);
    PutCounterBack();
    return -1;
  }

  {
    // The inner braces limit the warm-start setting to this one calculation; it ends with the
    // scope, before results are written or another run is chained.
    const WarmStartScope warm(kernel_.Options, ChainedRun);
    Calc.BtnCalcClick(false);
  }
  if (!Calc.CalcSuccess) {
    PutCounterBack();
    Calc.Hourglass = false;
    Status("stop", 0);
    if (AplMsg().OnRaise) AplMsg().OnRaise();
    return -1;
  }
  // The counter stays raised: the calculation took place.
  if (!ReadOnlyRun && !WriteResults()) {
    // The equilibrium was found but not fully written. Clearing the flag makes MarkRunEnd report
    // the run as failed.
    Calc.CalcSuccess = false;
    return -1;
  }

  // Tests the parameters this run was started with, so it has to come before ChainNext, which may
  // replace them. Parameters containing '*' keep the workbook out of the history.
  if (NextParameters.find('*') == std::string::npos) History().AddToHistory(Xls.BookFullName);
  if (SwitchPositions[psStayOpen] > 0 && PresentationRow > 0 && RefreshVisualisation)
    RefreshVisualisation();

  // The hook decides whether another run follows by what it leaves in NextParameters. Without a
  // hook the list is emptied, which ends the chain.
  if (ChainNext) {
    ChainNext(*this);
  } else {
    NextParameters.clear();
    RepeatSame = false;
  }
  // A read-only run chains nothing, whatever the hook did.
  if (ReadOnlyRun) {
    NextParameters.clear();
    RepeatSame = false;
  }
  Status(SwitchValue(psCondition) + ": Calculation success", 2);
  // 1 tells the caller that NextParameters holds another run, 0 that the chain is finished; the
  // failures above return -1.
  return NextParameters.empty() ? 0 : 1;
}

// A blank cell passes as no limit given. Text such as "abc" or "-1" is refused with the cell's
// address in the message.
bool EqlWorkbookRun::CountLimitAccepted() {
  const std::string text = Trim(Condition.Cell(kCountRow, kResultColumn));
  double limit = 0;
  if (text.empty() || (TryTextToFloat(text, limit) && limit >= 0 && limit <= kMaxCountLimit))
    return true;
  // A chain of that many runs would hold the program for days, and a negative one runs once
  // and looks like a finished chain.
  Xls.SelectWorksheet(ConditionSheetIndex);
  const std::string message = Xls.CellAddress(kCountRow, kResultColumn) + " Count " + text +
                              " is not a number from 0 to " + std::to_string(kMaxCountLimit) +
                              ": no calculation";
  AplMsg().AddMessage(mlError, 438, message);
  Status(message, 2);
  return false;
}

// Condition still holds the counter text from before the raise, since ReadConditionsAgain renews
// only temperature and pressure. A cell raised from 4 to 5 thus gets its 4 back. The flag is
// dropped first, so a second call does nothing.
void EqlWorkbookRun::PutCounterBack() {
  if (!counter_raised_) return;
  counter_raised_ = false;
  Xls.WriteCell(ConditionSheetIndex, kCountRow, kValueColumn,
                Condition.Cell(kCountRow, kValueColumn));
}

// Temperature and pressure may be formulas on the counter, so they are fetched again after it was
// written. The code relies on the two rows being adjacent: entry 0 is the temperature, entry 1 the
// pressure or volume.
bool EqlWorkbookRun::ReadConditionsAgain() {
  SheetList cells =
      ReadColumnList(Xls, ConditionSheetIndex, kValueColumn, kTemperatureRow, kPressureRow);
  if (cells.Failed) return false;
  // A list that ended early is filled up with empty texts, which the calculation's own checks then
  // judge.
  cells.Entries.resize(2);
  Condition.SetCell(kTemperatureRow, kValueColumn, cells.Entries[0]);
  Condition.SetCell(kPressureRow, kValueColumn, cells.Entries[1]);
  Calc.EditTsys = cells.Entries[0];
  Calc.EditPVsys = cells.Entries[1];
  return true;
}

// ---- reading ----

bool EqlWorkbookRun::ReadProcess() {
  // The previous process is unbound before the first read that can fail; otherwise its sheets
  // would still be tied to slots after an early return.
  for (int s = 1; s <= kPhaseSlotCount; ++s) {
    PhaseSheetIndex[s] = 0;
    Calc.Slots[s].Shown = false;
    Calc.Slots[s].Properties = {};
  }
  slots_.Clear();
  RejectedSheets.clear();
  MessageLog& log = AplMsg();

  if (!ReadConditionSheet(Xls, ConditionSheetIndex, Condition)) {
    log.AddMessage(mlError, 515,
                   Xls.WorksheetName(ConditionSheetIndex) + " can not be read, in " + Xls.BookName);
    return false;
  }
  // The sheet's own name: the wrapper's sheet list may belong to another workbook.
  ProcessSheets = {Condition.Name};

  Calc.MnuTempC = Condition.Celsius();
  Calc.LabelT = Calc.MnuTempC ? "T[ C ]" : "T[ K ]";
  const bool volume = Condition.ConstantVolume();
  // A given volume is first assigned to gas slot 1.
  Calc.PVMode = volume ? cmVolumeOfGas1 : cmConstantPressure;
  Calc.LabelPV = volume ? "V [m³]" : "P [bar]";
  Calc.EditTsys = Condition.Cell(kTemperatureRow, kValueColumn);
  Calc.EditPVsys = Condition.Cell(kPressureRow, kValueColumn);
  // A sheet that says nothing about this option leaves the kernel's setting as it stands.
  if (const std::optional<bool> entropy = Condition.HighEntropy()) {
    kernel_.Options.HighEntropy = *entropy;
    kernel_.Options.NotifyChanged();
  }
  if (Calc.OnViewChanged) Calc.OnViewChanged();

  std::vector<std::string> names = Condition.PhaseSheetNames();
  // All names are recorded here, before the list is cut to kPhaseSheetLimit for the reading below.
  ProcessSheets.insert(ProcessSheets.end(), names.begin(), names.end());
  if (names.empty()) {
    log.AddMessage(mlError, 523, "Phase sheets is not defined in [" + Condition.Name + "] !");
    return false;
  }
  if (names.size() > static_cast<size_t>(kPhaseSheetLimit)) names.resize(kPhaseSheetLimit);

  for (const std::string& name : names) {
    const int sheet = Xls.FindWorksheet(name);
    // A missing sheet is noted and the loop goes on, so further missing names are reported too.
    // Faults in a sheet's content, further down, end the reading at once.
    if (sheet < 1) {
      const std::string text = "Table: [" + name + "] does not exist !";
      log.AddMessage(mlError, 618, text);
      Status(text, 2);
      RejectedSheets.push_back(name);
      continue;
    }
    // Twice in one system, its substances would count twice and its results be written
    // over each other.
    if (std::find(PhaseSheetIndex.begin(), PhaseSheetIndex.end(), sheet) != PhaseSheetIndex.end()) {
      const std::string text = "Table: [" + name + "] is named twice !";
      log.AddMessage(mlError, 619, text);
      Status(text, 2);
      RejectedSheets.push_back(name);
      continue;
    }
    Status("Reading phase (" + name + "), please wait", 15);
    PhaseSheet phase;
    // The inputs beside the names are read again by the run, after the counter; a failure
    // among them is reported there, with the column it concerns.
    const bool read = kelmor::ReadPhaseSheet(Xls, sheet, phase) || !phase.Names.empty();
    // A sheet with no substances is still accepted when it has a header in A1 or an end mark: that
    // is an empty phase, not a faulty sheet.
    if (!read || (phase.Headers[0].empty() && phase.Names.empty() && !phase.EndMarked)) {
      const std::string text = "[" + name +
                               "]: Phase sheets Col.1 must begin \"(g)\",\"(l)\",\"(s)\" und ends "
                               "\"EOT\" without blanc cell";
      log.AddMessage(mlError, 638, text);
      Status(text, 2);
      return false;
    }
    // The substances below a blank name would silently leave the system.
    if (phase.BlankRow > 0) {
      const std::string text = "[" + name + "][A" + std::to_string(phase.BlankRow) +
                               "]: blank cell before \"EOT\"; the substances below it are not read";
      log.AddMessage(mlError, 483, text);
      Status(text, 2);
      return false;
    }
    const int slot = AssignPhaseSlot(sheet, phase);
    if (slot == 0) {
      const std::string text = "State of the phase must be defined in [A1] for:" + name;
      log.AddMessage(mlError, 514, text);
      Status(text, 2);
      return false;
    }
    Calc.Slots[slot].Caption = name;
  }

  bool any = false;
  // Shown follows the sheets alone, so a slot left visible by the window's defaults takes no part
  // unless a sheet was assigned to it.
  for (int s = 1; s <= kPhaseSlotCount; ++s) {
    Calc.Slots[s].Shown = PhaseSheetIndex[s] > 0;
    any = any || Calc.Slots[s].Shown;
  }
  if (Calc.OnViewChanged) Calc.OnViewChanged();
  if (!any) {
    const std::string text = Condition.Name + " No any phase found in system  ";
    log.AddMessage(mlError, 472, text);
    Status(text, 2);
  }

  // A one-time request: cleared after use, so later reads leave the solver options as they are
  // then.
  if (ReadExtended) {
    ReadExtendedRows();
    ReadExtended = false;
  }
  RecorderRow = Trim(Condition.Cell(kRecorderRow, kValueColumn)).empty() ? 0 : kRecorderRow;
  return any;
}

// Takes the solver settings from the condition sheet. A cell that is blank or holds no acceptable
// value leaves its option unchanged.
void EqlWorkbookRun::ReadExtendedRows() {
  TEqlOptions& options = kernel_.Options;
  const std::string precision = Trim(Condition.Cell(kPrecisionRow, kValueColumn));
  if (IsFractionSetting(precision)) options.Precision = TextToFloat(precision);
  if (const std::optional<int> limit =
          IterationLimit(Condition.Cell(kIterationRow, kValueColumn))) {
    options.IterLimit = *limit;
    options.FollowIterLimit();
  }
  // After the limit, whose change may have set a factor of its own.
  const std::string factor = Trim(Condition.Cell(kIterationRow, kResultColumn));
  if (IsFractionSetting(factor)) options.ApprFactor = TextToFloat(factor);
  // One notification after the last change, so listeners see the settings complete.
  options.NotifyChanged();
  PresentationSheet = Trim(Condition.Cell(kPresentationRow, kValueColumn));
  PresentationRow = PresentationSheet.empty() ? 0 : kPresentationRow;
}

// Ties the sheet to a slot of its kind and prepares that slot's grid. Returns 0, with nothing
// bound, when no slot could be assigned.
int EqlWorkbookRun::AssignPhaseSlot(int sheet, const PhaseSheet& phase) {
  const int slot = slots_.Assign(phase.Kind);
  if (slot == 0) return 0;
  PhaseSheetIndex[slot] = sheet;
  StringGrid& grid = Calc.Slots[slot].Grid;
  GridUpdate update(grid);
  // An empty phase is skipped by the calculation: cells left from another sheet's run
  // would otherwise be written into this one.
  grid.SetRowCount(std::max<int>(StringGrid::kMinRows, static_cast<int>(phase.Names.size()) + 1));
  for (int r = 0; r < grid.RowCount(); ++r)
    for (int c = 0; c < grid.ColCount(); ++c) grid.SetCell(c, r, "");
  grid.SetCell(0, 0, phase.Headers[0]);
  const std::vector<std::string> names = phase.TaggedNames();
  // Name k goes to grid row k + 1 because row 0 holds the header; the first substance, in sheet
  // row 2, lands in grid row 1.
  for (size_t k = 0; k < names.size(); ++k) grid.SetCell(0, static_cast<int>(k) + 1, names[k]);
  return slot;
}

// Fills in the inputs beside the names. AssignPhaseSlot must have run for this slot: it fixed the
// row count read here and wrote the names that the error messages quote.
bool EqlWorkbookRun::ReadPhaseSheet(int sheet, int slot) {
  CalcPhaseSlot& target = Calc.Slots[slot];
  StringGrid& grid = target.Grid;
  GridUpdate update(grid);
  const int rows = grid.RowCount();
  MessageLog& log = AplMsg();
  bool ok = true;

  // Sheet rows 1 to Rows into grid rows 0 onward, the header included.
  auto column = [&](int col, int grid_col, int number, const std::string& what) {
    SheetList cells = ReadColumnList(Xls, sheet, col, 1, rows);
    // A failed list holds the cells read before the one that failed.
    const int failed = std::min<int>(static_cast<int>(cells.Entries.size()), rows - 1);
    // Rows not delivered become empty texts, so no cell of an earlier read stays in the column.
    cells.Entries.resize(static_cast<size_t>(rows));
    for (int r = 0; r < rows; ++r) grid.SetCell(grid_col, r, cells.Entries[static_cast<size_t>(r)]);
    if (!cells.Failed) return;
    log.AddMessage(mlError, number, "Error in " + grid.Cell(0, failed) + what);
    ok = false;
  };
  auto headers = [&](int first_col, int last_col) {
    SheetList cells = ReadRowList(Xls, sheet, 1, first_col, last_col);
    cells.Entries.resize(static_cast<size_t>(last_col - first_col + 1));
    for (int c = first_col; c <= last_col; ++c)
      grid.SetCell(c - 1, 0, cells.Entries[static_cast<size_t>(c - first_col)]);
    if (cells.Failed) ok = false;
  };

  // Sheet columns count from 1 and grid columns from 0, hence the - 1 in these calls. A failed
  // column does not stop the following ones.
  column(kInputColumn, kInputColumn - 1, 488, " Input Value");
  headers(kOutputColumn, kActivityColumn);
  column(kCoefficientColumn, kCoefficientColumn - 1, 495, " fc/ac- Coeff");
  column(kRelationColumn, kRelationColumn - 1, 499, " Relation Value");

  // The units are derived from the header cells in the grid, so both amount headers must have been
  // read by now.
  target.TakeUnitsOfHeaders();

  SheetList properties = ReadRowList(Xls, sheet, 1, kFirstPropertyColumn, kFirstPropertyColumn + 1);
  if (properties.Failed) ok = false;
  properties.Entries.resize(2);
  for (int k = 0; k < 2; ++k) {
    const std::string& header = properties.Entries[static_cast<size_t>(k)];
    grid.SetCell(pcFirstProperty + k, 0, header);
    // Decided before the calculation starts, because the property cells are filled while the
    // kernel input is read.
    target.Properties[static_cast<size_t>(k)] = PropertyColumnOfHeader(header);
  }
  if (!ok) Calc.Running = false;
  return ok;
}

// ---- writing ----

bool EqlWorkbookRun::WriteResults() {
  // Writing stops at the first failure; what was written before it stays in the workbook.
  if (!WriteCalculationConditions(Xls, ConditionSheetIndex, Calc.Tsys, Calc.MnuTempC, Calc.Psys))
    return false;
  // Property headers carry the temperature as B2 gives it.
  const long double temperature = TextToFloat(Calc.EditTsys);
  for (int s = 1; s <= kPhaseSlotCount; ++s) {
    if (PhaseSheetIndex[s] < 1) continue;
    CalcPhaseSlot& slot = Calc.Slots[s];
    Status(slot.Caption + ": Data transfer to LibreOffice Calc, please wait", 15);
    if (!WritePhaseResults(Xls, PhaseSheetIndex[s], slot.Grid, slot.Properties, temperature,
                           Calc.MnuTempC))
      return false;
  }
  // Called last, so the recorder finds the conditions and every phase sheet already written.
  if (WriteRecorder) WriteRecorder(*this);
  return true;
}

// To be called after the run. Because RunEqlCalculation clears CalcSuccess at its start, a run
// that ended early is marked as failed. Without a known condition sheet there is nowhere to write,
// and the result is false.
bool EqlWorkbookRun::MarkRunEnd() {
  if (ConditionSheetIndex < 1) return false;
  return WriteRunEndMark(Xls, ConditionSheetIndex, Calc.CalcSuccess);
}

}  // namespace kelmor
