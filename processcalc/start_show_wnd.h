// The small window an unattended run shows instead of the main window: the workbook's
// name and the last status text, at the bottom right of the screen.
#pragma once

#include <QWidget>

class QLabel;

namespace kelmor {

class TStartShowWnd : public QWidget {
  Q_OBJECT

 public:
  explicit TStartShowWnd(QWidget* parent = nullptr);

  // 32 pixels from the right and bottom edges of the screen.
  void PlaceBottomRight();

  QLabel* Label0 = nullptr;  // "Starting", then the workbook's name
  QLabel* Label1 = nullptr;  // the status text
};

}  // namespace kelmor
