// The run loop of the process calculator: a parameter string is parsed (the workbook
// opened, the condition sheet found and its kind read), the run of that kind made, and
// the next string parsed while a chained run follows. The program's start-up hands it the
// command line (an unattended run); the main window's Calculation button a string of its
// own. The end of an unattended run is decided here too: the mark in B1, which workbooks
// are saved, whether the office is quit and the program ends.
//
// Nothing here waits on the user: the windows are told through hooks.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "processcalc/workbook/eql_workbook_run.h"
#include "processcalc/workbook/process_switches.h"

namespace kelmor {

enum class RunKind { None, Equilibrium, Inverse };

// What the program does after the run of its command line.
struct StartUpRunEnd {
  bool ShowMainWindow = false;  // the string named no workbook
  bool Close = false;           // the program ends now
  int ShutdownTicks = 0;        // > 0: it ends when this countdown [timer ticks] runs out
  int ExitStatus = 0;           // 0 success; 1 the run failed or its workbooks were not saved
  // The workbooks of the run left open, unsaved, in the office the user had running with
  // them open before the run.
  std::vector<std::string> UnsavedBooks;
};

class ProcessRunLoop {
 public:
  // Sets the run's recorder and chaining.
  explicit ProcessRunLoop(EqlWorkbookRun& run);

  // The number of switches found, or -1: no workbook, it cannot be opened, the
  // condition sheet is not given or not found, or its A1 is neither "eql" nor "zvr".
  int ParseParameters();
  // Parse, run, and again while a chained run follows.
  void RunLoop();
  // After the run of the command line: B1 of the condition sheet marked, the workbooks of
  // the run saved (all but one the user had open in an office found running), the workbooks
  // the program opened in a found office closed, and the office quit when the program
  // started it, unless the string asked to stay open ("-s:", "-r:"). A run stopped on
  // request (StopRequested) marks and saves nothing, and fails.
  StartUpRunEnd EndStartUpRun();

  // ---- state ----
  bool Unattended = false;     // started with arguments
  bool HideOnActivate = true;  // until the start-up ends
  bool BookOpened = false;     // the last parse found or opened the workbook
  bool LastOk = false;         // the last run returned 0
  bool ShowMainRequest = false;
  bool DebugMenus = false;
  bool Busy = false;  // a run started from the main window is under way
  // Busy; with Report, warning 344 says so.
  bool IsBusy(bool report) const;
  ProcessSwitches Switches;  // of the last parse
  RunKind LastKind = RunKind::None;
  // Full paths of the workbooks on which a run was made since the loop began.
  std::vector<std::string> RunBooks;

  // ---- hooks ----
  std::function<void(const std::string& caption)> SetMainCaption;
  // The splash window's title line.
  std::function<void(const std::string& text)> SetSplashTitle;
  std::function<void()> MessagesOnTop;
  // The main window's choosers from the wrapper's lists, before every run.
  std::function<void()> RefreshChoosers;
  std::function<void()> ShowLagrangeTable;
  // The run of an inverse ("zvr") condition sheet: -1 failed, 0 done, 1 a chained run
  // follows. Unset: the kind is refused.
  std::function<int()> InverseRun;
  // A finished chain names a sheet of this workbook: the condition-sheet chooser shows it.
  std::function<void(int sheet)> ChooseConditionSheet;
  // The run loop ended (the splash's countdown starts again).
  std::function<void()> OnRunLoopEnd;

  EqlWorkbookRun& Run;

 private:
  void Status(const std::string& text, int ticks) const;
  std::string Value(TProcessSwitch s) const;
  int Fail(int level, int number, const std::string& text, bool status);
  bool StaysOpen() const;
  // The workbooks this program opened in the office, closed without saving.
  void CloseOpenedBooks();

  // The condition sheet the last parse verified, for the mark at the end.
  std::string mark_book_;
  int mark_sheet_ = 0;
  bool saves_failed_ = false;
};

}  // namespace kelmor
