#include "inverse/zentrov_program.h"

#include "common/ui/program_shell.h"

namespace kelmor {

ZentrovProgram::ZentrovProgram() {
  SetApplicationTitle(QStringLiteral("Kelmor Zentrov"));
  ZentrovMainWnd = std::make_unique<TZentrovMainWnd>();
  AplMsgWnd = std::make_unique<TAplMsgWnd>();
  ZentrovMainWnd->show();
}

}  // namespace kelmor
