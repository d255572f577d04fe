#include "substance/vindral_program.h"

namespace kelmor {

VindralProgram::VindralProgram() {
  StartProgram(QStringLiteral("Kelmor Pure Substance"), "Vindral");
  MdiMainWnd = std::make_unique<TMdiMainWnd>();
  // The calculator window names the frame once it exists.
  MdiMainWnd->setWindowTitle(QStringLiteral("Pure Substance"));
  Shared = std::make_unique<SharedWindows>();
  MdiMainWnd->show();
}

}  // namespace kelmor
