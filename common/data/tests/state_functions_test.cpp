/*
 * Checks how StateFunctions turns a dataset, a fluid model, a temperature in K and a pressure in
 * bar into Cp, H, S, G and Z. One fixture reads the program's own database and compares it with
 * independent polynomials; the other reads a seven-row table built in the code, whose rows stand
 * for one behaviour apiece. Both fixtures load their database once per suite and share it between
 * tests, while the real-gas object is built anew for each test and points at that database. That
 * object keeps the results of the latest call, so checks on it belong directly after the call they
 * concern.
 */
#include "common/data/state_functions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "common/data/message_log.h"

namespace kelmor {
namespace {

constexpr double kR = kDefaultGasConstant;

// NASA Glenn 9-coefficient polynomials of one temperature interval: Cp/R, H/RT and S/R
// from a1..a7 and the integration constants b1, b2 (McBride, Zehe and Gordon, NASA
// TP-2002-211556, 2002). The file gives H in the formation convention and S at 1 bar.
struct NasaPolynomial {
  double a[7];
  double b1, b2;

  // The coefficients are used with the constant they were tabulated with, not with kR; mixing the
  // two would shift every reference value slightly.
  static constexpr double kNasaR = 8.314510;  // [J/(mol K)], the constant of the tables
  double Cp(double t) const {
    return kNasaR * (a[0] / (t * t) + a[1] / t + a[2] + a[3] * t + a[4] * t * t + a[5] * t * t * t +
                     a[6] * t * t * t * t);
  }
  // The integral of Cp over T, with b1 as integration constant. The bracket is H/RT, so a term
  // a1/T² of Cp/R integrates to -a1/T and appears here as -a1/T².
  double H(double t) const {
    return kNasaR * t *
           (-a[0] / (t * t) + a[1] * std::log(t) / t + a[2] + a[3] * t / 2 + a[4] * t * t / 3 +
            a[5] * t * t * t / 4 + a[6] * t * t * t * t / 5 + b1 / t);
  }
  // The integral of Cp/T, with b2 as integration constant. There is no pressure term, so the
  // result compares with StateFunctions at 1 bar.
  double S(double t) const {
    return kNasaR * (-a[0] / (2 * t * t) - a[1] / t + a[2] * std::log(t) + a[3] * t +
                     a[4] * t * t / 2 + a[5] * t * t * t / 3 + a[6] * t * t * t * t / 4 + b2);
  }
};

// The number ending each name is the temperature in K at which the interval starts. A set must not
// be evaluated outside its interval, because the high powers of T run away quickly there.
constexpr NasaPolynomial kH2OGas200 = {
    {-3.947960830e+04, 5.755731020e+02, 9.317826530e-01, 7.222712860e-03, -7.342557370e-06,
     4.955043490e-09, -1.336933246e-12},
    -3.303974310e+04,
    1.724205775e+01};
constexpr NasaPolynomial kH2OGas1000 = {
    {1.034972096e+06, -2.412698562e+03, 4.646110780e+00, 2.291998307e-03, -6.836830480e-07,
     9.426468930e-11, -4.822380530e-15},
    -1.384286509e+04,
    -7.978148510e+00};
constexpr NasaPolynomial kCO2Gas200 = {
    {4.943650540e+04, -6.264116010e+02, 5.301725240e+00, 2.503813816e-03, -2.127308728e-07,
     -7.689988780e-10, 2.849677801e-13},
    -4.528198460e+04,
    -7.048279440e+00};
constexpr NasaPolynomial kCO2Gas1000 = {
    {1.176962419e+05, -1.788791477e+03, 8.291523190e+00, -9.223156780e-05, 4.863676880e-09,
     -1.891053312e-12, 6.330036590e-16},
    -3.908350590e+04,
    -2.652669281e+01};
constexpr NasaPolynomial kO2Gas200 = {
    {-3.425563420e+04, 4.847000970e+02, 1.119010961e+00, 4.293889240e-03, -6.836300520e-07,
     -2.023372700e-09, 1.039040018e-12},
    -3.391454870e+03,
    1.849699470e+01};
constexpr NasaPolynomial kO2Gas1000 = {
    {-1.037939022e+06, 2.344830282e+03, 1.819732036e+00, 1.267847582e-03, -2.188067988e-07,
     2.053719572e-11, -8.193467050e-16},
    -1.689010929e+04,
    1.738716506e+01};
constexpr NasaPolynomial kGraphite200 = {
    {1.132856760e+05, -1.980421677e+03, 1.365384188e+01, -4.636096440e-02, 1.021333011e-04,
     -1.082893179e-07, 4.472258860e-11},
    8.943859760e+03,
    -7.295824740e+01};
constexpr NasaPolynomial kGraphite600 = {
    {3.356004410e+05, -2.596528368e+03, 6.948841910e+00, -3.484836090e-03, 1.844192445e-06,
     -5.055205960e-10, 5.750639010e-14},
    1.398412456e+04,
    -4.477183040e+01};
constexpr NasaPolynomial kIronAlpha200 = {
    {1.350490931e+04, -7.803806250e+02, 9.440171470e+00, -2.521767704e-02, 5.350170510e-05,
     -5.099094730e-08, 1.993862728e-11},
    2.416521408e+03,
    -4.749002850e+01};
// These large terms nearly cancel, so no digit may be dropped. At 1000 K the terms of Cp/R reach
// about -34947 and +26139, yet their sum is only about 6.54.
constexpr NasaPolynomial kIronAlpha800 = {
    {2.661026334e+09, -7.846827970e+06, -7.289212280e+02, 2.613888297e+01, -3.494742140e-02,
     1.763752622e-05, -2.907723254e-09},
    5.234868470e+07,
    -1.529052200e+04};
constexpr NasaPolynomial kWaterLiquid273 = {
    {1.326371304e+09, -2.448295388e+07, 1.879428776e+05, -7.678995050e+02, 1.761556813e+00,
     -2.151167128e-03, 1.092570813e-06},
    1.101760476e+08,
    -9.779700970e+05};

class KelmorTdb : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ASSERT_GT(database_.ReadDatabase(KELMOR_SOURCE_DIR "/data/Kelmor.tdb"), 500);
  }
  // The dataset of the formula and phase whose range holds T.
  static int Dataset(const char* formula, const char* phase, double t) {
    // The index is returned even when the range check fails, since EXPECT does not leave the
    // function. The failure then names formula, phase and temperature before any property
    // deviates.
    database_.CollectDatasets(formula, phase);
    const int index = database_.FindDataset(formula, phase, t);
    EXPECT_EQ(database_.CurrentDataset.RangeFlag, 0) << formula << phase << t;
    return index;
  }
  // Static, so that the large table is read once; the tests that use it must leave it unchanged
  // for the others.
  static inline KelmorDatabase database_;
  RealGasModels fluid_{&database_};
};

