/*
 * Drives a SpreadsheetSession against a fake office held in memory and checks its return values,
 * its messages and what reached the office. The fixture wires the session to the fake through a
 * factory and records its change and busy callbacks; most tests first attach and make P.xls
 * current, then work with sheet, row and column numbers that start at 1. Failures are provoked by
 * a predicate, FailWhen, that picks single accesses by operation, row or text. The last tests put
 * a counting application between session and office, to show how batches and deferred writes
 * reduce the block traffic.
 */
#include "common/sheet/spreadsheet_session.h"

#include <gtest/gtest.h>

#include "common/data/string_grid.h"
#include "common/sheet/tests/fake_fixture.h"

namespace kelmor {
namespace {

using Strings = std::vector<std::string>;

// Base of the session tests. The fake office is shared with the factory, so a test can change its
// state or read its log while the session is connected.
class SpreadsheetSessionTest : public testing::FakeOfficeTest {
 protected:
  void SetUp() override {
    FakeOfficeTest::SetUp();
    // Selecting a workbook is recorded as 2 and a new list of workbooks as 1, as the tests below
    // expect them.
    xls.OnBookSheetChanged = [this](int what) { changes.push_back(what); };
    // Each busy report must be matched by its end, so a depth of 0 after a call shows that the
    // pair was kept, also on a failure.
    xls.OnBusy = [this](bool busy) { busy_depth += busy ? 1 : -1; };
  }

  // The office runs with P.xls (System, gas.1) open; the wrapper is attached and P.xls
  // is current.
  void AttachToProcessBook() {
    // Running has to be set before Attach, which starts no office itself. The asserts end only
    // this helper, not the test that calls it.
    office->Running = true;
    office->AddBook("P.xls", "/w/P.xls", {"System", "gas.1"});
    ASSERT_TRUE(xls.Attach(false));
    ASSERT_EQ(xls.SelectWorkbook(1), 1);
    // Attaching leaves a message and log entries; they are dropped so that a test sees just what
    // its own calls cause.
    ClearMessages();
    office->ClearLog();
  }

