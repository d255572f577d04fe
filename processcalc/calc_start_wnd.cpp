#include "processcalc/calc_start_wnd.h"

namespace kelmor {

TCalcStartWnd::TCalcStartWnd(QWidget* parent) : QMainWindow(parent) {
  setWindowTitle(QStringLiteral("Kelmor Process Calculator"));
}

}  // namespace kelmor
