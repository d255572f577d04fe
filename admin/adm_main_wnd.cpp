#include "admin/adm_main_wnd.h"

namespace kelmor {

TAdmMainWnd::TAdmMainWnd(QWidget* parent) : QMainWindow(parent) {
  setWindowTitle(QStringLiteral("Kelmor Database Administration"));
}

}  // namespace kelmor
