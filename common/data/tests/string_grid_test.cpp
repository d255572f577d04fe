#include "common/data/string_grid.h"

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "common/data/tests/grid_fixtures.h"

namespace kelmor {
namespace {

using testing::GridOf;
using testing::Rows;
using testing::RowsOf;

TEST(StringGrid, SetCellTurnsLineBreaksAndTabsIntoBlanks) {
  const std::pair<std::string, std::string> cases[] = {
      {"Fe2O3", "Fe2O3"}, {"a\tb", "a b"}, {"a\r\nb", "a b"},         {"a\nb\rc", "a b c"},
      {"a\n\nb", "a  b"}, {"x\r\n", "x "}, {"\t[<hgt>]", " [<hgt>]"}, {"°C ", "°C "},
  };
  StringGrid grid(2, 2);
  for (const auto& [text, stored] : cases) {
    SCOPED_TRACE(text);
    EXPECT_TRUE(grid.SetCell(1, 1, text));
    EXPECT_EQ(grid.Cell(1, 1), stored);
  }
}

TEST(StringGrid, KeepsAtLeastTwoRowsAndOneColumn) {
  StringGrid grid(0, 0);
  EXPECT_EQ(grid.ColCount(), 1);
  EXPECT_EQ(grid.RowCount(), 2);
  grid.SetSize(3, 4);
  grid.SetSize(-1, 1);
  EXPECT_EQ(grid.ColCount(), 1);
  EXPECT_EQ(grid.RowCount(), 2);
}

TEST(StringGrid, OutsideReadsEmptyAndIgnoresWrites) {
  StringGrid grid = GridOf({{"n", "a"}, {"1", "x"}});
  for (auto [col, row] : {std::pair{-1, 0}, {0, -1}, {2, 0}, {0, 2}}) {
    EXPECT_FALSE(grid.SetCell(col, row, "lost"));
    EXPECT_EQ(grid.Cell(col, row), "");
  }
  EXPECT_EQ(RowsOf(grid), (Rows{{"n", "a"}, {"1", "x"}}));
}

TEST(StringGrid, ReportsSingleCellsAndBatchesOnce) {
  StringGrid grid(3, 3);
  std::vector<std::pair<int, int>> changes;
  grid.OnChanged = [&](int col, int row) { changes.emplace_back(col, row); };

  grid.SetCell(2, 1, "a");
  grid.SetCell(2, 1, "a");  // no change, no report
  {
    GridUpdate update(grid);
    grid.SetCell(0, 0, "b");
    grid.SetRowCount(5);
    GridUpdate inner(grid);
    grid.SetCell(1, 1, "c");
  }
  { GridUpdate nothing(grid); }
  EXPECT_EQ(changes, (std::vector<std::pair<int, int>>{{2, 1}, {-1, -1}}));
}

TEST(StringGrid, ColumnWidthsFollowTheirColumns) {
  StringGrid grid(3, 2);
  grid.DefaultColWidth = 40;
  grid.SetColWidth(0, 16);
  grid.SetColWidth(2, 90);
  grid.InsertColumnAt(1);
  EXPECT_EQ(
      (std::vector<int>{grid.ColWidth(0), grid.ColWidth(1), grid.ColWidth(2), grid.ColWidth(3)}),
      (std::vector<int>{16, 40, 64, 90}));
  grid.EraseColumn(1);
  grid.SetColCount(2);
  grid.SetColCount(3);
  EXPECT_EQ(grid.ColWidth(2), 40);
}

TEST(StringGrid, SwapCellsKeepsEachLayout) {
  StringGrid shown = GridOf({{"n", "T"}, {"1", "300"}, {"2", "400"}});
  shown.SetColWidth(0, 16);
  StringGrid undo = GridOf({{"n"}, {"1"}});
  shown.SwapCells(undo);
  EXPECT_EQ(RowsOf(shown), (Rows{{"n"}, {"1"}}));
  EXPECT_EQ(RowsOf(undo), (Rows{{"n", "T"}, {"1", "300"}, {"2", "400"}}));
  EXPECT_EQ(shown.ColWidth(0), 16);
  EXPECT_EQ(undo.ColWidth(0), 64);
}

TEST(StringGrid, TransposeExchangesRowsAndColumns) {
  struct Case {
    Rows before, after;
  } cases[] = {
      {{{"n", "T", "P"}, {"1", "300", "1"}}, {{"n", "1"}, {"T", "300"}, {"P", "1"}}},
      // One column becomes one row, which a grid cannot be: an empty row joins it.
      {{{"n"}, {"1"}, {"2"}}, {{"n", "1", "2"}, {"", "", ""}}},
  };
  for (const auto& c : cases) {
    StringGrid grid = GridOf(c.before);
    grid.Transpose();
    EXPECT_EQ(RowsOf(grid), c.after);
  }
}

}  // namespace
}  // namespace kelmor
