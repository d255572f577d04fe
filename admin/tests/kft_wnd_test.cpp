// The reaction window in the running Morvane: a compound the database lacks derived from
// equilibrium constants of its formation, fitted in the correlation window and added to
// the database; the reaction tables saved, edited and exported.
#include "admin/kft_wnd.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <cmath>

#include "admin/tests/morvane_fixture.h"
#include "common/data/state_functions.h"
#include "common/data/text_tools.h"
#include "common/ui/grid_view.h"

namespace kelmor {
namespace {

using Strings = std::vector<std::string>;

class KftWndTest : public testing::MorvaneTest {
 protected:
  void SetUp() override {
    MorvaneTest::SetUp();
    Start();
    TDynOprt().SetFluidModel(fmIdealGas);
  }

  // Gives the state functions of a gas from the database, as the reference for expected values.
  // The datasets of the formula are collected before FindDataset picks the one for t. A failure is
  // noted with EXPECT, since ASSERT cannot be used in a function that returns a value.
  static TStateFnRec State(const std::string& formula, double t) {
    KelmorDatabase& database = Database();
    database.CollectDatasets(formula, "(g)");
    TStateFnRec rec;
    EXPECT_TRUE(StateFunctions(database, RealGas(), database.FindDataset(formula, "(g)", t),
                               fmIdealGas, rec, t, 1));
    return rec;
  }
};

// COx stands for carbon dioxide: its formation constants from the database's CO, O2 and
// CO2 give it back through the ln K fit, the correlation and the database window.
TEST_F(KftWndTest, ACompoundFromEquilibriumConstantsIntoTheDatabase) {
  reaction_->EditReact->setText(QStringLiteral("CO + 1/2O2  = COx (g)"));
  // setText does not send textEdited, which Qt keeps for typing, so the signal is sent by hand to
  // make the window take up the new reaction.
  reaction_->EditReact->textEdited(reaction_->EditReact->text());
  StringGrid& sg1 = reaction_->Reaction.Tables[ReactionData::kKfT];
  int row = 0;
  // Fifteen rows, 300 to 1000 K in steps of 50; row 0 is the heading, so the table grows to row +
  // 1 when it is too short.
  for (double t = 300; t <= 1000; t += 50) {
    // The free energy of CO + 1/2 O2 = CO2, product less reactants; ln K = -dG / (R T) then makes
    // the measurements.
    const double dg = State("CO2", t).G - State("CO", t).G - 0.5 * State("O2", t).G;
    ++row;
    if (sg1.RowCount() <= row) sg1.SetRowCount(row + 1);
    sg1.SetCell(1, row, FloatToTextF(t, 17, 0));
    sg1.SetCell(2, row, FloatToTextF(-dg / (8.3143 * t), 17, 0));
  }
  reaction_->ComboBoxK->setCurrentIndex(ReactionData::kLnK);
  reaction_->ComboBoxK->activated(ReactionData::kLnK);
  EXPECT_EQ(sg1.Cell(2, 0), "ln K");
  reaction_->ButtonCheck->click();
  EXPECT_EQ(reaction_->CbxComp->currentText(), "COx (g)");
  EXPECT_TRUE(reaction_->CbxComp->isEnabled());
  // The atoms follow from the balance: C1O1 and half of O2 give C1O2, though the name COx does not
  // say so.
  EXPECT_EQ(reaction_->LabelESayi->text(), "C1O2");

  reaction_->BitBtnCalc->click();
  const StringGrid& results = reaction_->Reaction.Tables[ReactionData::kSFfT];
  ASSERT_EQ(results.RowCount(), row + 1);
  // A quadratic in 1/T follows ln K closely, not exactly: its slope, and so H, to about
  // 0.3 % at the ends of the range; G comes from K itself.
  for (int r = 1; r <= row; r += 7) {
    // Step 7 looks at both ends and the middle: rows 1, 8 and 15, at 300, 650 and 1000 K.
    const double t = TextToFloat(results.Cell(1, r));
    EXPECT_NEAR(TextToFloat(results.Cell(2, r)), State("CO2", t).H, 1200) << t;
    EXPECT_NEAR(TextToFloat(results.Cell(4, r)), State("CO2", t).G, 1) << t;
  }
  EXPECT_TRUE(reaction_->Reaction.Changed);

  reaction_->BitBtnReplace->click();
  CorrelationData& data = correlation_->Data;
  EXPECT_EQ(data.SGCData.Cell(kDataT, 1), "300");
  EXPECT_EQ(data.SGCDataSet.Cell(1, dfSubstance), "COx");
  EXPECT_EQ(data.SGCDataSet.Cell(1, dfPhase), "(g)");
  EXPECT_EQ(data.SGCDataSet.Cell(1, dfMolDef), "C1O2");

  // The correlation over H, S and G, referred to the first row.
  correlation_->SGCDataView->SelectCell(kDataT, 1);
  correlation_->MnuRef->trigger();
  correlation_->CBCp->setChecked(false);
  for (QCheckBox* box : {correlation_->CBH, correlation_->CBS, correlation_->CBG}) box->setChecked(true);
  correlation_->CBoxCp->setCurrentIndex(3);
  correlation_->BtnCorrelation->trigger();
  EXPECT_GT(TextToFloat(data.SGCDataSet.Cell(1, 0)), 0.9999);
  data.SGCDataSet.SetCell(1, dfDescr, "Carbon dioxide from K");

  // A new dataset in the database window takes it.
  database_->GotoDataset(1);
  database_->BtnAdd->trigger();
  // The new row goes in at the chosen row, 1, and pushes the others down; it must be the shown one
  // before the transfer, which fills the dataset grid that the update then writes into the table.
  const int added = 1;
  database_->GotoDataset(added);
  correlation_->CbxAll->setChecked(true);
  correlation_->BtnTransDS->trigger();
  dialogs_.Answers.assign(4, true);
  database_->BtnUpdate->trigger();
  EXPECT_EQ(database_->Table.SGTable.Cell(dfSubstance, added), "COx");
  Database().CollectDatasets("COx", "(g)");
  EXPECT_EQ(Database().FindDataset("COx", "(g)", 500), added);
  // The new dataset describes carbon dioxide as closely as the ln K fit allowed.
  for (double t : {350.0, 600.0, 950.0}) {
    TStateFnRec cox;
    // The row is passed directly, so State may collect the CO2 datasets in between. G is allowed
    // 100 here against 1 above, as it now comes through the fitted correlation.
    ASSERT_TRUE(StateFunctions(Database(), RealGas(), added, fmIdealGas, cox, t, 1));
    EXPECT_NEAR(cox.H, State("CO2", t).H, 1200) << t;
    EXPECT_NEAR(cox.S, State("CO2", t).S, 1.5) << t;
    EXPECT_NEAR(cox.G, State("CO2", t).G, 100) << t;
  }
  database_->Table.Changed = false;  // the example database is not written
}

TEST_F(KftWndTest, MeasurementsSavedAndOpenedAgain) {
  reaction_->EditReact->setText(QStringLiteral("CO + 1/2O2 = CO2(g)"));
  reaction_->EditReact->textEdited(reaction_->EditReact->text());
  reaction_->Reaction.Tables[ReactionData::kDSFfT].SetCell(1, 1, "1000");
  reaction_->Reaction.Tables[ReactionData::kDSFfT].SetCell(2, 1, "-280000");
  reaction_->ChkPeqK->click();
  EXPECT_EQ(reaction_->EditP->text(), "K");
  EXPECT_FALSE(reaction_->EditP->isEnabled());
  // The name has no extension; the chosen filter, 2, must supply .dms.
  chosen_ = {QString::fromStdString(Path("co2"))};
  chosen_filter_ = 2;
  correlation_->MnuSaveAs->trigger();
  ASSERT_TRUE(std::filesystem::exists(Path("co2.dms")));
  EXPECT_FALSE(reaction_->Reaction.Changed);

  // A new correlation empties the reaction tables, so the values found after the opening can only
  // come from the file.
  correlation_->BtnNewCorr->trigger();
  EXPECT_EQ(reaction_->Reaction.Tables[ReactionData::kDSFfT].Cell(2, 1), "");
  chosen_ = {QString::fromStdString(Path("co2.dms"))};
  correlation_->BtnOpen->trigger();
  EXPECT_EQ(reaction_->Reaction.Tables[ReactionData::kDSFfT].Cell(2, 1), "-280000");
  EXPECT_EQ(reaction_->EditReact->text(), "CO + 1/2O2 = CO2(g)");
  EXPECT_TRUE(reaction_->ChkPeqK->isChecked());
  EXPECT_EQ(reaction_->windowTitle().toStdString(), "Ridovero Data [" + Path("co2.dms") + "]");
  EXPECT_EQ(correlation_->CorrHistory.Paths.front(), Path("co2.dms"));
}

TEST_F(KftWndTest, TableCommandsRowCountAndTheWorkbookExport) {
  reaction_->PageControl1->setCurrentIndex(ReactionData::kDSFfT);
  StringGrid& table = reaction_->Reaction.Tables[ReactionData::kDSFfT];
  table.SetRowCount(6);
  // Six rows are the heading and five for data; the filled cell in row 5 is what makes the shorter
  // table ask first.
  table.SetCell(1, 5, "900");
  std::vector<QString> typed = {QStringLiteral("5000"), QStringLiteral("3")};
  // Each call takes one entry from typed, so the command may be triggered twice at most. The
  // offered value is 5 both times, because the refused 5000 leaves the table alone.
  reaction_->AskText = [&](QWidget*, const QString& title, const QString& label,
                           const QString& value) -> std::optional<QString> {
    EXPECT_EQ(title, "Row Count");
    EXPECT_EQ(label, "Enter Row Count (n<1024) ");
    EXPECT_EQ(value, "5");
    const QString answer = typed.front();
    typed.erase(typed.begin());
    return answer;
  };
  reaction_->RowCount1->trigger();
  EXPECT_EQ(Logged("E:1241"), Strings{"Row Count must be below 1024: 5000"});
  EXPECT_EQ(table.RowCount(), 6);
  dialogs_.Answers = {true};
  reaction_->RowCount1->trigger();
  EXPECT_EQ(dialogs_.Questions, Strings{"State Functions from Ridovero: The table contains Data\n"
                                "Dellete Rows 4 - 5 ?"});
  // The count typed leaves out the heading: 3 gives 4 rows, and rows 4 and 5 go.
  EXPECT_EQ(table.RowCount(), 4);

  table.SetCell(1, 1, "500");
  dialogs_.Answers = {true};
  reaction_->MnuClear->trigger();
  EXPECT_EQ(dialogs_.Questions.back(), "State Functions from Ridovero: Clear Table \"dH,dS,dG\" ?");
  EXPECT_EQ(table.Cell(1, 1), "");
  reaction_->Restore1->trigger();
  EXPECT_EQ(table.Cell(1, 1), "500");

  StringGrid exported;
  // The export is caught here: the grid is kept for the checks, and true reports success, which
  // leads to the message at the end.
  program_->TablOprtWnd->ExportToWorkbook = [&](const StringGrid& grid) {
    exported = grid;
    return true;
  };
  reaction_->BitBtnToXls->click();
  EXPECT_EQ(exported.ColCount(), 21);
  // The tables stand side by side, so column 1 of this one becomes column 10.
  EXPECT_EQ(exported.Cell(10, 1), "500") << "the dH/dS/dG table after the first two";
  EXPECT_EQ(Logged("I:1373"), Strings{"Data transfer to LibreOffice Calc is completed"});
}

}  // namespace
}  // namespace kelmor
