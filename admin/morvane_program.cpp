#include "admin/morvane_program.h"

#include <QCheckBox>

#include "common/data/behaviour_of_system.h"
#include "common/ui/program_files.h"
#include "common/ui/program_shell.h"

namespace kelmor {

MorvaneProgram::MorvaneProgram() {
  SetApplicationTitle(QStringLiteral("Kelmor Thermodynamic Database"));
  SetProgramFileLocations("Morvane");
  AdmMainWnd = std::make_unique<TAdmMainWnd>();
  AplStgsWnd = std::make_unique<TAplStgsWnd>();
  AplMsgWnd = std::make_unique<TAplMsgWnd>();
  InfoDlg = std::make_unique<TInfoDlg>();
  TDynOprtWnd = std::make_unique<TTDynOprtWnd>();
  TDynOprt().LoadOnStartup = false;
  TDynOprtWnd->Startup(AplStgsWnd.get());
  TDynOprt().LoadReferences();
  TDynOprtWnd->CBExtrapolation->setChecked(false);
  InfoDlg->FillAbout();
  AdmMainWnd->show();
}

}  // namespace kelmor
