/*
 * Drives a PureSubstanceTable the way a user does and checks the grid, captions and logged
 * messages it leaves. Build puts texts into the input boxes and runs ButtonUpdateClick; Cell,
 * Value, Column and PhaseRows then read the result by quantity, through ColumnMap, with row 0
 * holding the headers. Expected numbers come from the dataset state functions, the real gas
 * models, or polynomials coded here. FluidModel and the open database are shared with the table,
 * so a test that depends on a model sets it before Build. A changed unit flag takes effect in the
 * headers and boxes only after Units or WriteHeaders, and in the values after the next update.
 */
#include "substance/core/pure_substance_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "common/data/behaviour_of_system.h"
#include "common/data/element_table.h"
#include "common/data/message_log.h"
#include "common/data/real_gas_models.h"
#include "common/data/testing/program_folder.h"
#include "common/data/text_encoding.h"
#include "common/data/text_tools.h"
#include "common/reaction/tests/dataset_rows.h"
#include "substance/core/tests/pure_substance_fixture.h"

namespace kelmor {
namespace {

// ---- phases ----

TEST_F(PureSubstanceTableTest, WaterTurnsFromIceToLiquidToSteamAtNormalPressure) {
  // Both models must give the same sequence of phases, so the real gas terms may not shift a
  // transition to another row of this 1 K grid.
  for (TFluidModel model : {fmIdealGas, fmGeneralizedRK}) {
    SCOPED_TRACE(model);
    FluidModel = model;
    // 268.15 to 378.15 K in steps of 1 K gives 111 temperatures: 5 of ice up to 272.15, 101 of
    // liquid from 273.15 to 373.15, and 5 of steam from 374.15. The two change rows come on top.
    Build("H2O", "1.01325", "268.15", "1", "378.15");
    std::string phases;  // one letter per row, "c" for a change row
    for (int row = 1; row <= Rows(); ++row) {
      const std::string& phase = Cell(pqPhase, row);
      if (phase == "change") {
        phases += 'c';
        continue;
      }
      // The phase text is "(s)", "(l)" or "(g)", so index 1 is its letter.
      phases += phase[1];
      const double t = Value(pqTP, row);
      const char* expected = t < 273.14 ? "(s)" : t > 373.16 ? "(g)" : "(l)";
      // Rows within 0.01 K of a transition are left out here, because two phases have nearly equal
      // Gibbs energies there. The phase string compared after the loop still counts both of those
      // rows as liquid.
      if (std::fabs(t - 273.15) > 0.01 && std::fabs(t - 373.15) > 0.01) {
        EXPECT_EQ(phase, expected) << t;
      }
    }
    // Ice, liquid and steam, each change marked once, and nothing in between.
    EXPECT_EQ(phases,
              std::string(5, 's') + "c" + std::string(101, 'l') + "c" + std::string(5, 'g'));
    EXPECT_TRUE(Logged("E:994").empty());
    EXPECT_EQ(table_.ErrorCode, peNone);
    EXPECT_TRUE(table_.TableValid);
  }
}

TEST_F(PureSubstanceTableTest, IronRunsThroughItsCrystalFormsAsOneSolidPhase) {
  Build("Fe", "1", "300", "100", "2000");
  Strings expected;
  // 300 to 1800 K makes 16 solid rows. With the change mark and the two liquid rows the table has
  // 19, and a second mark between crystal forms would break the comparison.
  for (int t = 300; t <= 1800; t += 100) expected.push_back("(s) " + std::to_string(t));
  expected.insert(expected.end(), {"change", "(l) 1900", "(l) 2000"});
  EXPECT_EQ(PhaseRows(), expected);
  // Alpha up to 1184 K, gamma above: the forms show in the heat capacity, not as a change.
  EXPECT_GT(Value(pqCp, 8), 50);   // 1000 K, near the Curie point of alpha iron
  // Row n holds 300 + 100 (n - 1) K, so row 10 is 1200 K. This holds only while no change row
  // stands above it, which the comparison of PhaseRows has established.
  EXPECT_LT(Value(pqCp, 10), 35);  // 1200 K, gamma iron
  EXPECT_EQ(table_.WindowStatus[0], "Fe");
  // The status panel shows the formula with its counts written out, so a single atom reads "Fe1",
  // as CO2 reads "C1O2" in a later test.
  EXPECT_EQ(table_.WindowStatus[2], "Fe1");
}

// The table's values are the state functions of the dataset whose range holds T.
TEST_F(PureSubstanceTableTest, ValuesAreTheStateFunctionsOfTheDatasetInRange) {
  struct Case {
    const char* substance;
    const char* first;
    const char* step;
    const char* last;
    TFluidModel model;
  };
  // The ranges are wide so that rows fall into different datasets of a substance, and the models
  // cover ideal gas and cubic equations. CO2 from 300 to 5900 K in steps of 350 K gives 17
  // temperatures.
  const Case cases[] = {
      {"H2O", "250", "25", "1200", fmGeneralizedRK}, {"CO2", "300", "350", "5900", fmIdealGas},
      {"CO2", "300", "350", "5900", fmPengRobinson}, {"Fe", "300", "75", "2500", fmGeneralizedRK},
      {"Ti", "300", "100", "2500", fmIdealGas},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.substance) + " model " + std::to_string(c.model));
    FluidModel = c.model;
    Build(c.substance, "1", c.first, c.step, c.last);
    // Without this the loop over the rows could pass by checking nothing.
    ASSERT_GT(Rows(), 5);
    std::string formula, phase;
    SplitFormulaPhase(c.substance, formula, phase);
    for (int row = 1; row <= Rows(); ++row) {
      // A change row carries a mark and no numbers, so there is nothing to look up for it.
      if (Cell(pqPhase, row) == "change") continue;
      const double t = Value(pqTP, row);
      // The dataset is looked up again from the phase and temperature shown in the row. A row
      // computed from a neighbouring dataset, or labelled with the wrong phase, therefore gives
      // different numbers.
      const int index = Database().FindDataset(formula, Cell(pqPhase, row), t);
      ASSERT_GT(index, 0);
      TStateFnRec rec;
      // The last argument is the pressure and must equal the constant "1" passed to Build, since
      // S, G and the residuals depend on it.
      StateFunctions(index, FluidModel, rec, t, 1);
      const std::pair<int, double> expected[] = {
          {pqCp, rec.Cp}, {pqH, rec.H}, {pqS, rec.S}, {pqG, rec.G}};
      // The cells are rounded text, so values are compared relative to their size and not exactly.
      for (auto [quantity, value] : expected)
        EXPECT_NEAR(Value(quantity, row), value, 1e-7 * std::fabs(value)) << "T " << t;
      // Z and the residual are compared only when the status says that an equation of state was
      // used. The added 1e-9 keeps the tolerance above zero where the residual itself is 0, as for
      // an ideal gas.
      if (rec.Status >= sfGasEquation) {
        EXPECT_NEAR(Value(pqZ, row), rec.Z, 1e-7);
        EXPECT_NEAR(Value(pqGr, row), rec.GRes, 1e-7 * std::fabs(rec.GRes) + 1e-9);
      }
    }
  }
}

