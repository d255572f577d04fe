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

// Create first, before any window; then the program's windows; then Run().
class ProgramShell {
 public:
  ProgramShell(int& argc, char** argv);

  // Runs the event loop until the main window closes or a termination signal
  // arrives; the program's exit code.
  int Run();

 private:
  QApplication application_;
  TerminationSignals signals_;
};

}  // namespace kelmor
