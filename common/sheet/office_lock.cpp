/*
 * Finds out who holds a workbook open, and whether an office process of this user runs on a given
 * profile. The first answer goes from the workbook's path to the lock file beside it, its decoded
 * text and the parsed record, which the message and the ownership test then read. The second uses
 * no lock file: it walks the process folder and compares command lines.
 */
#include "common/sheet/office_lock.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "common/data/text_encoding.h"
#include "common/data/text_tools.h"

namespace kelmor {

std::string OfficeLockPath(const std::string& workbook) {
  const std::filesystem::path path(workbook);
  return (path.parent_path() / (".~lock." + path.filename().string() + "#")).string();
}

std::optional<OfficeLock> ParseOfficeLock(std::string_view text) {
  // Only the text before the first ";" is read; without one there is no record.
  const size_t end = text.find(';');
  if (end == std::string_view::npos) return std::nullopt;
  std::vector<std::string> fields;
  std::string field;
  for (char c : text.substr(0, end)) {
    if (c == ',') {
      fields.push_back(Trim(field));
      field.clear();
    } else {
      field += c;
    }
  }
  fields.push_back(Trim(field));
  // Four fields are required, and one of the first two must be filled: in ",ann,pc1,noon;" the
  // second field, ann, stands in for the empty first one.
  if (fields.size() < 4 || (fields[0].empty() && fields[1].empty())) return std::nullopt;
  return OfficeLock{fields[0].empty() ? fields[1] : fields[0], fields[2], fields[3], fields[1],
                    fields.size() > 4 ? fields[4] : std::string()};
}

// A missing, unreadable or malformed lock file gives the same empty answer.
std::optional<OfficeLock> FindOfficeLock(const std::string& workbook) {
  const std::string path = OfficeLockPath(workbook);
  if (!IsRegularFile(path)) return std::nullopt;
  const std::optional<std::string> bytes = ReadFileBytes(path);
  if (!bytes) return std::nullopt;
  return ParseOfficeLock(DecodeFileText(*bytes));
}

std::string LockedMessage(const std::string& workbook, const OfficeLock& lock) {
  return std::filesystem::path(workbook).filename().string() + " is locked by " + lock.User +
         " on " + lock.Host + " since " + lock.Since;
}

bool IsOwnLock(const OfficeLock& lock) {
  // Zeroed and passed one byte short, so the name stays terminated even when it is cut off.
  char host[256] = {};
  if (::gethostname(host, sizeof host - 1) != 0) return false;
  const passwd* user = ::getpwuid(::getuid());
  return user && lock.Login == user->pw_name && lock.Host == host;
}

namespace {

std::string WithoutTrailingSlash(std::string url) {
  while (url.size() > 1 && url.back() == '/') url.pop_back();
  return url;
}

// The profile the office takes when none is named.
std::string DefaultProfileUrl() {
  // A relative or empty XDG_CONFIG_HOME is passed over for .config under HOME.
  const char* config = std::getenv("XDG_CONFIG_HOME");
  const char* home = std::getenv("HOME");
  std::string folder = config && *config == '/' ? config
                       : home && *home          ? std::string(home) + "/.config"
                                                : std::string();
  return "file://" + WithoutTrailingSlash(folder) + "/libreoffice/4";
}

}  // namespace

bool OfficeRunsOnProfile(const std::string& profile_url, const std::string& proc) {
  namespace fs = std::filesystem;
  const std::string wanted = WithoutTrailingSlash(profile_url);
  const std::string option = "-env:UserInstallation=";
  std::error_code ec;
  // A folder that cannot be opened makes an empty loop, and the answer is false.
  for (const fs::directory_entry& entry : fs::directory_iterator(proc, ec)) {
    struct stat st {};
    if (::stat(entry.path().c_str(), &st) != 0 || st.st_uid != ::getuid()) continue;
    std::ifstream file(entry.path() / "cmdline", std::ios::binary);
    const std::string cmdline((std::istreambuf_iterator<char>(file)),
                              std::istreambuf_iterator<char>());
    std::vector<std::string> args;
    for (size_t start = 0; start < cmdline.size();) {
      const size_t end = cmdline.find('\0', start);
      args.push_back(cmdline.substr(start, end - start));
      if (end == std::string::npos) break;
      start = end + 1;
    }
    if (args.empty() || !args[0].ends_with("soffice.bin")) continue;
    std::string profile = DefaultProfileUrl();
    // The last such option wins, and a process without one counts as running on the default
    // profile.
    for (const std::string& a : args)
      if (a.starts_with(option)) profile = a.substr(option.size());
    // Both sides lose their trailing slashes, so a profile written with one still matches.
    if (WithoutTrailingSlash(profile) == wanted) return true;
  }
  return false;
}

}  // namespace kelmor
