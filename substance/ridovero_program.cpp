#include "substance/ridovero_program.h"

namespace kelmor {

RidoveroProgram::RidoveroProgram() {
  StartProgram(QStringLiteral("Kelmor Ridovero"), "Ridovero");
  MdiMainWnd = std::make_unique<TMdiMainWnd>();
  // The calculator window names the frame once it exists.
  MdiMainWnd->setWindowTitle(QStringLiteral("Ridovero"));
  Shared = std::make_unique<SharedWindows>();
  MdiMainWnd->show();
}

}  // namespace kelmor
