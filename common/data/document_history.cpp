/*
 * Keeps the list of recent paths in step with the settings section and the menu callback. Adding
 * and removing work on Paths in memory and end in Refresh, which hands the whole list to
 * ReopenMenu. SaveHistory writes the list back as relative lines, which AddToHistory with an empty
 * name expands again.
 */
#include "common/data/document_history.h"

#include <algorithm>
#include <filesystem>

#include "common/data/settings_file.h"
#include "common/data/text_tools.h"

namespace kelmor {

namespace fs = std::filesystem;

std::string RelativeToFolder(const std::string& path, const std::string& folder) {
  fs::path full = fs::path(path).lexically_normal();
  fs::path base = fs::path(folder).lexically_normal();
  if (!full.is_absolute() || !base.is_absolute()) return path;
  // "/a/c/" would count as a folder with an empty last part.
  if (!base.has_filename()) base = base.parent_path();
  // Empty when no relative form exists, as between two Windows drives; the path is then returned
  // unchanged.
  fs::path relative = full.lexically_relative(base);
  return relative.empty() ? path : relative.generic_string();
}

void DocumentHistory::Refresh() const {
  if (ReopenMenu) ReopenMenu(Paths);
}

void DocumentHistory::AddToHistory(const std::string& file_name) {
  if (!ReopenMenu) return;
  if (file_name.empty()) {
    Paths.clear();
    SettingsFile& settings = AplStgs();
    if (settings.ReadSection(HistorySection) > 0) {
      for (size_t i = 1; i < settings.SectionLines.size(); ++i) {
        const std::string line = Trim(settings.SectionLines[i]);
        if (!line.empty()) Paths.push_back(ExpandAppPath({}, line));
      }
    }
  } else if (file_name != "*") {
    // Dropping every equal entry before the insert keeps a reopened document from being listed
    // twice: {a, b, c} with c becomes {c, a, b}.
    std::erase(Paths, file_name);
    Paths.insert(Paths.begin(), file_name);
  }
  Refresh();
}

void DocumentHistory::RemoveFromHistory(const std::string& file_name) {
  if (!ReopenMenu) return;
  auto last = std::find(Paths.rbegin(), Paths.rend(), file_name);
  // The base of a reverse iterator lies one element further on, hence the step with next: for {a,
  // b, a} and a, this erases index 2 and leaves {a, b}.
  if (last != Paths.rend()) Paths.erase(std::next(last).base());
  Refresh();
}

void DocumentHistory::SaveHistory() {
  if (!ReopenMenu) return;
  SettingsFile& settings = AplStgs();
  // Made current first, so that a later ReadSection of another name reads the file
  // again instead of these lines.
  settings.ReadSection(HistorySection);
  settings.SectionLines.assign(1, "[" + HistorySection + "]");
  const std::string folder = ApplicationFolder();
  const size_t count = std::min(Paths.size(), static_cast<size_t>(kSavedCount));
  for (size_t i = 0; i < count; ++i)
    settings.SectionLines.push_back(RelativeToFolder(Paths[i], folder));
  settings.WriteSection(HistorySection);
}

DocumentHistory& History() {
  static DocumentHistory history;
  return history;
}

}  // namespace kelmor
