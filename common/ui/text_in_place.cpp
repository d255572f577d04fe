#include "common/ui/text_in_place.h"

#include <QWidget>

namespace kelmor {

void ChangeTextInPlace(QWidget& widget, const std::function<void()>& change) {
  const QSize hint = widget.sizeHint(), least = widget.minimumSizeHint();
  // The geometry of a hidden widget concerns no layout: while the widget reads as hidden
  // for the moment, its new text asks for none.
  const bool hidden = widget.testAttribute(Qt::WA_WState_Hidden);
  widget.setAttribute(Qt::WA_WState_Hidden, true);
  change();
  widget.setAttribute(Qt::WA_WState_Hidden, hidden);
  if (widget.sizeHint() != hint || widget.minimumSizeHint() != least)
    widget.updateGeometry();
  else
    widget.update();
}

}  // namespace kelmor
