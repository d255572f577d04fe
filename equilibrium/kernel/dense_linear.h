// Small dense linear systems of the kernel's Newton steps.
#pragma once

#include <vector>

namespace kelmor {

// Solves a x = b for the row-major n x n matrix a by Gaussian elimination with partial
// pivoting; a is overwritten and b becomes x. False when a pivot is not above `tiny` in
// size or the solution is not finite.
// Real is double or long double.
template <typename Real>
bool SolveDense(std::vector<Real>& a, std::vector<Real>& b, int n, Real tiny = 1e-300);

}  // namespace kelmor
