#include "common/data/grid_sorts.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "common/data/text_tools.h"

namespace kelmor {

namespace {

// The rows of a value sort as a tournament: each node holds the position of the best
// value below it, the first of equal ones, so that the best of the rest is found in
// log n steps instead of a scan. (TextToFloat gives no NaN, which would not compare.)
class Tournament {
 public:
  Tournament(const std::vector<double>& values, bool largest_first)
      : values_(values), largest_first_(largest_first) {
    size_ = 1;
    while (size_ < static_cast<int>(values.size())) size_ *= 2;
    nodes_.assign(static_cast<size_t>(2 * size_), -1);
    for (int i = 0; i < static_cast<int>(values.size()); ++i) nodes_[static_cast<size_t>(size_ + i)] = i;
    for (int n = size_ - 1; n >= 1; --n) Refresh(n);
  }
  // The position of the best value at From or later.
  int BestFrom(int from) const {
    int best = -1;
    for (int lo = from + size_, hi = 2 * size_ - 1; lo <= hi; lo /= 2, hi /= 2) {
      if (lo % 2 == 1) best = Better(best, nodes_[static_cast<size_t>(lo++)]);
      if (hi % 2 == 0) best = Better(best, nodes_[static_cast<size_t>(hi--)]);
    }
    return best;
  }
  // The value at Position changed.
  void Update(int position) {
    for (int n = (position + size_) / 2; n >= 1; n /= 2) Refresh(n);
  }
  // Whether value a comes before b as a scan compares them.
  bool Before(double a, double b) const { return largest_first_ ? a > b : a < b; }

 private:
  // The better of two positions; of equal values the earlier.
  int Better(int a, int b) const {
    if (a < 0) return b;
    if (b < 0) return a;
    const double va = values_[static_cast<size_t>(a)], vb = values_[static_cast<size_t>(b)];
    if (Before(vb, va) || (!Before(va, vb) && b < a)) return b;
    return a;
  }
  void Refresh(int n) {
    nodes_[static_cast<size_t>(n)] =
        Better(nodes_[static_cast<size_t>(2 * n)], nodes_[static_cast<size_t>(2 * n + 1)]);
  }

  const std::vector<double>& values_;
  bool largest_first_;
  int size_ = 1;
  std::vector<int> nodes_;
};

// The order of a selection sort: each position from the top takes the first row of the
// best value among those below it, when that is better than its own, by an exchange.
void SortByValue(StringGrid& grid, int col, bool largest_first) {
  int rows = grid.RowCount();
  std::vector<double> values(rows);
  for (int r = 1; r < rows; ++r) values[r] = TextToFloat(grid.Cell(col, r));
  Tournament tournament(values, largest_first);
  GridUpdate update(grid);
  for (int position = 1; position < rows - 1; ++position) {
    const int best = tournament.BestFrom(position + 1);
    if (best < 0 || !tournament.Before(values[best], values[position])) continue;
    std::swap(values[best], values[position]);
    tournament.Update(best);
    tournament.Update(position);
    grid.SwapRows(best, position);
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
