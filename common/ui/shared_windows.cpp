/*
 * Runs the start-up steps in a fixed order, the database flag being set before the operation
 * window starts up and the About text being filled last.
 */
#include "common/ui/shared_windows.h"

#include "common/data/behaviour_of_system.h"
#include "common/ui/program_files.h"
#include "common/ui/program_shell.h"

namespace kelmor {

void StartProgram(const QString& title, std::string_view program_name) {
  SetApplicationTitle(title);
  SetProgramFileLocations(program_name);
}

SharedWindows::SharedWindows(DatabaseAtStart database)
    : AplStgsWnd(std::make_unique<TAplStgsWnd>()),
      AplMsgWnd(std::make_unique<TAplMsgWnd>()),
      InfoDlg(std::make_unique<TInfoDlg>()),
      TDynOprtWnd(std::make_unique<TTDynOprtWnd>()) {
  const bool load = database == DatabaseAtStart::Load;
  TDynOprt().LoadOnStartup = load;
  // The raw pointer stays owned here; AplStgsWnd is declared before TDynOprtWnd, so it is
  // destroyed after it.
  TDynOprtWnd->Startup(AplStgsWnd.get());
  // Without the database load the references are not read on the way.
  if (!load) TDynOprt().LoadReferences();
  InfoDlg->FillAbout();
}

}  // namespace kelmor
