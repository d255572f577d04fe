/*
 * Reads and writes the MainWnd keys and frames the rebuild of the user settings file. All of it
 * works on the caller's SettingsFile, whose current section, lines and backup flag carry the state
 * from call to call. A rebuild runs from BeginUserSettingsRebuild, through the caller's section
 * writes, to FinishUserSettingsRebuild, which saves.
 */
#include "common/data/user_settings_file.h"

#include <vector>

#include "common/data/behaviour_of_system.h"
#include "common/data/message_log.h"
#include "common/data/text_tools.h"

namespace kelmor {

namespace {

constexpr std::string_view kInformationSection = "Information";

}  // namespace

bool ReadMainWndKeys(SettingsFile& settings, MainWndKeys& values, std::string_view empty_t,
                     std::string_view empty_p) {
  if (settings.ReadSection(kMainWndSection) <= 0) return false;
  values.T = settings.ReadValue("T");
  if (values.T.empty()) values.T = empty_t;
  values.P = settings.ReadValue("P");
  if (values.P.empty()) values.P = empty_p;
  values.Temp = settings.ReadValue("Temp");
  values.SaveByExit = settings.ReadValue("SaveByExit") == "1";
  const std::string filter = settings.ReadValue("MsgFilter");
  int level = 0;
  // Cleared first so that a level from an earlier read cannot survive an empty, unreadable or
  // out-of-range text: "7" leaves it absent, "0" is taken.
  values.MsgFilter.reset();
  if (!filter.empty() && TryTextToInt(filter, level) && level >= mlError && level <= mlDetail)
    values.MsgFilter = level;
  values.FluidModel.reset();
  if (const auto model = FluidModelOfText(settings.ReadValue(kFluidModelKey))) values.FluidModel = *model;
  return true;
}

void WriteMainWndKeys(SettingsFile& settings, const MainWndKeys& values) {
  settings.WriteValue("T", values.T);
  settings.WriteValue("P", values.P);
  settings.WriteValue("Temp", values.Temp);
  settings.WriteValue("SaveByExit", values.SaveByExit ? "1" : "0");
  settings.WriteValue("MsgFilter", std::to_string(values.MsgFilter.value_or(mlInformation)));
  if (values.FluidModel) settings.WriteValue(kFluidModelKey, std::to_string(*values.FluidModel));
}

void BeginUserSettingsRebuild(SettingsFile& settings, std::string_view created_by,
                              std::string_view about_first_line) {
  // Copied before the reset, so the load and FileName below use the name as it was on entry.
  const std::string file_name = settings.UserFile;
  settings.ResetSettings();
  settings.NoBackup = true;
  // Sections of other versions, of windows not built in and keys set by hand survive.
  std::vector<std::string> kept;
  if (settings.LoadSettingsFile(file_name) == 1) {
    int first = -1;
    int last = -1;
    settings.FindSection(kInformationSection, first, last);
    for (int i = 0; i < static_cast<int>(settings.Lines.size()); ++i)
      if (first < 0 || i < first || i > last)
        kept.push_back(settings.Lines[static_cast<size_t>(i)]);
  }
  settings.Lines.clear();
  settings.SectionLines.clear();
  settings.FileName = file_name;
  settings.AddInformationBlock(created_by, about_first_line);
  settings.Lines.insert(settings.Lines.end(), kept.begin(), kept.end());
  // The lines changed under the engine: no section may pass for read.
  settings.Section = "~";
}

bool FinishUserSettingsRebuild(SettingsFile& settings) {
  // Backups come back on before the save, since this save has to back up the existing file.
  settings.NoBackup = false;
  return settings.SaveSettingsFile(settings.UserFile) == 1;
}

}  // namespace kelmor
