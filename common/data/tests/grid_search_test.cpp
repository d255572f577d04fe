/*
 * Checks the search for values in one grid column and the short field names made from header
 * cells. GridSearch keeps its settings and its position between calls: Find returns the row it
 * stops at, or 0 for none, and LastFound remembers it. Min and Max scan from row 1 whatever
 * LastFound says, while FindNextInRange goes on behind it, so for that kind the outcome depends on
 * the calls before.
 */
#include "common/data/grid_search.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/data/tests/grid_fixtures.h"

namespace kelmor {
namespace {

using testing::GridOf;
using testing::Rows;

// Column 1 holds the values of the search; column 0 the record number.
StringGrid ValueGrid(const std::vector<std::string>& values) {
  Rows rows = {{"n", "X"}};
  // Value i lands in row i + 1, below the header, so an expected row is the value's position
  // counted from 1, and 0 is free to mean nothing found.
  for (size_t i = 0; i < values.size(); ++i) rows.push_back({std::to_string(i + 1), values[i]});
  return GridOf(rows);
}

TEST(SearchFieldName, ShortensTemperatureHeadersOnly) {
  struct Case {
    const char* header;
    const char* name;
  } cases[] = {
      {"T [K]", "T"},       {" T[°C] ", "T"}, {"1/T [1/K]", "1/T"},          {"1/(T/K)", "1/T"},
      {"Tc [K]", "Tc [K]"}, {"T", "T"},       {"  H [J/mol] ", "H [J/mol]"}, {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(SearchFieldName(c.header), c.name) << c.header;
  EXPECT_EQ(SearchFieldNames(GridOf({{"n", "T [K]"}, {"1", "300"}})),
            (std::vector<std::string>{"n", "T"}));
}

TEST(GridSearch, MinAndMaxTakeTheFirstOfEqualExtremes) {
  struct Case {
    std::vector<std::string> values;
    SearchKind kind;
    // Compares magnitudes: for -9 and 5 the maximum is then row 1 and the minimum row 2.
    bool abs_values;
    int row;
  } cases[] = {
      {{"3", "7", "7", "1"}, SearchKind::Max, false, 2},
      {{"3", "7", "7", "1"}, SearchKind::Min, false, 4},
      {{"-9", "5"}, SearchKind::Max, true, 1},
      {{"-9", "5"}, SearchKind::Max, false, 2},
      {{"-9", "5"}, SearchKind::Min, true, 2},
      {{"", " ", "4", ""}, SearchKind::Min, false, 3},  // empty cells are skipped
      {{"x", "-1"}, SearchKind::Max, false, 1},         // text reads as 0
      {{"", "", ""}, SearchKind::Max, false, 0},
      {{"", "", ""}, SearchKind::Min, false, 0},
  };
  for (const auto& c : cases) {
    StringGrid grid = ValueGrid(c.values);
    GridSearch search;
    search.Kind = c.kind;
    search.AbsValues = c.abs_values;
    search.Column = 1;
    search.LastFound = 3;  // Min and Max always start at row 1
    EXPECT_EQ(search.Find(grid), c.row) << ::testing::PrintToString(c.values);
    EXPECT_EQ(search.LastFound, c.row);
  }
}

TEST(GridSearch, FindNextInRangeWalksOnAndWrapsAfterNothingFound) {
  struct Case {
    const char* from;
    const char* to;
    // From 2 alone matches 3, 7 and 7; the fourth Find passes row 4 without a match and gives 0,
    // and the fifth starts over. With To 2 alone, row 4 matches and is the last row, so the next
    // Find starts at row 1 and comes to row 4 again.
    std::vector<int> rows;  // one Find after the other
  } cases[] = {
      {"2", "", {1, 2, 3, 0, 1, 2}},
      {"2", "5", {1, 0, 1}},
      {"", "2", {4, 4}},   // after the last row the walk starts again at row 1
      {" ", " ", {0, 0}},  // no bound: nothing matches
      {"8", "9", {0, 0}},
      {"7", "7", {2, 3, 0}},
  };
  StringGrid grid = ValueGrid({"3", "7", "7", "1"});
  for (const auto& c : cases) {
    // One object serves all Finds of a case, because LastFound carries the position from one call
    // to the next; a new one per case starts at the top.
    GridSearch search;
    search.Kind = SearchKind::FindNextInRange;
    search.From = c.from;
    search.To = c.to;
    search.Column = 1;
    std::vector<int> rows;
    for (size_t i = 0; i < c.rows.size(); ++i) rows.push_back(search.Find(grid));
    EXPECT_EQ(rows, c.rows) << "From '" << c.from << "' To '" << c.to << "'";
  }
}

TEST(GridSearch, AStartBeyondTheDataRowsBecomesRowOne) {
  StringGrid grid = ValueGrid({"3", "7"});
  GridSearch search;
  search.Kind = SearchKind::FindNextInRange;
  search.From = "1";
  search.Column = 1;
  search.LastFound = 9;  // the grid lost rows since
  EXPECT_EQ(search.Find(grid), 1);
  search.AbsValues = true;
  search.From = "-5";
  search.To = "-1";  // absolute values are never negative
  EXPECT_EQ(search.Find(grid), 0);
}

}  // namespace
}  // namespace kelmor
