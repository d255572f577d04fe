/*
 * Drives ReactionData, which takes a reaction equation and measured data of the reaction and works
 * out H, S and G of one chosen compound from the database values of the others. Check parses and
 * balances the equation and fills the list of compounds, from which a test then picks
 * ChosenCompound. Calculate runs through the tables, from K by way of a fit of ln K or straight
 * from the reaction's dH, dS and dG, depending on ActivePage, to the compound's rows, which
 * ReplaceCorrelation and AddToCorrelation pass on to the table of the heat capacity fit.
 */
#include "admin/correlation/reaction_data.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "admin/correlation/heat_capacity_fit.h"
#include "admin/correlation/tests/correlation_fixture.h"
#include "admin/database/dataset_fields.h"
#include "common/data/behaviour_of_system.h"
#include "common/data/database.h"
#include "common/data/grid_operations.h"
#include "common/data/state_functions.h"

namespace kelmor {
namespace {

using Strings = std::vector<std::string>;
constexpr double kR = 8.3143;  // [J/(mol K)], the example database has no other

// The fixture owns the correlation's table and dataset and gives ReactionData pointers to them, so
// tests read its output straight from table_ and dataset_, and a new grid has to be assigned into
// these objects. changes_ counts the calls of the callback.
class ReactionDataTest : public testing::CorrelationTest {
 protected:
  void SetUp() override {
    CorrelationTest::SetUp();
    // FluidModel and Database() are shared between tests, and some change them: one switches to a
    // real gas, one loads rows of its own. Both are set again here for each test.
    FluidModel = fmIdealGas;
    ASSERT_GT(Database().ReadDatabase(KELMOR_SOURCE_DIR "/data/Kelmor.tdb"), 500);
    reaction_.CorrelationTable = &table_;
    reaction_.CorrelationDataset = &dataset_;
    reaction_.MarkCorrelationChanged = [this] { ++changes_; };
  }

  // State functions of the database's gas Formula valid at T [K] (ideal unless Model).
  static TStateFnRec State(const std::string& formula, double t, double p = 1,
                           TFluidModel model = fmIdealGas) {
    KelmorDatabase& database = Database();
    database.CollectDatasets(formula, "(g)");
    const int index = database.FindDataset(formula, "(g)", t);
    TStateFnRec rec;
    EXPECT_TRUE(StateFunctions(database, RealGas(), index, model, rec, t, p)) << formula;
    return rec;
  }

  void SetRow(int page, int row, const Strings& cells) {
    StringGrid& table = reaction_.Tables[static_cast<size_t>(page)];
    if (table.RowCount() <= row) table.SetRowCount(row + 1);
    for (size_t c = 0; c < cells.size(); ++c) table.SetCell(static_cast<int>(c), row, cells[c]);
  }
  double Cell(int page, int col, int row) const {
    return TextToFloat(reaction_.Tables[static_cast<size_t>(page)].Cell(col, row));
  }
  // Within the eight significant digits the tables hold.
  static void ExpectEightDigits(double actual, double expected, const std::string& what) {
    // Rounding to eight digits shifts a value by at most 5e-8 of itself, the worst case being a
    // leading 1; 6e-8 leaves a little room. For an H of -393500 that is 0.024. The 1e-9 serves
    // values near zero, where a relative bound would vanish.
    EXPECT_NEAR(actual, expected, 6e-8 * std::fabs(expected) + 1e-9) << what;
  }

