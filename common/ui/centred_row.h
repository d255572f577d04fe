// A layout row that keeps one widget (usually "Close") centred as the window resizes.
#pragma once

#include <QHBoxLayout>

namespace kelmor {

inline QHBoxLayout* CentredRow(QWidget* widget) {
  auto* row = new QHBoxLayout;
  row->addStretch();
  row->addWidget(widget);
  row->addStretch();
  return row;
}

}  // namespace kelmor
