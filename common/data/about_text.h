// The About text of the running program. Its first line also opens the Information
// block of user settings files and documents.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kelmor {

// The lines of the About text.
std::vector<std::string>& AboutText();
// Line 0 of the About text; empty before FillAbout.
std::string AboutFirstLine();
// The About text from the program's title and the files it works with: program,
// database, reference file, system and user settings files, help.
void FillAbout(std::string_view title);

}  // namespace kelmor
