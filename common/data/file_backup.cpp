#include "common/data/file_backup.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <signal.h>
#include <time.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <filesystem>
#include <string>
#include <system_error>
#include <utility>

#include "common/data/text_encoding.h"

namespace kelmor {

namespace fs = std::filesystem;

namespace {

// Writes all bytes, retrying short writes; false on the first error (EFBIG, ENOSPC ...).
bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

// The name of a temporary file beside Target: "." + its name + "." + PID + "-" + N + ".tmp".
std::string TemporaryName(const fs::path& target, unsigned number) {
  return "." + target.filename().string() + "." + std::to_string(::getpid()) + "-" +
         std::to_string(number) + ".tmp";
}

// A new file beside Target that no one else uses, readable by the owner only until its
// mode is set; -1 when the folder takes none.
int CreateTemporaryBeside(const fs::path& target, std::string& name) {
  static std::atomic<unsigned> counter{0};
  fs::path folder = target.parent_path();
  for (int attempt = 0; attempt < 100; ++attempt) {
    fs::path candidate = folder / TemporaryName(target, counter++);
    int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd >= 0) {
      name = candidate.string();
      return fd;
    }
    if (errno != EEXIST) return -1;
  }
  return -1;
}

// The mode a new file gets from the process's file creation mask.
mode_t NewFileMode() {
  static const mode_t mode = [] {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return static_cast<mode_t>(0666 & ~mask);
  }();
  return mode;
}

void SyncFolder(const fs::path& folder);

// Whether Name is a temporary file of ReplaceFile's naming, and the process that made it.
bool IsTemporaryName(const std::string& name, pid_t& pid) {
  constexpr std::string_view kEnd = ".tmp";
  if (name.size() < 8 || name.front() != '.' || !name.ends_with(kEnd)) return false;
  const std::string_view stem = std::string_view(name).substr(0, name.size() - kEnd.size());
  const size_t dash = stem.rfind('-');
  const size_t dot = stem.rfind('.', dash);
  if (dash == std::string_view::npos || dot == std::string_view::npos || dot == 0) return false;
  const std::string_view pid_text = stem.substr(dot + 1, dash - dot - 1);
  const std::string_view number = stem.substr(dash + 1);
  auto digits = [](std::string_view t) {
    return !t.empty() && t.size() <= 10 &&
           std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; });
  };
  if (!digits(pid_text) || !digits(number)) return false;
  pid = static_cast<pid_t>(std::stoll(std::string(pid_text)));
  return pid > 0;
}

// When this program started [s since 1970]: a temporary file written before it by a
// process that is gone belongs to no save still running, also not to one of another
// machine on a shared folder, whose writing keeps the file's time recent.
const int64_t kProgramStart = static_cast<int64_t>(::time(nullptr));

bool IsOrphaned(pid_t pid, const struct stat& status) {
  if (pid == ::getpid() || status.st_mtim.tv_sec >= kProgramStart) return false;
  return ::kill(pid, 0) != 0 && errno == ESRCH;
}

// Writes Bytes to a new temporary file beside Target with the given mode and renames it
// to Target, which is never followed when it is a link: the link itself is replaced.
bool ReplaceFile(const fs::path& target, std::string_view bytes, mode_t mode, int& error) {
  error = 0;
  std::string temporary;
  int fd = CreateTemporaryBeside(target, temporary);
  if (fd < 0) {
    error = errno;
    return false;
  }
  if (::fchmod(fd, mode & 07777) != 0) error = errno;
  if (!error && (!WriteAll(fd, bytes) || ::fsync(fd) != 0)) error = errno;
  if (::close(fd) != 0 && !error) error = errno;
  if (!error && ::rename(temporary.c_str(), target.c_str()) != 0) error = errno;
  if (error) {
    ::unlink(temporary.c_str());
    return false;
  }
  SyncFolder(target.parent_path());
  return true;
}

void SyncFolder(const fs::path& folder) {
  int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);  // durability of the rename only; the data is already safe
  ::close(fd);
}

}  // namespace

