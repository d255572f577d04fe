#include "common/ui/window_front.h"

#include <QWidget>

namespace kelmor {

void BringToFront(QWidget* window) {
  if (!window) return;
  if (window->isMinimized()) window->showNormal();
  window->show();
  window->raise();
  window->activateWindow();
}

}  // namespace kelmor
