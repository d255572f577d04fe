// The inverse calculation from phase grids. The main check is a synthetic equilibrium:
// the references get their activities as measurements, and every other compound must
// come back with its own.
#include "equilibrium/inverse_solver/inverse_calculation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "common/data/behaviour_of_system.h"
#include "common/data/database.h"
#include "common/data/state_functions.h"
#include "common/data/testing/example_database_test.h"
#include "common/data/text_tools.h"
#include "equilibrium/inverse_solver/tests/synthetic_equilibrium.h"

namespace kelmor {
namespace {

using Strings = std::vector<std::string>;

constexpr double kT = testing::kSyntheticT;

struct Row {
  std::string Name;
  std::string Measured;
  std::string Mark;
};

class InverseCalculationTest : public ExampleDatabaseTest {
 protected:
  static void Fill(StringGrid& grid, const std::string& caption, const std::vector<Row>& rows) {
    grid.SetColCount(5);
    grid.SetRowCount(static_cast<int>(rows.size()) + 1);
    for (int r = 0; r < grid.RowCount(); ++r)
      for (int c = 0; c < grid.ColCount(); ++c) grid.SetCell(c, r, "");
    grid.SetCell(0, 0, caption);
    for (size_t i = 0; i < rows.size(); ++i) {
      const int r = static_cast<int>(i) + 1;
      grid.SetCell(kInverseNameColumn, r, rows[i].Name);
      grid.SetCell(kInverseMeasuredColumn, r, rows[i].Measured);
      grid.SetCell(kInverseMarkColumn, r, rows[i].Mark);
    }
  }

  static double Oracle(const std::string& name) { return testing::SyntheticActivity(name); }
  static std::string Measured(const std::string& name) { return FloatToText(Oracle(name)); }

  // H2O, CO2, CH4 and N2 as references in the gas grid, others to be computed.
  void SyntheticGas() {
    Fill(gas_, "Gas",
         {{"H2O", Measured("H2O"), "1"},
          {"CO2", Measured("CO2"), "x"},
          {"CO", "", ""},
          {"CH4", Measured("CH4"), "X"},
          {"", "", ""},
          {"H2", "", ""},
          {"N2", Measured("N2"), "1"},
          {"NH3", "123", ""},
          {"HCN (g)", "", ""}});
  }
  InverseRequest Request(std::vector<InversePhase> phases) const {
    InverseRequest request;
    request.TemperatureText = "1000";
    request.PressureText = "1";
    request.Phases = std::move(phases);
    return request;
  }
  InversePhase Gas() { return {1, InversePhaseKind::Gas, "Gas", &gas_}; }
  InversePhase Solid() { return {3, InversePhaseKind::Solid, "Carbon", &solid_}; }
  static double Computed(const StringGrid& grid, int row) {
    return TextToFloat(grid.Cell(kInverseComputedColumn, row));
  }

