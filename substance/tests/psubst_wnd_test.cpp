// Vindral as a user drives it: a substance picked and tabulated, the chart, the export,
// copies, batch rows, units, documents and the user settings file.
#include "substance/psubst_wnd.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QMdiSubWindow>
#include <QTest>
#include <QTreeWidget>
#include <sys/stat.h>

#include <cmath>
#include <fstream>
#include <utility>
#include <vector>

#include "common/chart/grf_para_dlg.h"
#include "common/chart/grf_var_dlg.h"
#include "common/chart/grf_wnd.h"
#include "common/data/message_log.h"
#include "common/ui/grid_view.h"
#include "substance/tests/calculator_fixture.h"

namespace kelmor {
namespace {

constexpr int kHydrogen = 1;
constexpr int kOxygen = 8;

class VindralTest : public CalculatorTest<VindralProgram> {
 protected:
  TPSubstWnd& Wnd() const { return Window(); }
  PureSubstanceTable& Table() const { return Window().Table; }
  std::string At(int quantity, int row) const { return Cell(Table().ColumnMap[quantity], row); }
  double Number(int quantity, int row) const { return TextToFloat(At(quantity, row)); }
  TGrfWnd& Chart() const { return *program_->Charts->GrfWnd; }
};

TEST_F(VindralTest, StartShowsTheTableWindowWithEveryCommandBound) {
  TPSubstWnd& wnd = Wnd();
  EXPECT_EQ(wnd.windowTitle(), "Table");
  EXPECT_TRUE(wnd.isVisible());
  EXPECT_EQ(program_->MdiMainWnd->windowTitle(), "Pure Substance");
  EXPECT_EQ(program_->Shared->AplMsgWnd->windowTitle(), "Pure Substance - Messages");
  EXPECT_EQ(program_->Shared->InfoDlg->windowTitle(), "About Pure Substance");
  EXPECT_EQ(wnd.MainBox->currentText(), "CO2");
  EXPECT_EQ(wnd.CbxTP->itemText(0), "P [bar]");
  EXPECT_EQ(wnd.CbxTP->itemText(1), "T [ C ]");
  EXPECT_EQ(wnd.ETP->text(), "1");
  EXPECT_EQ(wnd.EditV1->text(), "0");
  EXPECT_EQ(wnd.Label1->text(), "T1 [C]");
  EXPECT_EQ(Cell(1, 0), "T [ C ]");
  EXPECT_EQ(Cell(7, 0), "V [m³/mol]");

  // Hidden are "Save Now" and "Save by Exit" (the frame's run them) and batch mode's "Paste".
  for (QAction* item : MenuItems())
    if (item->isVisible()) {
      EXPECT_TRUE(item->isEnabled()) << item->text().toStdString();
    }
  TMdiMainWnd& frame = *program_->MdiMainWnd;
  for (QAction* item : {frame.MnuBehaviour, frame.MnuTable, frame.MnuSaveNow})
    EXPECT_TRUE(item->isEnabled()) << item->text().toStdString();
  frame.MnuBehaviour->trigger();
  EXPECT_TRUE(program_->Shared->TDynOprtWnd->isVisible());

  // The chart holds a box of curves per phase and leaves "Source" to documents.
  TGrfWnd& chart = Chart();
  EXPECT_EQ(chart.AxisBox(1)->title(), "Gas");
  EXPECT_EQ(chart.AxisBox(3)->title(), "Solid");
  EXPECT_EQ(chart.CheckBox(kLiquidCurves + 1)->text(), " H");
  EXPECT_EQ(chart.CheckBox(25), nullptr);
  EXPECT_FALSE(chart.MnuGrfSrc->isVisible());
  EXPECT_EQ(chart.Axes[0].Title, "T [ C ]");
  EXPECT_EQ(chart.Axes[6].Title, "V [m³/mol]");
  EXPECT_TRUE(program_->Charts->GrfParaDlg->TabVisible(6));
  EXPECT_FALSE(program_->Charts->GrfParaDlg->TabVisible(7));
}

TEST_F(VindralTest, PickedSubstanceHasItsPublishedPropertiesAt1000Kelvin) {
  ChooseFluidModel(fmIdealGas);
  // Elements, the substance list and "Accept" as a user clicks them: the table is built.
  TSubstSelDlg& dialog = *program_->SubstSelDlg;
  Wnd().MnuSelect->trigger();
  EXPECT_TRUE(dialog.isVisible());
  for (int element : {kHydrogen, kOxygen})
    program_->ElementsDlg->ElementButtons[static_cast<size_t>(element)]->click();
  program_->ElementsDlg->BtnAccept->click();
  const QList<QTreeWidgetItem*> found =
      dialog.LVSubst->findItems(QStringLiteral("H2O (g)"), Qt::MatchExactly, 0);
  ASSERT_EQ(found.size(), 1);
  dialog.LVSubst->setCurrentItem(found.first());
  dialog.Button1->click();
  EXPECT_EQ(Wnd().MainBox->currentText(), "H2O (g)");
  EXPECT_EQ(Wnd().windowTitle(), "H2O(g)");
  EXPECT_GT(Rows(), 10);

  Wnd().MnuTempK->trigger();
  Fill("1", "1000", "100", "1000");
  ASSERT_EQ(Rows(), 1);
  EXPECT_EQ(At(pqPhase, 1), "(g)");
  EXPECT_EQ(At(pqTP, 1), "1000");
  // NIST-JANAF, H2O (g) at 1000 K and 1 bar. The example database's polynomials meet the
  // tabulated Cp of 41.27 to 0.03 J/(mol K) at this end of their ranges.
  EXPECT_NEAR(Number(pqCp, 1), 41.27, 0.03);
  EXPECT_NEAR(Number(pqS, 1), 232.74, 0.01);
  EXPECT_NEAR(Number(pqZ, 1), 1, 1e-12);
  // R T / P with the suite's gas constant 8.3143 J/(mol K).
  EXPECT_NEAR(Number(pqV, 1), 0.083143, 1e-6);
  Wnd().MnuEkJ->trigger();
  EXPECT_EQ(At(pqH, 0), "H [kJ/mol]");
  EXPECT_NEAR(Number(pqH, 1), -215.83, 0.01);
  EXPECT_NEAR(Number(pqG, 1), -448.56, 0.01);
  EXPECT_EQ(Wnd().StatusPanels[2]->text(), "H2O1");
  EXPECT_EQ(program_->MdiMainWnd->windowTitle(), "Pure Substance: H2O(g)");
}

// Enter in the substance box updates the table, as the button does. The key goes to the
// box, which holds the focus, not to its line edit.
TEST_F(VindralTest, EnterInTheSubstanceBoxUpdatesTheTable) {
  ChooseFluidModel(fmIdealGas);
  Wnd().ETP->setText("1");
  Wnd().EditV1->setText("300");
  Wnd().EditdV->setText("100");
  Wnd().EditV2->setText("500");
  for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
    Type(key == Qt::Key_Return ? "H2O" : "CO2");
    QTest::keyClick(Wnd().MainBox, key);
    ASSERT_EQ(Rows(), 3) << key;
    EXPECT_EQ(Chart().Caption, key == Qt::Key_Return ? "H2O ; P=1 [bar]" : "CO2 ; P=1 [bar]");
  }
}

TEST_F(VindralTest, WaterTurnsIntoSteamAt100CelsiusAndTheChartDrawsBothPhases) {
  ChooseFluidModel(fmIdealGas);
  Type("H2O");
  Fill("1", "0", "5", "200");
  std::string phases;
  int change_row = 0;
  for (int row = 1; row <= Rows(); ++row) {
    const std::string phase = At(pqPhase, row);
    phases += phase == "change" ? "c" : phase.substr(1, 1);
    if (phase == "change") change_row = row;
  }
  EXPECT_EQ(phases.find_first_not_of('l'), phases.find('c'));
  EXPECT_EQ(phases.substr(phases.find('c') + 1).find_first_not_of('g'), std::string::npos);
  ASSERT_GT(change_row, 1);
  EXPECT_NEAR(Number(pqTP, change_row - 1), 100, 5);
  EXPECT_NEAR(Number(pqTP, change_row + 1), 100, 5);
  EXPECT_EQ(Chart().Caption, "H2O ; P=1 [bar]");

  // The chart scales to the table and draws the liquid's and the gas's H.
  TGrfWnd& chart = Chart();
  program_->MdiMainWnd->MnuGraphic->trigger();
  EXPECT_LE(chart.Axes[0].From, 0);
  EXPECT_GE(chart.Axes[0].To, 200);
  EXPECT_LT(chart.Axes[2].From, -285000);  // liquid H at 0 °C
  EXPECT_GT(chart.Axes[2].To, -238000);    // steam H at 200 °C

  // Without extrapolation each phase shows inside its data only: steam from 25 °C on.
  Wnd().CBex->click();
  Wnd().BtnUpdate->click();
  chart.Axes[0].From = 0;
  chart.Axes[0].To = 200;
  chart.RecomputeRanges();
  for (int first : {kGasCurves, kLiquidCurves, kSolidCurves}) {
    for (int k = 0; k < 9; ++k)
      if (QCheckBox* box = chart.CheckBox(first + k)) box->setChecked(k == 1);
  }
  chart.ReadCurveChecks();
  // One quantity, one colour; the phase shows in the line.
  EXPECT_EQ(chart.Curves[kLiquidCurves + 1].Color, chart.Curves[kGasCurves + 1].Color);
  EXPECT_NE(chart.Curves[kLiquidCurves + 1].Dash, chart.Curves[kGasCurves + 1].Dash);
  // Told apart by colour here, to count each phase's pixels.
  chart.Curves[kLiquidCurves + 1].Color = 0x0000FF;
  const int32_t liquid = chart.Curves[kLiquidCurves + 1].Color;
  const int32_t gas = chart.Curves[kGasCurves + 1].Color;
  ASSERT_NE(liquid, gas);
  chart.resize(800, 600);
  chart.RenderNow();
  const int steam_from = chart.Plot.width() * 25 / 200;
  const int liquid_pixels = CurvePixels(chart.Plot, liquid);
  const int gas_pixels = CurvePixels(chart.Plot, gas);
  const int early_gas_pixels = CurvePixels(chart.Plot, gas, steam_from - 2);
  EXPECT_GT(liquid_pixels, 100);
  EXPECT_GT(gas_pixels, 100);
  EXPECT_EQ(early_gas_pixels, 0);
}

// A temperature at or below 0 K is refused like a text that is no number, naming its
// box; a refused input leaves neither the last table nor its curves behind.
TEST_F(VindralTest, ARefusedInputEmptiesTableAndChart) {
  ChooseFluidModel(fmIdealGas);
  Type("H2O");
  struct Case {
    QString first, last;
    std::string error;
  };
  for (const Case& c : {Case{"-300", "200", "T1 [C] is irregular: not above 0 K !"},
                        Case{"abc", "200", "T1 [C] is irregular !"},
                        Case{"0", "-273.15", "T2 [C] is irregular: not above 0 K !"}}) {
    SCOPED_TRACE(c.error);
    Fill("1", "0", "50", "200");
    ASSERT_GT(Rows(), 4);
    TGrfWnd& chart = Chart();
    chart.resize(800, 600);
    chart.RenderNow();
    const int32_t liquid_h = chart.Curves[kLiquidCurves + 1].Color;
    ASSERT_GT(CurvePixels(chart.Plot, liquid_h), 0);

    AplMsg().Clear();
    Fill("1", c.first, "50", c.last);
    EXPECT_EQ(Table().ErrorText, c.error);
    ASSERT_FALSE(AplMsg().Entries().empty());
    EXPECT_EQ(AplMsg().Entries().back().Id + " " + AplMsg().Entries().back().Event,
              "E:591 " + c.error);
    for (int row = 1; row <= Rows(); ++row)
      for (int col = 0; col < kPSubstColumnCount; ++col) EXPECT_EQ(Cell(col, row), "");
    EXPECT_EQ(chart.Caption, "Graphic [Pure Subsatance]");
    chart.RenderNow();
    EXPECT_EQ(CurvePixels(chart.Plot, liquid_h), 0);
  }
}

TEST_F(VindralTest, ExportWritesTheHeadedTableIntoOneValidlyNamedSheet) {
  ChooseFluidModel(fmIdealGas);
  Type("H2O (g)");
  Fill("1", "100", "100", "300");
  Wnd().MnuToExcel->trigger();
  ASSERT_EQ(office_->Books.size(), 1u);
  const FakeWorkbook& book = office_->Books.front();
  ASSERT_EQ(book.Sheets.size(), 1u);
  EXPECT_EQ(book.Sheets[0].Name, "H2O(g)");
  auto input = [&](int row, int col) { return office_->Input(book.Name, 1, row, col); };
  EXPECT_EQ(input(1, 1), "H2O (g)");
  EXPECT_EQ(input(1, 2), Wnd().StatusPanels[1]->text().toStdString());
  EXPECT_EQ(input(1, 3), std::string(FluidModelText(fmIdealGas)));
  EXPECT_EQ(input(2, 1), "P [bar]");
  EXPECT_EQ(input(2, 2), "1");
  EXPECT_EQ(input(3, 1), "Phase");
  EXPECT_EQ(input(3, 2), "T [ C ]");
  EXPECT_EQ(input(4, 2), "100");
  EXPECT_EQ(input(6, 4), At(pqH, 3));
  EXPECT_TRUE(book.Visible || office_->Visible);
  // An ideal gas has no residual parts: the table's blank stays an empty cell.
  ASSERT_EQ(At(pqHr, 3), " ");
  EXPECT_EQ(office_->Input(book.Name, 1, 6, Wnd().Table.ColumnMap[pqHr] + 1), "");
  EXPECT_TRUE(AplMsg().Contains("Data transfer to LibreOffice Calc is completed"));

  // Not completed when it was not: the failure says why.
  AplMsg().Clear();
  office_->FailWhen = [](const FakeAccess& access) { return access.Op == "SetCell"; };
  Wnd().MnuToExcel->trigger();
  EXPECT_FALSE(AplMsg().Contains("Data transfer to LibreOffice Calc is completed"));
  EXPECT_TRUE(AplMsg().Contains("Error while write in [Untitled 2][H2O(g)][A 1]"));
}

TEST_F(VindralTest, CopyPutsTheSubstanceAndTheConstantBeforeTheSelection) {
  ChooseFluidModel(fmIdealGas);
  Type("N2");
  Fill("2", "25", "25", "50");
  Wnd().SGTView->SetSelection({0, 0, 1, 1});
  Wnd().MnuCopy->trigger();
  const std::string expected = "N2\t" + Wnd().StatusPanels[1]->text().toStdString() + "\t" +
                               std::string(FluidModelText(fmIdealGas)) +
                               "\r\nP [bar]: \t2\r\nPhase\tT [ C ]\r\n(g)\t25\r\n";
  EXPECT_EQ(QApplication::clipboard()->text().toStdString(), expected);
  // The grid's own "Copy" leaves the heading lines out.
  Wnd().PopCopy->trigger();
  EXPECT_EQ(QApplication::clipboard()->text().toStdString(), "Phase\tT [ C ]\r\n(g)\t25\r\n");
  // Status panels copy their text.
  Wnd().CopySBClick(9);
  EXPECT_EQ(QApplication::clipboard()->text(), "N2");
  EXPECT_EQ(Wnd().StatusPanels[1]->text(), "28.01348");
}

TEST_F(VindralTest, BatchRowsAreCalculatedAtPastedTemperaturesAndPressures) {
  ChooseFluidModel(fmIdealGas);
  Type("H2O");
  Wnd().MnuBatchCalculation->trigger();
  EXPECT_TRUE(Wnd().PopPaste->isVisible());
  EXPECT_EQ(Cell(0, 0), "T [ C ]");
  EXPECT_EQ(Cell(1, 0), "P [bar]");
  EXPECT_FALSE(Chart().MnuGrfSrc->isEnabled());
  QApplication::clipboard()->setText(QStringLiteral("25\t1\r\n150\t1\r\n150\t10\r\n"));
  Wnd().SGTView->SelectCell(0, 1);
  Wnd().PopPaste->trigger();
  Wnd().BtnUpdate->click();
  EXPECT_EQ(Cell(0, 3), "150");
  EXPECT_EQ(Cell(1, 3), "10");
  // Steam at 1 bar, water at 10 bar.
  EXPECT_NEAR(TextToFloat(Cell(pqCp, 2)), 34.4, 0.5);
  EXPECT_NEAR(TextToFloat(Cell(pqCp, 3)), 76.0, 2);
  Wnd().MnuBatchCalculation->trigger();
  EXPECT_EQ(Cell(0, 0), "Phase");
  EXPECT_FALSE(Wnd().PopPaste->isVisible());
}

TEST_F(VindralTest, UnitCommandsRebuildTheTable) {
  ChooseFluidModel(fmIdealGas);
  Wnd().InsertTref->trigger();  // no row at 25 °C
  Type("N2");
  Fill("1", "0", "50", "100");
  const double h = Number(pqH, 2);
  Wnd().MnuTempK->trigger();
  EXPECT_EQ(Wnd().EditV1->text(), "273.15");
  EXPECT_EQ(Wnd().CbxTP->itemText(1), "T [ K ]");
  EXPECT_EQ(At(pqTP, 2), "323.15");
  Wnd().MnuMg->trigger();
  EXPECT_EQ(At(pqH, 0), "H [J/g]");
  EXPECT_NEAR(Number(pqH, 2), h / 28.01348, 1e-6 * std::fabs(h));
  Wnd().MnuDens->trigger();
  EXPECT_EQ(At(pqV, 0), "1/V [g/m³]");
  EXPECT_NEAR(Number(pqV, 2), 1e5 * 28.01348 / (8.3143 * 323.15), 1e-3);
  // Without a table the commands only change the headers.
  Type("Nothing");
  Wnd().BtnUpdate->click();
  EXPECT_EQ(Table().ErrorCode, peNoDataset);
  Wnd().MnuEkJ->trigger();
  EXPECT_EQ(At(pqH, 0), "H [kJ/g]");
  EXPECT_EQ(Logged("E:805").size(), 1u);
}

TEST_F(VindralTest, CelsiusToKelvinMovesRoundChartBoundsBy273) {
  TGrfWnd& chart = Chart();
  chart.BtnGraFit->setChecked(false);  // bounds set by hand
  chart.BtnGraFitClick(true);
  chart.Axes[0].From = 0;
  chart.Axes[0].To = 100;
  Wnd().MnuTempK->trigger();
  EXPECT_DOUBLE_EQ(chart.Axes[0].From, 273);
  EXPECT_DOUBLE_EQ(chart.Axes[0].To, 373);
  EXPECT_EQ(Wnd().EditV1->text(), "273.15");
  // The X axis of a pressure table is a pressure: it stays.
  Wnd().CbxTP->setCurrentIndex(1);
  emit Wnd().CbxTP->activated(1);
  Wnd().MnuTempC->trigger();
  EXPECT_DOUBLE_EQ(chart.Axes[0].From, 273);
}

TEST_F(VindralTest, SavedDocumentReopensAndSavesAgainByteForByte) {
  ChooseFluidModel(fmIdealGas);
  Type("CO2");
  Fill("1", "25", "25", "100");
  Type("N2");
  Wnd().MnuTempK->trigger();
  Wnd().MnuEkJ->trigger();
  Wnd().MnuCopyModeHtml->trigger();
  Wnd().CbxTP->setCurrentIndex(1);
  emit Wnd().CbxTP->activated(1);
  Fill("350", "1", "2", "9");

  // First filter and a name ending ".txt": ".sub" is appended.
  chosen_path_ = QString::fromStdString(File("n2.txt"));
  Wnd().MnuSave->trigger();
  ASSERT_EQ(requests_.size(), 1u);
  EXPECT_EQ(requests_[0].FileName, "N2.sub");
  const std::string saved = Bytes(File("n2.txt.sub"));
  ASSERT_NE(saved, "<none>");
  EXPECT_NE(saved.find("[TableWnd]\r\n"), std::string::npos);
  EXPECT_NE(saved.find("  LSubstance=N2\r\n"), std::string::npos);
  EXPECT_NE(saved.find("  CopyMode=HTML\r\n"), std::string::npos);
  EXPECT_NE(saved.find("[SubstanceHistory]\r\n  S0=N2\r\n  S1=CO2\r\n"), std::string::npos);

  // Everything changed, then the document opened again.
  Type("H2O");
  Wnd().MnuTempC->trigger();
  Wnd().MnuEJ->trigger();
  Wnd().MnuCopyModeText->trigger();
  Wnd().CbxTP->setCurrentIndex(0);
  emit Wnd().CbxTP->activated(0);
  chosen_path_ = QString::fromStdString(File("n2.txt.sub"));
  Wnd().MnuOpen->trigger();
  EXPECT_EQ(Wnd().MainBox->currentText(), "N2");
  EXPECT_EQ(Wnd().CbxTP->currentIndex(), 1);
  EXPECT_EQ(Wnd().CbxTP->currentText(), "T [ K ]");
  EXPECT_EQ(Wnd().ETP->text(), "350");
  EXPECT_EQ(Wnd().EditV2->text(), "9");
  EXPECT_TRUE(Wnd().MnuEkJ->isChecked());
  EXPECT_TRUE(Wnd().MnuCopyModeHtml->isChecked());
  EXPECT_TRUE(TableBuffer().HtmlMode);
  // Opening does not build the table; the next update uses what was opened.
  Wnd().BtnUpdate->click();
  EXPECT_EQ(At(pqTP, 0), "P [bar]");
  EXPECT_EQ(At(pqTP, 1), "1");
  EXPECT_EQ(Table().PressureConstT, 350);

  // The second filter keeps the name as given.
  chosen_filter_ = 1;
  chosen_path_ = QString::fromStdString(File("again.txt"));
  Wnd().MnuSave->trigger();
  EXPECT_EQ(Bytes(File("again.txt")), saved);
  // Saving over a document asks first and keeps the old one as backup.
  dialogs_.Answers = {true};
  Wnd().MnuSave->trigger();
  EXPECT_EQ(dialogs_.Questions.back(), "Pure Substance: " + File("again.txt") + " exists replace ?");
  EXPECT_TRUE(std::filesystem::exists(File("again.~txt")));
  dialogs_.Answers = {false};
  Type("Ar");
  Wnd().MnuSave->trigger();
  EXPECT_EQ(Bytes(File("again.txt")), saved);
}

TEST_F(VindralTest, FontAndColourOfTheGridTravelWithTheDocument) {
  QFont chosen(QStringLiteral("Courier"), 12);
  Wnd().ChooseFont = [&](QWidget*, const QFont&) { return std::optional<QFont>(chosen); };
  Wnd().MnuFont->trigger();
  EXPECT_EQ(Wnd().SGTView->font().family(), "Courier");
  EXPECT_EQ(Wnd().MainBox->font().family(), "Courier");
  EXPECT_EQ(program_->SubstSelDlg->LVSubst->font().family(), "Courier");
  dialogs_.Color = QColor(0x12, 0x34, 0x56);
  Wnd().MnuColor->trigger();
  chosen_path_ = QString::fromStdString(File("look.sub"));
  Wnd().MnuSave->trigger();
  const std::string saved = Bytes(File("look.sub"));
  EXPECT_NE(saved.find("  FontName=Courier\r\n  FontSize=12\r\n"), std::string::npos);
  EXPECT_NE(saved.find("  Color=0x00563412\r\n"), std::string::npos);

  Start();
  chosen_path_ = QString::fromStdString(File("look.sub"));
  Wnd().MnuOpen->trigger();
  EXPECT_EQ(Wnd().SGTView->font().family(), "Courier");
  EXPECT_EQ(Wnd().SGTView->palette().color(QPalette::Base), QColor(0x12, 0x34, 0x56));
}

TEST_F(VindralTest, MissingDocumentIsReportedAndChangesNothing) {
  chosen_path_ = QString::fromStdString(File("gone.sub"));
  Wnd().MnuOpen->trigger();
  const std::string text = File("gone.sub") + ": file does not exist";
  EXPECT_EQ(Logged("E:1908"), std::vector<std::string>{text});
  EXPECT_EQ(dialogs_.Boxes, std::vector<std::string>{"Open Substance: " + text});
  EXPECT_EQ(Wnd().MainBox->currentText(), "CO2");
}

TEST_F(VindralTest, CommandLineDocumentAndUserSettingsComeBackAtStart) {
  Type("N2");
  Wnd().MnuTempK->trigger();
  chosen_path_ = QString::fromStdString(File("n2.sub"));
  Wnd().MnuSave->trigger();
  ASSERT_TRUE(std::filesystem::exists(File("n2.sub")));

  // Closing without "Save by Exit" writes nothing.
  program_->MdiMainWnd->close();
  EXPECT_FALSE(std::filesystem::exists(AplStgs().UserFile));
  Start({QString::fromStdString(File("n2.sub"))});
  EXPECT_EQ(Wnd().MainBox->currentText(), "N2");
  EXPECT_TRUE(Wnd().MnuTempK->isChecked());

  Type("Ar");
  ChooseFluidModel(fmVanDerWaals);
  program_->MdiMainWnd->MnuSaveByExit->trigger();
  program_->MdiMainWnd->close();
  ASSERT_TRUE(std::filesystem::exists(AplStgs().UserFile));
  Start();
  EXPECT_EQ(Wnd().MainBox->currentText(), "Ar");
  EXPECT_TRUE(Wnd().MnuTempK->isChecked());
  EXPECT_TRUE(program_->MdiMainWnd->MnuSaveByExit->isChecked());
  // The user's own model comes back as the user's, not as a document's news.
  EXPECT_EQ(FluidModel, fmVanDerWaals);
  EXPECT_FALSE(AplMsg().Contains("in use in place of"));
}

TEST_F(VindralTest, ExampleDocumentOpensFromTheCommandLineAndTabulatesWater) {
  Start({QStringLiteral(KELMOR_SOURCE_DIR "/examples/water.sub")});
  EXPECT_EQ(Wnd().MainBox->currentText(), "H2O");
  EXPECT_EQ(Wnd().EditV2->text(), "200");
  Wnd().BtnUpdate->click();
  EXPECT_EQ(At(pqPhase, 1), "(l)");
  EXPECT_EQ(At(pqPhase, Rows()), "(g)");
  EXPECT_TRUE(Logged("E:805").empty());
}

// A file that is no document, chosen through Open, is refused with its name and why; the
// inputs shown stay.
TEST_F(VindralTest, AFileThatIsNoDocumentIsRefusedAndTheInputsStay) {
  Start({QStringLiteral(KELMOR_SOURCE_DIR "/examples/water.sub")});
  ASSERT_EQ(Wnd().EditV2->text(), "200");
  ASSERT_EQ(::mkfifo(File("pipe.sub").c_str(), 0600), 0);
  std::ofstream(File("empty.sub")).close();
  const std::pair<std::string, std::string> cases[] = {
      {"pipe.sub", "It is no file but a folder, a device or a pipe."},
      {"empty.sub", "The file is empty, it is no document."}};
  for (const auto& [name, said] : cases) {
    SCOPED_TRACE(name);
    AplMsg().Clear();
    chosen_path_ = QString::fromStdString(File(name));
    Wnd().MnuOpen->trigger();
    EXPECT_EQ(Logged("E:1908"), std::vector<std::string>{File(name) + ": " + said});
    EXPECT_EQ(Wnd().MainBox->currentText(), "H2O");
    EXPECT_EQ(Wnd().EditV2->text(), "200");
  }
}

TEST_F(VindralTest, CtrlDeleteClearsTheHistoryOnlyAfterYes) {
  for (const char* substance : {"N2", "O2"}) {
    Type(substance);
    Wnd().BtnUpdate->click();
  }
  ASSERT_EQ(Wnd().MainBox->count(), 2);
  dialogs_.Answers = {false, true};
  QTest::keyClick(Wnd().MainBox->lineEdit(), Qt::Key_Delete, Qt::ControlModifier);
  EXPECT_EQ(Wnd().MainBox->count(), 2);
  QTest::keyClick(Wnd().MainBox->lineEdit(), Qt::Key_Delete, Qt::ControlModifier);
  EXPECT_EQ(Wnd().MainBox->count(), 0);
  EXPECT_EQ(dialogs_.Questions.front(), "Pure Substance: Delete Substance History ?");
}

TEST_F(VindralTest, SourceModeDocumentPlotsTheChosenColumns) {
  ChooseFluidModel(fmIdealGas);
  Type("N2");
  Fill("1", "100", "100", "500");
  // "Source" is reachable only through a document; here one is made with it.
  Wnd().MnuGrfDefsClick(true);
  ASSERT_TRUE(Wnd().SourceMode());
  TGrfVarDlg& variables = *program_->Charts->GrfVarDlg;
  Wnd().MnuGrafVarsClick(true);
  EXPECT_EQ(variables.CBX->itemText(0), "1/T");
  variables.CBX->setCurrentIndex(1);           // T [ C ]
  variables.CBY->setCurrentIndex(3);           // H [J/mol]
  variables.BtnAddClick();
  variables.ButtonOKClick(true);
  EXPECT_EQ(Chart().Count(), 5);
  chosen_path_ = QString::fromStdString(File("source.sub"));
  Wnd().MnuSave->trigger();
  EXPECT_NE(Bytes(File("source.sub")).find("  GrfSrc=1\r\n"), std::string::npos);

  Start();
  EXPECT_FALSE(Wnd().SourceMode());
  chosen_path_ = QString::fromStdString(File("source.sub"));
  Wnd().MnuOpen->trigger();
  EXPECT_TRUE(Wnd().SourceMode());
  ChooseFluidModel(fmIdealGas);
  Wnd().BtnUpdate->click();
  TGrfWnd& chart = Chart();
  ASSERT_EQ(chart.Count(), 5);
  EXPECT_DOUBLE_EQ(chart.RawX(0), 100);
  EXPECT_NEAR(chart.Value(0, 1), Number(pqH, 1), 1e-6 * std::fabs(Number(pqH, 1)));
  // The user settings file does not switch the mode.
  Wnd().MnuSaveNowClick();
  Start();
  EXPECT_FALSE(Wnd().SourceMode());
}

}  // namespace
}  // namespace kelmor
