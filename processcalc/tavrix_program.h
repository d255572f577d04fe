// The windows of Tavrix, each created once in start-up order and kept until the
// program ends.
#pragma once

#include <memory>

#include "common/ui/shared_windows.h"
#include "processcalc/calc_start_wnd.h"

namespace kelmor {

class TavrixProgram {
 public:
  // Sets the application title, creates the windows, loads the system settings, the
  // database and its references, and shows the main window.
  TavrixProgram();

  std::unique_ptr<TCalcStartWnd> CalcStartWnd;
  std::unique_ptr<SharedWindows> Shared;
};

}  // namespace kelmor
