// Where the running program's settings files lie.
#pragma once

#include <string_view>

namespace kelmor {

// The settings engine's file locations for the program: Kelmor.sys and the program
// settings file beside it, the user settings file in the documents folder's ".Kelmor".
void SetProgramFileLocations(std::string_view program_name);

}  // namespace kelmor
