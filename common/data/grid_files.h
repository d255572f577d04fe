// The grid text file, shared by every table of the suite and by the database file: one
// line per grid row, row 0 included; the cells of a row, column 0 first, joined by TAB;
// every line ended by CR LF; Latin-1. No quoting: cells never hold TAB, CR or LF.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/data/settings_file.h"
#include "common/data/string_grid.h"

namespace kelmor {

// The cells of one row joined by TAB, the line of a grid file or grid section.
std::string GridRowText(const StringGrid& grid, int row);
// Every row's line, row 0 first: the body of a grid section.
std::vector<std::string> GridRowTexts(const StringGrid& grid);
// The file text of the grid (UTF-8, before the Latin-1 encoding of the file).
std::string GridFileText(const StringGrid& grid);

// Backs an existing file up (unless the settings engine's NoBackup is set), then
// replaces it through a temporary file. 1, or -1 when the file cannot be written (the
// old file then stays as it was); the caller shows "File can not be saved" with the file
// and Reason (WriteFileAtomic's).
int SaveGridToFile(const StringGrid& grid, const std::string& file_name,
                   std::string* reason = nullptr);
// The box text of a table that was not saved: "File can not be saved", the file and why.
std::string FileNotSavedText(const std::string& file_name, const std::string& reason);

// Lines to rows from StartRow on, cells to columns from StartCol on, untrimmed; CR is
// dropped and text after the last LF is not read; a TAB at the end of a line opens no
// further cell. Rows are added as needed, columns only with GrowCols (else cells beyond
// the last column are dropped); the grid never shrinks and cells the file does not reach
// keep their text. The row after the last line read, or -1 when the file does not exist
// or cannot be read.
int LoadGridFromFile(const std::string& file_name, int start_col, StringGrid& grid, bool grow_cols,
                     int start_row);
// The same from a file's text already decoded.
int LoadGridFromText(std::string_view text, int start_col, StringGrid& grid, bool grow_cols,
                     int start_row);

// Appends the grid as section Section to the settings text in memory: row 0 included,
// cells joined by TAB, no indentation. The caller saves the file.
void SaveGridToSection(const StringGrid& grid, std::string_view section,
                       SettingsFile& settings = AplStgs());

// Replaces the grid by the TAB rows of a settings section (the section's first row is
// grid row 0), cells trimmed; the grid keeps the widths of the columns it had. A missing
// section leaves the grid as it was: false.
bool LoadGridFromSection(StringGrid& grid, std::string_view section,
                         SettingsFile& settings = AplStgs());

}  // namespace kelmor
