/*
 * Reads and writes the main window's section, adding three layout switches to the shared keys.
 */
#include "equilibrium/program/eql_user_settings.h"

namespace kelmor {

namespace {

// An empty value stays absent, so the caller can tell "not set" from "off"; any text other than
// "1" is off.
std::optional<bool> ReadSwitch(const SettingsFile& settings, std::string_view key) {
  const std::string value = settings.ReadValue(key);
  if (value.empty()) return std::nullopt;
  return value == "1";
}

std::string SwitchText(bool on) {
  return on ? "1" : "0";
}

}  // namespace

bool ReadMainWndSettings(SettingsFile& settings, MainWndSettings& values) {
  // Returns before the switches are touched when the shared keys cannot be read.
  if (!ReadMainWndKeys(settings, values, "350", "1")) return false;
  values.FixCol = ReadSwitch(settings, "FixCol");
  values.ToolBars = ReadSwitch(settings, "ToolBars");
  values.ShowCaption = ReadSwitch(settings, "ShowCaption");
  return true;
}

void WriteMainWndSettings(SettingsFile& settings, const MainWndSettings& values) {
  // Loads the section first, so that writing it back keeps keys not set here.
  settings.ReadSection(kMainWndSection);
  WriteMainWndKeys(settings, values);
  // Absent switches are written with their defaults: only the tool bars are on.
  settings.WriteValue("FixCol", SwitchText(values.FixCol.value_or(false)));
  settings.WriteValue("ToolBars", SwitchText(values.ToolBars.value_or(true)));
  settings.WriteValue("ShowCaption", SwitchText(values.ShowCaption.value_or(false)));
  settings.WriteSection(kMainWndSection);
}

void BeginUserSettingsRebuild(SettingsFile& settings, std::string_view about_first_line) {
  // The extra argument selects the shared overload, so this does not call itself.
  BeginUserSettingsRebuild(settings, kCreatedBy, about_first_line);
}

}  // namespace kelmor
