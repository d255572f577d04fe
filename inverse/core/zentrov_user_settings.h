// Zentrov's user settings file: section MainWnd (the input bar, "Save by Exit" and the
// message filter) and the sections that "Save Now" writes before the history and the
// chart add theirs.
#pragma once

#include <string_view>

#include "common/data/settings_file.h"
#include "common/data/user_settings_file.h"

namespace kelmor {

inline constexpr std::string_view kZentrovCreatedBy = "Created by Kelmor - Zentrov";
inline constexpr std::string_view kZentrovSystemSection = "System";

// Section MainWnd of the settings text loaded last; false, Values unchanged, without it.
// T and P are taken as the file holds them, empty ones too.
bool ReadZentrovMainWnd(SettingsFile& settings, MainWndKeys& values);

// Starts "Save Now" on the user settings file (see BeginUserSettingsRebuild): the
// Information block, a "[System]" section (empty unless the file had one), and section
// MainWnd with the values. The caller adds the history and the chart's section and
// saves with FinishUserSettingsRebuild.
void BeginZentrovUserSettings(SettingsFile& settings, std::string_view about_first_line,
                              const MainWndKeys& values);

}  // namespace kelmor
