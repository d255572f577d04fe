#include "common/ui/number_cell_delegate.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QPainter>
#include <QStyle>
#include <QTextLayout>
#include <cmath>

#include "common/data/text_tools.h"
#include "common/ui/text_width_estimate.h"

namespace kelmor {

namespace {

constexpr int kMostDigits = 7;    // one fewer than the grids write
constexpr int kFewestDigits = 2;  // the fewest the number formatter writes

const QStyle& StyleOf(const QStyleOptionViewItem& option) {
  return option.widget ? *option.widget->style() : *QApplication::style();
}

// A cell of one line of text that fits, nothing else in it and no focus frame, drawn as
// the style draws a view item, with the text laid out once: the style lays it out three
// times, to size the item, to see whether it must be elided and to draw it. Any other
// cell is left to the style (false).
bool PaintPlainCell(QPainter& painter, const QStyleOptionViewItem& option) {
  constexpr auto kOtherParts = QStyleOptionViewItem::WrapText |
                               QStyleOptionViewItem::HasCheckIndicator |
                               QStyleOptionViewItem::HasDecoration;
  if ((option.features & kOtherParts) || !option.showDecorationSelected ||
      option.decorationPosition != QStyleOptionViewItem::Left || option.text.isEmpty() ||
      (option.state & (QStyle::State_HasFocus | QStyle::State_Editing)) ||
      option.text.contains(QChar::LineSeparator))
    return false;
  const QStyle& style = StyleOf(option);
  const QWidget* widget = option.widget;
  const int margin = style.pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
  const QRect text_rect = option.rect.adjusted(margin, 0, -margin, 0);
  QTextOption text_option;
  text_option.setWrapMode(QTextOption::ManualWrap);
  text_option.setTextDirection(option.direction);
  text_option.setAlignment(QStyle::visualAlignment(option.direction, option.displayAlignment));
  QTextLayout layout(option.text, option.font);
  layout.setTextOption(text_option);
  layout.beginLayout();
  QTextLine line = layout.createLine();
  if (line.isValid()) {
    line.setLineWidth(text_rect.width());
    line.setPosition(QPointF(0, 0));
  }
  const bool one_line = line.isValid() && !layout.createLine().isValid();
  layout.endLayout();
  if (!one_line || line.textLength() != option.text.size() ||
      line.naturalTextWidth() > text_rect.width())
    return false;
  const QRect layout_rect =
      QStyle::alignedRect(Qt::LayoutDirectionAuto, option.displayAlignment,
                          layout.boundingRect().size().toSize(), text_rect);

  painter.save();
  painter.setClipRegion(painter.hasClipping() ? painter.clipRegion() & option.rect
                                              : QRegion(option.rect));
  style.proxy()->drawPrimitive(QStyle::PE_PanelItemViewItem, &option, &painter, widget);
  QPalette::ColorGroup group =
      option.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
  if (group == QPalette::Normal && !(option.state & QStyle::State_Active))
    group = QPalette::Inactive;
  painter.setPen(option.palette.color(group, option.state & QStyle::State_Selected
                                                 ? QPalette::HighlightedText
                                                 : QPalette::Text));
  layout.draw(&painter, QPointF(text_rect.x(), layout_rect.top()));
  painter.restore();
  return true;
}

}  // namespace

void NumberCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const {
  QStyleOptionViewItem item = option;
  initStyleOption(&item, index);
  if (PaintPlainCell(*painter, item)) return;
  StyleOf(item).drawControl(QStyle::CE_ItemViewItem, &item, painter, item.widget);
}

void NumberCellDelegate::initStyleOption(QStyleOptionViewItem* option,
                                         const QModelIndex& index) const {
  QStyledItemDelegate::initStyleOption(option, index);
  // Size hints come without a rectangle: they measure the whole text.
  if (option->rect.width() <= 0 || option->text.isEmpty()) return;
  const int margin =
      StyleOf(*option).pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, option->widget) + 1;
  const qreal room = option->rect.width() - 2 * margin;
  // Most texts fit by far, which the estimate tells without laying them out.
  if (TextWidthEstimateOf(option->font).Of(option->text) + TextWidthEstimate::kUnsure <= room)
    return;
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
