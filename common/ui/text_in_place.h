// A new text for a widget (a label, a button) that only draws the widget when its size
// hints stay as they were. Qt asks the layouts around a widget for a new layout at every
// text, and the status bar, tool bar and windows around it are then laid out and drawn
// whole, though nothing of theirs moves.
#pragma once

#include <functional>

class QWidget;

namespace kelmor {

// Change sets the text (QLabel::setText, QAbstractButton::setText).
void ChangeTextInPlace(QWidget& widget, const std::function<void()>& change);

}  // namespace kelmor
