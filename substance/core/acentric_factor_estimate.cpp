#include "substance/core/acentric_factor_estimate.h"

#include <algorithm>
#include <cmath>

#include "common/data/behaviour_of_system.h"
#include "common/data/database.h"
#include "common/reaction/dataset_state_functions.h"

namespace kelmor {

bool AcentricFactorEstimate::EstimateAcentricFactor(std::string_view formula, double pc,
                                                    double t_start, double t_end) {
  if (!(pc > 0) || !std::isfinite(t_start) || !std::isfinite(t_end)) return false;
  const double step = t_end >= t_start ? 1 : -1;  // [K]
  const double n = std::max(1.0, std::fabs(std::nearbyint(t_end - t_start)));

  const int gas = TDynOprt().FindDatasetAnyPhase(formula, "(g)", t_start);
  const int liquid = TDynOprt().FindDatasetAnyPhase(formula, "(l)", t_start);
  // Without both datasets there is no boiling point to find.
  if (gas < 1 || liquid < 1) return false;
  const double tc = Database().DatabaseNumbers[dfTc][static_cast<size_t>(liquid)];  // [K]
  if (!(tc > 0)) return false;

  // Only grid points at which the liquid may exist: T > 0 for the Gibbs energies, T <= Tc
  // because a boiling point above Tc gives no result anyway. This also bounds the search
  // whatever the span.
  double i_first, i_last;
  if (step > 0) {
    i_first = t_start > 0 ? 0 : std::floor(-t_start) + 1;
    i_last = std::min(n, std::floor(tc - t_start));
  } else {
    i_first = std::max(0.0, std::ceil(t_start - tc));
    i_last = std::min(n, std::ceil(t_start) - 1);
  }
  if (i_first > i_last) return false;

  auto difference = [&](double t) {
    return std::fabs(DatasetGibbsEnergy(gas, FluidModel, t, 1) -
                     DatasetGibbsEnergy(liquid, FluidModel, t, 1));
  };
  double tb = t_start + i_first * step;
  double best = difference(tb);
  for (double i = i_first + 1; i <= i_last; ++i) {
    const double t = t_start + i * step;
    const double d = difference(t);
    if (d < best) {  // strict: on equal differences the first point stays
      best = d;
      tb = t;
    }
  }
  EstimateBoilingPoint = tb;

  const double tau = 1 - tb / tc;
  if (tau < 0) return false;
  const double tr = 1 - tau;
  const double t15 = std::pow(tau, 1.5), t25 = std::pow(tau, 2.5), t5 = std::pow(tau, 5);
  const double f0 = (-5.97616 * tau + 1.29874 * t15 - 0.60394 * t25 - 1.06841 * t5) / tr;
  const double f1 = (-5.03365 * tau + 1.11505 * t15 - 5.41217 * t25 - 7.46628 * t5) / tr;
  const double f2 = (-0.64771 * tau + 2.41539 * t15 - 4.26979 * t25 + 3.25259 * t5) / tr;
  const double d = f1 * f1 - 4 * f2 * (f0 - std::log(1 / pc));
  EstimateDiscriminant = d;
  if (!(d > 0) || f2 == 0) return false;
  const double root1 = (std::sqrt(d) - f1) / (2 * f2);
  const double root2 = (-std::sqrt(d) - f1) / (2 * f2);
  if (!std::isfinite(root1) || !std::isfinite(root2)) return false;
  EstimateRoot1 = root1;
  EstimateRoot2 = root2;
  EstimateDiscriminant = 0;
  return true;
}

}  // namespace kelmor
