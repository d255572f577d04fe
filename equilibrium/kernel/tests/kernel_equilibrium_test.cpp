// Systems assembled from the example database, solved at Precision 1e-6 and compared
// with an independent solution and with the equilibrium conditions.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "common/data/message_log.h"
#include "equilibrium/kernel/eql_kernel.h"
#include "equilibrium/kernel/testing/kernel_test_support.h"
#include "equilibrium/kernel/tests/oracle_comparison.h"

namespace kelmor::testing {
namespace {

constexpr long double kR = 8.3143L;

std::vector<SystemEntry> HydrogenOxygen() {
  return {{"H2O", "(g)", 1, 0}, {"H2", "(g)", 1, 2}, {"O2", "(g)", 1, 1},
          {"OH", "(g)", 1, 0},  {"H", "(g)", 1, 0},  {"O", "(g)", 1, 0}};
}

// The gas G holds R T ln P: the result must be the equilibrium at P, not at P squared.
TEST(KernelEquilibrium, HydrogenOxygenAt3000KAtEachPressure) {
  for (double p : {1.0, 10.0, 0.1})
    ExpectEquilibrium(
        {"H2 + 0.5 O2 at " + std::to_string(p) + " bar", HydrogenOxygen(), 3000, p});
}

// The extended options change the path, not the result.
TEST(KernelEquilibrium, HydrogenOxygenWithExtendedOptions) {
  ExpectEquilibrium({"fast iteration", HydrogenOxygen(), 3000, 1, 0, cmConstantPressure,
                       [](TEqlOptions& o) {
                         o.FastIteration = true;
                         o.FollowIterLimit();
                       }});
  ExpectEquilibrium({"auto correction", HydrogenOxygen(), 3000, 10, 0, cmConstantPressure,
                       [](TEqlOptions& o) { o.AutoCorrection = true; }});
}

TEST(KernelEquilibrium, HydrogenOxygenAt3000KInAFixedVolume) {
  AplMsg().Clear();
  AplMsg().Filter = mlDetail;
  // About 5 bar for the 2.5 mol or so of gas.
  const Case c{"H2 + 0.5 O2 in 0.12 m3", HydrogenOxygen(), 3000, 1, 0.12, cmVolumeOfGas1};
  ExpectEquilibrium(c);
  const auto kernel = Solve(c);
  EXPECT_EQ(kernel->StepsText().find("; 2:"), std::string::npos);
  AplMsg().AddNotes(kernel->TakeNotes());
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
  ExpectEquilibrium(
      {"O2 = 2 O", {{"O2", "(g)", 1, 1}, {"O", "(g)", 1, 0}, {"O3", "(g)", 1, 0}}, 3500, 1});
}

TEST(KernelEquilibrium, MethaneAirAt2000K) {
  std::vector<SystemEntry> entries;
  for (const std::string& gas : GasesOf({"C", "H", "O", "N"}, 2000)) {
    const long double amount = gas == "CH4" ? 1 : gas == "O2" ? 2 : gas == "N2" ? 7.52L : 0;
    entries.push_back({gas, "(g)", 1, amount});
  }
  ASSERT_GT(entries.size(), 40u);
  ExpectEquilibrium({"CH4 + 2 O2 + 7.52 N2", entries, 2000, 1});
}

TEST(KernelEquilibrium, CarbonWithOxygenAndNitrogenAt1000K) {
  std::vector<SystemEntry> entries;
  for (const std::string& gas : GasesOf({"C", "O", "N"}, 1000)) {
    const long double amount = gas == "O2" ? 0.5L : gas == "N2" ? 1 : 0;
    entries.push_back({gas, "(g)", 1, amount});
  }
  entries.push_back({"C", "(s)", 6, 1, true});
  ExpectEquilibrium({"C(s) + 0.5 O2 + N2", entries, 1000, 1});
  ExpectEquilibrium({"C(s) + 0.5 O2 + N2, phase check", entries, 1000, 1, 0, cmConstantPressure,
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

// Forcing makes a condensed substance a pure phase; a forced gas stays a member of its
// gas, and the result is the same equilibrium.
TEST(KernelEquilibrium, ForcedGasIsAnOrdinaryGas) {
  std::vector<SystemEntry> entries{{"CO2", "(g)", 1, 1},
                                   {"CO", "(g)", 1, 0},
                                   {"O2", "(g)", 1, 0, true},
                                   {"N2", "(g)", 1, 1},
                                   {"C", "(s)", 6, 1, true}};
  ExpectEquilibrium({"O2 forced", entries, 1000, 1});
}

}  // namespace
}  // namespace kelmor::testing
