// How every grid draws its cells: a number its column is too narrow for is written with
// fewer significant digits, exponent kept, instead of being elided ("3.2372197E-16" as
// "3.24E-16", never "3.2372..."), so that what shows is still the value.
#pragma once

#include <QStyledItemDelegate>

namespace kelmor {

class NumberCellDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;

 protected:
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};

}  // namespace kelmor
