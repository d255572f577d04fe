// What the windows of Morvane build alike: a panel that holds a grid under its tool bar.
// (Named commands and check items are common/ui/menu_items'; the question before changed
// data are dropped is common/ui/user_dialogs' AskSaveBox.)
#pragma once

#include "common/ui/menu_items.h"
#include "common/ui/user_dialogs.h"

class QWidget;

namespace kelmor {

// Content fills the panel; a tool bar goes on top of it later (insertWidget(0, ...)).
QWidget* ContentPanel(QWidget* parent, QWidget* content);

}  // namespace kelmor