TEST_F(KelmorTdb, IdealPropertiesMatchTheNasaGlennPolynomials) {
  struct Case {
    const char* formula;
    const char* phase;
    double t;  // [K]
    const NasaPolynomial& nasa;
  };
  // The polynomial is chosen by hand to suit the temperature: graphite at 1000 K takes the set
  // starting at 600 K, iron the one starting at 800 K. A new case needs the set whose interval
  // contains its temperature.
  const Case cases[] = {
      {"H2O", "(g)", 298.15, kH2OGas200},      {"H2O", "(g)", 1000, kH2OGas200},
      {"H2O", "(g)", 2000, kH2OGas1000},       {"CO2", "(g)", 298.15, kCO2Gas200},
      {"CO2", "(g)", 1000, kCO2Gas200},        {"CO2", "(g)", 2000, kCO2Gas1000},
      {"O2", "(g)", 298.15, kO2Gas200},        {"O2", "(g)", 1000, kO2Gas200},
      {"O2", "(g)", 2000, kO2Gas1000},         {"C", "(s)", 298.15, kGraphite200},
      {"C", "(s)", 1000, kGraphite600},        {"C", "(s)", 2000, kGraphite600},
      {"Fe", "(s)", 298.15, kIronAlpha200},    {"Fe", "(s)", 1000, kIronAlpha800},
      {"H2O", "(l)", 298.15, kWaterLiquid273},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.formula) + c.phase + " " + std::to_string(c.t) + " K");
    const int index = Dataset(c.formula, c.phase, c.t);
    TStateFnRec rec;
    ASSERT_TRUE(StateFunctions(database_, fluid_, index, fmIdealGas, rec, c.t, 1));
    EXPECT_EQ(rec.Status, sfIdeal);
    EXPECT_EQ(rec.Z, 1);
    // A relative bound, as Cp varies widely between substances. For steam at 298.15 K the
    // polynomial gives about 33.6 J/(mol K), which allows a deviation of 0.17.
    EXPECT_NEAR(rec.Cp, c.nasa.Cp(c.t), 0.005 * c.nasa.Cp(c.t));
    EXPECT_NEAR(rec.H, c.nasa.H(c.t), 50);
    EXPECT_NEAR(rec.S, c.nasa.S(c.t), 0.1);
    // The bound follows from G = H - T S: 50 J/mol from H plus T times the 0.1 allowed for S. At
    // 2000 K that makes 250 J/mol.
    EXPECT_NEAR(rec.G, c.nasa.H(c.t) - c.t * c.nasa.S(c.t), 50 + 0.1 * c.t);
  }
}

