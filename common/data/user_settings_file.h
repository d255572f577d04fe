// The user settings file of a program with a temperature and pressure bar: the keys of
// section MainWnd that such programs share, and the frame of the writer "Save Now",
// which rebuilds the sections a program owns while every section and key it does not
// know stays as the file held it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "common/data/settings_file.h"

namespace kelmor {

inline constexpr std::string_view kMainWndSection = "MainWnd";

struct MainWndKeys {
  std::string T = "25";         // text of the temperature edit
  std::string P = "1";          // text of the pressure edit
  std::string Temp = "T[ C ]";  // caption of the temperature label: °C when it holds "C"
  bool SaveByExit = false;
  // Absent when the key is empty or no message level.
  std::optional<int> MsgFilter;
  // The user's fluid model (TFluidModel item); absent when the file lacks it, and then not
  // written either.
  std::optional<int> FluidModel;

  bool Celsius() const { return Temp.find('C') != std::string::npos; }
};

// Section MainWnd of the settings text loaded last, which stays the current section.
// False, with Values unchanged, when the section is missing. An empty T or P reads as
// EmptyT or EmptyP. A MsgFilter that is no message level (0 to 6) is not taken: a
// negative one would hide every error.
bool ReadMainWndKeys(SettingsFile& settings, MainWndKeys& values, std::string_view empty_t,
                     std::string_view empty_p);
// T, P, Temp, SaveByExit, MsgFilter (the information level when absent) and FluidModel,
// in this order, into the lines of the current section; the caller makes MainWnd current
// before and writes the section back after.
void WriteMainWndKeys(SettingsFile& settings, const MainWndKeys& values);

// Starts "Save Now": the engine holds the user settings file as it stands (nothing when
// it is missing) headed by a new Information block ("  " + CreatedBy, the program's name,
// the first line of the About text) in place of the old one, with backups off until the
// end.
void BeginUserSettingsRebuild(SettingsFile& settings, std::string_view created_by,
                              std::string_view about_first_line);
// Saves the text to the user settings file, an existing file backed up first; false,
// after the engine's error 241, when it could not be written.
bool FinishUserSettingsRebuild(SettingsFile& settings);

}  // namespace kelmor
