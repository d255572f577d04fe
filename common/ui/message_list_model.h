// Item model over a MessageLog. It keeps a copy of the rows it shows, so that it can tell
// the view each change as rows removed, inserted or changed: the view then lays out and
// draws only what changed, where a reset would measure and draw the whole list again.
#pragma once

#include <QAbstractTableModel>
#include <QIcon>
#include <array>
#include <functional>
#include <vector>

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

  // Brings the rows to the log's entries: the rows before and after the first and last
  // that differ in ID or event stay (changed in place where their picture, count or time
  // did), those between are removed and the log's inserted. True when a time shown in a
  // row that stayed has another width by TextWidth: the view then measures its columns
  // again, as it does itself for rows inserted or removed.
  bool Refresh();

  // [px] the width of a text as the view shows it; unset: every other time counts as
  // another width.
  std::function<int(const QString& text)> TextWidth;

 private:
  const MessageLog& log_;
  std::vector<MessageEntry> shown_;
  std::array<QIcon, 7> pictures_;  // by picture index
};

}  // namespace kelmor
