// The windows of Tavrix, each created once in start-up order and kept until the
// program ends.
#pragma once

#include <memory>

#include "common/ui/apl_msg_wnd.h"
#include "processcalc/calc_start_wnd.h"

namespace kelmor {

class TavrixProgram {
 public:
  // Sets the application title, creates the windows and shows the main window.
  TavrixProgram();

  std::unique_ptr<TCalcStartWnd> CalcStartWnd;
  std::unique_ptr<TAplMsgWnd> AplMsgWnd;
};

}  // namespace kelmor
