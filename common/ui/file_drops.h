// Files dropped on a window from a file manager.
#pragma once

#include <QStringList>
#include <functional>

class QWidget;

namespace kelmor {

// The window takes drags that carry files; Open gets their local paths in drop order.
// A child that takes drops of its own (an edit field) keeps them unless it is told not to.
void AcceptFileDrops(QWidget& window, std::function<void(const QStringList&)> open);

}  // namespace kelmor
