// One equilibrium calculation as the programs run it: reset, conditions, every
// substance added, Calculate; at the default Precision (0.01) and at 1e-6. Systems from
// the example database, the random problems of the kernel's tests (at constant pressure
// and in the volume their gas takes there), named systems once failed on or slow, sweeps
// cold and warm, and synthesised systems of 512 to 2048 substances in 8 phases over 20
// elements.
// Counters per calculation: Newton steps on the potentials ("newton"), steps of the
// estimation and last exact stage ("stage"), shifts of the phase closure ("closure"),
// pump calls, the longest wall time between two pump calls [ms], and failures. Over
// several systems also the median and the largest time of one system [us] (its fastest
// repetition, so that a stray interruption is not taken for a slow system).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "equilibrium/kernel/eql_kernel.h"
#include "equilibrium/kernel/testing/kernel_test_support.h"
#include "equilibrium/kernel/testing/named_problems.h"

namespace {

using namespace kelmor;
using kelmor::testing::SystemEntry;

constexpr double kPrecisions[] = {0.01, 1e-6};

struct Input {
  int slot;
  std::string name, tag, mol_def;
  long double g, h, n0;
  bool force;
};

struct Recipe {
  int mode = cmConstantPressure;
  double t = 0, p = 1, v = 0;
  std::vector<Input> inputs;
};

Recipe FromDatabase(const std::vector<SystemEntry>& entries, int mode, double t, double p,
                    double v) {
  TEqlKernel kernel;
  Recipe recipe{mode, t, p, v, {}};
  if (!kelmor::testing::AssembleSystem(kernel, entries, mode, t, p, v)) return recipe;
  for (int slot = 1, i = 1; slot <= kPhaseSlotCount; ++slot) {
    for (int k = 0; k < kernel.PhaseCount(slot); ++k, ++i) {
      const std::string& name = kernel.SubstanceName(i);
      recipe.inputs.push_back({slot, name, kernel.SubstanceLabel(i).substr(name.size() + 1),
                               kernel.MolDef(i), kernel.G(i), kernel.H(i), kernel.InputMoles(i),
                               kernel.Forced(i)});
    }
  }
  return recipe;
}

std::vector<SystemEntry> Gases(const std::vector<std::pair<std::string, long double>>& gases) {
  std::vector<SystemEntry> entries;
  for (const auto& [formula, amount] : gases) entries.push_back({formula, "(g)", 1, amount});
  return entries;
}

// Every gas of the elements, with the given inputs.
std::vector<SystemEntry> AllGases(const std::vector<std::string>& symbols, double t,
                                  const std::vector<std::pair<std::string, long double>>& amounts) {
  std::vector<SystemEntry> entries;
  for (const std::string& gas : kelmor::testing::GasesOf(symbols, t)) {
    long double n = 0;
    for (const auto& [name, amount] : amounts)
      if (name == gas) n = amount;
    entries.push_back({gas, "(g)", 1, n});
  }
  return entries;
}

// Up to 2048 substances over 20 elements: every element has a monatomic gas; the rest
// are random compounds of one to three elements, spread over the 8 slots (gas slots get
// the most), with Gibbs energies that favour compounds moderately. Smaller systems keep
// the proportions.
Recipe Synthetic(int total) {
  static const char* symbols[20] = {"H", "C",  "N", "O",  "F",  "Na", "Mg", "Al", "Si", "P",
                                    "S", "Cl", "K", "Ca", "Ti", "Fe", "Ni", "Cu", "Zn", "Ar"};
  const int per_slot[kPhaseSlotCount] = {total / 2,  total / 8,  total / 16, total / 16,
                                         total / 16, total / 16, total / 16, total / 16};
  std::mt19937 random(12345);
  std::uniform_int_distribution<int> element(0, 19), count(1, 3), size(1, 3);
  std::uniform_real_distribution<double> bonus(0.0, 1.0);
  const double t = 1500, rt = 8.3143 * t;
  Recipe recipe{cmConstantPressure, t, 1, 0, {}};
  for (int slot = 1; slot <= kPhaseSlotCount; ++slot) {
    for (int k = 0; k < per_slot[slot - 1]; ++k) {
      std::array<int, 20> counts{};
      int atoms = 0;
      if (slot == 1 && k < 20) {
        counts[k] = 1;
        atoms = 1;
      } else {
        for (int e = size(random); e > 0; --e) {
          const int n = count(random);
          counts[element(random)] += n;
          atoms += n;
        }
      }
      std::string mol_def, name;
      for (int e = 0; e < 20; ++e) {
        if (counts[e] == 0) continue;
        mol_def += std::string(symbols[e]) + std::to_string(counts[e]);
        name += symbols[e] + (counts[e] > 1 ? std::to_string(counts[e]) : "");
      }
      const bool monatomic = slot == 1 && k < 20;
      const long double g = monatomic ? 0 : -rt * (2 * atoms * bonus(random) - 0.5 * atoms);
      const long double n0 = monatomic ? 1 : 0;
      const char* tag = slot <= 2 ? "(g)" : slot <= 5 ? "(l)" : "(s)";
      recipe.inputs.push_back(
          {slot, name + "#" + std::to_string(recipe.inputs.size()), tag, mol_def, g, 0, n0, false});
    }
  }
  return recipe;
}

// Runs the recipes in turn, one calculation per iteration; `warm` starts each from the
// one before where the system allows it.
void Run(benchmark::State& state, const std::vector<Recipe>& recipes, bool warm = false) {
  const double precision = kPrecisions[state.range(0)];
  state.SetLabel("Precision " + std::string(precision == 0.01 ? "0.01" : "1e-6") +
                 (warm ? ", warm" : ""));
  TEqlKernel kernel;
  kernel.Options.Precision = precision;
  kernel.Options.WarmStart = warm;
  long long pump_calls = 0;
  double longest_gap = 0;
  auto last = std::chrono::steady_clock::now();
  kernel.Pump = [&] {
    const auto now = std::chrono::steady_clock::now();
    longest_gap =
        std::max(longest_gap, std::chrono::duration<double, std::milli>(now - last).count());
    last = now;
    ++pump_calls;
    return false;
  };
  const std::array<unsigned char, kMaxElementCount> none{};
  long long newton = 0, stage = 0, closure = 0, calculations = 0, failures = 0;
  std::vector<double> fastest(recipes.size(), 1e300);  // [us] per recipe
  size_t next = 0;
  for (auto _ : state) {
    const size_t current = next;
    const Recipe& recipe = recipes[current];
    next = (next + 1) % recipes.size();
    const auto start = std::chrono::steady_clock::now();
    kernel.ResetSystem(none);
    kernel.SetConditions(recipe.mode, recipe.t, recipe.p, recipe.v);
    for (const Input& in : recipe.inputs) {
      const int index =
          kernel.AddSubstance(in.slot, in.name, in.tag, in.mol_def, in.g, in.h, in.n0, 1, 1, 1);
      if (in.force) kernel.ForceSubstance(index);
    }
    last = std::chrono::steady_clock::now();
    const TEqlResult& result = kernel.Calculate();
    fastest[current] = std::min(
        fastest[current],
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    if (!result.Succeeded()) ++failures;
    newton += result.NewtonSteps;
    stage += result.EstimateSteps + result.ExactSteps;
    closure += result.ClosureSteps;
    ++calculations;
    // As the programs do after every calculation.
    benchmark::DoNotOptimize(kernel.TakeNotes());
  }
  const double n = static_cast<double>(std::max(1LL, calculations));
  size_t substances = 0;
  for (const Recipe& recipe : recipes) substances += recipe.inputs.size();
  state.counters["substances"] = static_cast<double>(substances) / static_cast<double>(recipes.size());
  state.counters["newton"] = static_cast<double>(newton) / n;
  state.counters["stage"] = static_cast<double>(stage) / n;
  state.counters["closure"] = static_cast<double>(closure) / n;
  state.counters["pump"] = static_cast<double>(pump_calls) / n;
  state.counters["pump_gap_ms"] = longest_gap;
  state.counters["failed"] = static_cast<double>(failures) / n;
  if (recipes.size() > 1 && calculations >= static_cast<long long>(recipes.size())) {
    std::sort(fastest.begin(), fastest.end());
    state.counters["median_us"] = fastest[fastest.size() / 2];
    state.counters["max_us"] = fastest.back();
  }
}

void BM_HydrogenOxygen3000K(benchmark::State& state) {
  static const std::vector<Recipe> recipes{
      FromDatabase(Gases({{"H2O", 0}, {"H2", 2}, {"O2", 1}, {"OH", 0}, {"H", 0}, {"O", 0}}),
                   cmConstantPressure, 3000, 1, 0)};
  Run(state, recipes);
}
BENCHMARK(BM_HydrogenOxygen3000K)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_MethaneAir10Species2000K(benchmark::State& state) {
  static const std::vector<Recipe> recipes{
      FromDatabase(Gases({{"CH4", 1}, {"O2", 2}, {"N2", 7.52L}, {"CO2", 0}, {"H2O", 0}, {"CO", 0},
                          {"H2", 0}, {"OH", 0}, {"O", 0}, {"NO", 0}}),
                   cmConstantPressure, 2000, 1, 0)};
  Run(state, recipes);
}
BENCHMARK(BM_MethaneAir10Species2000K)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The 60 gases of C, H, O and N with graphite: methane burnt in air (no graphite forms),
// and three times the methane in the same air (fuel-rich: graphite forms).
Recipe MethaneAirWithGraphite(long double methane) {
  auto entries = AllGases({"C", "H", "O", "N"}, 2000, {{"CH4", methane}, {"O2", 2}, {"N2", 7.52L}});
  entries.push_back({"C", "(s)", 6, 0, true});
  return FromDatabase(entries, cmConstantPressure, 2000, 1, 0);
}

void BM_MethaneAirAllGasesWithGraphite2000K(benchmark::State& state) {
  static const std::vector<Recipe> recipes{MethaneAirWithGraphite(1)};
  Run(state, recipes);
}
BENCHMARK(BM_MethaneAirAllGasesWithGraphite2000K)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_FuelRichMethaneAirAllGasesWithGraphite2000K(benchmark::State& state) {
  static const std::vector<Recipe> recipes{MethaneAirWithGraphite(6)};
  Run(state, recipes);
}
BENCHMARK(BM_FuelRichMethaneAirAllGasesWithGraphite2000K)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond);

void BM_CalciteAndLime1100K(benchmark::State& state) {
  static const std::vector<Recipe> recipes{FromDatabase(
      {{"N2", "(g)", 1, 1}, {"CO2", "(g)", 1, 0}, {"CO", "(g)", 1, 0}, {"O2", "(g)", 1, 0},
       {"CaCO3", "(s)", 6, 1, true}, {"CaO", "(s)", 7, 0, true}},
      cmConstantPressure, 1100, 1, 0)};
  Run(state, recipes);
}
BENCHMARK(BM_CalciteAndLime1100K)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_IonisedAir5000K(benchmark::State& state) {
  using kelmor::testing::FormulaOf;
  static const std::vector<Recipe> recipes{FromDatabase(
      Gases({{"N2", 0.79L}, {"O2", 0.21L}, {"NO", 0}, {"N", 0}, {"O", 0},
             {FormulaOf("N1O1E-1", "(g)"), 0}, {FormulaOf("O1E1", "(g)"), 0},
             {FormulaOf("E1", "(g)"), 0}}),
      cmConstantPressure, 5000, 1, 0)};
  Run(state, recipes);
}
BENCHMARK(BM_IonisedAir5000K)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_HydrogenOxygenConstantVolume3000K(benchmark::State& state) {
  static const std::vector<Recipe> recipes{
      FromDatabase(Gases({{"H2O", 0}, {"H2", 2}, {"O2", 1}, {"OH", 0}, {"H", 0}, {"O", 0}}),
                   cmVolumeOfGas1, 3000, 1, 0.12)};
  Run(state, recipes);
}
BENCHMARK(BM_HydrogenOxygenConstantVolume3000K)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Hydrogen and oxygen with their ions and the electron at 3500 K.
void BM_IonisedHydrogenOxygen3500K(benchmark::State& state) {
  using kelmor::testing::FormulaOf;
  static const std::vector<Recipe> recipes{FromDatabase(
      Gases({{"H2", 2}, {"O2", 1}, {"H2O", 0}, {"OH", 0}, {"H", 0}, {"O", 0},
             {FormulaOf("H1E-1", "(g)"), 0}, {FormulaOf("H3O1E-1", "(g)"), 0},
             {FormulaOf("O1E1", "(g)"), 0}, {FormulaOf("O1H1E1", "(g)"), 0},
             {FormulaOf("E1", "(g)"), 0}}),
      cmConstantPressure, 3500, 1, 0)};
  Run(state, recipes);
}
BENCHMARK(BM_IonisedHydrogenOxygen3500K)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Hydrogen in air (H2 + 2.38 air) with the 20 gases of H, O, N and Ar valid from 600 to
// 3600 K.
const std::vector<SystemEntry>& HydrogenAir() {
  static const std::vector<SystemEntry> entries = [] {
  std::vector<std::string> gases = kelmor::testing::GasesOf({"H", "O", "N", "Ar"}, 600);
  const std::vector<std::string> hot = kelmor::testing::GasesOf({"H", "O", "N", "Ar"}, 3600);
  std::erase_if(gases, [&](const std::string& gas) {
    return std::find(hot.begin(), hot.end(), gas) == hot.end();
  });
  // The feed first, so that it stays among the 20.
  const std::vector<std::pair<std::string, long double>> feed{
      {"H2", 1}, {"O2", 0.5L}, {"N2", 1.864L}, {"Ar", 0.0223L}};
  std::vector<std::string> chosen;
  for (const auto& [gas, amount] : feed) chosen.push_back(gas);
  for (const std::string& gas : gases)
    if (chosen.size() < 20 && std::find(chosen.begin(), chosen.end(), gas) == chosen.end())
      chosen.push_back(gas);
  std::vector<SystemEntry> out;
  for (const std::string& gas : chosen) {
    long double n = 0;
    for (const auto& [name, amount] : feed)
      if (name == gas) n = amount;
    out.push_back({gas, "(g)", 1, n});
  }
  return out;
  }();
  return entries;
}

// Up a range of 61 points and down again, so that every calculation follows a
// neighbouring one; the point at the start is not repeated at the end.
std::vector<Recipe> UpAndDown(const std::function<Recipe(double)>& at, double from, double to) {
  std::vector<Recipe> out;
  for (int k = 0; k < 120; ++k) out.push_back(at(from + (to - from) * (k <= 60 ? k : 120 - k) / 60));
  return out;
}

// Hydrogen in air over 600 to 3600 K: at 1 bar (third argument 0), or in 0.25 m3 (1;
// about 1 bar at 1500 K). The time is per point; second argument 1 starts each point
// from the one before.
void BM_HydrogenAirSweep(benchmark::State& state) {
  static const std::array<std::vector<Recipe>, 2> recipes{
      UpAndDown([](double t) { return FromDatabase(HydrogenAir(), cmConstantPressure, t, 1, 0); },
                600, 3600),
      UpAndDown([](double t) { return FromDatabase(HydrogenAir(), cmVolumeOfGas1, t, 1, 0.25); },
                600, 3600)};
  Run(state, recipes[static_cast<size_t>(state.range(2))], state.range(1) != 0);
}
BENCHMARK(BM_HydrogenAirSweep)
    ->ArgsProduct({{0, 1}, {0, 1}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);

// The same at 2000 K over volumes from 0.05 to 5 m3, evenly in ln V (about 1 to 0.01 bar).
void BM_HydrogenAirVolumeSweep(benchmark::State& state) {
  static const std::vector<Recipe> recipes = UpAndDown(
      [](double ln_v) {
        return FromDatabase(HydrogenAir(), cmVolumeOfGas1, 2000, 1, std::exp(ln_v));
      },
      std::log(0.05), std::log(5.0));
  Run(state, recipes, state.range(1) != 0);
}
BENCHMARK(BM_HydrogenAirVolumeSweep)->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMicrosecond);

// The measured examples the kernel once got wrong: calcium vapour over lime, oxygen
// beside calcium oxide vapour, graphite from methane and chloromethane; one after the
// other, the time is the mean over them.
void BM_MeasuredExamples(benchmark::State& state) {
  static const std::vector<Recipe> recipes = [] {
    auto lime = Gases({{"Cl", 0.1135L}, {"Ar", 0.01097L}, {"Ca", 0.01792L}, {"O", 0}, {"O2", 0},
                       {"ClO2", 0}, {"ClO", 0}, {"O3", 0}, {"Cl2", 0}, {"CaO", 0}});
    lime.push_back({"CaO", "(s)", 6, 4.281L, true});
    auto vapour = Gases({{"H2O", 0.02408L}, {"HNO3", 0.2205L}, {"ClO2", 0.8599L},
                         {"CaO", 5.924L}, {"HOCl", 0}, {"N2H4", 0}, {"O2", 0}, {"Ca", 0}});
    vapour.push_back({"CaO", "(s)", 6, 0, true});
    auto graphite = Gases({{"CH4", 0.01424L}, {"CH3Cl", 0.08725L}, {"C3H8", 0}, {"Cl", 0},
                           {"C2H3", 0}, {"C3", 0}});
    graphite.push_back({"C", "(s)", 6, 0, true});
    return std::vector<Recipe>{FromDatabase(lime, cmConstantPressure, 1820.42, 13.18, 0),
                               FromDatabase(vapour, cmConstantPressure, 1245.19, 0.8808, 0),
                               FromDatabase(graphite, cmConstantPressure, 1492.22, 23.09, 0)};
  }();
  Run(state, recipes);
}
BENCHMARK(BM_MeasuredExamples)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Liquid water at 25 °C and 1 bar: beside 1 mol H2 the gas holds water at its vapour
// pressure; from 2 H2 + O2 all water is liquid and no gas is left. Mean over both.
void BM_LiquidWater298K(benchmark::State& state) {
  static const std::vector<Recipe> recipes = [] {
    const std::vector<SystemEntry> beside_hydrogen{{"H2", "(g)", 1, 3},
                                                   {"O2", "(g)", 1, 1},
                                                   {"H2O", "(g)", 1, 0},
                                                   {"H2O", "(l)", 3, 0, true}};
    const std::vector<SystemEntry> all_liquid{{"H2", "(g)", 1, 2},
                                              {"O2", "(g)", 1, 1},
                                              {"H2O", "(g)", 1, 0},
                                              {"H2O", "(l)", 3, 0, true}};
    return std::vector<Recipe>{FromDatabase(beside_hydrogen, cmConstantPressure, 298.15, 1, 0),
                               FromDatabase(all_liquid, cmConstantPressure, 298.15, 1, 0)};
  }();
  Run(state, recipes);
}
BENCHMARK(BM_LiquidWater298K)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The random problems of the kernel's tests (3 to 43 gases, sometimes condensed
// substances), one after the other: the time is the mean over them, beside the median
// and the largest of one problem.
void BM_RandomProblems(benchmark::State& state) {
  static const std::vector<Recipe> recipes = [] {
    std::vector<Recipe> out;
    for (uint32_t k = 0; k < 300; ++k) {
      const kelmor::testing::RandomProblem problem = kelmor::testing::DrawProblem(20240611 + k);
      out.push_back(FromDatabase(problem.entries, cmConstantPressure, problem.t, problem.p, 0));
    }
    return out;
  }();
  Run(state, recipes);
}
BENCHMARK(BM_RandomProblems)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

Recipe FromNamed(const kelmor::testing::NamedProblem& problem) {
  return FromDatabase(problem.entries, problem.mode, problem.t, problem.p, problem.v);
}

// The systems once failed on at constant volume, cold, one after the other.
void BM_ConstantVolumeReproducers(benchmark::State& state) {
  static const std::vector<Recipe> recipes = [] {
    std::vector<Recipe> out;
    for (const auto& problem : kelmor::testing::VolumeReproducers()) out.push_back(FromNamed(problem));
    return out;
  }();
  Run(state, recipes);
}
BENCHMARK(BM_ConstantVolumeReproducers)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The constant-pressure systems that once took 4 and 10 ms, each alone (second argument).
void BM_SlowPressureProblems(benchmark::State& state) {
  static const std::vector<kelmor::testing::NamedProblem> problems =
      kelmor::testing::SlowPressureProblems();
  const std::vector<Recipe> recipes{FromNamed(problems[static_cast<size_t>(state.range(1))])};
  Run(state, recipes);
}
BENCHMARK(BM_SlowPressureProblems)->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMicrosecond);

