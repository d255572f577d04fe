#include "processcalc/tavrix_program.h"

#include "common/ui/program_shell.h"

namespace kelmor {

TavrixProgram::TavrixProgram() {
  SetApplicationTitle(QStringLiteral("Kelmor Process Calculator for MS Excel"));
  CalcStartWnd = std::make_unique<TCalcStartWnd>();
  AplMsgWnd = std::make_unique<TAplMsgWnd>();
  CalcStartWnd->show();
}

}  // namespace kelmor
