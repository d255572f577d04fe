// The chart ranges that show one dataset: X over its temperature range, the Y axes Cp,
// H, S and G (and Z and V for a gas) over the values at the two ends, each at least a
// minimum span wide so that a flat curve still gets an axis.
#pragma once

#include <array>

#include "common/data/real_gas_models.h"
#include "common/data/string_grid.h"

namespace kelmor {

struct GraphicFit {
  double T1 = 0;           // [K] lower end of X: the floor of TMin, 300 for 298 to 300
  double T2 = 0;           // [K] upper end of X: the ceiling of TMax
  bool Evaluated = false;  // both ends above 0.001 K: the Y values below hold
  bool Gas = false;        // axes 5 (Z) and 6 (V [m3/mol]) take part
  // Indexed by axis 1 to 6: the value at T1 and at T2 after the minimum span.
  std::array<double, 7> AtT1{}, AtT2{};
};

// From column 1 of a dataset grid (rows as the table's columns), at 1 bar. Sets the
// real-gas models' OmegaGiven from the dataset's acentric factor.
GraphicFit FitGraphicRanges(const StringGrid& dataset_grid, TFluidModel model);

}  // namespace kelmor
