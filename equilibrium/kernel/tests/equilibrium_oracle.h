// An independent equilibrium solver for the tests: ideal gas plus pure condensed
// phases, a damped Newton iteration of Gibbs minimisation on the element potentials, the
// gas amount and the condensed amounts. It shares nothing with the kernel but the input
// data.
#pragma once

#include <string>
#include <vector>

namespace kelmor::testing {

struct OracleSpecies {
  std::string name;
  bool gas = true;
  long double g = 0;                // G / (R T); a gas at 1 bar, a condensed phase pure
  std::vector<long double> counts;  // one per element
};

struct OracleResult {
  bool converged = false;
  std::vector<long double> moles;       // [mol] per species
  std::vector<long double> potentials;  // element potentials / (R T)
  long double gas_moles = 0;            // [mol]
  long double pressure = 0;             // [bar]
  int iterations = 0;
};

// Constant pressure P [bar] when volume <= 0, else constant gas volume [m3] at T [K].
// Condensed species start in the assemblage when `present` says so; others join when
// they become stable, and present ones leave when their amount goes negative.
OracleResult SolveOracle(const std::vector<OracleSpecies>& species,
                         const std::vector<long double>& element_totals, long double t,
                         long double pressure, long double volume, std::vector<bool> present = {});

}  // namespace kelmor::testing
