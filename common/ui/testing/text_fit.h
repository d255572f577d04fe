// Whether the texts of a window show whole, measured with each widget's own font and
// style, so the verdict holds for whatever fonts the machine has: a widget sized by its
// content passes everywhere, one of a fixed width narrower than its text fails.
#pragma once

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QWidget>
#include <algorithm>
#include <string>
#include <vector>

#include "common/data/text_tools.h"
#include "common/ui/button_width.h"
#include "common/ui/grid_columns.h"
#include "common/ui/grid_view.h"
#include "common/ui/status_panel.h"

namespace kelmor::testing {

struct TextCut {
  std::string Where;  // class and object name of the widget, or the grid cell
  std::string Text;
  int Needed = 0;     // [px]
  int Available = 0;  // [px]
};

inline std::string WidgetName(const QWidget* widget) {
  return std::string(widget->metaObject()->className()) + " \"" +
         widget->objectName().toStdString() + "\"";
}

// [px] of the widget its parents leave in view (a status bar or tool bar too narrow for
// its panels clips them); siblings that cover it do not count. Inside a scrolling panel
// heights do not count either: scrolling brings the widget into view.
inline int ShownWidth(const QWidget* widget) {
  const QWidget* window = widget->window();
  QRect shown(widget->mapTo(window, QPoint(0, 0)), widget->size());
  bool scrolls = false;
  for (const QWidget* parent = widget->parentWidget(); parent && parent != window;
       parent = parent->parentWidget()) {
    QRect room(parent->mapTo(window, QPoint(0, 0)), parent->size());
    auto* area = qobject_cast<const QAbstractScrollArea*>(parent->parentWidget());
    if (area && area->viewport() == parent) scrolls = true;
    if (scrolls) {
      room.setTop(shown.top());
      room.setHeight(shown.height());
    }
    shown &= room;
  }
  QRect room = window->rect();
  if (scrolls) {
    room.setTop(shown.top());
    room.setHeight(shown.height());
  }
  shown &= room;
  return shown.isValid() ? shown.width() : 0;
}

// The captions of a grid (its fixed rows and fixed columns) that are wider than their
// column.
inline void CutCaptions(GridView* grid, std::vector<TextCut>& cuts) {
  const QAbstractItemModel* model = grid->model();
  const GridOptions& fixed = grid->Options();
  for (int row = 0; row < model->rowCount(); ++row)
    for (int col = 0; col < model->columnCount(); ++col) {
      if (row >= fixed.FixedRows && col >= fixed.FixedCols) break;
      // A fixed column shows in a view of its own, at the grid's width; one of no width
      // is hidden on purpose.
      const int width =
          grid->isColumnHidden(col) ? grid->Grid().ColWidth(col) : grid->columnWidth(col);
      const QModelIndex index = model->index(row, col);
      const int needed = ColumnWidthFor(*grid, index);
      if (width > 0 && needed > width)
        cuts.push_back({WidgetName(grid) + " caption (" + std::to_string(col) + ", " +
                            std::to_string(row) + ")",
                        index.data().toString().toStdString(), needed, width});
    }
}

// The texts of a tool bar's items that it had to move behind its extension button.
inline QString OverflowingItems(QToolBar* bar) {
  QString hidden;
  for (QAction* action : bar->actions()) {
    QWidget* item = bar->widgetForAction(action);
    if (!action->isVisible() || action->isSeparator() || !item || item->isVisible()) continue;
    QString text = action->text();
    if (auto* button = qobject_cast<QAbstractButton*>(item)) text = button->text();
    hidden += (hidden.isEmpty() ? "" : ", ") + (text.isEmpty() ? action->toolTip() : text);
  }
  return hidden;
}

// Every visible button, tool button, check box, label, group box title and status panel
// of Window whose text is wider than the room the widget gives it, every grid caption
// wider than its column, and every tool bar too short for its items (the ones it hides
// behind its extension button are the text).
inline std::vector<TextCut> CutTexts(QWidget* window) {
  std::vector<TextCut> cuts;
  QList<QWidget*> widgets = window->findChildren<QWidget*>();
  widgets.prepend(window);
  for (QWidget* widget : widgets) {
    if (!widget->isVisible() || widget->width() <= 0) continue;
    int needed = 0;
    QString text;
    if (auto* grid = qobject_cast<GridView*>(widget)) {
      CutCaptions(grid, cuts);
      continue;
    }
    if (auto* bar = qobject_cast<QToolBar*>(widget)) {
      text = OverflowingItems(bar);
      if (text.isEmpty()) continue;
      needed = bar->sizeHint().width();
    } else if (auto* box = qobject_cast<QGroupBox*>(widget)) {
      if (box->title().isEmpty()) continue;
      text = box->title();
      needed = box->minimumSizeHint().width();
    } else if (auto* tool = qobject_cast<QToolButton*>(widget)) {
      // A button without a picture shows its text whatever its style says.
      if (tool->text().isEmpty() ||
          (tool->toolButtonStyle() == Qt::ToolButtonIconOnly && !tool->icon().isNull()))
        continue;
      text = tool->text();
      // Less the blank a tool button asks for on each side of its text.
      needed = tool->sizeHint().width() - 2 * tool->fontMetrics().horizontalAdvance(QChar(' '));
    } else if (auto* push = qobject_cast<QPushButton*>(widget)) {
      if (push->text().isEmpty()) continue;
      text = push->text();
      needed = PushButtonWidthFor(*push, push->text());
    } else if (qobject_cast<QCheckBox*>(widget) || qobject_cast<QRadioButton*>(widget)) {
      auto* button = static_cast<QAbstractButton*>(widget);
      if (button->text().isEmpty()) continue;
      text = button->text();
      needed = button->sizeHint().width();
    } else if (auto* panel = dynamic_cast<StatusPanel*>(widget);
               panel && panel->Overflows() == StatusPanel::Overflow::Elide) {
      // Cut visibly by design ("…"); some of it must show.
      text = panel->text();
      if (text.isEmpty()) continue;
      needed = panel->minimumSizeHint().width();
    } else if (auto* label = qobject_cast<QLabel*>(widget)) {
      if (label->text().isEmpty() || label->wordWrap()) continue;
      text = label->text();
      needed = label->minimumSizeHint().width();
    } else {
      continue;
    }
    const int available = ShownWidth(widget);
    if (needed > available || qobject_cast<QToolBar*>(widget))
      cuts.push_back({WidgetName(widget), text.toStdString(), needed, available});
  }
  return cuts;
}

enum class CellKind { Any, Number };

// Every cell of the columns First..Last (all from First when Last < 0) of a grid view
// whose text is wider than its column, rows from FirstRow on; with Kind Number only the
// cells that hold a number.
inline std::vector<TextCut> CutCells(QTableView* view, int first_col, int last_col = -1,
                                     int first_row = 1, CellKind kind = CellKind::Any) {
  std::vector<TextCut> cuts;
  QAbstractItemModel* model = view->model();
  if (last_col < 0) last_col = model->columnCount() - 1;
  for (int row = first_row; row < model->rowCount(); ++row)
    for (int col = first_col; col <= last_col && col < model->columnCount(); ++col) {
      // A fixed column shows in a view of its own, at the same width.
      if (view->isColumnHidden(col) && view->columnWidth(col) == 0) continue;
      const QModelIndex index = model->index(row, col);
      double number = 0;
      if (kind == CellKind::Number &&
          !TryTextToFloat(Trim(index.data().toString().toStdString()), number))
        continue;
      const int needed = ColumnWidthFor(*view, index);
      if (needed > view->columnWidth(col))
        cuts.push_back(
            {WidgetName(view) + " cell (" + std::to_string(col) + ", " + std::to_string(row) + ")",
             index.data().toString().toStdString(), needed, view->columnWidth(col)});
    }
  return cuts;
}

inline std::string Describe(const std::vector<TextCut>& cuts) {
  std::string text;
  for (const TextCut& cut : cuts)
    text += "  " + cut.Where + ": \"" + cut.Text + "\" needs " + std::to_string(cut.Needed) +
            " px, has " + std::to_string(cut.Available) + "\n";
  return text;
}

}  // namespace kelmor::testing
