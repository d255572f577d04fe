#include "inverse/zentrov_program.h"

#include "common/ui/program_files.h"
#include "common/ui/program_shell.h"

namespace kelmor {

ZentrovProgram::ZentrovProgram() {
  SetApplicationTitle(QStringLiteral("Kelmor Zentrov"));
  SetProgramFileLocations("Zentrov");
  ZentrovMainWnd = std::make_unique<TZentrovMainWnd>();
  AplMsgWnd = std::make_unique<TAplMsgWnd>();
  InfoDlg = std::make_unique<TInfoDlg>();
  AplStgsWnd = std::make_unique<TAplStgsWnd>();
  TDynOprtWnd = std::make_unique<TTDynOprtWnd>();
  TDynOprtWnd->Startup(AplStgsWnd.get());
  InfoDlg->FillAbout();
  ZentrovMainWnd->show();
}

}  // namespace kelmor
