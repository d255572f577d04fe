// Worksheet names the spreadsheet accepts. Every export names its sheets through here: a
// name that the spreadsheet refuses loses its whole sheet.
#pragma once

#include <string>
#include <string_view>

namespace kelmor {

constexpr int kSheetNameLimit = 31;  // characters, the limit of the .xls and .xlsx formats

// Trimmed, each of [ ] * ? : / \ replaced by "_", no apostrophe at either end, at most
// kSheetNameLimit characters. May be empty.
std::string ValidSheetName(std::string_view name);

// The first Limit characters of UTF-8 text, never cut inside a character.
std::string FirstCharacters(std::string_view text, int limit);

}  // namespace kelmor