  ReactionData reaction_;
  StringGrid table_{kDataColumnCount, 32};
  StringGrid dataset_{2, kDatasetFieldCount};
  int changes_ = 0;
};

TEST_F(ReactionDataTest, AllSpeciesKnownOffersEveryOne) {
  reaction_.Equation = "CO + 1/2O2 = CO2(g)";
  ASSERT_TRUE(reaction_.Check());
  EXPECT_EQ(reaction_.RidoveroChecked, 1);
  EXPECT_EQ(reaction_.Compounds, (Strings{"CO (g)", "O2 (g)", "CO2 (g)"}));
  EXPECT_EQ(reaction_.ChosenCompound, "CO (g)");
  EXPECT_EQ(reaction_.UnknownSide, 0);
  EXPECT_EQ(Logged("I:1178"), Strings{"The data of all substances exist in the database. "
                                      "CO (g) + O2 (g) = CO2 (g)"});
  EXPECT_EQ(Logged("I:184").size(), 2u);
  EXPECT_EQ(Logged("I:221"), Strings{"CO2: (139) initial, 298.15 < T < 1000"});
  // The sign gives the side and the number the place on it: O2 is second on the left, -2, CO2
  // first on the right, 1. Blanks around the name do not matter, but the phase does, and a name
  // not found gives 0.
  EXPECT_EQ(reaction_.CompoundIndex("O2 (g)"), -2);
  EXPECT_EQ(reaction_.CompoundIndex(" CO2 (g) "), 1);
  EXPECT_EQ(reaction_.CompoundIndex("CO2"), 0);
  EXPECT_TRUE(reaction_.Changed);
}

TEST_F(ReactionDataTest, TheOneUnknownCompoundGetsItsElementsFromTheBalance) {
  struct Case {
    const char* equation;
    const char* compound;
    const char* elements;
  };
  // The first balance is C1O1 + O1 = C1O2. In the second, 2 CO + O2 hold C2O4, halved for the
  // coefficient 2 of COx. In the third, CO2 less half an O2 leaves C1O1; Cx[s] also shows that
  // square brackets are accepted and listed as "Cx (s)".
  const Case cases[] = {
      {"CO + 1/2O2  = COx (g)", "COx (g)", "C1O2"},
      {"2COx = 2CO + O2", "COx", "C1O2"},  // per molecule of the unknown
      {"CO2(g) = 1/2O2 + Cx[s]", "Cx (s)", "C1O1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.equation);
    reaction_.Equation = c.equation;
    ASSERT_TRUE(reaction_.Check());
    EXPECT_EQ(reaction_.Compounds, Strings{c.compound});
    EXPECT_EQ(reaction_.UnknownMolDef, c.elements);
    EXPECT_EQ(reaction_.CompositionText, c.elements);
  }
  EXPECT_EQ(reaction_.UnknownSide, 2);
  EXPECT_EQ(Logged("I:152").front(), "Elements of Cx (s), C1O1");
}

TEST_F(ReactionDataTest, EquationsThatGiveNoCompoundAreRefused) {
  struct Case {
    const char* equation;
    const char* id;
    const char* text;
  };
  // In the first case the left side has O3 and the right O2, hence O1. In the last, COx would have
  // to be CO less CO2, which is no carbon and -1 oxygen, and such a negative count is refused.
  const Case cases[] = {
      {"CO + O2 = CO2(g)", "E:1186",
       "The equation is not balanced, left - right: O1 ; CO (g) + O2 (g) = CO2 (g)"},
      {"COx + COy = CO2", "E:226",
       "The data of COx, COy,  do not exist in the database. Maximum for one unknown "
       "compounds is possibel. "},
      {"CO + 1/2O2", "E:1188", "A reaction needs terms on both sides of \"=\": CO + 1/2O2"},
      {"2,5H2 = H2", "E:1188", "Term not recognised: '2,5H2'"},
      {"CO2 + COx = CO", "E:1187", "No composition of COx balances the equation: O-1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.equation);
    AplMsg().Clear();
    reaction_.Equation = c.equation;
    EXPECT_FALSE(reaction_.Check());
    EXPECT_EQ(reaction_.RidoveroChecked, -1);
    EXPECT_FALSE(reaction_.CheckValid);
    EXPECT_EQ(Logged(c.id), Strings{c.text});
  }
  EXPECT_FALSE(reaction_.Changed);
}

// The electron of an ion balances like any element; its count is negative in a cation.
TEST_F(ReactionDataTest, TheChargeOfIonsMustBalance) {
  const std::string rows =
      "n\tSubstance\tPhase\tT[K]>\tT[K]<\tTo [K]\tHo [J/mol]\tSo [J/mol K]\ta\tb\tc\td\te\tf\t"
      "Tc [K]\tPc [bar]\tw\tMol-Definition\tDescr.\tRef.\tTime\tComment\r\n"
      "1\tH2\t(g)\t200\t1000\t298.15\t0\t130\t29\t0\t0\t0\t0\t0\t\t\t\tH2\t\t\t\t\r\n"
      "2\tH[+]\t(g)\t200\t1000\t298.15\t1500000\t109\t21\t0\t0\t0\t0\t0\t\t\t\tH1E-1\t\t\t\t\r\n"
      "3\te[-]\t(g)\t200\t1000\t298.15\t0\t20\t21\t0\t0\t0\t0\t0\t\t\t\tE1\t\t\t\t\r\n";
  ASSERT_GT(Database().ReadDatabaseText(rows), 3);
  // H[+] is defined as H1E-1, so 2H[+] carry E-2 against none in H2, and left minus right is E2.
  // Two e[-], E1 each, bring the right side back to 0.
  reaction_.Equation = "H2 = 2H[+]";
  EXPECT_FALSE(reaction_.Check());
  EXPECT_EQ(Logged("E:1186"),
            Strings{"The equation is not balanced, left - right: E2 ; H2 (g) = H[+] (g)"});
  reaction_.Equation = "H2 = 2H[+] + 2e[-]";
  EXPECT_TRUE(reaction_.Check());
}

// Carbon dioxide from the enthalpy, entropy and Gibbs energy of CO + 1/2 O2 = CO2 over a
// range that crosses the datasets' 1000 K bound: its own state functions come back.
TEST_F(ReactionDataTest, CarbonDioxideFromReactionEnthalpiesEntropiesAndGibbsEnergies) {
  reaction_.Equation = "CO + 1/2O2 = CO2(g)";
  const double temperatures[] = {298.15, 500, 999, 1000, 1500, 2500};
  int row = 0;
  for (double t : temperatures) {
    const TStateFnRec co = State("CO", t), o2 = State("O2", t), co2 = State("CO2", t);
    ++row;
    SetRow(ReactionData::kDSFfT, row,
           {std::to_string(row), FloatToTextF(t, 17, 0),
            FloatToTextF(co2.H - co.H - 0.5 * o2.H, 17, 0),
            FloatToTextF(co2.S - co.S - 0.5 * o2.S, 17, 0),
            FloatToTextF(co2.G - co.G - 0.5 * o2.G, 17, 0)});
  }
  ASSERT_TRUE(reaction_.Check());
  reaction_.ChosenCompound = "CO2 (g)";
  // The data are on the kDSFfT page; with the result page active the calculation starts from them
  // too.
  reaction_.ActivePage = ReactionData::kSFfT;
  ASSERT_TRUE(reaction_.Calculate());
  ASSERT_EQ(reaction_.ChosenCompound, "CO2 (g)") << "kept through the check";
  EXPECT_EQ(reaction_.ChosenIndex, 1);
  row = 0;
  for (double t : temperatures) {
    ++row;
    const TStateFnRec co2 = State("CO2", t);
    const std::string at = " at " + std::to_string(t);
    EXPECT_EQ(reaction_.Tables[ReactionData::kSFfT].Cell(0, row), std::to_string(row));
    ExpectEightDigits(Cell(ReactionData::kSFfT, 2, row), co2.H, "H" + at);
    ExpectEightDigits(Cell(ReactionData::kSFfT, 3, row), co2.S, "S" + at);
    ExpectEightDigits(Cell(ReactionData::kSFfT, 4, row), co2.G, "G" + at);
  }

  // A left compound with its coefficient: O2 from the same rows.
  reaction_.ChosenCompound = "O2 (g)";
  // O2 stands on the left with 1/2, so its H is (H(CO2) - H(CO) - dH) / 0.5: the sign turns and
  // the coefficient is divided out. Rows 3 and 6 are 999 and 2500 K.
  ASSERT_TRUE(reaction_.Calculate());
  ExpectEightDigits(Cell(ReactionData::kSFfT, 2, 3), State("O2", 999).H, "H of O2");
  ExpectEightDigits(Cell(ReactionData::kSFfT, 4, 6), State("O2", 2500).G, "G of O2");
  // These rows are real values: the fit still removes the residual from them.
  reaction_.ReplaceCorrelation();
  EXPECT_EQ(table_.Cell(kDataMark, 1), "");
}

// ln K exactly quadratic in 1/T: the fit reproduces it, the slope gives dH = -R d ln K/d(1/T)
// and dG = -R T ln K; the compound's values follow from the known species.
TEST_F(ReactionDataTest, EquilibriumConstantsGiveTheCompoundThroughTheLnKFit) {
  // At 500 K ln K is -0.8 + 68 - 10.5 = 56.7 and the slope 2a/T + b is -800 + 34000 = 33200 K.
  // That gives dH = -276.0 kJ/mol, dG = -235.7 kJ/mol and dS = (dH - dG)/T = -80.6 J/(mol K).
  const double a = -2.0e5, b = 3.4e4, c = -10.5;  // ln K = a/T² + b/T + c
  reaction_.Equation = "CO + 1/2O2 = CO2(g)";
  reaction_.KUnitIndex = ReactionData::kLogK;
  reaction_.SetupHeaders();
  const double temperatures[] = {500, 700, 900, 1100, 1300};
  int row = 0;
  for (double t : temperatures) {
    const double ln_k = a / (t * t) + b / t + c;
    SetRow(ReactionData::kKfT, ++row, {"", FloatToTextF(t, 17, 0), FloatToTextF(ln_k / std::log(10.0), 17, 0)});
  }
  SetRow(ReactionData::kKfT, 2, {"#x", "600", "1"});  // excluded, keeps its mark
  SetRow(ReactionData::kKfT, ++row, {"", "-", "3"});
  ASSERT_TRUE(reaction_.Check());
  reaction_.ChosenCompound = "CO2 (g)";
  reaction_.ActivePage = ReactionData::kKfT;
  ASSERT_TRUE(reaction_.Calculate());
  EXPECT_NEAR(reaction_.FitA, a, 1e-3 * std::fabs(a));
  EXPECT_NEAR(reaction_.FitB, b, 1e-6 * std::fabs(b));
  EXPECT_NEAR(reaction_.FitQuality, 1, 1e-12);
  const StringGrid& sg1 = reaction_.Tables[ReactionData::kKfT];
  // Used rows are numbered in sequence in the first column, while a mark is left alone: rows 1 and
  // 3 become 1 and 2. The work grid and the later tables hold the used rows without gaps, so work
  // row 2 is the 900 K of table row 3.
  EXPECT_EQ(sg1.Cell(0, 1), "1");
  EXPECT_EQ(sg1.Cell(0, 2), "#x");
  EXPECT_EQ(sg1.Cell(0, 3), "2");
  EXPECT_EQ(sg1.Cell(0, 6), "") << "no T";
  EXPECT_EQ(reaction_.WorkGrid.Cell(0, 2), "3") << "the table's row number";

  const double used[] = {500, 900, 1100, 1300};
  for (int r = 1; r <= 4; ++r) {
    const double t = used[r - 1];
    const std::string at = " at " + std::to_string(t);
    const double slope = 2 * a / t + b;
    const double dh = -kR * slope, dg = -kR * t * (a / (t * t) + b / t + c);
    EXPECT_NEAR(Cell(ReactionData::kKfTInt, 3, r), slope, 1e-6 * std::fabs(slope)) << at;
    EXPECT_NEAR(Cell(ReactionData::kDSFfT, 2, r), dh, 1e-6 * std::fabs(dh)) << at;
    EXPECT_NEAR(Cell(ReactionData::kDSFfT, 4, r), dg, 1e-6 * std::fabs(dg)) << at;
    EXPECT_NEAR(Cell(ReactionData::kDSFfT, 3, r), (dh - dg) / t, 1e-5) << at;
    const TStateFnRec co = State("CO", t), o2 = State("O2", t);
    EXPECT_NEAR(Cell(ReactionData::kSFfT, 2, r), dh + co.H + 0.5 * o2.H, 1e-6 * std::fabs(dh)) << at;
    EXPECT_NEAR(Cell(ReactionData::kSFfT, 4, r), dg + co.G + 0.5 * o2.G, 1e-6 * std::fabs(dg)) << at;
  }
  EXPECT_EQ(reaction_.WorkGrid.Cell(2, 1),
            FloatToText8(std::exp(a / 250000 + b / 500 + c))) << "log K read as 10 to it";
}

// A real gas on the ln K road: the compound's rows are its ideal values (the residual at P
// is removed there), so the fit must not remove the fluid model's residual once more. K is
// made from the real Gibbs energies at 1 bar; the fitted dataset, evaluated on its own, must
// give CO2's ideal H, S and G from the database (the residual is some 10 J/mol here).
TEST_F(ReactionDataTest, TheLnKRoadOfARealGasGivesTheIdealStateFunctions) {
  FluidModel = fmGeneralizedRK;
  auto real = [](const std::string& formula, double t) {
    return State(formula, t, 1, fmGeneralizedRK);
  };
  reaction_.Equation = "CO + 1/2O2 = CO2(g)";
  reaction_.PressureText = "1";
  reaction_.KUnitIndex = ReactionData::kLnK;
  reaction_.SetupHeaders();
  int row = 0;
  for (double t = 300; t <= 1000; t += 50) {
    const double dg = real("CO2", t).G - real("CO", t).G - 0.5 * real("O2", t).G;
    SetRow(ReactionData::kKfT, ++row, {"", FloatToTextF(t, 17, 0), FloatToTextF(-dg / (kR * t), 17, 0)});
  }
  ASSERT_TRUE(reaction_.Check());
  reaction_.ChosenCompound = "CO2 (g)";
  reaction_.ActivePage = ReactionData::kKfT;
  testing::Polynomial co2 = testing::CarbonDioxide();
  dataset_ = testing::DatasetGrid("(g)", co2);
  // With Tc and Pc in the dataset the fit is able to remove a residual, so the mark on the rows is
  // what keeps it from doing so a second time.
  dataset_.SetCell(1, dfTc, "304.12");
  dataset_.SetCell(1, dfPc, "73.74");
  dataset_.SetCell(1, dfOmega, "0.225");
  ASSERT_TRUE(reaction_.Calculate());
  // A guard for the test itself: with a residual smaller than the 0.5 allowed for G below,
  // removing it twice would go unnoticed.
  ASSERT_GT(std::fabs(real("CO2", 300).GRes), 5) << "the residual must show";

  // Both ways into the correlation; G alone (its rows carry no ln K slope) with CO2's form.
  for (const bool replace : {true, false}) {
    SCOPED_TRACE(replace ? "Replace" : "Add");
    if (replace) {
      reaction_.ReplaceCorrelation();
    } else {
      ClearCellsFrom(0, 1, table_);
      // The typed row takes row 1, so the added rows start at row 2, where the mark is checked for
      // both ways. The rows from the calculation carry it; the typed one stays measured data.
      table_.SetCell(kDataT, 1, "400");
      table_.SetCell(kDataCp, 1, FloatToTextF(co2.Cp(400), 17, 0));  // typed by the user
      reaction_.AddToCorrelation();
      EXPECT_EQ(table_.Cell(kDataMark, 1), "") << "the typed row is no ideal row";
    }
    EXPECT_EQ(table_.Cell(kDataMark, 2), kIdealRowMark);
    HeatCapacityFitOptions options;
    options.Form = 5;
    options.TimeStamp = false;
    ASSERT_TRUE(FitHeatCapacity(table_, dataset_, options).Done);
    testing::Polynomial fitted = co2;
    double* terms[] = {&fitted.a, &fitted.b, &fitted.c, &fitted.d, &fitted.e, &fitted.f};
    for (int term = kTermA; term < kCpTermCount; ++term)
      *terms[term] = TextToFloat(dataset_.Cell(1, dfCpA + term));
    for (double t : {300.0, 450.0, 700.0, 1000.0}) {
      const TStateFnRec ideal = State("CO2", t);
      EXPECT_NEAR(fitted.G(t), ideal.G, 0.5) << "G at " << t;
      EXPECT_NEAR(fitted.H(t), ideal.H, 2) << "H at " << t;
      EXPECT_NEAR(fitted.S(t), ideal.S, 5e-3) << "S at " << t;
    }
  }
}

TEST_F(ReactionDataTest, KUnitsAndTheLinearForm) {
  reaction_.Equation = "CO + 1/2O2 = CO2(g)";
  reaction_.KUnitIndex = ReactionData::kLogK;
  reaction_.Celsius = true;
  reaction_.KfTForm = 1;
  SetRow(ReactionData::kKfT, 1, {"", "226.85", "2"});
  SetRow(ReactionData::kKfT, 2, {"", "526.85", "1"});
  ASSERT_TRUE(reaction_.Check());
  ASSERT_TRUE(reaction_.Calculate());
  EXPECT_EQ(reaction_.WorkGrid.Cell(1, 1), "500");
  EXPECT_EQ(reaction_.WorkGrid.Cell(2, 1), "100");
  // ln K = A/T + B through (1/500, ln 100) and (1/800, ln 10).
  const double slope = (std::log(100.0) - std::log(10.0)) / (1 / 500.0 - 1 / 800.0);
  // The slope is ln 10 / 0.00075 = 3070 K, so dH is -25.5 kJ/mol at either temperature. In the
  // linear form FitA is the factor of 1/T, while in the quadratic form it is that of 1/T².
  EXPECT_NEAR(reaction_.FitA, slope, 1e-6 * slope);
  EXPECT_NEAR(Cell(ReactionData::kDSFfT, 2, 2), -kR * slope, 1e-4 * kR * slope);
  EXPECT_EQ(Logged("I:636").size(), 1u);
}

// P=K: each row's pressure is its K, for the known gases and the pressure correction.
TEST_F(ReactionDataTest, PressureEqualToKTakesEachRowsK) {
  reaction_.Equation = "CO + 1/2O2 = CO2(g)";
  reaction_.SetPEqualsK(true);
  EXPECT_EQ(reaction_.PressureText, "K");
  reaction_.KfTForm = 1;
  SetRow(ReactionData::kKfT, 1, {"", "800", "0.5"});
  SetRow(ReactionData::kKfT, 2, {"", "900", "0.25"});
  ASSERT_TRUE(reaction_.Check());
  reaction_.ChosenCompound = "CO2 (g)";
  ASSERT_TRUE(reaction_.Calculate());
  const double t = 800, p = 0.5;
  const double dg = -kR * t * std::log(0.5);
  const TStateFnRec co = State("CO", t, p), o2 = State("O2", t, p);
  // With P = K = 0.5 both -R T ln terms are 4610 J/mol at 800 K: one is the reaction's dG, the
  // other the pressure correction of the compound.
  ExpectEightDigits(Cell(ReactionData::kSFfT, 4, 1), dg + co.G + 0.5 * o2.G - kR * t * std::log(p),
                    "G at 0.5 bar");
  reaction_.SetPEqualsK(false);
  EXPECT_EQ(reaction_.PressureText, "1.01325");
}

TEST_F(ReactionDataTest, AMissingReactionQuantityIsCompletedFromTheOtherTwo) {
  reaction_.Equation = "CO + 1/2O2 = CO2(g)";
  // dS follows from (dH - dG)/T = (-280000 + 195000)/1000 = -85. The second row has dH alone, from
  // which neither of the others can be had, so S and G stay empty.
  SetRow(ReactionData::kDSFfT, 1, {"7", "1000", "-280000", "", "-195000"});
  SetRow(ReactionData::kDSFfT, 2, {"8", "1000", "-280000", "", ""});
  SetRow(ReactionData::kDSFfT, 3, {"9", "abc", "1", "2", "3"});
  SetRow(ReactionData::kDSFfT, 4, {"10", "500", "1", "2", "3"});
  ASSERT_TRUE(reaction_.Check());
  reaction_.ChosenCompound = "CO2 (g)";
  reaction_.ActivePage = ReactionData::kDSFfT;
  // Returns true even though row 3 stops the run: what was calculated before it stays, and row 4,
  // with a good T, is not reached.
  ASSERT_TRUE(reaction_.Calculate());
  const TStateFnRec co = State("CO", 1000), o2 = State("O2", 1000);
  const StringGrid& sf = reaction_.Tables[ReactionData::kSFfT];
  EXPECT_EQ(sf.Cell(0, 1), "7");
  EXPECT_NEAR(Cell(ReactionData::kSFfT, 3, 1), -85 + co.S + 0.5 * o2.S, 1e-5);
  EXPECT_NEAR(Cell(ReactionData::kSFfT, 2, 1), -280000 + co.H + 0.5 * o2.H, 1e-2);
  // Two missing: only the one given.
  EXPECT_NE(sf.Cell(2, 2), "");
  EXPECT_EQ(sf.Cell(3, 2), "");
  EXPECT_EQ(sf.Cell(4, 2), "");
  // A bad T ends the calculation there.
  EXPECT_EQ(Logged("E:192"), Strings{"[dH,dS,dG] :Incorrect Value in Col.:1; Row:9; Data ID:3 = abc"});
  EXPECT_EQ(sf.Cell(1, 4), "");
}

TEST_F(ReactionDataTest, ResultsReplaceOrExtendTheCorrelationData) {
  reaction_.Equation = "CO + 1/2O2  = COx (g)";
  ASSERT_TRUE(reaction_.Check());
  SetRow(ReactionData::kSFfT, 1, {"1", "500", "-380000", "230", "-495000", "from K"});
  SetRow(ReactionData::kSFfT, 2, {"2", "600", "-376000", "238", "-518800"});
  table_.SetCell(kDataMark, 1, "#");
  table_.SetCell(kDataT, 1, "300");
  table_.SetCell(kDataCp, 1, "37");
  table_.SetCell(kDataCp, 3, "38");
  table_.SetCell(kDataT, 3, "400");
  table_.SetRowCount(40);

  // Data stand in rows 1 and 3 with a gap at 2. The new rows go below row 3, into 4 and 5, and the
  // gap is not filled; the 40 rows suffice, so the count stays.
  reaction_.AddToCorrelation();
  EXPECT_EQ(table_.RowCount(), 40);
  EXPECT_EQ(table_.Cell(kDataT, 4), "500") << "right below the last data row";
  EXPECT_EQ(table_.Cell(kDataH, 5), "-376000");
  EXPECT_EQ(table_.Cell(kDataComment, 4), "from K");
  EXPECT_EQ(table_.Cell(kDataCp, 3), "38");

  // Takes over the row count too, and gives the dataset the compound's identity: "COx (g)" is
  // split into substance and phase, and C1O2 comes from the balance made by Check.
  reaction_.ReplaceCorrelation();
  EXPECT_EQ(table_.RowCount(), reaction_.Tables[ReactionData::kSFfT].RowCount());
  EXPECT_EQ(table_.Cell(kDataMark, 1), "") << "no old mark beside the new rows";
  EXPECT_EQ(table_.Cell(kDataCp, 1), "") << "no old Cp beside the new T";
  EXPECT_EQ(table_.Cell(kDataT, 1), "500");
  EXPECT_EQ(table_.Cell(kDataS, 2), "238");
  EXPECT_EQ(dataset_.Cell(1, dfSubstance), "COx");
  EXPECT_EQ(dataset_.Cell(1, dfPhase), "(g)");
  EXPECT_EQ(dataset_.Cell(1, dfMolDef), "C1O2");
  EXPECT_EQ(changes_, 2) << "the correlation's data changed by Add and Replace";
}

TEST_F(ReactionDataTest, TableEditsRestoreAndTheSideBySideTable) {
  const int page = ReactionData::kDSFfT;
  SetRow(page, 1, {"1", "300", "5"});
  SetRow(page, 2, {"2", "400", "6"});
  reaction_.DeleteTableRow(page, 1);
  EXPECT_EQ(reaction_.Tables[page].Cell(1, 1), "400");
  // Table and saved copy change places, so there is one step back and not a history: after the
  // second call the deletion is in force again and 400 K is in row 1.
  reaction_.RestoreTable(page);
  EXPECT_EQ(reaction_.Tables[page].Cell(1, 1), "300");
  reaction_.RestoreTable(page);
  EXPECT_EQ(reaction_.Tables[page].Cell(1, 1), "400") << "a second Restore undoes the first";
  reaction_.InsertTableRow(page, 0);
  EXPECT_EQ(reaction_.Tables[page].Cell(1, 2), "400");
  EXPECT_TRUE(reaction_.RowsHoldData(page, 2));
  EXPECT_FALSE(reaction_.RowsHoldData(page, 3));
  reaction_.ClearTable(page);
  EXPECT_EQ(reaction_.Tables[page].RowCount(), 2);
  EXPECT_EQ(reaction_.Tables[page].Cell(0, 0), "ID");
  // Data rows are counted without the header: 1023 are the most, and 40 give 41 grid rows. 5000
  // and 0 are out of range and leave the table as it was.
  EXPECT_TRUE(ReactionData::ValidRowCount(1023));
  EXPECT_FALSE(ReactionData::ValidRowCount(1024));
  reaction_.SetDataRowCount(page, 5000);
  EXPECT_EQ(reaction_.Tables[page].RowCount(), 2);
  reaction_.SetDataRowCount(page, 0);
  EXPECT_EQ(reaction_.Tables[page].RowCount(), 2);
  reaction_.SetDataRowCount(page, 40);
  EXPECT_EQ(reaction_.Tables[page].RowCount(), 41);

  // Makes one table longer than the rest: the combined grid takes the row count of the longest,
  // and the tables stand side by side in page order, so the fourth starts at column 4 + 5 + 6 =
  // 15.
  SetRow(ReactionData::kSFfT, 50, {"x"});
  const StringGrid all = reaction_.AllTablesSideBySide();
  EXPECT_EQ(all.ColCount(), 4 + 5 + 6 + 6);
  EXPECT_EQ(all.RowCount(), 51);
  EXPECT_EQ(all.Cell(1, 0), "T [ K ]");
  EXPECT_EQ(all.Cell(4, 0), "ID");
  EXPECT_EQ(all.Cell(15, 50), "x");
}

TEST_F(ReactionDataTest, UnitChoiceFollowsTheHeadersOfADocument) {
  StringGrid& sg1 = reaction_.Tables[ReactionData::kKfT];
  // A document brings its unit as header text, and the choice is read back from it. Since "-log K"
  // contains "log K", and each header contains "K", a search for part of the text could pick the
  // wrong unit.
  const std::pair<const char*, int> cases[] = {
      {"K", ReactionData::kPlainK}, {"ln K", ReactionData::kLnK},
      {"log K", ReactionData::kLogK}, {"-log K", ReactionData::kMinusLogK}};
  for (const auto& [header, unit] : cases) {
    sg1.SetCell(1, 0, "T [ C ]");
    sg1.SetCell(2, 0, header);
    reaction_.SyncUnitCombos();
    EXPECT_EQ(reaction_.KUnitIndex, unit) << header;
    EXPECT_TRUE(reaction_.Celsius);
  }
}

}  // namespace
}  // namespace kelmor
