/*
 * Checks saving and loading a StringGrid as tab-separated lines, in a file of its own and as a
 * section of a SettingsFile. The file tests write through SaveGridToFile or put raw bytes on disk,
 * then compare cells, return values and bytes. In the section tests a SettingsFile stands between
 * grid and disk, so SaveGridToSection is followed by SaveSettingsFile before the file is read
 * again. A plain file load keeps blanks around cells and writes over the grid from a start cell,
 * while a section load trims cells and replaces the grid's size too.
 */
#include "common/data/grid_files.h"

#include <sys/stat.h>

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "common/data/file_backup.h"
#include "common/data/tests/grid_fixtures.h"

namespace kelmor {
namespace {

using testing::GridOf;
using testing::ReadBytes;
using testing::Rows;
using testing::RowsOf;
using testing::WriteBytes;

TEST(SaveGridToFile, WritesLatin1TabsAndCrLfAndReadsBackTheSameCells) {
  TemporaryFolder folder;
  ASSERT_TRUE(folder.Valid());
  const std::string file = folder.File("table.asc");
  const Rows rows = {{"n", "T [°C]", ""}, {"1", "trailing ", " 25"}};
  ASSERT_EQ(SaveGridToFile(GridOf(rows), file), 1);
  // The literal is split after \xB0 because a hex escape takes in all hex digits that follow it,
  // and the C of °C is one.
  EXPECT_EQ(ReadBytes(file),
            "n\tT [\xB0"
            "C]\t\r\n1\ttrailing \t 25\r\n");

  StringGrid loaded(1, 2);
  EXPECT_EQ(LoadGridFromFile(file, 0, loaded, true, 0), 2);
  EXPECT_EQ(RowsOf(loaded), rows);
}

TEST(SaveGridToFile, KeepsOneLinePerRowWhateverWasTypedIntoACell) {
  TemporaryFolder folder;
  const std::string file = folder.File("data.tdb");
  StringGrid grid = GridOf({{"n", "Substance", "Comment"}, {"1", "H2O", ""}, {"2", "CO2", ""}});
  // Left in the file, the line break would end the row early and push CO2 down a row, and the TAB
  // would open another cell. CRLF becomes one space, and so does the TAB.
  grid.SetCell(2, 1, "first line\r\nsecond\tpart");
  ASSERT_EQ(SaveGridToFile(grid, file), 1);

  StringGrid loaded(1, 2);
  EXPECT_EQ(LoadGridFromFile(file, 0, loaded, true, 0), 3);
  EXPECT_EQ(loaded.Cell(2, 1), "first line second part");
  EXPECT_EQ(loaded.Cell(1, 2), "CO2");
}

// Cells whose Latin-1 bytes would form UTF-8 read back as other text; tables and the
// database keep them as typed.
TEST(SaveGridToFile, CellsWhoseLatin1BytesAreUtf8ReadBackAsTyped) {
  TemporaryFolder folder;
  const std::string file = folder.File("table.asc");
  // In Latin-1 these are the bytes C2 B0 43 and C3 A9, which as UTF-8 mean °C and é; the UTF-8
  // case further down loads the first sequence as exactly that.
  const Rows rows = {{"n", "Â°C"}, {"1", "Ã©"}};
  ASSERT_EQ(SaveGridToFile(GridOf(rows), file), 1);
  StringGrid loaded(1, 2);
  EXPECT_EQ(LoadGridFromFile(file, 0, loaded, true, 0), 2);
  EXPECT_EQ(RowsOf(loaded), rows);
}

TEST(SaveGridToFile, BacksUpTheOldFileAndReportsAFailedWrite) {
  TemporaryFolder folder;
  const std::string file = folder.File("data.tdb");
  WriteBytes(file, "old\r\n");
  ASSERT_EQ(SaveGridToFile(GridOf({{"new"}, {""}}), file), 1);
  EXPECT_EQ(ReadBytes(BackupFileName(file)), "old\r\n");
  EXPECT_EQ(ReadBytes(file), "new\r\n\r\n");

  EXPECT_EQ(SaveGridToFile(GridOf({{"x"}, {""}}), folder.File("missing/t.asc")), -1);
}

TEST(LoadGridFromFile, SplitsLinesAndCellsAsTheFileFormatSays) {
  struct Case {
    const char* name;
    std::string bytes;
    int start_col, start_row;
    // Governs columns only: in the "rows grown" case it is false, yet the two-row grid ends with
    // four rows.
    bool grow_cols;
    // Start row plus the number of lines read: three lines from row 1 give 4, and an empty file
    // from row 0 gives 0.
    int result;
    Rows after;  // loaded over {{"a","b"},{"c","d"}}
  } cases[] = {
      {"LF only", "1\t2\n3\t4\n", 0, 0, false, 2, {{"1", "2"}, {"3", "4"}}},
      {"CR anywhere", "1\r\t2\r\n", 0, 0, false, 1, {{"1", "2"}, {"c", "d"}}},
      {"trailing TAB opens no cell", "1\t\n", 0, 0, false, 1, {{"1", "b"}, {"c", "d"}}},
      {"empty cell between TABs", "\t\t2\n", 0, 0, true, 1, {{"", "", "2"}, {"c", "d", ""}}},
      {"last line without LF", "1\n2", 0, 0, false, 2, {{"1", "b"}, {"2", "d"}}},
      {"last line ends in a TAB", "1\n2\t", 0, 0, false, 2, {{"1", "b"}, {"2", "d"}}},
      {"columns not grown", "1\t2\t3\n", 0, 0, false, 1, {{"1", "2"}, {"c", "d"}}},
      {"columns grown", "1\t2\t3\n", 0, 0, true, 1, {{"1", "2", "3"}, {"c", "d", ""}}},
      {"rows grown", "1\n2\n3\n", 0, 1, false, 4, {{"a", "b"}, {"1", "d"}, {"2", ""}, {"3", ""}}},
      {"from a column", "1\n", 1, 0, false, 1, {{"a", "1"}, {"c", "d"}}},
      {"empty line", "\n", 0, 0, false, 1, {{"", "b"}, {"c", "d"}}},
      {"empty file", "", 0, 0, true, 0, {{"a", "b"}, {"c", "d"}}},
      {"UTF-8",
       "\xC2\xB0"
       "C\n",
       0,
       0,
       false,
       1,
       {{"°C", "b"}, {"c", "d"}}},
      {"Latin-1",
       "\xB0"
       "C\n",
       0,
       0,
       false,
       1,
       {{"°C", "b"}, {"c", "d"}}},
  };
  TemporaryFolder folder;
  const std::string file = folder.File("t.asc");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteBytes(file, c.bytes);
    StringGrid grid = GridOf({{"a", "b"}, {"c", "d"}});
    EXPECT_EQ(LoadGridFromFile(file, c.start_col, grid, c.grow_cols, c.start_row), c.result);
    EXPECT_EQ(RowsOf(grid), c.after);
  }
}

TEST(LoadGridFromFile, MissingFileLeavesTheGrid) {
  TemporaryFolder folder;
  StringGrid grid = GridOf({{"a"}, {"b"}});
  EXPECT_EQ(LoadGridFromFile(folder.File("none.asc"), 0, grid, true, 0), -1);
  EXPECT_EQ(LoadGridFromFile(folder.File(""), 0, grid, true, 0), -1);  // a folder
  EXPECT_EQ(RowsOf(grid), (Rows{{"a"}, {"b"}}));
}

// Puts a file with three sections on disk and loads it before each test. The lines of Records are
// indented and one value has blanks around it, to show what a section load trims; Empty has a
// header and no lines.
class LoadGridFromSectionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder_.Valid());
    file_ = folder_.File("doc.eql");
    WriteBytes(file_,
               "[Information]\r\n  Created by Kelmor\r\n"
               "[Records]\r\n  n\tT [K]\tP [bar]\r\n  1\t300\t1\r\n  2\t400\t 2 \r\n"
               "[Empty]\r\n");
    ASSERT_EQ(settings_.LoadSettingsFile(file_), 1);
  }
  TemporaryFolder folder_;
  std::string file_;
  SettingsFile settings_;
};

