/*
 * Checks commands on a record table held in a string grid: deleting rows, renumbering, undo by
 * swapping, and opening a file. Row 0 holds the headers, column 0 the record number, and at least
 * one record row remains, blank if need be. Each test builds its own grid and compares its full
 * contents afterwards.
 */
#include "common/data/record_table.h"

#include <string>

#include <gtest/gtest.h>

#include "common/data/grid_files.h"
#include "common/data/grid_operations.h"
#include "common/data/tests/grid_fixtures.h"

namespace kelmor {
namespace {

using testing::GridOf;
using testing::Rows;
using testing::RowsOf;
using testing::WriteBytes;

const Rows kRecords = {{"n", "T"}, {"1", "a"}, {"2", "b"}, {"3", "c"}};

// The result is the row count left, header included, or -1 when nothing was deleted. 0..9 acts
// like 1..3; a reversed range and one starting past the last row, 3, change nothing. Deleting row
// 1 leaves the numbers 2 and 3 as they were.
TEST(DeleteRowRange, KeepsTheHeadersAndAtLeastOneRecordRow) {
  struct Case {
    int top, bottom, result;
    Rows after;
  } cases[] = {
      {2, 3, 2, {{"n", "T"}, {"1", "a"}}},
      {1, 1, 3, {{"n", "T"}, {"2", "b"}, {"3", "c"}}},
      {1, 3, 2, {{"n", "T"}, {"", ""}}},
      {0, 9, 2, {{"n", "T"}, {"", ""}}},  // a selection from the header row down
      {2, 1, -1, kRecords},
      {4, 6, -1, kRecords},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.top) + ".." + std::to_string(c.bottom));
    StringGrid grid = GridOf(kRecords);
    EXPECT_EQ(DeleteRowRange(grid, c.top, c.bottom), c.result);
    EXPECT_EQ(RowsOf(grid), c.after);
  }
}

TEST(RecordTable, DeleteAllAndRenewIndex) {
  StringGrid grid = GridOf(kRecords);
  // Column 0, row 2: RenewIndex must put the row number 2 back.
  grid.SetCell(0, 2, "17");
  RenewIndex(grid);
  EXPECT_EQ(RowsOf(grid), kRecords);
  DeleteAllRecords(grid);
  EXPECT_EQ(RowsOf(grid), (Rows{{"n", "T"}, {"", ""}}));
}

TEST(RecordTable, UndoTwiceReturnsToTheStateAfterTheCommand) {
  StringGrid table = GridOf(kRecords);
  // The small starting size does not matter, since the copy takes over the dimensions of the
  // table.
  StringGrid undo_grid(1, 2);
  CopyGrid(table, undo_grid);
  DeleteRow(2, table);
  const Rows after_command = RowsOf(table);
  // Swapping keeps the replaced state in undo_grid, so the same call serves as undo and redo.
  SwapGrids(undo_grid, table);
  EXPECT_EQ(RowsOf(table), kRecords);
  SwapGrids(undo_grid, table);
  EXPECT_EQ(RowsOf(table), after_command);
}

TEST(OpenTableFile, LeavesNoRecordOfTheTableBefore) {
  TemporaryFolder folder;
  ASSERT_TRUE(folder.Valid());
  const std::string file = folder.File("small.asc");
  WriteBytes(file, "n\tT\r\n1\t300\r\n");
  StringGrid table = GridOf({{"n", "T", "P"}, {"1", "a", "x"}, {"2", "b", "y"}, {"3", "c", "z"}});
  table.SetColWidth(0, 16);

  // The toolkit's own load keeps what the file does not reach.
  StringGrid loaded = table;
  // Two rows are read, so row 3 of the old table survives here; OpenTableFile below must shrink
  // the grid in both directions but keep the column width.
  EXPECT_EQ(LoadGridFromFile(file, 0, loaded, true, 0), 2);
  EXPECT_EQ(RowsOf(loaded)[3], (std::vector<std::string>{"3", "c", "z"}));

  EXPECT_EQ(OpenTableFile(file, table), 2);
  EXPECT_EQ(RowsOf(table), (Rows{{"n", "T"}, {"1", "300"}}));
  EXPECT_EQ(table.ColWidth(0), 16);

  WriteBytes(file, "");
  // An empty file gives 0 and a missing one -1; in both cases the table opened before stays as it
  // is.
  EXPECT_EQ(OpenTableFile(file, table), 0);
  EXPECT_EQ(OpenTableFile(folder.File("none.asc"), table), -1);
  EXPECT_EQ(RowsOf(table), (Rows{{"n", "T"}, {"1", "300"}}));
}

}  // namespace
}  // namespace kelmor
