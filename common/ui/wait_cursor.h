// The hourglass for as long as the object lives: while a file is read or written, a list
// filled or a table built.
#pragma once

#include <QApplication>

namespace kelmor {

class WaitCursor {
 public:
  WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~WaitCursor() { QApplication::restoreOverrideCursor(); }
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;
};

// The hourglass shown while a calculation's state asks for it, and taken away with the
// object.
class WaitCursorSwitch {
 public:
  WaitCursorSwitch() = default;
  ~WaitCursorSwitch() { Set(false); }
  WaitCursorSwitch(const WaitCursorSwitch&) = delete;
  WaitCursorSwitch& operator=(const WaitCursorSwitch&) = delete;

  void Set(bool shown) {
    if (shown == shown_) return;
    if (shown)
      QApplication::setOverrideCursor(Qt::WaitCursor);
    else
      QApplication::restoreOverrideCursor();
    shown_ = shown;
  }

 private:
  bool shown_ = false;
};

}  // namespace kelmor
