// Main window of Zentrov, the frame of its reference phases window.
#pragma once

#include <QMainWindow>

namespace kelmor {

class TZentrovMainWnd : public QMainWindow {
  Q_OBJECT

 public:
  explicit TZentrovMainWnd(QWidget* parent = nullptr);
};

}  // namespace kelmor
