// The warm start: the last successful calculations of the same system, carried along the
// line of their conditions, as the start of the element-potential method.
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "equilibrium/kernel/fast_exp.h"
#include "equilibrium/kernel/kernel_core.h"

namespace kelmor {

namespace {

constexpr long double kTiny = 1e-23L;  // [mol]

}  // namespace

bool KernelCore::SameSystemAsPrevious() const {
  return Previous(0).valid && Previous(0).revision == system_revision_;
}

void KernelCore::RememberSolution() {
  const int n = substance_count_;
  newest_ = (newest_ + 2) % 3;
  PreviousSolution& last = previous_[newest_];
  last.valid = true;
  last.revision = system_revision_;
  last.potential.assign(potential_.begin(), potential_.begin() + column_count_ + 1);
  last.charge_potential = charge_potential_;
  last.reacting.resize(static_cast<size_t>(n + 1));
  for (int i = 1; i <= n; ++i) last.reacting[i] = MolesInReaction(i);
  // Their logarithms when a warm start first needs them: a cold calculation never does.
  last.ln_reacting.clear();
  last.mode = condition_mode_;
  last.inverse_t = 1 / t_;
  last.ln_pv = LnHeldCondition();
  last.totals.assign(element_total_.begin(), element_total_.begin() + column_count_ + 1);
  last.totals.push_back(charge_total_);
}

void KernelCore::ContinuationWeights(double& second, double& third) const {
  second = third = 0;
  const PreviousSolution& last = Previous(0);
  if (last.mode != condition_mode_ || static_cast<int>(last.totals.size()) != column_count_ + 2)
    return;
  for (int c = 1; c <= column_count_; ++c)
    if (last.totals[c] != element_total_[c]) return;
  if (last.totals.back() != charge_total_) return;
  // The line from the last conditions to these, along 1/T where it moves, else along ln P
  // or ln V; positions on it: 0 the last, 1 these.
  const long double u = 1 / t_, w = LnHeldCondition();
  const long double du = u - last.inverse_t, dw = w - last.ln_pv;
  if (du == 0 && dw == 0) return;
  const bool along_t = du != 0;
  auto position = [&](const PreviousSolution& a, long double& s) {
    if (!a.valid || a.revision != last.revision || a.mode != last.mode || a.totals != last.totals)
      return false;
    const long double au = a.inverse_t - last.inverse_t, aw = a.ln_pv - last.ln_pv;
    s = along_t ? au / du : aw / dw;
    const long double off = along_t ? aw - s * dw : au;
    return s != 0 && std::fabs(off) <= 1e-12L * (1 + std::fabs(along_t ? w : u));
  };
  long double s1 = 0, s2 = 0;
  if (!position(Previous(1), s1)) return;
  if (position(Previous(2), s2) && s2 != s1) {
    // Lagrange's weights at 1 of the parabola through the three; not far beyond them.
    const long double l1 = (1 - s2) / (s1 * (s1 - s2)), l2 = (1 - s1) / (s2 * (s2 - s1));
    if (std::fabs(l1) <= 8 && std::fabs(l2) <= 8) {
      second = static_cast<double>(l1);
      third = static_cast<double>(l2);
      return;
    }
  }
  // The straight line through the two.
  if (std::fabs(s1) >= 0.5L) second = static_cast<double>(1 / s1);
}

bool KernelCore::SolveFromPrevious() {
  if (!kernel_.Options.WarmStart || !SameSystemAsPrevious()) return false;
  const int n = substance_count_;
  // What the attempt changes, for the cold start should it fail.
  std::array<long double, kMaxElementCount> potential;
  std::copy_n(potential_.begin(), column_count_ + 1, potential.begin());
  const long double p = p_, closure_target = closure_target_;
  WarmBackup& kept = warm_backup_;
  kept.g.assign(g_.begin(), g_.begin() + n + 1);
  kept.gamma.assign(gamma_.begin(), gamma_.begin() + n + 1);
  kept.norm.assign(norm_.begin(), norm_.begin() + n + 1);
  kept.status.assign(status_.begin(), status_.begin() + n + 1);

  const PreviousSolution& last = Previous(0);
  // The potentials of columns without an input stay as the set-up left them.
  for (int c = 1; c <= column_count_; ++c)
    if (element_total_[c] >= kTiny) potential_[c] = last.potential[c];
  charge_potential_ = last.charge_potential;
  // Along a sweep the amounts carry on as they went over the points before (their
  // logarithms smooth in 1/T, ln P or ln V): the start lands far closer than at the last
  // amounts.
  double second = 0, third = 0;
  ContinuationWeights(second, third);
  std::vector<double>& factor = warm_factor_;
  factor.assign(static_cast<size_t>(n + 1), 0);
  if (second != 0) {
    for (int age = 0; age < (third != 0 ? 3 : 2); ++age) {
      PreviousSolution& solution = previous_[(newest_ + age) % 3];
      if (!solution.ln_reacting.empty()) continue;
      std::vector<double>& ln = solution.ln_reacting;
      ln.resize(static_cast<size_t>(n + 1));
      for (int i = 1; i <= n; ++i) ln[i] = static_cast<double>(solution.reacting[i]);
      for (int i = 1; i <= n; ++i)
        ln[i] = ln[i] > 1e-300 && ln[i] < 1e300 ? LnOfNormal(ln[i]) : NAN;
    }
    const std::vector<double>& ln0 = last.ln_reacting;
    const std::vector<double>& ln1 = Previous(1).ln_reacting;
    const std::vector<double>& ln2 = third != 0 ? Previous(2).ln_reacting : ln0;
    for (int i = 1; i <= n; ++i) {
      const double change = second * (ln1[i] - ln0[i]) + third * (ln2[i] - ln0[i]);
      // NaN where an amount was 0.
      factor[i] = change == change ? std::clamp(change, -4.0, 4.0) : 0;
    }
  }
  FastExpInPlace(factor.data() + 1, n);
  if (fraction_below_one_)
    for (int i = 1; i <= n; ++i)
      moles_[i] = last.reacting[i] * factor[i] + InputAside(i);
  else
    for (int i = 1; i <= n; ++i) moles_[i] = last.reacting[i] * factor[i];
  quiet_ = true;
  const bool solved = SolveEquilibrium(EquilibriumStart::Neighbour);
  quiet_ = false;
  if (solved) {
    steps_text_ = "W: " + std::to_string(result_.NewtonSteps);
    return true;
  }
  std::copy_n(potential.begin(), column_count_ + 1, potential_.begin());
  p_ = p;
  closure_target_ = closure_target;
  charge_potential_ = 0;
  for (int i = 1; i <= n; ++i) {
    g_[i] = kept.g[i];
    SetGamma(i, kept.gamma[i]);
    norm_[i] = kept.norm[i];
    status_[i] = kept.status[i];
    forced_[i] = forced_input_[i];
    moles_[i] = x_[i] = 0;
  }
  return false;
}

}  // namespace kelmor
