#include "inverse/zentrov_main_wnd.h"

namespace kelmor {

TZentrovMainWnd::TZentrovMainWnd(QWidget* parent) : QMainWindow(parent) {
  setWindowTitle(QStringLiteral("Zentrov"));
}

}  // namespace kelmor
