#include "common/ui/grid_columns.h"

#include <QAbstractItemDelegate>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <algorithm>

#include "common/ui/grid_view.h"
#include "common/ui/string_grid_model.h"

namespace kelmor {

int ColumnWidthFor(const QTableView& view, const QModelIndex& index) {
  if (index.data().toString().isEmpty()) return 0;
  QStyleOptionViewItem option;
  option.initFrom(&view);
  option.widget = &view;
  option.font = view.font();
  option.fontMetrics = QFontMetrics(view.font());
  const int grid_line = view.showGrid() ? 1 : 0;
  return view.itemDelegateForIndex(index)->sizeHint(option, index).width() + grid_line;
}

void WidenColumnsToContents(GridView& view, int first_col, int last_col) {
  StringGridModel* model = view.GridModel();
  StringGrid& grid = view.Grid();
  bool widened = false;
  last_col = std::min(last_col, model->columnCount() - 1);
  for (int col = std::max(first_col, 0); col <= last_col; ++col) {
    int needed = 0;
    for (int row = 0; row < model->rowCount(); ++row)
      needed = std::max(needed, ColumnWidthFor(view, model->index(row, col)));
    if (needed > grid.ColWidth(col)) {
      grid.SetColWidth(col, needed);
      widened = true;
    }
  }
  if (widened) view.ApplyLayout();
}

}  // namespace kelmor
