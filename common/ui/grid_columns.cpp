#include "common/ui/grid_columns.h"

#include <QAbstractItemDelegate>
#include <QAbstractListModel>
#include <QFontMetricsF>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "common/data/text_tools.h"
#include "common/ui/changed_rows.h"
#include "common/ui/grid_view.h"
#include "common/ui/string_grid_model.h"
#include "common/ui/text_width_estimate.h"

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

// [px] what layout rounds a text's width by.
constexpr qreal kRounding = 0.5;

bool IsNumberCell(const std::string& text) {
  double value = 0;
  return TryTextToFloat(Trim(text), value);
}

// One text as a model index, so that the view's delegate measures it as it measures a
// cell: the grid's rows may be ahead of what its model has told the views.
class TextProbe : public QAbstractListModel {
 public:
  QModelIndex Of(const std::string& text) {
    text_ = QString::fromStdString(text);
    return index(0, 0);
  }
  int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : 1; }
  QVariant data(const QModelIndex& index, int role) const override {
    return index.isValid() && (role == Qt::DisplayRole || role == Qt::EditRole) ? text_
                                                                                  : QVariant();
  }

 private:
  QString text_;
};

// How the texts of a view's font are measured: the estimate, and [px] what a cell adds to
// its text (margins, grid line). Made once per font and grid.
struct CellMeasure {
  const TextWidthEstimate& estimate;
  qreal overhead = 0;
};

const CellMeasure& MeasureOf(const QTableView& view) {
  static std::unordered_map<std::string, CellMeasure> measures;
  const std::string key = view.font().key().toStdString() + (view.showGrid() ? "|1" : "|0");
  if (auto found = measures.find(key); found != measures.end()) return found->second;
  CellMeasure measure{TextWidthEstimateOf(view.font()), 0};
  const QFontMetricsF metrics(view.font());
  TextProbe probe;
  for (const char* text : {"0", "W", "-0.1234567E-12"}) {
    const QModelIndex index = probe.Of(text);
    measure.overhead =
        std::max(measure.overhead, ColumnWidthFor(view, index) -
                                       std::floor(metrics.horizontalAdvance(QString::fromLatin1(text))));
  }
  return measures.emplace(key, measure).first->second;
}

// [px] the width of the widest cell of column Col among Rows (all rows when Whole) that
// may not fit into Fits: the texts are laid out from the widest estimate down, until no
// text left can be wider than the widest laid out (kerning narrows a text below its
// estimate) or than Fits.
int ContentWidthOfColumn(GridView& view, int col, int fits, ChangedRows::Rule rule, bool whole,
                         const std::vector<int>& rows) {
  const CellMeasure& measure = MeasureOf(view);
  const TextWidthEstimate& estimate = measure.estimate;
  const qreal fitting_text = fits - measure.overhead - TextWidthEstimate::kUnsure;
  const StringGrid& grid = view.Grid();
  const int row_count = whole ? grid.RowCount() : static_cast<int>(rows.size());
  std::vector<std::pair<qreal, int>> by_width;  // estimate, row
  by_width.reserve(static_cast<size_t>(row_count));
  for (int i = 0; i < row_count; ++i) {
    const int row = whole ? i : rows[static_cast<size_t>(i)];
    const std::string& text = grid.Cell(col, row);
    if (text.empty()) continue;
    const qreal width = estimate.Of(text);
    if (width > fitting_text) by_width.emplace_back(width, row);
  }
  // Column 0 holds the rows' names (or numbers) in every grid of the suite.
  const auto counts = [&](int row) {
    return rule == ChangedRows::kContents || row < view.Options().FixedRows ||
           col < std::max(view.Options().FixedCols, 1) || IsNumberCell(grid.Cell(col, row));
  };
  // Widest first, and only as far as needed: a heap rather than a sort, and the rule asked
  // only of the texts reached (one that does not count ends the search as a text that
  // does would, being no narrower than the texts after it).
  std::make_heap(by_width.begin(), by_width.end());
  const QFontMetricsF metrics(view.font());
  TextProbe probe;
  qreal widest_text = 0;
  int needed = 0;
  for (auto end = by_width.end(); end != by_width.begin(); --end) {
    std::pop_heap(by_width.begin(), end);
    const auto [width, row] = *(end - 1);
    if (width <= widest_text + kRounding) break;
    if (!counts(row)) continue;
    const QModelIndex index = probe.Of(grid.Cell(col, row));
    widest_text = std::max(widest_text, metrics.horizontalAdvance(index.data().toString()));
    needed = std::max(needed, ColumnWidthFor(view, index));
  }
  return needed;
}

// Only the rows changed since a column was last measured by the rule are measured
// again: widths never shrink here, so the others fit already.
void WidenColumns(GridView& view, int first_col, int last_col, ChangedRows::Rule rule) {
  StringGrid& grid = view.Grid();
  bool widened = false;
  std::vector<int> rows;
  last_col = std::min(last_col, grid.ColCount() - 1);
  for (int col = std::max(first_col, 0); col <= last_col; ++col) {
    const bool whole = view.Changes().Since(rule, col, grid.RowCount(), rows);
    if (!whole && rows.empty()) continue;
    const int needed = ContentWidthOfColumn(view, col, grid.ColWidth(col), rule, whole, rows);
    if (needed > grid.ColWidth(col)) {
      grid.SetColWidth(col, needed);
      widened = true;
    }
  }
  if (widened) view.ApplyWidths();
}

}  // namespace

void WidenColumnsToContents(GridView& view, int first_col, int last_col) {
  WidenColumns(view, first_col, last_col, ChangedRows::kContents);
}

void WidenColumnsToNumbers(GridView& view) {
  WidenColumns(view, 0, view.Grid().ColCount() - 1, ChangedRows::kNumbers);
}

}  // namespace kelmor
