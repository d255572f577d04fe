// The settings engine: every configuration file and most documents of the suite are
// read and written through it. It holds one cached file and one current section; a
// section is written back in place, so keys, comments and sections the program does
// not know survive a save.
//
// File text: "[Name]" section lines, body lines "key=value" written with a two-blank
// indent and read trimmed, grid rows as TAB-joined cells; lines before the first
// section line form the nameless section. A key matches a line whose trimmed text
// begins with key + "=" (so 'T' does not match 'Temp=5'); a section begins at the
// first line whose trimmed text begins with "[" + Name + "]" and ends before the next
// line whose trimmed text begins with "[" and ends with "]".
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kelmor {

// Placement of a window in pixels, as the "Maximized", "Left", "Top", "Width" and
// "Height" keys hold it.
struct FormPlacement {
  std::string Name;  // the section used when none is given
  bool Maximized = false;
  int Left = 0, Top = 0, Width = 0, Height = 0;
};

// A font as the "FontName", "FontSize", "FontColor" and "FontStyle" keys hold it.
struct FontSettings {
  std::string Name;
  int Size = 0;       // [pt]
  int32_t Color = 0;  // BGR colour value (red in the low byte), as files store it
  bool Bold = false, Italic = false, Underline = false, StrikeOut = false;
};

// Column widths and default row height of a grid view in pixels ("CW00".., "RH").
struct GridLayout {
  std::string Name;  // the section used when none is given
  std::vector<int> ColWidths;
  int DefaultRowHeight = 0;
};

// A line that would read as a section header ("[Name]" from its first column, no TAB),
// and so would end the section it is written in.
bool IsSectionLine(std::string_view line);
// Line as a section's body holds it: a line that would read as a section header (a
// one-column grid row "[x]") gets a blank before it; bodies are read trimmed.
std::string SectionBodyLine(std::string_view line);

// The lines of a settings text: CR, LF or both end a line; empty lines are dropped; a
// last line without a line end counts.
std::vector<std::string> SettingsLines(std::string_view text);

// "0x" and eight upper-case hexadecimal digits of a colour value.
std::string ColorText(int32_t color);

class SettingsFile {
 public:
  SettingsFile();

  // Forgets the cache: no file, no section.
  void ResetSettings();
  // 1 loaded or still cached (the file is reread only when it changed); 0 file missing;
  // -1 not readable (error 241). A missing or unreadable file leaves an empty cache.
  int LoadSettingsFile(const std::string& file_name);
  // Backs an existing file up, then writes Lines (Latin-1, CR LF) through a temporary
  // file. 1, or -1 with error 241 and the old file untouched.
  int SaveSettingsFile(const std::string& file_name);

  // Makes Name the current section: the count of its lines in SectionLines, header
  // included; 0 when absent (SectionLines then holds only the header, ready for
  // writing); 1 at once when Name is already current and present. "*" means all lines,
  // "" the lines before the first section line.
  int ReadSection(std::string_view name);
  // The text after the first "=" of the first line of SectionLines that matches Key;
  // empty when none.
  std::string ReadValue(std::string_view key) const;
  // Replaces the first line matching Key (trimmed) by Key "=" Value and returns its
  // index; else appends the line and returns 0.
  int WriteValue(std::string_view key, std::string_view value);
  // Line range of the section in Lines, both -1 when absent; true when a later
  // section line closed it.
  bool FindSection(std::string_view name, int& first, int& last) const;
  // Puts SectionLines back in place of the section, or appends them as a new section.
  void WriteSection(std::string_view name);
  // Removes the section's header and body from Lines; nothing for "" or "*" or a
  // section that is absent.
  void DeleteSection(std::string_view name);
  // Appends "[" + Name + "]" and Body, line for line without indentation (grid rows), but
  // as SectionBodyLine keeps them in the section.
  void AppendSection(std::string_view name, const std::vector<std::string>& body);
  // The file to its backup name, unless NoBackup: 1 copied, 0 nothing to do, -1 failed
  // (a warning 241 says why).
  int BackupFile(const std::string& file_name) const;

  // Section empty: the grid's or form's Name.
  void ReadGridLayout(GridLayout& grid, std::string_view section);
  void WriteGridLayout(const GridLayout& grid, std::string_view section);
  void WriteFormPlacement(const FormPlacement& form, std::string_view section);
  // Applied also when the section is missing (the form then goes to 0, 0). Screen size
  // [px] bounds the position.
  void ReadFormPlacement(FormPlacement& form, std::string_view section, int screen_width,
                         int screen_height);
  void WriteFont(const FontSettings& font, std::string_view section);
  void ReadFont(FontSettings& font, std::string_view section);

  // AppDir from ApplicationFolder(); SystemFile, AppIniFile and UserFile from them and
  // from the user's documents folder (empty when unknown: the user file then lies
  // beside the program). Creates the documents' ".Kelmor" folder when missing.
  void SetFileLocations(std::string_view program_name, std::string_view documents_folder);
  // Appends the block that opens user settings files and documents: "[Information]",
  // "  " + CreatedBy (e.g. "Created by Kelmor Equilibrium:"), "  " + the program's
  // name, "  " + AboutFirstLine.
  void AddInformationBlock(std::string_view created_by, std::string_view about_first_line);

  std::vector<std::string> Lines;         // the cached file, one entry per non-empty line
  std::vector<std::string> SectionLines;  // the current section, header first, as in the file
  std::string FileName;
  int64_t FileAge = 0;         // FileModificationTime of the cached file
  std::string Section = "\t";  // no section name matches it
  bool NoBackup = false;

  std::string ProgramName;  // file name of the running program, e.g. "Brantel"
  std::string AppDir;       // folder of the running program, with a trailing "/"
  std::string SystemFile;   // AppDir + "Kelmor.sys"
  std::string AppIniFile;   // AppDir + ProgramName + ".ini"
  std::string UserFile;     // <documents>/.Kelmor/ProgramName.usr
  std::string HelpIndexPath;

  // Called with the file name after the settings text window saved a file.
  std::function<void(const std::string&)> OnSettingsSaved;

 private:
  void ClearCache();
  // The current section must be read again: Lines changed beneath it.
  void ForgetSection();

  bool section_found_ = false;  // whether Section is in Lines
};

// The settings engine of the running program.
SettingsFile& AplStgs();

}  // namespace kelmor
