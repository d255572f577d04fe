// The document a main window holds: the path of its file and whether the system changed
// since it was opened or saved. Every change goes through MarkModified; only opening,
// saving and closing clear the mark, so a failed save can never pass for a saved one.
#pragma once

#include <functional>
#include <string>

namespace kelmor {

class DocumentState {
 public:
  const std::string& Path() const { return path_; }
  bool Modified() const { return modified_; }

  // A user edit or a new result.
  void MarkModified();
  // The system now is the file at Path (opened or saved).
  void Opened(std::string path);
  void Saved(std::string path) { Opened(std::move(path)); }
  // The empty system: no file, nothing changed.
  void Closed();

  // After every change of the path or the mark (captions follow it).
  std::function<void()> OnChanged;

 private:
  void Changed() const;

  std::string path_;
  bool modified_ = false;
};

}  // namespace kelmor
