// Which of a formula's gas, liquid and solid datasets describes its stable phase at T [K]
// and P [bar]: for reaction terms and substances typed without a phase ("(u)").
//
// The choice runs in up to three passes and the first pass that chooses ends it:
//   1. validity ranges: a gas at or above its range, a liquid inside its range (with
//      Extrapolation also above it, below its Tc), a solid at or below its range, the lower
//      Gibbs energy deciding between them;
//   2. critical temperatures and ranges below T; a found gas is always taken here first;
//   3. the lowest Gibbs energy of the condensed phases.
// All comparisons are strict: at equal G the earlier of gas, liquid, solid stays.
#pragma once

#include <string_view>

#include "common/data/behaviour_of_system.h"

namespace kelmor {

// Written by every SelectStablePhase, together with GasDataset, LiquidDataset, SolidDataset
// and StableDataset: a phase without a usable dataset has index -1, an empty record and
// G 0; without a choice StableIndex is 0 and StableDataset empty.
extern int GasIndex, LiquidIndex, SolidIndex;
extern double GasG, LiquidG, SolidG;  // [J/mol] by DatasetGibbsEnergy
extern int StableIndex;

// Index of the chosen dataset, 0 when the formula has none usable or T or P is not
// positive. Searches Database() (collecting the formula's datasets when the caller has
// not), compares by FluidModel and reads TDynOprt().Extrapolation. A dataset without a
// Gibbs energy at T and P (TRef 0) is left out.
int SelectStablePhase(std::string_view formula, double t, double p);

}  // namespace kelmor
