#include "equilibrium/kernel/testing/kernel_test_support.h"

#include <algorithm>
#include <array>
#include <set>

#include "common/data/element_table.h"
#include "common/data/state_functions.h"

namespace kelmor::testing {

namespace {

KelmorDatabase& Db() {
  static KelmorDatabase database;
  static bool loaded = false;
  if (!loaded) {
    loaded = true;
    database.ReadDatabase(std::string(KELMOR_SOURCE_DIR) + "/data/Kelmor.tdb");
  }
  return database;
}

std::vector<std::pair<std::string, long double>> Composition(const std::string& mol_def) {
  std::vector<std::pair<std::string, long double>> out;
  const auto& symbols = Periodica().ElementSymbols();
  for (size_t k = 1; k < symbols.size(); ++k) {
    const double count = ElementCount(symbols[k], mol_def);
    if (count != 0) out.emplace_back(symbols[k], count);
  }
  return out;
}

}  // namespace

const KelmorDatabase& ExampleDatabase() {
  return Db();
}

Dataset FindExampleDataset(const std::string& formula, const std::string& phase, double t) {
  KelmorDatabase& db = Db();
  db.CollectDatasets(formula, phase);
  Dataset d;
  d.index = db.FindDataset(formula, phase, t);
  if (d.index > 0) {
    d.range_flag = db.CurrentDataset.RangeFlag;
    d.mol_def = db.CurrentDataset.MolDef;
  }
  return d;
}

bool GibbsAndEnthalpy(int index, double t, double p, long double& g, long double& h) {
  RealGasModels fluid(&Db());
  TStateFnRec rec;
  const bool ok = StateFunctions(Db(), fluid, index, fmIdealGas, rec, t, p);
  g = rec.G;
  h = rec.H;
  return ok;
}

std::vector<std::string> GasesOf(const std::vector<std::string>& symbols, double t) {
  const KelmorDatabase& db = Db();
  std::set<std::string> seen;
  std::vector<std::string> out;
  const auto& formulas = db.DatabaseColumns[dfSubstance];
  const auto& phases = db.DatabaseColumns[dfPhase];
  const auto& mol_defs = db.DatabaseColumns[dfMolDef];
  for (size_t i = 1; i < formulas.size(); ++i) {
    if (phases[i] != "(g)" || !seen.insert(formulas[i]).second) continue;
    bool inside = !Composition(mol_defs[i]).empty() && ElementCount("E", mol_defs[i]) == 0;
    for (const auto& [symbol, count] : Composition(mol_defs[i]))
      inside &= std::find(symbols.begin(), symbols.end(), symbol) != symbols.end();
    if (!inside) continue;
    const Dataset d = FindExampleDataset(formulas[i], "(g)", t);
    if (d.index > 0 && d.range_flag == 0) out.push_back(formulas[i]);
  }
  return out;
}

bool AssembleSystem(TEqlKernel& kernel, const std::vector<SystemEntry>& entries, int mode, double t,
                    double p, double v) {
  std::array<unsigned char, kMaxElementCount> flags{};
  kernel.ResetSystem(flags);
  kernel.SetConditions(mode, t, p, v);
  std::vector<SystemEntry> sorted = entries;
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const SystemEntry& a, const SystemEntry& b) { return a.slot < b.slot; });
  for (const SystemEntry& e : sorted) {
    const Dataset d = FindExampleDataset(e.formula, e.phase, t);
    long double g = 0, h = 0;
    if (d.index <= 0 || !GibbsAndEnthalpy(d.index, t, p, g, h)) return false;
    const int index =
        kernel.AddSubstance(e.slot, e.formula, e.phase, d.mol_def, g, h, e.amount, 1, 1, 1);
    if (index <= 0) return false;
    if (e.force) kernel.ForceSubstance(index);
  }
  return true;
}

OracleSystem OracleInput(const std::vector<SystemEntry>& entries, double t) {
  OracleSystem out;
  std::vector<std::vector<std::pair<std::string, long double>>> compositions;
  for (const SystemEntry& e : entries) {
    const Dataset d = FindExampleDataset(e.formula, e.phase, t);
    compositions.push_back(Composition(d.mol_def));
    for (const auto& [symbol, count] : compositions.back())
      if (std::find(out.symbols.begin(), out.symbols.end(), symbol) == out.symbols.end())
        out.symbols.push_back(symbol);
  }
  out.totals.assign(out.symbols.size(), 0);
  for (size_t s = 0; s < entries.size(); ++s) {
    const SystemEntry& e = entries[s];
    const Dataset d = FindExampleDataset(e.formula, e.phase, t);
    OracleSpecies species;
    species.name = e.formula + e.phase;
    species.gas = e.phase == "(g)";
    long double g = 0, h = 0;
    GibbsAndEnthalpy(d.index, t, 1.0, g, h);  // standard state: 1 bar
    species.g = g / (8.3143L * t);
    species.counts.assign(out.symbols.size(), 0);
    for (const auto& [symbol, count] : compositions[s]) {
      const size_t k =
          std::find(out.symbols.begin(), out.symbols.end(), symbol) - out.symbols.begin();
      species.counts[k] = count;
      out.totals[k] += count * e.amount;
    }
    out.species.push_back(species);
  }
  return out;
}

}  // namespace kelmor::testing
