// The typed options as a calculation reads them: ranges, fallbacks and the factor that
// follows the iteration limit.
#include <gtest/gtest.h>

#include <array>

#include "equilibrium/kernel/eql_kernel.h"

namespace kelmor {
namespace {

TEST(KernelOptions, SetConditionsTakesTheOptionsOrTheirFallbacks) {
  TEqlKernel kernel;
  // The factor before any SetConditions is none of the values the rows expect, so a match below
  // shows that the call replaced it.
  EXPECT_DOUBLE_EQ(static_cast<double>(kernel.ApprFactor()), 0.987654321);
  // The first four fields are the options as set, the last four what the kernel reads back.
  // Precision 0 and 1 both give 0.01; a factor that is absent, 0 or 1.5 gives 0.98; ZeroLimit is
  // clamped, 5 to 1 and -1 to 0.
  struct Row {
    int limit;
    double precision;
    std::optional<double> factor;
    double zero;
    int read_limit;
    double read_precision, read_factor, read_zero;
  };
  for (const Row& row : std::initializer_list<Row>{
           {1234, 0.001, 0.9, 1e-20, 1234, 0.001, 0.9, 1e-20},
           // A limit below 1 would end every loop before its first step.
           {0, 0.5, std::nullopt, 5, 1, 0.5, 0.98, 1},
           {-3, 0, 1.5, -1, 1, 0.01, 0.98, 0},
           {98000, 1, 0, 0, 98000, 0.01, 0.98, 0},
       }) {
    kernel.Options.IterLimit = row.limit;
    kernel.Options.Precision = row.precision;
    kernel.Options.ApprFactor = row.factor;
    kernel.Options.ZeroLimit = row.zero;
    kernel.SetConditions(cmConstantPressure, 1000, 1, 0);
    EXPECT_EQ(kernel.IterLimit(), row.read_limit) << row.limit;
    EXPECT_DOUBLE_EQ(static_cast<double>(kernel.Precision()), row.read_precision) << row.limit;
    EXPECT_DOUBLE_EQ(static_cast<double>(kernel.ApprFactor()), row.read_factor) << row.limit;
    EXPECT_DOUBLE_EQ(static_cast<double>(kernel.ZeroLimit()), row.read_zero) << row.limit;
    EXPECT_EQ(kernel.ClosureTarget(), 1);
  }
}

TEST(KernelOptions, FactorFollowsTheIterationLimit) {
  TEqlOptions o;
  int notified = 0;
  o.OnChanged = [&] { ++notified; };
  struct Row {
    int limit;
    double factor;
  };
  // The expected factors fit 0.5 + limit / 200000 held between 0.5 and 0.98: 43000 gives 0.715,
  // while 98000 would give 0.99 and is capped.
  for (const Row& row : std::initializer_list<Row>{
           {20000, 0.6}, {43000, 0.715}, {98000, 0.98}, {200000, 0.98}, {0, 0.5}, {-5, 0.5}}) {
    o.IterLimit = row.limit;
    o.FollowIterLimit();
    EXPECT_DOUBLE_EQ(*o.ApprFactor, row.factor) << row.limit;
  }
  // One notification per row, even where the factor repeats, as from 98000 to 200000.
  EXPECT_EQ(notified, 6);

  o.IterLimit = 20000;
  // The same limit gave 0.6 above without fast iteration.
  o.FastIteration = true;
  o.FollowIterLimit();
  EXPECT_DOUBLE_EQ(*o.ApprFactor, 0.5);
  // Without the automatic factor the user's factor stays.
  o.FastIteration = false;
  o.AutoApprFactor = false;
  // Differs from both 0.6 and 0.5, so an overwrite would show.
  o.ApprFactor = 0.77;
  o.FollowIterLimit();
  EXPECT_DOUBLE_EQ(*o.ApprFactor, 0.77);
}

}  // namespace
}  // namespace kelmor
