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

}  // namespace kelmor
