// The calculation button of Brantel on a typed system, the running state, and the
// activity-coefficient window.
#include "equilibrium/program/eql_calculation_control.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

#include "common/data/behaviour_of_system.h"
#include "common/data/text_tools.h"
#include "equilibrium/program/tests/brantel_fixture.h"

namespace kelmor {
namespace {

// Fixture for calculations started from the button. It fixes the fluid model and the temperature
// unit, so that results do not hang on what earlier tests or settings left behind; the base set-up
// has to run first because it provides main_.
class CalculationTest : public BrantelTest {
 protected:
  void SetUp() override {
    BrantelTest::SetUp();
    TDynOprt().SetFluidModel(fmIdealGas);
    // False selects kelvin, so a typed 3000 is a system temperature of 3000.
    main_->MnuTempClick(false);
  }
  void TypeHydrogenOxygen() {
    // The blank amounts are products: they start with nothing and are filled by the equilibrium.
    Typed(1, {{"H2 (g)", "2"}, {"O2 (g)", "1"}, {"H2O (g)", ""}, {"OH (g)", ""}});
    main_->EditTsys->setText("3000");
    main_->EditPVsys->setText("1");
  }
  // Returns the texts logged under one id in log order; the size of the result tells how often
  // that message came.
  static std::vector<std::string> Logged(const std::string& id) {
    std::vector<std::string> texts;
    for (const auto& entry : AplMsg().Entries())
      if (entry.Id == id) texts.push_back(entry.Event);
    return texts;
  }
};

TEST_F(CalculationTest, CalculationFillsTheResultGridsOfTheTypedSystem) {
  AplMsg().Filter = mlDetail;
  TypeHydrogenOxygen();
  main_->BtnCalc->click();
  // Stops here with the driver's reason, since the grid checks below mean nothing after a failed
  // solve.
  ASSERT_TRUE(main_->State.CalcSuccess) << program_->Calculation->Driver.BreakReason;
  EXPECT_EQ(Logged("I:1593"), std::vector<std::string>{"Calculation success "});
  // The time taken reads as seconds with milliseconds, never as a time of day.
  EXPECT_TRUE(QRegularExpression(R"(^Calculation success, dt: \d+\.\d{3} s$)")
                  .match(main_->StatusPanels[3]->text())
                  .hasMatch())
      << main_->StatusPanels[3]->text().toStdString();
  EXPECT_EQ(main_->BtnCalc->text(), "Calculation");
  EXPECT_TRUE(main_->BtnCalc->isEnabled());
  EXPECT_TRUE(main_->menuBar()->isEnabled());
  EXPECT_TRUE(main_->MdiArea->isEnabled());
  EXPECT_FALSE(main_->State.Calculating);
  EXPECT_TRUE(main_->State.Document.Modified());
  EXPECT_DOUBLE_EQ(main_->State.SystemT, 3000);
  EXPECT_EQ(main_->Slots.SlotRowCount[1], 4);

  // Gas 1 is the first slot: its rows are kernel substances 1 to 4.
  const TEqlKernel& kernel = EqlKernel();
  const StringGrid& grid = Phase(1)->Grid();
  for (int r = 1; r <= 4; ++r) {
    // Compares the text made by the same formatter, so the cell must show the kernel's value digit
    // for digit as the program writes numbers.
    EXPECT_EQ(grid.Cell(pcOut, r), FloatToText8(static_cast<double>(kernel.Moles(r)))) << r;
    EXPECT_EQ(grid.Cell(pcActivity, r), FloatToText8(kernel.SubstanceActivity(r))) << r;
    EXPECT_EQ(grid.Cell(pcInfo, r), std::to_string(kernel.SubstanceStatus(r))) << r;
  }
  EXPECT_TRUE(Phase(1)->StatusPanels[2]->text().startsWith("S(out)="));
  // The elements the kernel chose are the selection now.
  const ElementSelection& selection = program_->ElementsDlg->Selection();
  // The flags are indexed by atomic number: 1 is hydrogen, 8 oxygen, 6 carbon.
  EXPECT_EQ(selection.SelectedFlags[1], 1);  // H
  EXPECT_EQ(selection.SelectedFlags[8], 1);  // O
  EXPECT_EQ(selection.SelectedFlags[6], 0);  // C

  // Another output unit rewrites the amounts without a new solve.
  Phase(1)->PopDimOutClick(auGram);
  EXPECT_EQ(grid.Cell(pcOut, 0), "out [g]");
  EXPECT_EQ(grid.Cell(pcOut, 1), FloatToText8(kernel.SubstanceMass(1)));
  EXPECT_EQ(grid.Cell(pcInfo, 1), std::to_string(kernel.SubstanceStatus(1)));
  // This message is logged once per prepared calculation, so a single entry proves that the unit
  // change did not start another.
  EXPECT_EQ(Logged("I:1513").size(), 1u);
}

TEST_F(CalculationTest, WhileItRunsOnlyCancelIsOffered) {
  TypeHydrogenOxygen();
  Phase(1)->Grid().SetCell(pcOut, 1, "old");
  // The program's own pump is kept, because the replacement must still call it to let events
  // through and report a cancel.
  const std::function<bool()> pump = EqlKernel().Pump;
  ASSERT_TRUE(pump);
  int calls = 0;
  // Each default is the opposite of what is expected below, so the checks fail if the probe never
  // ran.
  struct Seen {
    QString caption;
    bool button = false, menus = true, tools = true, phases = true, edit = true, elements = true,
         closed = true, after_cancel = true;
  } seen;
  // The click on the button returns only when the calculation has ended. The pump is called by the
  // kernel during the solve, which makes it the place to look at the running state.
  EqlKernel().Pump = [&] {
    // Probes once, on the second call; the other calls just pass through.
    if (++calls == 2) {
      seen.caption = main_->BtnCalc->text();
      seen.button = main_->BtnCalc->isEnabled();
      seen.menus = main_->menuBar()->isEnabled();
      seen.tools = main_->ToolBar->isEnabled();
      seen.phases = main_->MdiArea->isEnabled();
      seen.edit = main_->EditTsys->isEnabled();
      seen.elements = program_->ElementsDlg->isEnabled();
      // Closing must be refused while the kernel is still working further down the call stack.
      seen.closed = main_->close();
      main_->BtnCalc->click();  // Cancel
      seen.after_cancel = main_->BtnCalc->isEnabled();
      // The button is disabled after the cancel, and a click on a disabled button does nothing.
      main_->BtnCalc->click();  // no second calculation
    }
    return pump();
  };
  main_->BtnCalc->click();
  // Must be put back: the replacement refers to locals of this test, while the kernel outlives it.
  EqlKernel().Pump = pump;

  EXPECT_EQ(seen.caption, "Cancel");
  EXPECT_TRUE(seen.button);
  EXPECT_FALSE(seen.menus);
  EXPECT_FALSE(seen.tools);
  EXPECT_FALSE(seen.phases);
  EXPECT_FALSE(seen.edit);
  EXPECT_FALSE(seen.elements);
  EXPECT_FALSE(seen.closed);
  EXPECT_FALSE(seen.after_cancel);
  EXPECT_TRUE(main_->isVisible());

  EXPECT_FALSE(main_->State.CalcSuccess);
  // A cancelled calculation leaves the cells as they were, unlike refused input, which clears
  // them.
  EXPECT_EQ(Phase(1)->Grid().Cell(pcOut, 1), "old");
  EXPECT_EQ(Logged("E:1570").size(), 1u);
  EXPECT_EQ(main_->BtnCalc->text(), "Calculation");
  EXPECT_EQ(main_->StatusPanels[3]->text(), "");
  // Everything comes back, and the next calculation runs.
  EXPECT_TRUE(main_->BtnCalc->isEnabled());
  EXPECT_TRUE(main_->menuBar()->isEnabled());
  EXPECT_TRUE(main_->ToolBar->isEnabled());
  EXPECT_TRUE(main_->MdiArea->isEnabled());
  EXPECT_TRUE(main_->EditTsys->isEnabled());
  EXPECT_TRUE(program_->ElementsDlg->isEnabled());
  // Shows that no cancel request is left over from the run before.
  main_->BtnCalc->click();
  EXPECT_TRUE(main_->State.CalcSuccess);
}

TEST_F(CalculationTest, ThePumpLetsEventsThroughAtMostOncePerInterval) {
  EqlCalculationControl& control = *program_->Calculation;
  EXPECT_EQ(control.PumpInterval, std::chrono::milliseconds(30));
  // With an interval of zero each call is due, so the pump processes waiting events every time.
  control.PumpInterval = std::chrono::milliseconds(0);
  int fired = 0;
  // A timer of 0 ms fires only when events are processed, so the counter shows whether the pump
  // did that.
  QTimer::singleShot(0, [&fired] { ++fired; });
  // False tells the kernel to go on; true would mean a cancel.
  EXPECT_FALSE(EqlKernel().Pump());
  EXPECT_EQ(fired, 1);
  // An interval no test outlasts, so that timing cannot decide.
  control.PumpInterval = std::chrono::hours(1);
  QTimer::singleShot(0, [&fired] { ++fired; });
  EqlKernel().Pump();
  // The second timer is still waiting, not lost: it fires at the last call, once the interval is
  // zero again, and brings the count to 2.
  EXPECT_EQ(fired, 1);  // within the interval the kernel goes on at once
  control.PumpInterval = std::chrono::milliseconds(0);
  EqlKernel().Pump();
  EXPECT_EQ(fired, 2);
}

// The question goes through the program's dialogs, so that a run without a user (a test,
// an offscreen run) gets its answer instead of waiting on a box.
TEST_F(CalculationTest, InputErrorsAskOrTellAndNeverSucceed) {
  // One answer for one question; the list must be empty afterwards, which shows that the question
  // was really asked.
  dialogs_.Answers = {true};
  Typed(1, {{"H2 (g)", "1"}, {"Xyz (g)", "1"}});
  main_->EditTsys->setText("1000");
  main_->BtnCalc->click();
  EXPECT_FALSE(main_->State.CalcSuccess);
  EXPECT_TRUE(dialogs_.Answers.empty());
  EXPECT_EQ(dialogs_.Questions, std::vector<std::string>{
                       "Equilibrium: The data of \"Xyz (g)\"  in Gas.1, Row:2 do not exist in the "
                       "database !"});
  // Agreeing to continue only lets the checking go on. The unknown substance still prevents the
  // solve.
  EXPECT_EQ(Logged("E:1551"), std::vector<std::string>{"no calculation because errors"});

  // The unknown substance is still in the grid, but the conditions are checked before the
  // substances, so the temperature is what gets reported.
  main_->EditTsys->setText("abc");
  main_->BtnCalc->click();
  EXPECT_FALSE(main_->State.CalcSuccess);
  EXPECT_EQ(dialogs_.Boxes, std::vector<std::string>{"Equilibrium : Irregular temperature"});
  EXPECT_EQ(main_->BtnCalc->text(), "Calculation");
}

TEST_F(CalculationTest, ActivityCoefficientWindowBuildsTheRelationsACalculationUses) {
  main_->BtnAfcClick();
  TAfcWnd& afc = *program_->AfcWnd;
  EXPECT_TRUE(afc.isVisible());
  EXPECT_EQ(afc.windowTitle(), "Activitiy Coefficients");
  // Replace and Delete need a selected row, and the list is empty at first.
  EXPECT_FALSE(afc.BtnReplace->isEnabled());
  EXPECT_FALSE(afc.BtnDelete->isEnabled());

  struct Relation {
    int type;
    const char* a;
    const char* b;
  };
  for (const Relation& r :
       {Relation{6, "1", "0.5"}, Relation{9, "2", "0"}, Relation{8, "3", "1"}}) {
    // The items are indexed by relation type, so triggering one chooses the type for the next
    // relation added.
    afc.EquationItems[static_cast<size_t>(r.type)]->trigger();
    afc.EditA->setText(r.a);
    afc.EditB->setText(r.b);
    // The "afc" button adds as "Add" does.
    if (r.type == 9)
      afc.ToolBtnAfc->click();
    else
      afc.BtnAdd->click();
  }
  ASSERT_EQ(afc.ListView1->topLevelItemCount(), 3);
  EXPECT_EQ(afc.ListView1->topLevelItem(1)->text(1), "[2]");
  EXPECT_EQ(afc.ListView1->topLevelItem(1)->text(2), "2");
  // Nothing was typed as info, yet the column is filled.
  EXPECT_EQ(afc.ListView1->topLevelItem(2)->text(4), "info text");

  // A selected row shows its relation; deleting it renumbers those behind it.
  afc.ListView1->setCurrentItem(afc.ListView1->topLevelItem(1));
  EXPECT_EQ(afc.ChosenType(), 9);
  EXPECT_EQ(afc.StatusType->text(), "9");
  EXPECT_EQ(afc.EditA->text(), "2");
  EXPECT_TRUE(afc.BtnDelete->isEnabled());
  afc.BtnDelete->click();
  ASSERT_EQ(program_->AfcRelations.Count(), 2);
  // Relations are numbered from 1 without gaps. With number 2 (type 9) deleted, type 8 moves from
  // 3 to 2, so a "[3]" typed in a phase grid would no longer find it.
  EXPECT_EQ(program_->AfcRelations.Relation(2).Type, 8);
  EXPECT_EQ(afc.ListView1->topLevelItem(1)->text(1), "[2]");

  afc.ListView1->setCurrentItem(afc.ListView1->topLevelItem(0));
  afc.EditB->setText("0.7");
  afc.BtnReplace->click();
  // Replacing changes relation 1 in place; the list belongs to the program, so it stays usable
  // after the window is closed.
  EXPECT_DOUBLE_EQ(program_->AfcRelations.Relation(1).B, 0.7);
  afc.BtnExit->click();
  EXPECT_FALSE(afc.isVisible());

  // "[1]" without a mole fraction: x = 1, so the linear relation gives B.
  TypeHydrogenOxygen();
  // Row 3 is H2O, and "[1]" refers to the relation by its number.
  Phase(1)->Grid().SetCell(pcCoefficient, 3, "[1]");
  main_->BtnCalc->click();
  ASSERT_TRUE(main_->State.CalcSuccess) << program_->Calculation->Driver.BreakReason;
  // Type 6 is (1 - x) A + B. With A = 1, B = 0.7 and x = 1 this is 0 + 0.7; the earlier B would
  // have given 0.5, so the replaced value is the one in use.
  EXPECT_DOUBLE_EQ(static_cast<double>(EqlKernel().ActivityCoefficient(3)), 0.7);
}

}  // namespace
}  // namespace kelmor
