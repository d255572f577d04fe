// What the windows of Morvane build alike: named commands and check items, and a panel
// that holds a grid under its tool bar. (The question before changed data are dropped is
// common/ui/user_dialogs' AskSaveBox.)
#pragma once

#include <QString>
#include <functional>

#include "common/ui/user_dialogs.h"

class QAction;
class QObject;
class QWidget;

namespace kelmor {

// A command named for tests and later units, with its handler.
QAction* NewCommand(QObject* owner, const char* name, const QString& text,
                    std::function<void()> handler);
// A check item that toggles itself.
QAction* NewCheck(QObject* owner, const char* name, const QString& text, bool checked);

// Content fills the panel; a tool bar goes on top of it later (insertWidget(0, ...)).
QWidget* ContentPanel(QWidget* parent, QWidget* content);

}  // namespace kelmor
