// Brantel's user settings file: the keys of section MainWnd (the shared ones of
// common/data/user_settings_file.h and Brantel's layout switches), and "Save Now"
// headed by Brantel's Information block.
#pragma once

#include <optional>
#include <string_view>

#include "common/data/settings_file.h"
#include "common/data/user_settings_file.h"

namespace kelmor {

inline constexpr std::string_view kCreatedBy = "Created by Kelmor Equilibrium:";

struct MainWndSettings : MainWndKeys {
  // Absent when the key is empty (read) or unknown.
  std::optional<bool> FixCol;
  std::optional<bool> ToolBars;
  std::optional<bool> ShowCaption;
};

// Section MainWnd of the settings text loaded last. False, with Values unchanged, when
// the section is missing. An empty T reads "350", an empty P "1"; MsgFilter as
// ReadMainWndKeys takes it.
bool ReadMainWndSettings(SettingsFile& settings, MainWndSettings& values);
// The keys into section MainWnd of the settings text, in their order; keys of the
// section that the program does not write stay.
void WriteMainWndSettings(SettingsFile& settings, const MainWndSettings& values);

// BeginUserSettingsRebuild with Brantel's Information block.
void BeginUserSettingsRebuild(SettingsFile& settings, std::string_view about_first_line);

}  // namespace kelmor
