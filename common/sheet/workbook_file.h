// What stands in the way of reading or writing a workbook's file, in words for a message,
// so that a failure names its cause (no space, a read-only file system, a read-only file,
// no permission, an empty file) instead of blaming the workbook.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace kelmor {

// What is known of a file and the file system that holds it.
struct FileFacts {
  bool exists = false;
  std::uintmax_t size = 0;    // [bytes]
  bool writable_bits = true;  // the file has a write permission bit at all
  bool may_write = true;      // this user may write the file and its folder
  bool read_only_mount = false;
  std::optional<std::uintmax_t> free_space;  // [bytes] for this user; unknown when empty
};

FileFacts FactsOf(const std::string& path);

// What keeps a save of the file from succeeding; "" when nothing is found.
std::string WriteProblemOf(const FileFacts& facts);
// Why the office could not open the file: a file system without the little room that
// opening needs (a lock file beside it); "" when nothing is found.
std::string OpenProblemOf(const FileFacts& facts);

std::string WriteProblem(const std::string& path);
std::string OpenProblem(const std::string& path);

}  // namespace kelmor
