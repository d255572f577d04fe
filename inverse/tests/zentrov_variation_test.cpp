// The record definitions and the calculation by variation as a user drives them: the
// dialogs, the record rows of the steps, Cancel, and the document that keeps them.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QToolBar>
#include <cmath>
#include <filesystem>

#include "common/data/behaviour_of_system.h"
#include "common/data/element_table.h"
#include "common/data/text_tools.h"
#include "equilibrium/document/eql_variation.h"
#include "equilibrium/inverse_solver/l_solver.h"
#include "inverse/core/ref_phase_commands.h"
#include "inverse/tests/zentrov_fixture.h"

namespace kelmor {
namespace {

class ZentrovVariationTest : public ZentrovTest {
 protected:
  void TearDown() override {
    ZentrovTest::TearDown();
    FluidModel = saved_model_;
  }

  // The reforming gas of the examples: CH4, H2O, CO, CO2, H2, O2 as the equilibrium
  // program found them at 1000 K and 1 bar, with H2O, CO2 and H2 as references.
  void OpenReforming() {
    path_ = home_.Path() + "/reforming.zvr";
    std::filesystem::copy_file(KELMOR_SOURCE_DIR "/examples/reforming.zvr", path_);
    ASSERT_TRUE(main_->Documents->OpenFile(QString::fromStdString(path_)));
  }

  void DefineRecords(const std::function<void(TRcrdDefDlg&)>& add) {
    exec_ = [&add](QDialog& dialog) {
      auto& d = static_cast<TRcrdDefDlg&>(dialog);
      add(d);
      d.ButtonAccept->click();
      return static_cast<int>(QDialog::Accepted);
    };
    main_->findChild<QAction*>("BtnRecordVar")->trigger();
    exec_ = nullptr;
  }
  // Row item 0 is the phase as a whole.
  static void AddOfGas(TRcrdDefDlg& d, int row, const char* value) {
    d.CBWnd->setCurrentIndex(0);
    d.CBWndChange();
    d.CBRow->setCurrentIndex(row);
    d.CBRowChange();
    d.CBCol->setCurrentIndex(d.CBCol->findText(value));
    d.ButtonAdd1->click();
  }

  struct VariedRow {
    int gas_item;  // -1: the temperature
    const char* begin;
    const char* step;
    const char* limit;
    const char* dependence;
  };
  // The rows added and started; the dialog's Started.
  bool Vary(const std::vector<VariedRow>& rows) {
    bool started = false;
    exec_ = [&](QDialog& dialog) {
      auto& v = static_cast<TCalcVarDlg&>(dialog);
      for (const VariedRow& row : rows) {
        if (row.gas_item < 0) {
          v.CBState->setCurrentIndex(0);
          v.ButtonAdd0->click();
        } else {
          v.CBWnd->setCurrentIndex(0);
          v.CBWndChange();
          v.CBRow->setCurrentIndex(row.gas_item);
          v.ButtonAdd1->click();
        }
        const int r = v.Variation.RowCount() - 1;
        v.Variation.SetCell(vcBegin, r, row.begin);
        v.Variation.SetCell(vcStep, r, row.step);
        v.Variation.SetCell(vcLimit, r, row.limit);
        v.Variation.SetCell(vcDependence, r, row.dependence);
      }
      v.ButtonStart->click();
      started = v.Started;
      if (!started) v.ButtonExit->click();
      return static_cast<int>(started ? QDialog::Accepted : QDialog::Rejected);
    };
    main_->findChild<QAction*>("MnuCalcVar")->trigger();
    exec_ = nullptr;
    return started;
  }

  const StringGrid& Records() const { return program_->TablOprtWnd->SGT; }

