// The "Search" dialog of Morvane: finds the next or previous dataset of the database
// window's table that matches the typed criteria and shows it there. A tool window that
// stays on top while "On Top" is checked.
#pragma once

#include <QDialog>
#include <QPointer>

#include "admin/database/dataset_search.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kelmor {

class TKelmorDBaseWnd;

class TSearchDatasetDlg : public QDialog {
  Q_OBJECT

 public:
  explicit TSearchDatasetDlg(QWidget* parent = nullptr);

  // The window searched; its Search command shows this dialog.
  void AttachDatabaseWindow(TKelmorDBaseWnd* window);

  DatasetSearch Search;
  // The criteria as typed.
  DatasetSearchCriteria Criteria() const;

  // One search step: -1 backward ("<- Search"), +1 forward ("Search ->").
  void ButtonSearchClick(int direction);
  // "Found ID:" and the row, then the row shown in the database window.
  void ShowFound(int row);
  // Asks, then empties the nine edits.
  void BitBtn1Click();
  void ChkOntopClick();
  void ExactClick();

  QLineEdit* Edit0 = nullptr;  // ID
  QLineEdit* Edit1 = nullptr;  // Substance
  QCheckBox* CB1 = nullptr;
  QLineEdit* Edit2 = nullptr;   // Phase
  QLineEdit* EditT = nullptr;   // T [K]
  QLineEdit* Edit17 = nullptr;  // Mol.Def
  QComboBox* Cbx17 = nullptr;
  QLineEdit* Edit18 = nullptr;  // Descr.
  QCheckBox* CB18 = nullptr;
  QLineEdit* Edit19 = nullptr;  // Ref.
  QLineEdit* Edit20 = nullptr;  // Time
  QLineEdit* Edit21 = nullptr;  // Comment
  QPushButton* ButtonSB = nullptr;
  QPushButton* ButtonSF = nullptr;
  QPushButton* BtnClose = nullptr;
  QCheckBox* ChkOntop = nullptr;
  QCheckBox* ChkAnd = nullptr;
  QPushButton* BitBtn1 = nullptr;
  QLabel* StatusBar1 = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void SetStatus(const QString& text, bool found);

  QPointer<TKelmorDBaseWnd> database_window_;
};

}  // namespace kelmor
