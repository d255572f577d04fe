// Main window of Tavrix, from which workbook runs are chosen and started.
#pragma once

#include <QMainWindow>

namespace kelmor {

class TCalcStartWnd : public QMainWindow {
  Q_OBJECT

 public:
  explicit TCalcStartWnd(QWidget* parent = nullptr);
};

}  // namespace kelmor
