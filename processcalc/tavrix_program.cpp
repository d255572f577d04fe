#include "processcalc/tavrix_program.h"

#include "common/ui/program_files.h"
#include "common/ui/program_shell.h"

namespace kelmor {

TavrixProgram::TavrixProgram() {
  SetApplicationTitle(QStringLiteral("Kelmor Process Calculator for MS Excel"));
  SetProgramFileLocations("Tavrix");
  CalcStartWnd = std::make_unique<TCalcStartWnd>();
  AplMsgWnd = std::make_unique<TAplMsgWnd>();
  AplStgsWnd = std::make_unique<TAplStgsWnd>();
  InfoDlg = std::make_unique<TInfoDlg>();
  TDynOprtWnd = std::make_unique<TTDynOprtWnd>();
  TDynOprtWnd->Startup(AplStgsWnd.get());
  InfoDlg->FillAbout();
  CalcStartWnd->show();
}

}  // namespace kelmor
