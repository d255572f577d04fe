// Monitoring "Elementar Balance" and File "To LibreOffice Calc" in the running Brantel on a calculated
// system: methane burnt in air, with a little calcium chloride.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <cmath>
#include <map>

#include "common/data/behaviour_of_system.h"
#include "common/data/text_tools.h"
#include "common/sheet/testing/fake_spreadsheet_app.h"
#include "common/sheet/workbook_writer.h"
#include "equilibrium/kernel/eql_options.h"
#include "equilibrium/kernel_window/el_balance_dlg.h"
#include "equilibrium/program/tests/methane_in_air_fixture.h"

namespace kelmor {
namespace {

using Strings = std::vector<std::string>;
using BalanceExportTest = MethaneInAirTest;

TEST_F(BalanceExportTest, TheElementBalanceOfACalculatedSystemCloses) {
  CalculateMethaneInAir();
  QAction* item = MenuItem(*main_, "MnuElBalance");
  ASSERT_NE(item, nullptr);
  ASSERT_TRUE(item->isEnabled());
  item->trigger();
  TElBalanceDlg& dialog = *program_->ElBalanceDlg;
  ASSERT_TRUE(dialog.isVisible());
  ASSERT_TRUE(dialog.Open);
  // Pages of the slots without a window are hidden.
  EXPECT_TRUE(dialog.PageShown(1));
  EXPECT_FALSE(dialog.PageShown(2));
  EXPECT_EQ(dialog.PCG->tabText(0), "Gas.1");

  Strings symbols;
  for (int i = 0; i < dialog.CBE->count(); ++i)
    symbols.push_back(dialog.CBE->itemText(i).toStdString());
  EXPECT_EQ(symbols, (Strings{"C", "Ca", "Cl", "H", "N", "O"}));

  const double precision = EqlKernel().Options.Precision;
  // Element amounts put in [mol]: C 1, H 4, O 4.4, N 16.544, Ca 0.01, Cl 0.02.
  const std::map<std::string, double> input = {{"C", 1},      {"H", 4},     {"O", 4.4},
                                               {"N", 16.544}, {"Ca", 0.01}, {"Cl", 0.02}};
  for (const auto& [symbol, amount] : input) {
    dialog.CBE->setCurrentText(QString::fromStdString(symbol));
    dialog.ButtonUpdate->click();
    EXPECT_EQ(dialog.windowTitle().toStdString(), "Elementar Balance: " + symbol);
    const double in = static_cast<double>(dialog.Balance.TotalIn);
    const double out = static_cast<double>(dialog.Balance.TotalOut);
    EXPECT_NEAR(in, amount, 1e-12 * amount) << symbol;
    // The output column is in grams: converted back through the molar masses.
    EXPECT_LE(std::abs(in - out), precision * in) << symbol << " out " << out;
    EXPECT_EQ(dialog.StatusPanels[0]->text().toStdString(), "In:" + FloatToText8(in) + "[mol]");
  }

  // The carbon balance leaves out what carries no carbon, calcium chloride above all.
  dialog.CBE->setCurrentText("C");
  dialog.ButtonUpdate->click();
  const StringGrid& gas = dialog.Balance.Grids[1];
  Strings carriers;
  for (int r = 1; r < gas.RowCount(); ++r) carriers.push_back(gas.Cell(bcCompound, r));
  EXPECT_EQ(carriers, (Strings{"CH4", "CO2", "CO", "Sum"}));

  // A row the database does not know is named in the message log by the window.
  const int rows = Phase(1)->Grid().RowCount();
  Phase(1)->Grid().SetRowCount(rows + 1);
  Phase(1)->Grid().SetCell(0, rows, "Xyz");
  dialog.ButtonUpdate->click();
  EXPECT_THAT(Logged(),
              ::testing::Contains("E:350 Mol definition Xyz is not correct in the database"));

  // The element choice and the compound choice change the system: the window goes.
  program_->ElementsDlg->hide();
  main_->BtnElementsClick();
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_FALSE(dialog.Open);
}

TEST_F(BalanceExportTest, ToExcelWritesAProcessWorkbookOfTheSystem) {
  auto office = std::make_shared<FakeOffice>();
  office->Running = true;
  WorkbookWriter writer{FakeSpreadsheetFactory(office)};
  program_->DataCommands->Writer = &writer;
  CalculateMethaneInAir();
  main_->ClosePhaseSlot(3);  // Liq.1 has no substances
  Typed(6, {{"C", "0", "", "", "", "(1)"}});
  Phase(6)->setWindowTitle("Sol/1");  // not a valid sheet name as it stands
  const StringGrid gas_before = Phase(1)->Grid();
  main_->State.Document.Saved(main_->State.Document.Path());
  AplMsg().Clear();
  AplMsg().Filter = mlDetail;

  QAction* item = MenuItem(*main_, "MnuToExcel");
  ASSERT_NE(item, nullptr);
  ASSERT_TRUE(item->isEnabled());
  item->trigger();

  ASSERT_EQ(office->Books.size(), 1u);
  const FakeWorkbook& book = office->Books[0];
  Strings sheets;
  for (const FakeSheet& sheet : book.Sheets) sheets.push_back(sheet.Name);
  EXPECT_EQ(sheets, (Strings{"Conditions", "Gas.1", "Sol_1"}));
  auto cell = [&](int sheet, int row, int col) {
    return office->Input(book.Name, sheet, row, col);
  };
  const std::vector<Strings> condition = {
      {"eql", ""},
      {"T[ K ]", "2000"},
      {"P [bar]", "1"},
      {"Phases", "Gas.1", "Sol_1"},
      {"Calculation Conditions"},
      {"Count"},
      {"Precision", program_->EqlKernelWnd->EditPrec->text().toStdString()},
      {"Iterations Steps", program_->EqlKernelWnd->EditILimit->text().toStdString()},
      {"Visualisation"},
      {"Following Calculation"},
      {"Recorder"},
      {"V1"},
      {"EOT"}};
  for (size_t r = 0; r < condition.size(); ++r)
    for (size_t c = 0; c < condition[r].size(); ++c)
      EXPECT_EQ(cell(1, int(r) + 1, int(c) + 1), condition[r][c]) << r + 1 << "," << c + 1;
  EXPECT_EQ(cell(1, 4, 4), "");

  // The phase sheets: the grid cell for cell, the tag in A1, "EOT" after the last row.
  EXPECT_EQ(cell(2, 1, 1), "(g)");
  EXPECT_EQ(cell(2, 1, 3), "out [g]");
  EXPECT_EQ(cell(2, 2, 1), "CH4");
  EXPECT_EQ(cell(2, 2, 3), gas_before.Cell(pcOut, 1));
  EXPECT_EQ(cell(2, gas_before.RowCount() + 1, 1), "EOT");
  // Headers as the window shows them, without the blank that ends one without a unit.
  for (int col = 2; col <= gas_before.ColCount(); ++col) {
    EXPECT_EQ(cell(2, 1, col), Trim(gas_before.Cell(col - 1, 0))) << col;
    EXPECT_FALSE(cell(2, 1, col).ends_with(' ')) << col;
  }
  EXPECT_EQ(cell(3, 1, 1), "(s)");
  EXPECT_EQ(cell(3, 1, 2), "in");
  EXPECT_EQ(cell(3, 2, 6), "(1)");
  EXPECT_EQ(cell(3, 3, 1), "EOT");

  // Nothing of the system changed.
  const StringGrid& gas = Phase(1)->Grid();
  ASSERT_EQ(gas.RowCount(), gas_before.RowCount());
  for (int r = 0; r < gas.RowCount(); ++r)
    for (int c = 0; c < gas.ColCount(); ++c) ASSERT_EQ(gas.Cell(c, r), gas_before.Cell(c, r));
  EXPECT_FALSE(main_->State.Document.Modified());
  EXPECT_THAT(Logged(),
              ::testing::ElementsAre("I:1297 Data transfer to LibreOffice Calc, please wait",
                                     "I:1373 Data transfer to LibreOffice Calc is completed"));
}

}  // namespace
}  // namespace kelmor
