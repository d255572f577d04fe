#include "common/ui/whole_tool_bar.h"

#include <QEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QScreen>
#include <QToolBar>
#include <algorithm>

#include "common/ui/window_front.h"

namespace kelmor {

namespace {

// The window the tool bar is in: a top-level one, or one inside a multiple-document area.
QWidget* WindowOf(QToolBar* bar) {
  QWidget* window = bar->parentWidget();
  while (window && !qobject_cast<QMdiSubWindow*>(window) && !window->isWindow())
    window = window->parentWidget();
  return window ? window : bar;
}

// [px] the widest the window may be on its screen: the screen's free width less its frame.
int ScreenRoom(const QWidget* window) {
  return window->screen()->availableGeometry().width() -
         (window->frameGeometry().width() - window->width());
}

// [px] the most the tool bar may claim: its window as wide as the space it lives in (the
// multiple-document area or the screen) less what the window shows beside the bar. Items
// beyond stay behind the extension button, where they can still be reached.
int MostWidth(QToolBar* bar) {
  QWidget* window = WindowOf(bar);
  int space = QWIDGETSIZE_MAX;
  if (auto* child = qobject_cast<QMdiSubWindow*>(window); child && child->mdiArea())
    space = child->mdiArea()->viewport()->width();
  else if (window->screen())
    space = ScreenRoom(window);
  const int beside = window == bar ? 0 : std::max(0, window->width() - bar->width());
  return std::max(0, space - beside);
}

// Labels side by side on a tool bar would touch: each keeps a blank from its neighbours.
void SpaceLabels(QToolBar* bar) {
  for (QLabel* label : bar->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
    const int blank = label->fontMetrics().horizontalAdvance(QLatin1Char(' '));
    if (label->contentsMargins().left() < blank) label->setContentsMargins(blank, 0, blank, 0);
  }
}

void ClaimWidth(QToolBar* bar) {
  SpaceLabels(bar);
  if (bar->orientation() == Qt::Horizontal)
    bar->setMinimumWidth(std::min(bar->sizeHint().width(), MostWidth(bar)));
}

// A window inside a multiple-document area widened to the least width its layout now
// has, the program's window around the area too where the area is short of it, as far
// as the screen allows; a top-level window grows to its least width by itself.
void GiveRoom(QToolBar* bar) {
  if (!bar->isVisible()) return;
  auto* child = qobject_cast<QMdiSubWindow*>(WindowOf(bar));
  if (!child || !child->mdiArea() || child->isMaximized() || child->isMinimized()) return;
  const int needed = child->minimumSizeHint().width();
  if (needed <= child->width()) return;
  QMdiArea* area = child->mdiArea();
  QWidget* top = area->window();
  const int short_of = needed - area->viewport()->width();
  if (short_of > 0 && !top->isMaximized() && !top->isFullScreen() && top->screen()) {
    const int most = ScreenRoom(top);
    top->resize(std::max(top->width(), std::min(top->width() + short_of, most)), top->height());
    KeepOnScreen(*top);
  }
  const int room = area->viewport()->width();
  const int width = std::min(needed, room);
  if (width <= child->width()) return;
  const int left = std::clamp(child->x(), 0, std::max(0, room - width));
  child->setGeometry(left, child->y(), width, child->height());
}

class WholeToolBar : public QObject {
 public:
  explicit WholeToolBar(QToolBar* bar) : QObject(bar), bar_(bar) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == bar_ &&
        (event->type() == QEvent::LayoutRequest || event->type() == QEvent::Show)) {
      ClaimWidth(bar_);
      // Once the layouts around took the new least width in.
      QMetaObject::invokeMethod(
          this, [bar = QPointer<QToolBar>(bar_)] { if (bar) GiveRoom(bar); },
          Qt::QueuedConnection);
    }
    return false;
  }

 private:
  QToolBar* bar_;
};

}  // namespace

QToolBar* KeepWhole(QToolBar* bar) {
  bar->installEventFilter(new WholeToolBar(bar));
  ClaimWidth(bar);
  return bar;
}

}  // namespace kelmor
