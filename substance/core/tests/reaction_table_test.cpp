// The reaction table against tabulated reaction data (NIST-JANAF formation values of CO2
// and H2O, the water-gas shift) and the identities every row must meet; the parse, the
// element balance, the basis and the notes.
#include "substance/core/reaction_table.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "common/data/behaviour_of_system.h"
#include "common/data/real_gas_models.h"
#include "common/data/testing/program_folder.h"
#include "common/data/text_encoding.h"
#include "common/data/text_tools.h"
#include "substance/core/tests/example_data.h"

namespace kelmor {
namespace {

using Strings = std::vector<std::string>;

// The fixture for the reaction table on the example database, with the ideal gas model,
// temperatures in K and no inserted row at 25 °C. Build fills the boxes and runs the update; Cell
// and Value then read a quantity by its ColumnMap position, so tests do not depend on the column
// order.
class ReactionTableTest : public ExampleDataTest {
 protected:
  // A fatal failure in the base SetUp only returns from that function, so it has to be checked
  // here before the table is used. The flags are set before CbxTPChange and WriteHeaders, which
  // bring boxes and headers in line with them.
  void SetUp() override {
    ExampleDataTest::SetUp();
    if (HasFatalFailure()) return;
    FluidModel = fmIdealGas;
    table_.MnuTempC = false;
    table_.InsertTref = false;
    table_.CbxTPChange(false);
    table_.WriteHeaders(false);
  }

  // The table as a user fills it: equation, constant, range; then "Update".
  void Build(const std::string& equation, const std::string& constant, const std::string& first,
             const std::string& step, const std::string& last, int mode = cmTemperatureTable) {
    // The mode is switched before the boxes are filled, so whatever the switch writes into them is
    // replaced by the arguments.
    if (table_.CbxTP != mode) {
      table_.CbxTP = mode;
      table_.CbxTPChange(true);
    }
    table_.CbxRidovero = equation;
    table_.ETP = constant;
    table_.EditV1 = first;
    table_.EditdV = step;
    table_.EditV2 = last;
    table_.ButtonUpdateClick();
  }
  std::string Cell(int quantity, int row) const {
    return table_.SGT.Cell(table_.ColumnMap[quantity], row);
  }
  double Value(int quantity, int row) const { return TextToFloat(Cell(quantity, row)); }
  // Row 0 is the header and is not counted.
  int Rows() const { return table_.SGT.RowCount() - 1; }
  static Strings Logged(const std::string& id) { return ProgramFolder::Logged(id); }

  ReactionTable table_;
};

TEST_F(ReactionTableTest, ReactionsMeetTheTabulatedValues) {
  struct Case {
    const char* equation;
    const char* pressure;
    const char* t;
    int k_mode;
    double dh_kj, dg_kj, k, k_tolerance;
  };
  // NIST-JANAF: CO2 and H2O (g) formation at 1000 K and 298.15 K, log K; the water-gas
  // shift at 1000 K, K = 10^(20.679 - 10.062 - 10.459), the same at any pressure.
  const Case cases[] = {
      {"C + O2 = CO2", "1", "1000", kmLogK, -394.62, -395.89, 20.68, 0.01},
      {"C + O2 =CO2", "1", "298.15", kmLogK, -393.51, -394.37, 69.09, 0.01},
      {"H2 + 1/2O2 = H2O", "1", "1000", kmLogK, -247.86, -192.59, 10.06, 0.01},
      {"CO + H2O = CO2 + H2", "1", "1000", kmK, -34.76, -3.00, 1.44, 0.01},
      {"CO + H2O = CO2 + H2", "100", "1000", kmK, -34.76, -3.00, 1.44, 0.01},
  };
  table_.MnuEkJ = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.equation) + " at " + c.t + " K, " + c.pressure + " bar");
    table_.KMode = c.k_mode;
    // First and last are the same, which gives one row whatever the step is.
    Build(c.equation, c.pressure, c.t, "100", c.t);
    ASSERT_EQ(table_.ErrorCode, reNone);
    ASSERT_EQ(Rows(), 1);
    EXPECT_EQ(Cell(rqTP, 1), c.t);
    EXPECT_NEAR(Value(rqDH, 1), c.dh_kj, 0.02);
    EXPECT_NEAR(Value(rqDG, 1), c.dg_kj, 0.03);
    // For the shift at 1000 K the two figures agree: dG of -3.00 kJ gives K = exp(3000 / (8.3143 *
    // 1000)), about 1.43, within the tolerance of 1.44.
    EXPECT_NEAR(Value(rqK, 1), c.k, c.k_tolerance);
  }
  // The text belongs to the last case. It starts with a blank and names the phase picked for each
  // substance, although the input gave none.
  EXPECT_EQ(table_.EquationText, " CO (g) + H2O (g) = CO2 (g) + H2 (g)");
}

