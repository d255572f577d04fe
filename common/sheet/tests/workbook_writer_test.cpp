/*
 * Drives the workbook writer against a fake office and checks the workbooks, the recorded calls
 * and the logged messages. The fixture's office is shared by the writer under test and by the
 * second application object that some tests make, which is how another program's actions are
 * imitated. Tests set switches on the office before a call to make a start or a cell fail. A write
 * needs an earlier successful open, since that is what gives the writer its workbook.
 */
#include "common/sheet/workbook_writer.h"

#include <gtest/gtest.h>

#include "common/data/testing/grid_rows.h"
#include "common/sheet/office_use.h"
#include "common/sheet/tests/fake_fixture.h"

namespace kelmor {
namespace {

using Strings = std::vector<std::string>;
using testing::GridOf;

class WorkbookWriterTest : public testing::FakeOfficeTest {
 protected:
  // Gathers the identifiers the factory is asked for, so its size is the number of application
  // objects made.
  std::vector<std::string> identifiers;
  WorkbookWriter writer{FakeSpreadsheetFactory(office, &identifiers)};
};

TEST_F(WorkbookWriterTest, NoApplicationGivesWarning1047AndNothingElse) {
  office->CanStart = false;
  EXPECT_EQ(writer.ExcelOpenWorkbook(1), -1);
  EXPECT_EQ(writer.ExcelWriteGrid(GridOf({{"a"}}), 1, ""), -1);
  // The failed open leaves no workbook, so the write stops before it learns a book name, hence the
  // first empty brackets; the second are the empty sheet name passed in.
  EXPECT_EQ(Messages(), (Strings{"E:1047 LibreOffice Calc can not be started!",
                                 "E:1047 the office did not come up",
                                 "E:1053 Error while write in [][]: no workbook was created"}));
  EXPECT_EQ(identifiers, Strings{"Excel.Application"});
}

TEST_F(WorkbookWriterTest, OpensANewVisibleWorkbookWithTheSheetsAsked) {
  office->Running = true;
  office->AddBook("Process.xlsx", "/w/Process.xlsx");
  // Process.xlsx is listed first, so the new workbook has index 2.
  EXPECT_EQ(writer.ExcelOpenWorkbook(3), 2);
  EXPECT_EQ(office->Accesses("Start").size(), 0u);  // attached to the running one
  const FakeWorkbook& added = office->Books.at(1);
  EXPECT_EQ(added.Name, "Untitled 1");
  EXPECT_EQ(added.Sheets.size(), 3u);
  EXPECT_TRUE(added.Visible);
  // The application stays attached between exports.
  EXPECT_EQ(writer.ExcelOpenWorkbook(1), 3);
  EXPECT_EQ(identifiers.size(), 1u);
  EXPECT_TRUE(Messages().empty());
}

TEST_F(WorkbookWriterTest, StartsTheApplicationWhenNoneRunsVisibleOnlyForAUser) {
  struct Case {
    const char* name;
    OfficeUse use;
    bool writer_headless;
    const char* start;
  } cases[] = {
      {"for a user", OfficeUse::ForUser, false, "visible"},
      {"unattended program", OfficeUse::Unattended, false, "headless"},
      {"unattended writer", OfficeUse::ForUser, true, "headless"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh office per case, because one already started would be attached to and Start not
    // called.
    auto fresh = std::make_shared<FakeOffice>();
    WorkbookWriter own([fresh](const std::string&) {
      return std::make_unique<FakeSpreadsheetApp>(fresh);
    });
    own.StartHeadless = c.writer_headless;
    SetOfficeUse(c.use);
    EXPECT_EQ(own.ExcelOpenWorkbook(1), 1);
    // The office use outlives the case, so it is put back before a failing ASSERT can leave the
    // test.
    SetOfficeUse(OfficeUse::ForUser);
    ASSERT_EQ(fresh->Accesses("Start").size(), 1u);
    EXPECT_EQ(fresh->Accesses("Start").at(0).Text, c.start);
  }
}

TEST_F(WorkbookWriterTest, WritesEveryCellAsTypedInputIntoTheNamedSheet) {
  ASSERT_EQ(writer.ExcelOpenWorkbook(1), 1);
  StringGrid grid = GridOf({{"(g)", "In [mol]", ""}, {"CO2", "2.5", "=B2*2"}, {"EOT", "", ""}});
  EXPECT_EQ(writer.ExcelWriteGrid(grid, 1, "gas.1"), 1);
  EXPECT_EQ(writer.ExcelWriteGrid(grid, 2, "liq.1"), 1);  // one sheet so far: one is added
  const FakeWorkbook& book = office->Books.at(0);
  ASSERT_EQ(book.Sheets.size(), 2u);
  EXPECT_EQ(book.Sheets[0].Name, "gas.1");
  EXPECT_EQ(book.Sheets[1].Name, "liq.1");
  // Row 2, column 3 holds =B2*2 with 2.5 in B2, so 5 shows that it was entered as a formula.
  EXPECT_EQ(office->Value(book.Name, 1, 2, 3), "5");
  EXPECT_EQ(office->Input(book.Name, 2, 3, 1), "EOT");
  EXPECT_EQ(office->Accesses("SetCell").size(), 18u);  // every cell, empty ones too
}

TEST_F(WorkbookWriterTest, WritesIntoItsOwnWorkbookWhateverOpensMeanwhile) {
  // Listing the newest first moves the writer's workbook from index 1 to 2, so a write by the
  // remembered index would land in the other one.
  office->ListsNewestFirst = true;
  ASSERT_EQ(writer.ExcelOpenWorkbook(1), 1);
  std::string own = office->Books.at(0).Name;
  // Another program adds a workbook; it is listed first now.
  FakeSpreadsheetApp other(office);
  std::string error;
  ASSERT_TRUE(other.Attach(error));
  other.AddWorkbook();
  EXPECT_EQ(writer.ExcelWriteGrid(GridOf({{"x"}}), 1, ""), 1);
  EXPECT_EQ(BooksWritten(), Strings(2, own));  // a grid has two rows at least
}

TEST_F(WorkbookWriterTest, FailedCellIsNamedByLetterOrByZeroBasedNumber) {
  ASSERT_EQ(writer.ExcelOpenWorkbook(1), 1);
  // 30 columns by 3 rows, wide enough to pass the switch from letters to numbers.
  StringGrid grid(30, 3);
  office->FailWhen = [](const FakeAccess& a) {
    return a.Op == "SetCell" && a.Row == 2 && a.Col == 2;
  };
  EXPECT_EQ(writer.ExcelWriteGrid(grid, 1, "Data"), -1);
  office->FailWhen = [](const FakeAccess& a) {
    return a.Op == "SetCell" && a.Row == 3 && a.Col == 28;
  };
  EXPECT_EQ(writer.ExcelWriteGrid(grid, 1, "Data"), -1);
  // Column 25 fails in each row; the cells go row by row, so row 1 is named. It is the last column
  // given a letter: zero-based 24 is Y.
  office->FailWhen = [](const FakeAccess& a) { return a.Op == "SetCell" && a.Col == 25; };
  EXPECT_EQ(writer.ExcelWriteGrid(grid, 1, ""), -1);
  const std::string why = ": SetCell: failure injected by the test";
  EXPECT_EQ(Messages(), (Strings{"E:1053 Error while write in [Untitled 1][Data][B 2]" + why,
                                 "E:1053 Error while write in [Untitled 1][Data][27;3]" + why,
                                 "E:1053 Error while write in [Untitled 1][][Y 1]" + why}));
  // Writing stopped at the failing cell.
  EXPECT_EQ(office->Accesses("SetCell").back().Col, 25);
}

TEST_F(WorkbookWriterTest, ASheetNameTheApplicationRefusesFailsTheWrite) {
  ASSERT_EQ(writer.ExcelOpenWorkbook(2), 1);
  // The name is set before any cell is written, so the message has no cell part and the sheet
  // stays empty.
  EXPECT_EQ(writer.ExcelWriteGrid(GridOf({{"x"}}), 2, "a/b"), -1);
  EXPECT_EQ(Messages(),
            Strings{"E:1053 Error while write in [Untitled 1][a/b]: sheet name not accepted: a/b"});
  EXPECT_TRUE(office->Accesses("SetCell").empty());
}

TEST_F(WorkbookWriterTest, TrimSheetsLeavesTheFirstOnesAndShowMakesVisible) {
  ASSERT_EQ(writer.ExcelOpenWorkbook(6), 1);
  // Sheets 6, 5 and 4 go, leaving 3.
  writer.ExcelTrimSheets(4);
  EXPECT_EQ(office->Books.at(0).Sheets.size(), 3u);
  writer.ExcelTrimSheets(1);  // the last worksheet always stays
  EXPECT_EQ(office->Books.at(0).Sheets.size(), 1u);
  office->Visible = false;
  writer.ExcelShow();
  EXPECT_TRUE(office->Visible);
}

TEST_F(WorkbookWriterTest, ExportPutsTheTableOnSheetOneOfANewWorkbook) {
  office->Running = true;
  office->AddBook("Process.xlsx", "/w/Process.xlsx");
  EXPECT_TRUE(writer.ExportGrid(GridOf({{"No", "T [K]"}, {"1", "=300+1"}})));
  ASSERT_EQ(office->Books.size(), 2u);
  EXPECT_EQ(office->Value("Untitled 1", 1, 2, 2), "301");
  EXPECT_TRUE(office->Books[0].Sheets[0].Cells.empty());

  // The stopped office makes the writer connect anew, and that fails; the export then skips the
  // write, so no 1053 follows.
  office->Running = false;
  office->CanStart = false;
  // Only the warning that the application is missing, and why.
  EXPECT_FALSE(writer.ExportGrid(GridOf({{"x"}})));
  EXPECT_EQ(Messages(), (Strings{"E:1047 LibreOffice Calc can not be started!",
                                 "E:1047 the office did not come up"}));
}

TEST_F(WorkbookWriterTest, AnApplicationThatWentAwayIsReachedAgainNextTime) {
  ASSERT_EQ(writer.ExcelOpenWorkbook(1), 1);
  FakeSpreadsheetApp other(office);
  std::string error;
  ASSERT_TRUE(other.Attach(error));
  other.Quit();
  // The old application object no longer counts as connected, so a second one is made; finding
  // nothing to attach to, it starts the office.
  EXPECT_EQ(writer.ExcelOpenWorkbook(1), 1);  // started anew
  EXPECT_EQ(office->Accesses("Start").size(), 2u);
}

}  // namespace
}  // namespace kelmor
