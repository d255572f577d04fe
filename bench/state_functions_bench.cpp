// Time of one state-function call per fluid model: the equilibrium program makes one
// per substance and calculation, the pure-substance tables thousands per chart.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "common/data/state_functions.h"

namespace kelmor {
namespace {

KelmorDatabase& BenchDatabase() {
  static KelmorDatabase database = [] {
    KelmorDatabase d;
    if (d.ReadDatabase(KELMOR_SOURCE_DIR "/data/Kelmor.tdb") < 2) std::abort();
    return d;
  }();
  return database;
}

int DatasetOf(const char* formula, const char* phase, double t) {
  KelmorDatabase& database = BenchDatabase();
  database.CollectDatasets(formula, phase);
  const int index = database.FindDataset(formula, phase, t);
  if (index < 1) std::abort();
  return index;
}

// CO2 gas at 400 K and 50 bar (Z about 0.9), every model.
void BM_StateFunctionsGas(benchmark::State& state) {
  const auto model = TFluidModel(state.range(0));
  const int index = DatasetOf("CO2", "(g)", 400);
  RealGasModels fluid(&BenchDatabase());
  TStateFnRec rec;
  for (auto _ : state) {
    StateFunctions(BenchDatabase(), fluid, index, model, rec, 400, 50);
    benchmark::DoNotOptimize(rec);
  }
  if (model != fmIdealGas && rec.Status != sfGasEquation) state.SkipWithError("not converged");
  state.SetLabel(std::string(FluidModelText(model)));
}
BENCHMARK(BM_StateFunctionsGas)->DenseRange(fmIdealGas, fmPengRobinson);

// Liquid water at 298.15 K and 1 bar on the cubics' liquid root.
void BM_StateFunctionsLiquid(benchmark::State& state) {
  const auto model = TFluidModel(state.range(0));
  const int index = DatasetOf("H2O", "(l)", 298.15);
  RealGasModels fluid(&BenchDatabase());
  TStateFnRec rec;
  for (auto _ : state) {
    StateFunctions(BenchDatabase(), fluid, index, model, rec, 298.15, 1);
    benchmark::DoNotOptimize(rec);
  }
  if (model != fmIdealGas && rec.Status != sfLiquidRoot) state.SkipWithError("not converged");
  state.SetLabel(std::string(FluidModelText(model)));
}
BENCHMARK(BM_StateFunctionsLiquid)->Arg(fmIdealGas)->DenseRange(fmRedlichKwongVLE, fmPengRobinson);

}  // namespace
}  // namespace kelmor

BENCHMARK_MAIN();