TEST_F(KelmorTdb, GasEntropyFallsByRLnPWhileEnthalpyStays) {
  for (const char* formula : {"H2O", "CO2", "O2"}) {
    const int index = Dataset(formula, "(g)", 1000);
    TStateFnRec one, ten;
    ASSERT_TRUE(StateFunctions(database_, fluid_, index, fmIdealGas, one, 1000, 1));
    ASSERT_TRUE(StateFunctions(database_, fluid_, index, fmIdealGas, ten, 1000, 10));
    // The window from 19.1435 to 19.1445 admits R between about 8.3139 and 8.31435, so a database
    // using 8.3145 would not pass.
    EXPECT_NEAR(one.S - ten.S, 19.144, 5e-4) << formula;  // R ln 10 [J/(mol K)]
    EXPECT_EQ(one.H, ten.H) << formula;
    // With H unchanged, G rises by T times the loss of S. The bound of 0.5 is the 5e-4 allowed for
    // S multiplied by 1000 K.
    EXPECT_NEAR(ten.G - one.G, 1000 * 19.144, 0.5) << formula;
  }
  // Condensed phases have no pressure term.
  const int graphite = Dataset("C", "(s)", 1000);
  TStateFnRec one, ten;
  StateFunctions(database_, fluid_, graphite, fmIdealGas, one, 1000, 1);
  StateFunctions(database_, fluid_, graphite, fmIdealGas, ten, 1000, 10);
  EXPECT_EQ(one.S, ten.S);
}

// A tiny database, one dataset per behaviour. Columns: n, Substance, Phase, T[K]>, T[K]<,
// To, Ho, So, a to f, Tc, Pc, w, Mol-Definition, Descr., Ref., Time, Comment.
class SmallTdb : public ::testing::Test {
 protected:
  // The values are dataset indices. The header line takes index 0, so the first substance is 1,
  // and the order here must match the rows in SetUpTestSuite.
  enum Row {
    kCO2 = 1,    // gas with full critical data
    kCH4,        // gas with Tc and Pc but no acentric factor
    kWater,      // liquid with critical data
    kEmpirical,  // "[<hgt>]" gas with critical data
    kSalt,       // solid whose "Tc" is its melting point
    kMercury,    // liquid without critical data
    kNoTRef,     // no reference temperature
  };
  static void SetUpTestSuite() {
    // Adjacent literals join into one tab-separated row, so a lost tab moves the following values
    // into the wrong columns. An empty field differs from a zero: methane leaves w empty, and row
    // 7 leaves To empty while row 4 has To = 0.
    const char* rows[] = {
        "n\tSubstance\tPhase\tT[K]>\tT[K]<\tTo [K]\tHo [J/mol]\tSo [J/mol K]\ta\tb\tc\td\te\tf"
        "\tTc [K]\tPc [bar]\tw\tMol-Definition\tDescr.\tRef.\tTime\tComment",
        "1\tCO2\t(g)\t200\t6000\t298.15\t-393510\t213.785\t30\t10\t-0.5\t2\t0.05\t-0.3"
        "\t304.13\t73.77\t0.224\tC1O2\tCarbon dioxide\t[test]\t\t",
        "2\tCH4\t(g)\t200\t6000\t298.15\t-74600\t186.37\t35.7\t12\t-0.2\t5\t0\t0"
        "\t190.56\t45.99\t\tC1H4\tMethane\t[test]\t\t",
        "3\tH2O\t(l)\t273.15\t647\t298.15\t-285830\t69.95\t75.3\t0\t0\t0\t0\t0"
        "\t647.14\t220.64\t0.344\tH2O1\tWater\t[test]\t\t",
        "4\tHGT\t(g)\t300\t1500\t0\t0\t0\t-1000\t30\t0.01\t-2000\t-150\t-0.005"
        "\t304.13\t73.77\t0.224\tC1O2\tEmpirical\t[<hgt>] fit\t\t",
        "5\tNaCl\t(s)\t298.15\t1074\t298.15\t-411120\t72.11\t45.94\t16.32\t0\t0\t0\t0"
        "\t1074\t1\t\tNa1Cl1\tSodium chloride\t[test]\t\t",
        "6\tHg\t(l)\t234.3\t630\t298.15\t0\t75.9\t28\t0\t0\t0\t0\t0"
        "\t0\t0\t\tHg1\tMercury\t[test]\t\t",
        "7\tBad\t(g)\t298.15\t1000\t\t0\t100\t29\t0\t0\t0\t0\t0\t0\t0\t\tX1\tNo To\t[test]\t\t",
    };
    std::string text;
    for (const char* row : rows) text += std::string(row) + "\r\n";
    // The count includes the header: 1 + 7 rows = 8.
    ASSERT_EQ(database_.ReadDatabaseText(text), 8);
  }
  // The shared database outlives a test, so a gas constant replaced by one test is put back before
  // the next. The message log is emptied too, because some tests count its entries.
  void SetUp() override {
    database_.SetGasConstant(kDefaultGasConstant);
    AplMsg().Clear();
  }
  void TearDown() override { AplMsg().Clear(); }

