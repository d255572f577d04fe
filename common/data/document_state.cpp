/*
 * Tracks one document's path, file stamp and modified mark, and calls OnChanged after they change.
 * Opened and Saved store the stamp that CheckFileBeforeSave later compares with a fresh one, which
 * is how a write by another program is noticed. The check only decides and logs; writing and the
 * following call of Saved are up to the caller.
 */
#include "common/data/document_state.h"

#include "common/data/message_log.h"

namespace kelmor {

void DocumentState::MarkModified() {
  const bool was = modified_;
  modified_ = true;
  // Only the first edit after an open or save notifies, so a run of edits does not refresh the
  // captions each time.
  if (!was) Changed();
}

void DocumentState::Opened(std::string path) {
  path_ = std::move(path);
  // Saved comes through here too, so it must be called after the file is written; a stamp from
  // before would make the program's own save look like a foreign change.
  stamp_ = StampOfFile(path_);
  modified_ = false;
  Changed();
}

void DocumentState::Closed() {
  path_.clear();
  stamp_ = {};
  Text = {};
  modified_ = false;
  Changed();
}

void DocumentState::Changed() const {
  if (OnChanged) OnChanged();
}

SaveDecision CheckFileBeforeSave(const DocumentState& state, const std::string& path,
                                 const std::function<ChangedFileAnswer(const std::string&)>& ask) {
  constexpr int kMsgFileChanged = 246;
  if (path.empty() || path != state.Path() || !state.Stamp().Exists) return SaveDecision::Write;
  const FileStamp now = StampOfFile(path);
  if (now == state.Stamp()) return SaveDecision::Write;
  if (!now.Exists) {
    AplMsg().AddMessage(mlWarning, kMsgFileChanged,
                        path + " was deleted since it was opened; it is saved again.");
    return SaveDecision::Write;
  }
  if (!ask) {
    AplMsg().AddMessage(mlError, kMsgFileChanged,
                        path + " was changed by another program since it was opened; "
                               "it is not overwritten.");
    return SaveDecision::Cancel;
  }
  switch (ask(path)) {
    case ChangedFileAnswer::Overwrite:
      return SaveDecision::Write;
    case ChangedFileAnswer::SaveElsewhere:
      return SaveDecision::SaveElsewhere;
    case ChangedFileAnswer::Cancel:
      break;
  }
  return SaveDecision::Cancel;
}

}  // namespace kelmor
