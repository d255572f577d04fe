/*
 * Exercises a grid of text cells: what it stores, how it keeps its minimum size, and what it tells
 * its views. Writes pass through SetCell or a change of shape and end in an OnChanged call, either
 * at once or when the outermost GridUpdate closes. LastChange then describes the extent of that
 * report, while a separate comparison with the texts last shown tells which cells a view has to
 * redraw. Column widths belong to the layout, so exchanging the cells of two grids leaves them in
 * place.
 */
#include "common/data/string_grid.h"

#include <functional>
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

// A CR LF pair becomes one blank, but two line feeds become two. Consecutive cases may store the
// same text, such as "a b" from a tab and then from CR LF, and SetCell still returns true: the
// result says that the cell exists, not that it changed.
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

// A cell written twice that ends as it was shown is not redrawn; what differs is bounded,
// and a grid shown by two views or reshaped no longer claims to know what was shown.
TEST(StringGrid, ReportsOnlyTheCellsUnlikeWhatTheViewShowed) {
  StringGrid grid(5, 4);
  grid.SetCell(2, 1, "range");
  // Only the address matters, as the identity of a view. other_view below holds the same value but
  // counts as a second view.
  const int view = 0;
  grid.ShownTextsTaken(&view);
  ASSERT_TRUE(grid.ShownTextsKnown());
  EXPECT_FALSE(grid.CellsUnlikeShown().has_value());

  grid.SetCell(2, 1, "");
  grid.SetCell(2, 1, "range");
  ASSERT_TRUE(grid.ShownTextsKnown());
  EXPECT_FALSE(grid.CellsUnlikeShown().has_value()) << "written back as shown";

  grid.SetCell(1, 1, "a");
  grid.SetCell(3, 2, "b");
  // One rectangle enclosing the changed cells (1,1) and (3,2). It also covers cells that did not
  // change, such as (2,1).
  const auto unlike = grid.CellsUnlikeShown();
  ASSERT_TRUE(unlike.has_value());
  EXPECT_EQ(unlike->Left, 1);
  EXPECT_EQ(unlike->Top, 1);
  EXPECT_EQ(unlike->Right, 3);
  EXPECT_EQ(unlike->Bottom, 2);

  grid.ShownTextsTaken(&view);
  EXPECT_FALSE(grid.CellsUnlikeShown().has_value()) << "the new texts are the ones shown";

  const int other_view = 0;
  grid.ShownTextsTaken(&other_view);
  EXPECT_FALSE(grid.ShownTextsKnown()) << "two views";
}

TEST(StringGrid, KeepsAtLeastTwoRowsAndOneColumn) {
  StringGrid grid(0, 0);
  EXPECT_EQ(grid.ColCount(), 1);
  EXPECT_EQ(grid.RowCount(), 2);
  grid.SetSize(3, 4);
  // The lower limits apply when an existing grid shrinks too, not just in the constructor.
  grid.SetSize(-1, 1);
  EXPECT_EQ(grid.ColCount(), 1);
  EXPECT_EQ(grid.RowCount(), 2);
}

TEST(StringGrid, OutsideReadsEmptyAndIgnoresWrites) {
  StringGrid grid = GridOf({{"n", "a"}, {"1", "x"}});
  // Each pair lies just past one edge of the 2 by 2 grid: left, top, right and bottom.
  for (auto [col, row] : {std::pair{-1, 0}, {0, -1}, {2, 0}, {0, 2}}) {
    EXPECT_FALSE(grid.SetCell(col, row, "lost"));
    EXPECT_EQ(grid.Cell(col, row), "");
  }
  EXPECT_EQ(RowsOf(grid), (Rows{{"n", "a"}, {"1", "x"}}));
}

