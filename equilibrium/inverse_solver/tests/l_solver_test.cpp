/*
 * Checks the solver that fits one Lagrange coefficient per element to measured activities and then
 * derives the activities of the other compounds from these coefficients. The tests set the
 * conditions, add compounds, mark the references, solve, and only then read coefficients,
 * activities and the fit correlation. Expected values are worked out beside the solver, from Gibbs
 * energies of the example database or from numbers chosen so that the answer is known. Loops over
 * cases reuse one solver, so a case starts with a reset wherever earlier compounds would disturb
 * it. The message log is shared too and is cleared before messages are compared.
 */
#include "equilibrium/inverse_solver/l_solver.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "common/data/database.h"
#include "common/data/message_log.h"
#include "common/data/state_functions.h"
#include "common/data/testing/program_folder.h"
#include "common/data/text_tools.h"

namespace kelmor {
namespace {

// The solver's own gas constant: the checks go down to a relative 1e-9, so a slightly different R
// in the G/RT terms would make them fail.
constexpr double kR = kSolverGasConstant;
constexpr int kHydrogen = 1;
constexpr int kCarbon = 6;
constexpr int kOxygen = 8;

// The database is read once and shared by the tests, while the element table and the solver are
// built anew for each test. Elements that one test defines therefore do not reach the next.
class LSolverTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    database_ = new KelmorDatabase;
    // A missing or badly truncated database stops here, not later as a row of formulas that cannot
    // be found.
    ASSERT_GT(database_->ReadDatabase(KELMOR_SOURCE_DIR "/data/Kelmor.tdb"), 500);
  }
  static void TearDownTestSuite() {
    delete database_;
    database_ = nullptr;
  }
  // The log outlives a single test, so old messages must go before Logged is compared with exact
  // lists. TearDown sets fixed values for the filter and the order and does not restore the ones
  // found here.
  void SetUp() override {
    AplMsg().Clear();
    AplMsg().Filter = mlDetail;
    AplMsg().TimeUpwards = true;
  }
  void TearDown() override {
    AplMsg().Clear();
    AplMsg().Filter = mlInformation;
    AplMsg().TimeUpwards = false;
  }

  // Ideal-gas Gibbs energy at 1 bar [J/mol], from the example database.
  static double GasG(const std::string& formula, double t) {
    // The datasets of the formula are collected before one is looked up for the temperature. The
    // checks are EXPECT because a fatal ASSERT cannot be used in a function that returns a value.
    database_->CollectDatasets(formula, "(g)");
    const int index = database_->FindDataset(formula, "(g)", t);
    EXPECT_GT(index, 0) << formula;
    RealGasModels fluid(database_);
    TStateFnRec rec;
    EXPECT_TRUE(StateFunctions(*database_, fluid, index, fmIdealGas, rec, t, 1)) << formula;
    return rec.G;
  }

  // As the callers add a grid row: a reference only with a measured value above 0.
  int Add(const std::string& name, const std::string& mol_def, double g, double measured = 0,
          bool valid = true) {
    // A value of 0 or below makes a plain compound here, so tests that need a marked reference
    // with such a value call AddCompound themselves. G is also passed as H, which makes the
    // entropy (H - G) / T zero.
    const bool reference = measured > 0;
    const int index = solver_.AddCompound(1, name, "(g)", mol_def, g, g, reference,
                                          reference ? measured : 0, valid);
    if (reference) solver_.MarkReference(index);
    return index;
  }

  static std::vector<std::string> Logged(const std::string& id) {
    return ProgramFolder::Logged(id);
  }

  // lambda of an element from the relation of its diatomic gas: 2 lambda = ln a + G/RT.
  static double DiatomicLambda(double activity, double g, double t) {
    return (std::log(activity) + g / (kR * t)) / 2;
  }

  // The column whose element is ElementIndex, 0 when it is none.
  int ColumnOf(int element_index) const {
    // Columns count from 1, which leaves 0 free for "none". Tests look the column up because the
    // order of the elements is the solver's affair.
    for (int k = 1; k <= solver_.ElementColumnCount(); ++k)
      if (solver_.ColumnElement(k) == element_index) return k;
    return 0;
  }

