#include "processcalc/workbook/process_run_loop.h"

#include <algorithm>

#include "common/data/message_log.h"
#include "common/data/text_tools.h"
#include "common/sheet/office_use.h"
#include "equilibrium/workbook/condition_cells.h"
#include "equilibrium/workbook/condition_sheet.h"
#include "processcalc/workbook/recorder_chain.h"

namespace kelmor {

namespace {

constexpr int kDefaultShutdownTicks = 2;

std::string FileNameOf(const std::string& path) {
  const size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

ProcessRunLoop::ProcessRunLoop(EqlWorkbookRun& run) : Run(run) {
  Run.WriteRecorder = [](EqlWorkbookRun& r) { WriteRecorder(r); };
  Run.ChainNext = [this](EqlWorkbookRun& r) {
    ChainNext(r, [this](int sheet) {
      if (ChooseConditionSheet) ChooseConditionSheet(sheet);
    });
  };
}

void ProcessRunLoop::Status(const std::string& text, int ticks) const {
  if (Run.Calc.StatusHook) Run.Calc.StatusHook(text, ticks);
}

std::string ProcessRunLoop::Value(TProcessSwitch s) const {
  return Switches.Values[static_cast<size_t>(s)];
}

int ProcessRunLoop::Fail(int level, int number, const std::string& text, bool status) {
  AplMsg().AddMessage(level, number, text);
  if (status) Status(text, 2);
  return -1;
}

bool ProcessRunLoop::StaysOpen() const {
  return Run.SwitchPositions[psStayOpen] > 0;
}

int ProcessRunLoop::ParseParameters() {
  ShowMainRequest = false;
  if (Run.NextParameters.empty()) return -1;
  Switches = ParseSwitches(Run.NextParameters);
  // "-r:" and a run from the main window keep the program and the office open.
  if (Switches.Has(psReadOnly) || Busy) {
    if (!Switches.Has(psStayOpen)) Switches.Positions[psStayOpen] = 1;
  }
  std::copy(Switches.Positions.begin(), Switches.Positions.end(), Run.SwitchPositions.begin());
  Run.Calc.SwitchValues = Switches.Values;
  Run.ReadOnlyRun = Switches.Has(psReadOnly);
  BookOpened = false;

  if (!Switches.Has(psWorkbook)) {
    AplMsg().AddMessage(mlError, 268, "No any spreadsheet file are defined in parameters");
    if (SetMainCaption) SetMainCaption("Kelmor Process Calculator [ undefined]");
    ShowMainRequest = true;
    return -1;
  }
  const std::string book = Value(psWorkbook);
  Status("Attempting to read, Please wait !", 10);
  // An empty name names no file; the office is not asked. An office that did not answer, and
  // a stop, were said already.
  if (book.empty() || Run.Xls.OpenWorkbook(book) <= 0) {
    if (Run.Xls.OfficeLost() || StopRequested()) return -1;
    return Fail(mlError, 432, book + " can not be opened ", true);
  }
  BookOpened = true;
  // A run whose results would be saved, on a workbook the office may not save: known now,
  // not after the whole chain.
  std::string unsavable;
  if (Unattended && !StaysOpen() && Run.Xls.CurrentWorkbookUnsavable(unsavable))
    return Fail(mlError, 436,
                book + " can not be saved: " + unsavable + "; nothing is calculated", true);

  const std::string sheet = Value(psCondition);
  if (sheet.empty()) return Fail(mlError, 327, "Condition sheet is not defined in " + book, true);
  Run.ConditionSheetIndex = Run.Xls.FindWorksheet(sheet);
  if (Run.ConditionSheetIndex < 1)
    return Fail(mlError, 335, sheet + ": (condition sheet) is  not found in " + book, true);

  std::vector<std::string> cells;
  Run.Xls.ReadRowValues(Run.ConditionSheetIndex, kMarkRow, 1, 2, cells);
  cells.resize(2);
  const std::string kind = LowerAscii(cells[0]);
  Run.Calc.SwitchValues[psKind] = kind;
  // "-r:" stays a read-only run whatever B1 holds.
  if (IsReadOnlyMark(cells[1])) Run.ReadOnlyRun = true;

  // An empty A1 is no kind either: the sheet is not a condition sheet, and nothing of it
  // may be read as one or marked at the end.
  if (ConditionKindOf(kind) == ConditionKind::None) {
    const std::string text = "[" + Run.Xls.BookName + "][" + sheet + "][A1]!= \"eql\"; != \"zvr\"";
    if (HideOnActivate) {
      HideOnActivate = false;
      return Fail(mlWarning, 486, text + " unknown calculation system. Calculation break !", false);
    }
    return Fail(mlWarning, 492, text + " unknown calculation system !", false);
  }
  mark_book_ = Run.Xls.BookFullName;
  mark_sheet_ = Run.ConditionSheetIndex;
  if (SetSplashTitle) SetSplashTitle(Run.Xls.BookName);
  Status("attemting to read" + sheet, 9);
  AplMsg().AddMessage(mlDetail, 433, "Conditions: " + FileNameOf(book));
  if (Switches.Has(psMessagesOnTop) && MessagesOnTop) MessagesOnTop();
  AplMsg().AddMessage(mlInformation, 295, "Parameters:" + Run.NextParameters);
  return Switches.Found;
}

void ProcessRunLoop::CloseOpenedBooks() {
  const std::vector<std::string> books = Run.Xls.OpenedBooks;
  for (const std::string& book : books) Run.Xls.CloseWorkbook(book);
}

bool ProcessRunLoop::IsBusy(bool report) const {
  if (Busy && report)
    AplMsg().AddMessage(mlWarning, 344, "Press button [stop], to break running calculation");
  return Busy;
}

void ProcessRunLoop::RunLoop() {
  // A run reads its sheets many times between its writes.
  const SpreadsheetSession::Batch batch(Run.Xls);
  EqlCalculation& calc = Run.Calc;
  calc.BreakByUser = false;
  LastKind = RunKind::None;
  RunBooks.clear();
  mark_sheet_ = 0;
  mark_book_.clear();
  saves_failed_ = false;
  int r = 0;
  do {
    calc.Running = true;
    if (StopRequested() || (!Run.RepeatSame && ParseParameters() <= 0) || StopRequested()) {
      LastOk = false;
      break;
    }
    LastKind = LowerAscii(calc.SwitchValues[psKind]) == kInverseMark ? RunKind::Inverse
                                                                     : RunKind::Equilibrium;
    if (RefreshChoosers) RefreshChoosers();
    if (!Run.ReadOnlyRun &&
        std::find(RunBooks.begin(), RunBooks.end(), Run.Xls.BookFullName) == RunBooks.end())
      RunBooks.push_back(Run.Xls.BookFullName);
    if (LastKind == RunKind::Equilibrium) {
      Run.ChainedRun = r > 0;
      r = Run.RunEqlCalculation();
    } else if (InverseRun) {
      r = InverseRun();
    } else {
      calc.CalcSuccess = false;
      r = Fail(mlError, 296,
               "[" + Run.Xls.BookName + "][" + calc.SwitchValues[psCondition] +
                   "] inverse calculation is not available",
               true);
    }
    LastOk = r == 0 && !StopRequested();
    if (calc.BreakByUser || StopRequested()) r = 0;
  } while (r > 0);
  if (OnRunLoopEnd) OnRunLoopEnd();
  Busy = false;
  Run.RepeatSame = false;
  Run.ChainedRun = false;
  if (LastKind == RunKind::Equilibrium && ShowLagrangeTable) ShowLagrangeTable();
}

StartUpRunEnd ProcessRunLoop::EndStartUpRun() {
  StartUpRunEnd end;
  if (ShowMainRequest) {
    HideOnActivate = false;
    end.ShowMainWindow = true;
    return end;
  }
  if (!Unattended) {
    HideOnActivate = false;
    return end;
  }
  SpreadsheetSession& xls = Run.Xls;
  if (StopRequested()) {
    // The workbook on disk stays as it was before the run: the office the program started
    // ends with it, discarding the run's changes, and in an office found running the
    // workbooks the run opened are closed unsaved, their locks with them.
    if (xls.WasRunning) CloseOpenedBooks();
    AplMsg().AddMessage(mlError, 439, "The run was stopped on request: no results are saved");
    end.Close = true;
    end.ExitStatus = 1;
    HideOnActivate = false;
    return end;
  }
  bool success = LastOk && Run.Calc.CalcSuccess;
  // The mark belongs to the sheet the run verified, also when a chain ended elsewhere.
  if (mark_sheet_ > 0 && !Run.ReadOnlyRun) {
    if (xls.OpenWorkbook(mark_book_) <= 0 || !WriteRunEndMark(xls, mark_sheet_, success))
      success = false;
  }
  // Only a workbook the user had open in the office before the run stays there unsaved,
  // theirs to save; every other one is saved, or the run did not succeed.
  const bool users_office = xls.WasRunning && !xls.FoundSuiteOffice;
  if (!StaysOpen()) {
    for (const std::string& book : RunBooks) {
      const bool opened_here =
          std::find(xls.OpenedBooks.begin(), xls.OpenedBooks.end(), book) != xls.OpenedBooks.end();
      if (users_office && !opened_here)
        end.UnsavedBooks.push_back(book);
      else if (!xls.Connected || xls.SaveWorkbook(book) <= 0)
        saves_failed_ = true;
    }
    // Nobody sees a workbook the run opened in an office found running: it goes, and its
    // lock with it. An office started here goes as a whole; that other program may still be
    // using its own.
    if (xls.WasRunning)
      CloseOpenedBooks();
    else
      xls.QuitExcel(RunBooks.empty() ? std::string() : RunBooks.front());
    end.Close = !Switches.Has(psShutdown);
  } else if (users_office && !xls.OpenedBooks.empty()) {
    // Kept open: the workbooks the run opened there are the user's to see and save.
    xls.ShowExcel(0);
  }
  if (Switches.Has(psShutdown)) {
    const int ticks = TextToInt(Value(psShutdown));
    end.ShutdownTicks = ticks > 0 ? ticks : kDefaultShutdownTicks;
  }
  end.ExitStatus = success && !saves_failed_ ? 0 : 1;
  HideOnActivate = false;
  return end;
}

}  // namespace kelmor