  // Declared before xls because the factory is handed its address when xls is built. It collects
  // the identifiers that the session asks for.
  std::vector<std::string> identifiers;
  SpreadsheetSession xls{FakeSpreadsheetFactory(office, &identifiers)};
  std::vector<int> changes;
  int busy_depth = 0;
};

TEST_F(SpreadsheetSessionTest, AttachReportsWhetherTheApplicationRuns) {
  // The argument decides whether a missing office is reported: the result is false both times, but
  // only the second call leaves a message.
  EXPECT_FALSE(xls.Attach(false));
  EXPECT_TRUE(Messages().empty());
  EXPECT_FALSE(xls.Attach(true));
  EXPECT_EQ(Messages(), Strings{"I:168 LibreOffice Calc is not running !"});
  EXPECT_FALSE(xls.Connected);
  EXPECT_FALSE(xls.WasRunning);
  EXPECT_EQ(xls.ExcelApp, nullptr);

  ClearMessages();
  office->Running = true;
  xls.ProgID = "pipe,name=calc";
  EXPECT_TRUE(xls.Attach(true));
  EXPECT_EQ(Messages(), Strings{"I:181 Connecting to LibreOffice Calc Version: 7.4.7.2"});
  EXPECT_TRUE(xls.Connected);
  EXPECT_TRUE(xls.WasRunning);
  EXPECT_EQ(identifiers.back(), "pipe,name=calc");

  ClearMessages();
  // The version is asked after the connection stands. Its failure is reported even with a false
  // argument, yet Attach still returns true.
  office->FailWhen = [](const FakeAccess& a) { return a.Op == "Version"; };
  EXPECT_TRUE(xls.Attach(false));
  EXPECT_EQ(Messages(), Strings{"E:181 No any connection to LibreOffice Calc!"});
}

TEST_F(SpreadsheetSessionTest, StartExcelReportsTheReasonWhenTheApplicationDoesNotComeUp) {
  office->CanStart = false;
  EXPECT_FALSE(xls.StartExcel());
  // Two messages under one number: the general statement first, then the reason that the office
  // gave.
  EXPECT_EQ(Messages(),
            (Strings{"E:189 LibreOffice Calc can not be started!", "E:189 the office did not come up"}));
  EXPECT_FALSE(xls.Connected);

  ClearMessages();
  office->CanStart = true;
  xls.StartHeadless = true;
  EXPECT_TRUE(xls.StartExcel());
  EXPECT_EQ(Messages(), Strings{"I:193 Connecting to LibreOffice Calc Version: 7.4.7.2"});
  EXPECT_EQ(office->Accesses("Start").back().Text, "headless");
  EXPECT_TRUE(xls.Connected);
  // WasRunning tells an office found running from one that this session started; the next test has
  // the case between the two.
  EXPECT_FALSE(xls.WasRunning);
}

TEST_F(SpreadsheetSessionTest, AStartThatReachesARunningInstanceLeavesItToItsOwner) {
  office->StartHandsOver = true;  // running, but not attachable before the start
  ASSERT_TRUE(xls.StartExcel());
  EXPECT_TRUE(xls.WasRunning);
}

TEST_F(SpreadsheetSessionTest, ReconnectAttachesListsAndStartsOnlyWhenAsked) {
  // Without StartIfMissing a missing office gives 0 and no attempt to start one.
  EXPECT_EQ(xls.Reconnect(), 0);
  EXPECT_TRUE(office->Accesses("Start").empty());

  xls.StartIfMissing = true;
  EXPECT_EQ(xls.Reconnect(), 1);
  EXPECT_EQ(office->Accesses("Start").size(), 1u);
  EXPECT_TRUE(office->Visible);  // started here: made visible
  EXPECT_EQ(changes, std::vector<int>{1});

  office->AddBook("A.xlsx");
  office->AddBook("B.xlsx");
  // The list is filled and its first entry chosen, but no further change is reported: changes
  // still holds the single 1 from Reconnect.
  EXPECT_EQ(xls.ListWorkbooks(-1), 2);
  EXPECT_EQ(xls.CbxBook.Items, (Strings{"A.xlsx", "B.xlsx"}));
  EXPECT_EQ(xls.CbxBook.ItemIndex, 0);
  EXPECT_EQ(changes, std::vector<int>{1});
  EXPECT_EQ(busy_depth, 0);
}

TEST_F(SpreadsheetSessionTest, SelectWorkbookMakesItCurrentAndListsItsSheets) {
  office->Running = true;
  office->AddBook("A.xlsx", "/w/A.xlsx", {"One"});
  office->AddBook("P.xls", "/w/P.xls", {"System", "gas.1"});
  ASSERT_TRUE(xls.Attach(false));
  // Two workbooks are open, so 0 and 3 lie just outside the range 1 to 2. Both give 0 and report
  // no change, which is why changes holds a single 2 below.
  EXPECT_EQ(xls.SelectWorkbook(0), 0);
  EXPECT_EQ(xls.SelectWorkbook(3), 0);
  EXPECT_EQ(xls.SelectWorkbook(2), 2);
  EXPECT_EQ(xls.BookName, "P.xls");
  EXPECT_EQ(xls.BookFullName, "/w/P.xls");
  EXPECT_EQ(xls.BookIndex, 2);
  EXPECT_EQ(xls.SheetCount, 2);
  EXPECT_EQ(xls.CbxSheet.Items, (Strings{"System", "gas.1"}));
  EXPECT_EQ(changes, std::vector<int>{2});
  // Sheets are found without regard to case. A missing name gives -1, and a number past the last
  // sheet gives the name "!".
  EXPECT_EQ(xls.FindWorksheet("SYSTEM"), 1);
  EXPECT_EQ(xls.FindWorksheet("liq.1"), -1);
  EXPECT_EQ(xls.WorksheetName(2), "gas.1");
  EXPECT_EQ(xls.WorksheetName(3), "!");
}

TEST_F(SpreadsheetSessionTest, AccessFailuresBecomeMessage288) {
  office->Running = true;
  office->AddBook("A.xlsx");
  ASSERT_TRUE(xls.Attach(false));
  ClearMessages();
  office->FailWhen = [](const FakeAccess& a) { return a.Op == "Workbooks"; };
  // The four calls differ in what they return on a failure: listing and selecting give 0, finding
  // and comparing give -1. Each adds one message, hence four equal ones.
  EXPECT_EQ(xls.ListWorkbooks(1), 0);
  EXPECT_EQ(xls.SelectWorkbook(1), 0);
  EXPECT_EQ(xls.FindWorkbook("A.xlsx"), -1);
  EXPECT_EQ(xls.IsCurrentWorkbook("A.xlsx"), -1);
  EXPECT_EQ(Messages(), Strings(4, "E:288 Data exchange is denied by LibreOffice Calc"));
  EXPECT_EQ(busy_depth, 0);
}

TEST_F(SpreadsheetSessionTest, OpenWorkbookSelectsWhatIsOpenAlready) {
  office->Running = true;
  office->AddBook("Other.xlsx", "/w/Other.xlsx");
  office->AddBook("P.xls", "/w/P.xls");
  ASSERT_TRUE(xls.Attach(false));
  ASSERT_EQ(xls.SelectWorkbook(2), 2);

  // The current workbook is answered with 1 although it stands at index 2; the result is an index
  // only when another workbook has to be selected, as in the next two calls.
  EXPECT_EQ(xls.OpenWorkbook("/w/P.xls"), 1);    // current already
  EXPECT_EQ(xls.OpenWorkbook("OTHER.XLSX"), 1);  // by name, any case: its index
  EXPECT_EQ(xls.BookName, "Other.xlsx");
  EXPECT_EQ(xls.OpenWorkbook("p.xls"), 2);
  EXPECT_TRUE(office->Accesses("OpenWorkbook").empty());
  // Set although no file had to be opened; it stays false when there is no office to ask, as a
  // test below shows.
  EXPECT_TRUE(xls.OpenTried);
}

TEST_F(SpreadsheetSessionTest, OpenWorkbookOfAMissingFileNamesTheFailure) {
  office->Running = true;
  ASSERT_TRUE(xls.Attach(false));
  ClearMessages();
  EXPECT_EQ(xls.OpenWorkbook("/w/none.xlsx"), -1);
  EXPECT_EQ(Messages(), Strings{"E:406 /w/none.xlsx can not be opened, the file does not exist | ERROR_FILE_NOT_FOUND"});
}

TEST_F(SpreadsheetSessionTest, OpenWorkbookAttachesOrStartsFirst) {
  office->AddFile("/w/P.xls", {"System"});
  office->CanStart = false;
  // With neither a running office nor a start the call ends before the file is tried, so OpenTried
  // stays false.
  EXPECT_EQ(xls.OpenWorkbook("/w/P.xls"), -1);
  EXPECT_FALSE(xls.OpenTried);

  office->CanStart = true;
  EXPECT_EQ(xls.OpenWorkbook("/w/P.xls"), 1);
  // The log holds the refused start as well as the one that succeeded.
  EXPECT_EQ(office->Accesses("Start").size(), 2u);
  EXPECT_FALSE(xls.WasRunning);
  EXPECT_EQ(xls.BookName, "P.xls");
}

// Opening is awaited and the opened file becomes current by identity: with another open
// workbook holding a sheet of the same name, the run writes into the file it named,
// also when the office does not list the new workbook last.
TEST_F(SpreadsheetSessionTest, OpenedWorkbookIsCurrentEvenWhereAnotherHasTheSameSheet) {
  office->Running = true;
  // With the newest first, Run.xlsx takes index 1 and pushes Old.xlsx to 2. Code that took the
  // last index for the new file would select Old.xlsx.
  office->ListsNewestFirst = true;
  office->AddBook("Old.xlsx", "/w/Old.xlsx", {"System"});
  office->AddFile("/w/Run.xlsx", {"System"});
  ASSERT_TRUE(xls.Attach(false));
  ASSERT_EQ(xls.SelectWorkbook(1), 1);

  int opened = xls.OpenWorkbook("/w/Run.xlsx");
  EXPECT_EQ(opened, 1);  // listed first by this office
  EXPECT_EQ(xls.BookName, "Run.xlsx");
  EXPECT_EQ(xls.BookFullName, "/w/Run.xlsx");
  // The first 2 comes from SelectWorkbook, the second from the open.
  EXPECT_EQ(changes, (std::vector<int>{2, 2}));

  // Another program opens a workbook meanwhile: the current one stays.
  office->AddBook("Late.xlsx", "/w/Late.xlsx", {"System"});
  // The list has changed since Run.xlsx was selected, so the write must find its workbook by
  // identity and not by a remembered position.
  int sheet = xls.FindWorksheet("System");
  ASSERT_EQ(sheet, 1);
  ASSERT_TRUE(xls.WriteCell(sheet, 1, 2, "success"));
  EXPECT_EQ(BooksWritten(), Strings{"Run.xlsx"});
  EXPECT_EQ(office->Input("Run.xlsx", 1, 1, 2), "success");
  EXPECT_EQ(office->Input("Old.xlsx", 1, 1, 2), "");
}

TEST_F(SpreadsheetSessionTest, APathNamesItsFileNotAnyWorkbookOfTheSameName) {
  office->Running = true;
  office->AddBook("P.xlsx", "/a/P.xlsx", {"System"});
  office->AddFile("/b/P.xlsx", {"System"});
  ASSERT_TRUE(xls.Attach(false));
  ASSERT_EQ(xls.SelectWorkbook(1), 1);
  // 0 means that another workbook is current; -1 is kept for a failed access.
  EXPECT_EQ(xls.IsCurrentWorkbook("/b/P.xlsx"), 0);
  EXPECT_EQ(xls.FindWorkbook("/b/P.xlsx"), 0);
  // The open P.xlsx from /a does not count as this file, so /b/P.xlsx is opened beside it and gets
  // index 2.
  EXPECT_EQ(xls.OpenWorkbook("/b/P.xlsx"), 2);
  EXPECT_EQ(xls.BookFullName, "/b/P.xlsx");
  // A bare name still finds the first of that name.
  EXPECT_EQ(xls.FindWorkbook("P.xlsx"), 1);
}

TEST_F(SpreadsheetSessionTest, SaveAndQuitByName) {
  office->Running = true;
  office->AddBook("P.xls", "/w/P.xls", {"System"});
  office->AddBook("Second.xls", "/w/Second.xls");
  office->AddBook("Untitled 1");
  ASSERT_TRUE(xls.Attach(false));
  ClearMessages();

  // Saving gives 1 when done, 0 when no such workbook is open and -1 when the office cannot save
  // it. Only the last leaves a message.
  EXPECT_EQ(xls.SaveWorkbook("p.xls"), 1);
  EXPECT_EQ(office->Files.count("/w/P.xls"), 1u);
  EXPECT_EQ(xls.SaveWorkbook("Missing.xls"), 0);
  EXPECT_EQ(xls.SaveWorkbook("Untitled 1"), -1);
  EXPECT_EQ(Messages(), Strings{"E:343 Untitled 1 can not be saved: the workbook was never saved to a file"});

  // A result of 0 means that the office was not asked to quit, which QuitCount confirms.
  EXPECT_EQ(xls.QuitExcel("Second.xls"), 0);
  EXPECT_EQ(office->QuitCount, 0);
  EXPECT_EQ(xls.QuitExcel("P.xls"), 1);
  EXPECT_EQ(office->QuitCount, 1);
  EXPECT_FALSE(xls.Connected);
}

TEST_F(SpreadsheetSessionTest, QuitFailureIsReported) {
  AttachToProcessBook();
  office->FailWhen = [](const FakeAccess& a) { return a.Op == "Quit"; };
  // A failed quit gives -1, distinct from the 0 for a quit that was not carried out.
  EXPECT_EQ(xls.QuitExcel("P.xls"), -1);
  EXPECT_EQ(Messages(), Strings{"E:343 LibreOffice Calc can not be closed "});
}

TEST_F(SpreadsheetSessionTest, ResolveBookPathAgainstTheCurrentWorkbooksFolder) {
  AttachToProcessBook();
  // The star stands for the current workbook itself. Relative names are joined to its folder /w
  // and brought to normal form: /w/../x/Q.xls becomes /x/Q.xls.
  EXPECT_EQ(xls.ResolveBookPath("*"), "/w/P.xls");
  EXPECT_EQ(xls.ResolveBookPath("Other.xls"), "/w/Other.xls");
  EXPECT_EQ(xls.ResolveBookPath("../x/Q.xls"), "/x/Q.xls");
  EXPECT_EQ(xls.ResolveBookPath("/abs/R.xls"), "/abs/R.xls");
}

TEST_F(SpreadsheetSessionTest, CellAddressAndColumnLetters) {
  AttachToProcessBook();
  ASSERT_TRUE(xls.SelectWorksheet(2));
  // Column 28 is 26 + 2 and so AB. A row of 0 leaves the cell part out.
  EXPECT_EQ(xls.CellAddress(3, 28), "[P.xls][gas.1][AB 3]");
  EXPECT_EQ(xls.CellAddress(0, 28), "[P.xls][gas.1]");
  struct {
    int col;
    const char* letters;
  } cases[] = {{0, ""}, {1, "A"}, {2, "B"}, {26, "Z"}, {27, "AA"}, {52, "AZ"}, {702, "ZZ"}};
  // The letters count without a zero digit: 52 is 1 * 26 + 26, so AZ and not B with a blank, and
  // 702 is 26 * 26 + 26, so ZZ.
  for (const auto& c : cases) EXPECT_EQ(SpreadsheetSession::ColumnLetters(c.col), c.letters) << c.col;
}

TEST_F(SpreadsheetSessionTest, CellsAreReadAsComputedValuesAndWrittenAsTypedInput) {
  AttachToProcessBook();
  // The arguments are sheet, row, column and text. The text is taken as if typed: B12 follows B2
  // and gives 21, and C2 on the second sheet doubles it to 42.
  ASSERT_TRUE(xls.WriteCell(1, 2, 2, "21"));
  ASSERT_TRUE(xls.WriteCell(1, 12, 2, "=B2"));
  ASSERT_TRUE(xls.WriteCell(2, 2, 3, "='System'!B12*2"));
  EXPECT_EQ(xls.ReadCell(1, 12, 2), "21");
  EXPECT_EQ(xls.ReadCell(2, 2, 3), "42");
  EXPECT_EQ(xls.LastCellText, "42");
  // B12 is the lowest filled cell of the sheet.
  EXPECT_EQ(xls.LastRow(1), 12);
  EXPECT_EQ(xls.LastUsedRow, 12);
  EXPECT_TRUE(Messages().empty());

  ASSERT_TRUE(xls.WriteCell(1, 3, 2, "=1/0"));
  EXPECT_EQ(xls.ReadCell(1, 3, 2), "");
  // The last argument replaces the message number, 798 when it is left out, so a caller can report
  // the error under its own number.
  EXPECT_EQ(xls.ReadCell(1, 3, 2, 816), "");
  EXPECT_EQ(Messages(), (Strings{"E:798 Error while read:  [P.xls][System][B 3]",
                                 "E:816 Error while read:  [P.xls][System][B 3]"}));
}

TEST_F(SpreadsheetSessionTest, OperationsOnAMissingWorksheetTouchNothing) {
  AttachToProcessBook();
  Strings list{"stale"};
  StringGrid grid(2, 2);
  // The book has two sheets, so 3 and 0 are both out of range. The results differ by method: the
  // column values give -1, the texts 0 and LastRow 255, and a caller has to check for the one it
  // uses.
  EXPECT_EQ(xls.ReadCell(3, 1, 1), "");
  EXPECT_FALSE(xls.WriteCell(0, 1, 1, "x"));
  EXPECT_EQ(xls.ReadColumnValues(3, 1, 1, 0, list), -1);
  EXPECT_EQ(xls.ReadColumnTexts(3, 1, 1, 0, list), 0);
  EXPECT_EQ(xls.WriteRowList(3, 1, 1, {"a"}), 0);
  EXPECT_FALSE(xls.WriteGridColumn(3, 1, grid, 0));
  EXPECT_EQ(xls.ClearColumnCells(3, 1, 1, 2), 0);
  EXPECT_EQ(xls.InsertRow(3, 1), 0);
  EXPECT_EQ(xls.LastRow(3), 255);
  EXPECT_TRUE(office->Accesses("SetCell").empty());
  EXPECT_TRUE(office->Accesses("InsertRow").empty());
  EXPECT_TRUE(Messages().empty());
}

TEST_F(SpreadsheetSessionTest, SelectWorksheetFailureIsWarning374) {
  AttachToProcessBook();
  // SelectWorksheet asks the office for the number of sheets, so failing this one access is enough
  // to make it fail.
  office->FailWhen = [](const FakeAccess& a) { return a.Op == "SheetCount"; };
  EXPECT_FALSE(xls.SelectWorksheet(1));
  EXPECT_EQ(Messages(), Strings{"E:374 Data exchange is denied by LibreOffice Calc: P.xls | exo"});
}

TEST_F(SpreadsheetSessionTest, ColumnReadsStopAtEmptyOnlyWithoutALastRowAndIncludeTheEndMark) {
  AttachToProcessBook();
  Strings list;
  auto column = [&](Strings cells) {
    // Rows 1 to 6 are emptied first, because a longer column from an earlier step would otherwise
    // show below a shorter one.
    for (int r = 1; r <= 6; ++r) office->Put("P.xls", 1, r, 1, "");
    for (size_t r = 0; r < cells.size(); ++r) office->Put("P.xls", 1, int(r) + 1, 1, cells[r]);
  };
  column({"x", "y", "", "z"});
  // The arguments are sheet, column, first row and last row. A first row of 0 counts as 1, and a
  // last row of 0 means none is given, so the read ends before the empty third cell.
  EXPECT_EQ(xls.ReadColumnValues(1, 1, 0, 0, list), 2);
  EXPECT_EQ(list, (Strings{"x", "y"}));
  EXPECT_TRUE(xls.StopAtEmpty);
  EXPECT_EQ(xls.ReadColumnValues(1, 1, 1, 4, list), 4);
  EXPECT_EQ(list, (Strings{"x", "y", "", "z"}));
  EXPECT_FALSE(xls.StopAtEmpty);

  column({"x", " EOT ", "z"});
  // The end mark is recognised with blanks around it, stored trimmed and counted. With EotEnabled
  // off the same cells give three entries, since it is then ordinary text.
  EXPECT_EQ(xls.ReadColumnTexts(1, 1, 1, 0, list), 2);
  EXPECT_EQ(list, (Strings{"x", "EOT"}));
  xls.EotEnabled = false;
  EXPECT_EQ(xls.ReadColumnTexts(1, 1, 1, 0, list), 3);
  xls.EotEnabled = true;

  // The value fails, the displayed text is taken.
  column({"=B9*2", "=1/0", "eot"});
  EXPECT_EQ(xls.ReadColumnValues(1, 1, 1, 0, list), 3);
  EXPECT_EQ(list, (Strings{"0", "#DIV/0!", "eot"}));
  EXPECT_TRUE(Messages().empty());
  EXPECT_EQ(busy_depth, 0);
}

TEST_F(SpreadsheetSessionTest, RowReadOfThePhaseNamesKeepsEmptyCellsUpToTheLastColumn) {
  AttachToProcessBook();
  office->Put("P.xls", 1, 4, 2, "a");
  office->Put("P.xls", 1, 4, 4, "b");
  Strings list;
  // Columns 2 to 9 make eight entries, although nothing is filled beyond column 4.
  EXPECT_EQ(xls.ReadRowValues(1, 4, 2, 9, list), 8);
  EXPECT_EQ(list, (Strings{"a", "", "b", "", "", "", "", ""}));
  EXPECT_EQ(xls.ReadRowTexts(1, 0, 0, 0, list), 0);  // row 1 is empty
  EXPECT_EQ(xls.LastUsedColumn, 4);
}

TEST_F(SpreadsheetSessionTest, AFailingCellEndsAListReadWithItsNegativeIndex) {
  AttachToProcessBook();
  office->Put("P.xls", 1, 6, 2, "1");
  office->Put("P.xls", 1, 6, 3, "=1/0");
  Strings list;
  // A row read does not fall back to the displayed text as the column read above does. C6 fails,
  // so the result is -3 for column 3, and the list keeps the value read before it.
  EXPECT_EQ(xls.ReadRowValues(1, 6, 2, 3, list), -3);
  EXPECT_EQ(list, Strings{"1"});
  office->FailWhen = [](const FakeAccess& a) { return a.Op == "CellText" && a.Row == 2; };
  EXPECT_EQ(xls.ReadColumnTexts(1, 1, 1, 5, list), -2);
  office->FailWhen = [](const FakeAccess& a) { return a.Op == "LastUsedCell"; };
  // Without a last row the used area is asked first. When that fails no cell has been read, so the
  // first row, 3, gives the -3.
  EXPECT_EQ(xls.ReadColumnValues(1, 2, 3, 0, list), -3);
  EXPECT_EQ(Messages(), (Strings{"E:561 Error while read: [P.xls][System][C 6]",
                                 "E:676 Error while read: [P.xls][System][A 2]",
                                 "E:638 Error while read: [P.xls][System][B 3]"}));
}

TEST_F(SpreadsheetSessionTest, ReadColumnToGridStoresTheEndMarkAndCountsItOff) {
  AttachToProcessBook();
  for (int r = 1; r <= 4; ++r)
    office->Put("P.xls", 2, r, 3, Strings{"Out", "1.5", "=C2*2", "EOT"}[r - 1]);
  office->Put("P.xls", 2, 7, 3, "after");
  StringGrid grid(3, 2);
  // Starts at sheet row 2 and grid row 1, so C2 lands in grid row 1 and the end mark from C4 in
  // row 3. The text in C7 lies behind the mark and is not copied, though the grid grows to 8 rows.
  EXPECT_EQ(xls.ReadColumnToGrid(2, 3, 2, 0, grid, 2, 1), 3);
  EXPECT_EQ(grid.RowCount(), 8);
  EXPECT_EQ(grid.Cell(2, 1), "1.5");
  EXPECT_EQ(grid.Cell(2, 2), "3");
  EXPECT_EQ(grid.Cell(2, 3), "EOT");
  EXPECT_EQ(grid.Cell(2, 4), "");

  xls.EotEnabled = false;
  // With the mark switched off and a last row given, neither EOT nor the empty cells end the read:
  // sheet row 7 arrives in grid row 6.
  EXPECT_EQ(xls.ReadColumnToGrid(2, 3, 1, 7, grid, 0, 0), 7);
  EXPECT_EQ(grid.Cell(0, 6), "after");
  EXPECT_EQ(grid.Cell(0, 5), "");

  office->Put("P.xls", 2, 2, 3, "=1/0");
  // The result is the negative sheet row of the failing cell, as in the list reads.
  EXPECT_EQ(xls.ReadColumnToGrid(2, 3, 1, 7, grid, 0, 0), -2);
  EXPECT_EQ(Messages(), Strings{"E:730 Error while read:  [P.xls][gas.1][C 2]"});
}

TEST_F(SpreadsheetSessionTest, ListWritesByValueAndTheirFailures) {
  AttachToProcessBook();
  office->Put("P.xls", 2, 2, 2, "old");
  // An end mark has no special meaning in a write; it goes out like any other text.
  EXPECT_EQ(xls.WriteRowList(2, 1, 1, {"T", "Time", "EOT"}), 3);
  // The empty entry is counted but not written, so B2 keeps "old" and the result is still 3. The
  // formula sees the new A2 and gives 301.
  EXPECT_EQ(xls.WriteRowListSkipEmpty(2, 2, 1, {"300", "", "=A2+1"}), 3);
  // Row before column, unlike the column reads: the list starts at A12 and its second entry goes
  // to A13.
  EXPECT_EQ(xls.WriteColumnList(1, 12, 1, {"a", "b"}), 2);
  EXPECT_EQ(office->Value("P.xls", 2, 1, 3), "EOT");
  EXPECT_EQ(office->Value("P.xls", 2, 2, 2), "old");
  EXPECT_EQ(office->Value("P.xls", 2, 2, 3), "301");
  EXPECT_EQ(office->Value("P.xls", 1, 13, 1), "b");

  StringGrid grid(2, 3);
  grid.SetCell(1, 0, "In [mol]");
  grid.SetCell(1, 2, "2");
  // Grid row 0 goes to sheet row 1. The unset grid row 1 is written as an empty cell and not
  // skipped.
  EXPECT_TRUE(xls.WriteGridColumn(2, 2, grid, 1));
  EXPECT_EQ(office->Input("P.xls", 2, 1, 2), "In [mol]");
  EXPECT_EQ(office->Input("P.xls", 2, 2, 2), "");
  EXPECT_EQ(office->Input("P.xls", 2, 3, 2), "2");
  EXPECT_EQ(xls.ClearColumnCells(2, 2, 1, 3), 1);
  EXPECT_EQ(office->Input("P.xls", 2, 3, 2), "");
  EXPECT_TRUE(Messages().empty());

  office->FailWhen = [](const FakeAccess& a) { return a.Op == "SetCell" && a.Text == "x2"; };
  // Starts at B5, so x2 meets C5. The result is 0 and not the number of cells already written.
  EXPECT_EQ(xls.WriteRowList(1, 5, 2, {"x1", "x2", "x3"}), 0);
  EXPECT_EQ(xls.WriteColumnList(1, 5, 2, {"x1", "x2"}), 0);
  grid.SetCell(0, 1, "x2");
  EXPECT_FALSE(xls.WriteGridColumn(1, 4, grid, 0));
  office->FailWhen = [](const FakeAccess& a) { return a.Op == "SetCell"; };
  EXPECT_EQ(xls.ClearColumnCells(1, 2, 7, 8), 0);
  EXPECT_EQ(Messages(), (Strings{"E:532 Error while write: [P.xls][System][C 5]",
                                 "E:511 Error while write: [P.xls][System][B 6]",
                                 "E:763 Error while write:  [P.xls][System][D 2]",
                                 "E:490 Error while write: [P.xls][System][B 7]"}));
  EXPECT_EQ(office->Input("P.xls", 1, 5, 2), "x1");  // done cells stay done
  EXPECT_EQ(busy_depth, 0);
}

TEST_F(SpreadsheetSessionTest, InsertRowKeepsReferencesOnTheirCells) {
  AttachToProcessBook();
  office->Put("P.xls", 1, 2, 2, "21");
  office->Put("P.xls", 1, 12, 2, "=B2");
  // The 21 moves from B2 to B3 and the formula from B12 to B13, where it must now refer to B3.
  EXPECT_EQ(xls.InsertRow(1, 2), 2);
  EXPECT_EQ(xls.ReadCell(1, 13, 2), "21");
  office->FailWhen = [](const FakeAccess& a) { return a.Op == "InsertRow"; };
  EXPECT_EQ(xls.InsertRow(1, 2), -1);
}

TEST_F(SpreadsheetSessionTest, FindInColumnIgnoresCaseAndStopsAtTheEnd) {
  AttachToProcessBook();
  Strings names{"(g)", "CO2 (g)", "H2O", "", "N2", "EOT", "Ar"};
  for (size_t r = 0; r < names.size(); ++r) office->Put("P.xls", 2, int(r) + 1, 1, names[r]);
  // A column of 0 and a first row of 0 both count as 1. The result is the sheet row of the match,
  // 0 when there is none and -1 when a cell cannot be read.
  EXPECT_EQ(xls.FindInColumn(2, 0, "h2o", 0, 0), 3);
  EXPECT_EQ(xls.FindInColumn(2, 1, "N2", 1, 0), 0);  // the empty cell ends it
  EXPECT_EQ(xls.FindInColumn(2, 1, "N2", 1, 7), 5);  // a last row was given
  EXPECT_EQ(xls.FindInColumn(2, 1, "Ar", 1, 7), 0);  // after "EOT"
  office->Put("P.xls", 2, 2, 1, "=1/0");
  // The search meets the failing A2 before it gets to N2 in row 5.
  EXPECT_EQ(xls.FindInColumn(2, 1, "N2", 1, 7), -1);
  EXPECT_EQ(Messages(), Strings{"E:867 Error while read:  [P.xls][gas.1][A 2]"});
}

TEST_F(SpreadsheetSessionTest, ShowExcelMakesTheApplicationVisibleAndActivatesTheSheet) {
  // There is nothing to show before the session is attached.
  EXPECT_FALSE(xls.ShowExcel(1));
  AttachToProcessBook();
  EXPECT_TRUE(xls.ShowExcel(2));
  EXPECT_TRUE(office->Visible);
  EXPECT_EQ(office->FindBook("P.xls")->ActiveSheet, 2);
}

TEST_F(SpreadsheetSessionTest, ANewApplicationObjectKeepsTheCurrentWorkbook) {
  office->Running = true;
  office->AddBook("A.xlsx", "/w/A.xlsx");
  office->AddBook("P.xls", "/w/P.xls", {"System"});
  ASSERT_TRUE(xls.Attach(false));
  ASSERT_EQ(xls.SelectWorkbook(2), 2);
  // The second Attach replaces the application object while P.xls is current; the write that
  // follows needs no new selection.
  ASSERT_TRUE(xls.Attach(false));  // a new connection: its workbook ids differ
  EXPECT_TRUE(xls.WriteCell(1, 1, 1, "again"));
  EXPECT_EQ(office->Input("P.xls", 1, 1, 1), "again");
}

// The fake office, counting its block reads and writes.
class CountingApp : public FakeSpreadsheetApp {
 public:
  // Keeps references to the counters of the fixture, which therefore have to outlive the
  // application object.
  CountingApp(std::shared_ptr<FakeOffice> office, int& reads, int& writes)
      : FakeSpreadsheetApp(std::move(office)), reads_(reads), writes_(writes) {}
  std::vector<std::optional<std::string>> CellValues(BookId book, int sheet, int row, int col,
                                                     int rows, int cols) override {
    // Counted before the call is passed on, so a read that fails counts as well.
    ++reads_;
    return FakeSpreadsheetApp::CellValues(book, sheet, row, col, rows, cols);
  }
  void SetCells(BookId book, int sheet, int row, int col, int rows, int cols,
                const std::vector<std::string>& inputs) override {
    ++writes_;
    FakeSpreadsheetApp::SetCells(book, sheet, row, col, rows, cols, inputs);
  }

