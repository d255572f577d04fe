/*
 * Checks the export of the reference phase grids to a workbook, with a fake office in place of a
 * spreadsheet program. The tests build phase grids and pass them by pointer, null for a phase that
 * is not there. They then run ExportInverseSystem and read the cells of the fake workbook, or look
 * at the sheets of InverseExportSheets before they reach a writer.
 */
#include "inverse/core/inverse_workbook_export.h"

#include <gtest/gtest.h>

#include "common/data/message_log.h"
#include "common/data/text_tools.h"
#include "common/sheet/testing/fake_spreadsheet_app.h"
#include "inverse/core/ref_phases.h"

namespace kelmor {
namespace {

StringGrid Phase(int phase, const std::vector<std::vector<std::string>>& rows) {
  StringGrid grid(kRefPhaseColumns, static_cast<int>(rows.size()) + 1);
  SetRefPhaseHeaders(grid, phase);
  for (size_t r = 0; r < rows.size(); ++r)
    for (size_t c = 0; c < rows[r].size(); ++c)
      grid.SetCell(static_cast<int>(c), static_cast<int>(r) + 1, rows[r][c]);
  return grid;
}

class InverseWorkbookExportTest : public ::testing::Test {
 protected:
  // The message log outlives a single test; clearing it keeps older entries out of the check on
  // the last one.
  void SetUp() override { AplMsg().Clear(); }

  InverseExportInput Input(const StringGrid* gas, const StringGrid* liquid,
                           const StringGrid* solid) const {
    return {"", "T[ K ]", "1000", "P [bar]", "1", {gas, liquid, solid}};
  }

  // The test keeps its own share of the office, so it can set CanStart before an export and
  // inspect Books after it. It is declared before writer_ because writer_ is initialised from it.
  std::shared_ptr<FakeOffice> office_ = std::make_shared<FakeOffice>();
  WorkbookWriter writer_{FakeSpreadsheetFactory(office_)};
};

TEST_F(InverseWorkbookExportTest, TheWorkbookIsAnInverseProcess) {
  const StringGrid gas = Phase(1, {{"H2", "0.3", "1", "0.3"}, {"CO", "", "", "0.1"}});
  const StringGrid liquid = Phase(2, {{"", "", "", ""}, {"H2O (l)", "", "", ""}});
  const StringGrid solid = Phase(3, {{"C", "1", "x", ""}});
  InverseExportInput input = Input(&gas, &liquid, &solid);
  // The first sheet takes its name from the path without folder and extension, here "run".
  input.DocumentPath = "/d/run.zvr";
  ASSERT_TRUE(ExportInverseSystem(writer_, input));

  ASSERT_EQ(office_->Books.size(), 1u);
  const FakeWorkbook& book = office_->Books.front();
  ASSERT_GE(book.Sheets.size(), 3u);
  EXPECT_EQ(book.Sheets[0].Name, "run");
  EXPECT_EQ(book.Sheets[1].Name, "Gas");
  EXPECT_EQ(book.Sheets[2].Name, "Solid") << "a grid whose first row is empty stays out";
  const std::string& name = book.Name;
  // Sheets, rows and columns count from 1 here, the grids from 0 with the column first: {3, 2, 3}
  // is Cell(2, 1) of the solid grid, "x". "EOT" follows the last compound, so two gases put it in
  // row 4.
  const struct {
    int sheet, row, col;
    const char* input;
  } cells[] = {
      {1, 1, 1, "zvr"},  {1, 2, 1, "T[ K ]"}, {1, 2, 2, "1000"}, {1, 3, 1, "P [bar]"},
      {1, 3, 2, "1"},    {1, 4, 1, "Phases"}, {1, 4, 2, "Gas"},  {1, 4, 3, "Solid"},
      {1, 5, 2, "BCDE"}, {1, 5, 3, "BCDE"},   {1, 14, 1, "EOT"}, {1, 13, 1, "V1"},
      {2, 1, 1, "(g)"},  {2, 1, 2, "f (m)"},  {2, 3, 1, "CO"},   {2, 3, 4, "0.1"},
      {2, 4, 1, "EOT"},  {2, 4, 2, ""},       {3, 1, 1, "(s)"},  {3, 2, 3, "x"},
      {3, 3, 1, "EOT"},
  };
  for (const auto& c : cells)
    EXPECT_EQ(office_->Input(name, c.sheet, c.row, c.col), c.input)
        << c.sheet << ":" << c.row << "," << c.col;
  EXPECT_EQ(AplMsg().Entries().back().Id, "I:1373");
}

TEST_F(InverseWorkbookExportTest, OnlyASolidPhaseGoesToSheetTwo) {
  const StringGrid solid = Phase(3, {{"Fe", "1", "1", ""}});
  const std::vector<NewProcessSheet> sheets = InverseExportSheets(Input(nullptr, nullptr, &solid));
  ASSERT_EQ(sheets.size(), 2u);
  EXPECT_EQ(sheets[0].Name, "Conditions");
  // Cell(1, 3) is the place the fake office calls row 4, column 2. With no gas or liquid, Solid
  // moves up to the first phase column and the next one stays empty.
  EXPECT_EQ(sheets[0].Cells.Cell(1, 3), "Solid");
  EXPECT_EQ(sheets[0].Cells.Cell(1, 4), "BCDE");
  EXPECT_EQ(sheets[0].Cells.Cell(2, 3), "");
  EXPECT_EQ(sheets[1].Name, "Solid");
  EXPECT_EQ(solid.Cell(0, 0), "Solid") << "the grid keeps its own header";
  // A header and one compound: an end mark written into the caller's grid would show up here as a
  // third row.
  EXPECT_EQ(solid.RowCount(), 2);
}

TEST_F(InverseWorkbookExportTest, NoOfficeEndsTheExport) {
  // Has to be set before the export asks for the application.
  office_->CanStart = false;
  const StringGrid gas = Phase(1, {{"H2", "0.3", "1", ""}});
  EXPECT_FALSE(ExportInverseSystem(writer_, Input(&gas, nullptr, nullptr)));
  EXPECT_TRUE(office_->Books.empty());
}

}  // namespace
}  // namespace kelmor