  // Starts from a fresh record on every call, so nothing is carried over from an earlier one. Pass
  // expect = false where a refusal is wanted. The check is an EXPECT because the ASSERT macros
  // cannot be used in a function that returns a value.
  TStateFnRec Run(int index, TFluidModel model, double t, double p, bool expect = true) {
    TStateFnRec rec;
    EXPECT_EQ(StateFunctions(database_, fluid_, index, model, rec, t, p), expect)
        << index << " model " << model << " " << t << " K " << p << " bar";
    return rec;
  }

  static inline KelmorDatabase database_;
  RealGasModels fluid_{&database_};
};

// At T = To the integrals of Cp and Cp/T vanish and at 1 bar ln p is 0, so Ho and So must return
// unchanged whatever the coefficients a to f are.
TEST_F(SmallTdb, AtTheReferenceTemperatureTheReferenceValuesComeBack) {
  const TStateFnRec rec = Run(kCO2, fmIdealGas, 298.15, 1);
  EXPECT_EQ(rec.Status, sfIdeal);
  EXPECT_EQ(rec.Z, 1);
  EXPECT_DOUBLE_EQ(rec.H, -393510);
  EXPECT_DOUBLE_EQ(rec.S, 213.785);
  EXPECT_DOUBLE_EQ(rec.G, -393510 - 298.15 * 213.785);
  EXPECT_EQ(rec.HRes, 0);
}

TEST_F(SmallTdb, RealGasResidualsAreAddedAndZReported) {
  const TStateFnRec ideal = Run(kCO2, fmIdealGas, 400, 50);
  const TStateFnRec pr = Run(kCO2, fmPengRobinson, 400, 50);
  EXPECT_EQ(pr.Status, sfGasEquation);
  EXPECT_NEAR(pr.Z, 0.8997, 5e-5);
  EXPECT_EQ(pr.Cp, ideal.Cp);
  EXPECT_DOUBLE_EQ(pr.H, ideal.H + pr.HRes);
  EXPECT_DOUBLE_EQ(pr.S, ideal.S + pr.SRes);
  EXPECT_DOUBLE_EQ(pr.G, ideal.G + pr.GRes);
  EXPECT_LT(pr.GRes, 0);  // fugacity below pressure: RT ln(phi) at Z = 0.9
  // fluid_ still holds the Peng-Robinson results here. These two checks must stay ahead of the
  // next Run, which overwrites them.
  EXPECT_EQ(fluid_.VaporRoot, pr.Z);
  EXPECT_EQ(fluid_.HRes, pr.HRes);

  const TStateFnRec grk = Run(kCO2, fmGeneralizedRK, 400, 50);
  EXPECT_EQ(grk.Status, sfGasEquation);
  EXPECT_EQ(grk.Z, fluid_.Z);
  EXPECT_NEAR(grk.Z, 0.897, 0.01);
}

