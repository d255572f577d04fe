/*
 * Checks the Gibbs energy of database datasets and the state functions of free records. One group
 * reads the real database once and compares both routes with the index-based StateFunctions; the
 * others build a record or a small inline database whose results can be worked out by hand. The
 * remaining cases cover the fallback without an acentric factor, empirical datasets and inputs for
 * which no value exists.
 */
#include "common/reaction/dataset_state_functions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "common/reaction/tests/dataset_rows.h"

namespace kelmor {
namespace {

constexpr double kR = kDefaultGasConstant;

// The database is static and read once for the group, while GoogleTest builds a new fixture, and
// with it a new fluid_, for each test.
class KelmorTdbDatasets : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The lower bound on the count stops the group early when the file is not found or is cut
    // short.
    ASSERT_GT(database_.ReadDatabase(KELMOR_SOURCE_DIR "/data/Kelmor.tdb"), 500);
  }
  // Collects the formula's datasets before searching them by T. Besides returning the index, the
  // search leaves the record in CurrentDataset, which the comparison test reads.
  static int Dataset(const char* formula, const char* phase, double t) {
    database_.CollectDatasets(formula, phase);
    return database_.FindDataset(formula, phase, t);
  }
  static inline KelmorDatabase database_;
  RealGasModels fluid_{&database_};
};

// The Gibbs energy the stable-phase choice compares by, and the state functions of a
// record, must agree with the index-based state functions wherever both apply.
TEST_F(KelmorTdbDatasets, AgreeWithStateFunctions) {
  struct Case {
    const char* formula;
    const char* phase;
    double t;  // [K]
    double p;  // [bar]
  };
  const Case cases[] = {
      {"H2O", "(g)", 400, 1},   {"H2O", "(g)", 600, 50}, {"H2O", "(g)", 2000, 1},
      {"CO2", "(g)", 300, 1},   {"CO2", "(g)", 320, 60}, {"CO2", "(g)", 200, 5},
      {"H2O", "(l)", 300, 1},   {"H2O", "(l)", 450, 20}, {"H2O", "(s)", 250, 1},
      {"Fe", "(s)", 1300, 1},   {"C", "(s)", 2000, 100}, {"S", "(l)", 500, 1},
      {"Fe", "(g)", 3500, 0.5},
  };
  // Steps through the models by their numeric values, so each case runs with every model from the
  // ideal gas to Peng-Robinson.
  for (int model = fmIdealGas; model <= fmPengRobinson; ++model) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.formula) + c.phase + " " + std::to_string(c.t) + " K " +
                   std::to_string(c.p) + " bar, model " + std::to_string(model));
      const int index = Dataset(c.formula, c.phase, c.t);
      ASSERT_GT(index, 0);
      // Copied right after the search, while CurrentDataset still holds the record belonging to
      // index.
      const TDS dataset = database_.CurrentDataset;
      TStateFnRec expected;
      ASSERT_TRUE(StateFunctions(database_, fluid_, index, TFluidModel(model), expected, c.t, c.p));

      EXPECT_TRUE(DatasetGibbsEnergyDefined(database_, index, c.t, c.p));
      const double g = DatasetGibbsEnergy(database_, fluid_, index, TFluidModel(model), c.t, c.p);
      // The relative part follows the size of G, about 2e-4 for 2e5 J/mol; the absolute part keeps
      // the tolerance above zero when the expected value is 0.
      EXPECT_NEAR(g, expected.G, 1e-9 * std::fabs(expected.G) + 1e-6);

      // A bare record cannot tell whether its acentric factor was given, so the flag is taken from
      // the database for each dataset. With a wrong flag models 5 and 6 could fall back on one
      // route only.
      fluid_.OmegaGiven = AcentricFactor(database_, index).has_value();
      TStateFnRec rec;
      ASSERT_TRUE(RecordStateFunctions(fluid_, dataset, TFluidModel(model), rec, c.t, c.p));
      EXPECT_EQ(rec.Status, expected.Status);
      EXPECT_DOUBLE_EQ(rec.Z, expected.Z);
      for (auto [got, want] : {std::pair{rec.Cp, expected.Cp},
                               {rec.H, expected.H},
                               {rec.S, expected.S},
                               {rec.G, expected.G},
                               {rec.HRes, expected.HRes},
                               {rec.SRes, expected.SRes},
                               {rec.GRes, expected.GRes}})
        EXPECT_NEAR(got, want, 1e-9 * std::fabs(want) + 1e-6);
      if (model == fmIdealGas) {
        EXPECT_EQ(rec.Status, sfIdeal);
        EXPECT_EQ(rec.Z, 1);
      }
    }
  }
}

// The pressure term of an ideal gas against R T ln P rather than against another
// evaluation of the same formulas.
TEST_F(KelmorTdbDatasets, IdealGasPressureTermIsRTlnP) {
  const int index = Dataset("CO2", "(g)", 500);
  for (double p : {0.01, 1.0, 10.0, 200.0}) {
    // G at 1 bar is the reference because ln 1 = 0. At 0.01 bar ln P is -4.605, so G must drop; at
    // 200 bar it must rise.
    const double g1 = DatasetGibbsEnergy(database_, fluid_, index, fmIdealGas, 500, 1);
    const double gp = DatasetGibbsEnergy(database_, fluid_, index, fmIdealGas, 500, p);
    EXPECT_NEAR(gp - g1, kR * 500 * std::log(p), 1e-6) << p;
  }
}

