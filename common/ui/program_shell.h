// The start and end of every program of the suite: the application object, a clean
// end on SIGTERM and SIGINT, and the event loop.
#pragma once

#include <QApplication>
#include <QString>

#include "common/ui/termination_signals.h"

namespace kelmor {

// The program's title as the desktop shows it (task bar, window decorations).
void SetApplicationTitle(const QString& title);
QString ApplicationTitle();

// Without a runtime folder from the desktop (cron, setpriv, ssh without a session) Qt
// complains on standard error, where an unattended run's caller reads its results: the
// program then gets a private one (XDG_RUNTIME_DIR). Called by ProgramShell before Qt starts.
void EnsureRuntimeFolder();

// A run without a user (Unattended) on a machine without a display (cron, ssh without
// forwarding) draws its windows nowhere, where Qt would abort for want of a screen; a
// platform the caller chose is kept. Called by ProgramShell before Qt starts.
void DrawNowhereWithoutDisplay(bool unattended);

// Create first, before any window; then the program's windows; then Run(). Unattended: the
// program runs without a user (Tavrix with a workbook to run).
class ProgramShell {
 public:
  ProgramShell(int& argc, char** argv, bool unattended = false);

  // Runs the event loop until the main window closes or a termination signal
  // arrives; the program's exit code.
  int Run();

 private:
  QApplication application_;
  TerminationSignals signals_;
};

}  // namespace kelmor