std::string BackupFileName(std::string_view file_name) {
  size_t name_start = file_name.find_last_of("/\\");
  name_start = name_start == std::string_view::npos ? 0 : name_start + 1;
  size_t dot = file_name.rfind('.');
  if (dot == std::string_view::npos || dot < name_start) dot = file_name.size();
  std::string_view extension = file_name.substr(dot);
  std::string base(file_name.substr(0, dot));
  if (extension.size() < 2) return base + ".~";
  return base + ".~" + std::string(extension.substr(1));
}

int CopyToBackup(const std::string& file_name, std::string* reason) {
  auto fail = [reason](std::string why) {
    if (reason) *reason = std::move(why);
    return -1;
  };
  std::error_code ec;
  if (!fs::exists(file_name, ec)) return 0;
  struct stat document {};
  if (::stat(file_name.c_str(), &document) != 0) return fail(std::generic_category().message(errno) + ".");
  std::optional<std::string> bytes = ReadFileBytes(file_name);
  if (!bytes) return fail(NamesNoFile(file_name) ? std::string(kNoFileText)
                                                 : std::generic_category().message(errno) + ".");
  // The backup name is foreseeable, so anyone who may write the folder may have put a
  // link there: it is replaced, never written through, and the copy is no more readable
  // than the document.
  const fs::path backup(BackupFileName(file_name));
  struct stat old {};
  if (::lstat(backup.c_str(), &old) == 0 && !S_ISREG(old.st_mode) && !S_ISLNK(old.st_mode))
    return fail(backup.string() + ": " + std::string(kNoFileText));
  int error = 0;
  if (!ReplaceFile(backup, *bytes, document.st_mode, error))
    return fail(std::generic_category().message(error) + ".");
  return 1;
}

bool WriteFileAtomic(const std::string& file_name, std::string_view bytes, std::string* reason) {
  auto fail = [reason](std::string why) {
    if (reason) *reason = std::move(why);
    return false;
  };
  std::error_code ec;
  fs::path target(file_name);
  // A document opened through a link stays a link to the file written.
  if (fs::is_symlink(target, ec)) {
    fs::path resolved = fs::canonical(target, ec);
    if (!ec) target = resolved;
  }
  struct stat old {};
  const bool exists = ::stat(target.c_str(), &old) == 0;
  if (exists && !S_ISREG(old.st_mode)) return fail(std::string(kNoFileText));
  RemoveOrphanedTemporaryFiles(target.parent_path().string());
  int error = 0;
  if (!ReplaceFile(target, bytes, exists ? old.st_mode : NewFileMode(), error))
    return fail(std::generic_category().message(error) + ".");
  return true;
}

int RemoveOrphanedTemporaryFiles(const std::string& folder) {
  std::error_code ec;
  const fs::path path = folder.empty() ? fs::path(".") : fs::path(folder);
  int removed = 0;
  for (fs::directory_iterator it(path, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    pid_t pid = 0;
    struct stat status {};
    if (!IsTemporaryName(name, pid) || ::lstat(it->path().c_str(), &status) != 0) continue;
    if (!S_ISREG(status.st_mode) && !S_ISLNK(status.st_mode)) continue;
    if (IsOrphaned(pid, status) && ::unlink(it->path().c_str()) == 0) ++removed;
  }
  return removed;
}

FileStamp StampOfFile(const std::string& file_name) {
  struct stat st {};
  if (::stat(file_name.c_str(), &st) != 0) return {};
  return {true, static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec,
          static_cast<int64_t>(st.st_size), static_cast<uint64_t>(st.st_dev),
          static_cast<uint64_t>(st.st_ino)};
}

int64_t FileModificationTime(const std::string& file_name) {
  struct stat st {};
  if (::stat(file_name.c_str(), &st) != 0) return 0;
  int64_t ns = static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
  return ns > 0 ? ns : 1;  // 0 and below mean "no file" to the callers
}

}  // namespace kelmor
