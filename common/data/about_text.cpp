/*
 * Keeps one list of text lines for the whole program and refills it with the title, then one
 * captioned line per path or name known at that moment.
 */
#include "common/data/about_text.h"

#include "common/data/behaviour_of_system.h"
#include "common/data/settings_file.h"

namespace kelmor {

std::vector<std::string>& AboutText() {
  static std::vector<std::string> lines;
  return lines;
}

std::string AboutFirstLine() {
  const std::vector<std::string>& lines = AboutText();
  return lines.empty() ? std::string() : lines.front();
}

void FillAbout(std::string_view title) {
  const SettingsFile& settings = AplStgs();
  const BehaviourOfSystem& behaviour = TDynOprt();
  std::vector<std::string>& lines = AboutText();
  // Replaces all former lines, so a second call does not append to the first.
  lines.assign(1, std::string(title));
  auto add = [&lines](std::string_view caption, const std::string& value) {
    // An empty value gets no line, so only the title has a fixed position.
    if (!value.empty()) lines.push_back(std::string(caption) + value);
  };
  add("Program: ", settings.AppDir + settings.ProgramName);
  add("Database: ", behaviour.DatabaseFileName);
  add("References: ", behaviour.ReferenceFileName);
  add("System settings: ", settings.SystemFile);
  add("User settings: ", settings.UserFile);
  add("Help: ", settings.HelpIndexPath);
}

}  // namespace kelmor
