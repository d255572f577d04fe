// The potential search from starts that leave a phase far below its closure: the phase
// must still be found where the equilibrium has it.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "equilibrium/kernel/potential_solver.h"

namespace kelmor {
namespace {

// Gas of X and Y beside the pure solid XY with ln K = `ln_k`, 2 mol X and 1 mol Y. With
// the solid present x_X x_Y = exp(-ln_k) and x_X + x_Y = 1; the gas holds the excess
// mole of X: N (x_X - x_Y) = 1, and the solid the rest of Y.
struct GasAndSolid {
  double ln_k;
  double shift;  // of both start potentials below the gas's closure
};

// The system above, built into `problem` (the solid X_x Y for another x); the gas is
// phase 0, the solid phase 1.
void BuildGasAndSolid(PotentialProblem& problem, double ln_k, long double x = 1) {
  problem.Clear(2);
  problem.Totals = {2, 1};
  const int gas = problem.AddPhase(false), solid = problem.AddPhase(false);
  problem.AddSpecies(gas, 0);
  problem.AddCount(0, 1);
  problem.AddSpecies(gas, 0);
  problem.AddCount(1, 1);
  problem.AddSpecies(solid, ln_k);
  problem.AddCount(0, x);
  problem.AddCount(1, 1);
}

PotentialProblem GasAndSolidProblem(double ln_k) {
  PotentialProblem problem;
  BuildGasAndSolid(problem, ln_k);
  return problem;
}

TEST(PotentialSolver, SolidBelowItsClosureAtTheStartJoinsWhereItForms) {
  // Joins once the gas converges; joins and sends the gas to none (the search starts
  // again with every phase); comes far above its closure while left out; near its
  // closure at the start.
  for (const GasAndSolid c : {GasAndSolid{1.6, 0.8}, GasAndSolid{2, 0.8}, GasAndSolid{4, 3}, GasAndSolid{2, 0}}) {
    SCOPED_TRACE(testing::Message() << "ln K " << c.ln_k << ", start shift " << c.shift);
    const PotentialProblem problem = GasAndSolidProblem(c.ln_k);
    const int gas = 0, solid = 1;
    PotentialSolver solver;
    const PotentialSolution& s = solver.Solve(
        problem, {std::log(2.0L / 3) - c.shift, std::log(1.0L / 3) - c.shift}, {1.5L, 0.75L});
    ASSERT_TRUE(s.Converged) << s.Failure;
    const double root = std::sqrt(1 - 4 * std::exp(-c.ln_k));
    const double x_x = (1 + root) / 2, x_y = (1 - root) / 2, n = 1 / root;
    EXPECT_NEAR(static_cast<double>(s.PhaseMoles[gas]), n, 1e-9);
    EXPECT_NEAR(static_cast<double>(s.PhaseMoles[solid]), 1 - n * x_y, 1e-9);
    EXPECT_NEAR(static_cast<double>(s.Fraction[0]), x_x, 1e-9);
    EXPECT_NEAR(static_cast<double>(s.Lambda[0] + s.Lambda[1]), -c.ln_k, 1e-9);
  }
}

// The solid Z alone holds Z: however far below its closure the start leaves it, it stays
// in the search, and the gas of X holds the X.
TEST(PotentialSolver, PhaseThatAloneHoldsAnElementStays) {
  PotentialProblem problem;
  problem.Clear(2);
  problem.Totals = {1, 0.5L};
  const int gas = problem.AddPhase(false), solid = problem.AddPhase(false);
  problem.AddSpecies(gas, 0);
  problem.AddCount(0, 1);
  problem.AddSpecies(solid, 1);
  problem.AddCount(1, 1);
  PotentialSolver solver;
  const PotentialSolution& s = solver.Solve(problem, {0, -5}, {1, 0.5L});
  ASSERT_TRUE(s.Converged) << s.Failure;
  EXPECT_NEAR(static_cast<double>(s.PhaseMoles[gas]), 1, 1e-9);
  EXPECT_NEAR(static_cast<double>(s.PhaseMoles[solid]), 0.5, 1e-9);
  EXPECT_NEAR(static_cast<double>(s.Lambda[1]), -1, 1e-9);
}

// A start judged by StartResidual and then solved from its evaluation ends exactly where
// a plain solve from it ends, step for step; so does one judged before another start.
TEST(PotentialSolver, JudgedStartSolvesAsAPlainOne) {
  const PotentialProblem problem = GasAndSolidProblem(2);
  const std::vector<long double> lambda{-0.5L, -1.2L}, moles{1.5L, 0.5L};
  PotentialSolver plain, judged, other;
  const PotentialSolution& expected = plain.Solve(problem, lambda, moles);
  ASSERT_TRUE(expected.Converged) << expected.Failure;
  ASSERT_LT(judged.StartResidual(problem, lambda, moles), INFINITY);
  other.StartResidual(problem, {0, 0}, moles);
  other.Solve(problem, {-3, -3}, moles);
  for (PotentialSolver* solver : {&judged, &other}) {
    const PotentialSolution& s = solver->SolveJudged(problem, lambda, moles);
    ASSERT_TRUE(s.Converged) << s.Failure;
    EXPECT_EQ(s.NewtonSteps, expected.NewtonSteps);
    EXPECT_EQ(s.Lambda, expected.Lambda);
    EXPECT_EQ(s.Moles, expected.Moles);
  }
}

// A problem built again in place with other counts of the same number is solved with its
// new counts: nothing worked out from the shape before stays.
TEST(PotentialSolver, ProblemBuiltAgainInPlaceIsSolvedWithItsNewCounts) {
  PotentialProblem reused = GasAndSolidProblem(2);
  PotentialSolver solver;
  ASSERT_TRUE(solver.Solve(reused, {-0.5L, -1.2L}, {1.5L, 0.75L}).Converged);
  BuildGasAndSolid(reused, 2, 2);
  PotentialProblem fresh;
  BuildGasAndSolid(fresh, 2, 2);
  const PotentialSolution again = solver.Solve(reused, {-0.5L, -1.2L}, {1.5L, 0.75L});
  PotentialSolver fresh_solver;
  const PotentialSolution& expected = fresh_solver.Solve(fresh, {-0.5L, -1.2L}, {1.5L, 0.75L});
  ASSERT_TRUE(expected.Converged) << expected.Failure;
  EXPECT_EQ(again.Lambda, expected.Lambda);
  EXPECT_EQ(again.PhaseMoles, expected.PhaseMoles);
}

}  // namespace
}  // namespace kelmor
