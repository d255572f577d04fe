#include "substance/mdi_main_wnd.h"

namespace kelmor {

TMdiMainWnd::TMdiMainWnd(QWidget* parent) : QMainWindow(parent) {}

}  // namespace kelmor
