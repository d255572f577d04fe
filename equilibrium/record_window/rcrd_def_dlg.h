// The "Record Variables" dialog: the user builds the record definition from the state
// list, the quantities and substances of the phases and the element values, as the
// program's rules name them. The definition itself (Definition) lives on while the
// dialog is closed; the dialog keeps a copy taken when it opens and puts it back unless
// "Accept" ends the editing.
#pragma once

#include <QDialog>
#include <functional>
#include <vector>

#include "equilibrium/document/record_definition.h"
#include "equilibrium/record_window/record_dialog_rules.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace kelmor {

class GridView;

class TRcrdDefDlg : public QDialog {
  Q_OBJECT

 public:
  // The rules outlive the dialog.
  explicit TRcrdDefDlg(const RecordDialogRules& rules, QWidget* parent = nullptr);
  ~TRcrdDefDlg() override;

  RecordDefinition Definition;
  // The record table that "Accept" rebuilds.
  StringGrid* Records = nullptr;
  // The phases and the selected elements, as they are when the dialog opens.
  std::function<RecordPhase(int slot)> PhaseOf;
  std::function<std::vector<int>()> SelectedElements;

  // Before every showing: the choices filled, the definition copied for "Close".
  void PrepareForEdit(const QString& temperature_label);
  // Tag 0 state, 1 phase or substance, 2 element.
  void ButtonAddClick(int tag);
  // The record table follows the definition and the addresses are parsed; the dialog
  // closes unless `close` is false.
  void ButtonAcceptClick(bool close = true);
  // "Close": the definition as it was when the dialog opened.
  void ButtonCancelClick();
  // With the question "Delete all record variable" unless `ask` is false.
  void ButtonClearClick(bool ask = true);
  void ButtonDelClick();
  void SGRSelectCell(int row);
  void CBWndChange();
  void CBRowChange();
  // The definition as it was when the dialog opened.
  void RestoreDefinition();
  // The system was closed: no definition, an empty record table.
  void ResetRecords();

  // 0 while open, 1 after "Accept", -1 after "Close".
  int EditState = -1;
  int SelectedRow = 1;

  QComboBox* CBState = nullptr;
  QComboBox* CBWnd = nullptr;
  QComboBox* CBRow = nullptr;
  QComboBox* CBCol = nullptr;
  QComboBox* CBElements = nullptr;
  QComboBox* CBElValues = nullptr;
  QPushButton* ButtonAdd0 = nullptr;
  QPushButton* ButtonAdd1 = nullptr;
  QPushButton* ButtonAdd2 = nullptr;
  QPushButton* ButtonAccept = nullptr;
  QPushButton* ButtonCancel = nullptr;
  QPushButton* ButtonClear = nullptr;
  QPushButton* ButtonDel = nullptr;
  GridView* SGR = nullptr;
  QLabel* StatusBar = nullptr;

 protected:
  void reject() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  int ChosenSlot() const;
  // The grid row behind CBRow's item; 0 for the phase as a whole.
  int ChosenRow() const;
  void SetSingleItem(QComboBox* box, const QString& item);

  const RecordDialogRules& rules_;

  StringGrid backup_;
  std::vector<int> slot_of_item_;  // the slot behind each item of CBWnd
  std::vector<int> row_of_item_;   // the grid row behind each item of CBRow
  int row_index_ = -1;             // CBRow's index before its last refill; -1 never filled
  int col_index_ = -1;
};

}  // namespace kelmor
