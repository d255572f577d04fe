// A settings file (user settings, documents, Kelmor.sys) through the settings engine:
// every section and key it names read, a value written, the file saved and read again.
// What was saved reads back as saved, and no value can add a line or a section.
#include <algorithm>
#include <vector>

#include "common/data/settings_file.h"
#include "common/data/text_tools.h"
#include "fuzz/fuzz_support.h"

using namespace kelmor;

namespace {

// Lines as a file keeps them: in Latin-1 and without empty lines.
std::vector<std::string> AsFileKeepsThem(const std::vector<std::string>& lines) {
  std::vector<std::string> kept;
  for (const std::string& line : lines)
    if (!line.empty()) kept.push_back(fuzz::Latin1Text(line));
  return kept;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::ResetGlobals();
  const std::string_view text = fuzz::Text(data, size);
  SettingsFile settings;
  if (settings.LoadSettingsFile(fuzz::InputFile(text)) != 1) return 0;

  // Every section and key that the file names.
  std::vector<std::string> sections{"", "*", "General", "Graphic"};
  std::vector<std::string> keys{"Maximized", "FontName"};
  for (const std::string& line : settings.Lines) {
    const std::string_view t = TrimView(line);
    if (t.starts_with('[') && t.find(']') != std::string_view::npos)
      sections.emplace_back(t.substr(1, t.find(']') - 1));
    else if (t.find('=') != std::string_view::npos)
      keys.emplace_back(t.substr(0, t.find('=')));
    if (sections.size() + keys.size() > 64) break;
  }
  for (const std::string& section : sections) {
    if (settings.ReadSection(section) <= 0) continue;
    for (const std::string& key : keys) settings.ReadValue(key);
    FontSettings font;
    settings.ReadFont(font, section);
    FormPlacement form;
    settings.ReadFormPlacement(form, section, 1920, 1080);
    GridLayout grid{section, std::vector<int>(12, 64), 0};
    settings.ReadGridLayout(grid, section);
    int first = 0, last = 0;
    settings.FindSection(section, first, last);
  }

  // The input, line breaks and all, as one value of a new section.
  const std::string section = "Fuzz";
  settings.ReadSection(section);
  settings.WriteValue("Value", text);
  settings.WriteSection(section);
  const std::vector<std::string> saved = AsFileKeepsThem(settings.Lines);
  const std::string& copy = fuzz::SlotFile(1);
  fuzz::Require(settings.SaveSettingsFile(copy) == 1, "a settings file in a private folder saves");
  SettingsFile again;
  fuzz::Require(again.LoadSettingsFile(copy) == 1, "a saved settings file loads");
  fuzz::Require(again.Lines == saved, "a settings file reads back as saved");
  return 0;
}
