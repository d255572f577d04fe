/*
 * Derives worksheet names from a document path and from phase captions. Phase names are settled
 * first, one against those before it, and the condition sheet's name is fitted round them last, so
 * in a clash the condition sheet gives way. Names that differ only in ASCII case count as the
 * same.
 */
#include "processcalc/workbook/sheet_names.h"

#include <algorithm>

#include "common/data/text_tools.h"

namespace kelmor {

namespace {

bool Taken(const std::vector<std::string>& names, const std::string& name) {
  std::string lower = LowerAscii(name);
  return std::any_of(names.begin(), names.end(),
                     [&](const std::string& other) { return LowerAscii(other) == lower; });
}

// Name itself, or Name with " (2)", " (3)" ... cut to fit, whichever is free first.
std::string FreeName(const std::string& name, const std::vector<std::string>& taken) {
  if (!Taken(taken, name)) return name;
  for (int k = 2;; ++k) {
    // The suffix is taken out of the length limit before the name is cut, so a long name loses
    // characters at its end. A second "Gas" becomes "Gas (2)", a third "Gas (3)".
    std::string suffix = " (" + std::to_string(k) + ")";
    std::string candidate =
        FirstCharacters(name, kSheetNameLimit - static_cast<int>(suffix.size())) + suffix;
    if (!Taken(taken, candidate)) return candidate;
  }
}

}  // namespace

std::string ConditionSheetName(std::string_view document_path) {
  std::string_view name = document_path;
  size_t slash = name.find_last_of("/\\");
  if (slash != std::string_view::npos) name.remove_prefix(slash + 1);
  // Searched after the folder is removed, so a dot in a folder name cuts nothing.
  size_t dot = name.find_last_of('.');
  if (dot != std::string_view::npos) name = name.substr(0, dot);
  std::string valid = ValidSheetName(name);
  return valid.empty() ? std::string(kDefaultConditionSheetName) : valid;
}

ProcessSheetNames PlanSheetNames(std::string_view condition,
                                 const std::vector<std::string>& phases) {
  ProcessSheetNames names;
  for (size_t i = 0; i < phases.size(); ++i) {
    std::string name = ValidSheetName(phases[i]);
    if (name.empty()) name = "Phase " + std::to_string(i + 1);
    names.Phases.push_back(FreeName(name, names.Phases));
  }
  std::string name = ValidSheetName(condition);
  if (name.empty() || Taken(names.Phases, name)) name = kDefaultConditionSheetName;
  names.Condition = FreeName(name, names.Phases);
  return names;
}

}  // namespace kelmor
