// The numerical stages at constant pressure: the phase closure, the step rule, the ratio
// test, the estimation and exact stages, the retry and the phase check. A volume is not
// closed by stages: a calculation at constant volume solves directly (kernel_volume.cpp).
#include <algorithm>
#include <cmath>

#include "common/data/text_tools.h"
#include "equilibrium/kernel/kernel_core.h"
#include "equilibrium/kernel/fast_exp.h"

namespace kelmor {

namespace {

// Bound of the exponents: ln(10) * 4096.
const long double kLmax = std::log(10.0L) * 4096.0L;
constexpr long double kTiny = 1e-23L;  // [mol]
// Just under the largest 80-bit extended long double, about 1.19e4932, so a runaway element sum is
// caught near the end of the range.
constexpr long double kSumLimit = 1e4932L;
// The stages give way to the direct solve after this many steps (pump calls), or once
// their Newton steps evaluated this many substances' fractions.
constexpr long long kStageSteps = 12;
constexpr long long kStageWork = 400;

const std::string kLimitHint =
    " Increase \"Iter.Limit\">90000; or \"Precision\"; or Set. \"Appr.Factor\" to 0.99";

}  // namespace

bool KernelCore::PumpAndTestCancel() {
  // This count also serves StageBudgetSpent as its step counter, so the stage loops call here once
  // per step.
  ++result_.PumpCalls;
  if (kernel_.Pump && kernel_.Pump()) kernel_.Cancel = true;
  return kernel_.Cancel;
}

bool KernelCore::StageBudgetSpent() {
  // The stages only bring the potentials near: the element-potential method decides the
  // equilibrium, and from the feed it needs a fraction of the time of stages that need
  // more than this (their conditions are not the equilibrium's).
  if (result_.PumpCalls < kStageSteps && stage_work_ < kStageWork) return false;
  stages_cut_ = true;
  return true;
}

std::string KernelCore::StepCounts(bool iterations_first) const {
  // A volume is no longer closed by steps of its own: its count stays 0.
  const std::string p = std::to_string(phase_steps_), i = std::to_string(estimate_steps_),
                    f = std::to_string(exact_steps_), v = "0";
  if (iterations_first) return "I:" + i + ";P:" + p + ";F:" + f + ";V:" + v;
  return "P:" + p + ";I:" + i + ";F:" + f + ";V:" + v;
}

const std::string& KernelCore::ApprFactorText() {
  // Keeps the last two factor texts, replaced in turn, to spare the formatting. The returned
  // reference points into that store, so its text changes once the entry is reused for another
  // factor.
  for (const auto& [factor, text] : factor_texts_)
    if (factor == appr_factor_ && !text.empty()) return text;
  auto& entry = factor_texts_[next_factor_text_];
  next_factor_text_ = 1 - next_factor_text_;
  entry = {appr_factor_, FloatToText(appr_factor_)};
  return entry.second;
}

bool KernelCore::FractionInRange(int i) const {
  // Only the upper side is tested, because a very small exponent is no error: SetFraction turns it
  // into a fraction of 0.
  const long double l = potential_sum_[i];
  if (l - ln_gamma_[i] > kLmax || ln_k_[i] + l > kLmax) return false;
  return true;
}

// X = K exp(L) / (gamma N), L the potential sum of the substance.
bool KernelCore::SetFraction(int i) {
  if (!FractionInRange(i)) {
    ReportActivityProblem(i);
    return false;
  }
  const long double l = potential_sum_[i];
  x_[i] = (l < -kLmax || !(gamma_[i] > 0)) ? 0 : ExpOf(l + ln_k_[i]) / (gamma_[i] * norm_[i]);
  return true;
}

// After a common shift of the potentials: the same fraction, from the factor of its
// shift weight instead of a new exponential.
bool KernelCore::ShiftFraction(int i, long double factor) {
  // A fraction of 0 cannot be scaled back to life, so it takes the full exponential instead.
  if (x_[i] > 0 && potential_sum_[i] >= -kLmax) {
    if (!FractionInRange(i)) {
      ReportActivityProblem(i);
      return false;
    }
    x_[i] *= factor;
    return true;
  }
  return SetFraction(i);
}

// Shifts the potentials of all present elements by a common amount until the terms x * gamma *
// norm of the range add up to the target within precision_. Afterwards it refreshes the fractions
// outside the range and the element sums, which CheckElementRatios reads next. On false,
// potentials and fractions may be left half updated.
bool KernelCore::ClosePhaseSum(int first, int last, long double target) {
  target = EffectiveClosureTarget(first, last, target);
  phase_steps_ = 0;
  long double shift = 0;
  long double divisor = 2;
  for (int i = first; i <= last; ++i)
    if (status_[i] == 0) x_[i] = 0;

  // The electron substance takes no part in the solution.
  const int electron = electron_seen_ ? electron_index_ : 0;
  long double sum = 0;
  for (int i = first; i <= last; ++i) {
    if (status_[i] == 0 || i == electron) continue;
    potential_sum_[i] = Potential(i);
    if (!SetFraction(i)) return false;
    sum += x_[i] * gamma_[i] * norm_[i];
  }
  for (;;) {
    // The logarithm of the ratio below needs a positive sum; the negated test also stops a NaN.
    if (!(sum > 0)) {
      if (!quiet_) {
        Note(mlWarning, emNotPossible,
                            "Calculation is not possible, Please check restrictions !");
        Break(emNotPossible, "Calculation is broken because error EK.560");
      }
      return false;
    }
    const long double ratio = sum / target;
    if (1 - precision_ <= ratio && ratio <= 1 + precision_) break;
    const long double previous = shift;
    // For a ratio of 4 and divisor 2 the shift is ln 4 / 2 = 0.693. Terms of shift weight 2 then
    // shrink by exp(-1.386) = 0.25 and meet the target at once, while terms of weight 1 only halve
    // and need more rounds.
    shift = std::log(ratio) / divisor;
    for (int c = 1; c <= column_count_; ++c)
      if (element_total_[c] > 0) potential_[c] -= shift;
    // A change of sign means the last shift overshot, as happens with heavy shift weights.
    // Doubling the divisor damps the shifts from the next round on, so the search settles instead
    // of swinging.
    if (previous * shift < 0) divisor *= 2;
    ++result_.ClosureSteps;
    if (++phase_steps_ >= iter_limit_) {
      if (!quiet_) {
        Note(
            mlWarning, emPhaseClosureLimit,
            "Maximum iteration steps are exceed. (PN)" + kLimitHint + StepCounts(false));
        Break(emPhaseClosureLimit, "Calculation is broken because error 637");
      }
      return false;
    }
    // Substances with the same shift weight share one factor, which costs one exponential per
    // distinct weight instead of one per substance.
    for (size_t w = 0; w < shift_weights_.size(); ++w)
      shift_factors_[w] = ExpOf(-shift * shift_weights_[w]);
    sum = 0;
    for (int i = first; i <= last; ++i) {
      if (status_[i] == 0 || i == electron) continue;
      const int w = shift_weight_[i];
      potential_sum_[i] -= shift * shift_weights_[w];
      if (!ShiftFraction(i, shift_factors_[w])) return false;
      sum += x_[i] * gamma_[i] * norm_[i];
    }
  }

  // The range is up to date; the others follow the potentials found.
  for (int i = 1; i <= substance_count_; ++i) {
    if ((i >= first && i <= last) || i == electron) continue;
    if (status_[i] == 0) {
      x_[i] = 0;
      continue;
    }
    potential_sum_[i] = Potential(i);
    if (!SetFraction(i)) return false;
  }
  for (int c = 1; c <= column_count_; ++c) {
    long double sum = 0;
    for (int k = column_begin_[c]; k < column_begin_[c + 1]; ++k) {
      sum += column_entries_[k].count * x_[column_entries_[k].substance];
      // Tested after each addition, so the column is reported before its sum goes into any ratio.
      if (sum > kSumLimit) {
        ReportElementProblem(c);
        return false;
      }
    }
    element_sum_[c] = sum;
  }
  // CheckElementRatios divides by this sum, so the reference element must be held by some
  // substance.
  if (!(element_sum_[reference_column_] > 0)) {
    ReportElementProblem(reference_column_);
    Note(mlError, emElementInNoProduct,
                        "At last one element can not exist in products");
    return false;
  }
  max_phase_steps_ = std::max(max_phase_steps_, phase_steps_);
  return true;
}

// Moves the potential of each present element according to its ratio from CheckElementRatios. The
// reference column is left out because the ratios are measured against it; its level is set by the
// common shift in ClosePhaseSum.
void KernelCore::StepPotentials() {
  const int r = reference_column_;
  auto stepped = [&](int c) { return c != r && element_total_[c] > 0; };
  if (kernel_.Options.FastIteration) {
    bool failed = false;
    for (int c = 1; c <= column_count_; ++c) {
      if (!stepped(c)) continue;
      const long double f = element_ratio_[c];
      if (!(f > 0)) {
        failed = true;  // no carrier left to measure: ln F has no value
        continue;
      }
      // The step is proportional to the logarithm of the error: a ratio of 2 with a factor of 0.5
      // lowers the potential by 0.5 * 0.693 = 0.347.
      if (f > 1 + precision_ || f < 1 - precision_) potential_[c] -= appr_factor_ * std::log(f);
    }
    for (int c = 1; c <= column_count_ && !failed; ++c)
      if (stepped(c) && potential_[c] > 0) failed = true;
    if (!failed) return;
    // A ratio without a logarithm or a potential above 0 turns the fast rule off in the options
    // themselves, so later steps use the damped rule too. Positive potentials are set back to -1,
    // and the damped rule below still runs in this same call.
    kernel_.Options.FastIteration = false;
    kernel_.Options.FollowIterLimit();
    appr_factor_ = 0.98L;
    for (int c = 1; c <= column_count_; ++c)
      if (potential_[c] > 0) potential_[c] = -1;
  }
  for (int c = 1; c <= column_count_; ++c) {
    if (!stepped(c)) continue;
    const long double f = element_ratio_[c];
    if (f > 1 + precision_) {
      // A ratio above 1 means too much of the element, so its potential goes down. The step
      // shrinks only when the direction turns: from 10 with a factor of 0.72, the first turn moves
      // by 7.2 and the next by 5.184. While the direction holds, the step keeps its size.
      if (step_direction_[c] == -1) potential_step_[c] *= appr_factor_;
      potential_[c] -= potential_step_[c];
      step_direction_[c] = 1;
    } else if (f < 1 - precision_) {
      if (step_direction_[c] == 1) potential_step_[c] *= appr_factor_;
      potential_[c] += potential_step_[c];
      step_direction_[c] = -1;
    }
  }
}

// Returns 1 when the present elements stand in the required proportions, otherwise 0, and stores
// each ratio for the next step. A system with only the reference element passes at once.
int KernelCore::CheckElementRatios() {
  const int r = reference_column_;
  int result = 1;
  for (int c = 1; c <= column_count_; ++c) {
    if (c == r || !(element_total_[c] > 0)) continue;
    long double f = 1;
    if (element_sum_[c] != 0) {
      // Both sides are relative to the reference, so the overall amount cancels out. Sums of 0.4
      // and 0.2 against equal totals give a ratio of 2: twice as much of this element as wanted.
      f = (element_sum_[c] / element_sum_[r]) / (element_total_[c] / element_total_[r]);
    } else if (element_total_[c] > kTiny) {
      // Carriers whose fractions underflowed hold none of the element: that is no pass.
      for (int k = column_begin_[c]; k < column_begin_[c + 1]; ++k)
        if (column_entries_[k].count > 0 && status_[column_entries_[k].substance] != 0) f = 0;
    }
    const bool passes = 1 - precision_ <= f && f < 1 + precision_;
    if (!passes) result = 0;
    element_ratio_[c] = f;
  }
  return result;
}

void KernelCore::RaiseApprFactor(int steps, int& next_increase) {
  if (steps <= next_increase) return;
  // Goes half the way to 0.99, so 0.72 becomes 0.855 and then 0.9225, which makes steps shrink
  // more slowly in a long run. The minimum also pulls a factor above 0.99, such as the 0.999 of a
  // late retry, down to 0.99.
  appr_factor_ = std::min(0.99L, appr_factor_ + (0.99L - appr_factor_) / 2);
  next_increase += 1000;
}

// Brings the potentials near the solution with the closure over all substances. Returns 1 when the
// ratios pass, -2 when the phase closure fails, and -4 on cancel, on the step limit or when the
// step budget is spent.
int KernelCore::Estimate() {
  int next_increase = 1000;
  SolveEstimate();
  if (!ClosePhaseSum(1, substance_count_, p_)) return -2;
  for (int c = 1; c <= column_count_; ++c) {
    if (c == reference_column_ || !(element_total_[c] > 0)) continue;
    potential_step_[c] = 10;
    step_direction_[c] = 0;
    element_ratio_[c] = 1;
  }
  max_phase_steps_ = 0;
  for (bool held = StageHeldByEstimate(1, substance_count_, p_);; held = false) {
    if (held) {
      // The pump runs even when no step is needed, so a cancel is noticed here as well.
      if (PumpAndTestCancel()) {
        Break(emNone, "Break by user (ilk)");
        return -4;
      }
      break;
    }
    // StepPotentials is the fallback for a Newton step that reports failure. Either way the
    // closure must follow, since the ratios are read from the sums it leaves.
    if (!NewtonStep(1, substance_count_, p_)) StepPotentials();
    if (!ClosePhaseSum(1, substance_count_, p_)) return -2;
    const int r = CheckElementRatios();
    if (r != 1) ++estimate_steps_;
    RaiseApprFactor(estimate_steps_, next_increase);
    if (estimate_steps_ > iter_limit_) {
      Note(mlError, emEstimationLimit,
                          "Maximum iteration steps are exceed (ilk)." + kLimitHint + "; " +
                              StepCounts(true) + " (" + ApprFactorText() + ")");
      Break(emEstimationLimit, "Calculation is broken because error 916");
      return -4;
    }
    // Cancel is tested before the result, so it wins even over a step that has just passed.
    if (PumpAndTestCancel()) {
      Break(emNone, "Break by user (ilk)");
      return -4;
    }
    if (r == 1) break;
    // Comes after the test for success, so a stage that passes on its last allowed step is not
    // marked as cut.
    if (StageBudgetSpent()) return -4;
  }
  steps_text_ = "1: " + std::to_string(estimate_steps_) + "(" + ApprFactorText() + ")";
  return 1;
}

// Runs the same loop as Estimate, but closes only the given range against its own target. True
// means the ratios passed. False covers a failed closure, the step limit, a cancel and a spent
// budget; the last of these adds no note and shows only in stages_cut_.
bool KernelCore::SolveExact(int first, int last, long double target) {
  appr_factor_ = ApprFactorOption(0.72L);
  int next_increase = 1000;
  for (int c = 1; c <= column_count_; ++c) {
    potential_step_[c] = 10;
    step_direction_[c] = 0;
    element_ratio_[c] = 1;
  }
  exact_steps_ = 0;
  if (StageHeldByEstimate(first, last, target)) {
    if (!PumpAndTestCancel()) return true;
    Break(emNone, "Break by user !");
    return false;
  }
  for (;;) {
    if (!NewtonStep(first, last, target)) StepPotentials();
    if (!ClosePhaseSum(first, last, target)) return false;
    const int r = CheckElementRatios();
    if (r != 1) ++exact_steps_;
    RaiseApprFactor(exact_steps_, next_increase);
    if (exact_steps_ > iter_limit_) {
      // A quiet run ends at the limit without a note and without Break; the caller sees only the
      // false.
      if (!quiet_) {
        Note(mlWarning, emExactStageLimit,
                            "Maximum iteration steps are exceed.(Fin)" + kLimitHint + "; " +
                                StepCounts(true) + " (" + ApprFactorText() + ")");
        Break(emExactStageLimit, "Calculation is broken because error 780");
      }
      return false;
    }
    if (PumpAndTestCancel()) {
      Break(emNone, "Break by user !");
      return false;
    }
    if (r == 1) return true;
    if (StageBudgetSpent()) return false;
  }
}

// Tells whether the potentials left by the estimate already satisfy this stage, so that it needs
// no steps of its own.
bool KernelCore::StageHeldByEstimate(int first, int last, long double target) {
  if (forced_active_ || target != p_ ||
      !AtEstimateSolution())
    return false;
  // The range holds the estimate's mixture, every active substance but the electron, with
  // the coefficients it was solved with.
  const int electron = electron_seen_ ? electron_index_ : 0;
  const std::vector<long double>& factor = estimate_problem_.LnFactor;
  const long double ln_p = LnPressure(p_);
  size_t s = 0;
  for (int i = 1; i <= substance_count_; ++i) {
    if (status_[i] == 0 || i == electron) continue;
    // Walks the active substances and the stored factors side by side. The comparison is exact on
    // purpose: one differing coefficient, or an active substance outside the range, makes it a
    // different problem.
    if (i < first || i > last || s == factor.size() ||
        factor[s++] != EstimateLnFactor(i, ln_p))
      return false;
  }
  // Factors left over mean the estimate was solved with more substances than are active now.
  if (s != factor.size()) return false;
  // The last closure of the whole range left these potentials, so it passed.
  if (CheckElementRatios() == 1) return true;
  // The failed check has overwritten the ratios, so the starting value of 1 is put back for the
  // stage that follows.
  for (int c = 1; c <= column_count_; ++c) element_ratio_[c] = 1;
  return false;
}

bool KernelCore::PrepareRetry() {
  // A limit of 98000 grows to 107800 and then ends the retries here, while a small limit passes
  // through many rounds.
  if (iter_limit_ > 100000 || kernel_.Cancel) return false;
  // Small limits must grow too, or the retries never end.
  iter_limit_ += std::max(1, iter_limit_ / 10);
  Note(mlInformation, emRetry,
                      "Retrying solution with steps.. " + std::to_string(iter_limit_));
  if (first_retry_) {
    appr_factor_ = 0.5L;
  } else {
    // Later retries go up by 0.05 each: 0.5, 0.55, 0.6 and so on, kept below 1 because a step
    // multiplied by 1 or more would not shrink.
    appr_factor_ += 0.05L;
    if (appr_factor_ >= 1) appr_factor_ = 0.999L;
  }
  appr_factor_ = std::max(appr_factor_, 0.5L);
  // Clears the shares so that none from the failed attempt is carried into the next one.
  for (auto& entry : column_entries_) entry.share = 0;
  first_retry_ = false;
  return true;
}

void KernelCore::ReportElementProblem(int c) {
  if (quiet_) return;
  std::string text = "Calculation is not possible. Probably because " + ColumnLabel(c);
  // The reference element is named too, because the ratios depend on both columns.
  if (c != reference_column_ && reference_column_ > 0) text += " | " + ColumnLabel(reference_column_);
  text += "You must insert compounds with this element into the system ";
  Note(mlError, emElementNotPossible, text);
  Break(emElementNotPossible, "Break because error EK.433");
}

void KernelCore::ReportActivityProblem(int i) {
  if (quiet_) return;
  Break(emHighActivity, "Break because error EK.456");
  Note(mlError, emHighActivity,
                      "Unusual high activity of " + labels_[i] +
                          " . Insert compounds to system with the elements of " + labels_[i]);
}

// Looks at the slots from 3 up that hold a noticeable part of the total but do not close the
// system. Their activities should add up to 1; where they do not, the norms are rescaled and the
// exact stage runs again, for at most the chosen number of passes.
void KernelCore::CheckPhases() {
  const long double lo = 1 - precision_, hi = 1 + precision_;
  const int passes = std::max(1, kernel_.Options.PhaseChecks);
  for (int pass = 0; pass < passes; ++pass) {
    bool any_off = false;
    for (int p = 3; p <= kPhaseSlotCount; ++p) {
      if (p == closure_slot_ || !(totals_.TotalMoles > 0)) continue;
      if (!(phase_moles_[p] / totals_.TotalMoles > precision_)) continue;
      long double sum = 0;
      for (int i = phase_end_[p - 1] + 1; i <= phase_end_[p]; ++i) sum += SubstanceActivity(i);
      const long double f = sum > 0 ? 1 / sum : 0;
      // Only a sum outside 0.9 to 1.1 calls for another solve.
      if (sum > 0 && (sum < 0.9L || sum > 1.1L)) any_off = true;
      // A zero factor would leave substances with a norm of 0 and fractions without value.
      if (!(f > 0)) continue;
      for (int i = phase_end_[p - 1] + 1; i <= phase_end_[p]; ++i) {
        if (forced_[i]) continue;
        // SetFraction divides by the norm, so a sum of 1.25 gives f = 0.8 and raises the fractions
        // by a quarter for the same potentials. Substances whose gamma differs from 1 by more than
        // the precision get a plain norm of 1, and forced ones keep theirs.
        norm_[i] = (lo < gamma_[i] && gamma_[i] < hi) ? norm_[i] * f : 1;
      }
    }
    if (!any_off) return;
    SolveExact(phase_end_[closure_slot_ - 1] + 1, phase_end_[closure_slot_],
               closure_target_);
  }
  // Reached only when the last pass still solved again, so the amounts are taken from its
  // fractions.
  ComputeResults();
}

}  // namespace kelmor
