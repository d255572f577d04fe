#include "common/data/file_backup.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

// A new file beside Target that no one else uses; -1 when the folder takes none.
int CreateTemporaryBeside(const fs::path& target, std::string& name) {
  static std::atomic<unsigned> counter{0};
  fs::path folder = target.parent_path();
  for (int attempt = 0; attempt < 100; ++attempt) {
    fs::path candidate =
        folder / ("." + target.filename().string() + "." + std::to_string(::getpid()) + "-" +
                  std::to_string(counter++) + ".tmp");
    int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) {
      name = candidate.string();
      return fd;
    }
    if (errno != EEXIST) return -1;
  }
  return -1;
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

int CopyToBackup(const std::string& file_name) {
  std::error_code ec;
  if (!fs::exists(file_name, ec)) return 0;
  std::optional<std::string> bytes = ReadFileBytes(file_name);
  if (!bytes) return -1;
  return WriteFileAtomic(BackupFileName(file_name), *bytes) ? 1 : -1;
}

bool WriteFileAtomic(const std::string& file_name, std::string_view bytes, std::string* reason) {
  auto fail = [reason](std::string why) {
    if (reason) *reason = std::move(why);
    return false;
  };
  auto fail_errno = [&fail](int error) {
    return fail(std::generic_category().message(error) + ".");
  };
  std::error_code ec;
  fs::path target(file_name);
  if (fs::is_symlink(target, ec)) {
    fs::path resolved = fs::canonical(target, ec);
    if (!ec) target = resolved;
  }
  struct stat old {};
  if (::stat(target.c_str(), &old) == 0 && !S_ISREG(old.st_mode)) return fail(std::string(kNoFileText));
  std::string temporary;
  int fd = CreateTemporaryBeside(target, temporary);
  if (fd < 0) return fail_errno(errno);
  int error = 0;
  if (::stat(target.c_str(), &old) == 0 && ::fchmod(fd, old.st_mode & 07777) != 0) error = errno;
  if (!error && (!WriteAll(fd, bytes) || ::fsync(fd) != 0)) error = errno;
  if (::close(fd) != 0 && !error) error = errno;
  if (!error && ::rename(temporary.c_str(), target.c_str()) != 0) error = errno;
  if (error) {
    ::unlink(temporary.c_str());
    return fail_errno(error);
  }
  SyncFolder(target.parent_path());
  return true;
}

int64_t FileModificationTime(const std::string& file_name) {
  struct stat st {};
  if (::stat(file_name.c_str(), &st) != 0) return 0;
  int64_t ns = static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
  return ns > 0 ? ns : 1;  // 0 and below mean "no file" to the callers
}

}  // namespace kelmor
