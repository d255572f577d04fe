// The export grid, its sheet name and the names proposed for documents, with the fake
// office standing in for the spreadsheet.
#include "substance/core/table_export.h"

#include <gtest/gtest.h>

#include "common/data/message_log.h"
#include "common/sheet/testing/fake_spreadsheet_app.h"

namespace kelmor {
namespace {

// Both functions fall back to the last argument when nothing usable is left of the text, but they
// differ in which characters they accept.
TEST(TableExport, NamesAreMadeValidShortAndNeverEmpty) {
  struct Case {
    const char* text;
    const char* sheet;
    const char* document;
  };
  // Both drop blanks. The slash becomes "_" in a sheet name and vanishes from a document name, so
  // a lone slash leaves "_" for the sheet and the fallback for the document. Brackets are replaced
  // only for the sheet, which is also cut to the 31 characters a spreadsheet allows.
  const Case cases[] = {
      {"NaCl / H2O", "NaCl_H2O", "NaClH2O.sub"},
      {" C(s) + O2(g) ", "C(s)+O2(g)", "C(s)+O2(g).sub"},
      {"H[+] + OH[-] = H2O", "H_+_+OH_-_=H2O", "H[+]+OH[-]=H2O.sub"},
      {"'quoted'", "quoted", "'quoted'.sub"},
      {"A2345678901234567890123456789012345", "A234567890123456789012345678901",
       "A2345678901234567890123456789012345.sub"},
      {"  /  ", "_", "Substance.sub"},
      {"", "Substance", "Substance.sub"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ExportSheetName(c.text, "Substance"), c.sheet) << c.text;
    EXPECT_EQ(DefaultDocumentName(c.text, ".sub", "Substance"), c.document) << c.text;
  }
}

TEST(TableExport, OneSheetHoldsTheHeadingsAndTheWholeTable) {
  AplMsg().Clear();
  // The test and the factory share this object, so what the writer enters can be inspected here.
  auto office = std::make_shared<FakeOffice>();
  WorkbookWriter writer(FakeSpreadsheetFactory(office));
  StringGrid table(3, 3);
  const char* cells[3][3] = {{"T [ C ]", "dH", "K"}, {"25", "-1", "=x"}, {"50", "-2", "3"}};
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) table.SetCell(c, r, cells[r][c]);
  // Each heading list takes one row above the table, so the table's own headings land in row 3 and
  // its last row in row 5.
  const StringGrid grid = ExportGrid(table, {"C + O2 = CO2", "extra", "cut"}, {"P [bar]", "1"});
  ASSERT_TRUE(ExportToWorkbook(writer, grid, "C+O2"));
  ASSERT_EQ(office->Books.size(), 1u);
  const FakeWorkbook& book = office->Books[0];
  ASSERT_EQ(book.Sheets.size(), 1u);
  EXPECT_EQ(book.Sheets[0].Name, "C+O2");
  // Counts rows and columns from 1 with the row first, whereas the grid takes the column first and
  // counts from 0.
  auto input = [&](int row, int col) { return office->Input(book.Name, 1, row, col); };
  EXPECT_EQ(input(1, 1), "C + O2 = CO2");
  EXPECT_EQ(input(1, 3), "cut");
  EXPECT_EQ(input(2, 2), "1");
  EXPECT_EQ(input(3, 1), "T [ C ]");
  EXPECT_EQ(input(5, 2), "-2");

  office->Running = false;
  office->CanStart = false;
  // A new writer meets an office that is neither running nor able to start, so the export must
  // return false and log the reason.
  WorkbookWriter unreachable(FakeSpreadsheetFactory(office));
  EXPECT_FALSE(ExportToWorkbook(unreachable, grid, "x"));
  EXPECT_TRUE(AplMsg().Contains("LibreOffice Calc can not be started!"));
}

}  // namespace
}  // namespace kelmor
