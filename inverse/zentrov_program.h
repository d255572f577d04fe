// The windows of Zentrov, each created once in start-up order and kept until the
// program ends.
#pragma once

#include <memory>

#include "common/ui/shared_windows.h"
#include "inverse/zentrov_main_wnd.h"

namespace kelmor {

class ZentrovProgram {
 public:
  // Sets the application title, creates the windows, loads the system settings, the
  // database and its references, and shows the main window.
  ZentrovProgram();

  std::unique_ptr<TZentrovMainWnd> ZentrovMainWnd;
  std::unique_ptr<SharedWindows> Shared;
};

}  // namespace kelmor
