#include "common/reaction/stable_phase.h"

#include <gtest/gtest.h>

#include <string>

#include "common/reaction/dataset_state_functions.h"
#include "common/reaction/tests/dataset_rows.h"

namespace kelmor {
namespace {

// SelectStablePhase works on the program's database and reads the fluid model and the
// extrapolation switch; each test sets them and puts them back.
class StablePhase : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_model_ = FluidModel;
    saved_extrapolation_ = TDynOprt().Extrapolation;
  }
  void TearDown() override {
    FluidModel = saved_model_;
    TDynOprt().Extrapolation = saved_extrapolation_;
  }
  static void LoadKelmorTdb() {
    ASSERT_GT(Database().ReadDatabase(KELMOR_SOURCE_DIR "/data/Kelmor.tdb"), 500);
  }

 private:
  TFluidModel saved_model_ = kDefaultFluidModel;
  bool saved_extrapolation_ = true;
};

// Index and phase of the choice as one text, for readable failures: "25 (l)".
std::string Chosen(int index) {
  return std::to_string(index) + " " + (index > 0 ? StableDataset.Phase : std::string("-"));
}

TEST_F(StablePhase, KelmorTdbSubstances) {
  LoadKelmorTdb();
  struct Case {
    const char* formula;
    double t;  // [K]
    double p;  // [bar]
    const char* expected;
  };
  const Case cases[] = {
      // Water: ice, liquid, steam; at 10 bar it boils only near 453 K.
      {"H2O", 250, 1, "28 (s)"},
      {"H2O", 300, 1, "25 (l)"},
      {"H2O", 400, 1, "22 (g)"},
      {"H2O", 400, 10, "26 (l)"},
      {"H2O", 298.15, 1, "25 (l)"},  // at the lowest temperature of the steam data
      {"H2O", 200, 1, "28 (s)"},     // at the lowest temperature of the ice data
      {"H2O", 150, 1, "28 (s)"},     // below all data: the ice data extend downwards
      // Only gas data: below their range the gas is still the phase.
      {"CO2", 300, 1, "139 (g)"},
      {"CO2", 200, 1, "139 (g)"},
      {"CO2", 2000, 1, "140 (g)"},
      // Iron: alpha, gamma, delta, liquid, vapour; at 1184 K the first of the two
      // crystal forms whose ranges meet there.
      {"Fe", 300, 1, "283 (s)"},
      {"Fe", 1000, 1, "285 (s)"},
      {"Fe", 1184, 1, "286 (s)"},
      {"Fe", 1300, 1, "287 (s)"},
      {"Fe", 1700, 1, "288 (s)"},
      {"Fe", 1900, 1, "289 (l)"},
      {"Fe", 3500, 1, "282 (g)"},
      // Titanium: alpha, beta, liquid.
      {"Ti", 1000, 1, "522 (s)"},
      {"Ti", 1500, 1, "523 (s)"},
      {"Ti", 2100, 1, "524 (l)"},
      // Sulphur: rhombic, monoclinic, liquid.
      {"S", 300, 1, "195 (s)"},
      {"S", 380, 1, "196 (s)"},
      {"S", 420, 1, "197 (l)"},
      {"Xx", 300, 1, "0 -"},
  };
  for (TFluidModel model : {fmIdealGas, fmGeneralizedRK}) {
    FluidModel = model;
    for (bool extrapolation : {false, true}) {
      TDynOprt().Extrapolation = extrapolation;
      for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.formula) + " " + std::to_string(c.t) + " K " +
                     std::to_string(c.p) + " bar, model " + std::to_string(model) +
                     (extrapolation ? ", extrapolation" : ""));
        const int index = SelectStablePhase(c.formula, c.t, c.p);
        EXPECT_EQ(Chosen(index), c.expected);
        EXPECT_EQ(StableIndex, index);
        if (index > 0) {
          EXPECT_EQ(StableDataset.Formula, c.formula);
        }
      }
    }
  }
}

TEST_F(StablePhase, PhaseGlobalsHoldWhatWasCompared) {
  LoadKelmorTdb();
  FluidModel = fmGeneralizedRK;
  ASSERT_EQ(SelectStablePhase("H2O", 300, 1), 25);
  struct Case {
    const char* phase;
    const TDS& dataset;
    int index;
    double g;
    int expected_index;
    int expected_range;
  };
  const Case cases[] = {
      {"(g)", GasDataset, GasIndex, GasG, 22, 0},
      {"(l)", LiquidDataset, LiquidIndex, LiquidG, 25, 0},
      {"(s)", SolidDataset, SolidIndex, SolidG, 28, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.phase);
    EXPECT_EQ(c.index, c.expected_index);
    EXPECT_EQ(c.dataset.Phase, c.phase);
    EXPECT_EQ(c.dataset.Formula, "H2O");
    EXPECT_EQ(c.dataset.RangeFlag, c.expected_range);
    EXPECT_DOUBLE_EQ(c.g, DatasetGibbsEnergy(c.index, fmGeneralizedRK, 300, 1));
  }
  EXPECT_GT(GasG, LiquidG);  // why the liquid won
}

