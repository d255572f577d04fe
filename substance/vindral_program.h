// The windows of Vindral, each created once in start-up order and kept until the
// program ends.
#pragma once

#include <memory>

#include "common/ui/apl_msg_wnd.h"
#include "substance/mdi_main_wnd.h"

namespace kelmor {

class VindralProgram {
 public:
  // Sets the application title, creates the windows and shows the main window.
  VindralProgram();

  std::unique_ptr<TMdiMainWnd> MdiMainWnd;
  std::unique_ptr<TAplMsgWnd> AplMsgWnd;
};

}  // namespace kelmor
