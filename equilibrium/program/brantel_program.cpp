#include "equilibrium/program/brantel_program.h"

#include "common/ui/program_files.h"
#include "common/ui/program_shell.h"

namespace kelmor {

BrantelProgram::BrantelProgram() {
  SetApplicationTitle(QStringLiteral("Kelmor Equilibrium"));
  SetProgramFileLocations("Brantel");
  EqlMainWnd = std::make_unique<TEqlMainWnd>();
  AplStgsWnd = std::make_unique<TAplStgsWnd>();
  InfoDlg = std::make_unique<TInfoDlg>();
  AplMsgWnd = std::make_unique<TAplMsgWnd>();
  TDynOprtWnd = std::make_unique<TTDynOprtWnd>();
  TDynOprtWnd->Startup(AplStgsWnd.get());
  InfoDlg->FillAbout();
  EqlMainWnd->show();
}

}  // namespace kelmor
