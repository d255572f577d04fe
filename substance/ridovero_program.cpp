#include "substance/ridovero_program.h"

#include "common/ui/program_shell.h"

namespace kelmor {

RidoveroProgram::RidoveroProgram() {
  SetApplicationTitle(QStringLiteral("Kelmor Ridovero"));
  MdiMainWnd = std::make_unique<TMdiMainWnd>();
  // The calculator window names the frame once it exists.
  MdiMainWnd->setWindowTitle(QStringLiteral("Ridovero"));
  AplMsgWnd = std::make_unique<TAplMsgWnd>();
  MdiMainWnd->show();
}

}  // namespace kelmor