 private:
  int& reads_;
  int& writes_;
};

class CountingTest : public SpreadsheetSessionTest {
 protected:
  void SetUp() override {
    SpreadsheetSessionTest::SetUp();
    // Replaces the session of the base fixture before anything is attached, so that every
    // application object it makes is a counting one on the same fake office.
    xls = SpreadsheetSession([this](const std::string&) -> std::unique_ptr<SpreadsheetApp> {
      return std::make_unique<CountingApp>(office, reads, writes);
    });
    AttachToProcessBook();
    // Each value shows its place: row 3, column 2 holds 32. D1 is a formula on A1 and gives 22, so
    // a stale copy shows once A1 is written.
    for (int r = 1; r <= 4; ++r)
      for (int c = 1; c <= 3; ++c) office->Put("P.xls", 2, r, c, std::to_string(r * 10 + c));
    office->Put("P.xls", 2, 1, 4, "=A1*2");
  }
  int reads = 0, writes = 0;
};

// In a batch a sheet is read once for all its lists, again only after a write (formulas
// follow it); outside one every list is read where it is asked.
TEST_F(CountingTest, ABatchReadsASheetOnceUntilItIsWritten) {
  Strings list;
  {
    const SpreadsheetSession::Batch batch(xls);
    EXPECT_EQ(xls.ReadColumnValues(2, 1, 1, 0, list), 4);
    EXPECT_EQ(xls.ReadRowValues(2, 1, 1, 0, list), 4);
    EXPECT_EQ(list, (Strings{"11", "12", "13", "22"}));
    EXPECT_EQ(xls.ReadCell(2, 3, 2), "32");
    EXPECT_EQ(xls.LastRow(2), 4);
    // Two lists, a cell and the last row were served from a single block read.
    EXPECT_EQ(reads, 1);
    ASSERT_TRUE(xls.WriteCell(2, 1, 1, "5"));
    // Writing A1 made the copy of the sheet invalid. The second read brings D1 as 5 * 2, where the
    // old copy would still give 22.
    EXPECT_EQ(xls.ReadCell(2, 1, 4), "10");
    EXPECT_EQ(xls.ReadCell(2, 9, 9), "");  // beyond the used area
    EXPECT_EQ(reads, 2);
  }
  EXPECT_EQ(xls.ReadColumnValues(2, 2, 1, 0, list), 4);
  EXPECT_EQ(xls.ReadColumnValues(2, 3, 1, 0, list), 4);
  // With the batch ended each of the two lists costs a read of its own, which makes 2 + 2.
  EXPECT_EQ(reads, 4);
}

// Deferred, results written column by column go out as the blocks that cover them; a cell
// that cannot be written is reported at the flush as its own write would have reported it.
TEST_F(CountingTest, DeferredWritesGoOutAsFewBlocks) {
  StringGrid grid(2, 4);
  for (int r = 0; r < 4; ++r) grid.SetCell(1, r, "g" + std::to_string(r));
  {
    SpreadsheetSession::DeferredWrites deferred(xls);
    ASSERT_TRUE(xls.WriteCell(2, 1, 5, "h5"));
    ASSERT_TRUE(xls.WriteColumnList(2, 1, 6, {"a", "b", "c", "d"}));
    ASSERT_TRUE(xls.WriteGridColumn(2, 7, grid, 1));
    // The calls above return true although nothing has been sent; a failure can show only at the
    // flush.
    EXPECT_EQ(writes, 0);
    EXPECT_EQ(office->Input("P.xls", 2, 1, 6), "");
    EXPECT_TRUE(deferred.Flush());
  }
  // Row 1 spans columns E to G, while rows 2 to 4 share the span F to G and go out together. The
  // end of the scope adds no write after the flush.
  EXPECT_EQ(writes, 2);  // E1:G1, then F2:G4
  EXPECT_EQ(office->Input("P.xls", 2, 1, 5), "h5");
  EXPECT_EQ(office->Input("P.xls", 2, 4, 6), "d");
  EXPECT_EQ(office->Input("P.xls", 2, 4, 7), "g3");
  EXPECT_TRUE(Messages().empty());

  office->FailWhen = [](const FakeAccess& a) { return a.Op == "SetCell" && a.Row == 3; };
  SpreadsheetSession::DeferredWrites deferred(xls);
  // True again, since the write to G3 is only noted; the refusal comes out in Flush.
  ASSERT_TRUE(xls.WriteGridColumn(2, 7, grid, 1));
  EXPECT_FALSE(deferred.Flush());
  // The number 763 is that of WriteGridColumn, so the origin of each deferred cell is kept until
  // it is sent. Only the failing G3 is named, not the whole block.
  EXPECT_EQ(Messages(), Strings{"E:763 Error while write:  [P.xls][gas.1][G 3]"});
}

}  // namespace
}  // namespace kelmor
