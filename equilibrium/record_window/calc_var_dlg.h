// The "Calculation by Variation" dialog: the user lists up to eight inputs to vary (the
// temperature or pressure/volume of the input bar, or a column of a substance's row that
// the program's choices allow) with their begin, step, limit, dependence and factor.
// "Start" reads the rows; the main window then runs them.
#pragma once

#include <QDialog>
#include <functional>
#include <string>
#include <vector>

#include "common/data/string_grid.h"
#include "equilibrium/document/eql_variation.h"
#include "equilibrium/record_window/record_dialog_rules.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

namespace kelmor {

class GridView;

class TCalcVarDlg : public QDialog {
  Q_OBJECT

 public:
  explicit TCalcVarDlg(VariationChoices choices, QWidget* parent = nullptr);
  ~TCalcVarDlg() override;

  // The variation grid; kept while the dialog is closed.
  StringGrid Variation = NewVariationGrid();
  // The phases as they are when the dialog opens (no grid without a window).
  std::function<RecordPhase(int slot)> PhaseOf;

  // Before every showing: the choices filled and the descriptions of the rows renewed.
  void PrepareVariation(const QString& temperature_label, const QString& pv_label);
  void CBWndChange();
  void ButtonAdd0Click();
  void ButtonAdd1Click();
  // False, with a box naming the row, when a row has the allocation already.
  bool IsNewAddress(const std::string& allocation);
  void SGVSelectCell(int col, int row);
  void ButtonDelClick();
  // With the question "Delete all variables" unless `ask` is false.
  void ButtonClearClick(bool ask = true);
  // Reads the rows; a row that cannot run keeps the dialog open with a box.
  void ButtonStartClick();
  void ButtonExitClick();
  // The description of an allocation, "!" when it names nothing that exists.
  std::string DescribeAllocation(const TRecordAddress& address) const;

  bool Started = false;
  VariationRead Read;  // what the last "Start" read without the choices' CheckRows
  int SelectedRow = 1;

  QComboBox* CBState = nullptr;
  QComboBox* CBWnd = nullptr;
  QComboBox* CBRow = nullptr;
  QComboBox* CBCol = nullptr;
  QPushButton* ButtonAdd0 = nullptr;
  QPushButton* ButtonAdd1 = nullptr;
  QCheckBox* CbxXax = nullptr;  // "Set as X in Graphics"
  GridView* SGV = nullptr;
  QPushButton* ButtonDel = nullptr;
  QPushButton* ButtonClear = nullptr;
  QPushButton* ButtonStart = nullptr;
  QPushButton* ButtonExit = nullptr;
  QLabel* StatusAddress = nullptr;      // panel 0
  QLabel* StatusDescription = nullptr;  // panel 1

 private:
  int ChosenSlot() const;
  std::string PhaseName(int slot, const RecordPhase& phase) const;

  VariationChoices choices_;

  std::vector<int> slot_map_;  // the slot behind each item of CBWnd
  std::vector<int> row_map_;   // the grid row behind each item of CBRow
};

}  // namespace kelmor
