// The acentric factor of a fluid estimated from its normal boiling point: the temperature
// at which the Gibbs energies of its gas and liquid datasets meet at 1 bar, put into the
// Ambrose-Walton corresponding-states equation of the vapour pressure
//   ln(Pr) = f0(Tr) + w f1(Tr) + w^2 f2(Tr)   at Pr = 1 / Pc,
// solved as a quadratic in w. The pure-substance table runs it where a liquid turns into
// gas near 1 bar; the substance dialog carries the results.
#pragma once

#include <string_view>

namespace kelmor {

class AcentricFactorEstimate {
 public:
  // Searches the boiling point on a 1 K grid from TStart towards TEnd [K] (only where
  // 0 < T <= the liquid's Tc) by the datasets of Formula found at TStart, and solves for
  // w with the critical pressure Pc [bar]. False, with nothing found, when Pc <= 0, the
  // formula lacks a gas or a liquid dataset, the liquid has no Tc, the boiling point lies
  // above Tc, or the quadratic has no real roots.
  bool EstimateAcentricFactor(std::string_view formula, double pc, double t_start, double t_end);

  // f1^2 - 4 f2 (f0 - ln(1/Pc)) of the last estimate; 0 after a successful one.
  double EstimateDiscriminant = 0;
  double EstimateRoot1 = 0;         // (sqrt(D) - f1) / (2 f2)
  double EstimateRoot2 = 0;         // (-sqrt(D) - f1) / (2 f2): the physical root
  double EstimateBoilingPoint = 0;  // [K] the grid point taken as boiling point
};

}  // namespace kelmor
