#include "admin/window_commands.h"

#include <QAction>
#include <QVBoxLayout>
#include <QWidget>

namespace kelmor {

QAction* NewCommand(QObject* owner, const char* name, const QString& text,
                    std::function<void()> handler) {
  auto* action = new QAction(text, owner);
  action->setObjectName(QString::fromLatin1(name));
  QObject::connect(action, &QAction::triggered, owner, std::move(handler));
  return action;
}

QAction* NewCheck(QObject* owner, const char* name, const QString& text, bool checked) {
  auto* action = new QAction(text, owner);
  action->setObjectName(QString::fromLatin1(name));
  action->setCheckable(true);
  action->setChecked(checked);
  return action;
}

QWidget* ContentPanel(QWidget* parent, QWidget* content) {
  auto* panel = new QWidget(parent);
  auto* layout = new QVBoxLayout(panel);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(content);
  return panel;
}

}  // namespace kelmor
