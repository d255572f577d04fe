/*
 * Works on two widgets: an MDI frame, where the window has one as parent, is restored, raised and
 * activated, while the window inside is shown too.
 */
#include "common/ui/show_in_front.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QWidget>

namespace kelmor {

void ShowInFront(QWidget* window) {
  if (!window) return;
  auto* frame = qobject_cast<QMdiSubWindow*>(window->parentWidget());
  QWidget* shown = frame ? frame : window;
  if (shown->isMinimized()) shown->showNormal();
  shown->show();
  window->show();
  if (frame && frame->mdiArea()) frame->mdiArea()->setActiveSubWindow(frame);
  shown->raise();
  shown->activateWindow();
}

}  // namespace kelmor
