// The windows of Morvane, each created once in start-up order and kept until the
// program ends.
#pragma once

#include <memory>

#include "admin/adm_main_wnd.h"
#include "common/ui/apl_msg_wnd.h"
#include "common/ui/apl_stgs_wnd.h"
#include "common/ui/info_dlg.h"
#include "common/ui/tdyn_oprt_wnd.h"

namespace kelmor {

class MorvaneProgram {
 public:
  // Sets the application title, creates the windows, loads the system settings and the
  // database's references (the database itself goes into the database window), and
  // shows the main window.
  MorvaneProgram();

  std::unique_ptr<TAdmMainWnd> AdmMainWnd;
  std::unique_ptr<TAplStgsWnd> AplStgsWnd;
  std::unique_ptr<TAplMsgWnd> AplMsgWnd;
  std::unique_ptr<TInfoDlg> InfoDlg;
  std::unique_ptr<TTDynOprtWnd> TDynOprtWnd;
};

}  // namespace kelmor
