// The width a push button needs to show a text whole: the text in the button's font and
// the margins of its style, without the least width some styles give every button.
#pragma once

#include <QString>

class QPushButton;

namespace kelmor {

int PushButtonWidthFor(const QPushButton& button, const QString& text);  // [px]

}  // namespace kelmor
