// Systems for the kernel tests, assembled from the example database the way the
// calculation driver does it: dataset at T, G and H from the state functions with the
// ideal-gas model, one AddSubstance per substance in slot order. The same input also
// feeds the independent solver.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/data/database.h"
#include "equilibrium/kernel/eql_kernel.h"
#include "equilibrium/kernel/tests/equilibrium_oracle.h"

namespace kelmor::testing {

struct SystemEntry {
  std::string formula;
  std::string phase;  // "(g)", "(l)", "(s)"
  int slot = 1;
  long double amount = 0;  // [mol]
  bool force = false;
};

struct Dataset {
  int index = -1;
  int range_flag = 0;
  std::string mol_def;
};

// The example database, read once.
const KelmorDatabase& ExampleDatabase();
Dataset FindExampleDataset(const std::string& formula, const std::string& phase, double t);
// G and H [J/mol] of a dataset at T [K] and P [bar], ideal gas.
bool GibbsAndEnthalpy(int index, double t, double p, long double& g, long double& h);
// Every gas of the database made only of the given elements (no ions), valid at T.
std::vector<std::string> GasesOf(const std::vector<std::string>& symbols, double t);
// The formula of the first dataset of a phase with this mol definition ("E1" gives the
// electron whatever the database calls it); empty when there is none.
std::string FormulaOf(const std::string& mol_def, const std::string& phase);

// A problem as the random tests and the benchmark draw them: 2 to 5 elements of C, H,
// O, N, S, Cl, Ar, Ca; 3 to 43 gases of them in slot 1; sometimes C(s), CaO(s),
// CaCO3(s) or H2O(l), each alone in its own slot and forced; a few substances with an
// input of 0.01 to 10 mol so that every element is present; 300 to 5000 K, 0.01 to 100
// bar. Only datasets valid at T are drawn.
struct RandomProblem {
  std::vector<SystemEntry> entries;  // in slot order
  double t = 0, p = 1;
  int gas_slot = 1;
  std::string Describe() const;
};
// How wide the draw is; the defaults give the problems above.
struct ProblemRange {
  int most_elements = 5;
  int most_substances = 43;  // gases; with `more_condensed` gases and condensed together
  double least_pressure = 0.01, most_pressure = 100;  // [bar]
  // Also Ca(OH)2, sulfur and calcium, each as the solid or liquid valid at T, and lime as
  // a liquid where it melted; and in about a third of the problems the gases in slot 2.
  bool more_condensed = false;
};
RandomProblem DrawProblem(uint32_t seed, const ProblemRange& range = {});

// Resets the kernel (no element preselected), sets the conditions and adds every entry
// in slot order. False when a dataset is missing or the kernel refused a substance.
bool AssembleSystem(TEqlKernel& kernel, const std::vector<SystemEntry>& entries, int mode, double t,
                    double p, double v);

struct OracleSystem {
  std::vector<OracleSpecies> species;
  std::vector<long double> totals;
  std::vector<std::string> symbols;
};
OracleSystem OracleInput(const std::vector<SystemEntry>& entries, double t);

}  // namespace kelmor::testing
