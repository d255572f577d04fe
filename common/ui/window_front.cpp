/*
 * Brings a window before the user and fits a top-level one, frame included, into the free area of
 * its screen.
 */
#include "common/ui/window_front.h"

#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace kelmor {

void BringToFront(QWidget* window) {
  if (!window) return;
  // show() alone would leave a minimised window minimised.
  if (window->isMinimized()) window->showNormal();
  window->show();
  window->raise();
  window->activateWindow();
}

void KeepOnScreen(QWidget& window) {
  if (!window.isWindow() || window.isMaximized() || window.isFullScreen()) return;
  const QScreen* screen = window.screen();
  if (!screen) return;
  const QRect area = screen->availableGeometry();
  const QRect frame = window.frameGeometry();
  // What the frame adds to the client area on each axis.
  const int extra_width = frame.width() - window.width();
  const int extra_height = frame.height() - window.height();
  const int width = std::min(frame.width(), area.width());
  const int height = std::min(frame.height(), area.height());
  if (width != frame.width() || height != frame.height())
    window.resize(std::max(1, width - extra_width), std::max(1, height - extra_height));
  // The size is capped first, so the upper bound cannot fall below the lower one. QRect::right()
  // is the last pixel inside, hence the + 1: in an area from 0 to 1919, a frame 300 wide at 1819
  // moves to 1620.
  const int left = std::clamp(frame.left(), area.left(), area.right() + 1 - width);
  const int top = std::clamp(frame.top(), area.top(), area.bottom() + 1 - height);
  if (left != frame.left() || top != frame.top()) window.move(left, top);
}

}  // namespace kelmor
