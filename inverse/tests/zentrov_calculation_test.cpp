// "Calculation" from the reference phases window as a user runs it: compounds and
// measured fugacities typed, references marked, the button pressed; the computed
// fugacities checked against equilibrium constants from published Gibbs energies of
// formation, independent of the solver.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <cmath>

#include "common/data/behaviour_of_system.h"
#include "common/data/message_log.h"
#include "common/data/text_tools.h"
#include "common/sheet/testing/fake_spreadsheet_app.h"
#include "common/sheet/workbook_writer.h"
#include "equilibrium/inverse_solver/l_solver.h"
#include "inverse/core/ref_phase_commands.h"
#include "inverse/tests/zentrov_fixture.h"

namespace kelmor {
namespace {

constexpr double kR = 8.314462618;  // [J/(mol K)]

// Standard Gibbs energies of formation at 1000 K [J/mol] (JANAF tables, 4th ed.).
constexpr double kGfCO = -200275;
constexpr double kGfCO2 = -395886;
constexpr double kGfH2O = -192590;
constexpr double kGfCH4 = 19492;

double K(double delta_g) {
  return std::exp(-delta_g / (kR * 1000));
}

class ZentrovCalculationTest : public ZentrovTest {
 protected:
  void Row(int phase, int row, const std::string& name, const std::string& value) {
    StringGrid& grid = *grids_[static_cast<size_t>(phase - 1)];
    if (grid.RowCount() <= row) grid.SetRowCount(row + 1);
    grid.SetCell(kRefNameColumn, row, name);
    grid.SetCell(kRefMeasuredColumn, row, value);
  }

  // Ctrl+X in the row, as the user marks a reference from the keyboard.
  void MarkByKey(int phase, int row) {
    RefPhaseView* view = views_[static_cast<size_t>(phase - 1)];
    view->SelectCell(1, row);
    QTest::keyClick(view, Qt::Key_X, Qt::ControlModifier);
  }

  double Computed(int phase, int row) const {
    const std::string text = grids_[static_cast<size_t>(phase - 1)]->Cell(kRefComputedColumn, row);
    double value = -1;
    EXPECT_TRUE(TryTextToFloat(text, value)) << "row " << row << ": '" << text << "'";
    return value;
  }

