/*
 * Adds up the widths of a text, the button's icon and the style's margins; the text is an
 * argument, so a caption can be measured before the button carries it.
 */
#include "common/ui/button_width.h"

#include <QFontMetrics>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>

namespace kelmor {

int PushButtonWidthFor(const QPushButton& button, const QString& text) {
  // With this flag "&Open" is measured as "Open".
  const QSize size = QFontMetrics(button.font()).size(Qt::TextShowMnemonic, text);
  QStyleOptionButton option;
  option.initFrom(&button);
  option.text = text;
  if (button.isDefault() || button.autoDefault())
    option.features |= QStyleOptionButton::AutoDefaultButton;
  // The margins alone: a wide content keeps a style's least button width out of them.
  constexpr int kWide = 1000;
  // If the style answers 1024 for a content of 1000, the margins are 24.
  const int margins = button.style()
                          ->sizeFromContents(QStyle::CT_PushButton, &option,
                                             QSize(kWide, size.height()), &button)
                          .width() -
                      kWide;
  const int icon = button.icon().isNull() ? 0 : button.iconSize().width() + 4;
  return size.width() + icon + margins;
}

}  // namespace kelmor
