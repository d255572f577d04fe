// Systems for the kernel tests, assembled from the example database the way the
// calculation driver does it: dataset at T, G and H from the state functions with the
// ideal-gas model, one AddSubstance per substance in slot order. The same input also
// feeds the independent solver.
#pragma once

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
