// The commands that show a window: restored when minimised, in front and active.
#pragma once

class QWidget;

namespace kelmor {

void BringToFront(QWidget* window);

}  // namespace kelmor
