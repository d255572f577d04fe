#include "substance/ridovero_program.h"

#include "common/ui/program_files.h"
#include "common/ui/program_shell.h"

namespace kelmor {

RidoveroProgram::RidoveroProgram() {
  SetApplicationTitle(QStringLiteral("Kelmor Ridovero"));
  SetProgramFileLocations("Ridovero");
  MdiMainWnd = std::make_unique<TMdiMainWnd>();
  // The calculator window names the frame once it exists.
  MdiMainWnd->setWindowTitle(QStringLiteral("Ridovero"));
  AplStgsWnd = std::make_unique<TAplStgsWnd>();
  AplMsgWnd = std::make_unique<TAplMsgWnd>();
  InfoDlg = std::make_unique<TInfoDlg>();
  TDynOprtWnd = std::make_unique<TTDynOprtWnd>();
  TDynOprtWnd->Startup(AplStgsWnd.get());
  InfoDlg->FillAbout();
  MdiMainWnd->show();
}

}  // namespace kelmor