  static KelmorDatabase* database_;
  ElementTable elements_;
  std::unique_ptr<TLeastSquaresSystem> least_squares_ = std::make_unique<TLeastSquaresSystem>();
  // Built from the two members above, so it must stay declared after them. It works on this very
  // element table: elements defined later in a test are known to the solver.
  TLSolver solver_{elements_, *least_squares_};
};

KelmorDatabase* LSolverTest::database_ = nullptr;

// H2 + 1/2 O2 = H2O: any two measured activities fix the third through
// ln K = -(G(H2O) - G(H2) - G(O2)/2) / (R T).
TEST_F(LSolverTest, TwoReferencesDetermineTheThirdGas) {
  struct Case {
    double t, a_h2, a_o2;
    std::string unknown;
  };
  // The activities go down to 1e-45, whose logarithm is about -103.6. An absolute tolerance would
  // accept any tiny result, so the activities are compared relatively.
  const std::vector<Case> cases = {
      {1000, 0.2, 1e-20, "H2O"},
      {500, 0.5, 1e-45, "H2O"},
      {2000, 0.01, 1e-8, "O2"},
      {1500, 0.3, 1e-12, "H2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.unknown + " at " + std::to_string(c.t));
    const double g_h2 = GasG("H2", c.t), g_o2 = GasG("O2", c.t), g_h2o = GasG("H2O", c.t);
    const double ln_k = -(g_h2o - g_h2 - g_o2 / 2) / (kR * c.t);
    // From K = a(H2O) / (a(H2) sqrt(a(O2))). In the first case ln 0.2 + ln(1e-20) / 2 = -1.609 -
    // 23.026 = -24.635 is added to ln K.
    const double a_h2o = std::exp(ln_k + std::log(c.a_h2) + std::log(c.a_o2) / 2);

    // Without the reset, the compounds and references of the previous case would take part in this
    // solve.
    solver_.ResetSystem();
    solver_.SetConditions(c.t, 1);
    // The unknown gas gets 0, which keeps Add from marking it; the other two become the
    // references.
    const int h2 = Add("H2", "H2", g_h2, c.unknown == "H2" ? 0 : c.a_h2);
    const int o2 = Add("O2", "O2", g_o2, c.unknown == "O2" ? 0 : c.a_o2);
    const int h2o = Add("H2O", "H2O1", g_h2o, c.unknown == "H2O" ? 0 : a_h2o);

    ASSERT_EQ(solver_.SolveLagrange(), 1);
    EXPECT_TRUE(solver_.ElementsChanged);
    EXPECT_EQ(solver_.ElementFlag(kHydrogen), 1);
    EXPECT_EQ(solver_.ElementFlag(kOxygen), 1);
    ASSERT_EQ(solver_.ElementColumnCount(), 2);
    // These relations hold even when the diatomic gas is the unknown, because the activity of H2O
    // was chosen to be in equilibrium with both.
    const double lambda_h = DiatomicLambda(c.a_h2, g_h2, c.t);
    const double lambda_o = DiatomicLambda(c.a_o2, g_o2, c.t);
    EXPECT_NEAR(solver_.Lagrange(ColumnOf(kHydrogen)), lambda_h, 1e-9 * std::fabs(lambda_h));
    EXPECT_NEAR(solver_.Lagrange(ColumnOf(kOxygen)), lambda_o, 1e-9 * std::fabs(lambda_o));
    EXPECT_EQ(solver_.LagrangeOf("O"), FloatToText8(solver_.Lagrange(ColumnOf(kOxygen))));

    // Index 0 computes all compounds and stores the results in them; an index above 0 returns the
    // activity of that compound.
    solver_.CompoundActivity(0);
    const double expected[] = {c.a_h2, c.a_o2, a_h2o};
    const int index[] = {h2, o2, h2o};
    for (int i = 0; i < 3; ++i) {
      EXPECT_NEAR(solver_.Compound(index[i]).ComputedActivity, expected[i], 1e-8 * expected[i]);
      EXPECT_EQ(solver_.CompoundActivity(index[i]), solver_.Compound(index[i]).ComputedActivity);
    }
    // Two references, two columns: an exact fit.
    EXPECT_NEAR(solver_.FitCorrelation(), 1, 1e-12);
  }
}

TEST_F(LSolverTest, OverDeterminedReferencesAreFittedByLeastSquares) {
  const double t = 1000;
  const double g_h2 = GasG("H2", t), g_o2 = GasG("O2", t), g_h2o = GasG("H2O", t);
  const double a_h2 = 0.2, a_o2 = 1e-20;
  const double a_h2o =
      std::exp(-(g_h2o - g_h2 - g_o2 / 2) / (kR * t) + std::log(a_h2) + std::log(a_o2) / 2);
  struct Case {
    std::string name;
    double h2o_factor;  // on the equilibrium activity of H2O
  };
  // Three equations for two coefficients: with factor 1 they agree, with factor 2 the H2O
  // observation lies ln 2 = 0.693 too high and no exact solution exists.
  for (const Case& c : {Case{"consistent", 1}, Case{"H2O measured twice too high", 2}}) {
    SCOPED_TRACE(c.name);
    solver_.ResetSystem();
    solver_.SetConditions(t, 1);
    Add("H2", "H2", g_h2, a_h2);
    Add("O2", "O2", g_o2, a_o2);
    Add("H2O", "H2O1", g_h2o, a_h2o * c.h2o_factor);
    ASSERT_EQ(solver_.SolveLagrange(), 1);
    // Header, three references and the Lagrange row.
    EXPECT_EQ(solver_.SGLge.RowCount(), 5);

    // The residuals of the observations are orthogonal to every element column.
    for (int k = 1; k <= 2; ++k) {
      double projection = 0;
      for (int i = 1; i <= 3; ++i) {
        const TLSolverCompound& compound = solver_.Compound(i);
        double fitted = 0;
        // ElementCount is indexed by column here, like Lagrange, and not by element index.
        for (int j = 1; j <= 2; ++j) fitted += compound.ElementCount[j] * solver_.Lagrange(j);
        const double observed = std::log(compound.Activity) + compound.G / (kR * t);
        projection += compound.ElementCount[k] * (observed - fitted);
      }
      // With factor 2 the residuals are -0.308 for H2, -0.154 for O2 and 0.308 for H2O. Weighted
      // with the hydrogen counts 2, 0, 2 or the oxygen counts 0, 2, 1 they sum to 0, which is the
      // condition for a least-squares minimum.
      EXPECT_NEAR(projection, 0, 1e-9) << "column " << k;
    }
    const double r = solver_.FitCorrelation();
    if (c.h2o_factor == 1) {
      EXPECT_NEAR(r, 1, 1e-12);
    } else {
      // The upper bound shows that the misfit reaches the correlation, the lower one that a single
      // factor of 2 hardly spoils it.
      EXPECT_LT(r, 1 - 1e-6);
      EXPECT_GT(r, 0.99);
    }
  }
}

TEST_F(LSolverTest, SystemMatrixGrid) {
  const double t = 1000;
  solver_.SetConditions(t, 1);
  const double g_h2 = GasG("H2", t), g_o2 = GasG("O2", t);
  Add("H2", "H2", g_h2, 0.2);
  Add("O2", "O2", g_o2, 1e-20);
  Add("H2O", "H2O1", GasG("H2O", t));
  ASSERT_EQ(solver_.SolveLagrange(), 1);

  const StringGrid& grid = solver_.SGLge;
  EXPECT_EQ(solver_.Caption, "System Matrix");
  // Name, H, O and right-hand side across; header, two references and Lagrange row down. H2O is no
  // reference and gets no row.
  ASSERT_EQ(grid.ColCount(), 4);
  ASSERT_EQ(grid.RowCount(), 4);
  const std::string y_h2 = FloatToText8(std::log(0.2) + g_h2 / (kR * t));
  const std::string y_o2 = FloatToText8(std::log(1e-20) + g_o2 / (kR * t));
  const std::vector<std::vector<std::string>> expected = {
      {"", "H", "O", "ln(a)+ G/(R.T)"},
      {"H2", FloatToText8(2), FloatToText8(0), y_h2},
      {"O2", FloatToText8(0), FloatToText8(2), y_o2},
      {"Lagrange:", solver_.LagrangeOf("H"), solver_.LagrangeOf("O"), ""},
  };
  // The expected table is indexed row first, while Cell takes the column first.
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 4; ++col)
      EXPECT_EQ(grid.Cell(col, row), expected[row][col]) << col << "," << row;
  EXPECT_EQ(solver_.LagrangeOf("H"), FloatToText8(DiatomicLambda(0.2, g_h2, t)));
  // An element without a column gives an empty text, and symbols are case-sensitive.
  EXPECT_EQ(solver_.LagrangeOf("C"), "");
  EXPECT_EQ(solver_.LagrangeOf("h"), "");

  std::vector<std::string> references = {"1: Reference H2", "2: Reference O2"};
  EXPECT_EQ(Logged("I:183"), references);

  GridClipboard buffer;
  solver_.SelectAll();
  solver_.CopySelection(buffer);
  ASSERT_EQ(buffer.BufferLineCount(), 4);
  EXPECT_EQ(buffer.BufferLine(0), "\tH\tO\tln(a)+ G/(R.T)");

  solver_.ResetSystem();
  // The reset shrinks the grid to 2 by 2 and drops compounds and coefficients together, so no text
  // of the old matrix remains to be copied.
  EXPECT_EQ(solver_.SGLge.ColCount(), 2);
  EXPECT_EQ(solver_.SGLge.RowCount(), 2);
  EXPECT_EQ(solver_.SGLge.Cell(0, 1), "");
  EXPECT_EQ(solver_.CompoundCount(), 0);
  EXPECT_EQ(solver_.LagrangeOf("H"), "");
}

