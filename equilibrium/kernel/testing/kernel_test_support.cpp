/*
 * Draws random equilibrium problems from the thermochemical database and turns a list of entries
 * into inputs for the kernel and for an oracle. DrawProblem picks conditions, elements, gases,
 * condensed substances and amounts; AssembleSystem loads such entries into a kernel, and
 * OracleInput writes them as plain counts, totals and reduced Gibbs energies. They look substances
 * up through FindExampleDataset, which works on one shared database and changes its current
 * dataset with each search.
 */
#include "equilibrium/kernel/testing/kernel_test_support.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <random>
#include <set>

#include "common/data/element_table.h"
#include "common/data/state_functions.h"

namespace kelmor::testing {

namespace {

// The flag goes up before the read, so the file is read once per process, however that read ends.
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
  // The electron (index 0) counts too: the charge is conserved like an element.
  const auto& symbols = Periodica().ElementSymbols();
  for (size_t k = 0; k < symbols.size(); ++k) {
    const double count = ElementCount(symbols[k], mol_def);
    // Testing against 0 rather than for a positive count keeps negative ones, which a charge can
    // give.
    if (count != 0) out.emplace_back(symbols[k], count);
  }
  return out;
}

}  // namespace

const KelmorDatabase& ExampleDatabase() {
  return Db();
}

// The search leaves its result in the shared CurrentDataset, so the fields needed are copied out
// before another lookup replaces them. When nothing is found, index is not above 0 and the other
// fields keep their defaults; callers test index first.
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

// G and H come from one evaluation, so they belong to the same t and p. Both outputs are
// overwritten even when the result is false.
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
  // These references stay in use while the loop calls FindExampleDataset on the same database, so
  // a lookup must not rebuild the columns.
  const auto& formulas = db.DatabaseColumns[dfSubstance];
  const auto& phases = db.DatabaseColumns[dfPhase];
  const auto& mol_defs = db.DatabaseColumns[dfMolDef];
  for (size_t i = 1; i < formulas.size(); ++i) {
    // The phase is tested first, so a condensed row does not use up its formula; of several gas
    // rows with one formula only the first is judged.
    if (phases[i] != "(g)" || !seen.insert(formulas[i]).second) continue;
    // Without the test for an empty composition, a row with no counts would pass the loop below
    // unopposed. Charged species are left out here.
    bool inside = !Composition(mol_defs[i]).empty() && ElementCount("E", mol_defs[i]) == 0;
    for (const auto& [symbol, count] : Composition(mol_defs[i]))
      inside &= std::find(symbols.begin(), symbols.end(), symbol) != symbols.end();
    if (!inside) continue;
    const Dataset d = FindExampleDataset(formulas[i], "(g)", t);
    if (d.index > 0 && d.range_flag == 0) out.push_back(formulas[i]);
  }
  return out;
}

// Both texts must match exactly, and the first row in database order wins; an empty string means
// no match.
std::string FormulaOf(const std::string& mol_def, const std::string& phase) {
  const KelmorDatabase& db = Db();
  const auto& formulas = db.DatabaseColumns[dfSubstance];
  const auto& phases = db.DatabaseColumns[dfPhase];
  const auto& mol_defs = db.DatabaseColumns[dfMolDef];
  for (size_t i = 1; i < formulas.size(); ++i)
    if (mol_defs[i] == mol_def && phases[i] == phase) return formulas[i];
  return "";
}

