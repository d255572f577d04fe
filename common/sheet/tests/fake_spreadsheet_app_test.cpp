/*
 * Exercises the in-memory office that stands in for a real one in tests. FakeOffice holds the
 * workbooks and the access log, and each FakeSpreadsheetApp is a connection that attaches to it or
 * starts it before reaching a book by id. The tests fill and inspect the office directly, and go
 * through a connection where ids, errors or the log matter.
 */
#include "common/sheet/testing/fake_spreadsheet_app.h"

#include <gtest/gtest.h>

namespace kelmor {
namespace {

// Cells are given as sheet, row, column, so B2 is 21 on System and 1.5 on gas.1. The sign binds
// before the power, giving (-21)^2+1 = 442, and SUM skips the empty B1 and the text in B3: 1.5+21
// = 22.5.
TEST(FakeSpreadsheetApp, ComputesTheFormulasTheWorkbooksUse) {
  auto office = std::make_shared<FakeOffice>();
  office->Running = true;
  office->AddBook("P.xlsx", "/w/P.xlsx", {"System", "gas.1"});
  office->AddBook("Balance", "", {"Sheet1"});
  office->Put("P.xlsx", 1, 2, 2, "21");
  office->Put("P.xlsx", 2, 2, 2, "1.5");
  office->Put("P.xlsx", 2, 3, 2, "text");
  struct Case {
    const char* formula;
    const char* value;
  } cases[] = {
      {"=B2*2", "42"},
      {"=-B2^2+1", "442"},
      {"='gas.1'!B2*1000/(B2-20)", "1500"},
      {"=gas.1!B2&\" mol\"", "1.5 mol"},
      {"=SUM('gas.1'!B1:B3,B2)", "22.5"},
      {"=Z99", "0"},
      {"=B2/0", "#DIV/0!"},
      {"='gas.1'!B3*2", "#VALUE!"},
      {"=Nowhere!A1", "#REF!"},
      {"=ROUND(B2,0)", "#NAME?"},
      {"=C1", "#REF!"},  // refers to itself
  };
  // Each formula goes into C1 of System over the one before it, which is what makes =C1 a
  // reference to itself.
  for (const auto& c : cases) {
    office->Put("P.xlsx", 1, 1, 3, c.formula);
    EXPECT_EQ(office->Value("P.xlsx", 1, 1, 3), c.value) << c.formula;
  }
  office->Put("Balance", 1, 1, 1, "='[P.xlsx]gas.1'!B2*2");
  EXPECT_EQ(office->Value("Balance", 1, 1, 1), "3");
}

TEST(FakeSpreadsheetApp, ConnectionsShareTheWorkbooksButNotTheirIds) {
  auto office = std::make_shared<FakeOffice>();
  FakeSpreadsheetApp first(office), second(office);
  std::string error;
  EXPECT_FALSE(first.Attach(error));
  ASSERT_TRUE(first.Start(true, error));
  EXPECT_TRUE(first.StartedHere());
  WorkbookInfo added = first.AddWorkbook();
  first.SetCell(added.Id, 1, 2, 2, "7");
  first.SetCell(added.Id, 1, 3, 2, "=B2*2");

  ASSERT_TRUE(second.Attach(error));
  EXPECT_FALSE(second.StartedHere());
  std::vector<WorkbookInfo> seen = second.Workbooks();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].Name, "Untitled 1");
  EXPECT_NE(seen[0].Id, added.Id);
  EXPECT_EQ(second.CellValue(seen[0].Id, 1, 3, 2), "14");
  // An id holds only on the connection that gave it out, though both see the same workbook.
  EXPECT_THROW(second.CellValue(added.Id, 1, 3, 2), SheetError);

  // Quitting ends the shared office, so first loses its link although second had merely attached.
  second.Quit();
  EXPECT_FALSE(first.Connected());
  EXPECT_THROW(first.Workbooks(), SheetError);
}

TEST(FakeSpreadsheetApp, InsertedRowMovesCellsAndTheReferencesToThem) {
  auto office = std::make_shared<FakeOffice>();
  office->Running = true;
  office->AddBook("P.xlsx", "", {"System", "Rec"});
  office->Put("P.xlsx", 1, 2, 2, "21");
  office->Put("P.xlsx", 1, 3, 3, "=B2*2+B1");
  office->Put("P.xlsx", 2, 1, 1, "=System!$B$2&\"\"");
  FakeSpreadsheetApp app(office);
  std::string error;
  ASSERT_TRUE(app.Attach(error));
  BookId book = app.Workbooks().at(0).Id;
  // The new row 2 pushes B2 to B3 and C3 to C4. References to B2 follow, the absolute one on the
  // other sheet too, while B1 above the new row stays.
  app.InsertRow(book, 1, 2);
  EXPECT_EQ(office->Input("P.xlsx", 1, 3, 2), "21");
  EXPECT_EQ(office->Input("P.xlsx", 1, 4, 3), "=B3*2+B1");
  EXPECT_EQ(office->Input("P.xlsx", 2, 1, 1), "=System!$B$3&\"\"");
  EXPECT_EQ(app.CellValue(book, 1, 4, 3), "42");
  EXPECT_EQ(app.LastUsedCell(book, 1).Row, 4);
}

TEST(FakeSpreadsheetApp, LogsEveryAccessAndFailsWhereTold) {
  auto office = std::make_shared<FakeOffice>();
  office->Running = true;
  office->AddBook("P.xlsx");
  office->FailWhen = [](const FakeAccess& a) { return a.Op == "SetCell" && a.Row == 2; };
  FakeSpreadsheetApp app(office);
  std::string error;
  ASSERT_TRUE(app.Attach(error));
  BookId book = app.Workbooks().at(0).Id;
  app.SetCell(book, 1, 1, 1, "a");
  EXPECT_THROW(app.SetCell(book, 1, 2, 1, "b"), SheetError);
  // The refused write is logged with its text as well, yet its cell stays empty.
  ASSERT_EQ(office->Accesses("SetCell").size(), 2u);
  EXPECT_EQ(office->Accesses("SetCell")[1].Text, "b");
  EXPECT_EQ(office->Accesses("SetCell")[1].Book, "P.xlsx");
  EXPECT_EQ(office->Input("P.xlsx", 1, 2, 1), "");
}

}  // namespace
}  // namespace kelmor
