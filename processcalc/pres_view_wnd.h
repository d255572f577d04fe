// The "Visualisation" window: the visual sheet of the process workbook as a live panel,
// a background picture (JPEG or BMP) with up to 96 numbered fields placed on it. Fields
// move with Ctrl+arrows or Ctrl+drag and size with Alt+arrows; Ctrl+Enter writes the
// value typed after "=" into the sheet; "Save Positions" stores the places in the sheet.
// A view of a VisualPanel.
#pragma once

#include <QMainWindow>
#include <QPoint>
#include <QStringList>
#include <array>
#include <functional>
#include <string>

#include "processcalc/workbook/visual_panel.h"

class QAction;
class QLabel;
class QLineEdit;

namespace kelmor {

class TPresViewWnd : public QMainWindow {
  Q_OBJECT

 public:
  explicit TPresViewWnd(SpreadsheetSession& xls, QWidget* parent = nullptr);

  // Reads the visual sheet again and shows it.
  void UpdateView();
  // The panel's state into the widgets.
  void ShowPanel();
  // The background from a JPEG or BMP file; false (the background unchanged) when it
  // cannot be read.
  bool LoadBackground(const std::string& path);
  void MnuSavePositionsClick();
  void Picture1Click();
  void CpyImage1Click();
  // Files dropped on the window: the first that reads as a picture becomes the
  // background, as "Picture" does; the others are reported.
  void OpenDroppedFiles(const QStringList& paths);
  // Ctrl+Enter in a field.
  bool EnterValue(int field);

  VisualPanel Panel;
  bool Shown = false;

  QLabel* ImageBG = nullptr;
  std::array<QLineEdit*, kVisualFieldCount + 1> Edits{};  // 1 to 96, created on demand
  QAction* MnuGetPos = nullptr;
  QAction* MnuSavPos = nullptr;
  QAction* MnuStBar1 = nullptr;
  QAction* MnuUpdate = nullptr;
  QAction* MnuProjectDocu = nullptr;
  std::array<QLabel*, 4> StatusPanels{};

  std::function<void()> ShowMessages;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  // Frame position and client size of Panel.Window, as the user settings keep them.
  void ApplyWindowPlace();
  int FieldOf(QObject* object) const;
  bool FieldKey(int field, int key, Qt::KeyboardModifiers modifiers);
  void ShowFieldStatus(int field);
  void Focus(int field, int step);

  SpreadsheetSession& xls_;
  QWidget* canvas_ = nullptr;
  std::string background_;  // the file the background shows
  int sheet_pictures_ = 0;  // the panel's picture changes shown so far
  bool dragging_ = false;
  int handled_ = 0;
  QPoint press_;
};

}  // namespace kelmor
