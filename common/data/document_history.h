// The recently used documents of a program, newest first, that fill the main window's
// "Reopen" submenu. Stored in the user settings file's section History as one path a
// line, relative to the program's folder, at most 32 lines. Paths are kept exactly as
// given; a "&" in a path is escaped only where a menu shows it.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace kelmor {

class DocumentHistory {
 public:
  static constexpr int kSavedCount = 32;

  // Empty: the list anew from section History of the settings text loaded last
  // (relative lines against the program's folder). "*": only refreshes the menu.
  // Otherwise FileName moves to the top.
  void AddToHistory(const std::string& file_name);
  // Removes the last entry equal to FileName; the menu is refreshed in any case.
  void RemoveFromHistory(const std::string& file_name);
  // Section History of the settings text in memory gets the first 32 entries; the
  // caller saves the file.
  void SaveHistory();

  std::vector<std::string> Paths;  // full paths, newest first
  std::string HistorySection = "History";
  // Refreshes the "Reopen" submenu from Paths. Set by the main window; while it is not
  // set, every operation above does nothing (so an unbound program never writes an
  // empty section over the stored list).
  std::function<void(const std::vector<std::string>&)> ReopenMenu;

 private:
  void Refresh() const;
};

// Path relative to Folder when that is possible ('/a/b/x' against '/a/c' gives
// '../b/x'); otherwise the path as it is. The counterpart of ExpandAppPath.
std::string RelativeToFolder(const std::string& path, const std::string& folder);

// The history of the running program.
DocumentHistory& History();

}  // namespace kelmor
