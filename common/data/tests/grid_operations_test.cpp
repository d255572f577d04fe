/*
 * Checks the operations that change a StringGrid in place: opening, deleting and moving rows and
 * columns, clearing ranges, copying a grid and filling rows from text lines. InsertRow, DeleteRow
 * and MoveRow treat row 0 as headers and leave it where it is. Arguments out of range are part of
 * what is pinned, and the operations differ there: inserting goes to the nearest valid place,
 * moving does nothing, and DeleteColumn treats the two sides differently.
 */
#include "common/data/grid_operations.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/data/tests/grid_fixtures.h"

namespace kelmor {
namespace {

using testing::GridOf;
using testing::Rows;
using testing::RowsOf;

const Rows kThreeRecords = {{"n", "T"}, {"1", "a"}, {"2", "b"}, {"3", "c"}};

TEST(InsertRow, OpensAnEmptyRowBelowTheHeaders) {
  struct Case {
    // Brought into the range 1 to 4 for this grid of four rows: 0 and -3 act as 1, and 9 acts as
    // 4, which appends.
    int row;
    Rows after;
  } cases[] = {
      {2, {{"n", "T"}, {"1", "a"}, {"", ""}, {"2", "b"}, {"3", "c"}}},
      {0, {{"n", "T"}, {"", ""}, {"1", "a"}, {"2", "b"}, {"3", "c"}}},
      {-3, {{"n", "T"}, {"", ""}, {"1", "a"}, {"2", "b"}, {"3", "c"}}},
      {4, {{"n", "T"}, {"1", "a"}, {"2", "b"}, {"3", "c"}, {"", ""}}},
      {9, {{"n", "T"}, {"1", "a"}, {"2", "b"}, {"3", "c"}, {"", ""}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row);
    StringGrid grid = GridOf(kThreeRecords);
    EXPECT_EQ(InsertRow(c.row, grid), 5);
    EXPECT_EQ(RowsOf(grid), c.after);
  }
}

TEST(DeleteRow, MovesLaterRowsUpAndNeverTouchesTheHeaders) {
  struct Case {
    Rows before;
    int row;
    // Row count after the deletion, or -1 if the index names no record and the grid stays as it
    // was.
    int result;
    Rows after;
  } cases[] = {
      {kThreeRecords, 2, 3, {{"n", "T"}, {"1", "a"}, {"3", "c"}}},
      {kThreeRecords, 3, 3, {{"n", "T"}, {"1", "a"}, {"2", "b"}}},
      // A header click leaves the current row at 0.
      {kThreeRecords, 0, -1, kThreeRecords},
      {kThreeRecords, -1, -1, kThreeRecords},
      {kThreeRecords, 4, -1, kThreeRecords},
      // Two rows stay two rows.
      {{{"n", "T"}, {"1", "a"}}, 1, 2, {{"n", "T"}, {"", ""}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row);
    StringGrid grid = GridOf(c.before);
    EXPECT_EQ(DeleteRow(c.row, grid), c.result);
    EXPECT_EQ(RowsOf(grid), c.after);
  }
}

TEST(InsertColumn, ShiftsColumnsRightAndReturnsTheRowCount) {
  struct Case {
    int col;
    Rows after;
  } cases[] = {
      {1, {{"n", "", "T"}, {"1", "", "a"}}},
      {-2, {{"", "n", "T"}, {"", "1", "a"}}},
      {7, {{"n", "T", ""}, {"1", "a", ""}}},
  };
  for (const auto& c : cases) {
    StringGrid grid = GridOf({{"n", "T"}, {"1", "a"}});
    EXPECT_EQ(InsertColumn(c.col, grid), 2);
    EXPECT_EQ(RowsOf(grid), c.after);
  }
}

TEST(DeleteColumn, ShiftsColumnsLeftOrEmptiesTheOnlyOne) {
  struct Case {
    Rows before;
    // Past the last column means the last one, so 8 deletes P; a negative index deletes nothing.
    int col;
    // 0 when no column goes away, which includes the only column being emptied.
    int result;
    Rows after;
  } cases[] = {
      {{{"n", "T", "P"}, {"1", "a", "b"}}, 1, 2, {{"n", "P"}, {"1", "b"}}},
      {{{"n", "T", "P"}, {"1", "a", "b"}}, 8, 2, {{"n", "T"}, {"1", "a"}}},
      {{{"n", "T", "P"}, {"1", "a", "b"}}, -1, 0, {{"n", "T", "P"}, {"1", "a", "b"}}},
      {{{"n"}, {"1"}}, 0, 0, {{""}, {""}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.col);
    StringGrid grid = GridOf(c.before);
    EXPECT_EQ(DeleteColumn(c.col, grid), c.result);
    EXPECT_EQ(RowsOf(grid), c.after);
  }
}

TEST(MoveRow, TakesOneRowOutAndPutsItInElsewhereButNeverRowZero) {
  struct Case {
    // The target is the row's place in the finished grid: 1 to 3 lifts a out, b and c move up, and
    // a ends in row 3. An index outside 1 to 3 changes nothing, so 4 does not append as it does
    // for InsertRow.
    int from, to;
    Rows after;
  } cases[] = {
      {1, 3, {{"n", "T"}, {"2", "b"}, {"3", "c"}, {"1", "a"}}},
      {3, 1, {{"n", "T"}, {"3", "c"}, {"1", "a"}, {"2", "b"}}},
      {2, 2, kThreeRecords},
      {0, 2, kThreeRecords},
      {2, 0, kThreeRecords},
      {1, 4, kThreeRecords},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.to));
    StringGrid grid = GridOf(kThreeRecords);
    MoveRow(c.from, c.to, grid);
    EXPECT_EQ(RowsOf(grid), c.after);
  }
}

TEST(MoveColumn, CarriesCellsAndWidth) {
  StringGrid grid = GridOf({{"n", "T", "p"}, {"1", "a", "x"}});
  grid.SetColWidth(0, 20);
  // T and p shift left to fill the gap, and the width of 20 has to arrive in column 2 together
  // with the cells of n.
  MoveColumn(0, 2, grid);
  EXPECT_EQ(RowsOf(grid), (Rows{{"T", "p", "n"}, {"a", "x", "1"}}));
  EXPECT_EQ(grid.ColWidth(2), 20);
  MoveColumn(2, 3, grid);  // beyond the grid
  EXPECT_EQ(RowsOf(grid), (Rows{{"T", "p", "n"}, {"a", "x", "1"}}));
}

TEST(ClearRange, NegativeOrTooFarEndsMeanTheLastColumnOrRow) {
  const Rows full = {{"a", "b", "c"}, {"d", "e", "f"}, {"g", "h", "i"}};
  struct Case {
    // Left, top, right, bottom. In {1, 0, -1, 1} the right end becomes column 2, and in {0, 2, 1,
    // 99} the bottom becomes row 2; a start beyond its end, as in {2, 2, 0, 0}, clears nothing.
    GridRect range;
    Rows after;
  } cases[] = {
      {{1, 1, 1, 1}, {{"a", "b", "c"}, {"d", "", "f"}, {"g", "h", "i"}}},
      {{1, 0, -1, 1}, {{"a", "", ""}, {"d", "", ""}, {"g", "h", "i"}}},
      {{0, 2, 1, 99}, {{"a", "b", "c"}, {"d", "e", "f"}, {"", "", "i"}}},
      {{2, 2, 0, 0}, full},
  };
  for (const auto& c : cases) {
    StringGrid grid = GridOf(full);
    ClearRange(grid, c.range);
    EXPECT_EQ(RowsOf(grid), c.after);
  }
  StringGrid grid = GridOf(full);
  ClearCellsFrom(1, 1, grid);
  EXPECT_EQ(RowsOf(grid), (Rows{{"a", "b", "c"}, {"d", "", ""}, {"g", "", ""}}));
}

TEST(CopyGrid, GivesSizeAndCellsButKeepsTheLayout) {
  StringGrid source = GridOf(kThreeRecords);
  StringGrid dest = GridOf({{"x", "y", "z"}, {"1", "2", "3"}});
  dest.SetColWidth(0, 16);
  // The 3 x 2 target becomes 2 x 4, yet its own width for column 0 survives.
  CopyGrid(source, dest);
  EXPECT_EQ(RowsOf(dest), kThreeRecords);
  EXPECT_EQ(dest.ColWidth(0), 16);
}

TEST(SetRowFromLine, TrimsCellsAndStopsAtTheLastColumn) {
  struct Case {
    int start_col;
    std::string line;
    // Cells the line does not reach keep "old", but two TABs make three empty cells, so a trailing
    // TAB clears a cell here, unlike in LoadGridFromFile.
    std::vector<std::string> row1;
  } cases[] = {
      {0, " H2O \tg\t 1.5", {"H2O", "g", "1.5"}}, {1, "g\t1.5\tdropped", {"old", "g", "1.5"}},
      {0, "H2O", {"H2O", "old", "old"}},          {0, "\t\t", {"", "", ""}},
      {0, "a\tb\r\nc", {"a", "b c", "old"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    StringGrid grid = GridOf({{"n", "a", "b"}, {"old", "old", "old"}});
    SetRowFromLine(c.start_col, 1, c.line, grid);
    EXPECT_EQ(RowsOf(grid)[1], c.row1);
  }
}

TEST(LoadGridFromList, GrowsByTheFirstLinesColumns) {
  const std::vector<std::string> list = {"n\tT\tP", "1\t300", "2\t400\t1\tdropped"};
  StringGrid grid(2, 2);
  LoadGridFromList(list, grid, true, true);
  EXPECT_EQ(RowsOf(grid), (Rows{{"n", "T", "P"}, {"1", "300", ""}, {"2", "400", "1"}}));

  StringGrid fixed(2, 2);
  // With both flags off the 2 x 2 grid keeps its size, so column P and the third line are left
  // out.
  LoadGridFromList(list, fixed, false, false);
  EXPECT_EQ(RowsOf(fixed), (Rows{{"n", "T"}, {"1", "300"}}));
}

}  // namespace
}  // namespace kelmor