TEST(StringGrid, ReportsSingleCellsAndBatchesOnce) {
  StringGrid grid(3, 3);
  std::vector<std::pair<int, int>> changes;
  // A single cell is reported with its column and row, a batch with -1, -1.
  grid.OnChanged = [&](int col, int row) { changes.emplace_back(col, row); };

  grid.SetCell(2, 1, "a");
  grid.SetCell(2, 1, "a");  // no change, no report
  {
    GridUpdate update(grid);
    grid.SetCell(0, 0, "b");
    grid.SetRowCount(5);
    // Nested in the first update and destroyed before it, so it must stay silent; the outer one
    // sends the single report for all three changes.
    GridUpdate inner(grid);
    grid.SetCell(1, 1, "c");
  }
  { GridUpdate nothing(grid); }
  EXPECT_EQ(changes, (std::vector<std::pair<int, int>>{{2, 1}, {-1, -1}}));
}

// What a report is about, so that a view redraws and measures only that: rows added at
// the end, rows emptied and added again, a range of cells, or everything once rows moved.
TEST(StringGrid, TellsWhatAReportIsAbout) {
  struct Case {
    const char* what;
    std::function<void(StringGrid&)> change;
    GridChange expected;
  };
  // The expected values are Whole, FirstNewRow, HasCells and the rectangle as left, top, right,
  // bottom. In the grid of 3 columns and 6 rows, FirstNewRow is 6 when no row was added or
  // removed. Emptying to 2 rows and growing back to 6 gives 2, the lowest count reached, although
  // the final count is the same.
  const Case cases[] = {
      {"a cell", [](StringGrid& g) { g.SetCell(2, 3, "x"); }, {false, 6, true, {2, 3, 2, 3}}},
      {"a row appended and filled",
       [](StringGrid& g) {
         GridUpdate update(g);
         g.SetRowCount(7);
         g.SetCell(0, 6, "7");
         g.SetCell(2, 6, "x");
       },
       {false, 6, true, {0, 6, 2, 6}}},
      {"rows emptied and added again",
       [](StringGrid& g) {
         GridUpdate update(g);
         g.SetRowCount(2);
         g.SetRowCount(6);
         g.SetCell(1, 4, "y");
       },
       {false, 2, true, {1, 4, 1, 4}}},
      {"rows removed", [](StringGrid& g) { g.SetRowCount(4); }, {false, 4, false, {}}},
      {"rows swapped",
       [](StringGrid& g) {
         GridUpdate update(g);
         g.SetCell(1, 1, "z");
         g.SwapRows(1, 2);
       },
       {true, 6, true, {1, 1, 1, 1}}},
      {"a column added", [](StringGrid& g) { g.SetColCount(4); }, {true, 6, false, {}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StringGrid grid(3, 6);
    std::vector<GridChange> reported;
    // LastChange is read inside the callback, while the report it belongs to is being delivered.
    grid.OnChanged = [&](int, int) { reported.push_back(grid.LastChange()); };
    c.change(grid);
    ASSERT_EQ(reported.size(), 1u);
    const GridChange& r = reported.front();
    EXPECT_EQ(r.Whole, c.expected.Whole);
    EXPECT_EQ(r.FirstNewRow, c.expected.FirstNewRow);
    EXPECT_EQ(r.HasCells, c.expected.HasCells);
    if (r.HasCells && c.expected.HasCells) {
      EXPECT_EQ(r.Cells.Left, c.expected.Cells.Left);
      EXPECT_EQ(r.Cells.Top, c.expected.Cells.Top);
      EXPECT_EQ(r.Cells.Right, c.expected.Cells.Right);
      EXPECT_EQ(r.Cells.Bottom, c.expected.Cells.Bottom);
    }
  }
}

// A new default does not alter existing columns. After the insertion the new column has 40, while
// the former column 1 keeps its 64 and moves to index 2. A column cut off and added again gets the
// default of 40, not its earlier 90.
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

// Texts and dimensions are exchanged, widths stay with their grid: column 0 remains 16 wide in one
// and 64 in the other.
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
