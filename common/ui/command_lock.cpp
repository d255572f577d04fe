#include "common/ui/command_lock.h"

#include <QApplication>
#include <QEvent>
#include <algorithm>

namespace kelmor {

void CommandLock::Mark(QWidget* widget) {
  // A widget disabled before the run stays disabled after it.
  if (!widget || !widget->isEnabled()) return;
  widget->setAttribute(Qt::WA_Disabled, true);
  disabled_.emplace_back(widget);
}

void CommandLock::Lock(std::initializer_list<QWidget*> widgets, QWidget* main,
                       std::initializer_list<const QWidget*> kept) {
  locked_ = true;
  greyed_ = false;
  main_ = main;
  if (main) main->installEventFilter(this);
  for (QWidget* widget : widgets) Mark(widget);
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    const bool keep = widget == main || std::find(kept.begin(), kept.end(), widget) != kept.end();
    // A menu or a list that drops down opens only from a widget that is locked itself.
    if (!keep && widget->windowType() != Qt::Popup) Mark(widget);
  }
}

void CommandLock::Grey() {
  if (!locked_ || greyed_) return;
  greyed_ = true;
  // Qt disables the children only of a widget that it sees enabled.
  for (const QPointer<QWidget>& widget : disabled_) {
    if (!widget) continue;
    widget->setAttribute(Qt::WA_Disabled, false);
    widget->setEnabled(false);
  }
}

void CommandLock::Unlock() {
  for (const QPointer<QWidget>& widget : disabled_) {
    if (!widget) continue;
    if (greyed_)
      widget->setEnabled(true);
    else
      widget->setAttribute(Qt::WA_Disabled, false);
  }
  disabled_.clear();
  if (main_) main_->removeEventFilter(this);
  main_ = nullptr;
  locked_ = false;
  greyed_ = false;
}

bool CommandLock::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Close && watched == main_) {
    event->ignore();
    return true;
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace kelmor
