#include "common/sheet/spreadsheet_connection.h"

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "common/data/settings_file.h"
#include "common/data/text_tools.h"

namespace kelmor {

std::string OfficeConnectionOf(std::string_view text) {
  std::string t = Trim(text);
  if (LowerAscii(t).starts_with("uno:")) t.erase(0, 4);
  t = t.substr(0, t.find(';'));
  std::string lower = LowerAscii(t);
  if (!lower.starts_with("pipe,") && !lower.starts_with("socket,")) return "";
  return t;
}

std::string OfficePipeName(unsigned uid, std::string_view profile_folder) {
  // FNV-1a: stable across builds and machines, and short enough for a socket path.
  std::uint64_t hash = 14695981039346656037ull;
  for (unsigned char c : profile_folder) {
    hash ^= c;
    hash *= 1099511628211ull;
  }
  char name[64];
  std::snprintf(name, sizeof name, "kelmor-office-%u-%016llx", uid,
                static_cast<unsigned long long>(hash));
  return name;
}

std::string DefaultOfficeConnection() {
  namespace fs = std::filesystem;
  // Where the office keeps the user's profile.
  fs::path folder;
  const char* config = std::getenv("XDG_CONFIG_HOME");
  const char* home = std::getenv("HOME");
  if (config && *config == '/')
    folder = config;
  else if (home && *home)
    folder = fs::path(home) / ".config";
  else
    folder = "/";
  std::error_code ec;
  fs::path resolved = fs::weakly_canonical(folder, ec);
  if (ec) resolved = folder.lexically_normal();
  std::string text = resolved.string();
  while (text.size() > 1 && text.back() == '/') text.pop_back();
  return "pipe,name=" + OfficePipeName(static_cast<unsigned>(::getuid()), text);
}

std::string SettingsOleObject(const std::string& ini_file) {
  if (ini_file.empty()) return "";
  SettingsFile settings;
  settings.NoBackup = true;
  if (settings.LoadSettingsFile(ini_file) != 1) return "";
  if (settings.ReadSection("EXCEL") <= 0) return "";
  return Trim(settings.ReadValue("OleObject"));
}

std::string SpreadsheetConnection(std::string_view identifier, const std::string& ini_file) {
  std::string connection = OfficeConnectionOf(identifier);
  if (connection.empty()) connection = OfficeConnectionOf(SettingsOleObject(ini_file));
  if (connection.empty()) connection = DefaultOfficeConnection();
  return connection;
}

}  // namespace kelmor