// Water at 298.15 K is far below its Tc of 647.14 K, so the equation of state has a separate
// liquid root, and the record reports that root as Z instead of the vapour one.
TEST_F(SmallTdb, LiquidRootGivesTheLiquidVolume) {
  const TStateFnRec rec = Run(kWater, fmPengRobinson, 298.15, 1);
  EXPECT_EQ(rec.Status, sfLiquidRoot);
  EXPECT_EQ(rec.Z, fluid_.LiquidRoot);
  // The member is in m³/mol. The 21.2 is what the equation yields, well above the roughly 18.07
  // cm³/mol of real water, so it must not be corrected towards the measured value. It corresponds
  // to Z of about 0.00086 at 1 bar.
  EXPECT_NEAR(fluid_.LiquidMolarVolume * 1e6, 21.2, 0.1);  // [cm³/mol]
  EXPECT_NE(rec.HRes, 0);
  // Models up to 3 leave a liquid ideal.
  for (TFluidModel model : {fmIdealGas, fmVanDerWaals, fmGeneralizedRK}) {
    const TStateFnRec ideal = Run(kWater, model, 298.15, 1);
    EXPECT_EQ(ideal.Status, sfIdeal);
    EXPECT_EQ(ideal.Z, 1);
    EXPECT_EQ(ideal.HRes, 0);
  }
}

TEST_F(SmallTdb, MissingAcentricFactorTurnsModelsFiveAndSixIntoThree) {
  const TStateFnRec three = Run(kCH4, fmGeneralizedRK, 250, 30);
  EXPECT_EQ(three.Status, sfGasEquation);
  // Shows that model 3 really departs from the ideal gas; if Z were 1 throughout, the equalities
  // below would prove little.
  EXPECT_LT(three.Z, 0.98);
  for (TFluidModel model : {fmSoaveRK, fmPengRobinson}) {
    const TStateFnRec rec = Run(kCH4, model, 250, 30);
    EXPECT_EQ(rec.Status, sfGasEquation);
    EXPECT_EQ(rec.Z, three.Z);
    EXPECT_EQ(rec.G, three.G);
  }
  // The flag describes the latest call, here methane. The carbon dioxide run on the same object
  // then shows that a missing factor does not stick.
  EXPECT_FALSE(fluid_.OmegaGiven);
  Run(kCO2, fmPengRobinson, 400, 50);
  EXPECT_TRUE(fluid_.OmegaGiven);
  EXPECT_EQ(fluid_.Omega, 0.224);
}

// Water is tried 1 K above its Tc and salt 1 K above the melting point stored in that column. The
// refusal holds for the ideal model as well and leaves H, S and G at 0. Mercury passes at 5000 K
// although its row ends at 630 K, so StateFunctions itself does not enforce the range of the
// dataset.
TEST_F(SmallTdb, CondensedPhasesAboveTheirCriticalTemperatureAreRefused) {
  for (TFluidModel model : {fmIdealGas, fmGeneralizedRK, fmPengRobinson}) {
    TStateFnRec rec = Run(kWater, model, 648.14, 300, false);
    EXPECT_EQ(rec.Status, sfAboveCritical);
    EXPECT_EQ(rec.H, 0);
    EXPECT_EQ(rec.G, 0);
    rec = Run(kSalt, model, 1075, 1, false);
    EXPECT_EQ(rec.Status, sfAboveCritical);
    EXPECT_EQ(rec.S, 0);
  }
  // Without critical data a liquid is never refused.
  EXPECT_EQ(Run(kMercury, fmPengRobinson, 5000, 1).Status, sfIdeal);
  // The limit itself is still accepted: 1074 K equals the stored value and is not above it. The
  // solid stays ideal although a real-gas model was asked for.
  EXPECT_EQ(Run(kSalt, fmPengRobinson, 1074, 1).Status, sfIdeal);
}

