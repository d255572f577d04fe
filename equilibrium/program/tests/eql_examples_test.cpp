// The example documents of examples/: each survives being opened and saved, and each
// calculates to figures worked out by hand from the database's enthalpy, entropy and
// heat-capacity data (an ideal-gas Gibbs-energy minimisation written apart from the
// kernel) and to published figures where they exist.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>

#include "common/data/behaviour_of_system.h"
#include "common/data/text_tools.h"
#include "equilibrium/document/eql_variation.h"
#include "equilibrium/program/tests/brantel_fixture.h"

namespace kelmor {
namespace {

std::string Example(const char* name) { return std::string(KELMOR_SOURCE_DIR "/examples/") + name; }

constexpr const char* kExamples[] = {"hydrogen_burning.eql", "methane_flame.eql",
                                     "limestone_decomposition.eql", "limestone_calcination.eql"};

class ExampleDocumentTest : public BrantelTest {
 protected:
  void SetUp() override {
    BrantelTest::SetUp();
    // The hand calculations treat the gases as ideal.
    TDynOprt().SetFluidModel(fmIdealGas);
  }
  void Open(const std::string& path) {
    ASSERT_TRUE(main_->Documents->OpenFile(QString::fromStdString(path))) << path;
  }
  void Calculate() {
    main_->BtnCalc->click();
    ASSERT_TRUE(main_->State.CalcSuccess) << program_->Calculation->Driver.BreakReason;
  }
  double Out(int slot, int row) const { return TextToFloat(Phase(slot)->Grid().Cell(pcOut, row)); }
  const StringGrid& Records() const { return program_->TablOprtWnd->SGT; }
  double Recorded(int col, int row) const { return TextToFloat(Records().Cell(col, row)); }
  std::string Saved(const std::string& name) const { return home_.Path() + "/" + name; }