// Elements that no usable reference holds are dropped; the solve goes on without them
// and the compounds holding them get activity 0.
TEST_F(LSolverTest, ElementsWithoutReferencesAreDropped) {
  const double t = 1000;
  const double g_h2 = GasG("H2", t), g_o2 = GasG("O2", t), g_co = GasG("CO", t);
  struct Case {
    std::string name;
    bool select_carbon;
    bool mark_o2_with_negative_value;  // a marked reference that is no matrix row
    std::string dropped;
  };
  // Carbon is reported whether it was selected beforehand or only found in CO. In the third case
  // the value -1 keeps O2 out of the matrix, so oxygen loses its only reference as well and
  // hydrogen alone remains.
  const std::vector<Case> cases = {
      {"chosen carbon without reference", true, false, "No values for: C"},
      {"discovered carbon without reference", false, false, "No values for: C"},
      {"oxygen only in a reference with a value below 0", false, true, "No values for: C, O"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    AplMsg().Clear();
    solver_.ResetSystem();
    solver_.SetConditions(t, 1);
    if (c.select_carbon) solver_.SelectElement(kCarbon);
    const int h2 = Add("H2", "H2", g_h2, 0.2);
    int o2 = 0;
    if (c.mark_o2_with_negative_value) {
      // Add would turn -1 into a plain compound; the direct call keeps it a marked reference.
      o2 = solver_.AddCompound(1, "O2", "(g)", "O2", g_o2, g_o2, true, -1, true);
      solver_.MarkReference(o2);
    } else {
      o2 = Add("O2", "O2", g_o2, 1e-20);
    }
    const int co = Add("CO", "C1O1", g_co);

    ASSERT_EQ(solver_.SolveLagrange(), 1);
    EXPECT_EQ(Logged("E:320"), std::vector<std::string>{c.dropped});
    EXPECT_TRUE(solver_.ElementsChanged);
    EXPECT_EQ(solver_.ElementFlag(kCarbon), 0);
    // CO was added as valid; the solve clears the flag because one of its elements has no
    // coefficient.
    EXPECT_FALSE(solver_.Compound(co).Valid);
    solver_.CompoundActivity(0);
    EXPECT_EQ(solver_.Compound(co).ComputedActivity, 0);
    EXPECT_NEAR(solver_.Compound(h2).ComputedActivity, 0.2, 1e-9);
    if (c.mark_o2_with_negative_value) {
      EXPECT_EQ(solver_.ElementColumnCount(), 1);
      // Being marked as a reference does not help O2: without a coefficient for oxygen its own
      // activity is 0 too.
      EXPECT_EQ(solver_.Compound(o2).ComputedActivity, 0);
      EXPECT_EQ(solver_.LagrangeOf("O"), "");
    } else {
      EXPECT_EQ(solver_.ElementColumnCount(), 2);
    }
  }
}

// References that are no matrix row: a value of 0 or below, or a dataset that may not be
// used. They change neither the coefficients nor the correlation.
TEST_F(LSolverTest, UnusableReferencesStayOutOfFitAndCorrelation) {
  const double t = 1000;
  const double g_h2 = GasG("H2", t), g_o2 = GasG("O2", t), g_h2o = GasG("H2O", t);
  struct Case {
    std::string name;
    double activity;
    bool valid;
    double g;
  };
  // Any of these rows would ruin the fit: ln 0 is minus infinity, ln(-0.5) is not a number, and
  // the dataset not found would enter with G = 0 as ln 0.3 = -1.204.
  const std::vector<Case> cases = {
      {"measured value 0", 0, true, g_h2o},
      {"measured value below 0", -0.5, true, g_h2o},
      {"dataset not found", 0.3, false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    solver_.ResetSystem();
    solver_.SetConditions(t, 1);
    Add("H2", "H2", g_h2, 0.2);
    Add("O2", "O2", g_o2, 1e-20);
    const int h2o =
        solver_.AddCompound(1, "H2O", "(g)", "H2O1", c.g, c.g, true, c.activity, c.valid);
    solver_.MarkReference(h2o);

    ASSERT_EQ(solver_.SolveLagrange(), 1);
    EXPECT_EQ(solver_.SGLge.RowCount(), 4);  // header, H2, O2, Lagrange
    EXPECT_NEAR(solver_.Lagrange(ColumnOf(kHydrogen)), DiatomicLambda(0.2, g_h2, t), 1e-9);
    // With only the two exact references in the regression, the fit is perfect.
    EXPECT_NEAR(solver_.FitCorrelation(), 1, 1e-12);
  }
}

TEST_F(LSolverTest, FailedSolvesLeaveNoResults) {
  const double t = 1000;
  const double g_h2o = GasG("H2O", t);
  struct Case {
    std::string name;
    std::vector<std::pair<std::string, double>> references;  // mol definition, activity
    std::string id, message;
  };
  // H4O2 has the counts (4, 2), twice the (2, 1) of H2O1, so the two rows determine only one
  // combination of two unknowns. E1 holds nothing but an electron, which is never a column, so
  // that reference leaves no element to solve for.
  const std::vector<Case> cases = {
      // One element more than independent rows.
      {"proportional references", {{"H2O1", 0.1}, {"H4O2", 0.01}}, "E:288", "Linear dependence "},
      {"more columns than references", {{"H2O1", 0.1}}, "E:288", "Linear dependence "},
      {"no reference", {}, "E:280", "No any valid references"},
      {"reference without elements", {{"E1", 0.5}}, "E:285", "No any references"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    AplMsg().Clear();
    solver_.ResetSystem();
    solver_.SetConditions(t, 1);
    for (const auto& [mol_def, activity] : c.references) Add(mol_def, mol_def, g_h2o, activity);
    const int other = Add("H2", "H2", GasG("H2", t));

    EXPECT_EQ(solver_.SolveLagrange(), 0);
    EXPECT_EQ(Logged(c.id), std::vector<std::string>{c.message});
    EXPECT_FALSE(solver_.Solved());
    EXPECT_EQ(solver_.LagrangeOf("H"), "");
    EXPECT_EQ(solver_.CompoundActivity(other), 0);
    EXPECT_EQ(solver_.FitCorrelation(), 0);
    // The grid is still filled down to its Lagrange row when the solve fails.
    EXPECT_EQ(solver_.SGLge.Cell(0, solver_.SGLge.RowCount() - 1), "Lagrange:");
  }
}

// A solve that fails after a good one must not leave the earlier coefficients behind.
TEST_F(LSolverTest, FailedResolveDropsEarlierCoefficients) {
  const double t = 1000;
  solver_.SetConditions(t, 1);
  Add("H2", "H2", GasG("H2", t), 0.2);
  Add("O2", "O2", GasG("O2", t), 1e-20);
  const int h2o = Add("H2O", "H2O1", GasG("H2O", t));
  ASSERT_EQ(solver_.SolveLagrange(), 1);
  ASSERT_GT(solver_.CompoundActivity(h2o), 0);

  // Only the conditions change; the compounds and references stay. T = 0 would divide by zero in
  // G/(R T).
  solver_.SetConditions(0, 1);
  EXPECT_EQ(solver_.SolveLagrange(), 0);
  EXPECT_EQ(Logged("E:360"), std::vector<std::string>{"T<=0"});
  EXPECT_EQ(solver_.CompoundActivity(h2o), 0);
  // The solve logged the first message, the activity request just above the second.
  EXPECT_EQ(Logged("E:360").size(), 2u);

  // The temperature is valid again but nothing has been solved since. Zeros here show that the
  // failed solve discarded the coefficients, and that the results were not just blocked by T.
  solver_.SetConditions(t, 1);
  EXPECT_EQ(solver_.CompoundActivity(h2o), 0);
  EXPECT_EQ(solver_.LagrangeOf("H"), "");
  EXPECT_EQ(solver_.FitCorrelation(), 0);
}

// With lambda(H) = 0 from the reference H2 at activity 1 and G 0, a compound H1 of
// Gibbs energy -x R T has activity exp(x).
TEST_F(LSolverTest, ActivityAboveExponent700IsOverflow) {
  const double t = 1000;
  solver_.SetConditions(t, 1);
  Add("H2", "H2", 0, 1);
  struct Case {
    double exponent, activity;
  };
  // The cases lie on both sides of the limit. exp(700) is about 1e304 and a double ends near
  // 1.8e308, so the solver stops a little before a real overflow and reports -1.
  const std::vector<Case> cases = {
      {650, std::exp(650.0)}, {699.5, std::exp(699.5)}, {700.5, -1}, {2000, -1}};
  std::vector<int> index;
  for (const auto& c : cases) index.push_back(Add("H", "H1", -c.exponent * kR * t));
  // Its exponent of 800 would count as overflow, but a compound without element columns gets 0
  // before the exponent matters.
  const int no_elements = Add("e", "E1", -800 * kR * t);
  ASSERT_EQ(solver_.SolveLagrange(), 1);
  solver_.CompoundActivity(0);
  for (size_t i = 0; i < cases.size(); ++i) {
    const double computed = solver_.Compound(index[i]).ComputedActivity;
    EXPECT_NEAR(computed, cases[i].activity, 1e-9 * std::fabs(cases[i].activity))
        << cases[i].exponent;
  }
  EXPECT_EQ(solver_.Compound(no_elements).ComputedActivity, 0);
}

TEST_F(LSolverTest, TheElectronIsNeverAColumn) {
  const double t = 1000;
  solver_.SetConditions(t, 1);
  Add("H2", "H2", GasG("H2", t), 0.2);
  Add("O2", "O2", GasG("O2", t), 1e-20);
  // As a reference, OH- enters the matrix with its O and H counts only. If the electron became a
  // column, there would be three columns and a text for E.
  Add("OH-", "O1H1E1", -150000, 1e-6);  // the anion carries a positive electron count
  Add("H+", "H1E-1", 100000);
  ASSERT_EQ(solver_.SolveLagrange(), 1);
  EXPECT_EQ(solver_.ElementColumnCount(), 2);
  EXPECT_EQ(solver_.SGLge.ColCount(), 4);
  EXPECT_EQ(solver_.LagrangeOf("E"), "");
  for (int k = 1; k <= solver_.ElementColumnCount(); ++k) EXPECT_NE(solver_.ColumnElement(k), 0);
}

// Element indices up to 110 may be columns (deuterium, 106, is one); above, a compound's
// activity cannot be computed, so it is dropped like an element without reference.
TEST_F(LSolverTest, UserElementsAbove110HaveNoColumn) {
  ASSERT_EQ(elements_.DefineElement("D", "Deuterium", 106, 2.014, ""), 106);
  const char* user[] = {"Qa", "Qb", "Qc", "Qd", "Qe"};
  // D takes 106, so these five, defined with index 0, get the next free ones, 107 to 111. Qe is
  // thus the first beyond the limit.
  for (const char* symbol : user)
    ASSERT_GT(elements_.DefineElement(symbol, symbol, 0, 10, ""), 106);
  ASSERT_EQ(elements_.ElementIndex("Qe"), 111);

  const double t = 1000;
  solver_.SetConditions(t, 1);
  solver_.SelectElement(111);  // ignored: beyond the columns
  Add("H2", "H2", GasG("H2", t), 0.2);
  Add("D2", "D2", GasG("H2", t), 0.1);
  // D2 and HD borrow the G of H2, so G cancels: ln a(HD) = (ln 0.2 + ln 0.1) / 2, which gives
  // 0.1414.
  const int hd = Add("HD", "H1D1", GasG("H2", t));
  const int beyond = Add("HQe", "H1Qe1", 0);
  ASSERT_EQ(solver_.SolveLagrange(), 1);
  EXPECT_EQ(Logged("E:320"), std::vector<std::string>{"No values for: Qe"});
  EXPECT_EQ(solver_.ElementFlag(106), 1);
  EXPECT_NE(solver_.LagrangeOf("D"), "");
  solver_.CompoundActivity(0);
  // Same G for all three: a(HD) = sqrt(a(H2) a(D2)).
  EXPECT_NEAR(solver_.Compound(hd).ComputedActivity, std::sqrt(0.2 * 0.1), 1e-9);
  EXPECT_EQ(solver_.Compound(beyond).ComputedActivity, 0);
}

TEST_F(LSolverTest, RefusedCompounds) {
  solver_.SetConditions(1000, 1);
  struct Case {
    int phase;
    std::string state;
    int result;
    std::string id, message;
  };
  // Phase numbers run from 1 to 8. The bare state "g" is held to the gas phases 1 and 2, whereas
  // "(g)" is not and passes with phase 3. A refusal returns 0 and uses up no index, so the two
  // accepted compounds get 1 and 2.
  const std::vector<Case> cases = {
      {0, "(g)", 0, "E:175", "Phase ID is irregular0"},
      {9, "(s)", 0, "E:175", "Phase ID is irregular9"},
      {3, "g", 0, "E:179", "Phase ID of gases is 1 or 2; Invalid for Gas ID:3"},
      {3, "(g)", 1, "", ""},  // the callers' phase tags pass
      {8, "(s)", 2, "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.phase) + c.state);
    AplMsg().Clear();
    EXPECT_EQ(solver_.AddCompound(c.phase, "X", c.state, "H2", -1000, 500, false, 0, true),
              c.result);
    if (!c.id.empty()) {
      EXPECT_EQ(Logged(c.id), std::vector<std::string>{c.message});
    }
  }
  EXPECT_EQ(solver_.CompoundCount(), 2);
  EXPECT_EQ(solver_.PhaseCount(3), 1);
  EXPECT_EQ(solver_.PhaseCount(8), 1);
  // With G = -1000, H = 500 and T = 1000 this is 1500 / 1000. The temperature must be set before
  // the compound is added.
  EXPECT_DOUBLE_EQ(solver_.Compound(1).S, 1.5);  // (H - G) / T

  solver_.MarkReference(0);  // no compound: ignored
  solver_.MarkReference(3);
  EXPECT_EQ(solver_.ReferenceCount(), 0);

  // The table holds 2048 compounds.
  for (int i = solver_.CompoundCount(); i < kMaxSolverCompounds; ++i)
    ASSERT_GT(solver_.AddCompound(1, "H2", "(g)", "H2", 0, 0, false, 0, true), 0);
  AplMsg().Clear();
  // A full table refuses the compound with 0 and one message, and the count stays at the limit.
  EXPECT_EQ(solver_.AddCompound(1, "O2", "(g)", "O2", 0, 0, false, 0, true), 0);
  EXPECT_EQ(Logged("E:176").size(), 1u);
  EXPECT_EQ(solver_.CompoundCount(), kMaxSolverCompounds);
}

}  // namespace
}  // namespace kelmor
