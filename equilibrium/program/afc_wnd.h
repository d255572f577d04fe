// The "Activitiy Coefficients" window: a view of the program's list of activity-coefficient
// relations. The user picks an equation type from the "afc" button's menu, types A, B and
// a comment, and adds, replaces or deletes relations; phase grids refer to them as "[k]".
#pragma once

#include <QWidget>
#include <array>

#include "equilibrium/kernel/activity_relations.h"

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QToolButton;
class QTreeWidget;

namespace kelmor {

class TAfcWnd : public QWidget {
  Q_OBJECT

 public:
  // The relations must outlive the window.
  explicit TAfcWnd(ActivityRelations& relations, QWidget* parent = nullptr);

  ActivityRelations& Relations() { return relations_; }
  // The list shown anew from the relations (after a document was read).
  void ShowRelations();

  // A type of the "afc" menu becomes the chosen one.
  void EquationsClick(int type);
  void BtnAddClick();
  void BtnReplaceClick();
  void BtnDeleteClick();
  // Row (0 for the first relation), -1 for none.
  void ListView1SelectItem(int row);
  void BtnExitClick();

  int ChosenType() const { return chosen_type_; }
  // The selected relation's row, -1 for none.
  int SelectedRow() const;

  QToolButton* ToolBtnAfc = nullptr;  // the "afc" button: adds, its menu chooses the type
  QMenu* MenuEquations = nullptr;
  std::array<QAction*, kAfcEquationCount> EquationItems{};
  QLineEdit* EditA = nullptr;
  QLineEdit* EditB = nullptr;
  QLineEdit* EditC = nullptr;
  QPushButton* BtnAdd = nullptr;
  QPushButton* BtnReplace = nullptr;
  QPushButton* BtnDelete = nullptr;
  QPushButton* BtnExit = nullptr;
  QTreeWidget* ListView1 = nullptr;
  QLabel* StatusType = nullptr;  // first status panel: the type number

 private:
  void ShowChosenType();

  ActivityRelations& relations_;
  int chosen_type_ = 0;
};

}  // namespace kelmor
