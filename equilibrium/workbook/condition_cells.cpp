/*
 * Turns the text of single condition sheet cells into kinds, switches, limits and column numbers.
 * Each function depends on its argument alone and keeps no state, so they can be called in any
 * order. Text that fits no rule yields a neutral answer (None, false, nullopt, 0 or a default
 * column), not an error.
 */
#include "equilibrium/workbook/condition_cells.h"

#include "common/data/text_tools.h"

namespace kelmor {

ConditionKind ConditionKindOf(std::string_view a1) {
  std::string kind = LowerAscii(TrimView(a1));
  if (kind == kEquilibriumMark) return ConditionKind::Equilibrium;
  if (kind == kInverseMark) return ConditionKind::Inverse;
  return ConditionKind::None;
}

bool IsEndMark(std::string_view text) {
  return TrimView(text) == kEndMark;
}

bool IsReadOnlyMark(std::string_view b1) {
  return LowerAscii(TrimView(b1)) == kReadOnlyMark;
}

std::optional<std::string> RunEndMark(std::string_view b1, bool success) {
  if (IsReadOnlyMark(b1)) return std::nullopt;
  return std::string(success ? kSuccessMark : kErrorMark);
}

// The capital C may stand anywhere: "T[ C ]" gives true, "T[ K ]" false.
bool TemperatureInCelsius(std::string_view a2) {
  return a2.find('C') != std::string_view::npos;
}

bool IsConstantVolume(std::string_view a3) {
  std::string_view label = TrimView(a3);
  // The empty test comes first because front() needs at least one character.
  return !label.empty() && LowerAscii(label.front()) == 'v';
}

std::optional<bool> HighEntropyOption(std::string_view b5) {
  std::string option = LowerAscii(TrimView(b5));
  if (option == "s") return true;
  if (option == "g") return false;
  return std::nullopt;
}

bool IsPlusCount(std::string_view a6) {
  return a6.find("+C") != std::string_view::npos;
}

bool IsFractionSetting(std::string_view text) {
  double value = TextToFloat(TrimView(text));
  return value > 0 && value < 1;
}

std::optional<int> IterationLimit(std::string_view b8) {
  int limit = TextToInt(TrimView(b8));
  if (limit > 0) return limit;
  return std::nullopt;
}

bool IsThisOne(std::string_view text) {
  return TrimView(text) == kThisOne;
}

int RecorderLastRow(std::string_view c11) {
  int last = TextToInt(TrimView(c11));
  return last > 0 ? last : 0;
}

// "b-D" gives Measured 2, Reference 11 (kept), Computed 4 and Info 0 (kept).
MeasurementColumns MeasurementColumnsOf(std::string_view letters) {
  MeasurementColumns columns;
  int* targets[] = {&columns.Measured, &columns.Reference, &columns.Computed, &columns.Info};
  int position = 0;
  for (char c : letters) {
    if (c == ' ' || c == '\t') continue;
    if (position == 4) break;
    char upper = (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c;
    // A lower-case letter or a sign taken by its character code would name a column far
    // to the right ('e' is AK) and the results would land there.
    if (upper > 'A' && upper <= 'Z') *targets[position] = upper - 'A' + 1;
    // A rejected character still uses up its place, so later letters keep their meaning; only
    // blanks take none.
    ++position;
  }
  return columns;
}

}  // namespace kelmor
