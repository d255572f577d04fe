/*
 * Decides which pipe or socket the office is reached on, and whether that connection may be used.
 * SpreadsheetConnection takes the first usable description from the identifier, the settings file
 * and the default pipe, with OfficeConnectionOf as the filter for the first two. The default
 * pipe's name is derived from the user id and a hash of the configuration folder, so programs
 * agree on it without exchanging anything. OfficeConnectionRefusal checks a chosen connection
 * separately and returns its reason as text.
 */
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
  // Without a ";" find gives npos and substr keeps the whole text. "uno:pipe,name=calc;urp"
  // becomes "pipe,name=calc".
  t = t.substr(0, t.find(';'));
  std::string lower = LowerAscii(t);
  if (!lower.starts_with("pipe,") && !lower.starts_with("socket,")) return "";
  return t;
}

namespace {

// The value of Key in a connection description ("socket,host=a,port=2"), "" when absent.
std::string ConnectionValue(std::string_view connection, std::string_view key) {
  // Takes one comma-separated part at a time; a part without "=", such as the leading "socket", is
  // passed over. The first match wins, and key must be in lower case because only the part's own
  // key is lowered.
  while (!connection.empty()) {
    const size_t comma = connection.find(',');
    const std::string_view part = connection.substr(0, comma);
    const size_t equals = part.find('=');
    if (equals != std::string_view::npos && LowerAscii(Trim(part.substr(0, equals))) == key)
      return Trim(part.substr(equals + 1));
    if (comma == std::string_view::npos) break;
    connection.remove_prefix(comma + 1);
  }
  return "";
}

// 127.0.0.0/8, ::1 and the name the system gives them.
bool IsLoopbackHost(const std::string& text) {
  const std::string host = LowerAscii(text);
  if (host == "localhost" || host == "::1" || host == "[::1]") return true;
  if (!host.starts_with("127.")) return false;
  int parts = 0, digits = 0, value = 0;
  // The added "." closes the last number, so all four go through the same check. "127.1" ends with
  // two parts and is not accepted, nor is a name such as "127.example".
  for (char c : host + ".") {
    if (c == '.') {
      if (digits == 0 || value > 255) return false;
      ++parts;
      digits = value = 0;
    } else if (c >= '0' && c <= '9' && digits < 3) {
      value = value * 10 + (c - '0');
      ++digits;
    } else {
      return false;
    }
  }
  return parts == 4;
}

}  // namespace

std::string OfficeConnectionRefusal(std::string_view connection, bool to_start) {
  // A pipe passes here whether or not the office is to be started.
  if (!LowerAscii(Trim(connection)).starts_with("socket,")) return "";
  const std::string setting = "The setting OleObject=" + Trim(connection);
  if (to_start)
    return setting +
           " names no running LibreOffice, and none is started on a network socket: any "
           "program that reaches the port could make it run programs as you. Start "
           "LibreOffice listening there yourself, or remove the setting to use the private pipe";
  const std::string host = ConnectionValue(connection, "host");
  if (!IsLoopbackHost(host))
    return setting + " is refused: " +
           (host.empty() ? std::string("it names no host") : "host " + host + " is not this computer") +
           ". An office is reached over a socket only on the loopback address (host=localhost "
           "or 127.0.0.1): the workbooks and results would go to whoever answers there";
  return "";
}

std::string OfficePipeName(unsigned uid, std::string_view profile_folder) {
  // FNV-1a: stable across builds and machines, and short enough for a socket path.
  std::uint64_t hash = 14695981039346656037ull;
  // The bytes are hashed as they stand, so two spellings of one folder would give two pipes;
  // DefaultOfficeConnection therefore resolves the folder first.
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
  // A relative XDG_CONFIG_HOME is passed over in favour of HOME, as it would depend on the working
  // folder.
  if (config && *config == '/')
    folder = config;
  else if (home && *home)
    folder = fs::path(home) / ".config";
  else
    folder = "/";
  std::error_code ec;
  // Resolves symbolic links as far as the path exists, so a folder that has not been created yet
  // still gets a stable name. On an error the path is only tidied as text.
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
  // An identifier such as "Excel.Application" gives "" above, and so the settings file is asked.
  if (connection.empty()) connection = OfficeConnectionOf(SettingsOleObject(ini_file));
  if (connection.empty()) connection = DefaultOfficeConnection();
  return connection;
}

}  // namespace kelmor
