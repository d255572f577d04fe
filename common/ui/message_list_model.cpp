#include "common/ui/message_list_model.h"

#include "common/ui/message_pictures.h"

namespace kelmor {

MessageListModel::MessageListModel(const MessageLog& log, QObject* parent)
    : QAbstractTableModel(parent), log_(log) {
  for (size_t i = 0; i < pictures_.size(); ++i) pictures_[i] = MessagePicture(static_cast<int>(i));
}

int MessageListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(log_.Entries().size());
}

int MessageListModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : 3;
}

QVariant MessageListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  const MessageEntry& entry = log_.Entries()[static_cast<size_t>(index.row())];
  if (role == Qt::DisplayRole) {
    switch (index.column()) {
      case MessageLog::IdColumn:
        return QString::fromStdString(entry.Id);
      case MessageLog::EventColumn:
        return QString::fromStdString(entry.ShownEvent());
      case MessageLog::TimeColumn:
        return QString::fromStdString(entry.Time);
    }
  }
  if (role == Qt::DecorationRole && index.column() == MessageLog::IdColumn &&
      entry.ImageIndex >= 0 && entry.ImageIndex < static_cast<int>(pictures_.size()))
    return pictures_[static_cast<size_t>(entry.ImageIndex)];
  return {};
}

QVariant MessageListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  switch (section) {
    case MessageLog::IdColumn:
      return QStringLiteral("ID");
    case MessageLog::EventColumn:
      return QStringLiteral("Event");
    case MessageLog::TimeColumn:
      return QStringLiteral("Time");
  }
  return {};
}

void MessageListModel::Refresh() {
  beginResetModel();
  endResetModel();
}

}  // namespace kelmor