  TLSolver solver_;
  InverseCalculation calculation_{solver_};
  StringGrid gas_{5, 2};
  StringGrid solid_{5, 2};
};

TEST_F(InverseCalculationTest, ASyntheticEquilibriumIsReproduced) {
  SyntheticGas();
  Fill(solid_, "Carbon", {{"C (s)", "", ""}});
  InverseRequest request = Request({Gas(), Solid()});
  request.PhaseTotals = true;
  const InverseResult result = calculation_.Calculate(request);
  ASSERT_TRUE(result.Solved()) << AplMsg().Entries().size();
  EXPECT_NEAR(result.Corr, 1, 1e-12);
  EXPECT_DOUBLE_EQ(result.T, 1000);

  // The solver's own numbers to 1e-8, the grid's 8-digit texts to their rounding.
  const Strings gas = {"H2O", "CO2", "CO", "CH4", "H2", "N2", "NH3", "HCN (g)"};
  const std::vector<int> rows = {1, 2, 3, 4, 6, 7, 8, 9};
  double sum = 0;
  for (size_t i = 0; i < gas.size(); ++i) {
    const double expected = Oracle(gas[i]);
    sum += expected;
    EXPECT_NEAR(solver_.Compound(static_cast<int>(i) + 1).ComputedActivity / expected, 1, 1e-8)
        << gas[i];
    EXPECT_NEAR(Computed(gas_, rows[i]) / expected, 1, 6e-8) << gas[i];
  }
  EXPECT_EQ(gas_.Cell(kInverseComputedColumn, 5), "");  // the blank row stays blank
  EXPECT_NEAR(Computed(solid_, 1) / Oracle("C (s)"), 1, 6e-8);
  EXPECT_NEAR(result.Totals[0].Sum / sum, 1, 1e-8);

  // The phase totals are those of an ideal mixture: G = H - T S holds for the phase.
  for (const InversePhaseTotals& totals : result.Totals)
    EXPECT_NEAR(totals.G, totals.H - kT * totals.S, 1e-9 * std::abs(totals.G));
  EXPECT_EQ(Logged("I:349"), Strings{"Gas: P=" + FloatToText8(result.Totals[0].Sum)});
  EXPECT_EQ(Logged("I:351"), Strings{});
  EXPECT_EQ(Logged("I:353"), Strings{"Sol. a=" + FloatToText8(result.Totals[1].Sum)});
  EXPECT_EQ(Logged("I:768"), Strings{"Result,  T:1000 ;  P:1 ; Corr.:1"});
}

TEST_F(InverseCalculationTest, AnInvalidReferenceStaysOutOfTheFit) {
  // Liquid water cannot exist at 1000 K: its dataset gives no state functions, and its
  // bogus measurement must not move the potentials the four good references fix.
  SyntheticGas();
  StringGrid liquid{5, 2};
  Fill(liquid, "Water", {{"H2O (l)", "1e-30", "1"}});
  const InverseResult result =
      calculation_.Calculate(Request({Gas(), {3, InversePhaseKind::Liquid, "Water", &liquid}}));
  ASSERT_TRUE(result.Solved());
  EXPECT_NEAR(result.Corr, 1, 1e-12);
  EXPECT_NEAR(Computed(gas_, 3) / Oracle("CO"), 1, 6e-8);
  EXPECT_EQ(Logged("I:307").size(), 1u);
  EXPECT_EQ(Logged("E:568"), Strings{"Irregular reference: H2O (Water)"});
  EXPECT_EQ(liquid.Cell(kInverseComputedColumn, 1), "0");
}

TEST_F(InverseCalculationTest, ReferenceMarks) {
  // 'X' with 0.5 is a reference; "x" without a number is reported and dropped; "1" with 0
  // is no reference. With H2 alone as H reference, its fugacity comes back unchanged.
  struct Case {
    std::string measured, mark;
    bool solved;
    Strings warnings;
  } cases[] = {
      {"0.5", "X", true, {}},
      {"0.5", " 1 ", true, {}},
      {"", "x", false, {"H2  (Gas) : Irregular activity, can not be regarded as reference"}},
      {"abc", "1", false, {"H2  (Gas) : Irregular activity, can not be regarded as reference"}},
      {"0", "1", false, {}},
      {"0.5", "", false, {}},
      {"0.5", "y", false, {}},
  };
  for (const Case& c : cases) {
    AplMsg().Clear();
    Fill(gas_, "Gas", {{"H2", c.measured, c.mark}, {"H (g)", "", ""}});
    const InverseResult result = calculation_.Calculate(Request({Gas()}));
    SCOPED_TRACE(c.measured + "/" + c.mark);
    EXPECT_EQ(result.Solved(), c.solved);
    EXPECT_EQ(Logged("E:703"), c.warnings);
    if (c.solved) {
      EXPECT_NEAR(Computed(gas_, 1), 0.5, 1e-8);
      EXPECT_GT(Computed(gas_, 2), 0);
    } else {
      EXPECT_EQ(result.Outcome, InverseOutcome::NoSolution);
      EXPECT_EQ(Logged("E:423"), Strings{"No Calculation"});
      EXPECT_EQ(gas_.Cell(kInverseComputedColumn, 1), "");
    }
  }
}

TEST_F(InverseCalculationTest, ConditionsThatStopTheCalculation) {
  struct Case {
    std::string t, p;
    bool celsius;
    InverseOutcome outcome;
    std::string id, text;
  } cases[] = {
      {"abc", "1", false, InverseOutcome::TemperatureNotANumber, "E:290",
       "abc : Irregular Temperature"},
      {"-300", "1", true, InverseOutcome::TemperatureNotPositive, "E:298",
       "-300 : Irregular Temperature; T<=0"},
      {"0", "1", false, InverseOutcome::TemperatureNotPositive, "E:298",
       "0 : Irregular Temperature; T<=0"},
      {"1000", "", false, InverseOutcome::PressureNotANumber, "E:304", " : Irregular Pressure"},
      {"1000", "-1", false, InverseOutcome::PressureNotPositive, "E:311",
       "-1 : Irregular Pressure; P<=0"},
  };
  for (const Case& c : cases) {
    AplMsg().Clear();
    SyntheticGas();
    InverseRequest request = Request({Gas()});
    request.TemperatureText = c.t;
    request.PressureText = c.p;
    request.Celsius = c.celsius;
    const InverseResult result = calculation_.Calculate(request);
    SCOPED_TRACE(c.t + "/" + c.p);
    EXPECT_EQ(result.Outcome, c.outcome);
    EXPECT_EQ(Logged(c.id), Strings{c.text});
    EXPECT_EQ(result.Corr, 0);
    EXPECT_EQ(gas_.Cell(kInverseComputedColumn, 1), "");
  }
  // In °C the result message gives the temperature in °C.
  AplMsg().Clear();
  SyntheticGas();
  InverseRequest request = Request({Gas()});
  request.TemperatureText = "726.85";
  request.Celsius = true;
  ASSERT_TRUE(calculation_.Calculate(request).Solved());
  EXPECT_NEAR(Computed(gas_, 3) / Oracle("CO"), 1, 6e-8);
  EXPECT_EQ(Logged("I:768"), Strings{"Result,  T:726.85 ;  P:1 ; Corr.:1"});
}

TEST_F(InverseCalculationTest, ANameWithoutDataset) {
  // Unanswered, the calculation stops before the solve; answered with OK, the row takes
  // part as a compound without elements, and the rows after it stay aligned.
  SyntheticGas();
  gas_.SetCell(kInverseNameColumn, 5, "Xyz");
  InverseResult result = calculation_.Calculate(Request({Gas()}));
  EXPECT_EQ(result.Outcome, InverseOutcome::InputErrors);
  EXPECT_EQ(Logged("E:340"), Strings{"[Gas][A6]: Xyz does not exist in the database !"});
  EXPECT_EQ(Logged("E:418"), Strings{"No Calculation because errors"});
  EXPECT_EQ(gas_.Cell(kInverseComputedColumn, 1), "");

  AplMsg().Clear();
  Strings asked;
  calculation_.AskMissingDataset = [&](const std::string& caption, const std::string& text) {
    asked = {caption, text};
    return true;
  };
  result = calculation_.Calculate(Request({Gas()}));
  ASSERT_TRUE(result.Solved());
  EXPECT_EQ(asked,
            (Strings{"Invers Calculation", "[Gas][A6]: Xyz does not exist in the database !"}));
  EXPECT_EQ(gas_.Cell(kInverseComputedColumn, 5), "0");
  EXPECT_NEAR(Computed(gas_, 6) / Oracle("H2"), 1, 6e-8);
  EXPECT_NEAR(Computed(gas_, 9) / Oracle("HCN (g)"), 1, 6e-8);

  // The inverse document's wording.
  AplMsg().Clear();
  InverseRequest request = Request({Gas()});
  request.Wording = InverseWording::Document;
  ASSERT_TRUE(calculation_.Calculate(request).Solved());
  EXPECT_EQ(asked, (Strings{"Equilibrium", "The data of Xyz (g) do not exist in the database"}));
  EXPECT_EQ(Logged("E:467"), Strings{"The data of Xyz (g) do not exist in the database"});
}

TEST_F(InverseCalculationTest, ExtrapolatedDatasets) {
  // At 7000 K every gas dataset is used above its range: noted, and without extrapolation
  // no reference is usable.
  Fill(gas_, "Gas", {{"H2", "0.5", "1"}, {"H (g)", "", ""}});
  InverseRequest request = Request({Gas()});
  request.TemperatureText = "7000";
  ASSERT_TRUE(calculation_.Calculate(request).Solved());
  EXPECT_EQ(gas_.Cell(kInverseNoteColumn, 1), "(ext)");
  EXPECT_EQ(gas_.Cell(kInverseNoteColumn, 2), "(ext)");

  AplMsg().Clear();
  TDynOprt().Extrapolation = false;
  gas_.SetCell(kInverseComputedColumn, 1, "old");
  EXPECT_EQ(calculation_.Calculate(request).Outcome, InverseOutcome::NoSolution);
  EXPECT_EQ(Logged("E:568"), Strings{"Irregular reference: H2 (Gas)"});
  EXPECT_EQ(gas_.Cell(kInverseComputedColumn, 1), "old");

  AplMsg().Clear();
  request.TemperatureText = "1000";
  ASSERT_TRUE(calculation_.Calculate(request).Solved());
  EXPECT_EQ(gas_.Cell(kInverseNoteColumn, 1), "");
}

}  // namespace
}  // namespace kelmor
