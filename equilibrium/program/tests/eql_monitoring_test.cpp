// Records, chart and variation in the running program: the Record Variables dialog,
// the record row of a calculation against figures checked by hand, the chart that
// follows the records, and the calculation by variation with its Cancel.
#include "equilibrium/program/eql_monitoring.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenuBar>
#include <QPushButton>
#include <QToolBar>
#include <cmath>

#include "common/chart/core/chart_assignment.h"
#include "common/data/behaviour_of_system.h"
#include "common/data/message_log.h"
#include "common/data/text_tools.h"
#include "equilibrium/kernel/eql_kernel.h"
#include "equilibrium/program/tests/brantel_fixture.h"

namespace kelmor {
namespace {

class MonitoringTest : public BrantelTest {
 protected:
  void SetUp() override {
    BrantelTest::SetUp();
    TDynOprt().SetFluidModel(fmIdealGas);
    // Results to a few times this, so that the hand checks can be tight.
    program_->EqlKernelWnd->EditPrec->setText("1e-6");
  }
  // Hydrogen burnt with the oxygen it needs, argon keeping a gas phase, at 25 °C and
  // 1 bar: nearly all water liquid.
  void TypeHydrogenWithLiquidWater() {
    Typed(1, {{"H2 (g)", "2"}, {"O2 (g)", "1"}, {"Ar (g)", "1"}, {"H2O (g)", ""}});
    Typed(3, {{"H2O (l)", ""}});
    main_->EditTsys->setText("25");
    main_->EditPVsys->setText("1");
  }
  // Record variables added through the dialog, then "Accept".
  void DefineRecords(const std::function<void(TRcrdDefDlg&)>& add) {
    exec_ = [&add](QDialog& dialog) {
      auto& records = static_cast<TRcrdDefDlg&>(dialog);
      add(records);
      records.ButtonAccept->click();
      return static_cast<int>(QDialog::Accepted);
    };
    main_->BtnRecordVarClick();
    exec_ = nullptr;
  }
  static void AddState(TRcrdDefDlg& d, int index) {
    d.CBState->setCurrentIndex(index);
    d.ButtonAdd0->click();
  }
  // Window item (in slot order), row item (0 the phase), value item.
  static void AddOfPhase(TRcrdDefDlg& d, int window, int row, int value) {
    d.CBWnd->setCurrentIndex(window);
    d.CBWndChange();
    d.CBRow->setCurrentIndex(row);
    d.CBRowChange();
    d.CBCol->setCurrentIndex(value);
    d.ButtonAdd1->click();
  }
  static void AddElement(TRcrdDefDlg& d, const char* symbol, int value) {
    d.CBElements->setCurrentIndex(d.CBElements->findText(symbol));
    d.CBElValues->setCurrentIndex(value);
    d.ButtonAdd2->click();
  }
  // A variation of rows (allocation, begin, step, limit, dependence) started from its
  // dialog.
  struct VariedInput {
    std::function<void(TCalcVarDlg&)> add;
    const char* begin;
    const char* step;
    const char* limit;
    const char* dependence = "";
  };
  void Vary(const std::vector<VariedInput>& inputs, bool as_x = false) {
    exec_ = [&](QDialog& dialog) {
      auto& variation = static_cast<TCalcVarDlg&>(dialog);
      for (const VariedInput& input : inputs) {
        input.add(variation);
        const int r = variation.Variation.RowCount() - 1;
        variation.Variation.SetCell(vcBegin, r, input.begin);
        variation.Variation.SetCell(vcStep, r, input.step);
        variation.Variation.SetCell(vcLimit, r, input.limit);
        variation.Variation.SetCell(vcDependence, r, input.dependence);
      }
      variation.CbxXax->setChecked(as_x);
      variation.ButtonStart->click();
      return static_cast<int>(QDialog::Accepted);
    };
    main_->MnuCalcVarClick();
    exec_ = nullptr;
  }
  const StringGrid& Records() const { return program_->TablOprtWnd->SGT; }
  double Number(int col, int row) const { return TextToFloat(Records().Cell(col, row)); }
};

TEST_F(MonitoringTest, ARecordRowHoldsWhatAHandCheckGives) {
  TypeHydrogenWithLiquidWater();
  DefineRecords([](TRcrdDefDlg& d) {
    AddState(d, 0);            // T as typed
    AddOfPhase(d, 1, 1, 1);    // H2O (l), out
    AddOfPhase(d, 0, 4, 2);    // H2O (g), x
    AddState(d, 5);            // dH (T,P) [kJ]
    AddOfPhase(d, 0, 0, 16);   // P [bar] of the gas
    // dV [m³] of a liquid, which the dialog does not offer (a document may hold it).
    d.Definition.AddVariable("dV | Liq.1", RecordAddressText({rkPhase, 3, 20, 0}));
    AddOfPhase(d, 0, 4, 1);    // H2O (g), out: its row goes below
    AddState(d, 19);           // 1/T
  });
  // The elements are chosen by the calculation; those of the element values now.
  main_->BtnCalc->click();
  ASSERT_TRUE(main_->State.CalcSuccess) << program_->Calculation->Driver.BreakReason;
  DefineRecords([](TRcrdDefDlg& d) { AddElement(d, "O", 10); });  // n [mol] (out) total
  main_->BtnCalc->click();
  ASSERT_TRUE(main_->State.CalcSuccess) << program_->Calculation->Driver.BreakReason;

  const StringGrid& sgt = Records();
  ASSERT_EQ(sgt.RowCount(), 3);
  EXPECT_EQ(sgt.Cell(1, 0), "T[ C ]");
  EXPECT_EQ(sgt.Cell(2, 0), "H2O (l) | out - Liq.1");
  EXPECT_EQ(sgt.Cell(9, 0), "O | n [mol] (out) total");
  EXPECT_EQ(sgt.Cell(0, 2), "2");
  EXPECT_EQ(sgt.Cell(1, 2), "25");
  // Water vapour at its vapour pressure, 3.17 kPa at 25 °C (steam tables), in 1 mol Ar:
  // 0.0327 mol of the 2 mol of water stay in the gas.
  const double x = Number(3, 2);
  EXPECT_NEAR(x, 0.0317, 0.0007);
  EXPECT_NEAR(Number(2, 2), 2 - x / (1 - x), 1e-3);
  // 2 H2 + O2 = 2 H2O(l): 2 x -285.83 kJ, less 44.0 kJ/mol for the vapour.
  EXPECT_NEAR(Number(4, 2), -571.66 + 44.0 * x / (1 - x), 0.6);
  EXPECT_NEAR(Number(5, 2), 1, 1e-3);
  EXPECT_EQ(sgt.Cell(6, 2), "!");
  EXPECT_NEAR(Number(8, 2), 1 / 298.15, 1e-9);
  EXPECT_NEAR(Number(9, 2), 2, 1e-3);

  // The water vapour row removed from the end of the gas: its record names no row of
  // the calculation and must not read the water of the liquid behind it.
  EXPECT_NE(sgt.Cell(7, 2), "!");
  Phase(1)->Grid().SetRowCount(4);
  main_->BtnCalc->click();
  ASSERT_TRUE(main_->State.CalcSuccess) << program_->Calculation->Driver.BreakReason;
  EXPECT_EQ(Records().Cell(7, 3), "!");
  EXPECT_NE(Records().Cell(2, 3), "!");
}

TEST_F(MonitoringTest, RecordVariablesCloseWithoutChangeAndAcceptKeepsColumnsByHeader) {
  TypeHydrogenWithLiquidWater();
  DefineRecords([](TRcrdDefDlg& d) {
    AddState(d, 0);
    AddState(d, 11);  // H (T,P) [J]
  });
  main_->BtnCalc->click();
  ASSERT_EQ(Records().RowCount(), 2);
  const std::string h = Records().Cell(2, 1);
  EXPECT_TRUE(main_->State.Document.Modified());

  // "Close" puts the definition back.
  main_->State.Document.Closed();
  exec_ = [](QDialog& dialog) {
    auto& d = static_cast<TRcrdDefDlg&>(dialog);
    d.ButtonClearClick(false);
    d.ButtonCancel->click();
    return static_cast<int>(QDialog::Rejected);
  };
  main_->BtnRecordVarClick();
  EXPECT_EQ(program_->RcrdDefDlg->Definition.RecordVariableCount(), 2);
  EXPECT_FALSE(main_->State.Document.Modified());

  // The two change places: their values go with them.
  DefineRecords([](TRcrdDefDlg& d) {
    d.SGRSelectCell(1);
    d.ButtonDel->click();
    AddState(d, 0);
  });
  EXPECT_EQ(Records().Cell(1, 0), "H (T,P) [J]");
  EXPECT_EQ(Records().Cell(1, 1), h);
  EXPECT_EQ(Records().Cell(2, 1), "25");
  EXPECT_TRUE(main_->State.Document.Modified());
  EXPECT_EQ(main_->State.RecordAddressSnapshot,
            (std::vector<std::string>{"Adr.", "0x 00 00 00 0B", "0x 00 00 00 00"}));
}

TEST_F(MonitoringTest, TheChartFollowsTheRecordsAndTheirNewColumns) {
  Typed(1, {{"H2 (g)", "2"}, {"O2 (g)", "1"}, {"H2O (g)", ""}, {"OH (g)", ""}});
  main_->MnuTempClick(false);
  DefineRecords([](TRcrdDefDlg& d) {
    AddState(d, 0);
    AddOfPhase(d, 0, 3, 2);  // H2O (g) x
  });
  TGrfVarDlg& variables = *program_->Charts->GrfVarDlg;
  main_->BtnGrfVarClick();
  EXPECT_TRUE(variables.isVisible());
  variables.LoadColumnNames();
  variables.CBX->setCurrentIndex(1);
  variables.CBY->setCurrentIndex(2);
  variables.BtnAddClick();
  variables.ButtonOKClick(true);
  EXPECT_EQ(GrfAssign().GrfXColumn(), 1);

  TGrfWnd& chart = *program_->Charts->GrfWnd;
  for (const char* t : {"3000", "2500", "3500"}) {
    main_->EditTsys->setText(t);
    main_->BtnCalc->click();
    ASSERT_TRUE(main_->State.CalcSuccess) << program_->Calculation->Driver.BreakReason;
  }
  // Sorted by the chart's X after every calculation, one point per record.
  EXPECT_EQ(Records().Cell(1, 1), "2500");
  EXPECT_EQ(Records().Cell(1, 3), "3500");
  ASSERT_EQ(chart.Count(), 3);
  EXPECT_EQ(chart.RawX(0), 2500);
  EXPECT_DOUBLE_EQ(chart.Value(0, 1), Number(2, 1));

  // A variable put before the others: the chart's columns move with their records.
  DefineRecords([](TRcrdDefDlg& d) {
    d.SGRSelectCell(1);
    d.ButtonDel->click();
    AddState(d, 0);
  });
  EXPECT_EQ(GrfAssign().GrfXColumn(), 2);
  EXPECT_EQ(GrfAssign().GrfAssignColumn[1], 1);
  main_->BtnGraphicClick();
  EXPECT_TRUE(chart.isVisible());
}

// The state variable "P" holds the pressure, or the volume at a constant volume: its
// axis says which whenever the choice changes; a title the user wrote stays.
TEST_F(MonitoringTest, TheAxisOfPNamesPressureOrVolumeByTheChoice) {
  Typed(1, {{"H2 (g)", "2"}, {"O2 (g)", "1"}, {"H2O (g)", ""}});
  DefineRecords([](TRcrdDefDlg& d) {
    AddState(d, 0);
    AddState(d, 1);
  });
  TGrfVarDlg& variables = *program_->Charts->GrfVarDlg;
  variables.LoadColumnNames();
  ASSERT_EQ(variables.CBY->itemText(2), "P");
  variables.CBX->setCurrentIndex(1);
  variables.CBY->setCurrentIndex(2);
  variables.BtnAddClick();
  variables.ButtonOKClick(true);
  TGrfWnd& chart = *program_->Charts->GrfWnd;
  EXPECT_EQ(chart.Axes[1].Title, "P [bar]");

  const auto choose = [this](int item) {
    main_->CbxPV->setCurrentIndex(item);
    emit main_->CbxPV->activated(item);
  };
  choose(1);
  EXPECT_EQ(chart.Axes[1].Title, "V [m3]");
  // A definition applied now reads the volume too.
  variables.ButtonOKClick(true);
  EXPECT_EQ(chart.Axes[1].Title, "V [m3]");
  choose(0);
  EXPECT_EQ(chart.Axes[1].Title, "P [bar]");

  chart.Axes[1].Title = "Load";
  choose(1);
  EXPECT_EQ(chart.Axes[1].Title, "Load");
}

TEST_F(MonitoringTest, LogarithmicStepsGiveOneRecordPerDecade) {
  Typed(1, {{"H2 (g)", "2"}, {"O2 (g)", "1"}, {"H2O (g)", ""}, {"OH (g)", ""}});
  main_->MnuTempClick(false);
  main_->EditTsys->setText("3000");
  // The hydrogen from 0.01 to 100 mol, ten times more in every step.
  Vary({{[](TCalcVarDlg& v) {
           v.CBWnd->setCurrentIndex(0);
           v.CBWndChange();
           v.CBRow->setCurrentIndex(0);
           v.CBCol->setCurrentIndex(0);
           v.ButtonAdd1->click();
         },
         "0.01", "10", "100", "dlogx"}});
  ASSERT_EQ(Records().RowCount(), 6);
  EXPECT_EQ(Records().Cell(1, 0), "H2 (g) | Gas.1 , In");
  const char* amounts[] = {"0.01", "0.1", "1", "10", "100"};
  for (int r = 1; r <= 5; ++r) EXPECT_EQ(Records().Cell(1, r), amounts[r - 1]) << r;
  EXPECT_EQ(Phase(1)->Grid().Cell(pcIn, 1), "100");
  EXPECT_EQ(main_->StatusPanels[0]->text(), "5");

  // A ratio that leads away from the limit cannot run: the dialog says which row.
  exec_ = [](QDialog& dialog) {
    auto& v = static_cast<TCalcVarDlg&>(dialog);
    v.Variation.SetCell(vcStep, 1, "0.1");
    v.ButtonStart->click();
    EXPECT_FALSE(v.Started);
    v.ButtonExit->click();
    return static_cast<int>(QDialog::Rejected);
  };
  main_->MnuCalcVarClick();
  EXPECT_EQ(dialogs_.Boxes.back(),
            "Calculation by Variation: Variation row 1: the Step (ratio) leads away from the "
            "Limit");
  EXPECT_EQ(Records().RowCount(), 6);
}

// A variation over the volume starts each step from the one before, as one over the
// temperature does, and ends where a calculation of its last volume alone ends.
TEST_F(MonitoringTest, AVariationOverTheVolumeStartsEachStepFromTheOneBefore) {
  Typed(1, {{"H2 (g)", "2"}, {"O2 (g)", "1"}, {"H2O (g)", ""}, {"OH (g)", ""}, {"H (g)", ""},
            {"O (g)", ""}});
  main_->MnuTempClick(false);
  main_->EditTsys->setText("3000");
  main_->CbxPV->setCurrentIndex(1);
  emit main_->CbxPV->activated(1);
  main_->EditPVsys->setText("0.1");
  DefineRecords([](TRcrdDefDlg& d) { AddState(d, 1); });
  Vary({{[](TCalcVarDlg& v) {
           v.CBState->setCurrentIndex(1);
           v.ButtonAdd0->click();
         },
         "0.1", "0.02", "0.2"}});
  ASSERT_EQ(Records().RowCount(), 7);
  EXPECT_EQ(Records().Cell(1, 6), "0.2");
  EXPECT_EQ(EqlKernel().ConditionMode(), cmVolumeOfGas1);
  EXPECT_EQ(EqlKernel().StepsText().rfind("W:", 0), 0u) << EqlKernel().StepsText();
  EXPECT_FALSE(EqlKernel().Options.WarmStart);
  const long double warm_p = EqlKernel().P(), warm_water = EqlKernel().Moles(3);
  main_->BtnCalculationClick();
  ASSERT_TRUE(main_->State.CalcSuccess);
  EXPECT_EQ(EqlKernel().StepsText().rfind("W:", 0), std::string::npos);
  EXPECT_NEAR(static_cast<double>(EqlKernel().P() / warm_p), 1, 1e-9);
  EXPECT_NEAR(static_cast<double>(EqlKernel().Moles(3) / warm_water), 1, 1e-8);
}

// What a user sees after a run: records, phase grids with their column widths and the
// rows their views know, the sums of every phase window and the conditions.
struct Shown {
  StringGrid records;
  std::vector<StringGrid> phases;
  std::vector<int> view_rows;
  std::vector<std::string> panels;
};

bool operator==(const StringGrid& a, const StringGrid& b) {
  if (a.RowCount() != b.RowCount() || a.ColCount() != b.ColCount()) return false;
  for (int c = 0; c < a.ColCount(); ++c) {
    if (a.ColWidth(c) != b.ColWidth(c)) return false;
    for (int r = 0; r < a.RowCount(); ++r)
      if (a.Cell(c, r) != b.Cell(c, r)) return false;
  }
  return true;
}

class VariationShownTest : public MonitoringTest {
 protected:
  Shown Now() const {
    Shown shown{Records(), {}, {}, {}};
    for (int slot : OpenSlots()) {
      shown.phases.push_back(Phase(slot)->Grid());
      shown.view_rows.push_back(Phase(slot)->SGPhase->model()->rowCount());
      for (const QLabel* panel : Phase(slot)->StatusPanels)
        shown.panels.push_back(panel->text().toStdString());
    }
    shown.panels.push_back(main_->EditTsys->text().toStdString());
    shown.panels.push_back(main_->StatusPanels[2]->text().toStdString());
    return shown;
  }
  // The kernel's warm start remembers the solutions of the system it solved last: another
  // system in between, so that the next run starts as the first did.
  void SolveAnotherSystem() {
    Typed(3, {{"-"}});
    main_->BtnCalc->click();
    Typed(3, {{"H2O (l)", ""}});
  }
  void ClearRecords() {
    dialogs_.Answers = {true};
    program_->TablOprtWnd->DeleteAllClick();
  }
};

// The windows follow a variation at the screen's pace, but its end shows what the same
// steps calculated one by one (from the solution of the step before, as the variation
// does) show.
TEST_F(VariationShownTest, AVariationShowsWhatItsStepsCalculatedOneByOneShow) {
  TypeHydrogenWithLiquidWater();
  DefineRecords([](TRcrdDefDlg& d) {
    AddState(d, 0);           // T
    AddOfPhase(d, 1, 1, 1);   // H2O (l), out
    AddOfPhase(d, 0, 4, 2);   // H2O (g), x
    AddOfPhase(d, 0, 0, 16);  // P [bar] of the gas
  });
  SolveAnotherSystem();
  ClearRecords();
  Vary({{[](TCalcVarDlg& v) {
           v.CBState->setCurrentIndex(0);
           v.ButtonAdd0->click();
         },
         "20", "5", "100"}});
  ASSERT_EQ(Records().RowCount(), 18);
  const Shown varied = Now();

  SolveAnotherSystem();
  ClearRecords();
  const WarmStartScope warm(EqlKernel().Options);
  for (int t = 20; t <= 100; t += 5) {
    main_->EditTsys->setText(QString::number(t));
    main_->BtnCalc->click();
    ASSERT_TRUE(main_->State.CalcSuccess) << t;
  }
  const Shown one_by_one = Now();
  EXPECT_TRUE(varied.records == one_by_one.records);
  ASSERT_EQ(varied.phases.size(), one_by_one.phases.size());
  for (size_t i = 0; i < varied.phases.size(); ++i)
    EXPECT_TRUE(varied.phases[i] == one_by_one.phases[i]) << "phase window " << i;
  EXPECT_EQ(varied.view_rows, one_by_one.view_rows);
  EXPECT_EQ(varied.panels, one_by_one.panels);
}

// With every message listed, the log of a long variation keeps the order it was written
// in: the newest step on top, each once, the repeated success counted on its first row.
TEST_F(MonitoringTest, ALongVariationsMessageLogKeepsItsOrder) {
  TypeHydrogenWithLiquidWater();
  AplMsg().Filter = mlDetail;
  Vary({{[](TCalcVarDlg& v) {
           v.CBState->setCurrentIndex(0);
           v.ButtonAdd0->click();
         },
         "20", "0.25", "80"}});
  ASSERT_EQ(Records().RowCount(), 242);
  std::vector<std::string> checks;
  int successes = 0;
  for (const MessageEntry& e : AplMsg().Entries()) {
    if (e.Id == "I:1513") checks.push_back(e.Event);
    if (e.Id == "I:1593") successes += e.Count;
  }
  ASSERT_EQ(checks.size(), 241u);
  for (size_t i = 0; i < checks.size(); ++i)
    EXPECT_EQ(checks[i], "Data Check T[ C ] " + FloatToText8(80 - 0.25 * static_cast<double>(i)) +
                             " ; P [bar] 1")
        << i;
  EXPECT_EQ(successes, 241);
  EXPECT_EQ(AplMsg().Entries().front().Event, checks.front());
}

TEST_F(MonitoringTest, CancelStopsAVariationBetweenStepsAndNothingElseActsMeanwhile) {
  TypeHydrogenWithLiquidWater();
  struct Seen {
    bool menus = true, tools = true, phases = true;
    QString button;
    int records = 0;
  } seen;
  EqlCalculationDriver& driver = program_->Calculation->Driver;
  const std::function<void()> append = driver.AppendRecord;
  driver.AppendRecord = [&] {
    append();
    seen.menus = main_->menuBar()->isEnabled();
    seen.tools = main_->ToolBar->isEnabled();
    seen.phases = main_->MdiArea->isEnabled();
    seen.button = main_->BtnCalc->text();
    // A second calculation asked for between the steps only cancels the run.
    main_->BtnCalculationClick();
    seen.records = Records().RowCount() - 1;
  };
  Vary({{[](TCalcVarDlg& v) {
           v.CBState->setCurrentIndex(0);
           v.ButtonAdd0->click();
         },
         "20", "10", "60"}});
  driver.AppendRecord = append;

  EXPECT_FALSE(seen.menus);
  EXPECT_FALSE(seen.tools);
  EXPECT_FALSE(seen.phases);
  EXPECT_EQ(seen.button, "Cancel");
  EXPECT_EQ(seen.records, 1);
  EXPECT_EQ(Records().RowCount(), 2);
  EXPECT_EQ(main_->EditTsys->text(), "20");
  EXPECT_TRUE(main_->menuBar()->isEnabled());
  EXPECT_EQ(main_->BtnCalc->text(), "Calculation");
  EXPECT_TRUE(main_->BtnCalc->isEnabled());
  EXPECT_FALSE(main_->State.Calculating);
}

}  // namespace
}  // namespace kelmor