// A dataset without reference temperature has no state functions; its zeros must neither
// fill a row nor beat the other phases' Gibbs energies.
TEST_F(PureSubstanceTableTest, DatasetWithoutStateFunctionsGivesNoRow) {
  // The gas is given a high enthalpy so that its Gibbs energy is clearly positive at 600 K: h_ref
  // - T s_ref is 100000 - 600 * 100 = 40000 before the heat capacity terms. A zero taken for the
  // broken liquid's G would then look more stable and hide the gas.
  DatasetRow gas = Row("Xy", "(g)", 200, 1000);
  gas.h_ref = 100000;
  gas.s_ref = 100;
  gas.a = 30;
  DatasetRow liquid = Row("Xy", "(l)", 200, 500);
  liquid.s_ref = 50;
  liquid.a = 40;
  DatasetRow broken = Row("Xy", "(l)", 500, 1000);
  // The zero reference temperature is what leaves this dataset without state functions. It covers
  // 500 to 1000 K, where the good liquid dataset has ended.
  broken.t_ref = 0;
  broken.a = 40;
  folder_.Write("data/Small.tdb", DatabaseText({gas, liquid, broken}));
  // The test stops here if the small database does not open, since rows for Xy can come only from
  // it.
  ASSERT_GT(TDynOprt().SetDatabase(folder_.Path("data/Small.tdb")), 0);

  Build("Xy", "1", "300", "100", "700");
  EXPECT_EQ(PhaseRows(),
            (Strings{"(l) 300", "(l) 400", "(l) 500", "change", "(g) 600", "(g) 700"}));
  // Naming the phase leaves the gas out, and 600 and 700 K lie only in the broken dataset. The
  // grid keeps two rows for the two temperatures but they stay blank, and LastRow 0 says that none
  // was filled.
  Build("Xy(l)", "1", "600", "100", "700");
  EXPECT_EQ(table_.LastRow, 0);
  EXPECT_EQ(Column(pqCp), (Strings{"", ""}));
}

// NASA's 9-coefficient polynomials, from which the example database was fitted: Cp/R, H/RT
// and S/R in T with the integration constants b1 and b2.
struct Nasa9 {
  // a[0] to a[6] are the factors of T^-2 to T^4 in Cp/R. b1 fixes the zero of enthalpy and b2 that
  // of entropy; neither enters Cp.
  double a[7];
  double b1, b2;
};
// The gas constant that belongs to these polynomials. It is kept apart from DatabaseGasConstant,
// which the volume checks use, because the two need not agree in the last digits.
constexpr double kNasaR = 8.31451;  // [J/(mol K)]