TEST_F(LoadGridFromSectionTest, ReplacesTheGridAndKeepsItsColumnWidths) {
  StringGrid grid = GridOf({{"n", "old", "old", "old"},
                            {"9", "x", "x", "x"},
                            {"8", "y", "y", "y"},
                            {"7", "z", "z", "z"},
                            {"6", "w", "w", "w"}});
  // The load shrinks the grid from 4 x 5 to 3 x 3, so column 3 goes away with its width; 16 and
  // 100 belong to columns that remain and must survive.
  grid.SetColWidth(0, 16);
  grid.SetColWidth(2, 100);
  grid.SetColWidth(3, 77);
  EXPECT_TRUE(LoadGridFromSection(grid, "Records", settings_));
  EXPECT_EQ(RowsOf(grid), (Rows{{"n", "T [K]", "P [bar]"}, {"1", "300", "1"}, {"2", "400", "2"}}));
  EXPECT_EQ(grid.ColWidth(0), 16);
  EXPECT_EQ(grid.ColWidth(2), 100);
}

TEST_F(LoadGridFromSectionTest, MissingSectionLeavesTheGridAndAnEmptyOneClearsIt) {
  const Rows old = {{"n", "T"}, {"1", "300"}, {"2", "400"}};
  StringGrid grid = GridOf(old);
  // The start of an existing section's name must not match that section.
  EXPECT_FALSE(LoadGridFromSection(grid, "Record", settings_));
  EXPECT_EQ(RowsOf(grid), old);

  EXPECT_TRUE(LoadGridFromSection(grid, "Empty", settings_));
  // Clearing keeps the header row and the 1 in column 0, and cuts the grid back to two rows.
  EXPECT_EQ(RowsOf(grid), (Rows{{"n", "T"}, {"1", ""}}));
}

