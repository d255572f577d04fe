#include "common/data/grid_sorts.h"

#include <functional>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/data/tests/grid_fixtures.h"
#include "common/data/text_tools.h"

namespace kelmor {
namespace {

using testing::ColumnOf;
using testing::GridOf;
using testing::Rows;

// Column 0 names the row, column 1 holds the sort key; row 0 is a header that would
// sort elsewhere if it were touched.
StringGrid KeyGrid(const std::vector<std::string>& keys) {
  Rows rows = {{"name", "~"}};
  for (size_t i = 0; i < keys.size(); ++i) rows.push_back({"r" + std::to_string(i + 1), keys[i]});
  return GridOf(rows);
}

TEST(GridSorts, OrderRowsBelowTheHeaderWithTheirTieOrder) {
  using Sort = std::function<void(StringGrid&, int)>;
  struct Case {
    const char* name;
    Sort sort;
    std::vector<std::string> keys;
    std::vector<std::string> names;  // column 0 after the sort, header first
  } cases[] = {
      {"text reads as 0", SortByValueDown, {"3", "x", "5"}, {"name", "r3", "r1", "r2"}},
      {"up", SortByValueUp, {"3", "x", "-5", "1,5"}, {"name", "r3", "r2", "r4", "r1"}},
      // The selection sort's exchanges move equal values past each other.
      {"down ties", SortByValueDown, {"1", "1", "2"}, {"name", "r3", "r2", "r1"}},
      {"up ties", SortByValueUp, {"2", "1", "2"}, {"name", "r2", "r1", "r3"}},
      {"up ties swapped", SortByValueUp, {"2", "2", "1"}, {"name", "r3", "r2", "r1"}},
      {"text is stable", SortByText, {"b", "A", "a", "B"}, {"name", "r2", "r3", "r1", "r4"}},
      {"text prefix first",
       SortByText,
       {"abc", "ab c", "ab", ""},
       {"name", "r4", "r3", "r2", "r1"}},
      {"one record", SortByValueDown, {"7"}, {"name", "r1"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    StringGrid grid = KeyGrid(c.keys);
    c.sort(grid, 1);
    EXPECT_EQ(ColumnOf(grid, 0), c.names);
    EXPECT_EQ(grid.Cell(1, 0), "~");
  }
}

// The order a scan of the rest per place leaves, exchanges and all, also for thousands
// of records with many equal values and texts that are no number.
TEST(GridSorts, ValueSortsLeaveTheOrderOfASelectionSort) {
  // Rows as "key#name"; each place takes the first best of the rest by an exchange.
  const auto selection_sort = [](std::vector<std::string> rows, bool largest_first) {
    std::vector<double> values;
    for (const std::string& row : rows) values.push_back(TextToFloat(row.substr(0, row.find('#'))));
    for (size_t p = 0; p + 1 < rows.size(); ++p) {
      size_t best = p;
      for (size_t r = p + 1; r < rows.size(); ++r)
        if (largest_first ? values[r] > values[best] : values[r] < values[best]) best = r;
      std::swap(values[best], values[p]);
      std::swap(rows[best], rows[p]);
    }
    return rows;
  };
  const auto rows_of = [](const StringGrid& grid) {
    std::vector<std::string> rows;
    for (int r = 1; r < grid.RowCount(); ++r) rows.push_back(grid.Cell(1, r) + "#" + grid.Cell(0, r));
    return rows;
  };
  std::mt19937 random(42);
  for (const int count : {2, 3, 17, 3000}) {
    for (const bool largest_first : {false, true}) {
      SCOPED_TRACE(std::to_string(count) + (largest_first ? " down" : " up"));
      std::vector<std::string> keys;
      for (int i = 0; i < count; ++i) {
        const int k = std::uniform_int_distribution<int>(0, 40)(random);
        keys.push_back(k == 0 ? "x" : std::to_string(k % 13) + "." + std::to_string(i % 3));
      }
      StringGrid grid = KeyGrid(keys);
      const std::vector<std::string> expected = selection_sort(rows_of(grid), largest_first);
      (largest_first ? SortByValueDown : SortByValueUp)(grid, 1);
      EXPECT_EQ(rows_of(grid), expected);
    }
  }
}

TEST(GridSorts, MoveWholeRows) {
  StringGrid grid = GridOf({{"n", "T", "Comment"}, {"1", "500", "hot"}, {"2", "300", "cold"}});
  SortByValueUp(grid, 1);
  EXPECT_EQ(ColumnOf(grid, 2), (std::vector<std::string>{"Comment", "cold", "hot"}));
  SortByText(grid, 2);
  EXPECT_EQ(ColumnOf(grid, 1), (std::vector<std::string>{"T", "300", "500"}));
}

}  // namespace
}  // namespace kelmor
