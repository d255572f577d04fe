// The windows of Morvane, each created once in start-up order and kept until the
// program ends.
#pragma once

#include <memory>

#include "admin/adm_main_wnd.h"
#include "admin/kelmor_dbase_wnd.h"
#include "admin/search_dataset_dlg.h"
#include "admin/syntax_chk_dlg.h"
#include "common/ui/shared_windows.h"

namespace kelmor {

class MorvaneProgram {
 public:
  // Sets the application title, creates the windows, loads the system settings and the
  // database's references, shows the main window, and then the database window reads
  // the database into its table (which builds the in-memory database).
  MorvaneProgram();

  std::unique_ptr<TAdmMainWnd> AdmMainWnd;
  std::unique_ptr<SharedWindows> Shared;
  std::unique_ptr<TSyntaxChkDlg> SyntaxChkDlg;
  std::unique_ptr<TSearchDSDlg> SearchDSDlg;
  // Created last; an MDI child of the main window.
  std::unique_ptr<TKelmorDBaseWnd> KelmorDBaseWnd;
};

}  // namespace kelmor
