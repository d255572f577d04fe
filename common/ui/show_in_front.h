// Bringing a window of the program to the front as its "show" commands do.
#pragma once

class QWidget;

namespace kelmor {

// Restored when minimised, shown, raised and activated; a child of an MDI area through
// its frame, which becomes the active child. Nothing for null.
void ShowInFront(QWidget* window);

}  // namespace kelmor