namespace {

// Rank of the element-by-substance count matrix of gases over symbols.
size_t CompositionRank(const std::vector<std::string>& gases, const std::vector<std::string>& symbols,
                       double t) {
  std::vector<std::vector<double>> rows;
  for (const std::string& gas : gases) {
    const std::string mol_def = FindExampleDataset(gas, "(g)", t).mol_def;
    std::vector<double> row;
    for (const std::string& symbol : symbols) row.push_back(ElementCount(symbol, mol_def));
    rows.push_back(row);
  }
  size_t rank = 0;
  // Gaussian elimination with the largest remaining entry as pivot. CO and CO2 over C and O give
  // the rows (1, 1) and (1, 2); subtracting once the first leaves (0, 1), so the rank is 2.
  for (size_t col = 0; col < symbols.size() && rank < rows.size(); ++col) {
    size_t pivot = rank;
    for (size_t r = rank; r < rows.size(); ++r)
      if (std::fabs(rows[r][col]) > std::fabs(rows[pivot][col])) pivot = r;
    // What the subtractions leave by round-off counts as zero. The rank stays, so the same row is
    // tried on the next column.
    if (std::fabs(rows[pivot][col]) < 1e-9) continue;
    std::swap(rows[pivot], rows[rank]);
    for (size_t r = rank + 1; r < rows.size(); ++r) {
      const double f = rows[r][col] / rows[rank][col];
      for (size_t k = col; k < symbols.size(); ++k) rows[r][k] -= f * rows[rank][k];
    }
    ++rank;
  }
  return rank;
}

// Pure condensed substances of the chosen elements, each alone in a slot of its kind and
// forced. The narrow draw has water in slot 3 and the solids in slots 6 to 8.
void DrawCondensed(std::mt19937& random, const std::vector<std::string>& symbols, double t,
                   bool wide, std::vector<SystemEntry>& out) {
  struct Condensed {
    const char* formula;
    int slot;  // in the narrow draw
    std::vector<const char*> needs;
    bool wide_only;
  };
  static const std::vector<Condensed> candidates{
      {"H2O", 3, {"H", "O"}, false},         {"C", 6, {"C"}, false},
      {"CaO", 7, {"Ca", "O"}, false},        {"CaCO3", 8, {"Ca", "C", "O"}, false},
      {"Ca(OH)2", 0, {"Ca", "O", "H"}, true}, {"S", 0, {"S"}, true},
      {"Ca", 0, {"Ca"}, true}};
  // The wide draw hands out slots 3 to 5 to liquids and 6 to 8 to solids, so it holds at most
  // three of each.
  int next_liquid = 3, next_solid = 6;
  for (const Condensed& c : candidates) {
    if (c.wide_only && !wide) continue;
    bool possible = true;
    for (const char* symbol : c.needs)
      possible &= std::find(symbols.begin(), symbols.end(), symbol) != symbols.end();
    // A random number is used up only for a possible candidate, so changing the list or its order
    // changes what a seed draws from here on.
    if (!possible || !(std::uniform_real_distribution<double>(0, 1)(random) < 0.35)) continue;
    // The solid is tried before the liquid, and the first with a usable dataset ends the search,
    // so a substance enters in one phase only.
    for (const char* phase : {"(s)", "(l)"}) {
      const bool liquid = std::string(phase) == "(l)";
      if (!wide && liquid != (c.slot <= 5)) continue;
      const Dataset d = FindExampleDataset(c.formula, phase, t);
      if (d.index <= 0 || d.range_flag != 0) continue;
      int slot = c.slot;
      if (wide) {
        int& next = liquid ? next_liquid : next_solid;
        // With the slots of this kind full the substance is dropped; a full set of solid slots
        // does not send it on to the liquid.
        if (next > (liquid ? 5 : 8)) break;
        slot = next++;
      }
      out.push_back({c.formula, phase, slot, 0, true});
      break;
    }
  }
}

}  // namespace

