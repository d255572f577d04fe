#include "common/data/settings_file.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "common/data/file_backup.h"
#include "common/data/message_log.h"
#include "common/data/text_encoding.h"
#include "common/data/text_tools.h"

namespace kelmor {

namespace fs = std::filesystem;

namespace {

bool BeginsWith(std::string_view line, std::string_view prefix) {
  return TrimView(line).starts_with(prefix);
}

// A section begins at its own header line only, never at a body line that starts with it
// ("[Records]x"): such a line does not end the section it is in either.
bool IsHeaderOf(std::string_view line, std::string_view header) {
  return IsSectionLine(line) && TrimView(line) == header;
}

std::string Header(std::string_view name) {
  return "[" + std::string(name) + "]";
}

std::string ColumnWidthKey(size_t column) {
  return (column <= 9 ? "CW0" : "CW") + std::to_string(column);
}

}  // namespace

// The one rule for where a section ends, used by reading and by write-back alike, so
// that a body line such as "[0]: reference" never cuts a section short. A header starts
// its line and holds no TAB: an indented value ("  [Records]") and a grid row such as
// "[1] first<TAB>T [K]" stay in their section.
bool IsSectionLine(std::string_view line) {
  return line.starts_with('[') && TrimView(line).ends_with(']') &&
         line.find('\t') == std::string_view::npos;
}

std::string SectionBodyLine(std::string_view line) {
  return IsSectionLine(line) ? " " + std::string(line) : std::string(line);
}

std::vector<std::string> SettingsLines(std::string_view text) {
  std::vector<std::string> lines;
  std::string line;
  for (char c : text) {
    if (c == '\r' || c == '\n') {
      if (!line.empty()) lines.push_back(std::move(line));
      line.clear();
    } else {
      line += c;
    }
  }
  if (!line.empty()) lines.push_back(std::move(line));
  return lines;
}

std::string ColorText(int32_t color) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  auto bits = static_cast<uint32_t>(color);
  std::string text = "0x00000000";
  for (int i = 9; i >= 2; --i, bits >>= 4) text[i] = kDigits[bits & 0xF];
  return text;
}

SettingsFile::SettingsFile() {
  AppDir = ApplicationFolder();
  if (AppDir.empty() || AppDir.back() != '/') AppDir += '/';
  SystemFile = AppDir + "Kelmor.sys";
}

void SettingsFile::ClearCache() {
  Lines.clear();
  SectionLines.clear();
  Section.clear();
  section_found_ = false;
}

void SettingsFile::ForgetSection() {
  SectionLines.clear();
  Section.clear();
  section_found_ = false;
}

void SettingsFile::ResetSettings() {
  ClearCache();
  FileName = "~";
  Section = "~";
  FileAge = 0;
}

int SettingsFile::LoadSettingsFile(const std::string& file_name) {
  std::error_code ec;
  bool exists = fs::exists(file_name, ec);
  if (!exists && !ec) {
    // The text of the file loaded before must not pass for this one's.
    ClearCache();
    FileName = file_name;
    FileAge = 0;
    return 0;
  }
  int64_t age = FileModificationTime(file_name);
  if (file_name == FileName && FileAge > 0 && age == FileAge) return 1;
  std::optional<std::string> bytes = ReadFileBytes(file_name);
  ClearCache();
  FileName = file_name;
  FileAge = 0;
  if (!bytes) {
    // Every reader at start-up loads the user file: one unreadable file, one message.
    AplMsg().AddMessageOnce(mlError, 241, CannotOpenText(file_name));
    return -1;
  }
  // A settings text holds no NUL: such a file is binary or damaged, and reading round
  // it would save a different file.
  if (bytes->find('\0') != std::string::npos) {
    AplMsg().AddMessageOnce(mlError, 241, CannotOpenText(file_name) + " " + std::string(kBinaryDataText));
    return -1;
  }
  Lines = SettingsLines(DecodeFileText(*bytes));
  FileAge = age;
  return 1;
}

int SettingsFile::SaveSettingsFile(const std::string& file_name) {
  std::error_code ec;
  if (fs::exists(file_name, ec)) BackupFile(file_name);
  std::string text;
  // Each entry is one line of the file, whoever put it there.
  for (const std::string& line : Lines) {
    text += OneLineText(line);
    text += "\r\n";
  }
  std::string reason;
  if (!WriteFileAtomic(file_name, EncodeFileText(text), &reason)) {
    AplMsg().AddMessage(mlError, 241, file_name + " can not be saved ! " + reason);
    return -1;
  }
  return 1;
}

