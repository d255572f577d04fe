#include "common/sheet/workbook_file.h"

#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

namespace kelmor {

namespace {

// Room that opening needs (a lock file), and a save besides two copies of the file (the office
// writes the new one before the old one goes).
constexpr std::uintmax_t kSpareBytes = 64u << 10;

}  // namespace

FileFacts FactsOf(const std::string& path) {
  FileFacts facts;
  const std::filesystem::path file(path);
  const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0) {
    facts.exists = true;
    facts.size = static_cast<std::uintmax_t>(st.st_size);
    facts.writable_bits = (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0;
    facts.may_write = ::access(path.c_str(), W_OK) == 0;
  }
  // Nothing is known of a folder that is not there.
  if (::access(folder.c_str(), F_OK) != 0) return facts;
  facts.may_write = facts.may_write && ::access(folder.c_str(), W_OK) == 0;
  struct statvfs fs {};
  if (::statvfs(folder.c_str(), &fs) == 0) {
    facts.read_only_mount = (fs.f_flag & ST_RDONLY) != 0;
    facts.free_space = static_cast<std::uintmax_t>(fs.f_bavail) * fs.f_frsize;
  }
  return facts;
}

std::string WriteProblemOf(const FileFacts& facts) {
  if (facts.read_only_mount) return "the file system that holds it is mounted read-only";
  if (!facts.may_write)
    return facts.exists && !facts.writable_bits
               ? "the file is read-only"
               : "you have no permission to write it or its folder";
  if (facts.free_space && *facts.free_space < 2 * facts.size + kSpareBytes)
    return "no space is left on the file system that holds it";
  return "";
}

std::string OpenProblemOf(const FileFacts& facts) {
  if (facts.free_space && *facts.free_space < kSpareBytes)
    return "no space is left on the file system that holds it (LibreOffice needs a little to "
           "open a file)";
  return "";
}

std::string WriteProblem(const std::string& path) {
  return WriteProblemOf(FactsOf(path));
}

std::string OpenProblem(const std::string& path) {
  return OpenProblemOf(FactsOf(path));
}

}  // namespace kelmor
