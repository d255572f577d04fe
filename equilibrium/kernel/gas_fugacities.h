// The fugacities of the gases of one calculation. The kernel's activity of a gas is its
// partial pressure x P [bar], because the real-gas residual of the fluid model sits in
// the gas's G; its fugacity is phi x P, with R T ln phi that residual. The drivers of
// Brantel and Tavrix note phi of every substance they add and show and store the
// fugacity; the pressure of a gas phase and its volumes stay with the partial pressures,
// whose sum is the pressure.
#pragma once

#include <vector>

namespace kelmor {

class TEqlKernel;

class GasFugacities {
 public:
  // A new system: every coefficient 1.
  void Clear() { ln_coefficient_.clear(); }
  // Substance Index of the kernel went into Slot with G holding ResidualG [J/mol] at
  // T [K]; only a gas slot's substance has a coefficient other than 1.
  void Add(int index, int slot, double residual_g, long double t);
  // phi of substance Index: 1 outside the gas slots, for an ideal gas and where the
  // model could not apply.
  long double Coefficient(int index) const;
  // What the programs show as a substance's "f" or "a": phi times the kernel's activity.
  long double Fugacity(const TEqlKernel& kernel, int index) const;
  // The sum of the fugacities of substances First to Last (a slot's "Summ Fug.").
  long double Sum(const TEqlKernel& kernel, int first, int last) const;

 private:
  std::vector<long double> ln_coefficient_;  // by kernel index
};

}  // namespace kelmor
