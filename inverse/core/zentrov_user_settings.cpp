/*
 * Reads section MainWnd and starts a save, which first rebuilds the Information block and then
 * places System and MainWnd in that order.
 */
#include "inverse/core/zentrov_user_settings.h"

namespace kelmor {

bool ReadZentrovMainWnd(SettingsFile& settings, MainWndKeys& values) {
  return ReadMainWndKeys(settings, values, "", "");
}

void BeginZentrovUserSettings(SettingsFile& settings, std::string_view about_first_line,
                              const MainWndKeys& values) {
  BeginUserSettingsRebuild(settings, kZentrovCreatedBy, about_first_line);
  // Written only when missing, so that an existing section keeps its keys.
  if (settings.ReadSection(kZentrovSystemSection) <= 0)
    settings.WriteSection(kZentrovSystemSection);
  // Reading the old section first keeps keys that the values do not cover.
  settings.ReadSection(kMainWndSection);
  WriteMainWndKeys(settings, values);
  settings.WriteSection(kMainWndSection);
}

}  // namespace kelmor
