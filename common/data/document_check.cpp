/*
 * Tests a path step by step and words the first objection as a sentence, an empty string meaning
 * there is none. RefuseNoDocument turns that sentence into a logged error and takes the path out
 * of the history. ReportNoFileArgument asks only what kind of thing the path names, without the
 * tests of the content.
 */
#include "common/data/document_check.h"

#include <cerrno>
#include <filesystem>
#include <optional>
#include <system_error>

#include "common/data/document_history.h"
#include "common/data/message_log.h"
#include "common/data/settings_file.h"
#include "common/data/text_encoding.h"

namespace kelmor {

std::string SettingsDocumentProblem(const std::string& path) {
  std::error_code ec;
  // With ec given, a failed query returns false instead of throwing, so such a path counts as
  // missing.
  if (!std::filesystem::exists(path, ec)) return {};
  if (NamesNoFile(path)) return std::string(kNoFileText);
  const std::optional<std::string> bytes = ReadFileBytes(path);
  if (!bytes) return "The file can not be read: " + std::generic_category().message(errno) + ".";
  if (bytes->find_first_not_of(" \t\r\n") == std::string::npos)
    return "The file is empty, it is no document.";
  // Comes before the NUL test, since UTF-16 text usually holds NUL bytes ("A" is 41 00) and would
  // otherwise be reported as binary data.
  if (bytes->starts_with("\xFF\xFE") || bytes->starts_with("\xFE\xFF"))
    return "The file is UTF-16 text, it is no document (documents are Latin-1 or UTF-8).";
  if (bytes->find('\0') != std::string::npos) return std::string(kBinaryDataText);
  for (const std::string& line : SettingsLines(DecodeFileText(*bytes)))
    if (IsSectionLine(line)) return {};
  return "The file has no section header such as \"[Information]\", it is no document.";
}

bool RefuseNoDocument(const std::string& path, int number) {
  const std::string problem = SettingsDocumentProblem(path);
  if (problem.empty()) return false;
  AplMsg().AddMessage(mlError, number, path + ": " + problem);
  History().RemoveFromHistory(path);
  return true;
}

bool ReportNoFileArgument(const std::string& path) {
  if (!NamesNoFile(path)) return false;
  AplMsg().AddMessageOnce(mlError, 241, CannotOpenText(path));
  return true;
}

}  // namespace kelmor
