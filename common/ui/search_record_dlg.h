// The "Search" dialog: finds the record of a grid with the smallest or largest value of
// one field, or the next one whose value lies in a range, and shows it. Modeless: the
// program attaches its grid and shows the dialog beside it.
#pragma once

#include <QDialog>
#include <QPointer>

#include "common/data/grid_search.h"
#include "common/ui/grid_view.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace kelmor {

class TSearchRecordDlg : public QDialog {
  Q_OBJECT

 public:
  explicit TSearchRecordDlg(QWidget* parent = nullptr);

  // Lists the grid's fields, selects the second one and starts the search anew.
  void SetSearchGrid(GridView* grid);
  GridView* SearchGrid() const { return search_grid_; }
  // Searches with the dialog's settings and shows the row found; that row, 0 for none.
  int FindClick();

  GridSearch Search;

  QRadioButton* RBMin = nullptr;
  QRadioButton* RBMax = nullptr;
  QRadioButton* RBRange = nullptr;
  QLineEdit* EditMin = nullptr;  // "From"
  QLineEdit* EditMax = nullptr;  // "To"
  QComboBox* CBFields = nullptr;
  QCheckBox* CBAbsValues = nullptr;
  QTreeWidget* LV = nullptr;  // every field with its value in the row found

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ShowFields(int row);
  void LVClick(QTreeWidgetItem* item);

  QPointer<GridView> search_grid_;
  QGroupBox* group_ = nullptr;
};

}  // namespace kelmor
