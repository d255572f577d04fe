// What the potential solver's estimates and its Newton stages share.
#pragma once

#include "equilibrium/kernel/potential_solver.h"

namespace kelmor {

// exp beyond this overflows a long double.
inline constexpr long double kExpLimit = 11000;

// One past the last species from s on in s's phase: sums over a phase's species are kept
// in a register over such a run rather than stored and read back per species.
inline int PhaseRunEnd(const PotentialProblem& problem, int s) {
  const int p = problem.Phase[s], n = problem.SpeciesCount();
  int end = s + 1;
  while (end < n && problem.Phase[end] == p) ++end;
  return end;
}

}  // namespace kelmor
