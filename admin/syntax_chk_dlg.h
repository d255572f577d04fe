// The "Syntax check" dialog of Morvane: runs the rules of the syntax check over every
// row of the database window's table, lists the findings, follows one to its dataset
// and saves the list as "-Check.csv". It also lends the database window the checks
// that run before a dataset is replaced.
#pragma once

#include <QDialog>
#include <QElapsedTimer>
#include <QPointer>
#include <array>

#include "admin/database/syntax_check.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QTreeWidget;

namespace kelmor {

class TKelmorDBaseWnd;

class TSyntaxChkDlg : public QDialog {
  Q_OBJECT

 public:
  explicit TSyntaxChkDlg(QWidget* parent = nullptr);

  // The window whose table is checked; it gets the replace checks and the Syntax Check
  // command from here.
  void AttachDatabaseWindow(TKelmorDBaseWnd* window);

  SyntaxCheck Check;
  // Set by Stop; the check ends after the row in hand.
  bool StopRequested = false;
  bool Running() const { return running_; }
  // Pending events are processed at most this often during a check [ms].
  int PumpInterval = 30;

  void BitBtnCheckClick();
  void BtnStopClick();
  // Shows the dataset of the selected finding.
  void ListView1DblClick();
  void ListView1ColumnClick(int column);
  void BitBtnSaveClick();
  void ButtonClearClick();
  void CBTopOnClick();

  QTreeWidget* ListView1 = nullptr;
  QPushButton* BitBtnCheck = nullptr;
  QPushButton* BtnStop = nullptr;
  QPushButton* ButtonClear = nullptr;
  QPushButton* BitBtnSave = nullptr;
  QCheckBox* CBTopOn = nullptr;
  // 0 the row in hand, 1 the count of findings, 2 the state of the check.
  QLabel* StatusPanel(int index) const { return panels_[static_cast<size_t>(index)]; }
  int SortColumn = 0;

 protected:
  void closeEvent(QCloseEvent* event) override;
  // Esc: Stop while a check runs, else the dialog closes.
  void reject() override;

 private:
  // Items for the findings not yet listed.
  void ListNewFindings();
  void FillList();
  bool Pump(int row);

  QPointer<TKelmorDBaseWnd> database_window_;
  std::array<QLabel*, 3> panels_{};
  bool running_ = false;
  QElapsedTimer since_pump_;
  size_t listed_ = 0;  // findings shown in the list
};

}  // namespace kelmor
