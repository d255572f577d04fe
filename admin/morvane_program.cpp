#include "admin/morvane_program.h"

#include "common/ui/program_shell.h"

namespace kelmor {

MorvaneProgram::MorvaneProgram() {
  SetApplicationTitle(QStringLiteral("Kelmor Thermodynamic Database"));
  AdmMainWnd = std::make_unique<TAdmMainWnd>();
  AplMsgWnd = std::make_unique<TAplMsgWnd>();
  AdmMainWnd->show();
}

}  // namespace kelmor
