// The record variables of the inverse calculator: what an address names after an inverse
// calculation. Kind 00 the state list (the typed T and P, the correlation, 1/T, 1/P),
// kind 01 with row 00 a phase total, kind 01 with a row a value of one compound (a cell
// of its grid, or its H, S, G in the mixture), kind 02 an element's Lagrange coefficient.
// Every number is written with 8 significant digits; "!" when the address names nothing.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "common/data/string_grid.h"
#include "equilibrium/document/record_address.h"
#include "equilibrium/inverse_solver/l_solver.h"

namespace kelmor {

// The labels of the state choice ("T " is replaced by the temperature label).
const std::vector<std::string>& InverseStateLabels();
// The phase-total choice: "P(ph) [bar]" for the gas, "a(ph) [bar]" otherwise, then H, S
// and G in J and kJ.
std::vector<std::string> InversePhaseTotalLabels(int phase);
// The compound choice: the headers of columns 1.. of the grid, then H, S, G in J and kJ.
std::vector<std::string> InverseCompoundLabels(const StringGrid& phase_grid);

// The results of the last calculation a record is made from.
struct InverseRecordSources {
  std::string TemperatureText;  // as typed
  std::string PressureText;
  double T = 0;  // [K] of the last calculation
  double P = 0;  // [bar]
  double Corr = 0;
  // By phase 1..3 (index 0 unused).
  std::array<double, 4> PhaseSum{}, PhaseH{}, PhaseS{}, PhaseG{};
  std::array<const StringGrid*, 3> Phases{};  // gas, liquid, solid
  const TLSolver* Solver = nullptr;
};

std::string InverseRecordValue(const TRecordAddress& address, const InverseRecordSources& sources);

}  // namespace kelmor
