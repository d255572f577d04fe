#include "common/data/grid_sorts.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "common/data/text_tools.h"

namespace kelmor {

namespace {

void SortByValue(StringGrid& grid, int col, bool largest_first) {
  int rows = grid.RowCount();
  std::vector<double> values(rows);
  for (int r = 1; r < rows; ++r) values[r] = TextToFloat(grid.Cell(col, r));
  GridUpdate update(grid);
  for (int position = 1; position < rows - 1; ++position) {
    int best = position;
    for (int r = position + 1; r < rows; ++r) {
      if (largest_first ? values[r] > values[best] : values[r] < values[best]) best = r;
    }
    if (best != position) {
      std::swap(values[best], values[position]);
      grid.SwapRows(best, position);
    }
  }
}

// The sort key is the text followed by TAB, so a text sorts before every longer text
// that begins with it, and characters below TAB before its end.
bool TextKeyLess(std::string_view a, std::string_view b) {
  size_t n = std::max(a.size(), b.size()) + 1;
  for (size_t i = 0; i < n; ++i) {
    auto ca = static_cast<unsigned char>(i < a.size() ? LowerAscii(a[i]) : '\t');
    auto cb = static_cast<unsigned char>(i < b.size() ? LowerAscii(b[i]) : '\t');
    if (ca != cb) return ca < cb;
    if (i >= a.size() || i >= b.size()) return false;
  }
  return false;
}

}  // namespace

void SortByValueDown(StringGrid& grid, int col) {
  SortByValue(grid, col, true);
}

void SortByValueUp(StringGrid& grid, int col) {
  SortByValue(grid, col, false);
}

void SortByText(StringGrid& grid, int col) {
  std::vector<int> order(grid.RowCount());
  for (int r = 0; r < grid.RowCount(); ++r) order[r] = r;
  std::stable_sort(order.begin() + 1, order.end(),
                   [&](int a, int b) { return TextKeyLess(grid.Cell(col, a), grid.Cell(col, b)); });
  grid.ReorderRows(order);
}

}  // namespace kelmor
