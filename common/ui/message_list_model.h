// Item model over a MessageLog, so a list view shows the log without a copy of it.
#pragma once

#include <QAbstractTableModel>
#include <QIcon>
#include <array>

#include "common/data/message_log.h"

namespace kelmor {

class MessageListModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  explicit MessageListModel(const MessageLog& log, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation,
                      int role = Qt::DisplayRole) const override;

  // The log tells of a change only after it happened, so every change is a reset.
  void Refresh();

 private:
  const MessageLog& log_;
  std::array<QIcon, 7> pictures_;  // by picture index
};

}  // namespace kelmor
