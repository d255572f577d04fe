// Brantel's user settings file: the keys of section MainWnd, and the frame of the
// writer "Save Now", which rebuilds the sections the program owns while every section
// and key it does not know stays as the file held it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "common/data/settings_file.h"

namespace kelmor {

inline constexpr std::string_view kMainWndSection = "MainWnd";
inline constexpr std::string_view kCreatedBy = "Created by Kelmor Equilibrium:";

struct MainWndSettings {
  std::string T = "25";         // text of the temperature edit
  std::string P = "1";          // text of the pressure/volume edit
  std::string Temp = "T[ C ]";  // caption of the temperature label: °C when it holds "C"
  bool SaveByExit = false;
  // Absent when the key is empty (read) or unknown; the keys below likewise.
  std::optional<int> MsgFilter;
  std::optional<bool> FixCol;
  std::optional<bool> ToolBars;
  std::optional<bool> ShowCaption;

  bool Celsius() const { return Temp.find('C') != std::string::npos; }
};

// Section MainWnd of the settings text loaded last. False, with Values unchanged, when
// the section is missing. An empty T reads "350", an empty P "1". A MsgFilter that is
// no message level (0 to 6) is not taken: a negative one would hide every error.
bool ReadMainWndSettings(SettingsFile& settings, MainWndSettings& values);
// The keys into section MainWnd of the settings text, in their order; keys of the
// section that the program does not write stay.
void WriteMainWndSettings(SettingsFile& settings, const MainWndSettings& values);

// Starts "Save Now": the engine holds the user settings file as it stands (nothing when
// it is missing), headed by a new Information block, with backups off until the end.
void BeginUserSettingsRebuild(SettingsFile& settings, std::string_view about_first_line);
// Saves the text to the user settings file, an existing file backed up first; false,
// after the engine's error 241, when it could not be written.
bool FinishUserSettingsRebuild(SettingsFile& settings);

}  // namespace kelmor
