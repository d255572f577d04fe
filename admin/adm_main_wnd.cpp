#include "admin/adm_main_wnd.h"

#include <QMdiArea>

namespace kelmor {

TAdmMainWnd::TAdmMainWnd(QWidget* parent) : QMainWindow(parent) {
  setWindowTitle(QStringLiteral("Kelmor Database Administration"));
  MdiArea = new QMdiArea(this);
  MdiArea->setObjectName(QStringLiteral("MdiArea"));
  setCentralWidget(MdiArea);
}

}  // namespace kelmor
