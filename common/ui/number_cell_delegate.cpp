#include "common/ui/number_cell_delegate.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QStyle>
#include <cmath>

#include "common/data/text_tools.h"

namespace kelmor {

namespace {

constexpr int kMostDigits = 7;    // one fewer than the grids write
constexpr int kFewestDigits = 2;  // the fewest the number formatter writes

}  // namespace

void NumberCellDelegate::initStyleOption(QStyleOptionViewItem* option,
                                         const QModelIndex& index) const {
  QStyledItemDelegate::initStyleOption(option, index);
  // Size hints come without a rectangle: they measure the whole text.
  if (option->rect.width() <= 0 || option->text.isEmpty()) return;
  const QStyle* style = option->widget ? option->widget->style() : QApplication::style();
  const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, option->widget) + 1;
  const qreal room = option->rect.width() - 2 * margin;
  const QFontMetricsF metrics(option->font);
  if (metrics.horizontalAdvance(option->text) <= room) return;
  double value = 0;
  if (!TryTextToFloat(Trim(option->text.toStdString()), value) || !std::isfinite(value)) return;
  for (int digits = kMostDigits; digits >= kFewestDigits; --digits) {
    option->text = QString::fromStdString(FloatToTextF(value, digits, 0));
    if (metrics.horizontalAdvance(option->text) <= room) return;
  }
}

}  // namespace kelmor