// The plain sum in powers of T, times R, in J/(mol K). NasaH and NasaS are integrals of this sum,
// so a changed term here has to be changed in both of them.
double NasaCp(const Nasa9& n, double t) {
  const double* a = n.a;
  return kNasaR * (a[0] / (t * t) + a[1] / t + a[2] + a[3] * t + a[4] * t * t + a[5] * t * t * t +
                   a[6] * t * t * t * t);
}
// The integral of Cp over T, written as R T times a dimensionless sum. The a[1]/T term integrates
// to a logarithm, and b1/T multiplied by R T leaves the constant R b1.
double NasaH(const Nasa9& n, double t) {
  const double* a = n.a;
  return kNasaR * t *
         (-a[0] / (t * t) + a[1] * std::log(t) / t + a[2] + a[3] * t / 2 + a[4] * t * t / 3 +
          a[5] * t * t * t / 4 + a[6] * t * t * t * t / 5 + n.b1 / t);
}
// The integral of Cp/T. Here the constant term a[2] yields the logarithm, the T^-2 term becomes
// -a[0]/(2 T^2), and b2 is added unscaled as the integration constant.
double NasaS(const Nasa9& n, double t) {
  const double* a = n.a;
  return kNasaR * (-a[0] / (2 * t * t) - a[1] / t + a[2] * std::log(t) + a[3] * t +
                   a[4] * t * t / 2 + a[5] * t * t * t / 3 + a[6] * t * t * t * t / 4 + n.b2);
}

TEST_F(PureSubstanceTableTest, PropertiesFollowTheNasaPolynomialsWithinTheData) {
  const Nasa9 ice = {{-4.026777480e5, 2.747887946e3, 5.738336630e1, -8.267915240e-1, 4.413087980e-3,
                      -1.054251164e-5, 9.694495970e-9},
                     -5.530314990e4,
                     -1.902572063e2};
  // The terms of this set are huge and cancel: at 300 K the first three are about 14737, -81610
  // and 187943, while Cp/R comes out near 9. Shortening any coefficient would spoil the result.
  const Nasa9 water = {{1.326371304e9, -2.448295388e7, 1.879428776e5, -7.678995050e2, 1.761556813e0,
                        -2.151167128e-3, 1.092570813e-6},
                       1.101760476e8,
                       -9.779700970e5};
  const Nasa9 steam = {{-3.947960830e4, 5.755731020e2, 9.317826530e-1, 7.222712860e-3,
                        -7.342557370e-6, 4.955043490e-9, -1.336933246e-12},
                       -3.303974310e4,
                       1.724205775e1};
  const Nasa9 co2 = {{1.176962419e5, -1.788791477e3, 8.291523190e0, -9.223156780e-5, 4.863676880e-9,
                      -1.891053312e-12, 6.330036590e-16},
                     -3.908350590e4,
                     -2.652669281e1};
  const Nasa9 gamma_iron = {{1.442428576e9, -5.335491340e6, 8.052828000e3, -6.303089630e0,
                             2.677273007e-3, -5.750045530e-7, 4.718611960e-11},
                            3.264264250e7,
                            -5.508852170e4};
  struct Case {
    const char* substance;
    double t;  // [K], inside the NASA interval
    const Nasa9* nasa;
    const char* phase;  // the stable phase there
  };
  // H2O at 320 K is asked for as "(g)" because at 1 bar the liquid is the stable phase there, and
  // plain "H2O" would return the liquid row. The other cases leave the choice of phase to the
  // table.
  const Case cases[] = {
      {"H2O", 230, &ice, "(s)"},      {"H2O", 300, &water, "(l)"}, {"H2O", 360, &water, "(l)"},
      {"H2O(g)", 320, &steam, "(g)"}, {"H2O", 500, &steam, "(g)"}, {"H2O", 950, &steam, "(g)"},
      {"CO2", 1500, &co2, "(g)"},     {"CO2", 4500, &co2, "(g)"},  {"Fe", 1400, &gamma_iron, "(s)"},
  };
  FluidModel = fmIdealGas;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.substance) + " at " + std::to_string(c.t));
    // Equal first and last values give a table of exactly one row, so row 1 is the wanted
    // temperature.
    const std::string t = FloatToText8(c.t);
    Build(c.substance, "1", t, "1", t);
    ASSERT_EQ(Rows(), 1);
    EXPECT_EQ(Cell(pqPhase, 1), c.phase);
    const double cp = NasaCp(*c.nasa, c.t), h = NasaH(*c.nasa, c.t), s = NasaS(*c.nasa, c.t);
    // The database is a fit to the polynomials, so the limits are those of a fit: 0.2 % of Cp, 0.5
    // J/mol in H and G, and 0.002 J/(mol K) in S.
    EXPECT_NEAR(Value(pqCp, 1), cp, 0.002 * cp);
    EXPECT_NEAR(Value(pqH, 1), h, 0.5);
    EXPECT_NEAR(Value(pqS, 1), s, 0.002);
    EXPECT_NEAR(Value(pqG, 1), h - c.t * s, 0.5);
  }
}

// ---- real fluids ----

