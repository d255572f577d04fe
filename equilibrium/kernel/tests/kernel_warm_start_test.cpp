// The warm start: a calculation that follows a successful one of the same system starts
// from its solution, and ends where a cold start ends.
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

struct Sweep {
  std::string name;
  std::vector<SystemEntry> entries;
  std::vector<double> temperatures;
  int mode = cmConstantPressure;
  double p = 1, v = 0;
  bool oracle = true;  // the independent solver finds this system
};

std::vector<SystemEntry> HydrogenInAir() {
  std::vector<SystemEntry> entries;
  for (const std::string& gas : GasesOf({"H", "O", "N"}, 3000)) {
    const long double amount = gas == "H2" ? 1 : gas == "O2" ? 0.5L : gas == "N2" ? 1.88L : 0;
    entries.push_back({gas, "(g)", 1, amount});
  }
  return entries;
}

// Up a range and down again, in steps of `step`.
std::vector<double> UpAndDown(double from, double to, double step) {
  std::vector<double> out;
  for (double t = from; t <= to; t += step) out.push_back(t);
  for (double t = to - step; t >= from; t -= step) out.push_back(t);
  return out;
}

// Every point of a sweep against a cold kernel and the independent solver; every point
// after the first starts from the one before.
TEST(KernelWarmStart, SweepsEndWhereColdStartsEnd) {
  const std::vector<Sweep> sweeps{
      {"hydrogen in air", HydrogenInAir(), UpAndDown(600, 3600, 250)},
      // Calcite leaves above about 1170 K and comes back on the way down.
      {"calcite in argon",
       {{"CO2", "(g)", 1, 0},
        {"Ar", "(g)", 1, 0.2L},
        {"CaCO3", "(s)", 6, 2, true},
        {"CaO", "(s)", 7, 0.5L, true}},
       UpAndDown(1100, 1250, 25),
       cmConstantPressure,
       1,
       0,
       false},
      {"hydrogen and oxygen in 0.12 m3",
       {{"H2O", "(g)", 1, 0},
        {"H2", "(g)", 1, 2},
        {"O2", "(g)", 1, 1},
        {"OH", "(g)", 1, 0},
        {"H", "(g)", 1, 0},
        {"O", "(g)", 1, 0}},
       UpAndDown(2000, 3500, 500),
       cmVolumeOfGas1,
       1,
       0.12},
  };
  for (double precision : {0.01, 1e-6}) {
    for (const Sweep& sweep : sweeps) {
      TEqlKernel warm;
      warm.Options.Precision = precision;
      warm.Options.WarmStart = true;
      for (size_t k = 0; k < sweep.temperatures.size(); ++k) {
        const double t = sweep.temperatures[k];
        SCOPED_TRACE(sweep.name + " at " + std::to_string(t) + " K, precision " +
                     std::to_string(precision));
        ASSERT_TRUE(AssembleSystem(warm, sweep.entries, sweep.mode, t, sweep.p, sweep.v));
        ASSERT_TRUE(warm.Calculate().Succeeded()) << warm.Result().Reason;
        EXPECT_EQ(warm.StepsText().rfind("W:", 0) == 0, k > 0) << warm.StepsText();

        const Case c{sweep.name, sweep.entries, t,       sweep.p,
                     sweep.v,    sweep.mode,    nullptr, precision};
        const auto cold = Solve(c);
        // Started from the amounts before, a point is never further off than cold: at most
        // the one step by which the feed's estimate can land closer at a low temperature.
        EXPECT_LE(warm.Result().NewtonSteps, cold->Result().NewtonSteps + 1);
        long double total = 0;
        for (int i = 1; i <= cold->SubstanceCount(); ++i) total += cold->Moles(i);
        for (int i = 1; i <= cold->SubstanceCount(); ++i)
          EXPECT_NEAR(static_cast<double>(warm.Moles(i) / total),
                      static_cast<double>(cold->Moles(i) / total), 1e-9)
              << warm.SubstanceLabel(i);
        EXPECT_NEAR(static_cast<double>(warm.P() / cold->P()), 1, 1e-9);
        if (sweep.oracle) ExpectMatchesOracle(warm, c);
        ExpectElementsBalance(warm);
      }
    }
  }
}

// Another system, or the option off, starts cold: the calculation is the one a fresh
// kernel makes, step for step.
TEST(KernelWarmStart, OtherSubstancesOrNoOptionStartCold) {
  const std::vector<SystemEntry> water{{"H2O", "(g)", 1, 0}, {"H2", "(g)", 1, 2},
                                       {"O2", "(g)", 1, 1},  {"OH", "(g)", 1, 0},
                                       {"H", "(g)", 1, 0},   {"O", "(g)", 1, 0}};
  std::vector<SystemEntry> with_ozone = water;
  with_ozone.push_back({"O3", "(g)", 1, 0});
  std::vector<SystemEntry> reordered = water;
  std::swap(reordered[0], reordered[3]);
  std::vector<SystemEntry> with_argon = water;
  with_argon.push_back({"Ar", "(g)", 1, 1});
  struct Second {
    std::string name;
    std::vector<SystemEntry> entries;
    bool warm_start;
  };
  for (const Second& second : {Second{"a substance more", with_ozone, true},
                               Second{"the substances in another order", reordered, true},
                               Second{"an element more", with_argon, true},
                               Second{"the same system without the option", water, false}}) {
    SCOPED_TRACE(second.name);
    TEqlKernel kernel;
    kernel.Options.WarmStart = true;
    ASSERT_TRUE(AssembleSystem(kernel, water, cmConstantPressure, 3000, 1, 0));
    ASSERT_TRUE(kernel.Calculate().Succeeded());
    kernel.Options.WarmStart = second.warm_start;
    ASSERT_TRUE(AssembleSystem(kernel, second.entries, cmConstantPressure, 2900, 1, 0));
    const TEqlResult after = kernel.Calculate();

    TEqlKernel fresh;
    ASSERT_TRUE(AssembleSystem(fresh, second.entries, cmConstantPressure, 2900, 1, 0));
    const TEqlResult& cold = fresh.Calculate();
    ASSERT_TRUE(after.Succeeded());
    EXPECT_EQ(after.NewtonSteps, cold.NewtonSteps);
    EXPECT_EQ(after.EstimateSteps, cold.EstimateSteps);
    EXPECT_EQ(kernel.StepsText(), fresh.StepsText());
    for (int i = 1; i <= fresh.SubstanceCount(); ++i)
      EXPECT_EQ(kernel.Moles(i), fresh.Moles(i)) << fresh.SubstanceLabel(i);
  }
}

}  // namespace
}  // namespace kelmor::testing
