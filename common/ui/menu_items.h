// Menu items as the main windows build them: a caption, an object name that tests and
// later units find the item by, and a handler.
#pragma once

#include <QAction>
#include <QMenu>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <utility>
#include <vector>

namespace kelmor {

template <typename Handler>
QAction* AddItem(QMenu* menu, const char* caption, QObject* receiver, Handler handler,
                 const char* name = nullptr) {
  QAction* item = menu->addAction(QString::fromUtf8(caption));
  if (name) item->setObjectName(QString::fromLatin1(name));
  QObject::connect(item, &QAction::triggered, receiver, handler);
  return item;
}

inline QAction* AddCheckItem(QMenu* menu, const char* caption, bool checked, const char* name) {
  QAction* item = menu->addAction(QString::fromUtf8(caption));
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
