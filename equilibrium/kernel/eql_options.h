// Options of the equilibrium kernel. SetConditions reads them at the start of every
// calculation, so whoever shows them (the options window, a workbook) only writes here.
#pragma once

#include <functional>
#include <optional>

namespace kelmor {

struct TEqlOptions {
  // Step limit of every iteration loop ("Iter.Limit"); the retry raises the copy that a
  // calculation works with. A limit below 1 counts as 1.
  int IterLimit = 98000;
  // Relative tolerance of the stages' convergence tests, 0 < Precision < 1 (others count
  // as 0.01). A result called success meets the equilibrium conditions whatever it is.
  double Precision = 0.01;
  // "Appr.Factor": the factor by which a potential step shrinks when its direction
  // reverses, 0 < factor < 1. Empty when its edit holds no number: the estimation then
  // takes 0.98 and the exact stage 0.72.
  std::optional<double> ApprFactor = 0.98;
  // "Auto Appr. Factor": the factor follows IterLimit (FollowIterLimit).
  bool AutoApprFactor = true;
  // The ignore limit [mol], 0 to 1: element totals below it count as absent, result
  // amounts below it as zero for masses.
  double ZeroLimit = 1e-23;
  // "Fast Iteration": the fast step rule; a calculation switches it off when it fails.
  bool FastIteration = false;
  // "Auto Correction": retries of a failed exact stage and one correction of forced
  // substances.
  bool AutoCorrection = false;
  // "Turbulent System (High Entropy)": set, the phase check is skipped.
  bool HighEntropy = true;
  // "Calc. Check": passes of the phase check, 1 or more.
  int PhaseChecks = 1;
  // Start from the potentials of the previous successful calculation when the system has
  // the same substances and elements (a variation, a chain of runs); the result is that
  // of a cold start within Precision.
  bool WarmStart = false;

  // The factor implied by an iteration limit: limit / 100000 * 0.5 + 0.5, kept to
  // 0.5 ... 0.98.
  static double ApprFactorForLimit(int limit);
  // Applies the tie between the options: 0.5 with "Fast Iteration", else the factor of
  // IterLimit with "Auto Appr. Factor", else the factor stays. Notifies.
  void FollowIterLimit();

  // Called after a change made outside the window (a calculation switching off "Fast
  // Iteration", a workbook setting the options), so that an open window shows it.
  std::function<void()> OnChanged;
  void NotifyChanged() const {
    if (OnChanged) OnChanged();
  }
};

// WarmStart set while a run of related calculations lasts (a variation, a chain of runs),
// and given back its value after.
class WarmStartScope {
 public:
  explicit WarmStartScope(TEqlOptions& options, bool warm = true)
      : options_(options), saved_(options.WarmStart) {
    options_.WarmStart = saved_ || warm;
  }
  ~WarmStartScope() { options_.WarmStart = saved_; }
  WarmStartScope(const WarmStartScope&) = delete;
  WarmStartScope& operator=(const WarmStartScope&) = delete;

 private:
  TEqlOptions& options_;
  bool saved_;
};

}  // namespace kelmor
