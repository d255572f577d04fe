// Lines joined with CR LF, as the suite writes files.
#pragma once

#include <string>
#include <vector>

namespace kelmor {

inline std::string CrLfText(const std::vector<std::string>& lines) {
  std::string text;
  for (const auto& line : lines) text += line + "\r\n";
  return text;
}

}  // namespace kelmor
