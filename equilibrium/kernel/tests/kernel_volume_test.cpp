// Constant volume of a gas slot: every success meets the equilibrium conditions at the
// pressure it found, which is the constant-pressure equilibrium whose gas fills the
// volume; the systems once failed on solve; cold and warm calculations agree.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "common/data/element_table.h"
#include "equilibrium/kernel/eql_kernel.h"
#include "equilibrium/kernel/testing/kernel_test_support.h"
#include "equilibrium/kernel/testing/named_problems.h"
#include "equilibrium/kernel/tests/oracle_comparison.h"

namespace kelmor::testing {
namespace {

constexpr long double kR = 8.3143L;
constexpr long double kPascalPerBar = 100000;
constexpr uint32_t kFirstSeed = 37000000;

// The wide draw: up to 6 elements, 3 to 40 substances with the condensed ones, 1e-3 to 100
// bar, the gases in slot 1 or 2.
ProblemRange WideRange() {
  ProblemRange range;
  range.most_elements = 6;
  range.most_substances = 40;
  range.least_pressure = 1e-3;
  range.more_condensed = true;
  return range;
}

// The entries in the order the kernel holds them.
std::vector<SystemEntry> InSlotOrder(std::vector<SystemEntry> entries) {
  std::stable_sort(entries.begin(), entries.end(),
                   [](const SystemEntry& a, const SystemEntry& b) { return a.slot < b.slot; });
  return entries;
}

// The first equilibrium condition at the pressure found that a constant-volume result
// misses, empty when it meets them all: every element balance, the volume filled by the
// gas at that pressure, every gas at its potential (n = n_gas exp(lambda - G/RT) / P with
// G at 1 bar from the database), every present condensed substance at activity 1 and
// every absent one at 1 or below.
std::string MissedCondition(const TEqlKernel& kernel, const std::vector<SystemEntry>& entries,
                            double t, double v, int gas_slot) {
  const OracleSystem input = OracleInput(entries, t);
  const int n = kernel.SubstanceCount();
  if (n != static_cast<int>(entries.size())) return "substance count";
  std::vector<int> column(input.symbols.size(), 0);
  for (size_t k = 0; k < input.symbols.size(); ++k)
    for (int c = 1; c <= kernel.ElementCount(); ++c)
      if (Periodica().ElementSymbol(kernel.ColumnElement(c)) == input.symbols[k]) column[k] = c;
  long double gas = 0, all = 0;
  for (int i = 1; i <= n; ++i) {
    if (!(kernel.Moles(i) >= 0)) return kernel.SubstanceLabel(i) + " negative";
    all += kernel.Moles(i);
    if (entries[i - 1].slot == gas_slot) gas += kernel.Moles(i);
  }
  const long double p = kernel.P();
  if (!(std::fabs(gas * kR * t / (p * kPascalPerBar * v) - 1) <= 1e-9L)) return "volume";
  for (size_t k = 0; k < input.symbols.size(); ++k) {
    long double held = 0;
    for (int i = 1; i <= n; ++i) held += kernel.Moles(i) * input.species[i - 1].counts[k];
    if (!(std::fabs(held / input.totals[k] - 1) <= 1e-9L)) return input.symbols[k] + " balance";
  }
  for (int i = 1; i <= n; ++i) {
    const OracleSpecies& species = input.species[i - 1];
    long double lambda = 0;
    for (size_t k = 0; k < input.symbols.size(); ++k)
      if (species.counts[k] != 0) lambda += species.counts[k] * kernel.ElementPotential(column[k]);
    const long double moles = kernel.Moles(i);
    if (species.gas) {
      const long double expected = gas / p * std::exp(lambda - species.g);
      if (!(std::fabs(moles - expected) <= 1e-8L * (gas + expected)))
        return species.name + " " + Figure(moles) + " mol instead of " + Figure(expected);
    } else {
      const long double activity = std::exp(lambda - species.g);
      const bool present = moles > 1e-12L * all;
      if (present ? !(std::fabs(activity - 1) <= 1e-8L) : !(activity <= 1 + 1e-8L))
        return species.name + " at activity " + Figure(activity);
    }
  }
  return "";
}

// The first substance whose amount differs from the constant-pressure one.
std::string AmountMismatch(const TEqlKernel& kernel, const std::vector<long double>& expected) {
  long double all = 0;
  for (long double n : expected) all += n;
  for (int i = 1; i <= kernel.SubstanceCount(); ++i) {
    const long double e = expected[static_cast<size_t>(i - 1)], found = kernel.Moles(i);
    const bool present = e > 1e-9L * all;
    if (present ? !(std::fabs(found / e - 1) <= 1e-6L) : !(found <= 1e-8L * all))
      return kernel.SubstanceLabel(i) + " " + Figure(found) + " mol instead of " + Figure(e);
  }
  return "";
}

// Each random problem at constant pressure (right where the independent solver finds the
// equilibrium), then in the volume its gas takes there: the same amounts and pressure,
// and the conditions met. KELMOR_VOLUME_PROBLEMS sets how many (a few thousand for a
// thorough run).
void RunRandomVolumes(double precision) {
  const char* wanted = std::getenv("KELMOR_VOLUME_PROBLEMS");
  const int problems = wanted ? std::max(1, std::atoi(wanted)) : 300;
  TEqlKernel kernel;
  kernel.Options.Precision = precision;
  int volumes = 0;
  for (int k = 0; k < problems; ++k) {
    const RandomProblem problem = DrawProblem(kFirstSeed + static_cast<uint32_t>(k), WideRange());
    SCOPED_TRACE("problem " + std::to_string(k) + ", gases in slot " +
                 std::to_string(problem.gas_slot) + ": " + problem.Describe());
    const std::vector<SystemEntry> entries = InSlotOrder(problem.entries);
    ASSERT_TRUE(AssembleSystem(kernel, entries, cmConstantPressure, problem.t, problem.p, 0));
    ASSERT_TRUE(kernel.Calculate().Succeeded()) << kernel.Result().Reason;
    const OracleSystem input = OracleInput(entries, problem.t);
    const OracleResult oracle = SolveIndependently(input, {"", entries, problem.t, problem.p});
    if (oracle.converged) {
      EXPECT_EQ(OracleMismatch(kernel, input, oracle), "");
    }
    std::vector<long double> amounts;
    long double gas = 0;
    for (int i = 1; i <= kernel.SubstanceCount(); ++i) {
      amounts.push_back(kernel.Moles(i));
      if (entries[static_cast<size_t>(i - 1)].slot == problem.gas_slot) gas += kernel.Moles(i);
    }
    if (!(gas > 0)) continue;  // all condensed: no volume to hold
    const double v = static_cast<double>(gas * kR * problem.t / (problem.p * kPascalPerBar));
    ASSERT_TRUE(AssembleSystem(kernel, entries, problem.gas_slot, problem.t, 1, v));
    ASSERT_TRUE(kernel.Calculate().Succeeded()) << kernel.Result().Reason;
    EXPECT_NEAR(static_cast<double>(kernel.P() / problem.p), 1, 1e-7);
    EXPECT_EQ(AmountMismatch(kernel, amounts), "");
    EXPECT_EQ(MissedCondition(kernel, entries, problem.t, v, problem.gas_slot), "");
    ++volumes;
  }
  EXPECT_GT(volumes, problems * 9 / 10);
}

TEST(KernelVolume, RandomProblemsAtTheirOwnVolumeDefaultPrecision) {
  RunRandomVolumes(0.01);
}

TEST(KernelVolume, RandomProblemsAtTheirOwnVolumePrecision1e6) {
  RunRandomVolumes(1e-6);
}

// Systems whose calculation at constant volume once failed, with the pressure of their
// equilibrium.
TEST(KernelVolume, OnceFailedSystemsSolve) {
  for (const NamedProblem& p : VolumeReproducers()) {
    for (double precision : {0.01, 1e-6}) {
      SCOPED_TRACE(p.name + " at Precision " + std::to_string(precision));
      Case c{p.name, p.entries, p.t, p.p, p.v, p.mode};
      c.precision = precision;
      ExpectEquilibrium(c);
      const auto kernel = Solve(c);
      EXPECT_EQ(MissedCondition(*kernel, p.entries, p.t, p.v, 1), "");
      if (p.expected_p > 0) {
        EXPECT_NEAR(static_cast<double>(kernel->P() / p.expected_p), 1, 5e-4);
        continue;
      }
      // Without a pressure to compare: the constant-pressure equilibrium at the one found.
      std::vector<long double> amounts;
      for (int i = 1; i <= kernel->SubstanceCount(); ++i) amounts.push_back(kernel->Moles(i));
      TEqlKernel at_pressure;
      at_pressure.Options.Precision = precision;
      ASSERT_TRUE(AssembleSystem(at_pressure, p.entries, cmConstantPressure, p.t,
                                 static_cast<double>(kernel->P()), 0));
      ASSERT_TRUE(at_pressure.Calculate().Succeeded());
      EXPECT_EQ(AmountMismatch(at_pressure, amounts), "");
    }
  }
}

// The propane case's reported amounts, and a calculation that follows another of the
// same system in another volume (warm) ending where a cold one ends.
TEST(KernelVolume, WarmAndColdEndAlike) {
  const NamedProblem p = VolumeReproducers().front();
  const auto cold = Solve({p.name, p.entries, p.t, p.p, p.v, p.mode});
  EXPECT_NEAR(static_cast<double>(cold->Moles(2) / 0.04892L), 1, 1e-3);  // C3H8
  EXPECT_NEAR(static_cast<double>(cold->Moles(3) / 5.108L), 1, 1e-3);    // C2H3
  TEqlKernel warm;
  warm.Options.WarmStart = true;
  for (double factor : {1.2, 1.1, 1.0}) {
    ASSERT_TRUE(AssembleSystem(warm, p.entries, p.mode, p.t, p.p, p.v * factor));
    ASSERT_TRUE(warm.Calculate().Succeeded()) << factor;
  }
  EXPECT_EQ(warm.StepsText().rfind("W:", 0), 0u) << warm.StepsText();
  EXPECT_NEAR(static_cast<double>(warm.P() / cold->P()), 1, 1e-9);
  for (int i = 1; i <= cold->SubstanceCount(); ++i)
    EXPECT_NEAR(static_cast<double>(warm.Moles(i) / cold->Moles(i)), 1, 1e-8) << i;
}

// Gas slot 2 at the pressure that the volume of slot 1 sets: the pure nitrogen beside the
// reacting gas stands at that pressure.
TEST(KernelVolume, OtherGasSlotStandsAtThePressureFound) {
  const std::vector<SystemEntry> entries{{"H2", "(g)", 1, 2},  {"O2", "(g)", 1, 1},
                                         {"H2O", "(g)", 1, 0}, {"OH", "(g)", 1, 0},
                                         {"H", "(g)", 1, 0},   {"N2", "(g)", 2, 1}};
  TEqlKernel kernel;
  ASSERT_TRUE(AssembleSystem(kernel, entries, cmVolumeOfGas1, 3000, 1, 0.12));
  ASSERT_TRUE(kernel.Calculate().Succeeded()) << kernel.Result().Reason;
  long double gas = 0;
  for (int i = 1; i <= kernel.PhaseEnd(1); ++i) gas += kernel.Moles(i);
  EXPECT_NEAR(static_cast<double>(gas * kR * 3000 / (kernel.P() * kPascalPerBar * 0.12)), 1,
              1e-9);
  EXPECT_NEAR(static_cast<double>(kernel.SubstanceActivity(6) / kernel.P()), 1, 1e-9);
  EXPECT_NEAR(static_cast<double>(kernel.Moles(6)), 1, 1e-9);
}

// A cancel at the first pump call ends a constant-volume calculation as it ends the
// estimation.
TEST(KernelVolume, CancelBreaksTheCalculation) {
  const NamedProblem p = VolumeReproducers().front();
  TEqlKernel kernel;
  ASSERT_TRUE(AssembleSystem(kernel, p.entries, p.mode, p.t, p.p, p.v));
  kernel.Pump = [] { return true; };
  const TEqlResult& result = kernel.Calculate();
  EXPECT_EQ(result.Code(), -1);
  EXPECT_EQ(result.Reason, "Break by user (ilk)");
}

// Constant-pressure systems that once took milliseconds, and the 60 gases of C, H, O and
// N from methane burnt fuel-rich beside graphite (which forms; the stages give way early
// there), are the independent solver's equilibrium at both precisions.
TEST(KernelVolume, OnceSlowConstantPressureSystems) {
  std::vector<Case> cases;
  for (const NamedProblem& p : SlowPressureProblems()) cases.push_back({p.name, p.entries, p.t, p.p});
  Case fuel_rich{"methane burnt fuel-rich beside graphite", {}, 2000, 1};
  for (const std::string& gas : GasesOf({"C", "H", "O", "N"}, 2000))
    fuel_rich.entries.push_back(
        {gas, "(g)", 1, gas == "CH4" ? 6.0L : gas == "O2" ? 2.0L : gas == "N2" ? 7.52L : 0.0L});
  fuel_rich.entries.push_back({"C", "(s)", 6, 0, true});
  cases.push_back(fuel_rich);
  for (Case c : cases) {
    for (double precision : {0.01, 1e-6}) {
      c.precision = precision;
      ExpectEquilibrium(c);
    }
  }
  const auto kernel = Solve(fuel_rich);
  EXPECT_GT(kernel->Moles(kernel->SubstanceCount()), 1.8L);  // the graphite
}

}  // namespace
}  // namespace kelmor::testing
