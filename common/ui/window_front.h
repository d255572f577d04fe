// The commands that show a window: restored when minimised, in front and active.
#pragma once

class QWidget;

namespace kelmor {

void BringToFront(QWidget* window);

// A top-level window (not maximised) made to fit the available area of its screen, frame
// included: smaller where it is larger, moved where it reaches beyond an edge. A window
// that starts partly off the screen would hide its title bar or its buttons.
void KeepOnScreen(QWidget& window);

}  // namespace kelmor
