// The "Equilibrium - Calculation Criteria" options: text rules, ranges and the ties
// between the edits.
#include <gtest/gtest.h>

#include "equilibrium/kernel/eql_kernel.h"
#include "equilibrium/kernel/kernel_options.h"

namespace kelmor {
namespace {

TEST(KernelOptions, RealTexts) {
  struct Row {
    const char* text;
    bool valid;
    double value;
  };
  for (const Row& row : std::initializer_list<Row>{{"0,01", true, 0.01},
                                                   {" 0.5 ", true, 0.5},
                                                   {"1.", true, 1},
                                                   {"5,", true, 5},
                                                   {".5", true, 0.5},
                                                   {"1e-6", true, 1e-6},
                                                   {"1 000", false, 0},
                                                   {"0,5,1", false, 0},
                                                   {"abc", false, 0},
                                                   {"", false, 0}}) {
    double x = -1;
    EXPECT_EQ(ReadOptionReal(row.text, x), row.valid) << row.text;
    EXPECT_DOUBLE_EQ(x, row.value) << row.text;
  }
  EXPECT_EQ(OptionRealText(0.6), "0.6");
  EXPECT_EQ(OptionRealText(0.715), "0.715");
  EXPECT_EQ(OptionRealText(1e-23L), "1E-23");
}

TEST(KernelOptions, ValuesFallBackToDefaultsOutsideTheirRange) {
  TEqlKernelOptions o;
  struct Row {
    const char* text;
    double precision;
  };
  for (const Row& row : std::initializer_list<Row>{{"0,01", 0.01},
                                                   {"1e-6", 1e-6},
                                                   {"1.", 0.01},
                                                   {"1 000", 0.01},
                                                   {"0", 0.01},
                                                   {"-0.1", 0.01},
                                                   {"2", 0.01}}) {
    o.EditPrec = row.text;
    EXPECT_DOUBLE_EQ(o.PrecisionValue(), row.precision) << row.text;
  }

  struct IntRow {
    const char* text;
    int limit;
  };
  // A limit below 1 would stop every loop before its first step.
  for (const IntRow& row : std::initializer_list<IntRow>{
           {"98000", 98000}, {" 5 ", 5}, {"abc", 98000}, {"0", 1}, {"-3", 1}, {"1.5", 98000}}) {
    o.EditILimit = row.text;
    EXPECT_EQ(o.IterLimitValue(), row.limit) << row.text;
  }

  // The factor must shrink a step and keep it: inside (0, 1).
  for (const Row& row : std::initializer_list<Row>{{"0.5", 0.5},
                                                   {"0,9", 0.9},
                                                   {"abc", 0.98},
                                                   {"1", 0.98},
                                                   {"1.5", 0.98},
                                                   {"0", 0.98},
                                                   {"-0.2", 0.98}}) {
    o.EditApprFactor = row.text;
    EXPECT_DOUBLE_EQ(o.ApprFactorValue(0.98), row.precision) << row.text;
  }
  o.EditApprFactor = "x";
  EXPECT_DOUBLE_EQ(o.ApprFactorValue(TEqlKernelOptions::kExactStageApprFactor), 0.72);

  for (const Row& row : std::initializer_list<Row>{
           {"1e-10", 1e-10}, {"abc", 1e-23}, {"-1", 1e-23}, {"5", 1}, {"0", 0}}) {
    o.EdtZero = row.text;
    EXPECT_DOUBLE_EQ(static_cast<double>(o.ZeroLimitValue()), row.precision) << row.text;
  }

  for (const IntRow& row : std::initializer_list<IntRow>{{"3", 3}, {"0", 1}, {"-2", 1}, {"x", 1}}) {
    o.EditPhaseCheck = row.text;
    EXPECT_EQ(o.PhaseCheckCount(), row.limit) << row.text;
  }
}

TEST(KernelOptions, IgnoreLimitEditIsResetWhenLeftOutOfRange) {
  TEqlKernelOptions o;
  o.SetZeroLimitText("5");
  o.EdtZeroExit();
  EXPECT_EQ(o.EdtZero, "1e-23");
  EXPECT_DOUBLE_EQ(static_cast<double>(o.ZeroLimit), 1e-23);
  o.SetZeroLimitText("1e-10");
  o.EdtZeroExit();
  EXPECT_EQ(o.EdtZero, "1e-10");
  EXPECT_DOUBLE_EQ(static_cast<double>(o.ZeroLimit), 1e-10);
  // SetConditions reads the same text "5" as 1.
  TEqlKernel kernel;
  kernel.Options.EdtZero = "5";
  kernel.SetConditions(0, 1000, 1, 0);
  EXPECT_EQ(kernel.ZeroLimit(), 1);
}

TEST(KernelOptions, ApproximationFactorFollowsIterationLimit) {
  TEqlKernelOptions o;
  struct Row {
    const char* limit;
    const char* factor;
  };
  for (const Row& row : std::initializer_list<Row>{{"20000", "0.6"},
                                                   {"abc", "0.715"},
                                                   {"98000", "0.98"},
                                                   {"200000", "0.98"},
                                                   {"0", "0.5"}}) {
    o.SetIterLimitText(row.limit);
    EXPECT_EQ(o.EditApprFactor, row.factor) << row.limit;
  }
  o.CbxFastClick(true);
  EXPECT_EQ(o.EditApprFactor, "0.5");
  o.SetIterLimitText("20000");
  EXPECT_EQ(o.EditApprFactor, "0.5");
  o.CbxFastClick(false);
  EXPECT_EQ(o.EditApprFactor, "0.6");

  // Without "Auto Appr. Factor" the edit is the user's and the limit leaves it alone.
  o.CBAutoIfaClick(false);
  EXPECT_TRUE(o.EditApprFactorEnabled);
  o.EditApprFactor = "0.77";
  o.SetIterLimitText("98000");
  EXPECT_EQ(o.EditApprFactor, "0.77");
  o.CBAutoIfaClick(true);
  EXPECT_FALSE(o.EditApprFactorEnabled);
  EXPECT_EQ(o.EditApprFactor, "0.98");
}

TEST(KernelOptions, SetConditionsReadsTheOptions) {
  TEqlKernel kernel;
  EXPECT_DOUBLE_EQ(static_cast<double>(kernel.ApprFactor()), 0.987654321);
  kernel.Options.EditILimit = "1234";
  kernel.Options.EditPrec = "0,001";
  kernel.Options.EditApprFactor = "abc";
  kernel.Options.EdtZero = "1e-20";
  kernel.SetConditions(0, 1000, 1, 0);
  EXPECT_EQ(kernel.IterLimit(), 1234);
  EXPECT_DOUBLE_EQ(static_cast<double>(kernel.Precision()), 0.001);
  EXPECT_DOUBLE_EQ(static_cast<double>(kernel.ApprFactor()), 0.98);
  EXPECT_DOUBLE_EQ(static_cast<double>(kernel.ZeroLimit()), 1e-20);
  EXPECT_EQ(kernel.ClosureTarget(), 1);
}

}  // namespace
}  // namespace kelmor
