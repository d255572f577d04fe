// The warm start: a calculation that follows a successful one of the same system starts
// from its solution, and ends where a cold start ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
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
  std::vector<double> pressures = {};  // per point, when the pressure moves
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
  // Gases of C, H, S, Cl and Ar at 304 K and 4.8 bar: 100 K further on, the fit of the
  // potentials to the amounts before does not settle when repeated.
  const RandomProblem mixed = DrawProblem(20240615);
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
      {"gases of C, H, S, Cl and Ar 100 K apart",
       mixed.entries,
       {mixed.t, mixed.t + 100, mixed.t + 200},
       cmConstantPressure,
       mixed.p},
      {"hydrogen in air in uneven steps",
       HydrogenInAir(),
       {600, 700, 750, 1000, 1100, 1050, 1300, 2000, 2100, 2150}},
      {"hydrogen in air from 0.01 to 10 bar at 3000 K",
       HydrogenInAir(),
       std::vector<double>(9, 3000),
       cmConstantPressure,
       1,
       0,
       true,
       {0.01, 0.03, 0.1, 0.3, 1, 3, 10, 3, 1}},
      // Hotter and denser together, then off that line: a point does not carry on the
      // change before it where the conditions turned.
      {"hydrogen in air, temperature and pressure together",
       HydrogenInAir(),
       {1500, 1750, 2100, 2625, 2625, 3000, 2800},
       cmConstantPressure,
       1,
       0,
       true,
       {1, 2, 4, 8, 1, 1, 5}},
  };
  for (double precision : {0.01, 1e-6}) {
    for (const Sweep& sweep : sweeps) {
      TEqlKernel warm;
      warm.Options.Precision = precision;
      warm.Options.WarmStart = true;
      for (size_t k = 0; k < sweep.temperatures.size(); ++k) {
        const double t = sweep.temperatures[k];
        const double p = sweep.pressures.empty() ? sweep.p : sweep.pressures[k];
        SCOPED_TRACE(sweep.name + " at " + std::to_string(t) + " K, " + std::to_string(p) +
                     " bar, precision " + std::to_string(precision));
        ASSERT_TRUE(AssembleSystem(warm, sweep.entries, sweep.mode, t, p, sweep.v));
        ASSERT_TRUE(warm.Calculate().Succeeded()) << warm.Result().Reason;
        EXPECT_EQ(warm.StepsText().rfind("W:", 0) == 0, k > 0) << warm.StepsText();

        const Case c{sweep.name, sweep.entries, t, p, sweep.v, sweep.mode, nullptr, precision};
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

// The system as the caller gives it, in every detail the revision counts.
struct GivenSystem {
  struct Substance {
    int slot;
    std::string name, tag, mol_def;
    long double g, n0;
    long double gamma = 1;
    int status = 1;
    bool force = false;
  };
  std::vector<Substance> substances;
  std::vector<std::string> selected;  // element symbols selected beforehand
  bool auto_select = true;
};

void Assemble(TEqlKernel& kernel, const ElementTable& table, const GivenSystem& system) {
  std::array<unsigned char, kMaxElementCount> flags{};
  for (const std::string& symbol : system.selected) flags[table.ElementIndex(symbol)] = 1;
  kernel.AutoSelectElements = system.auto_select;
  kernel.ResetSystem(flags);
  kernel.SetConditions(cmConstantPressure, 1000, 1, 0);
  for (const GivenSystem::Substance& s : system.substances) {
    const int i = kernel.AddSubstance(s.slot, s.name, s.tag, s.mol_def, s.g, 0, s.n0, s.gamma,
                                      s.status, 1);
    ASSERT_GT(i, 0) << s.name;
    if (s.force) kernel.ForceSubstance(i);
  }
}

// Every change of the substances, their switches, the selected elements or the element
// table between two calculations gives the system a new revision, and the calculation
// after it is the one a fresh kernel makes; the same system again keeps its revision and
// starts warm.
TEST(KernelWarmStart, EveryChangeOfTheSystemStartsCold) {
  auto g = [](const char* formula, const char* phase) {
    const Dataset d = FindExampleDataset(formula, phase, 1000);
    long double g = 0, h = 0;
    EXPECT_TRUE(d.index > 0 && GibbsAndEnthalpy(d.index, 1000, 1, g, h)) << formula << phase;
    return g;
  };
  GivenSystem system;
  system.substances = {{1, "CH4", "(g)", "C1H4", g("CH4", "(g)"), 1},
                       {1, "H2O", "(g)", "H2O1", g("H2O", "(g)"), 1},
                       {1, "CO", "(g)", "C1O1", g("CO", "(g)"), 0},
                       {1, "CO2", "(g)", "C1O2", g("CO2", "(g)"), 0},
                       {1, "H2", "(g)", "H2", g("H2", "(g)"), 0},
                       {1, "ZqO", "(g)", "Zq1O1", -300000, 0},
                       {1, "O2", "(g)", "O2", g("O2", "(g)"), 0},
                       {6, "C", "(s)", "C1", g("C", "(s)"), 0, 1, 1, true}};
  using Change = std::function<void(GivenSystem&, ElementTable&)>;
  auto substance = [](GivenSystem& s, const char* name) -> GivenSystem::Substance& {
    return *std::find_if(s.substances.begin(), s.substances.end(),
                         [&](const auto& x) { return x.name == name; });
  };
  const std::vector<std::pair<std::string, Change>> changes{
      {"another name", [&](GivenSystem& s, ElementTable&) { substance(s, "CO").name = "CO#2"; }},
      {"another phase tag", [&](GivenSystem& s, ElementTable&) { substance(s, "H2").tag = "(u)"; }},
      // Texts are compared a word at a time: one letter in every part of a longer text.
      {"a long name",
       [&](GivenSystem& s, ElementTable&) { substance(s, "CO#2").name = "CarbonMonoxide"; }},
      {"one letter of a long name's first word",
       [&](GivenSystem& s, ElementTable&) {
         substance(s, "CarbonMonoxide").name = "CarBonMonoxide";
       }},
      {"one letter of a long name's last word",
       [&](GivenSystem& s, ElementTable&) {
         substance(s, "CarBonMonoxide").name = "CarBonMonOxide";
       }},
      {"a longer phase tag",
       [&](GivenSystem& s, ElementTable&) { substance(s, "H2").tag = "(warm)"; }},
      {"one letter of a tag's first half",
       [&](GivenSystem& s, ElementTable&) { substance(s, "H2").tag = "(Warm)"; }},
      {"one letter of a tag's second half",
       [&](GivenSystem& s, ElementTable&) { substance(s, "H2").tag = "(WarM)"; }},
      {"another mol definition of the same composition",
       [&](GivenSystem& s, ElementTable&) { substance(s, "CO2").mol_def = "O2C1"; }},
      {"another slot", [&](GivenSystem& s, ElementTable&) { substance(s, "O2").slot = 2; }},
      {"a substance fewer",
       [&](GivenSystem& s, ElementTable&) { s.substances.erase(s.substances.begin() + 4); }},
      {"a substance more",
       [&](GivenSystem& s, ElementTable&) {
         s.substances.insert(s.substances.begin() + 4, {1, "H", "(g)", "H1", g("H", "(g)"), 0});
       }},
      {"a substance switched off",
       [&](GivenSystem& s, ElementTable&) { substance(s, "CO2").status = 0; }},
      {"a substance on again", [&](GivenSystem& s, ElementTable&) { substance(s, "CO2").status = 1; }},
      {"a coefficient of 0", [&](GivenSystem& s, ElementTable&) { substance(s, "H").gamma = 0; }},
      {"a pure phase no longer forced",
       [&](GivenSystem& s, ElementTable&) { substance(s, "C").force = false; }},
      {"an element selected beforehand",
       [](GivenSystem& s, ElementTable&) { s.selected = {"C", "H", "O"}; }},
      {"no automatic selection", [](GivenSystem& s, ElementTable&) { s.auto_select = false; }},
      {"the automatic selection again", [](GivenSystem& s, ElementTable&) { s.auto_select = true; }},
      {"an element defined",
       [](GivenSystem&, ElementTable& t) { ASSERT_GE(t.DefineElement("Xy", "Xylium", 120, 300, ""), 0); }},
      // ZqO is made of oxygen alone until Zq exists.
      {"an element renamed",
       [](GivenSystem&, ElementTable& t) {
         const int xy = t.ElementIndex("Xy");
         ASSERT_EQ(t.DefineElement("Zq", "Zquium", xy, 300, "Xy"), xy);
       }},
  };

  ElementTable table;
  TEqlKernel kernel(table);
  kernel.Options.WarmStart = true;
  Assemble(kernel, table, system);
  ASSERT_TRUE(kernel.Calculate().Succeeded()) << kernel.Result().Reason;
  for (const auto& [name, change] : changes) {
    SCOPED_TRACE(name);
    const unsigned long long before = kernel.SystemRevision();
    change(system, table);
    Assemble(kernel, table, system);
    const TEqlResult after = kernel.Calculate();
    EXPECT_NE(kernel.SystemRevision(), before);

    TEqlKernel fresh(table);
    Assemble(fresh, table, system);
    const TEqlResult& cold = fresh.Calculate();
    EXPECT_EQ(after.Status, cold.Status) << after.Reason;
    EXPECT_EQ(after.NewtonSteps, cold.NewtonSteps);
    EXPECT_EQ(kernel.StepsText(), fresh.StepsText());
    EXPECT_EQ(kernel.ElementCount(), fresh.ElementCount());
    for (int i = 1; i <= fresh.SubstanceCount(); ++i) {
      EXPECT_EQ(kernel.Moles(i), fresh.Moles(i)) << fresh.SubstanceLabel(i);
      for (int c = 1; c <= fresh.ElementCount(); ++c)
        EXPECT_EQ(kernel.ElementMatrix(i, c), fresh.ElementMatrix(i, c));
    }

    // The same system once more: the same revision, a warm start.
    const unsigned long long revision = kernel.SystemRevision();
    Assemble(kernel, table, system);
    kernel.SetConditions(cmConstantPressure, 1010, 1, 0);
    ASSERT_TRUE(kernel.Calculate().Succeeded()) << kernel.Result().Reason;
    EXPECT_EQ(kernel.SystemRevision(), revision);
    EXPECT_EQ(kernel.StepsText().rfind("W:", 0), 0u) << kernel.StepsText();
  }
  const int zq_oxide = kernel.SubstanceCount() - 2;
  ASSERT_EQ(kernel.SubstanceName(zq_oxide), "ZqO");
  EXPECT_EQ(kernel.ElementMatrix(zq_oxide, kernel.ElementColumn(table.ElementIndex("Zq"))), 1);
}

}  // namespace
}  // namespace kelmor::testing
