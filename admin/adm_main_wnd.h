// Main window of Morvane, the frame of its database and correlation windows.
#pragma once

#include <QMainWindow>

class QMdiArea;

namespace kelmor {

class TAdmMainWnd : public QMainWindow {
  Q_OBJECT

 public:
  explicit TAdmMainWnd(QWidget* parent = nullptr);

  // The child windows' frame.
  QMdiArea* MdiArea = nullptr;
};

}  // namespace kelmor