  std::vector<std::string> MessageIds() const {
    std::vector<std::string> ids;
    for (const MessageEntry& entry : AplMsg().Entries()) ids.push_back(entry.Id);
    return ids;
  }
};

TEST_F(ZentrovCalculationTest, MeasuredFugacitiesGiveTheEquilibriumOfTheGas) {
  AplMsg().Filter = mlDetail;
  // Ideal gases: the fugacities shown are the solver's partial pressures (real gases:
  // the round trip through an equilibrium document).
  TDynOprt().SetFluidModel(fmIdealGas);
  main_->MnuTempK->trigger();
  main_->EditTsys->setText("1000");
  main_->EditPsys->setText("1");
  // H2, H2O and CO2 fix the potentials of H, O and C; the others follow.
  Row(1, 1, "H2", "0.3");
  Row(1, 2, "H2O", "0.2");
  Row(1, 3, "CO2 (g)", "0.1");
  Row(1, 4, "CO", "");
  Row(1, 5, "CH4", "");
  Row(1, 6, "O2", "0.5");  // measured but not a reference: its value must not count
  MarkByKey(1, 1);
  MarkByKey(1, 2);
  grids_[0]->SetCell(kRefMarkColumn, 3, "X");
  EXPECT_TRUE(main_->State.Document.Modified()) << "marking a reference changes the system";
  main_->State.NeedPhaseTotals = true;

  QTest::mouseClick(main_->BtnCalc, Qt::LeftButton);

  EXPECT_EQ(main_->State.CalcResult, 1);
  EXPECT_NEAR(main_->State.Corr, 1, 1e-9) << "three references and three elements fit exactly";
  EXPECT_DOUBLE_EQ(main_->State.T, 1000);
  EXPECT_EQ(main_->StatusPanels[2]->text(),
            "Corr.: " + QString::fromStdString(FloatToText8(main_->State.Corr)));
  EXPECT_EQ(main_->BtnCalc->text(), "Calculation");

  // References come back as measured.
  EXPECT_NEAR(Computed(1, 1), 0.3, 1e-6);
  EXPECT_NEAR(Computed(1, 2), 0.2, 1e-6);
  EXPECT_NEAR(Computed(1, 3), 0.1, 1e-6);
  // CO + H2O = CO2 + H2
  const double f_co = 0.1 * 0.3 / (K(kGfCO2 - kGfCO - kGfH2O) * 0.2);
  EXPECT_NEAR(Computed(1, 4) / f_co, 1, 0.02);
  // CH4 + H2O = CO + 3 H2
  const double f_ch4 = f_co * std::pow(0.3, 3) / (K(kGfCO - kGfCH4 - kGfH2O) * 0.2);
  EXPECT_NEAR(Computed(1, 5) / f_ch4, 1, 0.02);
  // H2 + 1/2 O2 = H2O
  const double f_o2 = std::pow(0.2 / (0.3 * K(kGfH2O)), 2);
  EXPECT_NEAR(Computed(1, 6) / f_o2, 1, 0.05);

  double sum = 0;
  for (int row = 1; row <= 6; ++row) sum += Computed(1, row);
  EXPECT_NEAR(main_->State.PhaseSum[1], sum, 1e-6 * sum);
  EXPECT_EQ(main_->State.PhaseSum[2], 0);
  // Partial molar quantities of the ideal mixture: mu = h - T s.
  EXPECT_NEAR(main_->State.PhaseH[1] - main_->State.PhaseG[1], 1000 * main_->State.PhaseS[1],
              1e-9 * std::fabs(main_->State.PhaseH[1]));
  // Every compound at equilibrium: G + R T ln a = R T sum of n(e) lambda(e).
  const TLSolver& solver = LSolver();
  ASSERT_EQ(solver.CompoundCount(), 6);
  for (int c = 1; c <= 6; ++c) {
    const TLSolverCompound& compound = solver.Compound(c);
    double potential = 0;
    for (int k = 1; k <= solver.ElementColumnCount(); ++k)
      potential += compound.ElementCount[static_cast<size_t>(k)] * solver.Lagrange(k);
    const double rt = kSolverGasConstant * 1000;
    EXPECT_NEAR(compound.G + rt * std::log(Computed(1, c)), rt * potential, 1e-6 * rt)
        << compound.Name;
  }
  const std::vector<std::string> ids = MessageIds();
  EXPECT_NE(std::find(ids.begin(), ids.end(), "I:349"), ids.end()) << "Gas: P=";
  EXPECT_EQ(std::find(ids.begin(), ids.end(), "I:351"), ids.end()) << "no liquid compound";
  EXPECT_NE(std::find(ids.begin(), ids.end(), "I:768"), ids.end());

  // The solver's element choice reaches the element dialog, and the System Matrix
  // shows the references of this solve.
  const ElementSelection& selection = program_->ElementsDlg->Selection();
  for (int element : {1, 6, 8}) EXPECT_TRUE(selection.SelectedFlags[static_cast<size_t>(element)]);
  main_->findChild<QAction*>("MnuSystemMatrix")->trigger();
  EXPECT_TRUE(program_->LSolverWnd->isVisible());
  EXPECT_EQ(LSolver().ReferenceCount(), 3);

  // "To LibreOffice Calc": the system with its results as an inverse process workbook.
  auto office = std::make_shared<FakeOffice>();
  WorkbookWriter writer(FakeSpreadsheetFactory(office));
  main_->ExportWriter = &writer;
  main_->findChild<QAction*>("MnuToExcel")->trigger();
  ASSERT_EQ(office->Books.size(), 1u);
  const std::string book = office->Books.front().Name;
  EXPECT_EQ(office->Input(book, 1, 1, 1), "zvr");
  EXPECT_EQ(office->Input(book, 1, 2, 1), "T[ K ]");
  EXPECT_EQ(office->Input(book, 1, 4, 2), "Gas");
  EXPECT_EQ(office->Input(book, 2, 5, 1), "CO");
  EXPECT_EQ(office->Input(book, 2, 5, 4), grids_[0]->Cell(kRefComputedColumn, 4));
  EXPECT_EQ(office->Input(book, 2, 8, 1), "EOT");
  EXPECT_EQ(grids_[0]->RowCount(), 7) << "the grid keeps its rows";
}

TEST_F(ZentrovCalculationTest, AFailedCalculationLeavesNoResult) {
  struct Case {
    const char* t;
    const char* p;
    bool celsius;
    int result;
    const char* message;
  };
  const Case cases[] = {
      {"abc", "1", true, -2, "E:290"}, {"-300", "1", true, 0, "E:298"},
      {"25", "x", true, -2, "E:304"},  {"25", "0", true, 0, "E:311"},
      {"0", "1", false, 0, "E:298"},
  };
  Row(1, 1, "H2", "0.3");
  MarkByKey(1, 1);
  for (const Case& c : cases) {
    AplMsg().Clear();
    main_->MnuTempClick(c.celsius);
    main_->EditTsys->setText(c.t);
    main_->EditPsys->setText(c.p);
    grids_[0]->SetCell(kRefComputedColumn, 1, "old");
    main_->State.Corr = 0.5;
    main_->BtnCalcClick();
    EXPECT_EQ(main_->State.CalcResult, c.result) << c.t << " " << c.p;
    EXPECT_EQ(main_->State.Corr, 0) << c.t;
    EXPECT_EQ(grids_[0]->Cell(kRefComputedColumn, 1), "old") << c.t;
    EXPECT_EQ(MessageIds(), std::vector<std::string>{c.message}) << c.t;
    EXPECT_EQ(main_->BtnCalc->text(), "Calculation");
  }

  // A compound the database lacks: the user stops the input.
  main_->MnuTempClick(true);
  main_->EditTsys->setText("700");
  main_->EditPsys->setText("1");
  Row(1, 2, "Unobtainium", "");
  dialogs_.Answers = {false};
  AplMsg().Clear();
  main_->BtnCalcClick();
  EXPECT_EQ(main_->State.CalcResult, -418);
  ASSERT_EQ(dialogs_.Questions.size(), 1u);
  EXPECT_EQ(dialogs_.Questions[0], "Equilibrium: The data of Unobtainium (g) do not exist in the database");
  EXPECT_EQ(grids_[0]->Cell(kRefComputedColumn, 1), "old");
}

}  // namespace
}  // namespace kelmor
