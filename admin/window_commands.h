// What the windows of Morvane build alike: named commands and check items, a panel that
// holds a grid under its tool bar, and the Yes/No/Cancel question before changed data
// are dropped.
#pragma once

#include <QString>
#include <functional>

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

enum class SaveAnswer { Yes, No, Cancel };
// Closing the box counts as Cancel.
SaveAnswer AskSaveBox(QWidget* parent, const QString& title, const QString& text);

}  // namespace kelmor
