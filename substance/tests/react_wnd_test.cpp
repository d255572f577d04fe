// Ridovero as a user drives it: a reaction typed and tabulated, the basis, the K display,
// the chart, the export, copies, documents and the user settings file.
#include "substance/react_wnd.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QTest>
#include <QGroupBox>
#include <QLabel>
#include <QTreeWidget>
#include <cmath>

#include "common/chart/grf_para_dlg.h"
#include "common/chart/grf_var_dlg.h"
#include "common/chart/grf_wnd.h"
#include "common/ui/grid_view.h"
#include "substance/tests/calculator_fixture.h"

namespace kelmor {
namespace {

class RidoveroTest : public CalculatorTest<RidoveroProgram> {
 protected:
  TReactWnd& Wnd() const { return Window(); }
  ReactionTable& Table() const { return Window().Table; }
  std::string At(int quantity, int row) const { return Cell(Table().ColumnMap[quantity], row); }
  double Number(int quantity, int row) const { return TextToFloat(At(quantity, row)); }
  TGrfWnd& Chart() const { return *program_->Charts->GrfWnd; }
  void ChooseBasis(int index) const {
    Wnd().CbxRef->setCurrentIndex(index);
    emit Wnd().CbxRef->activated(index);
  }
};

TEST_F(RidoveroTest, StartShowsTheReactionWindowWithEveryCommandBound) {
  TReactWnd& wnd = Wnd();
  EXPECT_EQ(wnd.windowTitle(), "Table");
  EXPECT_EQ(program_->MdiMainWnd->windowTitle(), "Ridovero");
  EXPECT_EQ(program_->Shared->AplMsgWnd->windowTitle(), "Ridovero - Messages");
  EXPECT_EQ(program_->Shared->InfoDlg->windowTitle(), "About Ridovero");
  EXPECT_EQ(wnd.MainBox->currentText(), "C + O2 =CO2");
  EXPECT_EQ(wnd.EditV1->text(), "25");
  EXPECT_EQ(wnd.EditV2->text(), "500");
  EXPECT_EQ(wnd.CbxRef->itemText(0), "[equation]");
  EXPECT_EQ(Cell(0, 0), "T [ C ]");
  EXPECT_EQ(Cell(5, 0), "P dVg [J/mol]");
  EXPECT_EQ(Cell(7, 0), "dCp [J/mol C]");

  Wnd().BtnUpdate->click();
  ChooseBasis(1);
  // Hidden are "Save Now" and "Save by Exit": the frame's items run them.
  for (QAction* item : MenuItems())
    if (item->isVisible()) {
      EXPECT_TRUE(item->isEnabled()) << item->text().toStdString();
    }
  TMdiMainWnd& frame = *program_->MdiMainWnd;
  for (QAction* item : {frame.MnuBehaviour, frame.MnuTable, frame.MnuSaveNow})
    EXPECT_TRUE(item->isEnabled()) << item->text().toStdString();

  TGrfWnd& chart = Chart();
  EXPECT_EQ(chart.AxisBox(1)->title(), "State Changes");
  EXPECT_EQ(chart.CheckBox(4)->text(), "K");
  EXPECT_EQ(chart.CheckBox(8), nullptr);
  EXPECT_EQ(chart.MnuGrfSrc->text(), "User Defined");
  EXPECT_FALSE(chart.MnuGrfSrc->isVisible());
  EXPECT_FALSE(chart.MnuVarDef->isVisible());
  EXPECT_TRUE(program_->Charts->GrfParaDlg->TabVisible(7));
  EXPECT_FALSE(program_->Charts->GrfParaDlg->TabVisible(8));
}

TEST_F(RidoveroTest, TypedReactionHasTheTabulatedFormationValues) {
  ChooseFluidModel(fmIdealGas);
  Wnd().MnuTempK->trigger();
  Wnd().MnuEkJ->trigger();
  Wnd().MnuLogK->trigger();
  Type("C + O2 = CO2");
  Fill("1", "298.15", "701.85", "1000");
  ASSERT_EQ(Rows(), 2);
  // NIST-JANAF formation of CO2 (g).
  EXPECT_EQ(At(rqTP, 2), "1000");
  EXPECT_NEAR(Number(rqDH, 2), -394.62, 0.02);
  EXPECT_NEAR(Number(rqDG, 2), -395.89, 0.03);
  EXPECT_NEAR(Number(rqK, 2), 20.68, 0.01);
  EXPECT_NEAR(Number(rqK, 1), 69.09, 0.01);
  EXPECT_EQ(At(rqK, 0), "log K");
  EXPECT_EQ(At(rqDH, 0), "dH [kJ/mol]");
  EXPECT_EQ(Wnd().StatusPanels[3]->text(), " C (s) + O2 (g) = CO2 (g)");
  EXPECT_EQ(Wnd().MainBox->toolTip(), " C (s) + O2 (g) = CO2 (g)");
  EXPECT_EQ(program_->MdiMainWnd->windowTitle(), "Ridovero: C + O2 = CO2");
  EXPECT_EQ(Chart().Caption, "C + O2 = CO2 ; P=1 [bar]");
  EXPECT_EQ(Wnd().MainBox->itemText(0), "C + O2 = CO2");

  // Per gram of carbon: the energies divided by its molar mass.
  const double dh = Number(rqDH, 2);
  ChooseBasis(1);
  Wnd().MnuMg->trigger();
  EXPECT_EQ(At(rqDH, 0), "dH [kJ/g-C(s)]");
  EXPECT_NEAR(Number(rqDH, 2), dh / 12.0107, 2e-3);
}

TEST_F(RidoveroTest, SubstancesFromTheDialogAreAppendedAsTerms) {
  ChooseFluidModel(fmIdealGas);
  Type("H2 + 1/2O2 =");
  TSubstSelDlg& dialog = *program_->SubstSelDlg;
  Wnd().MnuSelect->trigger();
  for (int element : {1, 8}) program_->ElementsDlg->ElementButtons[static_cast<size_t>(element)]->click();
  program_->ElementsDlg->BtnAccept->click();
  const QList<QTreeWidgetItem*> found =
      dialog.LVSubst->findItems(QStringLiteral("H2O (g)"), Qt::MatchExactly, 0);
  ASSERT_EQ(found.size(), 1);
  dialog.LVSubst->setCurrentItem(found.first());
  dialog.Button1->click();
  EXPECT_EQ(Wnd().MainBox->currentText(), "H2 + 1/2O2 = H2O (g)");
  Wnd().MnuTempK->trigger();
  Wnd().MnuLnK->trigger();
  Fill("1", "1000", "100", "1000");
  // Half a mol of gas less: P dVg = -0.5 R T.
  EXPECT_NEAR(Number(rqPdVg, 1), -0.5 * 8.3143 * 1000, 0.5);
  EXPECT_NEAR(Number(rqK, 1) / std::log(10.0), 10.06, 0.01);
}

TEST_F(RidoveroTest, UnbalancedEquationIsRefusedAndTheWindowSaysSo) {
  Type("H2 + O2 = H2O");
  Wnd().BtnUpdate->click();
  EXPECT_EQ(Table().ErrorCode, reBalance);
  EXPECT_EQ(Logged("E:927"), std::vector<std::string>{"Difference in Balance of O:2 - 1, "});
  EXPECT_EQ(program_->MdiMainWnd->windowTitle(), "Ridovero ");
  EXPECT_FALSE(Wnd().MenuMass->isEnabled());
  EXPECT_EQ(Wnd().CbxRef->count(), 1);
  // Units do not rebuild a table that failed.
  Wnd().MnuEkJ->trigger();
  EXPECT_EQ(Logged("E:927").size(), 1u);
}

// Typed text that begins like an equation of the history is calculated as typed: the box
// offers the longer one but does not put it in place of what the user wrote. The failed
// update then leaves no row of the equation before.
TEST_F(RidoveroTest, WhatTheBoxShowsIsWhatIsCalculated) {
  ChooseFluidModel(fmIdealGas);
  Type("CO + H2O = CO2 + H2");
  Fill("1", "300", "100", "1000");
  ASSERT_EQ(Table().ErrorCode, reNone);
  ASSERT_EQ(Wnd().MainBox->itemText(0), "CO + H2O = CO2 + H2");
  ASSERT_GT(Rows(), 1);

  EXPECT_EQ(Chart().Caption, "CO + H2O = CO2 + H2 ; P=1 [bar]");

  // Typed as a user types it, the box offers the longer equation of the history in its
  // completion list, which takes the keys: Enter there calculates what the box shows.
  Type("");
  QTest::keyClicks(Wnd().MainBox->lineEdit(), "CO + H2O = CO2");
  EXPECT_EQ(Wnd().MainBox->currentText(), "CO + H2O = CO2");
  QAbstractItemView* completions = Wnd().MainBox->completer()->popup();
  ASSERT_TRUE(completions->isVisible());
  QTest::keyClick(completions, Qt::Key_Return);
  EXPECT_EQ(Table().CbxRidovero, "CO + H2O = CO2");
  EXPECT_EQ(Table().ErrorCode, reBalance);
  EXPECT_EQ(Wnd().MainBox->currentText(), "CO + H2O = CO2");
  ASSERT_EQ(Rows(), 1);
  for (int col = 0; col < Wnd().Inputs().SGT.ColCount(); ++col) EXPECT_EQ(Cell(col, 1), "") << col;
  // The chart names no reaction: the one it named is not what the box holds.
  EXPECT_EQ(Chart().Caption, "");

  // Enter in the box itself, the list closed, calculates too.
  Type("CO + H2O = CO2 + H2");
  QTest::keyClick(Wnd().MainBox, Qt::Key_Return);
  EXPECT_EQ(Table().ErrorCode, reNone);
  EXPECT_EQ(Chart().Caption, "CO + H2O = CO2 + H2 ; P=1 [bar]");
}

TEST_F(RidoveroTest, TheChartDrawsTheCurvesAndScalesKForK) {
  ChooseFluidModel(fmIdealGas);
  Wnd().MnuTempK->trigger();
  Wnd().MnuLogK->trigger();  // the table shows log K, the chart K
  Type("CO + H2O = CO2 + H2");
  Fill("1", "900", "100", "1100");
  ASSERT_EQ(Rows(), 3);
  double k_min = 1e300, k_max = 0;
  for (int row = 1; row <= 3; ++row) {
    const double k = std::pow(10.0, Number(rqK, row));
    k_min = std::min(k_min, k);
    k_max = std::max(k_max, k);
  }
  EXPECT_NEAR(std::pow(10.0, Number(rqK, 2)), 1.44, 0.01);  // the water-gas shift at 1000 K
  TGrfWnd& chart = Chart();
  program_->MdiMainWnd->MnuGraphic->trigger();
  EXPECT_LE(chart.Axes[4].From, k_min);
  EXPECT_GE(chart.Axes[4].To, k_max);
  EXPECT_LT(chart.Axes[4].To, 10 * k_max);
  EXPECT_LE(chart.Axes[0].From, 900);
  EXPECT_GE(chart.Axes[0].To, 1100);
  for (int curve = 1; curve <= kReactionCurves; ++curve)
    chart.CheckBox(curve)->setChecked(curve == 4);
  chart.ReadCurveChecks();
  chart.resize(800, 600);
  chart.RenderNow();
  EXPECT_GT(CurvePixels(chart.Plot, chart.Curves[4].Color), 100);
}

TEST_F(RidoveroTest, ExportNamesItsSheetAfterTheWholeUnderstoodEquation) {
  ChooseFluidModel(fmIdealGas);
  Type("C + O2 = CO2");
  Fill("1", "25", "25", "100");
  Wnd().MnuToExcel->trigger();
  ASSERT_EQ(office_->Books.size(), 1u);
  const FakeWorkbook& book = office_->Books.front();
  ASSERT_EQ(book.Sheets.size(), 1u);
  EXPECT_EQ(book.Sheets[0].Name, "C(s)+O2(g)=CO2(g)");
  EXPECT_TRUE(AplMsg().Contains("Data transfer to LibreOffice Calc is completed"));
  auto input = [&](int row, int col) { return office_->Input(book.Name, 1, row, col); };
  EXPECT_EQ(input(1, 1), "C + O2 = CO2");
  EXPECT_EQ(input(2, 1), "P [bar]");
  EXPECT_EQ(input(2, 2), "1");
  EXPECT_EQ(input(3, 1), "T [ C ]");
  EXPECT_EQ(input(4, 1), "25");
  EXPECT_EQ(input(4, 2), At(rqDH, 1));

  // "Copy" puts the equation as understood and the constant first.
  Wnd().SGTView->SetSelection({0, 1, 1, 1});
  Wnd().MnuCopy->trigger();
  EXPECT_EQ(QApplication::clipboard()->text().toStdString(),
            "Ridovero: \t C (s) + O2 (g) = CO2 (g)\r\nP [bar]: \t1\r\n25\t" + At(rqDH, 1) + "\r\n");
  Wnd().CopySBClick(3);  // "Copy Ridovero": the equation as understood
  EXPECT_EQ(QApplication::clipboard()->text(), " C (s) + O2 (g) = CO2 (g)");
}

TEST_F(RidoveroTest, DocumentRestoresBasisUnitsAndRangesAndSavesAgainByteForByte) {
  ChooseFluidModel(fmIdealGas);
  Type("C + O2 = CO2");
  Wnd().CbxTP->setCurrentIndex(1);
  emit Wnd().CbxTP->activated(1);
  Fill("100", "1", "1", "5");
  ChooseBasis(3);  // p: CO2(g)
  Wnd().MnuMkg->trigger();
  Wnd().MnuLnK->trigger();
  Wnd().MnuCopyModeHtml->trigger();
  ASSERT_EQ(At(rqDH, 0), "dH [J/kg-CO2(g)]");

  chosen_path_ = QString::fromStdString(File("co2"));
  Wnd().MnuSave->trigger();
  ASSERT_EQ(requests_.size(), 1u);
  EXPECT_EQ(requests_[0].FileName, "C+O2=CO2.req");
  const std::string saved = Bytes(File("co2.req"));
  EXPECT_NE(saved.find("[System]\r\n  Ridovero= C (s) + O2 (g) = CO2 (g)\r\n  Graphic=0\r\n"
                       "[Items]\r\n  Count=3\r\n  Index=3\r\n   1=r: C(s)\r\n   2=r: O2(g)\r\n"
                       "   3=p: CO2(g)\r\n[TableWnd]\r\n"),
            std::string::npos)
      << saved;
  EXPECT_NE(saved.find("  T=100\r\n"), std::string::npos);
  EXPECT_NE(saved.find("[RidoveroHistory]\r\n  R0=C + O2 = CO2\r\n"), std::string::npos);

  // Another program, everything else, then the document: all of it comes back.
  Start();
  AplMsg().Clear();
  chosen_path_ = QString::fromStdString(File("co2.req"));
  Wnd().MnuOpen->trigger();
  EXPECT_EQ(Wnd().MainBox->currentText(), "C + O2 = CO2");
  EXPECT_EQ(Wnd().CbxTP->currentIndex(), 1);
  EXPECT_EQ(Wnd().ETP->text(), "100");
  EXPECT_EQ(Table().ConstT, 373.15);
  EXPECT_EQ(Wnd().CbxRef->currentText(), "p: CO2(g)");
  EXPECT_TRUE(Wnd().MnuMkg->isChecked());
  EXPECT_TRUE(Wnd().MnuCopyModeHtml->isChecked());
  EXPECT_EQ(Wnd().StatusPanels[3]->text(), " C (s) + O2 (g) = CO2 (g)");
  // The document names no database: the one in use stays, and the note says which.
  EXPECT_EQ(Logged("I:437").size(), 1u);
  ChooseFluidModel(fmIdealGas);  // a setting of the program, written but not read
  chosen_path_ = QString::fromStdString(File("again.req"));
  Wnd().MnuSave->trigger();
  EXPECT_EQ(Bytes(File("again.req")), saved);

  // The update keeps the basis; the table is per kilogram of CO2 at 100 °C.
  Wnd().BtnUpdate->click();
  EXPECT_EQ(At(rqDH, 0), "dH [J/kg-CO2(g)]");
  EXPECT_NEAR(Number(rqDH, 1), -393.5e3 / 44.0095 * 1000, 2e3);
}

TEST_F(RidoveroTest, UserSettingsKeepUnitsButNeitherBasisNorMass) {
  ChooseFluidModel(fmIdealGas);
  Type("C + O2 = CO2");
  Wnd().BtnUpdate->click();
  ChooseBasis(1);
  Wnd().MnuMg->trigger();
  Wnd().MnuTempK->trigger();
  program_->MdiMainWnd->MnuSaveByExit->trigger();
  program_->MdiMainWnd->close();
  ASSERT_TRUE(std::filesystem::exists(AplStgs().UserFile));
  Start();
  EXPECT_TRUE(Wnd().MnuTempK->isChecked());
  EXPECT_EQ(Wnd().CbxRef->count(), 1);
  EXPECT_TRUE(Wnd().MnuMmol->isChecked());
  EXPECT_EQ(Wnd().MainBox->currentText(), "C + O2 = CO2");
}

TEST_F(RidoveroTest, CommandLineDocumentReverseAndMissingFiles) {
  Type("C + O2 = CO2");
  chosen_path_ = QString::fromStdString(File("c.req"));
  Wnd().MnuSave->trigger();
  Start({QString::fromStdString(File("c.req"))});
  EXPECT_EQ(Wnd().MainBox->currentText(), "C + O2 = CO2");
  Wnd().ReversRidovero1->trigger();
  EXPECT_EQ(Wnd().MainBox->currentText(), "CO2 = C + O2");

  chosen_path_ = QString::fromStdString(File("gone.req"));
  Wnd().MnuOpen->trigger();
  const std::string text = File("gone.req") + ": file does not exist";
  EXPECT_EQ(Logged("E:1600"), std::vector<std::string>{text});
  EXPECT_EQ(dialogs_.Boxes, std::vector<std::string>{"Open Ridovero File: " + text});
}

TEST_F(RidoveroTest, ExampleDocumentOpensAndTabulates) {
  Start({QStringLiteral(KELMOR_SOURCE_DIR "/examples/water-gas-shift.req")});
  EXPECT_EQ(Wnd().MainBox->currentText(), "CO + H2O = CO2 + H2");
  Wnd().BtnUpdate->click();
  EXPECT_EQ(Table().ErrorCode, reNone);
  EXPECT_GT(Rows(), 5);
}

}  // namespace
}  // namespace kelmor
