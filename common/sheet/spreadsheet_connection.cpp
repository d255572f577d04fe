#include "common/sheet/spreadsheet_connection.h"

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
  if (connection.empty()) connection = kDefaultOfficeConnection;
  return connection;
}

}  // namespace kelmor