TEST_F(LoadGridFromSectionTest, AGridSavedAsSectionReadsBackAfterADeletedOneOfTheSameName) {
  const Rows rows = {{"n", "T [K]", "Comment"}, {"#1", "300", ""}, {"", "", ""}, {"3", "", "x y"}};
  settings_.DeleteSection("Records");
  // Saved after the deletion, the section goes to the end of the file, behind Empty, and not back
  // to its old place.
  SaveGridToSection(GridOf(rows), "Records", settings_);
  ASSERT_EQ(settings_.SaveSettingsFile(file_), 1);
  // Rows without indentation and empty cells kept, so the grid comes back whole.
  EXPECT_EQ(ReadBytes(file_),
            "[Information]\r\n  Created by Kelmor\r\n[Empty]\r\n"
            "[Records]\r\nn\tT [K]\tComment\r\n#1\t300\t\r\n\t\t\r\n3\t\tx y\r\n");

  // A second SettingsFile reads what is on disk, so nothing that settings_ still holds in memory
  // can make the check pass.
  SettingsFile reader;
  ASSERT_EQ(reader.LoadSettingsFile(file_), 1);
  StringGrid grid(1, 2);
  EXPECT_TRUE(LoadGridFromSection(grid, "Records", reader));
  EXPECT_EQ(RowsOf(grid), rows);
}

TEST_F(LoadGridFromSectionTest, OneColumnRowsThatReadLikeHeadersStayInTheSection) {
  // With one column a cell makes up the whole line, so the second row would look like the header
  // of the Records section that the file already has.
  const Rows rows = {{"[]"}, {"[Records]"}, {"x"}};
  SaveGridToSection(GridOf(rows), "Column", settings_);
  ASSERT_EQ(settings_.SaveSettingsFile(file_), 1);
  SettingsFile reader;
  ASSERT_EQ(reader.LoadSettingsFile(file_), 1);
  StringGrid grid(1, 2);
  EXPECT_TRUE(LoadGridFromSection(grid, "Column", reader));
  EXPECT_EQ(RowsOf(grid), (Rows{{"[]", ""}, {"[Records]", ""}, {"x", ""}}));  // two columns at least
  EXPECT_EQ(reader.ReadSection("Records"), 4);  // the file's own section, not the row
}

}  // namespace
}  // namespace kelmor