TEST_F(SmallTdb, InvalidInputIsRefused) {
  struct Case {
    int index;
    double t, p;
  };
  // NaN compares false with everything, so a plain test for t <= 0 would let it pass. The index 8
  // is one past the last dataset, as the valid ones run from 0 to 7.
  const Case cases[] = {
      {-1, 300, 1},      {8, 300, 1},  // the number of datasets, header included
      {kCO2, 0, 1},      {kCO2, 300, 0}, {kCO2, 300, -1}, {kCO2, std::nan(""), 1},
      {kNoTRef, 300, 1},  // would give S = infinity
      {0, 300, 1},        // the header has no reference temperature either
  };
  for (const Case& c : cases) {
    const TStateFnRec rec = Run(c.index, fmGeneralizedRK, c.t, c.p, false);
    EXPECT_EQ(rec.Status, sfFailed) << c.index << " " << c.t << " " << c.p;
    EXPECT_EQ(rec.Cp, 0);
    EXPECT_EQ(rec.H, 0);
    EXPECT_EQ(rec.S, 0);
    EXPECT_EQ(rec.G, 0);
  }
  // Refused input leaves the log empty, unlike a model that does not converge, which writes one
  // message.
  EXPECT_TRUE(AplMsg().Entries().empty());
}

// The "[<hgt>]" mark in the reference column changes the meaning of the coefficients: H = a + bT +
// cT² and G = d + eT + fT². At 600 K this gives H = 20600, G = -93800, Cp = 42 and S = 114400 /
// 600 = 190.67. To = 0 is no obstacle here.
TEST_F(SmallTdb, EmpiricalDatasetsGiveHAndGDirectly) {
  const double t = 600;
  for (double p : {1.0, 10.0}) {
    const TStateFnRec rec = Run(kEmpirical, fmGeneralizedRK, t, p);
    EXPECT_EQ(rec.Status, sfGasEquation);
    EXPECT_DOUBLE_EQ(rec.Cp, 30 + 2 * 0.01 * t);
    EXPECT_DOUBLE_EQ(rec.H, -1000 + 30 * t + 0.01 * t * t);
    EXPECT_DOUBLE_EQ(rec.G, -2000 - 150 * t - 0.005 * t * t);
    EXPECT_DOUBLE_EQ(rec.S, (rec.H - rec.G) / t);  // no R ln P, no residual
    // The residual is computed and reported but not added to H, which the exact comparison above
    // shows.
    EXPECT_NE(rec.HRes, 0);
  }
}

// A failed model returns false but still fills the record: H, S and G equal those of the ideal
// run, Z is 1 and the residual is 0. Callers must therefore look at the status or the return
// value, as the numbers alone look plausible.
TEST_F(SmallTdb, UnconvergedRealGasIsReportedAndLeavesTheIdealValues) {
  struct Case {
    int index;
    TFluidModel model;
    double t, p;
  };
  const Case cases[] = {
      {kCO2, fmGeneralizedRK, 250, 50},  // the default model above the vapour pressure
      {kCO2, fmRedlichKwong, 250, 50},
      {kCO2, fmPengRobinson, 250, 50},
      {kWater, fmPengRobinson, 646, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(FluidModelText(c.model)) + " " + std::to_string(c.t) + " K");
    // Cleared for each case, so that exactly one entry can be demanded. The ideal run below must
    // not log anything either.
    AplMsg().Clear();
    const TStateFnRec ideal = Run(c.index, fmIdealGas, c.t, c.p);
    const TStateFnRec rec = Run(c.index, c.model, c.t, c.p, false);
    EXPECT_EQ(rec.Status, sfFailed);
    EXPECT_EQ(rec.Z, 1);
    EXPECT_EQ(rec.HRes, 0);
    EXPECT_EQ(rec.H, ideal.H);
    EXPECT_EQ(rec.S, ideal.S);
    EXPECT_EQ(rec.G, ideal.G);
    ASSERT_EQ(AplMsg().Entries().size(), 1u);
    EXPECT_EQ(AplMsg().Entries()[0].Id, "E:" + std::to_string(kMsgStateFunctionsNotConverged));
    EXPECT_TRUE(AplMsg().Contains("] does not converge at T[K]:"));
  }
  // The log holds just the message of the last case, so water with Peng-Robinson must remain the
  // last entry of the table.
  EXPECT_TRUE(AplMsg().Contains("H2O (l): [Peng-Robinson, Vap. Liq. Eql., 1976]"));
}