TEST_F(ReactionTableTest, GasVolumeWorkAndPressureFollowTheMolesOfGas) {
  // H2 + 1/2 O2 = H2O loses half a mol of gas: P dVg = -0.5 R T, and ln K rises by
  // 0.5 ln 10 from 1 to 10 bar.
  table_.KMode = kmLnK;
  Build("H2 + 1/2O2 = H2O", "1", "1000", "100", "1000");
  EXPECT_NEAR(Value(rqPdVg, 1), -0.5 * 8.3143 * 1000, 0.5);
  const double ln_k_1 = Value(rqK, 1);
  // In a pressure table the constant is the temperature, so "1000" is now in K, and 1 to 10 bar in
  // one step of 9 gives two rows. The first is the same state as the temperature table above and
  // must give the same ln K.
  Build("H2 + 1/2O2 = H2O", "1000", "1", "9", "10", cmPressureTable);
  ASSERT_EQ(Rows(), 2);
  EXPECT_EQ(Cell(rqTP, 2), "10");
  EXPECT_NEAR(Value(rqK, 1), ln_k_1, 1e-6);
  EXPECT_NEAR(Value(rqK, 2) - Value(rqK, 1), 0.5 * std::log(10.0), 1e-5);
}

TEST_F(ReactionTableTest, EveryRowMeetsTheGibbsHelmholtzIdentities) {
  for (const char* equation : {"C + O2 = CO2", "2H2O = 2H2 + O2", "CO + H2O = CO2 + H2",
                               "H2O(l) = H2O(g)", "Fe + 1/2O2 = FeO"}) {
    SCOPED_TRACE(equation);
    Build(equation, "1", "300", "50", "1500");
    ASSERT_EQ(table_.ErrorCode, reNone);
    ASSERT_GE(Rows(), 5);
    for (int row = 1; row <= Rows(); ++row) {
      // A mark stands in the T column as text in braces, and its row has no numbers to check.
      if (Cell(rqTP, row).starts_with("{")) continue;  // a phase-change mark
      const double t = Value(rqTP, row);
      const double dh = Value(rqDH, row), ds = Value(rqDS, row), dg = Value(rqDG, row);
      // dH and T dS can nearly cancel, so the tolerance follows the size of the two terms and not
      // that of dG. The cells are rounded text, and their rounding errors remain when the terms
      // cancel.
      EXPECT_NEAR(dg, dh - t * ds, 2e-7 * (std::fabs(dh) + std::fabs(t * ds)) + 1e-6) << t;
      EXPECT_NEAR(Value(rqTdS, row), t * ds, 2e-7 * std::fabs(t * ds) + 1e-6) << t;
      EXPECT_NEAR(std::log(Value(rqK, row)), -dg / (8.3143 * t), 1e-6 + 1e-7 * std::fabs(dg)) << t;
    }
  }
}

