/*
 * Turns arbitrary texts into worksheet names that are valid and distinct. DistinctSheetNames
 * cleans each name with ValidSheetName, then lets FreeSheetName number it against the names
 * already chosen, so earlier entries keep their form.
 */
#include "common/sheet/sheet_name.h"

#include <algorithm>

#include "common/data/text_tools.h"

namespace kelmor {

namespace {

bool IsContinuationByte(char c) {
  return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

}  // namespace

std::string FirstCharacters(std::string_view text, int limit) {
  int count = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    // Bytes of the form 10xxxxxx continue a character, so only lead bytes count. For "aéb" and
    // limit 2 the cut falls at byte 3, before "b".
    if (IsContinuationByte(text[i])) continue;
    if (count == limit) return std::string(text.substr(0, i));
    ++count;
  }
  return std::string(text);
}

std::string ValidSheetName(std::string_view name) {
  std::string valid = Trim(name);
  for (char& c : valid)
    if (std::string_view("[]*?:/\\").find(c) != std::string_view::npos) c = '_';
  while (!valid.empty() && valid.front() == '\'') valid.erase(valid.begin());
  // The cut comes before the trailing apostrophes are removed, since it can leave one at the new
  // end.
  valid = FirstCharacters(valid, kSheetNameLimit);
  while (!valid.empty() && valid.back() == '\'') valid.pop_back();
  return Trim(valid);
}

bool SheetNameTaken(const std::vector<std::string>& names, std::string_view name) {
  const std::string lower = LowerAscii(name);
  return std::any_of(names.begin(), names.end(),
                     [&](const std::string& other) { return LowerAscii(other) == lower; });
}

std::string FreeSheetName(const std::string& name, const std::vector<std::string>& taken) {
  if (!SheetNameTaken(taken, name)) return name;
  for (int k = 2;; ++k) {
    // The suffix is ASCII, so its bytes equal its characters: " (2)" takes 4 and leaves 27 of 31
    // for the name.
    std::string suffix = " (" + std::to_string(k) + ")";
    std::string candidate =
        FirstCharacters(name, kSheetNameLimit - static_cast<int>(suffix.size())) + suffix;
    if (!SheetNameTaken(taken, candidate)) return candidate;
  }
}

std::vector<std::string> DistinctSheetNames(const std::vector<std::string>& names,
                                            std::string_view empty_prefix) {
  std::vector<std::string> distinct;
  for (size_t i = 0; i < names.size(); ++i) {
    std::string name = ValidSheetName(names[i]);
    if (name.empty()) name = std::string(empty_prefix) + std::to_string(i + 1);
    distinct.push_back(FreeSheetName(name, distinct));
  }
  return distinct;
}

}  // namespace kelmor
