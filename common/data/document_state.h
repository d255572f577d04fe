// The document a main window holds: the path of its file and whether the system changed
// since it was opened or saved. Every change goes through MarkModified; only opening,
// saving and closing clear the mark, so a failed save can never pass for a saved one.
#pragma once

#include <functional>
#include <string>

#include "common/data/file_backup.h"
#include "common/data/opened_text.h"

namespace kelmor {

// The user's answer when the document's file changed since it was opened or saved.
enum class ChangedFileAnswer { Overwrite, SaveElsewhere, Cancel };
// What a save does next.
enum class SaveDecision { Write, SaveElsewhere, Cancel };

class DocumentState {
 public:
  const std::string& Path() const { return path_; }
  // The file at Path as it stood after the open or the save.
  const FileStamp& Stamp() const { return stamp_; }
  bool Modified() const { return modified_; }

  // A user edit or a new result.
  void MarkModified();
  // The system now is the file at Path (opened or saved).
  void Opened(std::string path);
  void Saved(std::string path) { Opened(std::move(path)); }
  // The empty system: no file, nothing changed, no text opened.
  void Closed();

  // The file's text as opened (set by the program's reader) and as last saved.
  OpenedText Text;

  // After every change of the path or the mark (captions follow it).
  std::function<void()> OnChanged;

 private:
  void Changed() const;

  std::string path_;
  FileStamp stamp_;
  bool modified_ = false;
};

// Before the system is written to Path: when Path is the document's file and another
// program or session wrote it since it was opened or saved, Ask decides (overwrite, save
// elsewhere or cancel); without Ask (an unattended run) the save is refused with error
// 246. A file deleted meanwhile is written again after warning 246 says so. Any other
// path is written.
SaveDecision CheckFileBeforeSave(const DocumentState& state, const std::string& path,
                                 const std::function<ChangedFileAnswer(const std::string&)>& ask);

}  // namespace kelmor