TEST_F(ReactionTableTest, UnbalancedEquationsAreRefusedWhereverTheElementStands) {
  struct Case {
    const char* equation;
    int error_code;
    const char* text;  // of message 927 or 932
  };
  // The message gives the amount among the reactants minus that among the products. 1/4 N2 counts
  // as 0.5 N, and two H[+] count as -2 of E, which is why the charge case reads "0 - -2".
  const Case cases[] = {
      {"H2 + O2 = H2O", reBalance, "Difference in Balance of O:2 - 1, "},
      // An element among the reactants only, even below one mol in total.
      {"H2 + 1/2O2 + 1/4N2 = H2O", reBalance, "Difference in Balance of N:0.5 - 0, "},
      {"H2O = H2", reBalance, "Difference in Balance of O:1 - 0, "},
      // A charge difference alone is a note.
      {"H2 = 2H[+]", reNone, "Difference in Balance of E:0 - -2, "},
      {"H[+] + OH[-] = H2O", reNone, ""},
      {"H2 = 2H[+] + 2e[-]", reNone, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.equation);
    // The log is cleared for each case, so that messages of the equation before are not counted
    // for this one.
    AplMsg().Clear();
    Build(c.equation, "1", "1000", "100", "1000");
    EXPECT_EQ(table_.ErrorCode, c.error_code);
    const Strings errors = Logged("E:927");
    const Strings notes = Logged("I:932");
    if (c.error_code == reBalance) {
      EXPECT_EQ(errors, Strings{c.text});
      EXPECT_FALSE(table_.TableValid);
      // A refused equation leaves the header and one row.
      EXPECT_EQ(Rows(), 1);
    } else {
      EXPECT_TRUE(errors.empty());
      EXPECT_EQ(notes, std::string(c.text).empty() ? Strings{} : Strings{c.text});
      EXPECT_TRUE(table_.TableValid);
    }
  }
}

TEST_F(ReactionTableTest, EquationErrorsNameWhatIsWrong) {
  std::string many = "H2";
  // Adds 64 terms to the first H2, so that the left side has 65 reactants and is refused as an
  // equation.
  for (int k = 0; k < 64; ++k) many += " + H2";
  struct Case {
    std::string equation;
    int error_code;
    const char* id;
    std::string text;
  };
  // The cases are a missing equals sign, too many terms, a zero denominator among the reactants, a
  // decimal comma among the products, and unknown substances. Missing data are listed from both
  // sides in one message, each name once and followed by a comma.
  const std::vector<Case> cases = {
      {"H2 + O2", reEquation, "E:415", "Error in Equation"},
      {many + " = H2", reEquation, "E:415", "Error in Equation"},
      {"1/0H2 = H2", reReactant, "E:426", "Error in Equation, Reaktands"},
      {"H2 = 2,5H2", reProduct, "E:454", "Error in Equation, Products"},
      {"Xq + H2 = H2Xq", reDataMissing, "E:479",
       "the data of Xq, H2Xq,  do not exist in database"},
      {"H2O(s) = H2O(x)", reDataMissing, "E:479",
       "the data of H2O(x),  do not exist in database"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.equation);
    AplMsg().Clear();
    Build(c.equation, "1", "1000", "100", "1000");
    EXPECT_EQ(table_.ErrorCode, c.error_code);
    EXPECT_EQ(Logged(c.id), Strings{c.text});
    EXPECT_EQ(table_.StatusEquation, c.text);
    // After an error the basis list falls back to the equation alone, since there are no parsed
    // substances to choose from.
    EXPECT_EQ(table_.RefItems, Strings{"[equation]"});
    EXPECT_EQ(table_.FrameCaption, "Ridovero ");
  }
  AplMsg().Clear();
  // A pressure of 0 is refused here, whereas the pure substance table replaces it by 1 bar.
  Build("C + O2 = CO2", "0", "1000", "100", "1000");
  EXPECT_EQ(Logged("E:801"), Strings{"P [bar] is irregular !"});
}

// After a failed update no row of the reaction before stands under the new equation.
TEST_F(ReactionTableTest, AFailedUpdateEmptiesTheTable) {
  // The three failures come from different steps: the element balance, the search for the data and
  // the parse. Each of them has to empty the table.
  const std::pair<const char*, const char*> failures[] = {
      {"CO + H2O = CO2", "E:927"},
      {"Xq + H2 = H2Xq", "E:479"},
      {"H2 + O2", "E:415"},
  };
  for (const auto& [equation, id] : failures) {
    SCOPED_TRACE(equation);
    Build("CO + H2O = CO2 + H2", "1", "300", "100", "1000");
    ASSERT_EQ(table_.ErrorCode, reNone);
    ASSERT_GT(Rows(), 1);
    AplMsg().Clear();
    Build(equation, "1", "300", "100", "1000");
    EXPECT_EQ(Logged(id).size(), 1u);
    EXPECT_FALSE(table_.TableValid);
    ASSERT_EQ(Rows(), 1);
    for (int col = 0; col < table_.SGT.ColCount(); ++col) EXPECT_EQ(table_.SGT.Cell(col, 1), "") << col;
    // The grid used for scaling the chart must be emptied as well, or the chart could still follow
    // the old K values.
    EXPECT_EQ(table_.ScalingGrid().Cell(table_.ColumnMap[rqK], 1), "");
  }
}

