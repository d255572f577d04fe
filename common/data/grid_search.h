// Finds a row of a grid by the value of one column: the smallest, the largest, or the
// next one inside a range. The search dialog is a view of one GridSearch.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/data/string_grid.h"

namespace kelmor {

enum class SearchKind { Min, Max, FindNextInRange };

// A column header as the field list shows it: trimmed, and a temperature header in any
// unit ("T [K]", "T[°C]") shortened to "T", an inverse one ("1/T [1/K]", "1/(T...") to "1/T".
std::string SearchFieldName(std::string_view header);
// SearchFieldName of every header of row 0.
std::vector<std::string> SearchFieldNames(const StringGrid& grid);

struct GridSearch {
  SearchKind Kind = SearchKind::Min;
  // The bounds of the range as typed; a bound whose trimmed text is empty is absent.
  std::string From = "0";
  std::string To;
  bool AbsValues = false;
  int Column = 0;
  // The row found last, 0 for none; "Find next in Range" goes on below it.
  int LastFound = 0;

  // Cells with empty trimmed text are skipped; the first of equal extremes wins. The row
  // found, also kept in LastFound; 0 when no row qualifies, so that the next "Find next
  // in Range" starts again from row 1.
  int Find(const StringGrid& grid);
};

}  // namespace kelmor
