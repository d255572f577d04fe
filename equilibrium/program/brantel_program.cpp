#include "equilibrium/program/brantel_program.h"

namespace kelmor {

BrantelProgram::BrantelProgram() {
  StartProgram(QStringLiteral("Kelmor Equilibrium"), "Brantel");
  EqlMainWnd = std::make_unique<TEqlMainWnd>();
  Shared = std::make_unique<SharedWindows>();
  EqlMainWnd->show();
}

}  // namespace kelmor
