#include "equilibrium/program/eql_main_wnd.h"

namespace kelmor {

TEqlMainWnd::TEqlMainWnd(QWidget* parent) : QMainWindow(parent) {
  setWindowTitle(QStringLiteral("Equilibrium"));
}

}  // namespace kelmor