  // What a document holds as results, worked out again: its records anew, by its own
  // variation when it has one, else by one calculation.
  void Recalculate() {
    if (!Records().Cell(0, 1).empty()) {
      dialogs_.Answers = {true};  // "Clear Data?"
      program_->TablOprtWnd->DeleteAllClick();
    }
    if (program_->CalcVarDlg->Variation.Cell(vcAllocation, 1).empty()) {
      Calculate();
      return;
    }
    exec_ = [](QDialog& dialog) {
      static_cast<TCalcVarDlg&>(dialog).ButtonStart->click();
      return static_cast<int>(QDialog::Accepted);
    };
    main_->MnuCalcVarClick();
    exec_ = nullptr;
  }
  // The phase grids and the record table, by name.
  std::vector<std::pair<std::string, StringGrid>> Results() const {
    std::vector<std::pair<std::string, StringGrid>> results;
    for (int slot : OpenSlots())
      results.emplace_back(Phase(slot)->windowTitle().toStdString(), Phase(slot)->Grid());
    results.emplace_back("Records", Records());
    return results;
  }
};

TEST_F(ExampleDocumentTest, OpenSaveOpenSaveWritesTheSameBytes) {
  for (const char* name : kExamples) {
    SCOPED_TRACE(name);
    // As a user opens it: in a program that has held no other document (the chart keeps
    // the boxes of an earlier document's curves, and writes them hidden).
    Start();
    Open(Example(name));
    ASSERT_EQ(main_->SaveSystemFile(QString::fromStdString(Saved("second.eql"))), 1);
    Open(Saved("second.eql"));
    ASSERT_EQ(main_->SaveSystemFile(QString::fromStdString(Saved("third.eql"))), 1);
    const std::string second = ReadFileBytes(Saved("second.eql")).value_or("<none>");
    EXPECT_EQ(ReadFileBytes(Saved("third.eql")).value_or("<none>"), second);
    // The examples were written by the program and read back once: reading one loses
    // nothing of it.
    EXPECT_EQ(second, ReadFileBytes(Example(name)).value_or("<none>"));
  }
}

// Each example holds the results of its own recalculation: every number it stores is
// found again within the document's Precision, every text but a grid's headers as it
// stands (a document read shows "in " where a calculation writes "in").
TEST_F(ExampleDocumentTest, EveryExampleHoldsItsOwnRecalculation) {
  for (const char* name : kExamples) {
    SCOPED_TRACE(name);
    Start();
    Open(Example(name));
    const double precision = EqlKernel().Options.Precision;
    const auto stored = Results();
    ASSERT_NO_FATAL_FAILURE(Recalculate());
    const auto again = Results();
    ASSERT_EQ(again.size(), stored.size());
    for (size_t k = 0; k < stored.size(); ++k) {
      const StringGrid& before = stored[k].second;
      const StringGrid& after = again[k].second;
      ASSERT_EQ(after.RowCount(), before.RowCount()) << stored[k].first;
      ASSERT_EQ(after.ColCount(), before.ColCount()) << stored[k].first;
      for (int row = 0; row < before.RowCount(); ++row)
        for (int col = 0; col < before.ColCount(); ++col) {
          const std::string& was = before.Cell(col, row);
          const std::string& is = after.Cell(col, row);
          const std::string where = stored[k].first + " [" + std::to_string(col) + ";" +
                                    std::to_string(row) + "]: " + was + " -> " + is;
          double a = 0, b = 0;
          if (TryTextToFloat(was, a) && TryTextToFloat(is, b)) {
            EXPECT_LE(std::fabs(a - b), precision * std::max(std::fabs(a), std::fabs(b))) << where;
          } else if (row > 0 || stored[k].first == "Records") {
            EXPECT_EQ(is, was) << where;
          }
        }
    }
    // KELMOR_WRITE_EXAMPLES=1 writes the recalculation into the example, in the form a
    // document has after it was opened and saved again (with the writer's backup beside).
    if (std::getenv("KELMOR_WRITE_EXAMPLES")) {
      ASSERT_EQ(main_->SaveSystemFile(QString::fromStdString(Saved("calculated.eql"))), 1);
      Start();
      Open(Saved("calculated.eql"));
      ASSERT_EQ(main_->SaveSystemFile(QString::fromStdString(Example(name))), 1);
    }
  }
}

TEST_F(ExampleDocumentTest, HydrogenBurnsToLiquidWaterUnderItsVapour) {
  Open(Example("hydrogen_burning.eql"));
  Calculate();
  // 2 H2 + 1.5 O2 at 25 °C and 1 bar. Water vapour stands at its vapour pressure:
  // exp(-(G(H2O,g) - G(H2O,l)) / RT) = 0.031673 bar from the database (steam tables:
  // 0.03169 bar) in the 0.5 mol O2 left over, so 0.016354 mol of vapour, 1.983646 mol of
  // liquid; dH = 2 H(H2O,l) - 0.016354 (H(l) - H(g)) - 0 = -570.94 kJ.
  EXPECT_NEAR(Out(1, 1), 0, 1e-12);         // H2
  EXPECT_NEAR(Out(1, 2), 0.5, 1e-6);        // O2
  EXPECT_NEAR(Out(1, 3), 0.016354, 2e-6);   // H2O (g)
  EXPECT_NEAR(Out(3, 1), 1.983646, 2e-6);   // H2O (l)
  const int last = Records().RowCount() - 1;
  EXPECT_EQ(Records().Cell(1, last), "25");
  EXPECT_NEAR(Recorded(2, last), 1.983646, 2e-6);
  EXPECT_NEAR(Recorded(3, last), 0.031673, 1e-6);
  EXPECT_NEAR(Recorded(4, last), -570.94, 0.01);
}

// The fluid model decides the vapour pressure even at 1 bar, so the model stands beside the
// results and travels with the document. As an ideal gas over liquid water at 25 °C the
// vapour holds exp(-(G(H2O,g) - G(H2O,l)) / RT) = 0.0316726 bar by the database's data with
// its R = 8.3143 J/(mol K) (steam tables: 0.03169 bar); the real-gas default gives more.
TEST_F(ExampleDocumentTest, TheFluidModelStandsBesideTheResultsAndTravelsWithTheDocument) {
  TDynOprt().SetFluidModel(kDefaultFluidModel);
  AplMsg().Clear();
  Open(Example("hydrogen_burning.eql"));
  // The example was worked out with ideal gases and says so.
  EXPECT_EQ(FluidModel, fmIdealGas);
  ASSERT_EQ(Logged().size(), 1u);
  EXPECT_EQ(Logged()[0],
            "I:271 hydrogen_burning.eql: fluid model [Ideal Gas - Clapeyron, 1834] in use in "
            "place of [Generalized Redlich Kwong, 1949]");
  Calculate();
  int last = Records().RowCount() - 1;
  EXPECT_NEAR(Recorded(3, last), 0.0316726, 1e-7);
  EXPECT_EQ(main_->StatusPanels[2]->text(), "Ideal Gas - Clapeyron, 1834");

  TDynOprt().SetFluidModel(fmGeneralizedRK);
  Calculate();
  last = Records().RowCount() - 1;
  const double real_gas = Recorded(3, last);
  EXPECT_GT(real_gas, 0.0318);
  EXPECT_EQ(main_->StatusPanels[2]->text(), "Generalized Redlich Kwong, 1949");
  ASSERT_EQ(main_->SaveSystemFile(QString::fromStdString(Saved("real.eql"))), 1);

  // Reopened while another model is in use: the document's comes back, and the same
  // calculation gives its own records again.
  TDynOprt().SetFluidModel(fmIdealGas);
  Open(Saved("real.eql"));
  EXPECT_EQ(FluidModel, fmGeneralizedRK);
  Calculate();
  last = Records().RowCount() - 1;
  EXPECT_EQ(Records().Cell(3, last), Records().Cell(3, last - 1));
  EXPECT_NEAR(Recorded(3, last), real_gas, 1e-12);

  // A document older than the key leaves the model in use.
  std::string text = ReadFileBytes(Saved("real.eql")).value_or("");
  const size_t key = text.find("  FluidModel=3\r\n");
  ASSERT_NE(key, std::string::npos);
  text.erase(key, std::string("  FluidModel=3\r\n").size());
  std::ofstream(Saved("older.eql"), std::ios::binary) << text;
  TDynOprt().SetFluidModel(fmIdealGas);
  Open(Saved("older.eql"));
  EXPECT_EQ(FluidModel, fmIdealGas);
}

TEST_F(ExampleDocumentTest, MethaneBurnsInAirToItsAdiabaticFlameTemperature) {
  Open(Example("methane_flame.eql"));
  // The search starts from the user's temperature, not from the answer saved with it.
  main_->EditTsys->setText("2000");
  Calculate();
  // CH4 + 2 O2 + 7.52 N2 entering at 298.15 K: the products' enthalpy equals the input's
  // at 2223.7 K with dissociation (2325.7 K without it; published about 2225 K). The
  // search stops within a 1 K bracket.
  const double t = TextToFloat(main_->EditTsys->text().toStdString());
  EXPECT_NEAR(t, 2223.7, 1.0);
  // Amounts [mol] at 2223.7 K; the bracket's width moves the small ones by a few tenths
  // of a percent.
  const struct {
    int row;
    double moles;
  } products[] = {{4, 0.90511}, {5, 1.94309}, {6, 0.094888}, {2, 0.048105},
                  {7, 0.038032}, {8, 0.033675}, {11, 0.019677}, {3, 7.51016}};
  for (const auto& p : products)
    EXPECT_NEAR(Out(1, p.row), p.moles, 0.006 * p.moles) << Phase(1)->Grid().Cell(pcSubstance, p.row);
  EXPECT_NEAR(Out(1, 1), 0, 1e-12);  // no methane left
  const int last = Records().RowCount() - 1;
  EXPECT_EQ(Records().Cell(1, last), main_->EditTsys->text().toStdString());
}

TEST_F(ExampleDocumentTest, CalciteDecompositionPressureOverTemperature) {
  Open(Example("limestone_decomposition.eql"));
  dialogs_.Answers = {true};  // "Clear Data?"
  program_->TablOprtWnd->DeleteAllClick();
  ASSERT_EQ(Records().RowCount(), 2);
  ASSERT_EQ(Records().Cell(1, 1), "");
  // The document's own variation: 1100 to 1250 K in steps of 10 K.
  exec_ = [](QDialog& dialog) {
    auto& variation = static_cast<TCalcVarDlg&>(dialog);
    variation.ButtonStart->click();
    return static_cast<int>(QDialog::Accepted);
  };
  main_->MnuCalcVarClick();
  exec_ = nullptr;
  ASSERT_EQ(Records().RowCount(), 17);
  // Over calcite and lime the CO2 fugacity is K = exp(-(G(CaO) + G(CO2) - G(CaCO3)) / RT)
  // [bar], from the database's data at each temperature.
  const double k[] = {0.39547, 0.46615, 0.54775, 0.64167, 0.74945, 0.87281, 1.0136, 1.1739,
                      1.3559,  1.562,   1.7949,  2.0573,  2.3525,  2.6836,  3.0543, 3.4684};
  for (int r = 1; r <= 16; ++r) {
    EXPECT_EQ(Records().Cell(1, r), std::to_string(1090 + 10 * r)) << r;
    EXPECT_NEAR(Recorded(2, r), k[r - 1], 2e-4 * k[r - 1]) << Records().Cell(1, r);
    // The argon (1 mol) holds the CO2 at x = K / 5 bar; the carbon balance gives the
    // calcite, less a few 1e-5 mol of CO.
    EXPECT_NEAR(Recorded(3, r), k[r - 1] / (5 - k[r - 1]), 2e-3 * Recorded(3, r));
    EXPECT_NEAR(Recorded(3, r) + Recorded(4, r), 5, 5e-5);
  }
  // The pressure reaches 1 bar between the records of 1150 and 1160 K, at 1159.1 K by the
  // same data (a figure often quoted from other data is about 1170 K).
  EXPECT_LT(Recorded(2, 6), 1);
  EXPECT_GT(Recorded(2, 7), 1);
  const double crossing =
      1150 - 10 * std::log(Recorded(2, 6)) / (std::log(Recorded(2, 7)) - std::log(Recorded(2, 6)));
  EXPECT_NEAR(crossing, 1159.1, 0.3);
  // The chart holds one point per record.
  EXPECT_EQ(program_->Charts->GrfWnd->Count(), 16);
  // The steps after the first started from the one before; the option is back.
  EXPECT_EQ(EqlKernel().StepsText().rfind("W:", 0), 0u) << EqlKernel().StepsText();
  EXPECT_FALSE(EqlKernel().Options.WarmStart);
}

// Calcite under argon closed into the volume its gas takes at 1250 K and 5 bar: at
// constant volume the same equilibrium, with ideal gases and under the suite's default
// real-gas model, and the document's variation over T in that volume keeps the CO2
// fugacity at the constant over calcite and lime while the gas fills the volume.
TEST_F(ExampleDocumentTest, CalciteUnderArgonInAClosedVolume) {
  Open(Example("limestone_decomposition.eql"));
  EqlKernel().Options.Precision = 1e-6;
  Calculate();
  const double co2 = Out(1, 2), gas = Out(1, 1) + co2 + Out(1, 3) + Out(1, 4);  // [mol]
  // The choice of the volume takes the volume of the result.
  main_->CbxPV->setCurrentIndex(1);
  emit main_->CbxPV->activated(1);
  const double v = TextToFloat(main_->EditPVsys->text().toStdString());
  EXPECT_NEAR(v, gas * kDefaultGasConstant * 1250 / 5e5, 1e-6 * v);
  const EqlCalculationDriver& driver = program_->Calculation->Driver;
  auto volume = [&] { return static_cast<double>(driver.Sums.GasOutputVolume[1]); };
  auto pressure = [&] { return static_cast<double>(driver.Sums.GasPressure[1]); };
  Calculate();
  EXPECT_NEAR(Out(1, 2), co2, 1e-5 * co2);
  EXPECT_NEAR(pressure(), 5, 5e-5);
  EXPECT_NEAR(volume(), v, 1e-6 * v);

  // K of CaCO3 = CaO + CO2 [bar] from the database's data, as in the test above.
  const double k[] = {0.39547, 0.46615, 0.54775, 0.64167, 0.74945, 0.87281, 1.0136, 1.1739,
                      1.3559,  1.562,   1.7949,  2.0573,  2.3525,  2.6836,  3.0543, 3.4684};
  TDynOprt().SetFluidModel(fmGeneralizedRK);
  Calculate();
  EXPECT_NEAR(volume(), v, 2e-6 * v);
  EXPECT_NEAR(Out(1, 2) / co2, 1, 2e-3);  // the real gas moves the amounts a little
  EXPECT_NEAR(TextToFloat(Phase(1)->Grid().Cell(pcActivity, 2)), k[15], 1e-4 * k[15]);

  ASSERT_NO_FATAL_FAILURE(Recalculate());
  ASSERT_EQ(Records().RowCount(), 17);
  for (int r = 1; r <= 16; ++r)
    EXPECT_NEAR(Recorded(2, r), k[r - 1], 1e-4 * k[r - 1]) << Records().Cell(1, r);
  EXPECT_NEAR(volume(), v, 2e-6 * v);
  EXPECT_EQ(EqlKernel().StepsText().rfind("W:", 0), 0u) << EqlKernel().StepsText();
}

}  // namespace
}  // namespace kelmor
