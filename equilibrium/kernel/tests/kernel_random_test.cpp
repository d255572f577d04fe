// Random problems against the independent solver: a success of the kernel must be the
// equilibrium the independent solver finds, at the default precision and at 1e-6, and
// the kernel may fail only where the independent solver finds no solution either.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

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

// What a kernel keeps of the systems before (the lists, compositions, element matrix,
// the estimate's problem) never shows in the next: each problem, then the same without
// its last substance, then that system again 100 K hotter, in one kernel give what a
// fresh kernel gives, bit for bit.
TEST(KernelRandom, AKernelThatSolvedOtherSystemsSolvesLikeAFreshOne) {
  TEqlKernel shared;
  for (int k = 0; k < kProblems; ++k) {
    const RandomProblem problem = DrawProblem(kFirstSeed + static_cast<uint32_t>(k));
    const std::vector<SystemEntry>& whole = problem.entries;
    const std::vector<SystemEntry> shorter(whole.begin(), whole.end() - 1);
    struct Variant {
      const std::vector<SystemEntry>* entries;
      double t;
      const char* name;
    };
    for (const Variant& variant : {Variant{&whole, problem.t, ""},
                                   Variant{&shorter, problem.t, ", shorter"},
                                   Variant{&shorter, problem.t + 100, ", shorter, 100 K hotter"}}) {
      SCOPED_TRACE("problem " + std::to_string(k) + variant.name);
      const std::vector<SystemEntry>* entries = variant.entries;
      TEqlKernel fresh;
      ASSERT_TRUE(AssembleSystem(fresh, *entries, cmConstantPressure, variant.t, problem.p, 0));
      ASSERT_TRUE(AssembleSystem(shared, *entries, cmConstantPressure, variant.t, problem.p, 0));
      const TEqlResult& expected = fresh.Calculate();
      const TEqlResult& result = shared.Calculate();
      ASSERT_EQ(result.Status, expected.Status);
      EXPECT_EQ(result.NewtonSteps, expected.NewtonSteps);
      ASSERT_EQ(shared.ElementCount(), fresh.ElementCount());
      for (int i = 1; i <= fresh.SubstanceCount(); ++i) {
        EXPECT_EQ(shared.Moles(i), fresh.Moles(i)) << fresh.SubstanceLabel(i);
        for (int c = 1; c <= fresh.ElementCount(); ++c)
          EXPECT_EQ(shared.ElementMatrix(i, c), fresh.ElementMatrix(i, c));
      }
    }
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
