/*
 * Turns a list of commands into tool bar entries in one pass: each one with a caption becomes an
 * action owned by the window, is handed to the enabling where it has a condition, and goes onto
 * the bar either plainly or in a button with a drop-down menu.
 */
#include "common/ui/main_window_menus.h"

#include <QToolBar>
#include <QToolButton>
#include <cstring>

namespace kelmor {

QToolButton* AddToolCommands(QToolBar* bar, QWidget* owner,
                             const std::vector<ToolCommand>& commands, CommandEnabling& enabling,
                             const char* menu_caption, QMenu* menu) {
  QToolButton* menu_button = nullptr;
  for (const ToolCommand& command : commands) {
    if (!command.Caption) {
      bar->addSeparator();
      continue;
    }
    auto* action = new QAction(QString::fromLatin1(command.Caption), owner);
    if (command.Name) action->setObjectName(QString::fromLatin1(command.Name));
    if (command.Hint) action->setToolTip(QString::fromLatin1(command.Hint));
    if (command.Icon != QStyle::SP_CustomBase)
      action->setIcon(owner->style()->standardIcon(command.Icon));
    QObject::connect(action, &QAction::triggered, owner, command.Action);
    if (command.Bound) enabling.EnableWhen(action, command.Bound);
    if (menu_caption && std::strcmp(command.Caption, menu_caption) == 0) {
      menu_button = new QToolButton;
      // As the default action the command lends the button its caption, icon and enabled state; a
      // click runs it, and only the arrow opens the menu.
      menu_button->setDefaultAction(action);
      menu_button->setMenu(menu);
      menu_button->setPopupMode(QToolButton::MenuButtonPopup);
      bar->addWidget(menu_button);
    } else {
      bar->addAction(action);
    }
  }
  return menu_button;
}

}  // namespace kelmor