TEST_F(PureSubstanceTableTest, GasZAndVolumeFollowTheRealGasModel) {
  // 300 K is just below the critical temperature of 304.12 K, where Z departs strongly from 1. The
  // database has no liquid CO2, so all four rows up to 70 bar are gas and no change row shifts
  // them.
  FluidModel = fmGeneralizedRK;
  Build("CO2", "300", "10", "20", "70", psPressureTable);
  ASSERT_EQ(Column(pqTP), (Strings{"10", "30", "50", "70"}));
  const double r = Database().DatabaseGasConstant;
  // Starts at the ideal gas value, so the first row must already lie below it. After the loop it
  // holds Z at 70 bar, which the checks per gram and for density use for row 4.
  double previous_z = 1;
  for (int row = 1; row <= Rows(); ++row) {
    const double p = Value(pqTP, row);
    const double z = RealGas().CompressibilityFactor(fmGeneralizedRK, 300, 304.12, p, 73.74, 0.225);
    EXPECT_NEAR(Value(pqZ, row), z, 1e-7) << p;
    EXPECT_LT(z, previous_z);  // more and more compressed
    previous_z = z;
    // V = Z R T / P in m³/mol; the factor 1e5 turns bar into Pa.
    EXPECT_NEAR(Value(pqV, row), z * r * 300 / (p * 1e5), 1e-7 * Value(pqV, row));
    EXPECT_LT(Value(pqHr, row), 0);  // attraction: below the ideal gas enthalpy
  }

  // Per gram, then as density [g/m³].
  table_.MassUnit = pmGram;
  table_.WriteHeaders();
  table_.ButtonUpdateClick();
  const double m = Periodica().MolarMass("C1O2");
  // Dividing the molar volume by the molar mass in g/mol gives m³/g, the unit that MassUnit pmGram
  // asks for.
  const double v_per_gram = previous_z * r * 300 / (70e5) / m;
  EXPECT_NEAR(Value(pqV, 4), v_per_gram, 1e-7 * v_per_gram);
  table_.MnuDens = true;
  table_.WriteHeaders();
  table_.ButtonUpdateClick();
  // The density is the reciprocal of the volume per gram. Its tolerance is 1e-6 of the value,
  // wider than for the volume itself.
  EXPECT_NEAR(Value(pqV, 4), 1 / v_per_gram, 1e-6 / v_per_gram);
  EXPECT_EQ(Cell(pqV, 0), "1/V [g/m³]");
}

TEST_F(PureSubstanceTableTest, LiquidVolumeIsTheCubicsLiquidRoot) {
  FluidModel = fmPengRobinson;
  Build("H2O", "1", "280", "20", "360");
  ASSERT_EQ(Rows(), 5);
  for (int row = 1; row <= Rows(); ++row) {
    ASSERT_EQ(Cell(pqPhase, row), "(l)");
    const double t = Value(pqTP, row);
    // A separate model object solves the same cubic, so the table's own state is not used to check
    // itself. The acentric factor and the liquid mode must be set before CubicResiduals, which
    // then leaves the liquid root and volume in the object.
    RealGasModels fluid(&Database());
    fluid.Omega = 0.344;
    fluid.OmegaGiven = true;
    fluid.Mode = rmLiquid;
    // The arguments are the model, T, the critical temperature, the pressure in bar and the
    // critical pressure in bar.
    ASSERT_TRUE(fluid.CubicResiduals(fmPengRobinson, t, 647.14, 1, 220.64));
    EXPECT_NEAR(Value(pqZ, row), fluid.LiquidRoot, 1e-7 * fluid.LiquidRoot);
    EXPECT_NEAR(Value(pqV, row), fluid.LiquidMolarVolume, 1e-7 * fluid.LiquidMolarVolume);
    // A liquid's volume, not a gas's: between 15 and 30 cm³/mol.
    EXPECT_GT(Value(pqV, row), 15e-6);
    EXPECT_LT(Value(pqV, row), 30e-6);
  }
  // Ideal gas model: condensed phases show no Z, V or residuals.
  FluidModel = fmIdealGas;
  table_.ButtonUpdateClick();
  // The cells hold a single blank, not an empty text: the row is filled, but these quantities have
  // no value. Rows that were left out or emptied show "" instead.
  for (int q : {pqZ, pqV, pqHr, pqSr, pqGr}) EXPECT_EQ(Cell(q, 1), " ");
}

// ---- pressure tables ----

TEST_F(PureSubstanceTableTest, RisingPressureCondensesSteamWithoutAnExtrapolationError) {
  FluidModel = fmIdealGas;
  // 0.5 to 2 bar in steps of 0.25 makes 7 pressures, and the change mark is the eighth row. At
  // 373.15 K the saturation pressure is near 1 bar, so both phases occur within the range.
  Build("H2O", "373.15", "0.5", "0.25", "2", psPressureTable);
  const Strings rows = PhaseRows();
  ASSERT_EQ(rows.size(), 8u);
  EXPECT_EQ(rows.front(), "(g) 0.5");
  EXPECT_EQ(rows.back(), "(l) 2");
  EXPECT_EQ(std::count(rows.begin(), rows.end(), "change"), 1);
  EXPECT_TRUE(Logged("E:994").empty());
  EXPECT_TRUE(Logged("I:998").empty());  // gas to liquid gives no boiling point estimate
}

