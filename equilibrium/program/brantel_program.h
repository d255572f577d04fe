// The windows of Brantel, each created once in start-up order and kept until the
// program ends.
#pragma once

#include <memory>

#include "common/ui/apl_msg_wnd.h"
#include "equilibrium/program/eql_main_wnd.h"

namespace kelmor {

class BrantelProgram {
 public:
  // Sets the application title, creates the windows and shows the main window.
  BrantelProgram();

  std::unique_ptr<TEqlMainWnd> EqlMainWnd;
  std::unique_ptr<TAplMsgWnd> AplMsgWnd;
};

}  // namespace kelmor
