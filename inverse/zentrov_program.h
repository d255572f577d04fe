// The windows of Zentrov, each created once in start-up order and kept until the
// program ends.
#pragma once

#include <memory>

#include "common/ui/apl_msg_wnd.h"
#include "common/ui/apl_stgs_wnd.h"
#include "common/ui/info_dlg.h"
#include "common/ui/tdyn_oprt_wnd.h"
#include "inverse/zentrov_main_wnd.h"

namespace kelmor {

class ZentrovProgram {
 public:
  // Sets the application title, creates the windows, loads the system settings, the
  // database and its references, and shows the main window.
  ZentrovProgram();

  std::unique_ptr<TZentrovMainWnd> ZentrovMainWnd;
  std::unique_ptr<TAplMsgWnd> AplMsgWnd;
  std::unique_ptr<TInfoDlg> InfoDlg;
  std::unique_ptr<TAplStgsWnd> AplStgsWnd;
  std::unique_ptr<TTDynOprtWnd> TDynOprtWnd;
};

}  // namespace kelmor
