// The windows of Morvane, each created once in start-up order and kept until the
// program ends.
#pragma once

#include <memory>

#include "admin/adm_main_wnd.h"
#include "common/ui/apl_msg_wnd.h"

namespace kelmor {

class MorvaneProgram {
 public:
  // Sets the application title, creates the windows and shows the main window.
  MorvaneProgram();

  std::unique_ptr<TAdmMainWnd> AdmMainWnd;
  std::unique_ptr<TAplMsgWnd> AplMsgWnd;
};

}  // namespace kelmor
