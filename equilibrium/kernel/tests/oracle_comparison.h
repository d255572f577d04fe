// A kernel result against the independent solver and against the equilibrium
// conditions themselves, for the tests of assembled systems.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "equilibrium/kernel/eql_kernel.h"
#include "equilibrium/kernel/testing/kernel_test_support.h"

namespace kelmor::testing {

struct Case {
  std::string name;
  std::vector<SystemEntry> entries;  // in slot order
  double t = 0, p = 1, v = 0;
  int mode = cmConstantPressure;
  void (*configure)(TEqlOptions&) = nullptr;
  double precision = 1e-6;
};

inline std::unique_ptr<TEqlKernel> Solve(const Case& c) {
  auto kernel = std::make_unique<TEqlKernel>();
  kernel->Options.Precision = c.precision;
  if (c.configure) c.configure(kernel->Options);
  EXPECT_TRUE(AssembleSystem(*kernel, c.entries, c.mode, c.t, c.p, c.v)) << c.name;
  EXPECT_TRUE(kernel->Calculate().Succeeded()) << c.name << ": " << kernel->Result().Reason;
  return kernel;
}

// Every element total is found again in the result amounts, the charge sums to that of
// the input, and a switched-off substance holds nothing.
inline void ExpectElementsBalance(const TEqlKernel& kernel) {
  for (int c = 1; c <= kernel.ElementCount(); ++c) {
    long double held = 0;
    for (int i = 1; i <= kernel.SubstanceCount(); ++i)
      held += kernel.Moles(i) * kernel.ElementMatrix(i, c);
    EXPECT_NEAR(static_cast<double>(held / kernel.ElementTotal(c)), 1, 1e-9) << "column " << c;
  }
  long double charge = 0, input_charge = 0, ions = 0;
  for (int i = 1; i <= kernel.SubstanceCount(); ++i) {
    const double q = ElementCount("E", kernel.MolDef(i));
    charge += q * kernel.Moles(i);
    input_charge += q * kernel.InputMoles(i);
    ions += std::fabs(q) * kernel.Moles(i);
    EXPECT_GE(kernel.Moles(i), 0) << kernel.SubstanceLabel(i);
    if (kernel.SubstanceStatus(i) == 0) {
      EXPECT_EQ(kernel.SolverFraction(i), 0) << i;
    }
  }
  EXPECT_LE(std::fabs(static_cast<double>(charge - input_charge)),
            1e-9 * static_cast<double>(ions) + 1e-300);
}

// The independent solution of a case; a condensed species starts in the assemblage when
// it is forced.
inline OracleResult SolveIndependently(const OracleSystem& input, const Case& c) {
  std::vector<bool> present;
  for (const auto& e : c.entries) present.push_back(e.force);
  return SolveOracle(input.species, input.totals, c.t, c.p,
                     c.mode == cmConstantPressure ? 0 : c.v, present);
}

inline std::string Figure(long double x) {
  char text[32];
  std::snprintf(text, sizeof text, "%.9Lg", x);
  return text;
}

// The first species whose amount differs from the independent one, empty when none does:
// species above 1e-9 of their phase (a condensed amount: of the whole system) within
// 1e-6 relative, the others below 1e-8; a present condensed species at activity 1. A gas
// phase of no amount has no composition to compare (its potentials may differ along
// what nothing else fixes): its species are compared by amount.
inline std::string OracleMismatch(const TEqlKernel& kernel, const OracleSystem& input,
                                  const OracleResult& oracle) {
  long double all = oracle.gas_moles;
  for (size_t s = 0; s < input.species.size(); ++s)
    if (!input.species[s].gas) all += oracle.moles[s];
  const bool gas = oracle.gas_moles > 1e-12L * all;
  for (size_t s = 0; s < input.species.size(); ++s) {
    const int i = static_cast<int>(s) + 1;
    const OracleSpecies& species = input.species[s];
    const bool fraction = species.gas && gas;
    const long double expected =
        fraction ? oracle.moles[s] / oracle.gas_moles : oracle.moles[s];
    const long double found = fraction ? kernel.MoleFraction(i) : kernel.Moles(i);
    const long double scale = fraction ? 1 : all;
    const bool present = expected > 1e-9L * scale;
    const bool off = present ? !(std::fabs(found / expected - 1) <= 1e-6L)
                             : !(found < 1e-8L * scale);
    if (off || (present && !species.gas && !(std::fabs(kernel.SubstanceActivity(i) - 1) <= 1e-9L)))
      return species.name + " " + Figure(found) + " instead of " + Figure(expected) +
             (fraction ? " (mole fraction)" : " mol") + ", activity " +
             Figure(kernel.SubstanceActivity(i));
  }
  return "";
}

inline void ExpectMatchesOracle(const TEqlKernel& kernel, const Case& c) {
  const OracleSystem input = OracleInput(c.entries, c.t);
  const OracleResult oracle = SolveIndependently(input, c);
  ASSERT_TRUE(oracle.converged);
  EXPECT_EQ(OracleMismatch(kernel, input, oracle), "");
  if (c.mode != cmConstantPressure) {
    EXPECT_NEAR(static_cast<double>(kernel.P() / oracle.pressure), 1, 1e-6);
  }
}

// The conditions of the result itself: gas activities are fugacities [bar] summing to
// the pressure, present substances sit at the potentials of their elements (and of the
// charge), and the system's G is the sum of the element amounts times potentials.
inline void ExpectAtThePotentials(TEqlKernel& kernel, double t) {
  constexpr long double kR = 8.3143L;
  if (kernel.PhaseMoles(1) > 0) {
    EXPECT_NEAR(static_cast<double>(kernel.PhaseActivitySum(1) / kernel.P()), 1, 1e-9);
    for (int i = 1; i <= kernel.PhaseEnd(1); ++i)
      EXPECT_NEAR(static_cast<double>(kernel.SubstanceActivity(i)),
                  static_cast<double>(kernel.MoleFraction(i) * kernel.P()),
                  1e-9 * static_cast<double>(kernel.P()));
  }
  ExpectElementsBalance(kernel);
  kernel.ComputeTotals();
  EXPECT_NEAR(static_cast<double>(kernel.GibbsFromPotentials() / kernel.Totals().TotalG), 1, 1e-9);
  for (int i = 1; i <= kernel.SubstanceCount(); ++i) {
    if (kernel.MoleFraction(i) < 1e-6L) continue;
    long double lambda = ElementCount("E", kernel.MolDef(i)) * kernel.ChargePotential();
    for (int col = 1; col <= kernel.ElementCount(); ++col)
      lambda += kernel.ElementMatrix(i, col) * kernel.ElementPotential(col);
    // mu / (R T) = G / (R T) + ln a, less ln P for a gas, whose G holds R T ln P.
    long double mu = kernel.G(i) / (kR * t) + std::log(kernel.SubstanceActivity(i));
    if (i <= kernel.PhaseEnd(2)) mu -= std::log(kernel.P());
    EXPECT_NEAR(static_cast<double>(mu), static_cast<double>(lambda), 1e-8)
        << kernel.SubstanceLabel(i);
  }
}

inline void ExpectEquilibrium(const Case& c) {
  SCOPED_TRACE(c.name);
  const auto kernel = Solve(c);
  ExpectMatchesOracle(*kernel, c);
  ExpectAtThePotentials(*kernel, c.t);
}

}  // namespace kelmor::testing
