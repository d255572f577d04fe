// "Element Balance": a new workbook that balances one chosen element over the phases of
// the chosen equilibrium process, in formulas that follow the process workbook.
#pragma once

#include <QWidget>
#include <functional>
#include <string>

class QCheckBox;
class QComboBox;
class QPushButton;

namespace kelmor {

class ElementSelection;
class ProcessRunLoop;
class TElementsDlg;
class WorkbookWriter;

class TXelBalDlg : public QWidget {
  Q_OBJECT

 public:
  TXelBalDlg(ProcessRunLoop& loop, TElementsDlg& elements, WorkbookWriter& writer,
             QWidget* parent = nullptr);

  // Before the window is shown: the element list follows the element dialog.
  void PrepareBalance();
  // The symbols of the selected elements; the last choice again when it is still there.
  void RefreshElementList();
  void BtnElementsClick();
  // Without Create only the process is read; with it the balance is built and written.
  void BtnBalanceClick(bool create);

  QPushButton* BtnElements = nullptr;
  QComboBox* CBE = nullptr;
  QPushButton* BtnBalance = nullptr;
  QCheckBox* CbxCompact = nullptr;

  // The condition sheet chosen in the main window.
  std::function<std::string()> ChosenConditionSheet;

 private:
  void InstallElementsHook();

  ProcessRunLoop& loop_;
  TElementsDlg& elements_;
  WorkbookWriter& writer_;
};

}  // namespace kelmor