TEST_F(SmallTdb, ReplacedGasConstantReachesPressureTermAndResiduals) {
  const TStateFnRec one = Run(kCO2, fmGeneralizedRK, 500, 1);
  const TStateFnRec ten = Run(kCO2, fmGeneralizedRK, 500, 10);
  // The constant is replaced in the database alone, after the first two runs; fluid_ has to pick
  // it up from there.
  database_.SetGasConstant(8.3145);
  const TStateFnRec one_r = Run(kCO2, fmGeneralizedRK, 500, 1);
  const TStateFnRec ten_r = Run(kCO2, fmGeneralizedRK, 500, 10);
  // Subtracting SRes leaves the ideal part, and the difference between 1 and 10 bar cancels So and
  // the Cp integral. What remains is R ln 10, here 8.3145 * 2.302585 = 19.1448.
  EXPECT_NEAR((one_r.S - one_r.SRes) - (ten_r.S - ten_r.SRes), 8.3145 * std::log(10.0), 1e-9);
  EXPECT_NEAR((one.S - one.SRes) - (ten.S - ten.SRes), kR * std::log(10.0), 1e-9);
  // At the same T and p the compressibility factor does not depend on R, so the residual enthalpy
  // scales with R itself.
  EXPECT_NEAR(ten_r.HRes / ten.HRes, 8.3145 / kR, 1e-9);
}

// G = H - T S for every model; Cp = dH/dT of the ideal part (the residual heat capacity
// is not part of Cp).
TEST_F(SmallTdb, StateFunctionsAreConsistent) {
  struct Case {
    int index;
    TFluidModel model;
    double t, p;
  };
  // The empirical row is paired with the ideal model on purpose of the slope below: its H does not
  // contain HRes, so subtracting a residual from it would falsify the derivative.
  const Case cases[] = {
      {kCO2, fmIdealGas, 350, 1},        {kCO2, fmIdealGas, 2500, 20},
      {kCO2, fmVanDerWaals, 350, 20},    {kCO2, fmRedlichKwong, 319.95, 10},
      {kCO2, fmGeneralizedRK, 700, 100}, {kCO2, fmRedlichKwongVLE, 400, 50},
      {kCO2, fmSoaveRK, 400, 50},        {kCO2, fmPengRobinson, 1000, 200},
      {kCH4, fmPengRobinson, 300, 10},   {kWater, fmIdealGas, 350, 1},
      {kWater, fmPengRobinson, 350, 1},  {kEmpirical, fmIdealGas, 900, 1},
      {kSalt, fmIdealGas, 800, 1},       {kMercury, fmSoaveRK, 500, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.index) + " " + std::string(FluidModelText(c.model)) + " " +
                 std::to_string(c.t) + " K " + std::to_string(c.p) + " bar");
    const TStateFnRec rec = Run(c.index, c.model, c.t, c.p);
    EXPECT_NEAR(rec.G, rec.H - c.t * rec.S, 1e-9 * std::fabs(rec.G) + 1e-6);
    const double dt = 0.01;
    const TStateFnRec up = Run(c.index, c.model, c.t + dt, c.p);
    const TStateFnRec low = Run(c.index, c.model, c.t - dt, c.p);
    // A central difference, in which the second-order term cancels; for an H quadratic in T it is
    // exact apart from rounding. The empirical row at 900 K must give 30 + 2 * 0.01 * 900 = 48.
    const double slope = ((up.H - up.HRes) - (low.H - low.HRes)) / (2 * dt);
    EXPECT_NEAR(rec.Cp, slope, 1e-5 * std::fabs(rec.Cp) + 1e-4);
  }
}

TEST(StateFunctions, ProgramInstancesWorkTogether) {
  // The shorthand runs on Database() and RealGas(), whose R follows the database.
  EXPECT_EQ(&RealGas(), &RealGas());
  EXPECT_EQ(RealGas().GasConstant(), Database().DatabaseGasConstant);
  TStateFnRec rec;
  // DatasetCount() is one past the last index whether or not a database has been loaded, so the
  // test does not depend on the state of the shared instances.
  EXPECT_FALSE(StateFunctions(Database().DatasetCount(), fmIdealGas, rec, 300, 1));
  EXPECT_EQ(rec.Status, sfFailed);
}

}  // namespace
}  // namespace kelmor
