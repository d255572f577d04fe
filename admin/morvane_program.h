// The windows of Morvane, each created once in start-up order and kept until the
// program ends.
#pragma once

#include <memory>

#include "admin/adm_main_wnd.h"
#include "common/ui/shared_windows.h"

namespace kelmor {

class MorvaneProgram {
 public:
  // Sets the application title, creates the windows, loads the system settings and the
  // database's references (the database itself goes into the database window), and
  // shows the main window.
  MorvaneProgram();

  std::unique_ptr<TAdmMainWnd> AdmMainWnd;
  std::unique_ptr<SharedWindows> Shared;
};

}  // namespace kelmor
