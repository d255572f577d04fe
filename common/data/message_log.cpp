/*
 * Keeps messages in a deque and finds repeats through a hash set of pointers into it, keyed by ID
 * text and event text. A reported message passes the filter, then either raises the count of its
 * listed entry or is inserted at one end; the view is told of the change and, for the more urgent
 * levels, asked to come forward. Whatever moves or removes entries has to bring the index along,
 * since its pointers and hashes depend on them.
 */
#include "common/data/message_log.h"

#include <algorithm>

#include "common/data/text_tools.h"

namespace kelmor {

// Levels share a prefix, so an error 7 and a warning 7 with the same text are both "E:7" and count
// as one entry.
std::string MessageLog::IdText(int level, int id) {
  return (level > 3 ? "I:" : "E:") + std::to_string(id);
}

size_t MessageLog::KeyHash::operator()(const Key& key) const {
  const size_t id = std::hash<std::string_view>()(key.Id);
  return id ^ (std::hash<std::string_view>()(key.Event) + 0x9e3779b97f4a7c15ULL + (id << 6) + (id >> 2));
}

void MessageLog::Insert(MessageEntry entry, bool at_end) {
  entry.Time = DateTimeText(Now());
  if (at_end) {
    entries_.push_back(std::move(entry));
    // The pointer is taken after the push, from the entry in the deque. When an equal entry is
    // indexed already, as AddInfo allows, the set keeps the older one.
    index_.insert(&entries_.back());
  } else {
    entries_.push_front(std::move(entry));
    index_.insert(&entries_.front());
    if (SelectedItem >= 0) ++SelectedItem;
  }
}

// Sorting moves contents between the deque's places, so the old pointers stand for other keys and
// their hashes no longer fit.
void MessageLog::Reindex() {
  index_.clear();
  for (const MessageEntry& e : entries_) index_.insert(&e);
}

void MessageLog::Changed() {
  if (OnChanged) OnChanged();
}

std::string MessageEntry::ShownEvent() const {
  return Count > 1 ? Event + "  (" + std::to_string(Count) + " times)" : Event;
}

MessageEntry* MessageLog::Listed(std::string_view id_text, std::string_view text) {
  const auto found = index_.find(Key{id_text, text});
  // The index only finds; the entries are the log's own.
  return found == index_.end() ? nullptr : const_cast<MessageEntry*>(*found);
}

void MessageLog::AddMessage(int level, int id, std::string_view text) {
  if (level > Filter) return;
  std::string id_text = IdText(level, id);
  if (MessageEntry* listed = Listed(id_text, text)) {
    ++listed->Count;
    listed->Time = DateTimeText(Now());
  } else {
    Insert(MessageEntry{level, std::move(id_text), std::string(text), {}},
           TimeUpwards || entries_.empty());
  }
  Changed();
  if (level < 3 && OnRaise) OnRaise();
}

void MessageLog::AddInfo(int level, int id, std::string_view text) {
  Insert(MessageEntry{level, "I:" + std::to_string(id), std::string(text), {}}, true);
  Changed();
  if (level < 6 && OnRaise) OnRaise();
}

void MessageLog::AddMessageOnce(int level, int id, std::string_view text) {
  if (level > Filter) return;
  // A repeat here adds no count, sets no new time and does not raise the window.
  if (!Listed(IdText(level, id), text)) AddMessage(level, id, text);
}

void MessageLog::AddNotes(const std::vector<MessageNote>& notes) {
  for (const MessageNote& note : notes) AddNote(note);
}

void MessageLog::Clear() {
  index_.clear();
  entries_.clear();
  SelectedItem = -1;
  Changed();
}

void MessageLog::MarkRead(int item) {
  if (item < 0 || item >= static_cast<int>(entries_.size())) return;
  int& image = entries_[static_cast<size_t>(item)].ImageIndex;
  if (image == 0 || image == 2 || image == 4) {
    ++image;
    Changed();
  }
}

void MessageLog::MarkAllRead() {
  for (auto& e : entries_)
    if (e.ImageIndex == 0 || e.ImageIndex == 2 || e.ImageIndex == 4) ++e.ImageIndex;
  Changed();
}

void MessageLog::SortByColumn(Column column) {
  auto key = [column](const MessageEntry& e) -> const std::string& {
    return column == IdColumn ? e.Id : column == EventColumn ? e.Event : e.Time;
  };
  std::stable_sort(entries_.begin(), entries_.end(),
                   [&](const MessageEntry& a, const MessageEntry& b) {
                     // IDs compare as text, so "E:10" comes before "E:9".
                     return LowerAscii(key(a)) < LowerAscii(key(b));
                   });
  Reindex();
  SelectedItem = -1;
  Changed();
}

std::string MessageLog::CopyText(int item) const {
  if (item < 0 || item >= static_cast<int>(entries_.size())) return {};
  const MessageEntry& e = entries_[static_cast<size_t>(item)];
  return e.Id + "\t" + e.Event;
}

// Case matters here, and an empty text is found in any entry.
bool MessageLog::Contains(std::string_view text) const {
  return std::any_of(entries_.begin(), entries_.end(),
                     [&](const MessageEntry& e) { return e.Event.find(text) != std::string::npos; });
}

MessageLog& AplMsg() {
  static MessageLog log;
  return log;
}

}  // namespace kelmor
