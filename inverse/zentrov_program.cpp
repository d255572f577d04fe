#include "inverse/zentrov_program.h"

namespace kelmor {

ZentrovProgram::ZentrovProgram() {
  StartProgram(QStringLiteral("Kelmor Zentrov"), "Zentrov");
  ZentrovMainWnd = std::make_unique<TZentrovMainWnd>();
  Shared = std::make_unique<SharedWindows>();
  ZentrovMainWnd->show();
}

}  // namespace kelmor
