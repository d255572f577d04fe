#include "common/sheet/office_lock.h"

#include <filesystem>
#include <vector>

#include "common/data/text_encoding.h"
#include "common/data/text_tools.h"

namespace kelmor {

std::string OfficeLockPath(const std::string& workbook) {
  const std::filesystem::path path(workbook);
  return (path.parent_path() / (".~lock." + path.filename().string() + "#")).string();
}

std::optional<OfficeLock> ParseOfficeLock(std::string_view text) {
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
  if (fields.size() < 4 || (fields[0].empty() && fields[1].empty())) return std::nullopt;
  return OfficeLock{fields[0].empty() ? fields[1] : fields[0], fields[2], fields[3]};
}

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

}  // namespace kelmor
