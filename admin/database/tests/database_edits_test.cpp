// Edits of the table: the in-memory database stays its mirror, searches find the
// datasets where the table now holds them, and the shown dataset follows its row.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "admin/database/database_mirror.h"
#include "admin/database/database_table.h"
#include "admin/database/tests/database_fixture.h"
#include "common/data/behaviour_of_system.h"
#include "common/data/grid_operations.h"
#include "common/data/message_log.h"

namespace kelmor {
namespace {

using testing::DatabaseTableTest;
using testing::ExpectMirror;
using testing::RowNames;
using Names = std::vector<std::string>;

// Starts each test with the fixture's small database opened. The fatal assertion in SetUp keeps a
// test body from running on a table that failed to open.
class DatabaseEditTest : public DatabaseTableTest {
 protected:
  void SetUp() override {
    DatabaseTableTest::SetUp();
    ASSERT_EQ(table_.OpenDatabase(DatabaseFile()), DatabaseTable::OpenResult::Opened);
    // Stands in for the question dialog: it records "title|text" and returns answer_ as it is at
    // that moment, so a test can switch between yes and no halfway through.
    table_.Ask = [this](const std::string& title, const std::string& text) {
      questions_.push_back(title + "|" + text);
      return answer_;
    };
  }

  // The table row that a search for the formula and phase at T finds, after collecting
  // as the programs do on a miss.
  static int Find(const std::string& formula, const std::string& phase, double t) {
    // Returns the row, or -1 when no dataset has this formula and phase.
    return TDynOprt().FindDatasetAnyPhase(formula, phase, t);
  }

