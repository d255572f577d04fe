#include "substance/vindral_program.h"

#include "common/ui/program_shell.h"

namespace kelmor {

VindralProgram::VindralProgram() {
  SetApplicationTitle(QStringLiteral("Kelmor Pure Substance"));
  MdiMainWnd = std::make_unique<TMdiMainWnd>();
  // The calculator window names the frame once it exists.
  MdiMainWnd->setWindowTitle(QStringLiteral("Pure Substance"));
  AplMsgWnd = std::make_unique<TAplMsgWnd>();
  MdiMainWnd->show();
}

}  // namespace kelmor
