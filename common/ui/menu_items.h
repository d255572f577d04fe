// Menu items as the windows build them: a caption, an object name that tests and later
// units find the item by, and a handler. Items go into a menu or a tool bar at once
// (AddItem), or are made first and placed in several of them later (NewCommand).
#pragma once

#include <QAction>
#include <QMenu>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <utility>
#include <vector>

namespace kelmor {

template <typename Handler>
QAction* AddItem(QWidget* container, const QString& caption, QObject* receiver, Handler handler,
                 const char* name = nullptr) {
  QAction* item = container->addAction(caption);
  if (name) item->setObjectName(QString::fromLatin1(name));
  QObject::connect(item, &QAction::triggered, receiver, std::move(handler));
  return item;
}

// A check item toggles itself; whoever cares connects to triggered or toggled.
inline QAction* AddCheckItem(QWidget* container, const QString& caption, bool checked,
                             const char* name = nullptr) {
  QAction* item = container->addAction(caption);
  if (name) item->setObjectName(QString::fromLatin1(name));
  item->setCheckable(true);
  item->setChecked(checked);
  return item;
}

template <typename Handler>
QAction* NewCommand(QObject* owner, const char* name, const QString& text, Handler handler) {
  auto* item = new QAction(text, owner);
  item->setObjectName(QString::fromLatin1(name));
  QObject::connect(item, &QAction::triggered, owner, std::move(handler));
  return item;
}

inline QAction* NewCheck(QObject* owner, const char* name, const QString& text, bool checked) {
  auto* item = new QAction(text, owner);
  item->setObjectName(QString::fromLatin1(name));
  item->setCheckable(true);
  item->setChecked(checked);
  return item;
}

// Commands that are enabled only while a condition holds (a unit has bound the work
// behind them, a calculation is not running). Refresh after the conditions changed.
class CommandEnabling {
 public:
  void EnableWhen(QAction* action, std::function<bool()> condition) {
    action->setEnabled(condition());
    commands_.emplace_back(action, std::move(condition));
  }
  void Refresh() const {
    for (const auto& [action, condition] : commands_)
      if (action) action->setEnabled(condition());
  }

 private:
  std::vector<std::pair<QPointer<QAction>, std::function<bool()>>> commands_;
};

}  // namespace kelmor
