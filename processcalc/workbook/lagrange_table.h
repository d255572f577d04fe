// The element potentials of the kernel's last system as a table of the "System Matrix"
// window: row 0 "Element" and the symbols, row 1 "Lagrange Coef." and the potentials.
#pragma once

#include "equilibrium/inverse_solver/l_solver.h"
#include "equilibrium/kernel/eql_kernel.h"

namespace kelmor {

void ShowLagrangeTable(const TEqlKernel& kernel, TLSolver& solver);

}  // namespace kelmor
