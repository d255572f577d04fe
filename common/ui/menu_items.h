// Menu items as the main windows build them: a caption, an object name that tests and
// later units find the item by, and a handler.
#pragma once

#include <QAction>
#include <QMenu>
#include <QObject>
#include <QString>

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

}  // namespace kelmor
