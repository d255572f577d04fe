/*
 * Chooses sheet names for an export: ConditionSheetName derives one from the document path, and
 * PlanSheetNames fits it in beside the phase names.
 */
#include "equilibrium/workbook/sheet_names.h"

namespace kelmor {

std::string ConditionSheetName(std::string_view document_path) {
  std::string_view name = document_path;
  size_t slash = name.find_last_of("/\\");
  // The folder goes first, so that a dot in a folder name cannot cut the path: "/a.b/run.1.x"
  // gives "run.1".
  if (slash != std::string_view::npos) name.remove_prefix(slash + 1);
  size_t dot = name.find_last_of('.');
  if (dot != std::string_view::npos) name = name.substr(0, dot);
  std::string valid = ValidSheetName(name);
  return valid.empty() ? std::string(kDefaultConditionSheetName) : valid;
}

ProcessSheetNames PlanSheetNames(std::string_view condition,
                                 const std::vector<std::string>& phases) {
  ProcessSheetNames names;
  names.Phases = DistinctSheetNames(phases, "Phase ");
  std::string name = ValidSheetName(condition);
  // With a phase "gas", a condition sheet "Gas" becomes "Conditions"; if a phase has that name
  // too, FreeSheetName still has to find another.
  if (name.empty() || SheetNameTaken(names.Phases, name)) name = kDefaultConditionSheetName;
  names.Condition = FreeSheetName(name, names.Phases);
  return names;
}

}  // namespace kelmor
