// One equilibrium calculation as the programs run it: reset, conditions, every
// substance added, Calculate. Systems from the example database, a constant-volume
// system, and synthesised systems of up to 2048 substances in 8 phases over 20 elements.
// Counters per calculation: potential steps of the stages ("outer"), shifts of the phase
// closure ("closure"), calls of the pump, and the longest wall time between two pump
// calls [ms].
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <random>
#include <string>
#include <vector>

#include "equilibrium/kernel/eql_kernel.h"
#include "equilibrium/kernel/testing/kernel_test_support.h"

namespace {

using namespace kelmor;
using kelmor::testing::SystemEntry;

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

std::vector<SystemEntry> Gases(const std::vector<std::string>& symbols, double t,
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

void Run(benchmark::State& state, const Recipe& recipe) {
  TEqlKernel kernel;
  kernel.Options.Precision = 1e-6;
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
  long long outer = 0, closure = 0, calculations = 0, failures = 0;
  double solve_ms = 0;
  for (auto _ : state) {
    kernel.ResetSystem(none);
    kernel.SetConditions(recipe.mode, recipe.t, recipe.p, recipe.v);
    for (const Input& in : recipe.inputs) {
      const int index =
          kernel.AddSubstance(in.slot, in.name, in.tag, in.mol_def, in.g, in.h, in.n0, 1, 1, 1);
      if (in.force) kernel.ForceSubstance(index);
    }
    last = std::chrono::steady_clock::now();
    const auto start = last;
    const TEqlResult& result = kernel.Calculate();
    if (!result.Succeeded()) ++failures;
    solve_ms +=
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    outer += result.EstimateSteps + result.ExactSteps;
    closure += result.ClosureSteps;
    ++calculations;
  }
  const double n = static_cast<double>(std::max(1LL, calculations));
  state.counters["substances"] = static_cast<double>(recipe.inputs.size());
  state.counters["outer"] = static_cast<double>(outer) / n;
  state.counters["closure"] = static_cast<double>(closure) / n;
  state.counters["pump"] = static_cast<double>(pump_calls) / n;
  state.counters["pump_gap_ms"] = longest_gap;
  state.counters["failed"] = static_cast<double>(failures) / n;
  // Wall time of Calculate per closure shift [us]: grows with the system's size.
  state.counters["us_per_shift"] = 1000 * solve_ms / static_cast<double>(std::max(1LL, closure));
}

void BM_HydrogenOxygen3000K(benchmark::State& state) {
  static const Recipe recipe = FromDatabase({{"H2O", "(g)", 1, 0},
                                             {"H2", "(g)", 1, 2},
                                             {"O2", "(g)", 1, 1},
                                             {"OH", "(g)", 1, 0},
                                             {"H", "(g)", 1, 0},
                                             {"O", "(g)", 1, 0}},
                                            cmConstantPressure, 3000, 1, 0);
  Run(state, recipe);
}
BENCHMARK(BM_HydrogenOxygen3000K)->Unit(benchmark::kMillisecond);

void BM_MethaneAir2000K(benchmark::State& state) {
  static const Recipe recipe =
      FromDatabase(Gases({"C", "H", "O", "N"}, 2000, {{"CH4", 1}, {"O2", 2}, {"N2", 7.52L}}),
                   cmConstantPressure, 2000, 1, 0);
  Run(state, recipe);
}
BENCHMARK(BM_MethaneAir2000K)->Unit(benchmark::kMillisecond);

void BM_CarbonOxygenNitrogen1000K(benchmark::State& state) {
  static const Recipe recipe = [] {
    auto entries = Gases({"C", "O", "N"}, 1000, {{"O2", 0.5L}, {"N2", 1}});
    entries.push_back({"C", "(s)", 6, 1, true});
    return FromDatabase(entries, cmConstantPressure, 1000, 1, 0);
  }();
  Run(state, recipe);
}
BENCHMARK(BM_CarbonOxygenNitrogen1000K)->Unit(benchmark::kMillisecond);

void BM_CalciteInArgon1150K(benchmark::State& state) {
  static const Recipe recipe = FromDatabase({{"CO2", "(g)", 1, 0},
                                             {"Ar", "(g)", 1, 0.2L},
                                             {"CaCO3", "(s)", 6, 2, true},
                                             {"CaO", "(s)", 7, 0.5L, true}},
                                            cmConstantPressure, 1150, 1, 0);
  Run(state, recipe);
}
BENCHMARK(BM_CalciteInArgon1150K)->Unit(benchmark::kMillisecond);

void BM_CalciteConstantVolume1150K(benchmark::State& state) {
  static const Recipe recipe = FromDatabase(
      {{"CO2", "(g)", 1, 0}, {"CaCO3", "(s)", 6, 1, true}, {"CaO", "(s)", 7, 0.5L, true}},
      cmVolumeOfGas1, 1150, 1, 0.02);
  Run(state, recipe);
}
BENCHMARK(BM_CalciteConstantVolume1150K)->Unit(benchmark::kMillisecond);

void BM_HydrogenOxygenConstantVolume3000K(benchmark::State& state) {
  static const Recipe recipe = FromDatabase({{"H2O", "(g)", 1, 0},
                                             {"H2", "(g)", 1, 2},
                                             {"O2", "(g)", 1, 1},
                                             {"OH", "(g)", 1, 0},
                                             {"H", "(g)", 1, 0},
                                             {"O", "(g)", 1, 0}},
                                            cmVolumeOfGas1, 3000, 1, 0.12);
  Run(state, recipe);
}
BENCHMARK(BM_HydrogenOxygenConstantVolume3000K)->Unit(benchmark::kMillisecond);

void BM_SyntheticSubstances(benchmark::State& state) {
  const Recipe recipe = Synthetic(static_cast<int>(state.range(0)));
  Run(state, recipe);
}
BENCHMARK(BM_SyntheticSubstances)->Arg(512)->Arg(1024)->Arg(2048)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
