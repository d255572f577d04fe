// Worksheet names the spreadsheet accepts. Every export names its sheets through here: a
// name that the spreadsheet refuses loses its whole sheet.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kelmor {

constexpr int kSheetNameLimit = 31;  // characters, the limit of the .xls and .xlsx formats

// Trimmed, each of [ ] * ? : / \ replaced by "_", no apostrophe at either end, at most
// kSheetNameLimit characters. May be empty.
std::string ValidSheetName(std::string_view name);

// The first Limit characters of UTF-8 text, never cut inside a character.
std::string FirstCharacters(std::string_view text, int limit);

// Whether Names holds Name, ignoring case.
bool SheetNameTaken(const std::vector<std::string>& names, std::string_view name);
// Name itself, or Name with " (2)", " (3)" ... cut to fit, whichever is not taken first.
std::string FreeSheetName(const std::string& name, const std::vector<std::string>& taken);
// Valid names, distinct ignoring case, in the order given: a later equal one gets " (2)",
// " (3)" ...; an empty one EmptyPrefix and its position from 1.
std::vector<std::string> DistinctSheetNames(const std::vector<std::string>& names,
                                            std::string_view empty_prefix);

}  // namespace kelmor
