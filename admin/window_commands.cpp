/*
 * Wraps a widget in a panel without margins; addWidget makes the panel the content's parent, so
 * both are deleted together.
 */
#include "admin/window_commands.h"

#include <QVBoxLayout>
#include <QWidget>

namespace kelmor {

QWidget* ContentPanel(QWidget* parent, QWidget* content) {
  auto* panel = new QWidget(parent);
  auto* layout = new QVBoxLayout(panel);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(content);
  return panel;
}

}  // namespace kelmor
