#include "common/ui/command_lock.h"

#include <QApplication>
#include <QEvent>
#include <algorithm>

namespace kelmor {

void CommandLock::Disable(QWidget* widget) {
  // A widget disabled before the run stays disabled after it.
  if (!widget || !widget->isEnabled()) return;
  widget->setEnabled(false);
  disabled_.emplace_back(widget);
}

void CommandLock::Lock(std::initializer_list<QWidget*> widgets, QWidget* main,
                       std::initializer_list<const QWidget*> kept) {
  locked_ = true;
  main_ = main;
  if (main) main->installEventFilter(this);
  for (QWidget* widget : widgets) Disable(widget);
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    const bool keep = widget == main || std::find(kept.begin(), kept.end(), widget) != kept.end();
    if (!keep && !widget->inherits("QMenu")) Disable(widget);
  }
}

void CommandLock::Unlock() {
  for (const QPointer<QWidget>& widget : disabled_)
    if (widget) widget->setEnabled(true);
  disabled_.clear();
  if (main_) main_->removeEventFilter(this);
  main_ = nullptr;
  locked_ = false;
}

bool CommandLock::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Close && watched == main_) {
    event->ignore();
    return true;
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace kelmor
