// The lock file that an office keeps beside a workbook it has open (".~lock.NAME#"): who
// holds the workbook, so that a message can name them instead of blaming the file.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kelmor {

struct OfficeLock {
  std::string User;  // the name the office's user gave, else the login name
  std::string Host;
  std::string Since;  // as the office wrote it, "13.12.2026 02:40"
  std::string Login;
  std::string Profile;  // the office profile's URL, "file:///home/ann/.config/libreoffice/4"
};

// The lock file's path for a workbook's path.
std::string OfficeLockPath(const std::string& workbook);
// The fields of a lock file's text: "Name,login,host,date,profile;"; empty when the text
// is no lock.
std::optional<OfficeLock> ParseOfficeLock(std::string_view text);
// The lock beside Workbook, if any.
std::optional<OfficeLock> FindOfficeLock(const std::string& workbook);
// "P.ods is locked by ann on lab7 since 13.12.2026 02:40"
std::string LockedMessage(const std::string& workbook, const OfficeLock& lock);

// The lock was written by this user on this computer.
bool IsOwnLock(const OfficeLock& lock);
// An office process of this user runs on the profile (URL as a lock names it); the default
// profile is the one of HOME and XDG_CONFIG_HOME. Proc is the process folder to look in.
bool OfficeRunsOnProfile(const std::string& profile_url, const std::string& proc = "/proc");

}  // namespace kelmor