int SettingsFile::ReadSection(std::string_view name) {
  if (!Section.empty() && name == Section) return section_found_ ? 1 : 0;
  Section = std::string(name);
  SectionLines.clear();
  section_found_ = false;
  if (name == "*") {
    SectionLines = Lines;
    section_found_ = true;
    return static_cast<int>(SectionLines.size());
  }
  const bool nameless = name.empty();
  const std::string header = Header(name);
  bool inside = nameless;
  for (const std::string& line : Lines) {
    if (inside) {
      if (IsSectionLine(line)) break;
    } else if (IsHeaderOf(line, header)) {
      inside = true;
    }
    if (inside) SectionLines.push_back(line);
  }
  section_found_ = !SectionLines.empty();
  if (section_found_ || nameless) return static_cast<int>(SectionLines.size());
  SectionLines.push_back(header);
  return 0;
}

std::string SettingsFile::ReadValue(std::string_view key) const {
  const std::string prefix = std::string(key) + "=";
  for (const std::string& line : SectionLines) {
    std::string_view t = TrimView(line);
    if (t.starts_with(prefix)) return std::string(t.substr(t.find('=') + 1));
  }
  return {};
}

int SettingsFile::WriteValue(std::string_view key, std::string_view value) {
  // The key goes in trimmed, so that the line it writes is the line it matches; a value
  // goes on one line, so that it cannot end its section or add lines of its own.
  const std::string prefix = Trim(OneLineText(key)) + "=";
  const std::string line = prefix + OneLineText(value);
  for (size_t i = 0; i < SectionLines.size(); ++i) {
    if (BeginsWith(SectionLines[i], prefix)) {
      SectionLines[i] = line;
      return static_cast<int>(i);
    }
  }
  SectionLines.push_back(line);
  return 0;
}

bool SettingsFile::FindSection(std::string_view name, int& first, int& last) const {
  first = last = -1;
  const int count = static_cast<int>(Lines.size());
  if (count == 0) return false;
  if (name == "*") {
    first = 0;
    last = count - 1;
    return false;
  }
  if (name.empty()) {
    if (!IsSectionLine(Lines[0])) first = 0;
  } else {
    const std::string header = Header(name);
    for (int i = 0; i < count && first < 0; ++i)
      if (IsHeaderOf(Lines[i], header)) first = i;
  }
  if (first < 0) return false;
  for (int i = first + 1; i < count; ++i) {
    if (IsSectionLine(Lines[i])) {
      last = i - 1;
      return true;
    }
  }
  last = count - 1;
  return false;
}

void SettingsFile::DeleteSection(std::string_view name) {
  if (name.empty() || name == "*") return;
  int first = -1, last = -1;
  FindSection(name, first, last);
  if (first < 0) return;
  Lines.erase(Lines.begin() + first, Lines.begin() + last + 1);
  ForgetSection();
}

void SettingsFile::AppendSection(std::string_view name, const std::vector<std::string>& body) {
  Lines.push_back(Header(name));
  for (const std::string& line : body) Lines.push_back(SectionBodyLine(line));
  ForgetSection();
}

void SettingsFile::WriteSection(std::string_view name) {
  const bool all = name == "*";
  const bool nameless = name.empty();
  std::vector<std::string> block;
  block.reserve(SectionLines.size());
  for (size_t i = 0; i < SectionLines.size(); ++i) {
    const std::string& line = SectionLines[i];
    bool header = i == 0 && !nameless;
    block.push_back(all || header || line.starts_with("  ") ? line : "  " + line);
  }
  int first = -1, last = -1;
  FindSection(name, first, last);
  auto at = Lines.end();
  if (first >= 0) {
    at = Lines.erase(Lines.begin() + first, Lines.begin() + last + 1);
  } else if (nameless) {
    at = Lines.begin();  // at the end it would become part of the last section
  }
  Lines.insert(at, block.begin(), block.end());
  if (name == Section) section_found_ = !block.empty();
}

int SettingsFile::BackupFile(const std::string& file_name) const {
  if (NoBackup) return 0;
  std::string reason;
  const int copied = CopyToBackup(file_name, &reason);
  // The save goes on: the new text is written whole or not at all in any case. (A
  // document that is no file is refused by the save itself.)
  if (copied < 0 && IsRegularFile(file_name))
    AplMsg().AddMessage(mlWarning, 241, BackupFileName(file_name) + " can not be saved ! " + reason);
  return copied;
}