TEST(RecordStateFunctions, IdealGasAtOneBar) {
  TDS gas;
  gas.Formula = "X";
  gas.Phase = "(g)";
  gas.TRef = 298.15;
  gas.HRef = -1000;
  gas.SRef = 200;
  gas.CpA = 30;
  gas.Tc = 400;
  gas.Pc = 50;
  RealGasModels fluid;
  TStateFnRec rec;
  ASSERT_TRUE(RecordStateFunctions(fluid, gas, fmIdealGas, rec, 500, 1));
  // With constant Cp, H = -1000 + 30 * 201.85 = 5055.5 J/mol and S is about 200 + 15.51 = 215.51
  // J/(mol K), which puts G near -102700 J/mol.
  const double h = -1000 + 30 * (500 - 298.15);
  const double s = 200 + 30 * std::log(500 / 298.15);
  EXPECT_EQ(rec.Status, sfIdeal);
  EXPECT_EQ(rec.Z, 1);
  EXPECT_DOUBLE_EQ(rec.Cp, 30);
  EXPECT_NEAR(rec.H, h, 1e-9);
  EXPECT_NEAR(rec.S, s, 1e-12);
  EXPECT_NEAR(rec.G, h - 500 * s, 1e-9);
  // Tc and Pc are given, so the zero residuals come from the ideal-gas model and not from missing
  // critical data.
  EXPECT_EQ(rec.HRes, 0);
  EXPECT_EQ(rec.GRes, 0);
}

TEST(RecordStateFunctions, WithoutAcentricFactorGasModelsFiveAndSixActAsThree) {
  TDS gas;
  gas.Phase = "(g)";
  gas.TRef = 298.15;
  gas.CpA = 30;
  gas.Tc = 300;
  gas.Pc = 40;
  gas.Omega = 0.3;  // a value the caller has marked as not given
  RealGasModels fluid;
  // The flag decides, not the value: Omega is 0.3 here and must still be ignored.
  fluid.OmegaGiven = false;
  TStateFnRec three, rec;
  ASSERT_TRUE(RecordStateFunctions(fluid, gas, fmGeneralizedRK, three, 350, 20));
  // Makes sure model 3 really converged. Otherwise all three models could return ideal values and
  // the equalities below would hold for the wrong reason.
  ASSERT_EQ(three.Status, sfGasEquation);
  for (TFluidModel model : {fmSoaveRK, fmPengRobinson}) {
    ASSERT_TRUE(RecordStateFunctions(fluid, gas, model, rec, 350, 20));
    EXPECT_EQ(rec.G, three.G) << model;
    EXPECT_EQ(rec.Z, three.Z) << model;
  }
  fluid.OmegaGiven = true;
  ASSERT_TRUE(RecordStateFunctions(fluid, gas, fmPengRobinson, rec, 350, 20));
  // The counter-check: once the factor counts, model 6 must differ from model 3, so the equality
  // above is not a matter of chance.
  EXPECT_NE(rec.G, three.G);
}

TEST(RecordStateFunctions, EmpiricalDatasetGivesHAndGDirectly) {
  TDS d;
  d.Phase = "(g)";
  d.Ref = "[<hgt>] fitted";
  d.TRef = 298.15;
  // For an empirical dataset a, b, c are the coefficients of H = a + b T + c T^2, and d, e, f
  // those of G in the same form.
  d.CpA = -5000, d.CpB = 20, d.CpC = 0.01;
  d.CpD = -8000, d.CpE = -150, d.CpF = 0.002;
  d.Tc = 400, d.Pc = 50, d.Omega = 0.1;
  RealGasModels fluid;
  fluid.OmegaGiven = true;
  // Critical data and an acentric factor are set, and 80 bar is far from ideal, so a residual or
  // pressure term added by mistake would show.
  for (double p : {1.0, 80.0}) {
    TStateFnRec rec;
    ASSERT_TRUE(RecordStateFunctions(fluid, d, fmPengRobinson, rec, 600, p));
    // At 600 K: H = -5000 + 12000 + 3600 = 10600 and G = -8000 - 90000 + 720 = -97280 J/mol. Cp is
    // the slope of H, 20 + 12 = 32, and S follows from (H - G) / T = 179.8 J/(mol K).
    const double h = -5000 + 20 * 600 + 0.01 * 600 * 600;
    const double g = -8000 - 150 * 600 + 0.002 * 600 * 600;
    EXPECT_DOUBLE_EQ(rec.Cp, 20 + 2 * 0.01 * 600) << p;
    EXPECT_DOUBLE_EQ(rec.H, h) << p;
    EXPECT_DOUBLE_EQ(rec.G, g) << p;
    EXPECT_DOUBLE_EQ(rec.S, (h - g) / 600) << p;
    EXPECT_EQ(rec.Z, 1) << p;
  }
}