TEST_F(ReactionTableTest, RowsFollowTheStablePhaseAndMarkTheChange) {
  Build("H2O = H2 + 1/2O2", "1", "350", "10", "400");
  Strings marks;
  for (int row = 1; row <= Rows(); ++row)
    if (Cell(rqTP, row).starts_with("{")) marks.push_back(Cell(rqTP, row));
  EXPECT_EQ(marks, Strings{"{ H2O (l)->(g) }"});
  EXPECT_EQ(table_.EquationText, " H2O (l) = H2 (g) + 0.5 O2 (g)");
  // The dH jumps by the heat of evaporation where the mark stands.
  int mark = 1;
  while (!Cell(rqTP, mark).starts_with("{")) ++mark;
  // Water is the reactant. Below the change dH includes its evaporation, above it does not, so dH
  // falls by roughly 40 kJ/mol across the mark.
  EXPECT_NEAR(Value(rqDH, mark - 1) - Value(rqDH, mark + 1), 40000, 4000);
  // The mark takes a row of its own and uses up no temperature: when 370 stands before it, 380
  // must follow.
  EXPECT_EQ(Cell(rqTP, mark + 1), Cell(rqTP, mark - 1) == "370" ? "380" : Cell(rqTP, mark + 1));
}

TEST_F(ReactionTableTest, RowsCountTheRangeAndInsert25Celsius) {
  table_.MnuTempC = true;
  table_.InsertTref = true;
  table_.CbxTPChange(false);
  Build("C + O2 = CO2", "1", "25", "25", "500");
  EXPECT_EQ(Rows(), 20);
  Build("C + O2 = CO2", "1", "10", "25", "100");
  // 90 / 25 = 3.6 rounds to 4 steps, so the last row is 110 °C, beyond the 100 asked for, and 25
  // is inserted between 10 and 35.
  EXPECT_EQ((Strings{Cell(rqTP, 1), Cell(rqTP, 2), Cell(rqTP, 3), Cell(rqTP, Rows())}),
            (Strings{"10", "25", "35", "110"}));
  // A step of 0 becomes 1 K; a single value is one row.
  Build("C + O2 = CO2", "1", "0", "0", "3");
  EXPECT_EQ(Rows(), 4);
  EXPECT_EQ(Cell(rqTP, 1), "0");
  Build("C + O2 = CO2", "1", "700", "100", "700");
  EXPECT_EQ(Rows(), 1);
}

TEST_F(ReactionTableTest, AFailureOfEveryRowIsReportedAsSuch) {
  table_.CBex = false;
  // The option is set directly here, beside the table's own check box, so that both agree before
  // the update.
  TDynOprt().Extrapolation = false;
  Build("C + O2 = CO2", "1", "100", "50", "200");  // below every dataset
  EXPECT_EQ(Rows(), 1);
  EXPECT_EQ(Cell(rqDH, 1), "");
  EXPECT_TRUE(Logged("I:1315").empty());
  // None of the three temperatures can be computed, so the update logs this error and not I:1315.
  // The one row left is blank.
  EXPECT_EQ(Logged("E:1316").size(), 1u);
  EXPECT_EQ(Logged("I:661").size(), 1u);  // the range note, once
}

