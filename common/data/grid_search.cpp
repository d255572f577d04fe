/*
 * Reads one column of a grid in a single pass, tracking the rows of the largest and smallest
 * values together, and lets a range search stop at the first value inside its bounds. Header texts
 * are shortened by their prefix alone. LastFound links successive calls of Find: a range search
 * starts below the last hit, whichever kind of search made it.
 */
#include "common/data/grid_search.h"

#include <cmath>

#include "common/data/text_tools.h"

namespace kelmor {

namespace {

bool StartsWith(std::string_view text, std::string_view start) {
  return text.substr(0, start.size()) == start;
}

}  // namespace

std::string SearchFieldName(std::string_view header) {
  std::string_view name = TrimView(header);
  if (StartsWith(name, "T [") || StartsWith(name, "T[")) return "T";
  if (StartsWith(name, "1/T") || StartsWith(name, "1/(T")) return "1/T";
  return std::string(name);
}

std::vector<std::string> SearchFieldNames(const StringGrid& grid) {
  std::vector<std::string> names;
  for (int c = 0; c < grid.ColCount(); ++c) names.push_back(SearchFieldName(grid.Cell(c, 0)));
  return names;
}

int GridSearch::Find(const StringGrid& grid) {
  const int last_row = grid.RowCount() - 1;
  int start = Kind == SearchKind::FindNextInRange ? LastFound + 1 : 1;
  // A hit in the last row wraps round: with last_row 5 and LastFound 5 the start of 6 becomes 1.
  if (start < 1 || start > last_row) start = 1;

  const bool has_from = !TrimView(From).empty();
  const bool has_to = !TrimView(To).empty();
  const double from = TextToFloat(From);
  const double to = TextToFloat(To);

  int found = 0;
  int max_row = 0, min_row = 0;
  double max_value = 0, min_value = 0;
  for (int r = start; r <= last_row; ++r) {
    const std::string& cell = grid.Cell(Column, r);
    if (TrimView(cell).empty()) continue;
    double value = TextToFloat(cell);
    if (AbsValues) value = std::fabs(value);
    if (max_row == 0 || value > max_value) {
      max_row = r;
      max_value = value;
    }
    if (min_row == 0 || value < min_value) {
      min_row = r;
      min_value = value;
    }
    // Both bounds are inclusive, and with neither given no row matches. AbsValues changes the
    // cell's value but not the bounds, so -5 is tested as 5.
    if (Kind == SearchKind::FindNextInRange && (has_from || has_to) &&
        (!has_from || value >= from) && (!has_to || value <= to)) {
      found = r;
      break;
    }
  }
  if (Kind == SearchKind::Max) found = max_row;
  if (Kind == SearchKind::Min) found = min_row;
  LastFound = found;
  return found;
}

}  // namespace kelmor
