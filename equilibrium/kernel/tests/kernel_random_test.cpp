// Random problems against the independent solver: a success of the kernel must be the
// equilibrium the independent solver finds, at the default precision and at 1e-6, and
// the kernel may fail only where the independent solver finds no solution either.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "equilibrium/kernel/eql_kernel.h"
#include "equilibrium/kernel/testing/kernel_test_support.h"
#include "equilibrium/kernel/tests/oracle_comparison.h"

namespace kelmor::testing {
namespace {

constexpr int kProblems = 300;
constexpr uint32_t kFirstSeed = 20240611;

void RunRandomProblems(double precision) {
  for (int k = 0; k < kProblems; ++k) {
    const RandomProblem problem = DrawProblem(kFirstSeed + static_cast<uint32_t>(k));
    SCOPED_TRACE("problem " + std::to_string(k) + ": " + problem.Describe());
    Case c{"", problem.entries, problem.t, problem.p};
    auto kernel = std::make_unique<TEqlKernel>();
    kernel->Options.Precision = precision;
    ASSERT_TRUE(AssembleSystem(*kernel, c.entries, cmConstantPressure, c.t, c.p, 0));
    const TEqlResult& result = kernel->Calculate();
    const OracleSystem input = OracleInput(c.entries, c.t);
    const OracleResult oracle = SolveIndependently(input, c);
    if (!result.Succeeded()) {
      EXPECT_FALSE(oracle.converged) << "failed: " << result.Reason;
      continue;
    }
    ASSERT_TRUE(oracle.converged) << "the independent solver found nothing";
    EXPECT_EQ(OracleMismatch(*kernel, input, oracle), "");
    ExpectElementsBalance(*kernel);
  }
}

TEST(KernelRandom, DefaultPrecision) {
  RunRandomProblems(0.01);
}

TEST(KernelRandom, Precision1e6) {
  RunRandomProblems(1e-6);
}

}  // namespace
}  // namespace kelmor::testing
