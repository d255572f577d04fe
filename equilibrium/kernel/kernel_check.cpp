// The check every success passes: the balances, the activities from the potentials, the
// amounts of the mixtures and their closures. Being fast must not make it less strict:
// the double pass accepts a condition only with half its tolerance to spare after a bound
// on its own rounding and the long double pass's; a value beyond double's normal range,
// or any doubt, leaves the answer to the long double pass, which alone says why a result
// fails. The stages are inlined into their pass: the check runs after every solve.
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <type_traits>
#include <vector>

#include "common/data/physical_constants.h"
#include "common/data/text_tools.h"
#include "equilibrium/kernel/fast_exp.h"
#include "equilibrium/kernel/kernel_core.h"

namespace kelmor {

namespace {

// What a success promises: every balance to this part of its input total, every closure
// and activity to this relative deviation.
constexpr long double kBalanceTolerance = 1e-9L;
constexpr long double kConditionTolerance = 1e-9L;
// The pass in double, which keeps half of each to spare.
template <typename Real>
constexpr bool kFast = std::is_same_v<Real, double>;
template <typename Real>
constexpr Real kBalanceLimit =
    kFast<Real> ? 0.5 * static_cast<double>(kBalanceTolerance) : kBalanceTolerance;
template <typename Real>
constexpr Real kConditionLimit =
    kFast<Real> ? 0.5 * static_cast<double>(kConditionTolerance) : kConditionTolerance;
// What a value below double's normal range may lose on the way, with room.
constexpr double kFloor = 1e-290;
constexpr double kNormal = std::numeric_limits<double>::min();

template <typename T>
T* Sized(std::vector<T>& values, int size) {
  values.resize(static_cast<size_t>(size));
  return values.data();
}

bool Plain(double v) {
  return std::fabs(v) >= 1e-280 && std::fabs(v) <= 1e280;
}

std::string Size(long double x) {
  return FloatToTextF(x, 3, 0);
}

}  // namespace

bool KernelCore::VerifyEquilibrium(const PotentialProblem& problem) {
  return CheckEquilibrium(problem, check_fast_) || CheckEquilibrium(problem, check_exact_);
}

// Reacting amounts (input less what stands aside) that are not negative.
template <typename Real>
[[gnu::always_inline]] inline bool KernelCore::CheckReactingAmounts(CheckStorage<Real>& storage,
                                                                    double unit) {
  const int n = substance_count_;
  const long double *const moles = moles_.data(), *const input = input_moles_.data(),
                    *const fraction = reacting_fraction_.data();
  Real* const reacting = Sized(storage.reacting, n + 1);
  double* const reacting_error = kFast<Real> ? Sized(storage.reacting_error, n + 1) : nullptr;
  // A fraction is 1 or NaN unless one is below 1: then the part held back is 0 exactly
  // (or NaN in both passes).
  const double held_back = fraction_below_one_ ? 1 : 0;
  for (int i = 1; i <= n; ++i) {
    const Real m = static_cast<Real>(moles[i]), in = static_cast<Real>(input[i]);
    const Real r = m - (1 - static_cast<Real>(fraction[i])) * in;
    reacting[i] = r;
    if constexpr (kFast<Real>) {
      reacting_error[i] = unit * (std::fabs(m) + held_back * std::fabs(in)) + kFloor;
      if (!(r - reacting_error[i] >= -kBalanceLimit<Real> * std::max(1.0, in))) return false;
    } else if (r < -kBalanceTolerance * std::max(1.0L, in)) {
      FailEquilibrium("Result not in equilibrium: the amount of " + labels_[i] + " is negative (" +
                      Size(moles_[i]) + " mol)");
      return false;
    }
  }
  return true;
}

// The element balances of the solver's columns and the charge balance.
template <typename Real>
[[gnu::always_inline]] inline bool KernelCore::CheckBalances(CheckStorage<Real>& storage,
                                                             double unit) {
  constexpr Real kBalance = kBalanceLimit<Real>;
  const Real* const reacting = storage.reacting.data();
  const double* const reacting_error = kFast<Real> ? storage.reacting_error.data() : nullptr;
  for (int c = 1; c <= column_count_; ++c) {
    if (solver_column_[c] < 0) continue;
    Real held = 0;
    double bound = 0;
    for (int k = column_begin_[c]; k < column_begin_[c + 1]; ++k) {
      const ColumnEntry& entry = column_entries_[k];
      held += static_cast<Real>(entry.count) * reacting[entry.substance];
      if constexpr (kFast<Real>)
        bound += std::fabs(static_cast<double>(entry.count)) * reacting_error[entry.substance];
    }
    const Real total = static_cast<Real>(element_total_[c]);
    const Real off = std::fabs(held / total - 1);
    if constexpr (kFast<Real>) {
      if (!(off + (2 * bound + unit * std::fabs(held)) / std::fabs(total) + unit <= kBalance))
        return false;
    } else if (!(off <= kBalanceTolerance)) {
      FailEquilibrium("Result not in equilibrium: the balance of " + ColumnLabel(c) +
                      " is off by " + Size(off) + " of its input");
      return false;
    }
  }
  if (!charge_column_) return true;
  const long double* const electrons = electron_count_.data();
  const int n = substance_count_;
  const Real total = static_cast<Real>(charge_total_);
  Real held = 0, scale = std::fabs(total);
  double bound = 0;
  for (int i = 1; i <= n; ++i) {
    const Real e = static_cast<Real>(electrons[i]);
    held += e * reacting[i];
    scale += std::fabs(e * reacting[i]);
    if constexpr (kFast<Real>) bound += std::fabs(e) * reacting_error[i];
  }
  if constexpr (kFast<Real>) {
    if (!(std::fabs(held - total) + 2 * bound + unit * scale <= kBalance * scale)) return false;
  } else if (!(std::fabs(held - total) <= kBalanceTolerance * scale + 1e-300L)) {
    FailEquilibrium("Result not in equilibrium: the charge balance is off by " +
                    Size(held - total) + " mol of electrons");
    return false;
  }
  return true;
}

// Per substance the exponent of its activity from the potentials; in the double pass then
// the activity, and a bound on its rounding relative to it. The loops read through local
// pointers: a store of a byte could otherwise be any member, and each would be read again.
template <typename Real>
[[gnu::always_inline]] inline bool KernelCore::ActivityExponents(CheckStorage<Real>& storage,
                                                                 double row_unit) {
  const int n = substance_count_;
  const int* const species_of = species_of_.data();
  const long double* const ln_k = ln_k_.data();
  const long double* const electrons = electron_count_.data();
  const int* const row_begin = row_begin_.data();
  const RowEntry* const row = row_entries_.data();
  const int* const column = solver_column_.data();
  std::array<Real, kMaxElementCount> potential;
  for (int c = 0; c <= column_count_; ++c) potential[c] = static_cast<Real>(potential_[c]);
  const Real charge_potential = static_cast<Real>(charge_column_ ? charge_potential_ : 0);
  Real* const exponent = Sized(storage.exponent, n + 1);
  double* const exponent_error = kFast<Real> ? Sized(storage.exponent_error, n + 1) : nullptr;
  for (int i = 1; i <= n; ++i) {
    if (species_of[i] < 0) {
      exponent[i] = 0;
      continue;
    }
    const Real base = static_cast<Real>(ln_k[i]),
               charged = charge_potential != 0 ? static_cast<Real>(electrons[i]) * charge_potential : 0;
    Real l = base + charged;
    double size = 0;  // the magnitudes summed
    if constexpr (kFast<Real>) size = std::fabs(base) + std::fabs(charged);
    for (int e = row_begin[i]; e < row_begin[i + 1]; ++e) {
      if (column[row[e].column] < 0) continue;
      const Real term = static_cast<Real>(row[e].count) * potential[row[e].column];
      l += term;
      if constexpr (kFast<Real>) size += std::fabs(term);
    }
    exponent[i] = l;
    if constexpr (kFast<Real>) {
      if (!(l > -650 && l < 650)) return false;
      // exp of l and of the long double pass's l differ by their difference, and each by
      // the exponential's two units.
      exponent_error[i] = 2 * row_unit * (size + 1 + std::fabs(l));
    }
  }
  if constexpr (kFast<Real>) FastExpInPlace(exponent + 1, n);
  return true;
}

// Every activity as the potentials give it; a substance in a fixed volume fills it at its
// activity; per mixture the sum of a / (gamma target), its amount and whether it is present.
template <typename Real>
[[gnu::always_inline]] inline bool KernelCore::CheckActivities(const PotentialProblem& problem,
                                                               CheckStorage<Real>& storage,
                                                               double unit) {
  constexpr Real kCondition = kConditionLimit<Real>;
  const int n = substance_count_;
  const size_t phases = phase_target_.size();
  storage.closure.assign(phases, 0);
  storage.amount.assign(phases, 0);
  storage.present.assign(phases, 0);
  Real* const closure = storage.closure.data();
  Real* const amount = storage.amount.data();
  unsigned char* const present = storage.present.data();
  double *closure_error = nullptr, *amount_error = nullptr;
  const Real* const reacting = storage.reacting.data();
  const double* const reacting_error = kFast<Real> ? storage.reacting_error.data() : nullptr;
  const Real* const exponent = storage.exponent.data();
  const double* const exponent_error = kFast<Real> ? storage.exponent_error.data() : nullptr;
  if constexpr (kFast<Real>) {
    storage.closure_error.assign(phases, 0);
    storage.amount_error.assign(phases, 0);
    closure_error = storage.closure_error.data();
    amount_error = storage.amount_error.data();
  }
  const unsigned char* const fixed = problem.FixedVolume.data();
  const long double* const target = phase_target_.data();
  const int* const species_of = species_of_.data();
  const int* const phase_of = phase_of_.data();
  const long double *const x = x_.data(), *const gamma = gamma_.data(), *const norm = norm_.data();
  const Real rt = static_cast<Real>(kKernelGasConstant * t_);
  const Real volume = static_cast<Real>(target_volume_), pascal_per_bar = kPascalPerBar;
  storage.share.resize(static_cast<size_t>(n + 1));
  Real* const share = storage.share.data();
  for (int i = 1; i <= n; ++i) {
    if (species_of[i] < 0) continue;
    Real expected;
    if constexpr (kFast<Real>)
      expected = exponent[i];
    else
      expected = exponent[i] < -11000 ? 0 : ExpOf(exponent[i]);
    const Real x_i = static_cast<Real>(x[i]), gamma_i = static_cast<Real>(gamma[i]),
               norm_i = static_cast<Real>(norm[i]), xg = x_i * gamma_i, found = xg * norm_i;
    if constexpr (kFast<Real>) {
      if (!(std::fabs(x_i) >= kNormal && std::fabs(gamma_i) >= kNormal &&
            std::fabs(xg) >= kNormal && std::fabs(norm_i) >= kNormal &&
            std::fabs(found - expected) + unit * std::fabs(found) + exponent_error[i] * expected <=
                kCondition * expected))
        return false;
    } else if (!(std::fabs(found - expected) <= kConditionTolerance * expected + 1e-4000L)) {
      FailEquilibrium("Result not in equilibrium: the activity of " + labels_[i] + " is " +
                      Size(found) + " instead of " + Size(expected));
      return false;
    }
    const int p = phase_of[i];
    if (fixed[p]) {
      const Real filling = found * volume * pascal_per_bar / (gamma_i * rt);
      if constexpr (kFast<Real>) {
        if (!(Plain(volume) && Plain(found * volume * pascal_per_bar) && Plain(gamma_i * rt) &&
              Plain(filling) &&
              std::fabs(reacting[i] - filling) + reacting_error[i] + 2 * unit * filling <=
                  kCondition * filling))
          return false;
      } else if (!(std::fabs(reacting[i] - filling) <=
                   kConditionTolerance * filling + 1e-4000L)) {
        FailEquilibrium("Result not in equilibrium: the amount of " + labels_[i] +
                        " does not fill the volume at its activity");
        return false;
      }
      continue;
    }
    const Real phase_target = static_cast<Real>(target[p]);
    share[i] = found / (gamma_i * phase_target);
    closure[p] += share[i];
    amount[p] += reacting[i];
    present[p] |= status_[i] > 0;
    if constexpr (kFast<Real>) {
      if (!Plain(gamma_i * phase_target)) return false;
      closure_error[p] += unit * std::fabs(share[i]) + kFloor;
      amount_error[p] += reacting_error[i];
    }
  }
  return true;
}

// Amounts in a present mixture: its amount times a / (gamma target).
template <typename Real>
[[gnu::always_inline]] inline bool KernelCore::CheckMixtureAmounts(
    const PotentialProblem& problem, CheckStorage<Real>& storage, double unit) {
  const int n = substance_count_;
  const unsigned char* const fixed = problem.FixedVolume.data();
  const int* const phase_of = phase_of_.data();
  const Real* const reacting = storage.reacting.data();
  const Real* const share = storage.share.data();
  const Real* const closure = storage.closure.data();
  const Real* const amount = storage.amount.data();
  const unsigned char* const present = storage.present.data();
  for (int i = 1; i <= n; ++i) {
    const int p = phase_of[i];
    if (p < 0 || fixed[p] || !present[p]) continue;
    const Real expected = amount[p] * share[i] / closure[p];
    if constexpr (kFast<Real>) {
      // Twice the first-order error of the amount, the share and the closure.
      const double a = amount[p], c = closure[p], s = std::fabs(share[i]);
      const double amount_bound = 2 * storage.amount_error[p],
                   closure_bound = 2 * storage.closure_error[p];
      const double spread = 2 * (s * amount_bound + a * (unit * s + kFloor) +
                                 std::fabs(expected) * closure_bound) / c;
      if (!(c >= 0.5 && closure_bound <= 1e-3 * c && amount_bound <= 0.5 * a &&
            std::fabs(reacting[i] - expected) + storage.reacting_error[i] + spread +
                    unit * std::fabs(expected) <=
                kConditionLimit<Real> * a))
        return false;
    } else if (!(std::fabs(reacting[i] - expected) <= kConditionTolerance * amount[p])) {
      FailEquilibrium("Result not in equilibrium: the amount of " + labels_[i] +
                      " does not follow its activity");
      return false;
    }
  }
  return true;
}

// Present sums of a / (gamma target) are 1, absent ones at most 1.
template <typename Real>
[[gnu::always_inline]] inline bool KernelCore::CheckClosures(const PotentialProblem& problem,
                                                             CheckStorage<Real>& storage) {
  const Real* const closure = storage.closure.data();
  const unsigned char* const present = storage.present.data();
  for (size_t p = 0; p < storage.closure.size(); ++p) {
    if (problem.FixedVolume[p]) continue;
    if constexpr (kFast<Real>) {
      const double bound = 2 * storage.closure_error[p];
      if (!(present[p] ? std::fabs(closure[p] - 1) + bound <= kConditionLimit<Real>
                       : closure[p] + bound <= 1 + kConditionLimit<Real>))
        return false;
      continue;
    }
    const bool off = present[p] ? !(std::fabs(closure[p] - 1) <= kConditionTolerance)
                                : !(closure[p] <= 1 + kConditionTolerance);
    if (!off) continue;
    std::string who;
    for (int i = 1; i <= substance_count_ && who.empty(); ++i)
      if (phase_of_[i] == static_cast<int>(p)) who = labels_[i];
    FailEquilibrium("Result not in equilibrium: the phase of " + who + " sums to " +
                    Size(closure[p]) + (present[p] ? " instead of 1" : ", above 1, but is absent"));
    return false;
  }
  return true;
}

template <typename Real>
bool KernelCore::CheckEquilibrium(const PotentialProblem& problem, CheckStorage<Real>& storage) {
  // The double pass's rounding: a sum's terms, converted from long double and multiplied,
  // and the sum itself are off by a few units of 2^-53 times the magnitudes summed, for
  // sums of up to every substance or column; eight units per term leave room.
  const double unit = (substance_count_ + column_count_ + 16) * 0x1p-50,
               row_unit = (column_count_ + 16) * 0x1p-50;  // over a substance's elements
  return CheckReactingAmounts(storage, unit) && CheckBalances(storage, unit) &&
         ActivityExponents(storage, row_unit) && CheckActivities(problem, storage, unit) &&
         CheckMixtureAmounts(problem, storage, unit) && CheckClosures(problem, storage);
}

}  // namespace kelmor