  DatabaseTable table_;
  std::vector<std::string> questions_;
  bool answer_ = true;
};

// The steps build on each other: each edit works on the rows that the one before it left, so
// inserting or reordering a step changes the expected rows of the later ones.
TEST_F(DatabaseEditTest, EveryCommandThatChangesRowsKeepsTheMirror) {
  struct Step {
    const char* name;
    std::function<void(DatabaseTable&)> edit;
    Names rows;
  };
  // A lone blank is how RowNames shows an empty dataset. The one added at row 2 gets the next free
  // number, 6, and not 2; that is why sorting by index puts it last.
  const std::vector<Step> steps = {
      {"add at 2",
       [](DatabaseTable& t) { t.AddDataset(2); },
       {"H2O(g) Water low", " ", "H2O(g) Water high", "Ar(g) Argon", "H2O(l) Water liquid",
        "CO2(g) Carbon dioxide"}},
      {"sort by formula",
       [](DatabaseTable& t) { t.Sort(1); },
       {" ", "Ar(g) Argon", "CO2(g) Carbon dioxide", "H2O(g) Water low", "H2O(g) Water high",
        "H2O(l) Water liquid"}},
      {"sort by index",
       [](DatabaseTable& t) { t.Sort(0); },
       {"H2O(g) Water low", "H2O(g) Water high", "Ar(g) Argon", "H2O(l) Water liquid",
        "CO2(g) Carbon dioxide", " "}},
      {"delete 3",
       [](DatabaseTable& t) { t.DeleteDataset(3); },
       {"H2O(g) Water low", "H2O(g) Water high", "H2O(l) Water liquid", "CO2(g) Carbon dioxide",
        " "}},
      {"sort by description",
       [](DatabaseTable& t) { t.Sort(18); },
       {" ", "CO2(g) Carbon dioxide", "H2O(g) Water high", "H2O(l) Water liquid",
        "H2O(g) Water low"}},
      {"renew index",
       [](DatabaseTable& t) { t.RenewIndex(); },
       {" ", "CO2(g) Carbon dioxide", "H2O(g) Water high", "H2O(l) Water liquid",
        "H2O(g) Water low"}},
      {"row 5 moved to 2",
       [](DatabaseTable& t) {
         // MoveRow is given the grid alone, so RowMoved has to follow with the same two rows to
         // bring the in-memory database along. Moving 5 to 2 pushes the former rows 2 to 4 down by
         // one.
         MoveRow(5, 2, t.SGTable);
         t.RowMoved(5, 2);
       },
       {" ", "H2O(g) Water low", "CO2(g) Carbon dioxide", "H2O(g) Water high",
        "H2O(l) Water liquid"}},
      {"add at the end",
       [](DatabaseTable& t) { t.AddDataset(t.SGTable.RowCount()); },
       {" ", "H2O(g) Water low", "CO2(g) Carbon dioxide", "H2O(g) Water high",
        "H2O(l) Water liquid", " "}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    step.edit(table_);
    EXPECT_EQ(RowNames(table_.SGTable), step.rows);
    // Compared after every step, not once at the end, since a later sort or renumbering could hide
    // an earlier mismatch.
    ExpectMirror(table_.SGTable);
  }
  // RenewIndex numbered the five rows 1 to 5, so the next dataset gets 6.
  EXPECT_EQ(table_.SGTable.Cell(0, 6), "6");  // added after the renumbering
}

TEST_F(DatabaseEditTest, SearchesFindTheDatasetWhereTheTableHoldsItAfterEveryEdit) {
  // Collected before the edit: the candidates' indices would name other datasets now.
  auto expect_found = [&](const char* when) {
    SCOPED_TRACE(when);
    // 1500 K selects the high range, which starts at 1000 K; the low one ends there.
    const int high = Find("H2O", "(g)", 1500);
    ASSERT_GT(high, 0);
    EXPECT_EQ(table_.SGTable.Cell(dfDescr, high), "Water high");
    // CurrentDataset belongs to the latest search, so it has to be read before the next Find
    // replaces it.
    EXPECT_EQ(Database().CurrentDataset.TMin, 1000);
    const int liquid = Find("H2O", "(l)", 300);
    ASSERT_GT(liquid, 0);
    EXPECT_EQ(table_.SGTable.Cell(dfDescr, liquid), "Water liquid");
    // Starts at -1, the value Find returns on a miss, so the same check also holds once argon has
    // been deleted.
    int argon = -1;
    for (int r = 1; r < table_.SGTable.RowCount(); ++r)
      if (table_.SGTable.Cell(dfSubstance, r) == "Ar") argon = r;
    EXPECT_EQ(Find("Ar", "(g)", 300), argon);
  };
  expect_found("opened");
  table_.Sort(1);
  expect_found("sorted by formula");
  table_.DeleteDataset(1);  // Ar, first after sorting
  expect_found("deleted");
  table_.AddDataset(1);
  expect_found("added");
  table_.Sort(18);
  expect_found("sorted by description");
  table_.RenewIndex();
  expect_found("renumbered");
  // The empty row, first after the sort by description, goes to the end, so every real dataset
  // shifts up by one.
  MoveRow(1, table_.SGTable.RowCount() - 1, table_.SGTable);
  table_.RowMoved(1, table_.SGTable.RowCount() - 1);
  expect_found("moved");
}

TEST_F(DatabaseEditTest, DeletingAfterSortsRemovesTheSameDatasetFromTableAndMemory) {
  // Sorting there and back restores the file order. If the table and the memory had been sorted
  // differently, row 4 would now name two different datasets.
  table_.Sort(1);
  table_.Sort(0);
  EXPECT_EQ(table_.DeleteQuestion(4), "DeleteDataset 4:H2O (l)");
  ASSERT_TRUE(table_.DeleteDataset(4));
  EXPECT_EQ(RowNames(table_.SGTable), (Names{"H2O(g) Water low", "H2O(g) Water high", "Ar(g) Argon",
                                             "CO2(g) Carbon dioxide"}));
  EXPECT_EQ(Find("H2O", "(l)", 300), -1);
  ExpectMirror(table_.SGTable);
  EXPECT_TRUE(table_.Changed);
  // Row 0 is the header, and with four datasets left, row 5 is one past the end.
  EXPECT_FALSE(table_.DeleteDataset(0));
  EXPECT_FALSE(table_.DeleteDataset(5));
}

TEST_F(DatabaseEditTest, DeletingTheOnlyDatasetEmptiesItsRowInTableAndMemory) {
  while (table_.SGTable.RowCount() > 2) table_.DeleteDataset(1);
  // The grid keeps its header and one row, so the last dataset is blanked instead of removed and
  // the row count stays 2.
  ASSERT_TRUE(table_.DeleteDataset(1));
  EXPECT_EQ(table_.SGTable.RowCount(), 2);
  EXPECT_EQ(table_.SGTable.Cell(dfSubstance, 1), "");
  ExpectMirror(table_.SGTable);
}

TEST_F(DatabaseEditTest, ReplaceWritesTrimmedFieldsAndKeepsTheNumber) {
  // The row must be set before LoadDatasetGrid, which fills the dataset grid from it. That grid
  // stands upright: column 0 has the labels, column 1 the values, and its row index is the table's
  // column index.
  table_.CurrentRow = 3;
  ASSERT_TRUE(table_.LoadDatasetGrid());
  table_.SGDataSet.SetCell(1, 0, "99");  // only the number differs: it stays
  table_.SGDataSet.SetCell(1, dfDescr, "  Argon gas ");
  table_.SGDataSet.SetCell(1, dfTMax, "5000");
  // A cell can never split the dataset's line.
  table_.SGDataSet.SetCell(1, dfComment, "two\r\nlines\tand a tab");
  ASSERT_EQ(table_.ReplaceDataset(false), DatabaseTable::ReplaceResult::Replaced);
  EXPECT_TRUE(questions_.empty());
  EXPECT_EQ(table_.SGTable.Cell(0, 3), "3");
  EXPECT_EQ(table_.SGTable.Cell(dfDescr, 3), "Argon gas");
  // CR LF together become one blank and the tab becomes another. Saving and reading back below
  // shows that the comment still occupies a single field of a single line.
  EXPECT_EQ(table_.SGTable.Cell(dfComment, 3), "two lines and a tab");
  EXPECT_EQ(table_.ChangeState, "Changed 3");
  EXPECT_EQ(Database().DatabaseNumbers[dfTMax][3], 5000);
  ExpectMirror(table_.SGTable);

  ASSERT_TRUE(table_.SaveDatabase(DatabaseFile()));
  DatabaseTable reread;
  ASSERT_EQ(reread.OpenDatabase(DatabaseFile()), DatabaseTable::OpenResult::Opened);
  EXPECT_EQ(RowNames(reread.SGTable), RowNames(table_.SGTable));
  EXPECT_EQ(reread.SGTable.Cell(dfComment, 3), "two lines and a tab");
}

TEST_F(DatabaseEditTest, ReplaceWithTimeStampSetsTheTimeInTableAndDatasetGrid) {
  table_.CurrentRow = 2;
  ASSERT_TRUE(table_.LoadDatasetGrid());
  ASSERT_EQ(table_.ReplaceDataset(true), DatabaseTable::ReplaceResult::Replaced);
  const std::string stamp = table_.SGTable.Cell(dfTime, 2);
  // The old stamp comes from the fixture. The new one depends on the clock, so just its difference
  // and its length of 20 characters are compared.
  EXPECT_NE(stamp, "2024.03.07  09:05:00");
  EXPECT_EQ(stamp.size(), std::string("2024.03.07  09:05:00").size());
  // Had the dataset grid kept the old time, a later Replace without a stamp would write it back to
  // the table.
  EXPECT_EQ(table_.SGDataSet.Cell(1, dfTime), stamp);
}

TEST_F(DatabaseEditTest, ReplaceOfAnotherSubstanceAsksAndNoLeavesTheRow) {
  table_.CurrentRow = 1;
  ASSERT_TRUE(table_.LoadDatasetGrid());
  table_.SGDataSet.SetCell(1, dfSubstance, "D2O");
  answer_ = false;
  EXPECT_EQ(table_.ReplaceDataset(false), DatabaseTable::ReplaceResult::Stopped);
  // The question names the dataset about to be overwritten, H2O, and not the D2O typed into the
  // grid.
  EXPECT_EQ(questions_, Names{"Kelmor Database|Replace Dataset: H2O (g)"});
  EXPECT_EQ(table_.SGTable.Cell(dfSubstance, 1), "H2O");
  EXPECT_FALSE(table_.Changed);
  answer_ = true;
  // The refused attempt left the typed D2O in the dataset grid, so the second one needs no new
  // input.
  EXPECT_EQ(table_.ReplaceDataset(false), DatabaseTable::ReplaceResult::Replaced);
  EXPECT_EQ(table_.SGTable.Cell(dfSubstance, 1), "D2O");
  EXPECT_EQ(Find("D2O", "(g)", 500), 1);
  EXPECT_EQ(Find("H2O", "(g)", 500), 2);  // the nearest left
  ExpectMirror(table_.SGTable);
}

TEST_F(DatabaseEditTest, ReplaceFollowsTheChecksOfTheDatasetGrid) {
  table_.CurrentRow = 1;
  ASSERT_TRUE(table_.LoadDatasetGrid());
  // Both hooks capture these variables by reference, so changing them steers the next Replace. A
  // status of -1 stops without asking, 1 logs an error and asks, and 0 passes on to the grid
  // check, which asks when it reports something.
  int status = -1;
  bool reported = false;
  table_.CheckChars = [&](const StringGrid&) { return status; };
  table_.CheckDatasetGrid = [&](const StringGrid&) { return reported; };
  AplMsg().Clear();
  EXPECT_EQ(table_.ReplaceDataset(false), DatabaseTable::ReplaceResult::Stopped);
  EXPECT_EQ(ProgramFolder::Logged("E:730"), Names{"Dataset can is not correct"});
  EXPECT_TRUE(questions_.empty());

  status = 1;
  answer_ = false;
  EXPECT_EQ(table_.ReplaceDataset(false), DatabaseTable::ReplaceResult::Stopped);
  EXPECT_EQ(ProgramFolder::Logged("E:734"), Names{"Dataset can cause errors in database !"});
  status = 0;
  reported = true;
  EXPECT_EQ(table_.ReplaceDataset(false), DatabaseTable::ReplaceResult::Stopped);
  // questions_ is not cleared in between, so it shows one question from each of the last two
  // attempts and their order.
  EXPECT_EQ(questions_, (Names{"Kelmor Database|Dataset can cause errors in database !, continue ?",
                               "Kelmor Database|the dataset may be not correct, continue ?"}));
  answer_ = true;
  EXPECT_EQ(table_.ReplaceDataset(false), DatabaseTable::ReplaceResult::Replaced);
  EXPECT_TRUE(table_.Changed);
}

TEST_F(DatabaseEditTest, TheShownDatasetFollowsItsRowSoReplaceNeverHitsAnother) {
  // Water high is shown; edits elsewhere move its row.
  table_.CurrentRow = 2;
  ASSERT_TRUE(table_.LoadDatasetGrid());
  auto shown = [&] { return table_.SGTable.Cell(dfDescr, table_.CurrentRow); };
  table_.Sort(18);  // by description: Argon, Carbon dioxide, Water high, ...
  EXPECT_EQ(table_.CurrentRow, 3);
  EXPECT_EQ(shown(), "Water high");
  // The inserted row pushes Water high from 3 to 4, and deleting row 2 brings it back to 3.
  table_.AddDataset(1);
  EXPECT_EQ(shown(), "Water high");
  table_.DeleteDataset(2);
  EXPECT_EQ(shown(), "Water high");
  // MoveRow does not know CurrentRow, which therefore still holds the old row when it is passed to
  // RowMoved; that call is what sets it to 1.
  MoveRow(table_.CurrentRow, 1, table_.SGTable);
  table_.RowMoved(table_.CurrentRow, 1);
  EXPECT_EQ(table_.CurrentRow, 1);
  EXPECT_EQ(shown(), "Water high");

  // The dataset grid was loaded before all these moves, yet Replace has to write to the row where
  // Water high is now.
  table_.SGDataSet.SetCell(1, dfComment, "edited");
  ASSERT_EQ(table_.ReplaceDataset(false), DatabaseTable::ReplaceResult::Replaced);
  EXPECT_EQ(table_.SGTable.Cell(dfComment, 1), "edited");
  EXPECT_EQ(shown(), "Water high");

  // Inserted at the shown row, the new empty row is the one that Replace fills.
  table_.AddDataset(1);
  EXPECT_EQ(table_.CurrentRow, 1);
  EXPECT_EQ(table_.SGTable.Cell(dfSubstance, 1), "");
  // Deleted, the shown dataset leaves nothing to replace.
  table_.DeleteDataset(1);
  // Row 0 means that no dataset is shown, and Replace then returns NotDone without writing.
  EXPECT_EQ(table_.CurrentRow, 0);
  EXPECT_EQ(table_.ReplaceDataset(false), DatabaseTable::ReplaceResult::NotDone);
  ExpectMirror(table_.SGTable);
}

TEST_F(DatabaseEditTest, NavigationStaysWithinTheDatasets) {
  // Pairs of tag and expected row, starting from row 1 after opening: 4 goes to the last, 3 to the
  // next, 2 to the previous and 1 to the first. The second 3 and 2 steps cover both ends: next at
  // row 5 stays at 5, previous at row 1 stays at 1.
  const std::vector<std::pair<int, int>> steps = {{4, 5}, {3, 5}, {2, 4}, {1, 1}, {2, 1}, {3, 2}};
  for (const auto& [tag, row] : steps) {
    table_.Navigate(tag);
    EXPECT_EQ(table_.CurrentRow, row) << "tag " << tag;
  }
}

TEST_F(DatabaseEditTest, PasteFillsTheDatasetGridLineByLine) {
  GridClipboard buffer;
  // The lines fill column 1 from the Substance row downwards, skipping the number, so the third
  // one lands in TMin. Blanks around it are trimmed, and text after the tab is dropped because the
  // grid has no column for it.
  ASSERT_TRUE(buffer.ClipboardToBuffer("N2\r\n(g)\r\n 298.15 \tignored\r\n"));
  table_.PasteToDatasetGrid(buffer);
  EXPECT_EQ(table_.SGDataSet.ColCount(), 2);
  EXPECT_EQ(table_.SGDataSet.Cell(1, dfSubstance), "N2");
  EXPECT_EQ(table_.SGDataSet.Cell(1, dfTMin), "298.15");
  EXPECT_EQ(table_.SGDataSet.Cell(1, dfTMax), "");  // emptied before the paste
  EXPECT_EQ(table_.SGDataSet.Cell(0, dfTMin), "T[K]>");
}

TEST(DatabaseMirror, RoutinesRefuseRowsOutsideTheDatabase) {
  KelmorDatabase database;
  // 22 columns and 3 rows, with row 0 as the header. DatasetCount includes that row, so a count of
  // 3 means datasets 1 and 2.
  StringGrid grid(22, 3);
  grid.SetCell(1, 1, " H2 ");
  grid.SetCell(3, 2, "1,5");
  GridToDatabase(grid, database);
  EXPECT_EQ(database.DatasetCount(), 3);
  EXPECT_EQ(database.DatabaseColumns[1][1], "H2");
  // A decimal comma is read like a point.
  EXPECT_EQ(database.DatabaseNumbers[3][2], 1.5);
  EXPECT_EQ(GridRowToDatabase(3, grid, database), 0);  // one beyond the last dataset
  EXPECT_EQ(GridRowToDatabase(-1, grid, database), 0);
  EXPECT_EQ(InsertDataset(0, database), -1);
  // Valid insert positions run from 1 to the count. 3 appends, while 4 would leave a gap. A
  // successful insert returns the new count.
  EXPECT_EQ(InsertDataset(4, database), -1);
  EXPECT_FALSE(DeleteDataset(0, database));
  EXPECT_FALSE(DeleteDataset(3, database));
  EXPECT_EQ(InsertDataset(3, database), 4);  // appends
  EXPECT_EQ(database.DatabaseColumns[1].size(), 4u);
  // Column 22 lies beyond the grid's columns 0 to 21 but has to grow with the others, or row
  // indices would no longer fit it.
  EXPECT_EQ(database.DatabaseColumns[22].size(), 4u);
  EXPECT_EQ(database.DatabaseNumbers[3][2], 1.5);
  EXPECT_EQ(database.DatabaseNumbers[3][3], 0);
}

TEST(DatabaseMirror, GrowsBeyondTheInitialCapacity) {
  KelmorDatabase database;
  // Starting without storage shows that growth does not depend on an existing capacity, as
  // doubling zero would.
  database.FreeDatabase();  // no room at all
  StringGrid grid(22, 4000);
  grid.SetCell(3, 3999, "7");
  GridToDatabase(grid, database);
  EXPECT_EQ(database.DatasetCount(), 4000);
  EXPECT_GT(database.DatabaseState.Capacity, 4000);
  EXPECT_EQ(database.DatabaseNumbers[3][3999], 7);
  // Inserting at row 1 shifts everything behind it, so the 7 moves from 3999 to 4000.
  EXPECT_EQ(InsertDataset(1, database), 4001);
  EXPECT_EQ(database.DatabaseNumbers[3][4000], 7);
}

}  // namespace
}  // namespace kelmor