// The order of the random calls is part of the result: one more or one fewer shifts every later
// draw of the same seed.
RandomProblem DrawProblem(uint32_t seed, const ProblemRange& range) {
  std::mt19937 random(seed);
  auto uniform = [&](double lo, double hi) {
    return std::uniform_real_distribution<double>(lo, hi)(random);
  };
  RandomProblem problem;
  problem.t = std::round(uniform(300, 5000) * 100) / 100;
  // Uniform in the logarithm, so each decade is equally likely: between 0.01 and 100, half the
  // draws lie below 1. The least pressure must be above 0.
  problem.p = std::exp(uniform(std::log(range.least_pressure), std::log(range.most_pressure)));

  std::vector<std::string> pool{"C", "H", "O", "N", "S", "Cl", "Ar", "Ca"};
  std::shuffle(pool.begin(), pool.end(), random);
  const std::vector<std::string> symbols(
      pool.begin(),
      pool.begin() + std::uniform_int_distribution<int>(2, range.most_elements)(random));

  // The wide draw takes its condensed substances first, to leave room for them among the
  // most substances.
  std::vector<SystemEntry> condensed;
  if (range.more_condensed) DrawCondensed(random, symbols, problem.t, true, condensed);
  // The gases alone carry every element independently (no two elements only ever in
  // one fixed ratio), so that the gas phase can take any input.
  const std::vector<std::string> all_gases = GasesOf(symbols, problem.t);
  // Room must remain for at least as many gases as there are elements, since the rank cannot
  // exceed the number of gases and the loop below repeats until it equals the number of elements.
  const int most_gases = range.most_substances - static_cast<int>(condensed.size());
  std::vector<std::string> gases;
  do {
    gases = all_gases;
    std::shuffle(gases.begin(), gases.end(), random);
    const int most = std::min<int>(most_gases, static_cast<int>(gases.size()));
    // The inner minimum keeps the lower bound from passing the upper one when fewer than three
    // gases are available.
    gases.resize(static_cast<size_t>(std::uniform_int_distribution<int>(std::min(3, most), most)(random)));
  } while (CompositionRank(gases, symbols, problem.t) < symbols.size());
  for (const std::string& gas : gases) problem.entries.push_back({gas, "(g)", 1, 0});
  if (!range.more_condensed) DrawCondensed(random, symbols, problem.t, false, condensed);
  problem.entries.insert(problem.entries.end(), condensed.begin(), condensed.end());

  // Inputs: a few substances, then one more carrier for every element still missing.
  auto amount = [&] { return std::exp(uniform(std::log(0.01), std::log(10))); };
  // The same entry can be picked twice, and its later amount replaces the earlier, so this is the
  // largest number of inputs, not the exact one.
  const int inputs = std::uniform_int_distribution<int>(1, 4)(random);
  for (int k = 0; k < inputs; ++k)
    problem.entries[std::uniform_int_distribution<size_t>(0, problem.entries.size() - 1)(random)]
        .amount = amount();
  // Amounts given for one element count for the next: if H is missing and H2O is chosen, O is then
  // present as well.
  for (const std::string& symbol : symbols) {
    std::vector<size_t> carriers;
    bool present = false;
    for (size_t k = 0; k < problem.entries.size(); ++k) {
      const SystemEntry& e = problem.entries[k];
      if (ElementCount(symbol, FindExampleDataset(e.formula, e.phase, problem.t).mol_def) <= 0)
        continue;
      carriers.push_back(k);
      present |= e.amount > 0;
    }
    if (!present && !carriers.empty())
      problem.entries[carriers[std::uniform_int_distribution<size_t>(0, carriers.size() - 1)(random)]]
          .amount = amount();
  }
  // Slot 2 is free for the gas because the condensed substances start at slot 3; gas_slot tells
  // the caller where it went.
  if (range.more_condensed && uniform(0, 1) < 1.0 / 3) {
    problem.gas_slot = 2;
    for (SystemEntry& e : problem.entries)
      if (e.slot == 1) e.slot = 2;
  }
  return problem;
}

std::string RandomProblem::Describe() const {
  std::string text = std::to_string(t) + " K, " + std::to_string(p) + " bar;";
  for (const SystemEntry& e : entries) {
    text += " " + e.formula + e.phase;
    if (e.amount > 0) text += " " + std::to_string(static_cast<double>(e.amount));
    text += ",";
  }
  return text;
}

bool AssembleSystem(TEqlKernel& kernel, const std::vector<SystemEntry>& entries, int mode, double t,
                    double p, double v) {
  std::array<unsigned char, kMaxElementCount> flags{};
  kernel.ResetSystem(flags);
  kernel.SetConditions(mode, t, p, v);
  std::vector<SystemEntry> sorted = entries;
  // The kernel receives the slots in ascending order, with the order of entries kept within each.
  // Its indices therefore need not follow the positions in entries. A false return below leaves
  // the kernel partly filled.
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

// Two passes, because the count vectors can be sized only once every symbol is known. Species keep
// the order of entries.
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
    // Divided by R T, the unit of the solver's potentials.
    species.g = g / (8.3143L * t);
    species.counts.assign(out.symbols.size(), 0);
    for (const auto& [symbol, count] : compositions[s]) {
      const size_t k =
          std::find(out.symbols.begin(), out.symbols.end(), symbol) - out.symbols.begin();
      species.counts[k] = count;
      // The totals come from the inputs: 2 mol H2O and 1 mol O2 give 4 mol H and 2 + 2 = 4 mol O.
      out.totals[k] += count * e.amount;
    }
    out.species.push_back(species);
  }
  return out;
}

}  // namespace kelmor::testing
