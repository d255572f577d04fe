// Newton steps of the estimation and exact stages. A stage's residuals are the ratio
// test (the element sums of all fractions against the input ratios) and, at constant
// pressure, the closure of its range to the target. One Newton step on the potentials
// meets them where the step rule needs thousands of steps. Since the stage closes its
// range after every step, a step is judged after the same closure; it is taken only
// when it lowers the ratio residuals, otherwise the stage takes the step rule.
#include <algorithm>
#include <cmath>
#include <type_traits>

#include "equilibrium/kernel/dense_linear.h"
#include "equilibrium/kernel/kernel_core.h"
#include "equilibrium/kernel/fast_exp.h"

namespace kelmor {

namespace {

constexpr long double kTiny = 1e-23L;  // [mol]
// exp beyond this overflows a long double.
constexpr long double kExpLimit = 11000;
// Largest change of a potential in one step.
constexpr long double kMaxStep = 5;
// Fractions up to exp(600) leave their sums and moments in a double far from overflow;
// the sums in doubles hold when they exceed the fractions that underflow a double
// (below 1e-307) by this much.
constexpr long double kDoubleFractionLimit = 600;
constexpr double kDoubleSumFloor = 1e-280;

}  // namespace

long double KernelCore::EffectiveClosureTarget(int first, int last, long double target) const {
  // Forced substances in the range take the target over once the others hold more than
  // a tenth of it.
  if (!forced_active_) return target;
  long double free_sum = 0;
  int forced_count = 0;
  for (int i = first; i <= last; ++i) {
    if (forced_[i]) {
      ++forced_count;
    } else {
      free_sum += x_[i] * gamma_[i] * norm_[i];
    }
  }
  return free_sum > 0.1L * target && forced_count > 0 ? forced_count : target;
}

// The common shift s of the closure, as the stage applies it: the range's activities
// a exp(-s w) sum to the target, w the atoms of a substance in the columns with an
// input. Newton steps on s, one exp per distinct w.
[[gnu::always_inline]] inline bool KernelCore::CloseStageRange(
    std::array<long double, kMaxElementCount>& lambda, int first, int last, long double target) {
  const int electron = StageElectron();
  const size_t weights = shift_weights_.size();
  std::vector<long double>& part = newton_part_;
  part.assign(weights, 0);
  for (int i = first; i <= last; ++i) {
    if (!InStage(i, electron)) continue;
    const long double l = ln_k_[i] + newton_potential_[i];
    if (!(l < kExpLimit)) return false;
    if (l > -kExpLimit) part[static_cast<size_t>(shift_weight_[i])] += ExpOf(l);
  }
  long double shift = 0;
  if (!ClosingShift(part, shift_weights_, target, 1e-15L, shift)) return false;
  for (int c = 1; c <= column_count_; ++c)
    if (element_total_[c] > 0) lambda[c] -= shift;
  for (int i = 1; i <= substance_count_; ++i)
    if (InStage(i, electron))
      newton_potential_[i] -= shift * shift_weights_[static_cast<size_t>(shift_weight_[i])];
  return true;
}

// The fractions' exponents. The fractions, sums and moments are taken in doubles where
// none is too large for one (`fast`) and every sum stays so far above the fractions that
// underflow a double (`underflow`: some do) that leaving them out changes nothing: the
// sums only steer the step, which the stage judges by its own closure in long doubles.
// Otherwise long doubles keep the fractions a double would lose.
[[gnu::always_inline]] inline bool KernelCore::StageExponents(bool& fast, bool& underflow) {
  const int electron = StageElectron();
  long double* const ln_x = newton_exponent_.data();
  double* const fast_x = newton_fast_x_.data();
  for (int i = 1; i <= substance_count_; ++i) {
    fast_x[i] = 0;
    if (!InStage(i, electron)) continue;
    const long double l = newton_potential_[i];
    ln_x[i] = ln_k_[i] + l - ln_gamma_[i] - LnNorm(i);
    if (!(ln_x[i] < kExpLimit) || !(ln_k_[i] + l < kExpLimit)) return false;
    if (ln_x[i] > -kFastExpLimit && ln_x[i] < kDoubleFractionLimit) {
      fast_x[i] = static_cast<double>(ln_x[i]);
    } else if (ln_x[i] >= kDoubleFractionLimit) {
      fast = false;
    } else {
      underflow = true;
    }
  }
  return true;
}

// Element sums of the fractions over the columns with an input, by their place in
// newton_columns_, and their derivatives; the activity sum of the range.
template <typename T, typename Fraction>
[[gnu::always_inline]] inline long double KernelCore::StageSums(T* sum, T* closure_sum, T* moment,
                                                                int first, int last, bool closure,
                                                                bool jacobian, Fraction fraction) {
  const int electron = StageElectron();
  const int n = substance_count_, k = static_cast<int>(newton_columns_.size());
  const long double* const ln_x = newton_exponent_.data();
  std::fill(sum, sum + k, T(0));
  std::fill(closure_sum, closure_sum + k, T(0));
  if (jacobian) std::fill(moment, moment + k * k, T(0));
  T activity_sum = 0;
  for (int i = 1; i <= n; ++i) {
    if (!InStage(i, electron) || ln_x[i] < -kExpLimit) continue;
    const T x = fraction(i);
    const bool in_range = jacobian && closure && i >= first && i <= last;
    const T a = in_range ? static_cast<T>(x * gamma_[i] * norm_[i]) : 0;
    activity_sum += a;
    for (int e1 = row_begin_[i]; e1 < row_begin_[i + 1]; ++e1) {
      const int p1 = newton_index_[row_entries_[e1].column];
      if (p1 < 0) continue;
      const T c1 = static_cast<T>(row_entries_[e1].count);
      sum[p1] += c1 * x;
      if (!jacobian) continue;
      if (in_range) closure_sum[p1] += c1 * a;
      // A row's columns ascend, and so do their places: the upper triangle, mirrored
      // below.
      moment[p1 * k + p1] += c1 * c1 * x;
      for (int e2 = e1 + 1; e2 < row_begin_[i + 1]; ++e2) {
        const int p2 = newton_index_[row_entries_[e2].column];
        if (p2 < 0) continue;
        const T m = c1 * static_cast<T>(row_entries_[e2].count) * x;
        moment[p1 * k + p2] += m;
        if (p2 == p1) moment[p1 * k + p2] += m;  // a column twice in the row
      }
    }
  }
  return static_cast<long double>(activity_sum);
}

// From the sums: one ratio per column but the reference; with the Jacobian also the
// closure row (zero residual: the closure holds after the shift).
[[gnu::always_inline]] inline bool KernelCore::RatioResiduals(std::vector<long double>& residual,
                                                              bool closure, bool jacobian,
                                                              long double activity_sum) {
  const int k = static_cast<int>(newton_columns_.size());
  if (jacobian)
    for (int p = 1; p < k; ++p)
      for (int q = 0; q < p; ++q) newton_moment_[p * k + q] = newton_moment_[q * k + p];
  const int r = newton_index_[reference_column_];
  const long double reference_sum = newton_sum_[r];
  if (!(reference_sum > 0)) return false;
  int row = 0;
  const int unknowns = closure ? k : k - 1;
  for (int p = 0; p < k; ++p) {
    if (p == r) continue;
    const int c = newton_columns_[p];
    if (!(newton_sum_[p] > 0)) return false;
    residual[row] = std::log(newton_sum_[p] / reference_sum) -
                    std::log(element_total_[c] / element_total_[reference_column_]);
    if (jacobian) {
      for (int q = 0, col = 0; q < k; ++q) {
        if (!closure && q == r) continue;
        newton_jacobian_[row * unknowns + col++] =
            newton_moment_[p * k + q] / newton_sum_[p] - newton_moment_[r * k + q] / reference_sum;
      }
    }
    ++row;
  }
  if (closure && jacobian) {
    if (!(activity_sum > 0)) return false;
    residual[row] = 0;
    for (int q = 0; q < k; ++q) newton_jacobian_[row * unknowns + q] = newton_closure_[q] / activity_sum;
  }
  return true;
}

bool KernelCore::StageResidual(std::array<long double, kMaxElementCount>& lambda, int first,
                               int last, long double target, bool closure,
                               std::vector<long double>& residual, bool jacobian) {
  const int n = substance_count_;
  const int electron = StageElectron();
  stage_work_ += n;
  for (int i = 1; i <= n; ++i) {
    if (!InStage(i, electron)) continue;
    long double l = 0;
    for (int e = row_begin_[i]; e < row_begin_[i + 1]; ++e)
      l += row_entries_[e].count * lambda[row_entries_[e].column];
    newton_potential_[i] = l;
  }
  if (closure && !CloseStageRange(lambda, first, last, target)) return false;
  bool fast = true, underflow = false;
  if (!StageExponents(fast, underflow)) return false;

  long double activity_sum = 0;
  const double* const fast_x = newton_fast_x_.data();
  const long double* const ln_x = newton_exponent_.data();
  const int k = static_cast<int>(newton_columns_.size());
  if (fast) {
    FastExpInPlace(newton_fast_x_.data() + 1, n);
    activity_sum = StageSums(newton_fast_sum_.data(), newton_fast_closure_.data(),
                             newton_fast_moment_.data(), first, last, closure, jacobian,
                             [&](int i) { return ln_x[i] > -kFastExpLimit ? fast_x[i] : 0.0; });
    if (underflow) {
      fast = !(jacobian && closure) || activity_sum > kDoubleSumFloor;
      for (int p = 0; p < k && fast; ++p) fast = newton_fast_sum_[p] > kDoubleSumFloor;
    }
  }
  if (fast) {
    std::copy_n(newton_fast_sum_.begin(), k, newton_sum_.begin());
    std::copy_n(newton_fast_closure_.begin(), k, newton_closure_.begin());
    if (jacobian) std::copy_n(newton_fast_moment_.begin(), k * k, newton_moment_.begin());
  } else {
    activity_sum = StageSums(newton_sum_.data(), newton_closure_.data(), newton_moment_.data(),
                             first, last, closure, jacobian, [&](int i) { return ExpOf(ln_x[i]); });
  }
  return RatioResiduals(residual, closure, jacobian, activity_sum);
}

bool KernelCore::RaiseVanishedColumns() {
  // A column whose carriers all underflowed has no ratio to take a Newton step on; its
  // potential goes where its first carrier holds the column's share of the reference.
  const long double reference_sum = element_sum_[reference_column_];
  if (!(reference_sum > 0)) return false;
  bool raised = false;
  for (int c : newton_columns_) {
    if (c == reference_column_ || element_sum_[c] > 0) continue;
    const long double wanted =
        std::log(element_total_[c] / element_total_[reference_column_] * reference_sum);
    long double best = INFINITY;
    for (int e = column_begin_[c]; e < column_begin_[c + 1]; ++e) {
      const ColumnEntry& entry = column_entries_[e];
      const int i = entry.substance;
      if (entry.count <= 0 || status_[i] == 0) continue;
      long double rest = ln_k_[i] - ln_gamma_[i] - LnNorm(i);
      for (int f = row_begin_[i]; f < row_begin_[i + 1]; ++f)
        if (row_entries_[f].column != c)
          rest += row_entries_[f].count * potential_[row_entries_[f].column];
      best = std::min(best, (wanted - std::log(entry.count) - rest) / entry.count);
    }
    if (!std::isfinite(best)) continue;
    potential_[c] = best;
    raised = true;
  }
  if (raised) ++result_.NewtonSteps;
  return raised;
}

int KernelCore::PrepareNewtonStep(bool closure) {
  newton_columns_.clear();
  std::fill(newton_index_.begin(), newton_index_.end(), -1);
  for (int c = 1; c <= column_count_; ++c) {
    if (!(element_total_[c] >= kTiny)) continue;
    newton_index_[c] = static_cast<int>(newton_columns_.size());
    newton_columns_.push_back(c);
  }
  const int k = static_cast<int>(newton_columns_.size());
  if (reference_column_ < 1 || newton_index_[reference_column_] < 0) return 0;
  const int u = closure ? k : k - 1;
  if (u < 1) return 0;
  newton_sum_.resize(static_cast<size_t>(k));
  newton_closure_.resize(static_cast<size_t>(k));
  newton_moment_.resize(static_cast<size_t>(k * k));
  newton_jacobian_.assign(static_cast<size_t>(u * u), 0);
  newton_residual_.assign(static_cast<size_t>(u), 0);
  newton_trial_residual_.assign(static_cast<size_t>(u), 0);
  newton_potential_.resize(static_cast<size_t>(substance_count_ + 1));
  newton_exponent_.resize(static_cast<size_t>(substance_count_ + 1));
  newton_fast_x_.resize(static_cast<size_t>(substance_count_ + 1));
  newton_fast_sum_.resize(static_cast<size_t>(k));
  newton_fast_closure_.resize(static_cast<size_t>(k));
  newton_fast_moment_.resize(static_cast<size_t>(k * k));
  return u;
}

bool KernelCore::TryStageStep(const std::array<long double, kMaxElementCount>& base,
                              const std::vector<long double>& step, long double t,
                              long double wanted, long double norm, int first, int last,
                              long double target, bool closure) {
  const int k = static_cast<int>(newton_columns_.size());
  const int r = newton_index_[reference_column_];
  std::array<long double, kMaxElementCount> trial = base;
  for (int p = 0, q = 0; p < k; ++p) {
    if (!closure && p == r) continue;
    trial[newton_columns_[p]] += t * step[q++];
  }
  if (!StageResidual(trial, first, last, target, closure, newton_trial_residual_, false))
    return false;
  long double trial_norm = 0;
  for (long double v : newton_trial_residual_) trial_norm += v * v;
  if (!(norm - trial_norm >= wanted)) return false;
  potential_ = trial;
  ++result_.NewtonSteps;
  return true;
}

// Levenberg-Marquardt where the Jacobian is nearly singular (a substance that must
// vanish drives its potentials off): the damping keeps the step to the directions that
// still lower the residual.
bool KernelCore::DampedStageStep(const std::array<long double, kMaxElementCount>& base,
                                 long double norm, int first, int last, long double target,
                                 bool closure, int u) {
  std::vector<long double>& system = newton_system_;
  std::vector<long double>& step = newton_step_;
  std::vector<long double>& normal = newton_normal_;
  std::vector<long double>& gradient = newton_gradient_;
  normal.assign(static_cast<size_t>(u * u), 0);
  gradient.assign(static_cast<size_t>(u), 0);
  for (int row = 0; row < u; ++row) {
    const long double rv = newton_residual_[row];
    for (int a = 0; a < u; ++a) {
      const long double ja = newton_jacobian_[row * u + a];
      if (ja == 0) continue;
      gradient[a] += ja * rv;
      for (int b = 0; b < u; ++b) normal[a * u + b] += ja * newton_jacobian_[row * u + b];
    }
  }
  long double diagonal = 0;
  for (int a = 0; a < u; ++a) diagonal = std::max(diagonal, normal[a * u + a]);
  if (!(diagonal > 0)) return false;
  for (long double damping = 1e-10L; damping < 1e4L; damping *= 30) {
    system = normal;
    for (int a = 0; a < u; ++a) system[a * u + a] += damping * diagonal;
    for (int a = 0; a < u; ++a) step[a] = -gradient[a];
    if (!SolveDense(system, step, u)) continue;
    long double largest = 0;
    for (long double d : step) largest = std::max(largest, std::fabs(d));
    if (!(largest <= kMaxStep)) continue;
    // The reduction the linear model promises: |r|^2 - |r + J step|^2.
    long double model = 0;
    for (int row = 0; row < u; ++row) {
      long double v = newton_residual_[row];
      for (int a = 0; a < u; ++a) v += newton_jacobian_[row * u + a] * step[a];
      model += v * v;
    }
    const long double promised = norm - model;
    if (promised > 0 && TryStageStep(base, step, 1, 1e-4L * promised, norm, first, last, target,
                                     closure))
      return true;
  }
  return false;
}

bool KernelCore::NewtonStep(int first, int last, long double target) {
  const bool closure = condition_mode_ == cmConstantPressure;
  const int u = PrepareNewtonStep(closure);
  if (u < 1) return false;
  if (closure) target = EffectiveClosureTarget(first, last, target);

  std::array<long double, kMaxElementCount> base = potential_;
  if (!StageResidual(base, first, last, target, closure, newton_residual_, true))
    return RaiseVanishedColumns();
  long double norm = 0, worst = 0;
  for (long double v : newton_residual_) {
    norm += v * v;
    worst = std::max(worst, std::fabs(v));
  }
  // Already well inside the ratio test: no step to take.
  if (worst < 1e-3L * precision_) return true;

  // The Newton step, shortened to kMaxStep and then halved while it does not lower the
  // residual.
  std::vector<long double>& system = newton_system_;
  std::vector<long double>& step = newton_step_;
  system = newton_jacobian_;
  step.resize(static_cast<size_t>(u));
  for (int q = 0; q < u; ++q) step[q] = -newton_residual_[q];
  if (SolveDense(system, step, u)) {
    long double largest = 0;
    for (long double d : step) largest = std::max(largest, std::fabs(d));
    // A step cut to a thousandth of itself is no Newton step any more.
    long double t = largest > kMaxStep ? kMaxStep / largest : 1;
    for (int halving = 0; halving < 8 && t > 1e-3L; ++halving, t /= 2)
      if (TryStageStep(base, step, t, 2e-4L * t * norm, norm, first, last, target, closure))
        return true;
  }
  return DampedStageStep(base, norm, first, last, target, closure, u);
}

}  // namespace kelmor
