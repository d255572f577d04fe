// Frame window shared by Vindral and Ridovero; each program's calculator window
// sets its caption.
#pragma once

#include <QMainWindow>

namespace kelmor {

class TMdiMainWnd : public QMainWindow {
  Q_OBJECT

 public:
  explicit TMdiMainWnd(QWidget* parent = nullptr);
};

}  // namespace kelmor
