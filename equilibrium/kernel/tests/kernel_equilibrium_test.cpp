// Systems assembled from the example database, solved at Precision 1e-6 and compared
// with an independent solution: every mole fraction above 1e-8 within 1e-4 relative.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "common/data/message_log.h"
#include "equilibrium/kernel/eql_kernel.h"
#include "equilibrium/kernel/testing/kernel_test_support.h"

namespace kelmor::testing {
namespace {

constexpr long double kR = 8.3143L;

struct Case {
  std::string name;
  std::vector<SystemEntry> entries;  // in slot order
  double t = 0, p = 1, v = 0;
  int mode = cmConstantPressure;
  void (*configure)(TEqlOptions&) = nullptr;
};

std::unique_ptr<TEqlKernel> Solve(const Case& c) {
  auto kernel = std::make_unique<TEqlKernel>();
  kernel->Options.Precision = 1e-6;
  if (c.configure) c.configure(kernel->Options);
  EXPECT_TRUE(AssembleSystem(*kernel, c.entries, c.mode, c.t, c.p, c.v)) << c.name;
  EXPECT_TRUE(kernel->Calculate().Succeeded()) << c.name << ": " << kernel->BreakReason;
  return kernel;
}

// Every element total is found again in the result amounts (an amount is the mean of
// its element shares, which agree within the precision), and a switched-off substance
// holds nothing.
void ExpectElementsBalance(const TEqlKernel& kernel) {
  for (int c = 1; c <= kernel.ElementCount(); ++c) {
    long double held = 0;
    for (int i = 1; i <= kernel.SubstanceCount(); ++i)
      held += kernel.Moles(i) * kernel.ElementMatrix(i, c);
    EXPECT_NEAR(static_cast<double>(held / kernel.ElementTotal(c)), 1,
                static_cast<double>(3 * kernel.Precision()))
        << "column " << c;
  }
  for (int i = 1; i <= kernel.SubstanceCount(); ++i) {
    if (kernel.SubstanceStatus(i) == 0) {
      EXPECT_EQ(kernel.SolverFraction(i), 0) << i;
    }
  }
}

void ExpectMatchesOracle(const Case& c) {
  SCOPED_TRACE(c.name);
  const auto kernel = Solve(c);
  const OracleSystem input = OracleInput(c.entries, c.t);
  std::vector<bool> present;
  for (const auto& e : c.entries) present.push_back(e.force);
  const OracleResult oracle = SolveOracle(input.species, input.totals, c.t, c.p,
                                          c.mode == cmConstantPressure ? 0 : c.v, present);
  ASSERT_TRUE(oracle.converged);

  for (size_t s = 0; s < c.entries.size(); ++s) {
    const int i = static_cast<int>(s) + 1;
    const OracleSpecies& species = input.species[s];
    if (species.gas) {
      const long double expected = oracle.moles[s] / oracle.gas_moles;
      if (expected > 1e-8L) {
        EXPECT_NEAR(static_cast<double>(kernel->MoleFraction(i) / expected), 1, 1e-4)
            << species.name;
      } else {
        EXPECT_LT(kernel->MoleFraction(i), 2e-8L) << species.name;
      }
    } else if (oracle.moles[s] > 1e-8L) {
      EXPECT_NEAR(static_cast<double>(kernel->Moles(i) / oracle.moles[s]), 1, 1e-4) << species.name;
      EXPECT_NEAR(static_cast<double>(kernel->SubstanceActivity(i)), 1, 1e-5) << species.name;
    } else {
      EXPECT_LT(kernel->Moles(i), 1e-8L) << species.name;
    }
  }
  if (c.mode != cmConstantPressure) {
    EXPECT_NEAR(static_cast<double>(kernel->P() / oracle.pressure), 1, 1e-4);
  }

  // The gas activities are fugacities [bar] summing to the pressure.
  EXPECT_NEAR(static_cast<double>(kernel->PhaseActivitySum(1) / kernel->P()), 1, 1e-5);
  for (int i = 1; i <= kernel->PhaseEnd(1); ++i)
    EXPECT_NEAR(static_cast<double>(kernel->SubstanceActivity(i)),
                static_cast<double>(kernel->MoleFraction(i) * kernel->P()),
                1e-5 * static_cast<double>(kernel->P()));
  ExpectElementsBalance(*kernel);

  // Present substances sit at the element potentials, so the system's G is the sum of
  // element amounts times potentials.
  kernel->ComputeTotals();
  const long double g_total = kernel->Totals().TotalG;
  EXPECT_NEAR(static_cast<double>(kernel->GibbsFromPotentials() / g_total), 1, 1e-5);
  for (int i = 1; i <= kernel->SubstanceCount(); ++i) {
    if (kernel->MoleFraction(i) < 1e-6L) continue;
    long double lambda = 0;
    for (int col = 1; col <= kernel->ElementCount(); ++col)
      lambda += kernel->ElementMatrix(i, col) * kernel->ElementPotential(col);
    // mu / (R T) = G / (R T) + ln a, less ln P for a gas, whose G holds R T ln P.
    long double mu = kernel->G(i) / (kR * c.t) + std::log(kernel->SubstanceActivity(i));
    if (i <= kernel->PhaseEnd(2)) mu -= std::log(kernel->P());
    EXPECT_NEAR(static_cast<double>(mu), static_cast<double>(lambda), 1e-4)
        << kernel->SubstanceLabel(i);
  }
}

std::vector<SystemEntry> HydrogenOxygen() {
  return {{"H2O", "(g)", 1, 0}, {"H2", "(g)", 1, 2}, {"O2", "(g)", 1, 1},
          {"OH", "(g)", 1, 0},  {"H", "(g)", 1, 0},  {"O", "(g)", 1, 0}};
}

// The gas G holds R T ln P: the result must be the equilibrium at P, not at P squared.
TEST(KernelEquilibrium, HydrogenOxygenAt3000KAtEachPressure) {
  for (double p : {1.0, 10.0, 0.1})
    ExpectMatchesOracle(
        {"H2 + 0.5 O2 at " + std::to_string(p) + " bar", HydrogenOxygen(), 3000, p});
}

// The extended options change the path, not the result.
TEST(KernelEquilibrium, HydrogenOxygenWithExtendedOptions) {
  ExpectMatchesOracle({"fast iteration", HydrogenOxygen(), 3000, 1, 0, cmConstantPressure,
                       [](TEqlOptions& o) {
                         o.FastIteration = true;
                         o.FollowIterLimit();
                       }});
  ExpectMatchesOracle({"auto correction", HydrogenOxygen(), 3000, 10, 0, cmConstantPressure,
                       [](TEqlOptions& o) { o.AutoCorrection = true; }});
}

TEST(KernelEquilibrium, HydrogenOxygenAt3000KInAFixedVolume) {
  AplMsg().Clear();
  AplMsg().Filter = mlDetail;
  // About 5 bar for the 2.5 mol or so of gas.
  const Case c{"H2 + 0.5 O2 in 0.12 m3", HydrogenOxygen(), 3000, 1, 0.12, cmVolumeOfGas1};
  ExpectMatchesOracle(c);
  const auto kernel = Solve(c);
  EXPECT_EQ(kernel->StepsText().find("; 2:"), std::string::npos);
  EXPECT_FALSE(AplMsg().Contains("Search for exact solution"));
  EXPECT_EQ(kernel->PressureNote(1), "");
  EXPECT_EQ(kernel->PressureNote(3), "-");
  EXPECT_GT(kernel->P(), 3);
  // The stored gas G follows the pressure found: G(P) = G(1 bar) + R T ln P.
  const Dataset water = FindExampleDataset("H2O", "(g)", 3000);
  long double g1 = 0, h = 0;
  ASSERT_TRUE(GibbsAndEnthalpy(water.index, 3000, 1, g1, h));
  EXPECT_NEAR(static_cast<double>(kernel->G(1) - g1),
              static_cast<double>(kR * 3000 * std::log(kernel->P())), 1e-6);
}

TEST(KernelEquilibrium, OxygenAloneIsOneColumn) {
  ExpectMatchesOracle(
      {"O2 = 2 O", {{"O2", "(g)", 1, 1}, {"O", "(g)", 1, 0}, {"O3", "(g)", 1, 0}}, 3500, 1});
}

TEST(KernelEquilibrium, MethaneAirAt2000K) {
  std::vector<SystemEntry> entries;
  for (const std::string& gas : GasesOf({"C", "H", "O", "N"}, 2000)) {
    const long double amount = gas == "CH4" ? 1 : gas == "O2" ? 2 : gas == "N2" ? 7.52L : 0;
    entries.push_back({gas, "(g)", 1, amount});
  }
  ASSERT_GT(entries.size(), 40u);
  ExpectMatchesOracle({"CH4 + 2 O2 + 7.52 N2", entries, 2000, 1});
}

TEST(KernelEquilibrium, CarbonWithOxygenAndNitrogenAt1000K) {
  std::vector<SystemEntry> entries;
  for (const std::string& gas : GasesOf({"C", "O", "N"}, 1000)) {
    const long double amount = gas == "O2" ? 0.5L : gas == "N2" ? 1 : 0;
    entries.push_back({gas, "(g)", 1, amount});
  }
  entries.push_back({"C", "(s)", 6, 1, true});
  ExpectMatchesOracle({"C(s) + 0.5 O2 + N2", entries, 1000, 1});
  ExpectMatchesOracle({"C(s) + 0.5 O2 + N2, phase check", entries, 1000, 1, 0, cmConstantPressure,
                       [](TEqlOptions& o) {
                         o.HighEntropy = false;
                         o.AutoCorrection = true;
                       }});
}

// CaCO3(s) = CaO(s) + CO2(g): with both solids present the CO2 fugacity is
// exp(-(G[CaO] + G[CO2] - G[CaCO3]) / (R T)) bar.
long double DissociationPressure(double t) {
  long double g_co2 = 0, g_cao = 0, g_caco3 = 0, h = 0;
  EXPECT_TRUE(GibbsAndEnthalpy(FindExampleDataset("CO2", "(g)", t).index, t, 1, g_co2, h));
  EXPECT_TRUE(GibbsAndEnthalpy(FindExampleDataset("CaO", "(s)", t).index, t, 1, g_cao, h));
  EXPECT_TRUE(GibbsAndEnthalpy(FindExampleDataset("CaCO3", "(s)", t).index, t, 1, g_caco3, h));
  return std::exp(-(g_cao + g_co2 - g_caco3) / (kR * t));
}

TEST(KernelEquilibrium, CalciteDissociationPressure) {
  long double previous = 0;
  for (double t : {1100.0, 1125.0, 1150.0, 1175.0, 1200.0}) {
    SCOPED_TRACE(t);
    const long double p_co2 = DissociationPressure(t);
    EXPECT_GT(p_co2, previous);
    previous = p_co2;
    {
      // In 0.2 mol Ar, at a total pressure above the dissociation pressure.
      const double p = p_co2 < 0.95L ? 1 : 2;
      const auto kernel = Solve({"in Ar",
                                 {{"CO2", "(g)", 1, 0},
                                  {"Ar", "(g)", 1, 0.2L},
                                  {"CaCO3", "(s)", 6, 2, true},
                                  {"CaO", "(s)", 7, 0.5L, true}},
                                 t,
                                 p});
      const long double x = p_co2 / p, n_co2 = 0.2L * x / (1 - x);
      EXPECT_NEAR(static_cast<double>(kernel->SubstanceActivity(1) / p_co2), 1, 1e-4);
      EXPECT_NEAR(static_cast<double>(kernel->MoleFraction(1) / x), 1, 1e-4);
      EXPECT_NEAR(static_cast<double>(kernel->Moles(1) / n_co2), 1, 1e-4);
      EXPECT_NEAR(static_cast<double>(kernel->Moles(3) / (2 - n_co2)), 1, 1e-4);
      EXPECT_NEAR(static_cast<double>(kernel->Moles(4) / (0.5L + n_co2)), 1, 1e-4);
      ExpectElementsBalance(*kernel);
    }
    {
      // Alone in a fixed volume: the pressure found is the dissociation pressure.
      const double volume = 0.02;  // [m3]
      const auto kernel = Solve(
          {"in 0.02 m3",
           {{"CO2", "(g)", 1, 0}, {"CaCO3", "(s)", 6, 1, true}, {"CaO", "(s)", 7, 0.5L, true}},
           t,
           1,
           volume,
           cmVolumeOfGas1});
      const long double n_co2 = p_co2 * 100000 * volume / (kR * t);
      EXPECT_NEAR(static_cast<double>(kernel->P() / p_co2), 1, 1e-4);
      EXPECT_NEAR(static_cast<double>(kernel->SubstanceActivity(1) / p_co2), 1, 1e-4);
      EXPECT_NEAR(static_cast<double>(kernel->Moles(1) / n_co2), 1, 1e-4);
      EXPECT_NEAR(static_cast<double>(kernel->Moles(2) / (1 - n_co2)), 1, 1e-4);
      ExpectElementsBalance(*kernel);
    }
  }
}

TEST(KernelEquilibrium, CalciteGoneAboveItsDissociationPressure) {
  const auto kernel = Solve({"1200 K, 1 bar",
                             {{"CO2", "(g)", 1, 0},
                              {"Ar", "(g)", 1, 1},
                              {"CaCO3", "(s)", 6, 1, true},
                              {"CaO", "(s)", 7, 0.5L, true}},
                             1200,
                             1});
  EXPECT_NEAR(static_cast<double>(kernel->Moles(1)), 1, 1e-6);
  EXPECT_LT(kernel->Moles(3), 1e-9L);
  EXPECT_NEAR(static_cast<double>(kernel->Moles(4)), 1.5, 1e-6);
  EXPECT_NEAR(static_cast<double>(kernel->SubstanceActivity(4)), 1, 1e-5);
  EXPECT_LT(kernel->SubstanceActivity(3), 0.5L);
}

// NaCl is the only sodium carrier; it loses the competition for chlorine to HCl, but
// switching the lone liquid off would take the sodium out of the result.
TEST(KernelEquilibrium, LoneLiquidKeepsAnElementItAloneCarries) {
  for (bool force : {false, true}) {
    const auto kernel = Solve({"NaCl(l) in HCl",
                               {{"HCl", "(g)", 1, 2},
                                {"H2", "(g)", 1, 1},
                                {"Cl2", "(g)", 1, 0},
                                {"NaCl", "(l)", 3, 1, force}},
                               1100,
                               1});
    EXPECT_NEAR(static_cast<double>(kernel->Moles(4)), 1, 1e-5) << force;
    EXPECT_NEAR(static_cast<double>(kernel->Moles(1)), 2, 1e-5) << force;
    if (force) {
      EXPECT_NEAR(static_cast<double>(kernel->SubstanceActivity(4)), 1, 1e-5);
    }
    ExpectElementsBalance(*kernel);
  }
}

// A forced gas that cannot reach activity 1 is switched off by the forced loop; its
// fraction goes with it, so the others carry the whole element totals.
TEST(KernelEquilibrium, SwitchedOffSubstanceHoldsNothing) {
  const auto kernel = Solve({"O2 forced",
                             {{"CO2", "(g)", 1, 1},
                              {"CO", "(g)", 1, 0},
                              {"O2", "(g)", 1, 0, true},
                              {"N2", "(g)", 1, 1},
                              {"C", "(s)", 6, 1, true}},
                             1000,
                             1});
  EXPECT_EQ(kernel->SubstanceStatus(3), 0);
  ExpectElementsBalance(*kernel);
}

}  // namespace
}  // namespace kelmor::testing
