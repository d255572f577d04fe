#include "equilibrium/program/brantel_program.h"

#include "common/ui/program_shell.h"

namespace kelmor {

BrantelProgram::BrantelProgram() {
  SetApplicationTitle(QStringLiteral("Kelmor Equilibrium"));
  EqlMainWnd = std::make_unique<TEqlMainWnd>();
  AplMsgWnd = std::make_unique<TAplMsgWnd>();
  EqlMainWnd->show();
}

}  // namespace kelmor