TEST_F(ReactionTableTest, BasisPerSubstanceAndItsHeaders) {
  Build("C + O2 = CO2", "1", "1000", "100", "1000");
  EXPECT_EQ(table_.RefItems, (Strings{"[equation]", "r: C(s)", "r: O2(g)", "p: CO2(g)"}));
  const double dh = Value(rqDH, 1);
  // Item 0 is the equation and item 1 is C(s). With a substance as the basis, units per mass can
  // be chosen.
  table_.CbxRefChange(1);
  EXPECT_TRUE(table_.MassEnabled);
  table_.MassUnit = cmGram;
  table_.WriteHeaders(false);
  EXPECT_EQ(Cell(rqDH, 0), "dH [J/g-C(s)]");
  table_.ButtonUpdateClick();
  // One mol of carbon reacts per equation, so dividing by its 12.011 g/mol gives the value per
  // gram of C.
  EXPECT_NEAR(Value(rqDH, 1), dh / 12.011, 1e-5 * std::fabs(dh));
  // The basis survives updates and a reversed equation, and goes with the equation.
  table_.ReversRidovero();
  EXPECT_EQ(table_.CbxRidovero, "CO2 = C + O2");
  table_.ButtonUpdateClick();
  // Carbon is now a product and has another place in the list. The choice follows the substance,
  // not the index, and dH changes its sign.
  EXPECT_EQ(table_.RefItems[static_cast<size_t>(table_.CbxRef)], "p: C(s)");
  EXPECT_NEAR(Value(rqDH, 1), -dh / 12.011, 1e-5 * std::fabs(dh));
  Build("H2 + 1/2O2 = H2O", "1", "1000", "100", "1000");
  // A different equation drops the basis, and with it the mass unit, since grams of carbon mean
  // nothing in a reaction without it.
  EXPECT_EQ(table_.CbxRef, 0);
  EXPECT_EQ(table_.MassUnit, cmMol);
  EXPECT_EQ(Cell(rqDH, 0), "dH [J/mol]");
  // The newest equation comes first. The reversed equation is an entry of its own, while repeated
  // updates of the same one add nothing.
  EXPECT_EQ(table_.History, (Strings{"H2 + 1/2O2 = H2O", "CO2 = C + O2", "C + O2 = CO2"}));
}

TEST_F(ReactionTableTest, LargeEquilibriumConstantsAreShownAsLnK) {
  // 4 Al + 3 O2 = 2 Al2O3: dG near -3160 kJ at 300 K, ln K near 1270.
  Build("4Al + 3O2 = 2Al2O3", "1", "300", "100", "600");
  // exp(1270) is far beyond the largest double, near exp(709), so K cannot be shown as a number
  // and the cell holds its logarithm as text.
  EXPECT_TRUE(Cell(rqK, 1).starts_with("ln K =")) << Cell(rqK, 1);
  // The first 6 characters are "ln K =", and the number follows them.
  EXPECT_NEAR(TextToFloat(Cell(rqK, 1).substr(6)), -Value(rqDG, 1) / (8.3143 * 300), 1e-3);
  // The chart's K axis is scaled for K, not for that text or another K display.
  const StringGrid scaling = table_.ScalingGrid();
  EXPECT_EQ(scaling.Cell(table_.ColumnMap[rqK], 1), "");
  Build("CO + H2O = CO2 + H2", "1", "900", "100", "1100");
  table_.KMode = kmLogK;
  table_.ButtonUpdateClick();
  // Row 2 is 1000 K. The visible column now shows log K, but the scaling grid must still hold K
  // itself, about 1.43.
  EXPECT_NEAR(TextToFloat(table_.ScalingGrid().Cell(table_.ColumnMap[rqK], 2)), 1.434, 0.01);
}

// A coefficient carries its own leading blank, so it can be put straight in front of a formula. 1
// gives an empty text, and other numbers are rounded to eight digits.
TEST(FormatCoefficient, WholeNumbersWithoutDecimalsAndOneNotAtAll) {
  EXPECT_EQ(FormatCoefficient(1), "");
  EXPECT_EQ(FormatCoefficient(2), " 2");
  EXPECT_EQ(FormatCoefficient(0.5), " 0.5");
  EXPECT_EQ(FormatCoefficient(1.0 / 3), " 0.33333333");
}

}  // namespace
}  // namespace kelmor
