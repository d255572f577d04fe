// The "Compounds" dialog: picks the substances of one phase slot from the database. The
// left list holds the datasets still available, the right one those chosen for the
// phase; OK leaves the choice for the caller to write into its phase grid. A view of a
// CompoundSelection, shown modally by the caller after OpenForPhase.
#pragma once

#include <QDialog>
#include <string_view>

#include "equilibrium/kernel/compound_selection.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace kelmor {

class TCompoundsDlg : public QDialog {
  Q_OBJECT

 public:
  explicit TCompoundsDlg(QWidget* parent = nullptr);

  // Fills the lists for the phase and the element dialog's selection before the caller
  // shows the dialog. False (error 281) without a database; OK is then disabled.
  bool OpenForPhase(std::string_view phase_name, const StringGrid* grid,
                    std::string_view kind_letter);
  void WriteSelectionToGrid(StringGrid& grid) const { Compounds.WriteSelectionToGrid(grid); }

  // Callers set ShowCelsius and Changed and read Accepted and Changed here.
  CompoundSelection Compounds;

  QLineEdit* EditName = nullptr;  // the phase name; callers read it after OK
  QComboBox* CbxEl = nullptr;     // "Containing Element"
  QLabel* LabelT = nullptr;       // the temperature label
  QGroupBox* GroupSrc = nullptr;
  QGroupBox* GroupDst = nullptr;
  QTreeWidget* LVSrc = nullptr;
  QTreeWidget* LVDst = nullptr;
  QPushButton* IncludeBtn = nullptr;
  QPushButton* ExcludeBtn = nullptr;
  QPushButton* ButtonOk = nullptr;
  QPushButton* ButtonCancel = nullptr;
  QPushButton* ButtonHelp = nullptr;
  QLabel* StatusPanels[3] = {};

  // The handlers, by the list they act on.
  void LVsClick(CompoundSelection::ListSide side);
  void LVsDblClick(CompoundSelection::ListSide side, int row);
  void ColumnClick(CompoundSelection::ListSide side, int column);
  void IncludeBtnClick();
  void ExcludeBtnClick();
  void CbxElChange(int item);
  void ButtonOkClick();
  void ButtonCancelClick();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QTreeWidget* List(CompoundSelection::ListSide side) const;
  void ShowList(CompoundSelection::ListSide side);
  void ShowSystemCount();
  // Widens the dialog, as far as the screen allows, until both lists show their names and
  // descriptions whole.
  void WidenForTexts();
  void MoveSelectedRows(CompoundSelection::ListSide from);
  // Return in a list: the current row to the other list, its successor made current.
  void MoveCurrentRow(CompoundSelection::ListSide from);
};

}  // namespace kelmor
