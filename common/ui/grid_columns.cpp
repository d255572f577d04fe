#include "common/ui/grid_columns.h"

#include <QAbstractItemDelegate>
#include <QFontMetricsF>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "common/data/text_tools.h"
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

namespace {

// [px] a grid cell's text from the advances of its characters, unkerned: far cheaper than
// laying out every cell of a grid of thousands of rows. A byte outside ASCII counts as
// the widest character, so the estimate never falls short of a text that has one.
class TextWidthEstimate {
 public:
  explicit TextWidthEstimate(const QFont& font) {
    const QFontMetricsF metrics(font);
    for (int c = 0; c < 128; ++c)
      ascii_[static_cast<size_t>(c)] = metrics.horizontalAdvance(QChar(c));
    other_ = metrics.maxWidth();
  }
  qreal Of(const std::string& text) const {
    qreal width = 0;
    for (unsigned char c : text) width += c < 128 ? ascii_[c] : other_;
    return width;
  }

 private:
  std::array<qreal, 128> ascii_{};
  qreal other_ = 0;
};

// [px] what layout rounds a text's width by.
constexpr qreal kRounding = 0.5;

bool IsNumberCell(const std::string& text) {
  double value = 0;
  return TryTextToFloat(Trim(text), value);
}

enum class Cells { All, Numbers };

// [px] the width of the widest cell of column Col: the texts are laid out from the widest
// estimate down, until no text left can be wider than the widest laid out (kerning
// narrows a text below its estimate).
int ContentWidthOfColumn(GridView& view, const TextWidthEstimate& estimate, int col,
                         Cells cells) {
  const StringGrid& grid = view.Grid();
  const int rows = view.GridModel()->rowCount();
  std::vector<std::pair<qreal, int>> by_width;  // estimate, row
  by_width.reserve(static_cast<size_t>(rows));
  for (int row = 0; row < rows; ++row) {
    const std::string& text = grid.Cell(col, row);
    const bool caption = row < view.Options().FixedRows || col < view.Options().FixedCols;
    if (text.empty() || (cells == Cells::Numbers && !caption && !IsNumberCell(text))) continue;
    by_width.emplace_back(estimate.Of(text), row);
  }
  std::sort(by_width.begin(), by_width.end(), std::greater<>());
  const QFontMetricsF metrics(view.font());
  qreal widest_text = 0;
  int needed = 0;
  for (const auto& [width, row] : by_width) {
    if (width <= widest_text + kRounding) break;
    const QModelIndex index = view.GridModel()->index(row, col);
    widest_text = std::max(widest_text, metrics.horizontalAdvance(index.data().toString()));
    needed = std::max(needed, ColumnWidthFor(view, index));
  }
  return needed;
}

void WidenColumns(GridView& view, int first_col, int last_col, Cells cells) {
  // Measured by the model's rows: they must be the grid's.
  view.GridModel()->ShowChanges();
  StringGrid& grid = view.Grid();
  const TextWidthEstimate estimate(view.font());
  bool widened = false;
  last_col = std::min(last_col, view.GridModel()->columnCount() - 1);
  for (int col = std::max(first_col, 0); col <= last_col; ++col) {
    const int needed = ContentWidthOfColumn(view, estimate, col, cells);
    if (needed > grid.ColWidth(col)) {
      grid.SetColWidth(col, needed);
      widened = true;
    }
  }
  if (widened) view.ApplyLayout();
}

}  // namespace

void WidenColumnsToContents(GridView& view, int first_col, int last_col) {
  WidenColumns(view, first_col, last_col, Cells::All);
}

void WidenColumnsToNumbers(GridView& view) {
  WidenColumns(view, 0, view.GridModel()->columnCount() - 1, Cells::Numbers);
}

}  // namespace kelmor