// A small database for the rules themselves. With the ideal model and Cp = 0, G = Ho - T So
// (+ R T ln P for a gas), so each case states its energies directly.
TEST_F(StablePhase, SelectionRules) {
  DatasetRow solid_above = Row("Hi", "(s)", 500, 1000);
  solid_above.h_ref = -1000, solid_above.s_ref = 10;

  DatasetRow tie_gas = Row("Tie", "(g)"), tie_liquid = Row("Tie", "(l)");
  tie_gas.h_ref = tie_liquid.h_ref = -5000;
  tie_gas.s_ref = tie_liquid.s_ref = 20;

  // Liquid to 350 K, gas from 300 K, liquid Tc 500 K; at 400 K the liquid's G is lower.
  DatasetRow ex_liquid = Row("Ex", "(l)", 200, 350), ex_gas = Row("Ex", "(g)", 300, 1000);
  ex_liquid.h_ref = -30000, ex_liquid.s_ref = 50, ex_liquid.tc = 500, ex_liquid.pc = 60;
  ex_gas.h_ref = 0, ex_gas.s_ref = 100;

  // A gas without reference temperature must not win by an undefined G.
  DatasetRow broken_gas = Row("Nr", "(g)"), fine_liquid = Row("Nr", "(l)");
  broken_gas.t_ref = 0, broken_gas.h_ref = -1e6;
  fine_liquid.h_ref = -1000;
  DatasetRow only_broken = Row("Nr0", "(g)");
  only_broken.t_ref = 0;

  // Gas above its range, solid below its range, liquid in range with the lowest G.
  DatasetRow mix_gas = Row("Mix", "(g)", 200, 250), mix_liquid = Row("Mix", "(l)", 250, 400),
             mix_solid = Row("Mix", "(s)", 400, 500);
  mix_gas.h_ref = 0, mix_liquid.h_ref = -2000, mix_solid.h_ref = -1000;

  ASSERT_GT(Database().ReadDatabaseText(
                DatabaseText({solid_above, tie_gas, tie_liquid, ex_liquid, ex_gas, broken_gas,
                              fine_liquid, only_broken, mix_gas, mix_liquid, mix_solid})),
            1);
  FluidModel = fmIdealGas;

  struct Case {
    const char* formula;
    double t, p;
    bool extrapolation;
    const char* expected;
  };
  const Case cases[] = {
      {"Hi", 300, 1, false, "1 (s)"},   {"Tie", 300, 1, false, "2 (g)"},
      {"Ex", 400, 1, true, "4 (l)"},    {"Ex", 400, 1, false, "5 (g)"},
      {"Ex", 600, 1, true, "5 (g)"},  // above the liquid's Tc no extrapolation
      {"Nr", 300, 1, false, "7 (l)"},   {"Nr0", 300, 1, false, "0 -"},
      {"Mix", 300, 1, false, "10 (l)"}, {"Mix", 300, 1, true, "10 (l)"},
      {"Hi", 0, 1, false, "0 -"},       {"Hi", -300, 1, false, "0 -"},
      {"Hi", 300, 0, false, "0 -"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.formula) + " " + std::to_string(c.t) + " K " + std::to_string(c.p) +
                 " bar" + (c.extrapolation ? ", extrapolation" : ""));
    TDynOprt().Extrapolation = c.extrapolation;
    EXPECT_EQ(Chosen(SelectStablePhase(c.formula, c.t, c.p)), c.expected);
  }
  ASSERT_EQ(SelectStablePhase("Nr", 300, 1), 7);
  EXPECT_EQ(GasIndex, -1);
  EXPECT_EQ(GasG, 0);
}

// Callers read the globals after a 0 too (a term without data): nothing of the substance
// before may be left there.
TEST_F(StablePhase, NoChoiceLeavesNoEarlierSubstance) {
  LoadKelmorTdb();
  struct Case {
    const char* formula;
    double t, p;
  };
  const Case cases[] = {{"Xx", 300, 1}, {"H2O", 0, 1}, {"H2O", 300, 0}, {"", 300, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("'") + c.formula + "' " + std::to_string(c.t) + " " +
                 std::to_string(c.p));
    ASSERT_EQ(SelectStablePhase("H2O", 300, 1), 25);
    EXPECT_EQ(SelectStablePhase(c.formula, c.t, c.p), 0);
    EXPECT_EQ(StableIndex, 0);
    EXPECT_EQ(StableDataset.Formula, "");
    for (int index : {GasIndex, LiquidIndex, SolidIndex}) EXPECT_LT(index, 1);
    for (const TDS* d : {&GasDataset, &LiquidDataset, &SolidDataset}) EXPECT_EQ(d->Formula, "");
    for (double g : {GasG, LiquidG, SolidG}) EXPECT_EQ(g, 0);
  }
}

TEST_F(StablePhase, FindsAFormulaTheCallerDidNotCollect) {
  LoadKelmorTdb();
  Database().ClearCandidates();
  EXPECT_EQ(SelectStablePhase("H2O", 300, 1), 25);
  EXPECT_EQ(GasIndex, 22);
  EXPECT_EQ(SolidIndex, 28);
}

}  // namespace
}  // namespace kelmor