TEST(DatasetGibbsEnergy, EmpiricalDatasetIgnoresPressureAndModel) {
  KelmorDatabase database;
  DatasetRow empirical = Row("E", "(g)");
  empirical.ref = "[<hgt>]";
  empirical.tc = 400, empirical.pc = 50, empirical.omega = "0.1";
  empirical.d = -8000, empirical.e = -150, empirical.f = 0.002;
  // The expected count is the rows plus the header line, so one row gives 2 and the dataset itself
  // has index 1.
  ASSERT_EQ(database.ReadDatabaseText(DatabaseText({empirical})), 2);
  RealGasModels fluid(&database);
  for (TFluidModel model : {fmIdealGas, fmGeneralizedRK, fmPengRobinson})
    for (double p : {0.5, 1.0, 100.0})
      EXPECT_DOUBLE_EQ(DatasetGibbsEnergy(database, fluid, 1, model, 600, p),
                       -8000 - 150 * 600 + 0.002 * 600 * 600)
          << model << " " << p;
}

// Where the formulas have no value (ln(T/TRef), 1/TRef, ln P) the result is a plain 0
// and the dataset counts as having no Gibbs energy; nothing outside the data is read.
TEST(DatasetGibbsEnergy, NoValueWithoutReferenceTemperatureTemperatureOrGasPressure) {
  KelmorDatabase database;
  DatasetRow gas = Row("G", "(g)"), liquid = Row("L", "(l)"), no_ref = Row("N", "(g)"),
             empirical = Row("E", "(g)");
  gas.h_ref = -1000, gas.s_ref = 100, gas.a = 30, gas.tc = 400, gas.pc = 50;
  liquid.h_ref = -2000, liquid.s_ref = 50, liquid.a = 70, liquid.tc = 600, liquid.pc = 80;
  // N and E both have TRef 0. N loses its Gibbs energy by that, while E, being empirical, does not
  // need a reference temperature.
  no_ref.t_ref = 0, no_ref.h_ref = -1000, no_ref.s_ref = 100, no_ref.a = 30;
  empirical.t_ref = 0, empirical.ref = "[<hgt>]", empirical.d = 7;
  ASSERT_EQ(database.ReadDatabaseText(DatabaseText({gas, liquid, no_ref, empirical})), 5);
  RealGasModels fluid(&database);

  struct Case {
    int index;
    double t, p;
    bool defined;
  };
  // Indices 1 to 4 are G, L, N and E; 0 is the header and 5 the first beyond the data. P = 0 rules
  // out the gas G but neither the liquid L nor the empirical gas E.
  const Case cases[] = {
      {-1, 300, 1, false}, {0, 300, 1, false}, {5, 300, 1, false}, {99999, 300, 1, false},
      {1, 0, 1, false},    {1, -50, 1, false}, {1, NAN, 1, false}, {1, 300, 0, false},
      {1, 300, -1, false}, {2, 300, 0, true},  {3, 300, 1, false}, {4, 300, 1, true},
      {4, 300, 0, true},   {1, 300, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("index " + std::to_string(c.index) + " T " + std::to_string(c.t) + " P " +
                 std::to_string(c.p));
    EXPECT_EQ(DatasetGibbsEnergyDefined(database, c.index, c.t, c.p), c.defined);
    // The undefined cases run through every model as well, since each must return 0 and not a NaN
    // or an infinity.
    for (int model = fmIdealGas; model <= fmPengRobinson; ++model) {
      const double g = DatasetGibbsEnergy(database, fluid, c.index, TFluidModel(model), c.t, c.p);
      EXPECT_TRUE(std::isfinite(g)) << model;
      if (!c.defined) {
        EXPECT_EQ(g, 0) << model;
      }
    }
  }
}

TEST(RecordStateFunctions, RefusesNonPositiveTemperatureReferenceOrPressure) {
  TDS d;
  d.Phase = "(g)";
  d.TRef = 298.15;
  d.CpA = 30;
  d.SRef = 200;
  struct Case {
    double t_ref, t, p;
  };
  // Each row spoils one of TRef, T and P, once with zero and once with a negative value, and
  // leaves the other two valid.
  const Case cases[] = {{298.15, 0, 1}, {298.15, -10, 1}, {0, 300, 1},
                        {-1, 300, 1},   {298.15, 300, 0}, {298.15, 300, -2}};
  RealGasModels fluid;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.t_ref) + " " + std::to_string(c.t) + " " + std::to_string(c.p));
    d.TRef = c.t_ref;
    TStateFnRec rec;
    // A leftover value, so that the zero expected below proves the record was cleared.
    rec.G = 123;
    EXPECT_FALSE(RecordStateFunctions(fluid, d, fmGeneralizedRK, rec, c.t, c.p));
    EXPECT_EQ(rec.Status, sfFailed);
    EXPECT_EQ(rec.G, 0);
    EXPECT_EQ(rec.H, 0);
    EXPECT_EQ(rec.S, 0);
  }
}

}  // namespace
}  // namespace kelmor