// 300 problems of the tests' wide draw (up to 6 elements, 40 substances with condensed
// ones, 1e-3 to 100 bar, gases in slot 1 or 2): at constant pressure (second argument 0),
// and in the volume their gas takes there (1), cold.
void BM_RandomPressureAndVolume(benchmark::State& state) {
  static const std::array<std::vector<Recipe>, 2> recipes = [] {
    kelmor::testing::ProblemRange range;
    range.most_elements = 6;
    range.most_substances = 40;
    range.least_pressure = 1e-3;
    range.more_condensed = true;
    std::array<std::vector<Recipe>, 2> out;
    TEqlKernel kernel;
    for (uint32_t k = 0; k < 300; ++k) {
      kelmor::testing::RandomProblem problem = kelmor::testing::DrawProblem(37000000 + k, range);
      std::stable_sort(problem.entries.begin(), problem.entries.end(),
                       [](const SystemEntry& a, const SystemEntry& b) { return a.slot < b.slot; });
      // The volume of the gas at the constant-pressure equilibrium.
      if (!kelmor::testing::AssembleSystem(kernel, problem.entries, cmConstantPressure, problem.t,
                                           problem.p, 0) ||
          !kernel.Calculate().Succeeded())
        continue;
      long double gas = 0;
      for (int i = 1; i <= kernel.SubstanceCount(); ++i)
        if (problem.entries[static_cast<size_t>(i - 1)].slot == problem.gas_slot) gas += kernel.Moles(i);
      if (!(gas > 0)) continue;
      const double v = static_cast<double>(gas * kKernelGasConstant * problem.t / (problem.p * 1e5L));
      out[0].push_back(FromDatabase(problem.entries, cmConstantPressure, problem.t, problem.p, 0));
      out[1].push_back(FromDatabase(problem.entries, problem.gas_slot, problem.t, 1, v));
    }
    return out;
  }();
  Run(state, recipes[static_cast<size_t>(state.range(1))]);
}
BENCHMARK(BM_RandomPressureAndVolume)->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMicrosecond);

void BM_SyntheticSubstances(benchmark::State& state) {
  const std::vector<Recipe> recipes{Synthetic(static_cast<int>(state.range(1)))};
  Run(state, recipes);
}
BENCHMARK(BM_SyntheticSubstances)
    ->ArgsProduct({{0, 1}, {512, 1024, 2048}})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
