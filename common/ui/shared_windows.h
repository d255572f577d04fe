// The windows of the common library that every program creates once, after its main
// window, and the start-up steps every program shares.
#pragma once

#include <QString>
#include <memory>
#include <string_view>

#include "common/ui/apl_msg_wnd.h"
#include "common/ui/apl_stgs_wnd.h"
#include "common/ui/info_dlg.h"
#include "common/ui/tdyn_oprt_wnd.h"

namespace kelmor {

// Before the main window exists: the program's title and where its settings files lie.
void StartProgram(const QString& title, std::string_view program_name);

struct SharedWindows {
  // Morvane reads the database into its own window later.
  enum class DatabaseAtStart { Load, LeaveToProgram };

  // Creates the windows, reads the system settings file, the database (unless left to
  // the program) with its reference file, and fills the About text.
  explicit SharedWindows(DatabaseAtStart database = DatabaseAtStart::Load);

  std::unique_ptr<TAplStgsWnd> AplStgsWnd;
  std::unique_ptr<TAplMsgWnd> AplMsgWnd;
  std::unique_ptr<TInfoDlg> InfoDlg;
  std::unique_ptr<TTDynOprtWnd> TDynOprtWnd;
};

}  // namespace kelmor
