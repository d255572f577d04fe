#include "common/sheet/sheet_name.h"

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
  valid = FirstCharacters(valid, kSheetNameLimit);
  while (!valid.empty() && valid.back() == '\'') valid.pop_back();
  return Trim(valid);
}

}  // namespace kelmor