  std::string path_;
  TFluidModel saved_model_ = FluidModel;
};

TEST_F(ZentrovVariationTest, RecordsOfAVariationComeBackWithTheDocument) {
  FluidModel = fmIdealGas;  // as the equilibrium program's gases
  OpenReforming();
  DefineRecords([](TRcrdDefDlg& d) {
    d.CBState->setCurrentIndex(0);
    d.ButtonAdd0->click();
    AddOfGas(d, 1, "f (c)");      // CH4
    AddOfGas(d, 0, "G [J/mol]");  // the gas as a whole
    d.CBElements->setCurrentIndex(d.CBElements->findText("C"));
    d.ButtonAdd2->click();
    // The status bar names what a row records.
    d.SGRSelectCell(2);
    EXPECT_EQ(d.StatusBar->text(), "CH4 (g) f (c)");
    d.SGRSelectCell(3);
    EXPECT_EQ(d.StatusBar->text(), "G [J/mol] Gas");
  });
  const StringGrid& definition = program_->Records->Definition.Grid;
  const std::string carbon = RecordAddressText({rkElement, 1, Periodica().ElementIndex("C"), 0});
  const std::pair<std::string, std::string> defined[] = {
      {main_->LabelT->text().toStdString(), "0x 00 00 00 00"},
      {"CH4 (g) | f (c) - Gas", "0x 01 01 03 01"},
      {"G [J/mol] | (all) - Gas", "0x 01 01 03 00"},
      {"C | Lagrange -", carbon},
  };
  ASSERT_EQ(definition.RowCount(), 5);
  for (int r = 1; r <= 4; ++r) {
    EXPECT_EQ(definition.Cell(1, r), defined[r - 1].first) << r;
    EXPECT_EQ(definition.Cell(2, r), defined[r - 1].second) << r;
  }
  EXPECT_TRUE(main_->State.NeedPhaseTotals);
  EXPECT_TRUE(main_->State.Document.Modified());

  // The temperature falls by 100 K in three steps and goes on falling, while the
  // measured CO runs through five decades; the records end sorted by temperature.
  GrfAssign().SetXColumn(1);
  main_->EditTsys->setText("1050");
  ASSERT_TRUE(Vary({{-1, "1200", "-100", "1000", ""}, {2, "0.001", "0.001", "10", "dlogX"}}));
  EXPECT_EQ(program_->Records->Variation.Cell(vcVariable, 2), "CO (g) | Gas f(c)");
  EXPECT_EQ(program_->Records->Variation.Cell(vcAllocation, 2), "0x 01 01 01 03");
  // The varied CO joined the record definition; the temperature was recorded already.
  ASSERT_EQ(Records().ColCount(), 6);
  EXPECT_EQ(Records().Cell(5, 0), "CO (g) | Gas f(c)");
  ASSERT_EQ(Records().RowCount(), 6);
  const char* temperatures[] = {"800", "900", "1000", "1100", "1200"};
  const char* co[] = {"10", "1", "0.1", "0.01", "0.001"};
  for (int r = 1; r <= 5; ++r) {
    EXPECT_EQ(Records().Cell(1, r), temperatures[r - 1]) << r;
    EXPECT_EQ(Records().Cell(5, r), co[r - 1]) << r;
    EXPECT_FALSE(Records().Cell(4, r).empty()) << r;
  }
  // At 1000 K the methane is the equilibrium program's.
  EXPECT_NEAR(TextToFloat(Records().Cell(2, 3)) / 0.0587667002662642, 1, 1e-6);
  EXPECT_EQ(main_->StatusPanels[0]->text(), "5");
  EXPECT_EQ(main_->StatusPanels[1]->text(), "5");
  // The steps' temperatures went through the field; the user's own stands again.
  EXPECT_EQ(main_->EditTsys->text(), "1050");
  EXPECT_EQ(main_->BtnCalc->text(), "Calculation");
  EXPECT_TRUE(main_->menuBar()->isEnabled());

  main_->findChild<QAction*>("MnuSave")->trigger();
  EXPECT_FALSE(main_->State.Document.Modified());
  const StringGrid records_before = Records();
  main_->MnuCloseClick(false);
  EXPECT_EQ(program_->Records->Definition.RecordVariableCount(), 0);
  ASSERT_TRUE(main_->Documents->OpenFile(QString::fromStdString(path_)));
  ASSERT_EQ(definition.RowCount(), 6);
  EXPECT_EQ(definition.Cell(2, 2), "0x 01 01 03 01");
  EXPECT_EQ(definition.Cell(2, 5), "0x 01 01 01 03");
  EXPECT_TRUE(main_->State.NeedPhaseTotals);
  ASSERT_EQ(Records().RowCount(), records_before.RowCount());
  for (int r = 0; r < Records().RowCount(); ++r)
    for (int c = 0; c < Records().ColCount(); ++c)
      EXPECT_EQ(Records().Cell(c, r), records_before.Cell(c, r)) << c << "," << r;
  EXPECT_EQ(program_->Records->Variation.Cell(vcDependence, 2), "dlogX");
  EXPECT_EQ(program_->Records->Variation.Cell(vcStep, 1), "-100");
}

TEST_F(ZentrovVariationTest, CancelStopsTheRunBetweenStepsAndNothingElseActsMeanwhile) {
  OpenReforming();
  struct Seen {
    bool menus = true, tools = true, phases = true, closed = true, clicked = false;
    QString button;
  } seen;
  const std::function<void()> append = main_->Entries.AppendRecord;
  main_->Entries.AppendRecord = [&] {
    append();
    if (seen.clicked) return;
    seen.clicked = true;
    seen.menus = main_->menuBar()->isEnabled();
    seen.tools = main_->ToolBar->isEnabled();
    seen.phases = main_->MdiArea->isEnabled();
    seen.closed = main_->close();
    // A calculation asked for between the steps only cancels the run.
    main_->BtnCalc->click();
    seen.button = main_->BtnCalc->text();
  };
  ASSERT_TRUE(Vary({{-1, "1000", "50", "1200", ""}}));
  main_->Entries.AppendRecord = append;

  EXPECT_FALSE(seen.menus);
  EXPECT_FALSE(seen.tools);
  EXPECT_FALSE(seen.phases);
  EXPECT_FALSE(seen.closed);
  EXPECT_EQ(Records().RowCount(), 2);
  EXPECT_EQ(Records().Cell(1, 1), "1000");
  EXPECT_EQ(main_->EditTsys->text(), "1000");
  EXPECT_EQ(main_->StatusPanels[0]->text(), "1");
  // Afterwards everything is offered again and the button calculates.
  EXPECT_TRUE(main_->menuBar()->isEnabled());
  EXPECT_TRUE(main_->ToolBar->isEnabled());
  EXPECT_EQ(main_->BtnCalc->text(), "Calculation");
  main_->BtnCalc->click();
  EXPECT_EQ(main_->State.CalcResult, 1);
  EXPECT_EQ(Records().RowCount(), 3);
}

// After a variation over the temperature the user's temperature stands again, and the
// computed fugacities beside it are its own, not those of the last step.
TEST_F(ZentrovVariationTest, AfterAVariationTheResultsBelongToTheTemperatureShown) {
  OpenReforming();
  ASSERT_EQ(main_->EditTsys->text(), "1000");
  main_->BtnCalc->click();
  ASSERT_EQ(main_->State.CalcResult, 1);
  const std::string co_at_1000 = grids_[0]->Cell(kRefComputedColumn, 3);

  ASSERT_TRUE(Vary({{-1, "1000", "100", "1100", ""}}));
  // One record per step, none for the calculation at the user's temperature.
  const int last = Records().RowCount() - 1;
  EXPECT_EQ(Records().Cell(1, last - 1), "1000");
  EXPECT_EQ(Records().Cell(1, last), "1100");
  EXPECT_EQ(main_->EditTsys->text(), "1000");
  EXPECT_EQ(main_->State.CalcResult, 1);
  EXPECT_DOUBLE_EQ(main_->State.T, 1000);
  EXPECT_EQ(grids_[0]->Cell(kRefComputedColumn, 3), co_at_1000);
}

// Only named compounds are offered; the address keeps the grid row of the chosen one.
TEST_F(ZentrovVariationTest, ACompoundBelowAnEmptyRowIsRecordedByItsOwnRow) {
  OpenReforming();
  StringGrid& gas = *grids_[0];
  gas.InsertRowAt(2);  // an empty row between CH4 and H2O
  DefineRecords([](TRcrdDefDlg& d) {
    d.CBWnd->setCurrentIndex(0);
    d.CBWndChange();
    EXPECT_EQ(d.CBRow->itemText(2), "H2O (g)");
    AddOfGas(d, 3, "f (c)");  // CO
    AddOfGas(d, 3, "G [J/mol]");
  });
  const StringGrid& definition = program_->Records->Definition.Grid;
  EXPECT_EQ(definition.Cell(1, 1), "CO (g) | f (c) - Gas");
  EXPECT_EQ(definition.Cell(2, 1), "0x 01 01 03 04");
  main_->BtnCalc->click();
  ASSERT_EQ(main_->State.CalcResult, 1);
  EXPECT_EQ(Records().Cell(1, 1), gas.Cell(3, 4));
  // CO is the solver's third compound: the empty row is not one.
  const TLSolverCompound& co = LSolver().Compound(3);
  ASSERT_EQ(co.Name, "CO");
  const double g = co.G + kSolverGasConstant * LSolver().T * std::log(co.ComputedActivity);
  EXPECT_NEAR(TextToFloat(Records().Cell(2, 1)), g, 1e-6 * std::fabs(g));
}

TEST_F(ZentrovVariationTest, DecadeRowsNeedAPositiveStepAndCelsiusStaysBelowZero) {
  OpenReforming();
  for (const char* step : {"0", "-0.01"}) {
    dialogs_.Boxes.clear();
    EXPECT_FALSE(Vary({{2, "0.001", step, "10", "dlogX"}})) << step;
    ASSERT_EQ(dialogs_.Boxes.size(), 1u) << step;
    EXPECT_NE(dialogs_.Boxes[0].find("Row 1"), std::string::npos) << dialogs_.Boxes[0];
    EXPECT_EQ(Records().RowCount(), 2) << step;
    ClearVariationGrid(program_->Records->Variation);
  }

  // Temperatures below 0 °C are temperatures, not amounts that stop at 0.
  main_->MnuTempClick(true);
  ASSERT_TRUE(Vary({{-1, "-50", "25", "0", ""}}));
  ASSERT_EQ(Records().RowCount(), 4);
  const char* celsius[] = {"-50", "-25", "0"};
  for (int r = 1; r <= 3; ++r) EXPECT_EQ(Records().Cell(1, r), celsius[r - 1]) << r;
}

}  // namespace
}  // namespace kelmor
