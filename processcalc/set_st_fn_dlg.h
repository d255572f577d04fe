// "State Functions and Properties": one state function or database property of every
// compound of the chosen process into a spare column (I to Z) of all its phase sheets.
#pragma once

#include <QWidget>
#include <functional>
#include <string>

class QComboBox;
class QLabel;
class QPushButton;

namespace kelmor {

class ProcessRunLoop;

class TSetStFnDlg : public QWidget {
  Q_OBJECT

 public:
  explicit TSetStFnDlg(ProcessRunLoop& loop, QWidget* parent = nullptr);

  // The units of the chosen kind, the per-mass one chosen where there is one.
  void CbxFChange();
  // Reads the process of the main window's chosen condition sheet and writes the column.
  void BtnSetClick();

  QLabel* LabelCol = nullptr;
  QComboBox* CbxC = nullptr;  // item k: sheet column 9 + k
  QLabel* LabelData = nullptr;
  QComboBox* CbxF = nullptr;  // item k: kind k + 1
  QLabel* LabelDim = nullptr;
  QComboBox* CbxDim = nullptr;  // item index: the per-mass switch
  QPushButton* BtnSet = nullptr;

  // The condition sheet chosen in the main window.
  std::function<std::string()> ChosenConditionSheet;
  // After the column was written (the splash window closes).
  std::function<void()> OnWritten;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  ProcessRunLoop& loop_;
};

}  // namespace kelmor
