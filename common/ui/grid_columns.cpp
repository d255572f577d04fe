#include "common/ui/grid_columns.h"

#include <QAbstractItemDelegate>
#include <QStyleOptionViewItem>
#include <algorithm>

#include "common/ui/grid_view.h"
#include "common/ui/string_grid_model.h"

namespace kelmor {

void WidenColumnsToContents(GridView& view, int first_col, int last_col) {
  StringGridModel* model = view.GridModel();
  QStyleOptionViewItem option;
  option.initFrom(&view);
  option.font = view.font();
  option.fontMetrics = QFontMetrics(view.font());
  StringGrid& grid = view.Grid();
  bool widened = false;
  last_col = std::min(last_col, model->columnCount() - 1);
  for (int col = std::max(first_col, 0); col <= last_col; ++col) {
    int needed = 0;
    for (int row = 0; row < model->rowCount(); ++row) {
      const QModelIndex index = model->index(row, col);
      if (index.data().toString().isEmpty()) continue;
      needed = std::max(needed, view.itemDelegateForIndex(index)->sizeHint(option, index).width());
    }
    if (needed > grid.ColWidth(col)) {
      grid.SetColWidth(col, needed);
      widened = true;
    }
  }
  if (widened) view.ApplyLayout();
}

}  // namespace kelmor