// ---- ranges, steps and row counts ----

TEST_F(PureSubstanceTableTest, RangesAndStepsAreCorrected) {
  // In const_t and const_p a negative number means that this constant is not checked, because a
  // table has only one of the two.
  struct Case {
    const char* name;
    int mode;
    const char *constant, *first, *step, *last;
    Strings tp;               // the T or P column
    double const_t, const_p;  // the constants afterwards: T [K] of a pressure table, P [bar]
  };
  // The number of steps is the range divided by the step, rounded, with a half going to the even
  // number. (350 - 300) / 20 = 2.5 becomes 2, so the rows end at 340; rounding up would add 360,
  // beyond the end. An end below the start leaves only the first row.
  const Case cases[] = {
      {"temperature step 0 becomes 100 K",
       psTemperatureTable,
       "1",
       "300",
       "0",
       "500",
       {"300", "400", "500"},
       -1,
       1},
      {"negative temperature step",
       psTemperatureTable,
       "1",
       "300",
       "-5",
       "500",
       {"300", "400", "500"},
       -1,
       1},
      {"end below start", psTemperatureTable, "1", "400", "25", "300", {"400"}, -1, 1},
      {"halves round to even",
       psTemperatureTable,
       "1",
       "300",
       "20",
       "350",
       {"300", "320", "340"},
       -1,
       1},
      {"pressure 0 becomes 1 bar",
       psTemperatureTable,
       "0",
       "300",
       "100",
       "400",
       {"300", "400"},
       -1,
       1},
      {"pressure step 0 becomes 1 bar",
       psPressureTable,
       "300",
       "1",
       "0",
       "3",
       {"1", "2", "3"},
       300,
       -1},
      {"negative pressure step", psPressureTable, "300", "1", "-1", "3", {"1", "2", "3"}, 300, -1},
      {"first pressure 0 becomes 1 bar",
       psPressureTable,
       "300",
       "0",
       "1",
       "2",
       {"1", "2"},
       300,
       -1},
      {"end pressure below start", psPressureTable, "300", "5", "1", "2", {"5"}, 300, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Build("CO2", c.constant, c.first, c.step, c.last, c.mode);
    EXPECT_EQ(table_.ErrorCode, peNone);
    EXPECT_EQ(Column(pqTP), c.tp);
    if (c.const_t > 0) {
      EXPECT_DOUBLE_EQ(table_.ConstT, c.const_t);
    }
    // The constant must also reach the calculation: with an entered pressure of 0 the volume of
    // the first row has to be that at the corrected 1 bar.
    if (c.const_p > 0) {
      EXPECT_DOUBLE_EQ(table_.ConstP, c.const_p);
      // The gas volume of the first row is taken at that pressure.
      EXPECT_NEAR(
          Value(pqV, 1),
          Value(pqZ, 1) * Database().DatabaseGasConstant * Value(pqTP, 1) / (c.const_p * 1e5),
          1e-9);
    }
  }
}

TEST_F(PureSubstanceTableTest, RowCountIsBoundedWhateverTheStep) {
  // The first range asks for about 1e21 steps, more than a 64-bit integer holds. The second asks
  // for 1e600, which is infinite in a double. The count therefore has to be limited before it is
  // converted to an integer, and kPSubstMaxRows includes the header row.
  const auto start = std::chrono::steady_clock::now();
  Build("CO2", "1", "300", "1e-12", "1e9");
  EXPECT_EQ(Rows(), kPSubstMaxRows - 1);
  Build("CO2", "300", "1", "1e-300", "1e300", psPressureTable);
  EXPECT_EQ(Rows(), kPSubstMaxRows - 1);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
}

// No substance has properties at or below 0 K: such a temperature is refused, naming its
// box, and no row of the table before stays.
TEST_F(PureSubstanceTableTest, TemperaturesAtAndBelowZeroKelvinAreRefused) {
  struct Case {
    int mode;
    const char *constant, *first, *last, *error;
  };
  // A last temperature of -1 is refused, although an end that is merely below the start is
  // accepted and gives one row. In the last case the constant of a pressure table is the
  // temperature, so the message names that box.
  const Case cases[] = {
      {psTemperatureTable, "1", "0", "300", "T1 [K] is irregular: not above 0 K !"},
      {psTemperatureTable, "1", "-50", "300", "T1 [K] is irregular: not above 0 K !"},
      {psTemperatureTable, "1", "300", "-1", "T2 [K] is irregular: not above 0 K !"},
      {psPressureTable, "0", "1", "2", "T [ K ] is irregular: not above 0 K !"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    // A good table is built first in the same mode, so that there are rows to remove. The blank
    // cells below then show that the refusal emptied the grid.
    Build("H2O", c.mode == psPressureTable ? "300" : "1", "300", "100", "500", c.mode);
    ASSERT_EQ(table_.ErrorCode, peNone);
    Build("H2O", c.constant, c.first, "100", c.last, c.mode);
    EXPECT_EQ(table_.ErrorCode, peIrregularInput);
    EXPECT_EQ(table_.ErrorText, c.error);
    EXPECT_EQ(table_.FrameStatus[2], c.error);
    for (int row = 1; row <= Rows(); ++row)
      for (int col = 0; col < kPSubstColumnCount; ++col) EXPECT_EQ(table_.SGT.Cell(col, row), "");
  }
}

TEST_F(PureSubstanceTableTest, InsertsOneRowAt25CelsiusOnlyWhereTheStepsPassOverIt) {
  table_.MnuTempC = true;
  Units();
  struct Case {
    bool insert;
    const char *first, *last;
    Strings tp;
  };
  // From 10 to 100 °C in steps of 25, 90 / 25 = 3.6 rounds to 4 steps, so the rows run to 110 and
  // 25 goes between 10 and 35. From 10 to 20, 0.4 rounds to 0 steps; the single row does not pass
  // 25 and nothing is inserted.
  const Case cases[] = {
      {true, "10", "100", {"10", "25", "35", "60", "85", "110"}},
      // The steps land on 25 °C: nothing to insert, and no step beyond the end.
      {true, "0", "100", {"0", "25", "50", "75", "100"}},
      {false, "10", "100", {"10", "35", "60", "85", "110"}},
      {true, "10", "20", {"10"}},
      {true, "10", "30", {"10", "25", "35"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.first) + " to " + c.last);
    table_.InsertTref = c.insert;
    Build("CO2", "1", c.first, "25", c.last);
    EXPECT_EQ(Column(pqTP), c.tp);
  }
  table_.InsertTref = true;
  // 25 to 500 °C in steps of 25 is 20 rows. A first row that is already at 25 °C must not be
  // doubled.
  Build("CO2", "1", "25", "25", "500");
  EXPECT_EQ(Rows(), 20);
  EXPECT_EQ(Cell(pqTP, 1), "25");
}

// ---- failures ----

// The ranges stay as they were; the table of the input before empties, since its rows
// would pass for the input refused.
TEST_F(PureSubstanceTableTest, IrregularInputKeepsTheRangesAndEmptiesTheTable) {
  Build("CO2", "1", "300", "100", "500");
  // A copy, because the update changes the grid in place. Only its header row is compared later.
  const StringGrid before = table_.SGT;
  const double t1 = table_.RangeT1, dt = table_.RangeDT, p = table_.ConstP;
  struct Case {
    // A pointer to the input box that the case spoils, so one loop can put a bad text into each of
    // the four in turn.
    std::string PureSubstanceTable::*edit;
    const char* text;
    const char* message;
  };
  // The texts cover a word, an empty box, a number too large for a double and a number with a
  // blank inside.
  const Case cases[] = {
      {&PureSubstanceTable::ETP, "abc", "P [bar] is irregular !"},
      {&PureSubstanceTable::EditV1, "", "T1 [K] is irregular !"},
      {&PureSubstanceTable::EditdV, "1e999", "dT [K] is irregular !"},
      {&PureSubstanceTable::EditV2, "5 0", "T2 [K] is irregular !"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    table_.ETP = "1";
    // The other boxes hold valid texts that differ from the accepted 300 and 100. Had the update
    // taken over any of them before it met the bad box, RangeT1 or RangeDT would show it.
    table_.EditV1 = "200";
    table_.EditdV = "10";
    table_.EditV2 = "900";
    table_.*c.edit = c.text;
    table_.ButtonUpdateClick();
    EXPECT_EQ(Logged("E:591"), Strings{c.message});
    EXPECT_EQ(table_.ErrorCode, peIrregularInput);
    EXPECT_EQ(table_.FrameStatus[2], c.message);
    EXPECT_EQ(table_.WindowCaption, "");
    EXPECT_FALSE(table_.TableValid);
    for (int col = 0; col < before.ColCount(); ++col) {
      EXPECT_EQ(table_.SGT.Cell(col, 0), before.Cell(col, 0));
      for (int row = 1; row < table_.SGT.RowCount(); ++row)
        EXPECT_EQ(table_.SGT.Cell(col, row), "");
    }
    EXPECT_EQ(table_.RangeT1, t1);
    EXPECT_EQ(table_.RangeDT, dt);
    EXPECT_EQ(table_.ConstP, p);
  }
}

TEST_F(PureSubstanceTableTest, MissingSubstanceLeavesNoRowsOfTheOldOne) {
  int redraws = 0;
  // Counts the calls made after a failed update. The good builds in the loop must not add to it,
  // hence 3 at the end for three failures.
  table_.OnErrorFinished = [&] { ++redraws; };
  struct Case {
    const char* substance;
    const char* id;
    const char* message;
    int error;
  };
  // A name of blanks only counts as no substance. "CO2 (l)" names a substance that exists in a
  // phase that does not, and the message shows it without the blank.
  const Case cases[] = {
      {"  ", "E:891", "No valid substance given", peNoSubstance},
      {"Xx", "E:805", "Data of Xx do not exist in the database", peNoDataset},
      {"CO2 (l)", "E:805", "Data of CO2(l) do not exist in the database", peNoDataset},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.substance);
    Build("CO2", "1", "300", "100", "500");
    ASSERT_EQ(Rows(), 3);
    Build(c.substance, "1", "300", "100", "500");
    EXPECT_EQ(Logged(c.id), Strings{c.message});
    EXPECT_EQ(table_.ErrorCode, c.error);
    EXPECT_FALSE(table_.TableValid);
    EXPECT_EQ(table_.ChartCaption, "Graphic [Pure Subsatance]");
    for (int row = 1; row <= Rows(); ++row)
      for (int col = 0; col < kPSubstColumnCount; ++col)
        EXPECT_EQ(table_.SGT.Cell(col, row), "") << row << " " << col;
  }
  EXPECT_EQ(redraws, 3);
  // Failed names do not enter the history, and CO2, built three times, is listed once.
  EXPECT_EQ(table_.History, Strings{"CO2"});
}

// ---- notes for rows without a value ----

TEST_F(PureSubstanceTableTest, WithoutExtrapolationRowsOutsideTheDataAreLeftOutWithOneNote) {
  table_.CBex = false;
  table_.CBexChange();
  ASSERT_FALSE(TDynOprt().Extrapolation);
  // A gas-only substance first: its phases must not narrow the next substance's range.
  Build("CO2", "1", "100", "50", "300");
  // Of 100, 150, 200, 250 and 300 K only the last lies within the data from 298.15 K on. The rows
  // left out take no space in the grid, and the single note names the first of them.
  EXPECT_EQ(Column(pqTP), (Strings{"300"}));
  EXPECT_EQ(Logged("I:899"), Strings{"T:100 [ K ]; Extrapolation disabled. dataset interval: "
                                     "298.15 <T [ K ]< 6000"});

  Build("H2O", "1", "100", "25", "175");
  // When no temperature can be computed the grid keeps its four rows, all blank. LastRow, not the
  // row count, tells that the table is empty.
  EXPECT_EQ(Column(pqTP), (Strings{"", "", "", ""}));
  EXPECT_EQ(table_.LastRow, 0);
  EXPECT_EQ(Logged("I:899"),
            Strings{"T:100 [ K ]; Extrapolation disabled. dataset interval: 200 <T [ K ]< 6000"});
}

TEST_F(PureSubstanceTableTest, GivenLiquidAboveItsCriticalTemperatureIsNotedOnce) {
  // The range asks for 600 to 700 K in five steps of temperature. 650, 675 and 700 K lie above Tc,
  // so two rows remain and the three left out share one note.
  Build("H2O(l)", "250", "600", "25", "700");
  EXPECT_EQ(PhaseRows(), (Strings{"(l) 600", "(l) 625"}));
  EXPECT_EQ(Logged("I:899"), Strings{"H2O (l) can not exist at T [ K ]> Tc =647.14"});
}

TEST_F(PureSubstanceTableTest, CubicModelBelowTheDataRangeIsNotedOnce) {
  FluidModel = fmPengRobinson;
  Build("H2O(l)", "1", "250", "5", "270");
  // The cubic model adds a warning here but removes no row: the grid has all five temperatures,
  // and the note comes once instead of once per row.
  EXPECT_EQ(Rows(), 5);
  EXPECT_EQ(Logged("I:922"),
            Strings{"Peng-Robinson, Vap. Liq. Eql., 1976 for H2O (l), calculations may be "
                    "unusable, when extrapolation is enabled"});
}

// ---- boiling point ----

TEST_F(PureSubstanceTableTest, BoilingNearOneBarReportsTheEstimatedAcentricFactor) {
  FluidModel = fmIdealGas;
  Build("H2O", "1", "350", "10", "400");
  const Strings estimates = Logged("I:998");
  ASSERT_EQ(estimates.size(), 1u);
  // The estimate is the number after the equals sign of the message, so the text must keep that
  // sign.
  const double w = TextToFloat(estimates[0].substr(estimates[0].find('=') + 1));
  EXPECT_NEAR(w, 0.344, 0.02);  // water's tabulated acentric factor
  EXPECT_NEAR(table_.Estimate.EstimateBoilingPoint, 373, 1);

  // At 2 bar the water still boils within the range, as the one change row shows, but no estimate
  // is logged: it belongs to boiling near 1 bar.
  Build("H2O", "2", "350", "10", "420");
  const Strings phases = Column(pqPhase);
  EXPECT_EQ(std::count(phases.begin(), phases.end(), "change"), 1);
  EXPECT_TRUE(Logged("I:998").empty());
}

// ---- texts ----

TEST_F(PureSubstanceTableTest, UnitsScaleValuesAndHeaders) {
  FluidModel = fmIdealGas;
  Build("H2O", "1", "300", "1", "300");
  // Taken in J/mol before the units change, as the reference for the scaled values.
  const double h = Value(pqH, 1), cp = Value(pqCp, 1);
  table_.MnuEkJ = true;
  table_.MassUnit = pmKilogram;
  table_.MnuTempC = true;
  Units();
  table_.EditV1 = table_.EditV2 = "26.85";
  table_.ButtonUpdateClick();
  const double m = Periodica().MolarMass("H2O1");
  // The two factors of 1000 cancel: J to kJ divides by 1000, and per gram to per kilogram
  // multiplies by it. What remains is h / m, with m in g/mol.
  EXPECT_NEAR(Value(pqH, 1), h / 1000 * 1000 / m, 1e-6 * std::fabs(h / m));
  EXPECT_NEAR(Value(pqCp, 1), cp / m, 1e-6 * cp / m);
  EXPECT_EQ(Cell(pqTP, 1), "26.85");
  const Strings headers = {"Phase",       "T [ C ]",     "Cp [kJ/kg C]", "H [kJ/kg]",
                           "S [kJ/kg K]", "G [kJ/kg]",   "Z [-]",        "V [m³/kg]",
                           "Hr[kJ/kg]",   "Sr[kJ/kg K]", "Gr[kJ/kg]"};
  for (int q = 0; q < kPSubstColumnCount; ++q) EXPECT_EQ(Cell(q, 0), headers[q]);

  // 0 °C is shown as 0, not as the remainder of 273.15 - 273.15.
  table_.EditV1 = "0";
  table_.EditV2 = "0";
  table_.ButtonUpdateClick();
  EXPECT_EQ(Cell(pqTP, 1), "0");
}

TEST_F(PureSubstanceTableTest, ModeSwitchShowsTheRangesOfTheOtherMode) {
  Build("CO2", "2", "300", "50", "400");
  table_.CbxTP = psPressureTable;
  table_.CbxTPChange(true);
  // Each mode keeps its own range, while the constant box is filled from the other mode: the first
  // temperature becomes the constant here, and the pressure of 2 bar returns on switching back.
  EXPECT_EQ(table_.ETP, "300");  // the first temperature becomes the constant
  EXPECT_EQ((Strings{table_.Label1, table_.Labeld, table_.Label2}),
            (Strings{"P1 [bar]", "dP [bar]", "P2 [bar]"}));
  EXPECT_EQ((Strings{table_.EditV1, table_.EditdV, table_.EditV2}), (Strings{"1", "0.1", "2"}));
  EXPECT_EQ(table_.TPHeader(), "P [bar]");

  table_.MnuTempC = true;
  table_.CbxTP = psTemperatureTable;
  table_.CbxTPChange(true);
  EXPECT_EQ(table_.ETP, "2");
  EXPECT_EQ((Strings{table_.Label1, table_.Labeld, table_.Label2}),
            (Strings{"T1 [C]", "dT [C]", "T2 [C]"}));
  // 300 and 400 K are shown as 26.85 and 126.85 °C. The step stays 50, since a temperature
  // difference is the same number in K and °C.
  EXPECT_EQ((Strings{table_.EditV1, table_.EditdV, table_.EditV2}),
            (Strings{"26.85", "50", "126.85"}));
  EXPECT_EQ(table_.TPHeader(), "T [C]");
}

TEST_F(PureSubstanceTableTest, UnitChangeKeepsTheConstantTemperatureOfAPressureTable) {
  Build("CO2", "350", "1", "1", "2", psPressureTable);
  table_.MnuTempC = true;
  Units();  // as the temperature command does, without a sender
  EXPECT_EQ(table_.ETP, "76.85");
  table_.ButtonUpdateClick();
  // The temperature passes through the text "76.85" and back, 350 - 273.15 and then + 273.15, and
  // must still be 350 K. Reading the text in the old unit would give 76.85 K.
  EXPECT_DOUBLE_EQ(table_.ConstT, 350);
  EXPECT_NEAR(Value(pqV, 1), Value(pqZ, 1) * Database().DatabaseGasConstant * 350 / 1e5, 1e-9);
}

TEST_F(PureSubstanceTableTest, TableTextsAndHistory) {
  int built = 0;
  table_.OnTableBuilt = [&] { ++built; };
  for (const char* substance : {"CO2", "H2O (g)", "CO2"})
    Build(substance, "1", "300", "100", "500");
  EXPECT_EQ(built, 3);
  // The history keeps the names as typed, including the blank in "H2O (g)", and lists CO2 once
  // although it was built twice.
  EXPECT_EQ(table_.History, (Strings{"CO2", "H2O (g)"}));
  EXPECT_EQ(table_.ChartCaption, "CO2 ; P=1 [bar]");
  EXPECT_EQ(table_.FrameCaption, "Pure Substance: CO2");
  EXPECT_EQ(table_.WindowCaption, "CO2");
  EXPECT_EQ(table_.ApplicationTitle, "CO2 - Pure Substance ");
  EXPECT_EQ(table_.WindowStatus[2], "C1O2");
  EXPECT_EQ(table_.WindowStatus[3], "Carbon dioxide");
  EXPECT_EQ(table_.FrameStatus[2], FluidModelText(FluidModel));
  EXPECT_EQ(table_.LastSubstance, "CO2");
  EXPECT_EQ(Logged("I:1016").size(), 1u);
}

}  // namespace
}  // namespace kelmor
