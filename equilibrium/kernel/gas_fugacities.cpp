/*
 * Keeps ln phi by kernel index, filled by Add as substances go into the kernel, and multiplies the
 * kernel's activity by phi only when asked. No fugacity is stored, so each call follows the
 * kernel's current result.
 */
#include "equilibrium/kernel/gas_fugacities.h"

#include <cmath>

#include "equilibrium/kernel/eql_kernel.h"
#include "equilibrium/kernel/phase_kind.h"

namespace kelmor {

void GasFugacities::Add(int index, int slot, double residual_g, long double t) {
  if (index < 1) return;
  const size_t i = static_cast<size_t>(index);
  // Indices may come in any order; the gap is filled with 0, which reads back as phi 1.
  if (ln_coefficient_.size() <= i) ln_coefficient_.resize(i + 1, 0);
  // The kernel divides G by its own R T, so the coefficient it implies is taken with it.
  ln_coefficient_[i] =
      PhaseKindOfSlot(slot) == PhaseKind::Gas && t > 0 ? residual_g / (kKernelGasConstant * t) : 0;
}

long double GasFugacities::Coefficient(int index) const {
  if (index < 1 || static_cast<size_t>(index) >= ln_coefficient_.size()) return 1;
  const long double ln_phi = ln_coefficient_[static_cast<size_t>(index)];
  return ln_phi == 0 ? 1 : std::exp(ln_phi);
}

long double GasFugacities::Fugacity(const TEqlKernel& kernel, int index) const {
  return Coefficient(index) * kernel.SubstanceActivity(index);
}

long double GasFugacities::Sum(const TEqlKernel& kernel, int first, int last) const {
  long double sum = 0;
  for (int i = first; i <= last; ++i) sum += Fugacity(kernel, i);
  return sum;
}

}  // namespace kelmor
