#include "processcalc/tavrix_program.h"

namespace kelmor {

TavrixProgram::TavrixProgram() {
  StartProgram(QStringLiteral("Kelmor Process Calculator for MS Excel"), "Tavrix");
  CalcStartWnd = std::make_unique<TCalcStartWnd>();
  Shared = std::make_unique<SharedWindows>();
  CalcStartWnd->show();
}

}  // namespace kelmor
