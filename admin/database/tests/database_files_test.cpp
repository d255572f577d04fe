// Opening and saving the database file through the editor's table.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "admin/database/database_mirror.h"
#include "admin/database/database_table.h"
#include "admin/database/tests/database_fixture.h"
#include "common/data/document_history.h"
#include "common/data/file_backup.h"
#include "common/data/message_log.h"
#include "common/data/text_encoding.h"

namespace kelmor {
namespace {

namespace fs = std::filesystem;
using testing::DatabaseTableTest;
using testing::ExpectMirror;
using testing::kHeaderLine;

// A file that cannot be read gives a visible marker, so a failed comparison shows that it is
// absent and not merely empty.
std::string Bytes(const std::string& file) {
  return ReadFileBytes(file).value_or("<none>");
}

TEST_F(DatabaseTableTest, ExampleDatabaseSavedUnchangedIsTheSameFileByteForByte) {
  const std::string source = std::string(KELMOR_SOURCE_DIR) + "/data/Kelmor.tdb";
  const std::string copy = Path("data/Example.tdb");
  // The test works on a copy because it later saves over the file it opened, and the source must
  // stay intact as the reference.
  fs::copy_file(source, copy);
  DatabaseTable table;
  ASSERT_EQ(table.OpenDatabase(copy), DatabaseTable::OpenResult::Opened);
  // One header row and 554 datasets.
  EXPECT_EQ(table.SGTable.RowCount(), 555);
  EXPECT_EQ(table.FileName, copy);
  ExpectMirror(table.SGTable);

  // Under another name, and over itself (which keeps the old file as the backup).
  ASSERT_TRUE(table.SaveDatabase(Path("data/Saved.tdb")));
  EXPECT_EQ(Bytes(Path("data/Saved.tdb")), Bytes(source));
  ASSERT_TRUE(table.SaveDatabase(copy));
  EXPECT_EQ(Bytes(copy), Bytes(source));
  // The backup holds the file as it was before the second save, which was itself still identical
  // to the source.
  EXPECT_EQ(Bytes(BackupFileName(copy)), Bytes(source));
  EXPECT_FALSE(table.Changed);
}

// The writer's conventions each reproduced: Latin-1 bytes (degree sign, superscript
// two), CR LF, the TAB that an empty Comment leaves at the end of a line, and a line
// whose Comment is filled (no TAB at its end); cells keep their blanks.
TEST_F(DatabaseTableTest, Latin1CrLfAndTrailingTabsSurviveARoundTrip) {
  const std::string file = Path("data/Latin1.tdb");
  // The literal is split after \xB0 on purpose: a hex escape takes in every hex digit that
  // follows, so the C of the unit would become part of the number.
  const std::string text = std::string(kHeaderLine) +
                           "\r\n"
                           "1\tH2O\t(g)\t298.15\t1000\t298.15\t-241826\t188.8\t30\t0\t0\t0\t0\t0\t"
                           "647\t220.6\t0.344\tH2O1\tWater 25 \xB0"
                           "C\t[NASA]\t2024.03.07  09:05:00\t\r\n"
                           "2\tAr\t(g)\t298.15\t6000\t298.15\t0\t154.8\t20.8\t0\t0\t0\t0\t0\t"
                           "\t\t\tAr1\t Argon \t[0]\t2024.03.07  09:05:00\tc in K\xB2\r\n";
  folder_.Write("data/Latin1.tdb", text);
  DatabaseTable table;
  ASSERT_EQ(table.OpenDatabase(file), DatabaseTable::OpenResult::Opened);
  // The single Latin-1 byte of the file is converted to the program's own text encoding on reading
  // and back again on saving.
  EXPECT_EQ(table.SGTable.Cell(dfDescr, 1), "Water 25 \u00B0C");
  EXPECT_EQ(table.SGTable.Cell(dfComment, 2), "c in K\u00B2");
  // The table keeps the blanks of the file; the in-memory database trims as the reader does.
  EXPECT_EQ(table.SGTable.Cell(dfDescr, 2), " Argon ");
  // Trimming touches the in-memory copy alone. If the table were trimmed as well, the byte
  // comparison after saving would fail on this cell.
  EXPECT_EQ(Database().DatabaseColumns[dfDescr][2], "Argon");
  ASSERT_TRUE(table.SaveDatabase(file));
  EXPECT_EQ(Bytes(file), text);
}

TEST_F(DatabaseTableTest, LastLineWithoutLineFeedIsKeptAndSavedWithCrLf) {
  auto lines = testing::SmallDatabaseLines();
  std::string text = CrLfText(lines);
  // Two bytes, CR and LF, so the last line keeps its text and its final tab.
  text.erase(text.size() - 2);  // the last CR LF
  const std::string file = Path("data/NoEnd.tdb");
  folder_.Write("data/NoEnd.tdb", text);
  DatabaseTable table;
  ASSERT_EQ(table.OpenDatabase(file), DatabaseTable::OpenResult::Opened);
  ASSERT_EQ(table.SGTable.RowCount(), 6);
  EXPECT_EQ(table.SGTable.Cell(dfDescr, 5), "Carbon dioxide");
  EXPECT_TRUE(AplMsg().Contains(file + ", line 6: "));  // it may have been cut there
  ExpectMirror(table.SGTable);
  ASSERT_TRUE(table.SaveDatabase(file));
  EXPECT_EQ(Bytes(file), CrLfText(lines));
}

TEST_F(DatabaseTableTest, DatabaseCutInTheMiddleOfALineOpensWithTheCutLineReported) {
  const std::string whole = Bytes(std::string(KELMOR_SOURCE_DIR) + "/data/Kelmor.tdb");
  const std::string cut = whole.substr(0, 40000);
  // Each line feed ends a complete line, and the remainder after the last one is the cut line. The
  // result also equals the row count, since the header is row 0. This relies on byte 40000 falling
  // inside a line: a cut directly after a line feed would make the number one too high.
  const auto line = std::count(cut.begin(), cut.end(), '\n') + 1;
  const std::string file = Path("data/Cut.tdb");
  folder_.Write("data/Cut.tdb", cut);
  AplMsg().Clear();
  DatabaseTable table;
  ASSERT_EQ(table.OpenDatabase(file), DatabaseTable::OpenResult::Opened);
  EXPECT_EQ(table.SGTable.RowCount(), line);
  EXPECT_TRUE(AplMsg().Contains(file + ", line " + std::to_string(line) + ": "));
  EXPECT_TRUE(AplMsg().Contains("cut short"));
}

TEST_F(DatabaseTableTest, LfFilesAndWideLinesAreWrittenInTheFileFormat) {
  // LF line ends become CR LF; a line with fields beyond Comment keeps 22 cells.
  const std::string file = Path("data/Wide.tdb");
  auto lines = testing::SmallDatabaseLines();
  std::string text;
  // The third line ends with the tab in front of an empty Comment, so the appended "comment" fills
  // that field, and "extra" and "more" become fields 23 and 24, which are dropped.
  for (size_t i = 0; i < 3; ++i) text += lines[i] + (i == 2 ? "comment\textra\tmore\n" : "\n");
  folder_.Write("data/Wide.tdb", text);
  DatabaseTable table;
  ASSERT_EQ(table.OpenDatabase(file), DatabaseTable::OpenResult::Opened);
  EXPECT_EQ(table.SGTable.ColCount(), 22);
  ASSERT_TRUE(table.SaveDatabase(file));
  EXPECT_EQ(Bytes(file), CrLfText({lines[0], lines[1], lines[2] + "comment"}));
}

TEST_F(DatabaseTableTest, OpenShowsTheFirstDatasetRenumbersAndMirrorsTheTable) {
  // Numbers in the file are ignored: the table counts its rows.
  auto lines = testing::SmallDatabaseLines();
  // Replaces the one-digit number 1 of the first dataset, so the table must show 1 again from its
  // own counting.
  lines[1].replace(0, 1, "77");
  folder_.Write("data/Kelmor.tdb", CrLfText(lines));
  // Opening adds the file to the history, which calls this hook; an empty one is enough because
  // the test has no menu.
  History().ReopenMenu = [](const std::vector<std::string>&) {};
  AplMsg().Clear();
  DatabaseTable table;
  // Set beforehand so that the false expected below can come from nothing but the opening.
  table.Changed = true;
  ASSERT_EQ(table.OpenDatabase(DatabaseFile()), DatabaseTable::OpenResult::Opened);
  EXPECT_EQ(table.SGTable.Cell(0, 1), "1");
  // The five datasets took 1 to 5.
  EXPECT_EQ(table.NextIndex, 6);
  EXPECT_EQ(table.CurrentRow, 1);
  EXPECT_FALSE(table.Changed);
  EXPECT_FALSE(table.Busy);
  EXPECT_EQ(table.ChangeState, "-");
  EXPECT_EQ(table.SGDataSet.Cell(1, dfDescr), "Water low");
  EXPECT_EQ(table.SGDataSet.Cell(0, dfTMin), "T[K]>");
  // The status shows Celsius while the file holds Kelvin: 298.15 - 273.15 = 25 and 1000 - 273.15 =
  // 726.85.
  EXPECT_EQ(table.StatusText,
            "H2O(g): 25 < T[C] <726.85 | H2O1 | Water low | [NASA]:Glenn coefficients;  | "
            "2024.03.07  09:05:00");
  EXPECT_EQ(History().Paths.front(), DatabaseFile());
  EXPECT_EQ(ProgramFolder::Logged("I:481"),
            std::vector<std::string>{"Kelmor Database:" + DatabaseFile()});
  ExpectMirror(table.SGTable);
}

TEST_F(DatabaseTableTest, MissingUnreadableOrForeignFileLeavesTableAndNameAsTheyWere) {
  folder_.Write("data/Empty.tdb", "");
  // The length is given because the text contains a zero byte, at which a plain C string would end
  // after 7 of the 12 bytes.
  folder_.Write("data/Random.tdb", std::string("\x8f\x01\tZ\xfe\r\n\x00\x7f\tq\n", 12));
  // Datasets without their header line.
  folder_.Write("data/Headless.tdb", CrLfText({testing::SmallDatabaseLines()[1]}));
  DatabaseTable table;
  ASSERT_EQ(table.OpenDatabase(DatabaseFile()), DatabaseTable::OpenResult::Opened);
  // An opening that fails must not clear the mark, or unsaved edits could be lost without a
  // question.
  table.Changed = true;
  const StringGrid before = table.SGTable;
  AplMsg().Clear();

  EXPECT_EQ(table.OpenDatabase(Path("data/none.tdb")), DatabaseTable::OpenResult::Missing);
  // An empty name counts as missing too, but its message names the system file where a database
  // would be defined.
  EXPECT_EQ(table.OpenDatabase(""), DatabaseTable::OpenResult::Missing);
  // A folder exists but cannot be read as a file.
  EXPECT_EQ(table.OpenDatabase(Path("data")), DatabaseTable::OpenResult::Unreadable);
  const std::string foreign =
      ": not a database, its first line is not the header "
      "\"n, Substance, Phase, ...\"";
  for (const char* file : {"data/Empty.tdb", "data/Random.tdb", "data/Headless.tdb"}) {
    EXPECT_EQ(table.OpenDatabase(Path(file)), DatabaseTable::OpenResult::NotADatabase) << file;
    // Adding applies the same header test as opening and logs its own message, hence two equal
    // entries for each of these files in the list below.
    EXPECT_EQ(table.AddDatabase(Path(file)), -1) << file;
  }
  // The whole list is compared, so an additional, absent or reordered message fails as well.
  EXPECT_EQ(ProgramFolder::Logged("E:442"),
            (std::vector<std::string>{
                Path("data/none.tdb") + ": file does not exist",
                "no any valid database defined in \"" + AplStgs().SystemFile + "\" !",
                Path("data") +
                    ": file can not be read. It is no file but a folder, a device or a pipe.",
                Path("data/Empty.tdb") + foreign,
                Path("data/Empty.tdb") + foreign, Path("data/Random.tdb") + foreign,
                Path("data/Random.tdb") + foreign, Path("data/Headless.tdb") + foreign,
                Path("data/Headless.tdb") + foreign}));
  EXPECT_EQ(testing::RowNames(table.SGTable), testing::RowNames(before));
  EXPECT_EQ(table.FileName, DatabaseFile());
  EXPECT_TRUE(table.Changed);
  ExpectMirror(table.SGTable);
}

TEST_F(DatabaseTableTest, FailedSaveKeepsChangedMarkNameAndTheOldFile) {
  DatabaseTable table;
  ASSERT_EQ(table.OpenDatabase(DatabaseFile()), DatabaseTable::OpenResult::Opened);
  // A real edit makes the table differ from the file, so the comparison at the end can tell
  // whether the failed save touched it.
  ASSERT_TRUE(table.DeleteDataset(1));
  ASSERT_TRUE(table.Changed);
  EXPECT_FALSE(table.SaveDatabase(Path("no/such/folder/x.tdb")));
  EXPECT_TRUE(table.Changed);
  EXPECT_EQ(table.ChangeState, "Changed");
  EXPECT_EQ(table.FileName, DatabaseFile());
  // Saving does not create the folders of a path that does not exist.
  EXPECT_FALSE(fs::exists(Path("no")));
  EXPECT_EQ(Bytes(DatabaseFile()), CrLfText(testing::SmallDatabaseLines()));
}

TEST_F(DatabaseTableTest, NewTableSavedAtOnceIsTheHeaderAndOneLineOfTabs) {
  DatabaseTable table;
  ASSERT_EQ(table.OpenDatabase(DatabaseFile()), DatabaseTable::OpenResult::Opened);
  table.Changed = true;
  // Clears the file name as well, so the new table is no longer tied to the database opened
  // before.
  table.NewTable();
  EXPECT_TRUE(table.FileName.empty());
  EXPECT_FALSE(table.Changed);
  EXPECT_EQ(table.CurrentRow, 0);
  ExpectMirror(table.SGTable);
  ASSERT_TRUE(table.SaveDatabase(Path("data/New.tdb")));
  // The 22 empty cells of the one row are joined by 21 tabs; even the number is empty.
  EXPECT_EQ(Bytes(Path("data/New.tdb")),
            std::string(kHeaderLine) + "\r\n" + std::string(21, '\t') + "\r\n");

  // The first dataset added to a new table is number 1.
  ASSERT_TRUE(table.AddDataset(1));
  EXPECT_EQ(table.SGTable.Cell(0, 1), "1");
  ExpectMirror(table.SGTable);
}

TEST_F(DatabaseTableTest, AddDatabaseAppendsTheOtherFilesDatasetsRenumbered) {
  // The 9 in the other file plays no part: the dataset continues the table's own count and becomes
  // 6.
  folder_.Write(
      "data/Other.tdb",
      CrLfText({kHeaderLine, testing::DatasetLine(9, "N2", "(g)", "298.15", "6000", "Nitrogen")}));
  folder_.Write("data/HeaderOnly.tdb", CrLfText({kHeaderLine}));
  DatabaseTable table;
  ASSERT_EQ(table.OpenDatabase(DatabaseFile()), DatabaseTable::OpenResult::Opened);

  // A valid file without datasets adds 0 rows, which differs from the -1 of a file that cannot be
  // used.
  EXPECT_EQ(table.AddDatabase(Path("data/HeaderOnly.tdb")), 0);
  EXPECT_EQ(table.SGTable.RowCount(), 6);
  EXPECT_EQ(table.AddDatabase(Path("data/Other.tdb")), 1);
  ASSERT_EQ(table.SGTable.RowCount(), 7);
  EXPECT_EQ(table.SGTable.Cell(0, 6), "6");
  EXPECT_EQ(table.SGTable.Cell(dfDescr, 6), "Nitrogen");
  EXPECT_EQ(table.NextIndex, 7);
  EXPECT_TRUE(table.Changed);
  EXPECT_EQ(table.ChangeState, "Changed");
  ExpectMirror(table.SGTable);
  EXPECT_EQ(table.AddDatabase(Path("data/none.tdb")), -1);
  // The failed call leaves the six datasets and the header as they were.
  EXPECT_EQ(table.SGTable.RowCount(), 7);
}

}  // namespace
}  // namespace kelmor
