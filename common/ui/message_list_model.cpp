/*
 * Gives table views a copy of the message log that changes only in Refresh, so the rows a view was
 * told about stay true while the log moves on. Refresh keeps the matching rows at both ends,
 * replaces the block between them and then updates the kept rows in place, so that a view need not
 * start over. The cells are read from the copy, not from the log.
 */
#include "common/ui/message_list_model.h"

#include "common/ui/message_pictures.h"

namespace kelmor {

MessageListModel::MessageListModel(const MessageLog& log, QObject* parent)
    : QAbstractTableModel(parent), log_(log) {
  // Made once here, since views ask for the pictures whenever they repaint.
  for (size_t i = 0; i < pictures_.size(); ++i) pictures_[i] = MessagePicture(static_cast<int>(i));
}

int MessageListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(shown_.size());
}

int MessageListModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : 3;
}

QVariant MessageListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  const MessageEntry& entry = shown_[static_cast<size_t>(index.row())];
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

bool MessageListModel::Refresh() {
  const std::deque<MessageEntry>& entries = log_.Entries();
  const auto same = [](const MessageEntry& a, const MessageEntry& b) {
    // Id and Event decide whether a row is the same message; a different picture, count or time is
    // settled in place further down.
    return a.Id == b.Id && a.Event == b.Event;
  };
  const size_t old_count = shown_.size(), new_count = entries.size();
  size_t head = 0;
  while (head < old_count && head < new_count && same(shown_[head], entries[head])) ++head;
  // The tail stops where the head ended, so that no row counts twice: with A, A shown and a single
  // A in the log, head is 1 and tail 0, and row 1 is removed.
  size_t tail = 0;
  while (tail < old_count - head && tail < new_count - head &&
         same(shown_[old_count - 1 - tail], entries[new_count - 1 - tail]))
    ++tail;
  const int first = static_cast<int>(head);
  if (old_count - tail > head) {
    beginRemoveRows({}, first, static_cast<int>(old_count - tail) - 1);
    shown_.erase(shown_.begin() + first, shown_.end() - static_cast<ptrdiff_t>(tail));
    endRemoveRows();
  }
  if (new_count - tail > head) {
    beginInsertRows({}, first, static_cast<int>(new_count - tail) - 1);
    shown_.insert(shown_.begin() + first, entries.begin() + first,
                  entries.end() - static_cast<ptrdiff_t>(tail));
    endInsertRows();
  }
  // The rows that stayed: their picture (read or not), count of repeats and time.
  bool other_width = false;
  const auto change_kept = [&](size_t from, size_t to) {
    for (size_t row = from; row < to; ++row) {
      MessageEntry& shown = shown_[row];
      const MessageEntry& entry = entries[row];
      if (shown.ImageIndex == entry.ImageIndex && shown.Count == entry.Count &&
          shown.Time == entry.Time)
        continue;
      // One changed width is enough, so measuring stops after the first. Without TextWidth a
      // changed time counts as another width.
      if (shown.Time != entry.Time && !other_width)
        other_width = !TextWidth || TextWidth(QString::fromStdString(shown.Time)) !=
                                        TextWidth(QString::fromStdString(entry.Time));
      shown = entry;
      const int r = static_cast<int>(row);
      emit dataChanged(index(r, MessageLog::IdColumn), index(r, MessageLog::TimeColumn));
    }
  };
  // Both lists have the same length by now, so one row number serves both. The rows between head
  // and tail were just inserted and are current.
  change_kept(0, head);
  change_kept(new_count - tail, new_count);
  return other_width;
}

}  // namespace kelmor
