// The windows of Vindral, each created once in start-up order and kept until the
// program ends.
#pragma once

#include <memory>

#include "common/ui/shared_windows.h"
#include "substance/mdi_main_wnd.h"

namespace kelmor {

class VindralProgram {
 public:
  // Sets the application title, creates the windows, loads the system settings, the
  // database and its references, and shows the main window.
  VindralProgram();

  std::unique_ptr<TMdiMainWnd> MdiMainWnd;
  std::unique_ptr<SharedWindows> Shared;
};

}  // namespace kelmor
