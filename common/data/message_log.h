// The messages of one program: errors, warnings, progress and details, each a
// level, a number fixed at the reporting place and a text. Core code reports here;
// the message window is only a view of it.
#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace kelmor {

enum TMessageLevel : int { mlError = 0, mlWarning = 2, mlInformation = 4, mlDetail = 6 };

// A message a core part gives in its result instead of writing it itself; its caller
// adds it to the log.
struct MessageNote {
  TMessageLevel Level = mlInformation;
  int Number = 0;
  std::string Text;
};

struct MessageEntry {
  int ImageIndex = 0;  // the level; 1, 3 and 5 are the read forms of 0, 2 and 4
  std::string Id;      // "E:" + number up to level 3, "I:" + number above
  std::string Event;
  std::string Time;    // DateTimeText of the moment of listing (of the last repeat)
  int Count = 1;       // how often it was reported while listed
  // The event text with the count of its repeats: "text  (312 times)".
  std::string ShownEvent() const;
};

class MessageLog {
 public:
  enum Column { IdColumn = 0, EventColumn = 1, TimeColumn = 2 };

  // Lists the message when level <= Filter: at the end when TimeUpwards or the list
  // is empty, else on top. A message whose ID and text are listed already only counts
  // there, so that a message repeated per step or per pixel column stays one row.
  // Levels below 3 ask the view to come to the front.
  void AddMessage(int level, int id, std::string_view text);
  // Always lists, at the end, whatever the filter and the order.
  void AddInfo(int level, int id, std::string_view text);
  // AddMessage, unless an entry with the same ID text and event text is listed.
  void AddMessageOnce(int level, int id, std::string_view text);
  // AddMessage of each note, in their order.
  void AddNote(const MessageNote& note) { AddMessage(note.Level, note.Number, note.Text); }
  void AddNotes(const std::vector<MessageNote>& notes);
  // Empties the list (the window's "Reset" button).
  void Clear();

  // Read marks: 0, 2, 4 become 1, 3, 5; other pictures stay.
  void MarkRead(int item);
  void MarkAllRead();
  // Case-insensitive ascending sort of the whole list by one column's text.
  void SortByColumn(Column column);
  // ID, TAB and event text of an entry; empty for no entry.
  std::string CopyText(int item) const;

  // In the order listed; a new entry goes to either end in constant time.
  const std::deque<MessageEntry>& Entries() const { return entries_; }
  bool Contains(std::string_view text) const;

  int Filter = mlInformation;
  bool TimeUpwards = false;
  int SelectedItem = -1;

  // Set by the view: called after every change of the list, and when a message
  // asks for the window to be shown and brought to the front.
  std::function<void()> OnChanged;
  std::function<void()> OnRaise;

 private:
  static std::string IdText(int level, int id);
  MessageEntry* Listed(std::string_view id_text, std::string_view text);
  void Insert(MessageEntry entry, bool at_end);
  void Changed();
  void Reindex();

  // The listed entries by ID and text, so that a repeat is found in constant time.
  struct Key {
    std::string_view Id, Event;
  };
  struct KeyHash {
    using is_transparent = void;
    size_t operator()(const Key& key) const;
    size_t operator()(const MessageEntry* entry) const { return (*this)(Key{entry->Id, entry->Event}); }
  };
  struct KeyEqual {
    using is_transparent = void;
    static Key Of(const Key& key) { return key; }
    static Key Of(const MessageEntry* entry) { return {entry->Id, entry->Event}; }
    template <typename A, typename B>
    bool operator()(const A& a, const B& b) const {
      return Of(a).Id == Of(b).Id && Of(a).Event == Of(b).Event;
    }
  };

  // A deque: entries keep their place in memory when others are added at either end.
  std::deque<MessageEntry> entries_;
  std::unordered_set<const MessageEntry*, KeyHash, KeyEqual> index_;
};

// The one message log of the running program.
MessageLog& AplMsg();

}  // namespace kelmor
