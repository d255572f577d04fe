// Small dense linear systems of the kernel's Newton steps.
#pragma once

#include <vector>

namespace kelmor {

// Solves a x = b for the row-major n x n matrix a by Gaussian elimination with partial
// pivoting; a is overwritten and b becomes x. False when a pivot is not above `tiny` in
// size or the solution is not finite.
bool SolveDense(std::vector<long double>& a, std::vector<long double>& b, int n,
                long double tiny = 1e-300L);

}  // namespace kelmor
