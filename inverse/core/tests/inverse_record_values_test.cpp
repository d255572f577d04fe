/*
 * Checks the text recorded for a record address after a real inverse calculation on the example
 * database. The fixture fills the phase grids, runs the solver and packs the outcome into an
 * InverseRecordSources; the tests then hand addresses of kind, phase, column and row to
 * InverseRecordValue and compare the text with result fields, grid cells or values worked out from
 * state functions. The sources point at the fixture's grids and solver, so they must not be used
 * after the fixture is gone.
 */
#include "inverse/core/inverse_record_values.h"

#include <gtest/gtest.h>

#include <cmath>

#include "common/data/behaviour_of_system.h"
#include "common/data/state_functions.h"
#include "common/data/testing/example_database_test.h"
#include "common/data/text_tools.h"
#include "equilibrium/inverse_solver/inverse_calculation.h"
#include "inverse/core/ref_phases.h"

namespace kelmor {
namespace {

class InverseRecordValuesTest : public ExampleDatabaseTest {
 protected:
  void SetUp() override {
    // A fatal failure in the base SetUp only leaves that function; the wrapper makes this one stop
    // too.
    ASSERT_NO_FATAL_FAILURE(ExampleDatabaseTest::SetUp());
    for (int phase = kGasPhase; phase <= kSolidPhase; ++phase)
      SetRefPhaseHeaders(grids_[static_cast<size_t>(phase - 1)], phase);
  }
  // Row 0 holds the headers, so rows[r] lands in grid row r + 1. Only columns 0 to 2 are filled;
  // column 3 is where the tests later find the computed value.
  void Rows(int phase, const std::vector<std::array<const char*, 3>>& rows) {
    StringGrid& grid = grids_[static_cast<size_t>(phase - 1)];
    grid.SetRowCount(static_cast<int>(rows.size()) + 1);
    for (size_t r = 0; r < rows.size(); ++r)
      for (int c = 0; c < 3; ++c) grid.SetCell(c, static_cast<int>(r) + 1, rows[r][c]);
  }
  using GasRows = std::vector<std::array<const char*, 3>>;
  // Gas references H2, H2O, CO2 at 1000 K with CO, and graphite in the solid grid.
  InverseRecordSources Calculate(const GasRows& gas = {{"H2", "0.3", "1"},
                                                       {"H2O", "0.2", "1"},
                                                       {"CO2", "0.1", "1"},
                                                       {"CO", "", ""}}) {
    Rows(1, gas);
    Rows(3, {{"C", "", ""}});
    InverseRequest request;
    request.TemperatureText = "1000";
    request.PressureText = "1";
    request.PhaseTotals = true;
    request.Wording = InverseWording::Document;
    // The request points at the fixture's own grids, which is why the tests can read the computed
    // activities from grids_ afterwards.
    request.Phases = {{1, InversePhaseKind::Gas, "Gas", &grids_[0]},
                      {2, InversePhaseKind::Liquid, "Liquid", &grids_[1]},
                      {3, InversePhaseKind::Solid, "Solid", &grids_[2]}};
    InverseCalculation calculation(solver_);
    const InverseResult result = calculation.Calculate(request);
    // A fatal assertion needs a function that returns void, so an unsolved calculation is only
    // reported here and the rest still runs.
    EXPECT_TRUE(result.Solved());
    InverseRecordSources s;
    s.TemperatureText = "1000";
    s.PressureText = "1";
    s.T = result.T;
    s.P = result.P;
    s.Corr = result.Corr;
    // Totals counts the phases from 0 and the sums from 1: gas, phase 1 in an address, is
    // Totals[0] but PhaseSum[1].
    for (size_t k = 0; k < 3; ++k) {
      s.PhaseSum[k + 1] = result.Totals[k].Sum;
      s.PhaseH[k + 1] = result.Totals[k].H;
      s.PhaseS[k + 1] = result.Totals[k].S;
      s.PhaseG[k + 1] = result.Totals[k].G;
      s.Phases[k] = &grids_[k];
    }
    s.Solver = &solver_;
    return s;
  }
  static double Number(const std::string& text) { return TextToFloat(text); }

