// Names of the sheets a process workbook export creates. The exports name the condition
// sheet after the document and the phase sheets after the phase windows, and a run finds
// them again by the names in row 4, ignoring case. So every name must be one the
// spreadsheet accepts and none may equal another: a name that is refused or taken loses
// its whole sheet.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/sheet/sheet_name.h"

namespace kelmor {

inline constexpr std::string_view kDefaultConditionSheetName = "Conditions";

// The document's file name without folder and extension, or "Conditions" when there is no
// document or its name is empty.
std::string ConditionSheetName(std::string_view document_path);

struct ProcessSheetNames {
  std::string Condition;
  std::vector<std::string> Phases;  // in the order given; row 4 must name them so
};

// Valid names, distinct ignoring case. Phase sheets keep their names first (a later equal
// one gets " (2)", " (3)" ...; an empty one "Phase " and its position from 1); the
// condition sheet yields on a clash, to "Conditions" and then to a numbered name.
ProcessSheetNames PlanSheetNames(std::string_view condition,
                                 const std::vector<std::string>& phases);

}  // namespace kelmor
