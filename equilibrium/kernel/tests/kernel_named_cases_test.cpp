// Systems the kernel once reported as success with a wrong result, or failed on: each
// must now be the equilibrium of the independent solver, at the default precision as at
// 1e-6 or finer.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "common/data/message_log.h"
#include "equilibrium/kernel/eql_kernel.h"
#include "equilibrium/kernel/testing/kernel_test_support.h"
#include "equilibrium/kernel/tests/oracle_comparison.h"

namespace kelmor::testing {
namespace {

constexpr long double kR = 8.3143L;

std::vector<SystemEntry> Gases(const std::vector<std::pair<std::string, long double>>& gases) {
  std::vector<SystemEntry> entries;
  for (const auto& [formula, amount] : gases) entries.push_back({formula, "(g)", 1, amount});
  return entries;
}

// The first formula of a gas with this mol definition: ions by their composition.
std::string Ion(const char* mol_def) {
  const std::string formula = FormulaOf(mol_def, "(g)");
  EXPECT_FALSE(formula.empty()) << mol_def;
  return formula;
}

// Each case at both precisions.
void ExpectEquilibriumAtEachPrecision(Case c) {
  for (double precision : {0.01, 1e-6}) {
    c.precision = precision;
    ExpectEquilibrium(c);
  }
}

TEST(KernelNamedCases, CalciumVapourOverLime) {
  Case c{"1820.42 K, 13.18 bar",
         Gases({{"Cl", 0.1135L}, {"Ar", 0.01097L}, {"Ca", 0.01792L}, {"O", 0}, {"O2", 0},
                {"ClO2", 0}, {"ClO", 0}, {"O3", 0}, {"Cl2", 0}, {"CaO", 0}}),
         1820.42, 13.18};
  c.entries.push_back({"CaO", "(s)", 6, 4.281L, true});
  ExpectEquilibriumAtEachPrecision(c);
  // Calcium vapour is a fifth of the gas.
  const auto kernel = Solve(c);
  EXPECT_GT(kernel->MoleFraction(3), 0.15L);
}

TEST(KernelNamedCases, OxygenBesideCalciumOxideVapour) {
  Case c{"1245.19 K, 0.8808 bar",
         Gases({{"H2O", 0.02408L}, {"HNO3", 0.2205L}, {"ClO2", 0.8599L}, {"CaO", 5.924L},
                {"HOCl", 0}, {"N2H4", 0}, {"O2", 0}, {"Ca", 0}}),
         1245.19, 0.8808};
  c.entries.push_back({"CaO", "(s)", 6, 0, true});
  ExpectEquilibriumAtEachPrecision(c);
  const auto kernel = Solve(c);
  EXPECT_GT(kernel->MoleFraction(7), 0.02L);  // O2, a few per cent of the gas
}

TEST(KernelNamedCases, GraphiteFromMethaneAndChloromethane) {
  Case c{"1492.22 K, 23.09 bar",
         Gases({{"CH4", 0.01424L}, {"CH3Cl", 0.08725L}, {"C3H8", 0}, {"Cl", 0}, {"C2H3", 0},
                {"C3", 0}}),
         1492.22, 23.09};
  c.entries.push_back({"C", "(s)", 6, 0, true});
  ExpectEquilibriumAtEachPrecision(c);
  const auto kernel = Solve(c);
  EXPECT_GT(kernel->Moles(7), 1e-4L);  // the graphite is there
}

// Both solids with their gases converge at every precision; the trace CO and O2 are
// those of the independent solution.
// Steam with a little argon and carbon vapour beside graphite and calcite: hydrogen is a
// trace (5e-9 of the gas) that weighs nothing in the balances, and its amount is still
// the independent one to 1e-6.
TEST(KernelNamedCases, TraceHydrogenBesideSteam) {
  Case c{"861.93 K, 9.917613 bar",
         Gases({{"H2", 0}, {"O", 0}, {"CH2CO", 0}, {"CH3", 0}, {"Ar", 0.016094L},
                {"H2O", 2.834140L}, {"CH2OH", 0}, {"CaOH", 0}, {"C", 0.051711L},
                {"CH3COOH", 0}, {"C2H5OH", 0}, {"C2", 0}, {"O2", 0}, {"Ca", 0}}),
         861.93, 9.917613};
  c.entries.push_back({"C", "(s)", 6, 0, true});
  c.entries.push_back({"CaCO3", "(s)", 8, 0.015064L, true});
  ExpectEquilibriumAtEachPrecision(c);
}

TEST(KernelNamedCases, CalciteAndLimeAtEveryPrecision) {
  Case c{"CaCO3 + CaO, 1100 K",
         {{"N2", "(g)", 1, 1},
          {"CO2", "(g)", 1, 0},
          {"CO", "(g)", 1, 0},
          {"O2", "(g)", 1, 0},
          {"CaCO3", "(s)", 6, 1, true},
          {"CaO", "(s)", 7, 0, true}},
         1100,
         1};
  for (double precision : {1e-2, 1e-3, 1e-4, 1e-6, 1e-8, 1e-10, 1e-12}) {
    c.precision = precision;
    c.name = "CaCO3 + CaO at Precision " + std::to_string(precision);
    ExpectEquilibrium(c);
  }
}

// Ionised air and water: the charge balance holds (the electron amount is the charge of
// the ions), nothing is negative, and the result is the independent one.
TEST(KernelNamedCases, IonisedAirAndWater) {
  for (double t : {4000.0, 5000.0, 6000.0}) {
    ExpectEquilibriumAtEachPrecision(
        {"air at " + std::to_string(t) + " K",
         Gases({{"N2", 0.79L}, {"O2", 0.21L}, {"NO", 0}, {"N", 0}, {"O", 0},
                {Ion("N1O1E-1"), 0}, {Ion("O1E1"), 0}, {Ion("E1"), 0}}),
         t, 1});
  }
  const Case water{"water at 5000 K",
                   Gases({{"H2O", 1}, {"H2", 0}, {"O2", 0}, {"OH", 0}, {"H", 0}, {"O", 0},
                          {Ion("H1E-1"), 0}, {Ion("O1H1E1"), 0}, {Ion("O1E1"), 0},
                          {Ion("H3O1E-1"), 0}, {Ion("E1"), 0}}),
                   5000, 1};
  ExpectEquilibriumAtEachPrecision(water);
  const auto kernel = Solve(water);
  // e- = H+ + H3O+ - OH- - O-
  const long double electrons = kernel->Moles(7) + kernel->Moles(10) - kernel->Moles(8) -
                                kernel->Moles(9);
  EXPECT_GT(kernel->Moles(11), 0);
  EXPECT_NEAR(static_cast<double>(kernel->Moles(11) / electrons), 1, 1e-9);
}

// Ions, stoichiometric feeds and a sole carrier far from stable start close enough for
// the Newton steps: the fallback that once took them takes hundreds of steps.
TEST(KernelNamedCases, FeedsThatOnceTookTheSlowFallback) {
  const std::vector<Case> cases{
      {"hydrogen and oxygen with ions at 3500 K",
       Gases({{"H2", 2}, {"O2", 1}, {"H2O", 0}, {"OH", 0}, {"H", 0}, {"O", 0},
              {Ion("H1E-1"), 0}, {Ion("H3O1E-1"), 0}, {Ion("O1E1"), 0}, {Ion("O1H1E1"), 0},
              {Ion("E1"), 0}}),
       3500, 1},
      {"stoichiometric hydrogen and oxygen at 600 K",
       Gases({{"H2O", 0}, {"H2", 2}, {"O2", 1}, {"OH", 0}, {"H", 0}, {"O", 0}}), 600, 1},
      {"ammonia the sole nitrogen carrier at 3138 K",
       Gases({{"H2S", 1.353925L}, {"HCl", 0.137268L}, {"Cl", 0}, {"S", 0}, {"S8", 0},
              {"NH3", 0.084984L}, {"SH", 0}, {"Cl2", 0}}),
       3137.54, 0.085069},
  };
  for (Case c : cases) {
    for (double precision : {0.01, 1e-6}) {
      c.precision = precision;
      ExpectEquilibrium(c);
      const auto kernel = Solve(c);
      EXPECT_LE(kernel->Result().NewtonSteps, 40) << c.name << " at " << precision;
    }
  }
}

TEST(KernelNamedCases, IonsWithoutAnOppositeChargeFail) {
  AplMsg().Clear();
  TEqlKernel kernel;
  ASSERT_TRUE(AssembleSystem(kernel,
                             Gases({{"N2", 0.79L}, {"O2", 0.21L}, {"NO", 0}, {Ion("N1O1E-1"), 0}}),
                             cmConstantPressure, 5000, 1, 0));
  const TEqlResult& result = kernel.Calculate();
  EXPECT_EQ(result.Code(), 0);
  EXPECT_EQ(result.Message, emNoChargeBalance);
  EXPECT_EQ(result.Reason, "Break because error EK.1295");
  AplMsg().AddNotes(kernel.TakeNotes());
  EXPECT_TRUE(AplMsg().Contains("Charge balance is not possible"));
}

// Water's vapour pressure: exp(-(G[H2O(g), 1 bar] - G[H2O(l)]) / (R T)) [bar].
long double VapourPressure(double t) {
  long double g_gas = 0, g_liquid = 0, h = 0;
  EXPECT_TRUE(GibbsAndEnthalpy(FindExampleDataset("H2O", "(g)", t).index, t, 1, g_gas, h));
  EXPECT_TRUE(GibbsAndEnthalpy(FindExampleDataset("H2O", "(l)", t).index, t, 1, g_liquid, h));
  return std::exp(-(g_gas - g_liquid) / (kR * t));
}

// The liquid closes nothing: beside it the gas holds the vapour at its vapour pressure
// and its fugacities sum to P.
TEST(KernelNamedCases, WaterBesideHydrogenAtItsVapourPressure) {
  // 0.0317 bar at 25 °C, 0.416 bar at 350 K (steam tables).
  EXPECT_NEAR(static_cast<double>(VapourPressure(298.15)), 0.0317, 0.0002);
  EXPECT_NEAR(static_cast<double>(VapourPressure(350)), 0.416, 0.003);
  struct Row {
    const char* extra;  // the gas beside the water
    double t, p;
  };
  for (const Row& row : {Row{"H2", 298.15, 1}, Row{"H2", 298.15, 10}, Row{"Ar", 298.15, 1},
                         Row{"H2", 350, 1}}) {
    // 2 H2 + O2 to water, and 1 mol of H2 or Ar beside it.
    const bool argon = row.extra == std::string("Ar");
    Case c{std::string(row.extra) + " at " + std::to_string(row.t) + " K, " +
               std::to_string(row.p) + " bar",
           {{"H2", "(g)", 1, argon ? 2.0L : 3.0L}, {"O2", "(g)", 1, 1}, {"H2O", "(g)", 1, 0}},
           row.t,
           row.p};
    if (argon) c.entries.push_back({"Ar", "(g)", 1, 1});
    c.entries.push_back({"H2O", "(l)", 3, 0, true});
    ExpectEquilibriumAtEachPrecision(c);
    const auto kernel = Solve(c);
    EXPECT_NEAR(static_cast<double>(kernel->SubstanceActivity(3) / VapourPressure(row.t)), 1, 1e-9)
        << c.name;
    EXPECT_NEAR(static_cast<double>(kernel->PhaseActivitySum(1) / row.p), 1, 1e-9) << c.name;
    // 1 mol of gas beside the vapour: x(H2O) = p_sat / P.
    const long double x = VapourPressure(row.t) / row.p;
    EXPECT_NEAR(static_cast<double>(kernel->Moles(kernel->SubstanceCount())),
                static_cast<double>(2 - x / (1 - x)), 1e-6)
        << c.name;
  }
}

// 2 H2 + O2 at 25 °C and 1 bar: the vapour pressure is far below 1 bar, so all water is
// liquid and no gas phase is left.
TEST(KernelNamedCases, StoichiometricHydrogenAndOxygenBecomeLiquidWater) {
  for (bool vapour : {true, false}) {
    std::vector<SystemEntry> entries{{"H2", "(g)", 1, 2}, {"O2", "(g)", 1, 1}};
    if (vapour) entries.push_back({"H2O", "(g)", 1, 0});
    entries.push_back({"H2O", "(l)", 3, 0, true});
    const Case c{vapour ? "with H2O(g)" : "without H2O(g)", entries, 298.15, 1};
    for (double precision : {0.01, 1e-6}) {
      Case at = c;
      at.precision = precision;
      const auto kernel = Solve(at);
      const int liquid = kernel->SubstanceCount();
      EXPECT_NEAR(static_cast<double>(kernel->Moles(liquid)), 2, 1e-9) << c.name;
      EXPECT_NEAR(static_cast<double>(kernel->SubstanceActivity(liquid)), 1, 1e-9);
      EXPECT_LT(kernel->PhaseMoles(1), 1e-12L) << c.name;
      EXPECT_LT(kernel->PhaseActivitySum(1), 1) << c.name;
      for (int i = 1; i < liquid; ++i) EXPECT_EQ(kernel->SubstanceStatus(i), -1) << i;
      ExpectElementsBalance(*kernel);
      // The vapour that leaves does not send the search to its slow fallback.
      EXPECT_LE(kernel->Result().NewtonSteps, 40) << c.name;
    }
  }
}

// Two liquids not forced share their slot as an ideal solution: beside it each vapour
// has the fugacity x p*, x its mole fraction in the liquid and p* its vapour pressure
// exp(-(G[gas, 1 bar] - G[liquid]) / (R T)) (Raoult's law).
TEST(KernelNamedCases, RaoultsLawForAnIdealLiquidSolution) {
  const double t = 340;
  const std::vector<SystemEntry> entries{{"N2", "(g)", 1, 1},     {"CH3OH", "(g)", 1, 0},
                                         {"C2H5OH", "(g)", 1, 0}, {"CH3OH", "(l)", 3, 1},
                                         {"C2H5OH", "(l)", 3, 2}};
  for (double precision : {0.01, 1e-6}) {
    const auto kernel = Solve({"methanol and ethanol at 340 K", entries, t, 1, 0,
                               cmConstantPressure, nullptr, precision});
    ExpectElementsBalance(*kernel);
    ASSERT_GT(kernel->PhaseMoles(3), 0.1L);
    EXPECT_NEAR(static_cast<double>(kernel->MoleFraction(4) + kernel->MoleFraction(5)), 1, 1e-12);
    EXPECT_NEAR(static_cast<double>(kernel->PhaseActivitySum(1)), 1, 1e-9);
    for (const auto& [gas, liquid] : {std::pair{2, 4}, std::pair{3, 5}}) {
      long double g_gas = 0, g_liquid = 0, h = 0;
      const std::string& name = kernel->SubstanceName(gas);
      ASSERT_TRUE(GibbsAndEnthalpy(FindExampleDataset(name, "(g)", t).index, t, 1, g_gas, h));
      ASSERT_TRUE(GibbsAndEnthalpy(FindExampleDataset(name, "(l)", t).index, t, 1, g_liquid, h));
      const long double p_star = std::exp(-(g_gas - g_liquid) / (kR * t));
      EXPECT_NEAR(static_cast<double>(kernel->SubstanceActivity(gas) /
                                      (kernel->MoleFraction(liquid) * p_star)),
                  1, 1e-9)
          << name;
      EXPECT_NEAR(static_cast<double>(kernel->SubstanceActivity(liquid)),
                  static_cast<double>(kernel->MoleFraction(liquid)), 1e-9)
          << name;
    }
  }
}

// The system of the adiabatic search, at every 100 K from 400 to 2500 K.
TEST(KernelNamedCases, MethaneInAirAtEachTemperature) {
  const std::vector<SystemEntry> entries =
      Gases({{"CH4", 1}, {"O2", 2}, {"N2", 7.52L}, {"CO2", 0}, {"H2O", 0}, {"CO", 0}, {"H2", 0},
             {"OH", 0}, {"O", 0}, {"NO", 0}});
  for (int t = 400; t <= 2500; t += 100)
    ExpectEquilibrium({"CH4 + 2 O2 + 7.52 N2 at " + std::to_string(t) + " K", entries,
                       static_cast<double>(t), 1});
}

}  // namespace
}  // namespace kelmor::testing
