/*
 * Draws and measures status bar labels by their overflow mode. A widening panel leaves painting to
 * QLabel and only raises its preferred width, while an eliding one reports a tiny minimum and
 * paints the text cut to its present room. ShownText is the one place that cuts, so the drawing
 * and the tooltip agree. The free functions at the end let callers treat plain labels and these
 * panels alike.
 */
#include "common/ui/status_panel.h"

#include <QHelpEvent>
#include <QPainter>
#include <QStyle>
#include <QToolTip>
#include <algorithm>

#include "common/ui/text_in_place.h"

namespace kelmor {

StatusPanel::StatusPanel(Overflow overflow, QWidget* parent)
    : QLabel(parent), overflow_(overflow) {}

void StatusPanel::SetWidth(int width) {
  width_ = std::max(width, 0);
  updateGeometry();
}

QSize StatusPanel::sizeHint() const {
  QSize size = QLabel::sizeHint();
  // The larger of text and width wins: with a width of 60, a text needing 80 gets 80 and one
  // needing 40 gets 60.
  size.setWidth(std::max(size.width(), width_));
  return size;
}

// A short status bar takes first the room beyond the texts, then the free text.
QSize StatusPanel::minimumSizeHint() const {
  QSize size = QLabel::minimumSizeHint();
  if (overflow_ == Overflow::Widen) return size;
  // Room for a letter and the ellipsis.
  const QMargins margins = contentsMargins();
  size.setWidth(fontMetrics().horizontalAdvance(QStringLiteral("W…")) + margins.left() +
                margins.right() + 2 * margin());
  return size;
}

void StatusPanel::SetText(const QString& text) {
  if (text != QLabel::text()) ChangeTextInPlace(*this, [&] { setText(text); });
}

QString StatusPanel::ShownText() const {
  if (overflow_ == Overflow::Widen) return text();
  // The same room as in paintEvent: contents 100 wide with a margin of 2 leave 96 for the text.
  const int room = contentsRect().width() - 2 * margin();
  return fontMetrics().elidedText(text(), Qt::ElideRight, std::max(room, 0));
}

void StatusPanel::paintEvent(QPaintEvent* event) {
  if (overflow_ == Overflow::Widen) {
    QLabel::paintEvent(event);
    return;
  }
  QPainter painter(this);
  drawFrame(&painter);
  const QRect room = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
  style()->drawItemText(&painter, room, static_cast<int>(alignment()), palette(), isEnabled(),
                        ShownText(), foregroundRole());
}

bool StatusPanel::event(QEvent* event) {
  // The full text pops up only when it is cut and no tooltip of the panel's own is set.
  if (event->type() == QEvent::ToolTip && toolTip().isEmpty() && ShownText() != text()) {
    QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), text(), this);
    return true;
  }
  return QLabel::event(event);
}

void SetPanelText(QLabel* panel, const QString& text) {
  // The class has no Q_OBJECT, so qobject_cast could not tell it from a QLabel.
  if (auto* status = dynamic_cast<StatusPanel*>(panel))
    status->SetText(text);
  else
    panel->setText(text);
}

void SetPanelWidth(QLabel* panel, int width) {
  if (auto* status = dynamic_cast<StatusPanel*>(panel)) {
    status->SetWidth(width);
    return;
  }
  panel->setMinimumWidth(std::max(width, 0));
  panel->setMaximumWidth(QWIDGETSIZE_MAX);
}

}  // namespace kelmor