  std::array<StringGrid, 3> grids_{StringGrid(6, 2), StringGrid(6, 2), StringGrid(6, 2)};
  TLSolver solver_;
};

TEST_F(InverseRecordValuesTest, AddressesNameTheQuantitiesOfTheLastCalculation) {
  const InverseRecordSources s = Calculate();
  struct Case {
    TRecordAddress address;
    std::string value;
  };
  // In the rows of kind 0 the last number picks the quantity, 0 being T and 1 being P. An address
  // that names nothing is expected to give "!", and the G of a phase is recorded divided by 1000.
  const Case cases[] = {
      {{0, 0, 0, 0}, "1000"},
      {{0, 0, 0, 1}, "1"},
      {{0, 0, 0, 2}, FloatToText8(s.Corr)},
      {{0, 0, 0, 3}, FloatToText8(1e-3)},
      {{0, 0, 0, 5}, "!"},
      {{1, 1, 0, 0}, FloatToText8(s.PhaseSum[1])},
      {{1, 1, 6, 0}, FloatToText8(s.PhaseG[1] / 1000)},
      {{1, 1, 9, 0}, "0"},
      {{1, 1, 1, 2}, "0.2"},                    // the measured cell of H2O
      {{1, 1, 3, 4}, grids_[0].Cell(3, 4)},     // the computed fugacity of CO
      {{1, 1, 1, 9}, "!"},                      // beyond the grid
      {{1, 4, 0, 0}, "!"},                      // no such phase
      {{2, 1, 6, 0}, solver_.LagrangeOf("C")},  // carbon's coefficient
  };
  for (const Case& c : cases)
    EXPECT_EQ(InverseRecordValue(c.address, s), c.value)
        << c.address.Kind << " " << c.address.Phase << " " << c.address.Column << " "
        << c.address.Row;
  // If the coefficient were empty, the last case could pass by comparing two empty texts.
  EXPECT_FALSE(solver_.LagrangeOf("C").empty());
}

// The solid's compound follows the gas compounds in the solver; its entropy in the
// mixture is the partial molar one, S - R ln a.
TEST_F(InverseRecordValuesTest, ACompoundOfALaterPhaseRecordsItsOwnMixtureValues) {
  const InverseRecordSources s = Calculate();
  // Column 3 of the solid grid holds the computed activity of graphite, which must be positive for
  // the logarithms below.
  const double a = Number(grids_[2].Cell(3, 1));
  ASSERT_GT(a, 0);
  TStateFnRec rec;
  ASSERT_TRUE(
      StateFunctions(TDynOprt().FindDatasetAnyPhase("C", "(s)", 1000), fmIdealGas, rec, 1000, 1));
  const double r = kSolverGasConstant;
  const int h = 6;  // the first mixture value follows the six columns
  // The activity leaves H as it is. It changes S by -R ln a, and G = H - T S therefore changes by
  // R * 1000 * ln a.
  EXPECT_NEAR(Number(InverseRecordValue({1, 3, h, 1}, s)), rec.H, 1e-6 * std::fabs(rec.H));
  EXPECT_NEAR(Number(InverseRecordValue({1, 3, h + 1, 1}, s)), rec.S - r * std::log(a), 1e-5);
  EXPECT_NEAR(Number(InverseRecordValue({1, 3, h + 2, 1}, s)), rec.G + r * 1000 * std::log(a),
              1e-6 * std::fabs(rec.G));
  // The same partial molar entropy once more, here divided by 1000.
  EXPECT_NEAR(Number(InverseRecordValue({1, 3, h + 4, 1}, s)), (rec.S - r * std::log(a)) / 1000,
              1e-8);
  EXPECT_EQ(InverseRecordValue({1, 3, h + 6, 1}, s), "0");
}

// The solver holds the named compounds only: below an empty row a compound still records
// its own values.
TEST_F(InverseRecordValuesTest, ACompoundBelowAnEmptyRowRecordsItsOwnMixtureValues) {
  // The gap is grid row 3, so CO stands in grid row 5 but is only the fourth named gas. A lookup
  // that used the grid row as the solver's position would be off by one.
  const InverseRecordSources s = Calculate(
      {{"H2", "0.3", "1"}, {"H2O", "0.2", "1"}, {"", "", ""}, {"CO2", "0.1", "1"}, {"CO", "", ""}});
  const double a = Number(grids_[0].Cell(3, 5));
  ASSERT_GT(a, 0);
  TStateFnRec rec;
  ASSERT_TRUE(
      StateFunctions(TDynOprt().FindDatasetAnyPhase("CO", "(g)", 1000), fmIdealGas, rec, 1000, 1));
  const double g = rec.G + kSolverGasConstant * 1000 * std::log(a);
  // Column 8 is the third mixture value, G, since the mixture values start at column 6.
  EXPECT_NEAR(Number(InverseRecordValue({1, 1, 8, 5}, s)), g, 1e-6 * std::fabs(g));
  EXPECT_EQ(InverseRecordValue({1, 1, 8, 3}, s), "!");
}

}  // namespace
}  // namespace kelmor
