// Main window of Brantel, the frame of its phase windows.
#pragma once

#include <QMainWindow>

namespace kelmor {

class TEqlMainWnd : public QMainWindow {
  Q_OBJECT

 public:
  explicit TEqlMainWnd(QWidget* parent = nullptr);
};

}  // namespace kelmor