void SettingsFile::ReadGridLayout(GridLayout& grid, std::string_view section) {
  if (ReadSection(section.empty() ? grid.Name : section) <= 0) return;
  for (size_t n = 0; n < grid.ColWidths.size(); ++n) {
    int width = TextToInt(ReadValue(ColumnWidthKey(n)));
    if (width > 0) grid.ColWidths[n] = width;
  }
  int height = TextToInt(ReadValue("RH"));
  if (height > 1) grid.DefaultRowHeight = height;
}

void SettingsFile::WriteGridLayout(const GridLayout& grid, std::string_view section) {
  std::string name(section.empty() ? grid.Name : section);
  ReadSection(name);
  for (size_t n = 0; n < grid.ColWidths.size(); ++n)
    WriteValue(ColumnWidthKey(n), std::to_string(grid.ColWidths[n]));
  WriteValue("RH", std::to_string(grid.DefaultRowHeight));
  WriteSection(name);
}

void SettingsFile::WriteFormPlacement(const FormPlacement& form, std::string_view section) {
  std::string name(section.empty() ? form.Name : section);
  ReadSection(name);
  if (form.Maximized) {
    WriteValue("Maximized", "1");
  } else {
    WriteValue("Maximized", "0");
    WriteValue("Left", std::to_string(form.Left));
    WriteValue("Top", std::to_string(form.Top));
    WriteValue("Width", std::to_string(form.Width));
    WriteValue("Height", std::to_string(form.Height));
  }
  WriteSection(name);
}

void SettingsFile::ReadFormPlacement(FormPlacement& form, std::string_view section,
                                     int screen_width, int screen_height) {
  ReadSection(section.empty() ? form.Name : section);
  if (ReadValue("Maximized") == "1") {
    form.Maximized = true;
    return;
  }
  form.Maximized = false;
  // Keeps at least 100 px of the window on the screen.
  auto bound = [](int value, int limit) { return std::max(0, std::min(value, limit)); };
  form.Left = bound(TextToInt(ReadValue("Left")), screen_width - 100);
  form.Top = bound(TextToInt(ReadValue("Top")), screen_height - 100);
  int width = TextToInt(ReadValue("Width"));
  int height = TextToInt(ReadValue("Height"));
  if (width > 32) form.Width = width;
  if (height > 32) form.Height = height;
  if (form.Width > 1024) form.Width = 1024;
}

void SettingsFile::WriteFont(const FontSettings& font, std::string_view section) {
  ReadSection(section);
  int style = font.Underline || font.StrikeOut ? 0 : (font.Bold ? 1 : 0) + (font.Italic ? 2 : 0);
  WriteValue("FontName", font.Name);
  WriteValue("FontSize", std::to_string(font.Size));
  WriteValue("FontColor", ColorText(font.Color));
  WriteValue("FontStyle", std::to_string(style));
  WriteSection(section);
}

void SettingsFile::ReadFont(FontSettings& font, std::string_view section) {
  if (ReadSection(section) <= 0) return;
  std::string name = ReadValue("FontName");
  if (!name.empty()) font.Name = name;
  int size = TextToInt(ReadValue("FontSize"));
  if (size != 0) font.Size = size;
  std::string color = ReadValue("FontColor");
  if (color.starts_with("0x"))
    font.Color = HexToInt(color);
  else if (!color.empty() && color.find("0x") == std::string::npos)
    font.Color = TextToColor(color);
  int style = TextToInt(ReadValue("FontStyle"));
  if (style >= 1 && style <= 3) {
    font.Bold = (style & 1) != 0;
    font.Italic = (style & 2) != 0;
    font.Underline = font.StrikeOut = false;
  }
}

void SettingsFile::SetFileLocations(std::string_view program_name,
                                    std::string_view documents_folder) {
  ProgramName = std::string(program_name);
  AppDir = ApplicationFolder();
  if (AppDir.empty() || AppDir.back() != '/') AppDir += '/';
  SystemFile = AppDir + "Kelmor.sys";
  AppIniFile = AppDir + ProgramName + ".ini";
  UserFile = AppDir + ProgramName + ".usr";
  if (documents_folder.empty()) return;
  std::string folder(documents_folder);
  if (folder.back() != '/') folder += '/';
  folder += ".Kelmor/";
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (fs::is_directory(folder, ec)) UserFile = folder + ProgramName + ".usr";
}

void SettingsFile::AddInformationBlock(std::string_view created_by,
                                       std::string_view about_first_line) {
  Lines.push_back("[Information]");
  Lines.push_back("  " + std::string(created_by));
  Lines.push_back("  " + ProgramName);
  Lines.push_back("  " + std::string(about_first_line));
}

SettingsFile& AplStgs() {
  static SettingsFile engine;
  return engine;
}

}  // namespace kelmor
