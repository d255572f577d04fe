// The windows of Brantel, each created once in start-up order and kept until the
// program ends.
#pragma once

#include <memory>

#include "common/ui/shared_windows.h"
#include "equilibrium/program/eql_main_wnd.h"

namespace kelmor {

class BrantelProgram {
 public:
  // Sets the application title, creates the windows, loads the system settings, the
  // database and its references, and shows the main window.
  BrantelProgram();

  std::unique_ptr<TEqlMainWnd> EqlMainWnd;
  std::unique_ptr<SharedWindows> Shared;
};

}  // namespace kelmor
