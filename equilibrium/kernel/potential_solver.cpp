#include "equilibrium/kernel/potential_solver.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <type_traits>
#include <utility>

#include "equilibrium/kernel/dense_linear.h"
#include "equilibrium/kernel/fast_exp.h"
#include "equilibrium/kernel/potential_terms.h"

namespace kelmor {

namespace {

// Residual of a converged solve: balances relative to their amounts, closures as ln(sum x).
constexpr long double kTolerance = 1e-12L;
// A phase whose sum of x exceeds 1 by more than this is supersaturated.
constexpr long double kSupersaturation = 1e-11L;
// Largest change of a potential in one step: exp(4) per atom.
constexpr long double kMaxLambdaStep = 4;
constexpr int kActiveSteps = 80;
// Steps over which the merit must at least halve while a residual exceeds
// kStagnantResidual (closer, the last digits may come slowly).
constexpr int kStagnantSteps = 8;
constexpr long double kStagnantResidual = 1e-6L;
// A full Newton step that moved no species' exponent and no phase's relative amount by
// more than this leaves errors of its square: the polishing step would change nothing
// that counts, trace amounts included.
constexpr long double kSettledStep = 1e-5L;
// A phase whose sum of x at the start is below this would be absent were the start the
// solution: the search starts without it (the closures of the stages are good to their
// precision, far better than this margin).
constexpr long double kUnsaturated = 0.5L;
// A phase left out at the start whose sum of x rises above this was needed after all.
constexpr long double kLeftOutLimit = 2;

}  // namespace

void PotentialProblem::Clear(int columns) {
  shape_ = 0;
  Columns = columns;
  Totals.assign(static_cast<size_t>(columns), 0);
  LnFactor.clear();
  Phase.clear();
  EntryBegin.assign(1, 0);
  Entries.clear();
  FixedVolume.clear();
}

int PotentialProblem::AddPhase(bool fixed_volume) {
  shape_ = 0;
  FixedVolume.push_back(fixed_volume ? 1 : 0);
  return PhaseCount() - 1;
}

int PotentialProblem::AddSpecies(int phase, long double ln_factor) {
  shape_ = 0;
  LnFactor.push_back(ln_factor);
  Phase.push_back(phase);
  EntryBegin.push_back(static_cast<int>(Entries.size()));
  return SpeciesCount() - 1;
}

void PotentialProblem::AddCount(int column, long double count) {
  shape_ = 0;
  Entries.push_back({column, count});
  EntryBegin.back() = static_cast<int>(Entries.size());
}

unsigned long long PotentialProblem::ShapeStamp() const {
  static std::atomic<unsigned long long> last{0};
  if (shape_ == 0) shape_ = ++last;
  return shape_;
}

template <typename Real>
void PotentialSolver::Prepare(Work<Real>& w) {
  if (w.prepared == solve_) return;
  const PotentialProblem& pr = *problem_;
  w.prepared = solve_;
  w.ln_factor.assign(pr.LnFactor.begin(), pr.LnFactor.end());
  const int m = pr.Columns;
  if (w.shape != pr.ShapeStamp()) {
    w.shape = pr.ShapeStamp();
    w.count.resize(pr.Entries.size());
    w.column.resize(pr.Entries.size());
    w.signed_counts = false;
    for (size_t e = 0; e < pr.Entries.size(); ++e) {
      w.count[e] = static_cast<Real>(pr.Entries[e].count);
      w.column[e] = pr.Entries[e].column;
      w.signed_counts |= w.count[e] < 0;
    }
    w.most_count.assign(static_cast<size_t>(m), 0);
    for (size_t e = 0; e < pr.Entries.size(); ++e)
      w.most_count[w.column[e]] = std::max(w.most_count[w.column[e]], std::fabs(w.count[e]));
  }
  w.total.resize(static_cast<size_t>(m));
  w.least_scale.resize(static_cast<size_t>(m));
  w.residual.resize(static_cast<size_t>(m));
  w.scale.resize(static_cast<size_t>(m));
  for (int c = 0; c < m; ++c) {
    w.total[c] = static_cast<Real>(pr.Totals[c]);
    w.least_scale[c] = static_cast<Real>(std::max(std::fabs(pr.Totals[c]), 1e-300L * total_));
  }
  w.x.resize(static_cast<size_t>(pr.SpeciesCount()));
  w.sum.resize(static_cast<size_t>(pr.PhaseCount()));
  w.mean.resize(static_cast<size_t>(pr.PhaseCount() * m));
  if (w.signed_counts) w.spread.resize(w.mean.size());
}

template <typename Real>
bool PotentialSolver::Evaluate(Work<Real>& w, const std::vector<long double>& lambda) {
  Prepare(w);
  const PotentialProblem& pr = *problem_;
  const int m = pr.Columns, phases = pr.PhaseCount(), n = pr.SpeciesCount();
  // Beyond this exp overflows Real.
  constexpr Real limit = std::is_same_v<Real, double> ? 700 : kExpLimit;
  w.lambda.resize(static_cast<size_t>(m));
  for (int c = 0; c < m; ++c) w.lambda[c] = static_cast<Real>(lambda[c]);
  // Sized by Prepare; cleared here without a library call (a few numbers as a rule).
  Real* sum = w.sum.data();
  Real* mean = w.mean.data();
  for (int p = 0; p < phases; ++p) sum[p] = 0;
  for (int k = 0; k < phases * m; ++k) mean[k] = 0;
  const int* begin = pr.EntryBegin.data();
  const int* column = w.column.data();
  const Real* count = w.count.data();
  const Real* potential = w.lambda.data();
  Real* x = w.x.data();
  auto exponent = [&](int s) {
    Real l = w.ln_factor[s];
    for (int e = begin[s]; e < begin[s + 1]; ++e) l += count[e] * potential[column[e]];
    return l;
  };
  // The exponents first, then exp over all of them in one loop without branches; an x
  // below the range is 0.
  bool clipped = false;
  for (int s = 0; s < n; ++s) {
    const Real l = exponent(s);
    if (!(l < limit)) return false;
    clipped |= l < -limit;
    x[s] = std::max(l, -limit);
  }
  if constexpr (std::is_same_v<Real, double>) {
    FastExpInPlace(x, n);
  } else {
    for (int s = 0; s < n; ++s) x[s] = ExpOf(x[s]);
  }
  if (clipped)
    for (int s = 0; s < n; ++s)
      if (exponent(s) < -limit) x[s] = 0;
  w.clipped = clipped;
  for (int s = 0, end = 0; s < n; s = end) {
    end = PhaseRunEnd(pr, s);
    const int p = pr.Phase[s];
    Real* phase_mean = mean + p * m;
    Real phase_sum = sum[p];
    for (; s < end; ++s) {
      const Real xs = x[s];
      phase_sum += xs;
      for (int e = begin[s]; e < begin[s + 1]; ++e) phase_mean[column[e]] += count[e] * xs;
    }
    sum[p] = phase_sum;
  }
  Real* spread = nullptr;
  if (w.signed_counts) {
    spread = w.spread.data();
    for (int k = 0; k < phases * m; ++k) spread[k] = 0;
    for (int s = 0; s < n; ++s)
      for (int e = begin[s]; e < begin[s + 1]; ++e)
        spread[pr.Phase[s] * m + column[e]] += std::fabs(count[e]) * x[s];
  }
  for (int p = 0; p < phases; ++p) {
    if (!(sum[p] > 0)) continue;
    for (int c = 0; c < m; ++c) mean[p * m + c] /= sum[p];
    if (spread)
      for (int c = 0; c < m; ++c) spread[p * m + c] /= sum[p];
  }
  return true;
}

bool PotentialSolver::Evaluate(const std::vector<long double>& lambda) {
  return Evaluate(wide_, lambda);
}

const PotentialSolution& PotentialSolver::Solve(const PotentialProblem& problem,
                                                const std::vector<long double>& start_lambda,
                                                const std::vector<long double>& start_moles,
                                                bool polish, bool barrier) {
  const bool judged = std::exchange(judged_start_, false);
  if (!judged) Begin(problem);
  polish_ = polish;
  // Cleared, not replaced: the next solution reuses the storage of the last.
  solution_.Converged = false;
  solution_.NewtonSteps = 0;
  solution_.Failure.clear();
  for (auto* v : {&solution_.Lambda, &solution_.PhaseMoles, &solution_.PhaseSum,
                  &solution_.Fraction, &solution_.Moles})
    v->clear();
  const int m = problem.Columns, phases = problem.PhaseCount();
  if (!(total_ > 0)) {
    solution_.Failure = "nothing to distribute";
    return solution_;
  }
  std::vector<long double>& lambda = lambda_;
  std::vector<long double>& phase_moles = moles_;
  std::vector<unsigned char>& present = present_;
  start_lambda_ = start_lambda;
  start_moles_ = start_moles;
  start_lambda_.resize(static_cast<size_t>(m), 0);
  start_moles_.resize(static_cast<size_t>(phases), 0);
  start_present_.resize(static_cast<size_t>(phases));
  for (int p = 0; p < phases; ++p)
    start_present_[p] = !problem.FixedVolume[p] && start_moles_[p] > 0;
  lambda = start_lambda_;
  phase_moles = start_moles_;
  present = start_present_;
  // The steps in double where its range holds them, else in long double.
  int unsaturated = 0;
  reuse_evaluation_ = judged;
  if (SolveActive(narrow_, lambda, phase_moles, present, &unsaturated)) {
    Publish(narrow_, lambda, phase_moles);
    return solution_;
  }
  lambda = start_lambda_;
  phase_moles = start_moles_;
  present = start_present_;
  // Should the phases left out at the start have been needed on the way, the steps
  // start again with every phase of the estimate.
  if (unsaturated > 0 && SolveActive(narrow_, lambda, phase_moles, present)) {
    Publish(narrow_, lambda, phase_moles);
    return solution_;
  }
  lambda = start_lambda_;
  phase_moles = start_moles_;
  present = start_present_;
  if (SolveActive(wide_, lambda, phase_moles, present)) {
    Publish(wide_, lambda, phase_moles);
    return solution_;
  }
  if (!barrier) {
    solution_.Failure = "the Newton steps did not converge";
    return solution_;
  }
  // The estimate was too far off for plain Newton steps: the barrier method, then the
  // same Newton steps from where it ends.
  lambda = start_lambda_;
  if (!SolveBarrier(lambda, phase_moles)) {
    if (solution_.Failure.empty()) solution_.Failure = "no equilibrium found";
    return solution_;
  }
  for (int p = 0; p < phases; ++p) present[p] = !problem.FixedVolume[p] && phase_moles[p] > 0;
  if (!SolveActive(wide_, lambda, phase_moles, present)) {
    solution_.Failure = "the Newton steps did not converge";
    return solution_;
  }
  Publish(wide_, lambda, phase_moles);
  return solution_;
}

// Balance residuals r_c = b_c - held_c and closures ln(sum x) at the last evaluation; the
// merit is their sum of squares, balances relative to w.scale.
template <typename Real>
Real PotentialSolver::Measure(Work<Real>& w, const std::vector<long double>& n,
                              const std::vector<unsigned char>& in, Real& worst) {
  const PotentialProblem& pr = *problem_;
  const int m = pr.Columns, phases = pr.PhaseCount();
  // Sized by Prepare.
  Real* residual = w.residual.data();
  Real* scale = w.scale.data();
  const Real* mean = w.mean.data();
  for (int c = 0; c < m; ++c) {
    residual[c] = w.total[c];
    scale[c] = 0;
  }
  // A phase holds its amount times its mean counts; a fixed-volume phase that takes no
  // part as a mixture holds its sum of x, its amounts; the scale sums the magnitudes.
  const Real* spread = w.signed_counts ? w.spread.data() : mean;
  for (int p = 0; p < phases; ++p) {
    Real amount = in[p] ? static_cast<Real>(n[p]) : 0;
    if (pr.FixedVolume[p] && !(amount > 0)) amount = w.sum[p];
    if (amount == 0) continue;
    for (int c = 0; c < m; ++c) {
      residual[c] -= amount * mean[p * m + c];
      scale[c] += std::fabs(amount) * spread[p * m + c];
    }
  }
  Real merit = 0;
  worst = 0;
  for (int c = 0; c < m; ++c) {
    scale[c] = std::max(scale[c], w.least_scale[c]);
    const Real r = residual[c] / scale[c];
    merit += r * r;
    worst = std::max(worst, std::fabs(r));
  }
  for (int p = 0; p < phases; ++p) {
    if (!in[p]) continue;
    const Real r = !pr.FixedVolume[p] ? std::log(w.sum[p])
                   : n[p] > 0          ? std::log(w.sum[p] / static_cast<Real>(n[p]))
                                       : 0;
    merit += r * r;
    worst = std::max(worst, std::fabs(r));
  }
  return merit;
}

void PotentialSolver::Begin(const PotentialProblem& problem) {
  problem_ = &problem;
  ++solve_;
  total_ = 0;
  for (long double b : problem.Totals) total_ += std::fabs(b);
}

long double PotentialSolver::StartResidual(const PotentialProblem& problem,
                                           const std::vector<long double>& lambda,
                                           const std::vector<long double>& phase_moles) {
  Begin(problem);
  if (static_cast<int>(lambda.size()) != problem.Columns ||
      static_cast<int>(phase_moles.size()) != problem.PhaseCount() || !(total_ > 0))
    return INFINITY;
  auto judge = [&](auto& w) -> long double {
    std::vector<unsigned char>& present = present_;
    present.assign(phase_moles.size(), 0);
    for (int p = 0; p < problem.PhaseCount(); ++p)
      present[p] = (problem.FixedVolume[p] || phase_moles[p] > 0) && w.sum[p] > 0;
    typename std::remove_reference_t<decltype(w)>::Value worst = 0;
    const auto merit = Measure(w, phase_moles, present, worst);
    if constexpr (std::is_same_v<decltype(worst), double>) {
      judged_merit_ = merit;
      judged_worst_ = worst;
    }
    return std::isfinite(worst) ? worst : INFINITY;
  };
  judged_ = 0;
  if (Evaluate(narrow_, lambda)) {
    judged_ = solve_;
    return judge(narrow_);
  }
  if (Evaluate(wide_, lambda)) return judge(wide_);
  return INFINITY;
}

const PotentialSolution& PotentialSolver::SolveJudged(const PotentialProblem& problem,
                                                      const std::vector<long double>& lambda,
                                                      const std::vector<long double>& phase_moles,
                                                      bool barrier) {
  judged_start_ = judged_ == solve_ && judged_ != 0 && problem_ == &problem;
  return Solve(problem, lambda, phase_moles, true, barrier);
}

template <typename Real>
int PotentialSolver::LeaveOutUnsaturated(const std::vector<Real>& sum,
                                         std::vector<unsigned char>& present,
                                         std::vector<long double>& moles) {
  const PotentialProblem& pr = *problem_;
  const int m = pr.Columns, phases = pr.PhaseCount();
  bool any = false;
  for (int p = 0; p < phases; ++p) any |= present[p] && !pr.FixedVolume[p] && sum[p] < kUnsaturated;
  if (!any) return 0;
  // Per column, how many kept phases hold it; a phase goes only while every column it
  // holds stays held by another (else its balance could not be met without it).
  carriers_.assign(static_cast<size_t>(m), 0);
  holds_.assign(static_cast<size_t>(phases * m), 0);
  for (int s = 0; s < pr.SpeciesCount(); ++s)
    for (int e = pr.EntryBegin[s]; e < pr.EntryBegin[s + 1]; ++e)
      if (pr.Entries[e].count != 0) holds_[pr.Phase[s] * m + pr.Entries[e].column] = 1;
  for (int p = 0; p < phases; ++p)
    if (present[p] || pr.FixedVolume[p])
      for (int c = 0; c < m; ++c) carriers_[c] += holds_[p * m + c];
  int left_out = 0;
  for (;;) {
    int emptiest = -1;
    for (int p = 0; p < phases; ++p) {
      if (!present[p] || pr.FixedVolume[p] || !(sum[p] < kUnsaturated)) continue;
      bool replaceable = true;
      for (int c = 0; c < m && replaceable; ++c)
        replaceable = !holds_[p * m + c] || carriers_[c] > 1 || pr.Totals[c] == 0;
      if (replaceable && (emptiest < 0 || sum[p] < sum[emptiest])) emptiest = p;
    }
    if (emptiest < 0) return left_out;
    present[emptiest] = 0;
    moles[emptiest] = 0;
    for (int c = 0; c < m; ++c) carriers_[c] -= holds_[emptiest * m + c];
    ++left_out;
  }
}

template <typename Real>
int PotentialSolver::StepLength(const Work<Real>& w, const std::vector<int>& unknown,
                                const std::vector<unsigned char>& present,
                                const std::vector<long double>& moles, Real& t) {
  const PotentialProblem& pr = *problem_;
  const int m = pr.Columns, k = static_cast<int>(unknown.size());
  // Potentials by at most kMaxLambdaStep, amounts not below zero (a phase that reaches
  // zero leaves).
  Real largest_step = 0;
  for (int c = 0; c < m; ++c) largest_step = std::max(largest_step, std::fabs(w.rhs[c]));
  t = largest_step > kMaxLambdaStep ? kMaxLambdaStep / largest_step : 1;
  int leaving = -1;
  Real leaving_at = 0;
  for (int j = 0; j < k; ++j) {
    const int p = unknown[j];
    const Real dn = w.rhs[m + j] * total_;
    if (!(dn < 0 && moles[p] + t * dn <= 0.1L * moles[p])) continue;
    if (!pr.FixedVolume[p] && Replaceable(p, present)) {
      if (moles[p] + t * dn <= 0) {
        t = leaving_at = moles[p] / -dn;
        leaving = p;
      }
    } else {
      // A phase that alone holds an element cannot leave (its balance would be lost), nor
      // one of fixed volume: its amount falls by at most a factor 10 per step.
      t = 0.9L * moles[p] / -dn;
    }
  }
  return leaving >= 0 && t < leaving_at ? -1 : leaving;
}

template <typename Real>
bool PotentialSolver::Supersaturated(const std::vector<Real>& sum,
                                     const std::vector<unsigned char>& present) const {
  const PotentialProblem& pr = *problem_;
  for (int p = 0; p < pr.PhaseCount(); ++p)
    if (!present[p] && !pr.FixedVolume[p] && sum[p] > 0 && std::log(sum[p]) > kSupersaturation)
      return true;
  return false;
}

bool PotentialSolver::Replaceable(int phase, const std::vector<unsigned char>& present) const {
  const PotentialProblem& pr = *problem_;
  std::vector<int>& others = carriers_;  // per column: species of other phases that hold it
  others.assign(static_cast<size_t>(pr.Columns), 0);
  for (int s = 0; s < pr.SpeciesCount(); ++s) {
    const int p = pr.Phase[s];
    if (p == phase || !(present[p] || pr.FixedVolume[p])) continue;
    for (int e = pr.EntryBegin[s]; e < pr.EntryBegin[s + 1]; ++e)
      if (pr.Entries[e].count != 0) ++others[pr.Entries[e].column];
  }
  for (int s = 0; s < pr.SpeciesCount(); ++s) {
    if (pr.Phase[s] != phase) continue;
    for (int e = pr.EntryBegin[s]; e < pr.EntryBegin[s + 1]; ++e) {
      const int c = pr.Entries[e].column;
      if (pr.Entries[e].count != 0 && others[c] == 0 && pr.Totals[c] != 0) return false;
    }
  }
  return true;
}

template <typename Real>
int PotentialSolver::FirstToSaturate(const Work<Real>& w, const std::vector<unsigned char>& present,
                                     Real& t) const {
  const PotentialProblem& pr = *problem_;
  const int m = pr.Columns;
  int joining = -1;
  for (int p = 0; p < pr.PhaseCount(); ++p) {
    if (present[p] || pr.FixedVolume[p] || !(w.sum[p] > 0) || !(w.sum[p] < 1)) continue;
    // ln(sum x) rises along the step by the mean counts times the potentials' steps.
    Real slope = 0;
    for (int c = 0; c < m; ++c) slope += w.mean[p * m + c] * w.rhs[c];
    if (!(slope > 0)) continue;
    const Real reach = -std::log(w.sum[p]) / slope;
    if (reach < t) {
      t = reach;
      joining = p;
    }
  }
  return joining;
}

template <typename Real>
[[gnu::always_inline]] inline bool PotentialSolver::StartActive(
    Work<Real>& w, const std::vector<long double>& lambda, std::vector<long double>& moles,
    std::vector<unsigned char>& present, int* unsaturated_out, int& left_out,
    ActiveProgress<Real>& progress) {
  const PotentialProblem& pr = *problem_;
  const int phases = pr.PhaseCount();
  const bool evaluated = std::exchange(reuse_evaluation_, false) && std::is_same_v<Real, double>;
  if (!evaluated && !Evaluate(w, lambda)) return false;
  for (int p = 0; p < phases; ++p)
    if (present[p] && !(w.sum[p] > 0)) present[p] = 0;
  // A fixed-volume phase takes part as a mixture whose sum of x, its amount, closes to an
  // amount of its own: far from the solution that amount stays near the balances while
  // the sum may be far off, which the closure then measures by its logarithm.
  for (int p = 0; p < phases; ++p) {
    if (!pr.FixedVolume[p] || !(w.sum[p] > 0)) continue;
    present[p] = 1;
    if (!(moles[p] > 0)) moles[p] = w.sum[p];
  }
  left_out = unsaturated_out ? LeaveOutUnsaturated(w.sum, present, moles) : 0;
  if (unsaturated_out) *unsaturated_out = left_out;
  progress.most_changes = 3 * phases + 4;
  if constexpr (std::is_same_v<Real, double>) {
    // The judged start with the phases it had: its measure is the one StartResidual took.
    if (evaluated && left_out == 0) {
      progress.merit = judged_merit_;
      progress.worst = judged_worst_;
    } else {
      progress.merit = Measure(w, moles, present, progress.worst);
    }
  } else {
    progress.merit = Measure(w, moles, present, progress.worst);
  }
  progress.earlier_merit = progress.merit;
  return true;
}

template <typename Real>
[[gnu::always_inline]] inline int PotentialSolver::PhaseToJoin(
    const Work<Real>& w, const std::vector<unsigned char>& present) const {
  const PotentialProblem& pr = *problem_;
  int join = -1;
  Real most = kSupersaturation;
  for (int p = 0; p < pr.PhaseCount(); ++p) {
    if (present[p] || pr.FixedVolume[p] || !(w.sum[p] > 0)) continue;
    const Real excess = std::log(w.sum[p]);
    if (excess > most) {
      most = excess;
      join = p;
    }
  }
  return join;
}

template <typename Real>
[[gnu::always_inline]] inline int PotentialSolver::PhaseToLeave(const Work<Real>& w) const {
  int leave = -1;
  for (int p : unknown_)
    if (!problem_->FixedVolume[p] && w.sum[p] < 1 && (leave < 0 || w.sum[p] < w.sum[leave]))
      leave = p;
  return leave;
}

template <typename Real>
[[gnu::always_inline]] inline bool PotentialSolver::ChangePhase(Work<Real>& w, int phase, bool in,
                                                                int step,
                                                                std::vector<long double>& moles,
                                                                std::vector<unsigned char>& present,
                                                                ActiveProgress<Real>& progress) {
  if (++progress.set_changes > progress.most_changes) return false;
  progress.settled = false;
  present[phase] = in;
  moles[phase] = 0;
  progress.merit = Measure(w, moles, present, progress.worst);
  progress.earlier_merit = progress.merit;
  progress.earlier_step = step;
  return true;
}

template <typename Real>
[[gnu::always_inline]] inline int PotentialSolver::BuildActiveSystem(
    Work<Real>& w, const std::vector<long double>& moles,
    const std::vector<unsigned char>& present) {
  const PotentialProblem& pr = *problem_;
  const int m = pr.Columns, phases = pr.PhaseCount();
  std::vector<int>& unknown = unknown_;
  const std::vector<Real>& residual = w.residual;
  unknown.clear();
  for (int p = 0; p < phases; ++p)
    if (present[p]) unknown.push_back(p);
  const int k = static_cast<int>(unknown.size()), size = m + k;
  w.matrix.assign(static_cast<size_t>(size * size), 0);
  w.rhs.assign(static_cast<size_t>(size), 0);
  // Element rows: sum_p n_p C_p (+ fixed-volume terms) in the potentials, the mean
  // counts of each present phase in its amount (scaled by total_). A species weighs its
  // x times its phase's amount per sum of x.
  w.factor.resize(static_cast<size_t>(phases));
  for (int p = 0; p < phases; ++p)
    w.factor[p] = present[p] ? static_cast<Real>(moles[p]) / w.sum[p] : 0;
  const int* begin = pr.EntryBegin.data();
  for (int s = 0; s < pr.SpeciesCount(); ++s) {
    const Real weight = w.factor[pr.Phase[s]] * w.x[s];
    if (weight == 0) continue;
    for (int e1 = begin[s]; e1 < begin[s + 1]; ++e1) {
      const Real held = weight * w.count[e1];
      Real* row = &w.matrix[w.column[e1] * size];
      for (int e2 = begin[s]; e2 < begin[s + 1]; ++e2) row[w.column[e2]] += held * w.count[e2];
    }
  }
  for (int j = 0; j < k; ++j) {
    const int p = unknown[j];
    const Real n = moles[p];
    for (int c = 0; c < m; ++c) {
      const Real mc = w.mean[p * m + c];
      if (mc == 0) continue;
      for (int d = 0; d < m; ++d) w.matrix[c * size + d] -= n * mc * w.mean[p * m + d];
      w.matrix[c * size + m + j] = mc * total_;
      w.matrix[(m + j) * size + c] = mc;
    }
    if (pr.FixedVolume[p]) {
      w.matrix[(m + j) * size + m + j] = -total_ / n;
      w.rhs[m + j] = -std::log(w.sum[p] / n);
    } else {
      w.rhs[m + j] = -std::log(w.sum[p]);
    }
  }
  Real largest = 0;
  for (int c = 0; c < m; ++c) largest = std::max(largest, w.matrix[c * size + c]);
  for (int c = 0; c < m; ++c) {
    // Columns that only ever occur together leave the potentials free along one
    // direction; a trace on the diagonal fixes it without moving the solution.
    w.matrix[c * size + c] += 1e-15L * largest + 1e-15L * total_;
    w.rhs[c] = residual[c];
    for (int d = 0; d < size; ++d) w.matrix[c * size + d] /= w.scale[c];
    w.rhs[c] /= w.scale[c];
  }
  return size;
}

template <typename Real>
[[gnu::always_inline]] inline PotentialSolver::ActiveStep PotentialSolver::TakeActiveStep(
    Work<Real>& w, std::vector<long double>& lambda, std::vector<long double>& moles,
    std::vector<unsigned char>& present, ActiveProgress<Real>& progress, int step, bool polish,
    int leaving, int joining, Real t) {
  const PotentialProblem& pr = *problem_;
  const int m = pr.Columns, phases = pr.PhaseCount();
  const std::vector<int>& unknown = unknown_;
  const int k = static_cast<int>(unknown.size());
  std::vector<long double>& trial_lambda = trial_lambda_;
  std::vector<long double>& trial_moles = trial_moles_;
  std::vector<unsigned char>& trial_present = trial_present_;
  for (int halving = 0; halving < (polish ? 1 : 40) && t > 0; ++halving, t /= 2) {
    for (int c = 0; c < m; ++c) trial_lambda[c] = lambda[c] + t * w.rhs[c];
    for (int p = 0; p < phases; ++p) {
      trial_moles[p] = moles[p];
      trial_present[p] = present[p];
    }
    for (int j = 0; j < k; ++j)
      trial_moles[unknown[j]] = std::max(0.0L, moles[unknown[j]] + t * w.rhs[m + j] * total_);
    if (leaving >= 0 && halving == 0) {
      trial_moles[leaving] = 0;
      trial_present[leaving] = 0;
    }
    if (joining >= 0 && halving == 0) trial_present[joining] = 1;
    if (!Evaluate(w, trial_lambda)) continue;
    bool closable = true;
    for (int p = 0; p < phases; ++p) closable &= !trial_present[p] || w.sum[p] > 0;
    if (!closable) continue;
    Real trial_worst = 0;
    const Real trial_merit = Measure(w, trial_moles, trial_present, trial_worst);
    const Real merit = progress.merit;
    // A phase that leaves on a step too short to lower the merit in its precision holds
    // next to nothing: it leaves as long as the merit does not rise.
    const bool left = leaving >= 0 && halving == 0 && trial_merit <= merit;
    if (polish ? trial_merit < merit && !Supersaturated(w.sum, trial_present)
               : trial_merit < merit * (1 - 1e-4L * t) || trial_worst <= kTolerance || left) {
      // The trial's storage takes the place of the current values.
      lambda.swap(trial_lambda);
      moles.swap(trial_moles);
      if (trial_present != present) {
        present.swap(trial_present);
        if (++progress.set_changes > progress.most_changes) return ActiveStep::TooManyChanges;
        progress.earlier_merit = trial_merit;
        progress.earlier_step = step + 1;
      }
      progress.merit = trial_merit;
      progress.worst = trial_worst;
      bool settled = t == 1 && leaving < 0;
      for (int c = 0; c < m && settled; ++c)
        settled = w.most_count[c] * std::fabs(w.rhs[c]) <= kSettledStep;
      for (int j = 0; j < k && settled; ++j)
        settled = std::fabs(w.rhs[m + j] * total_) <= kSettledStep * moles[unknown[j]];
      progress.settled = settled;
      return ActiveStep::Taken;
    }
  }
  return ActiveStep::Refused;
}

template <typename Real>
bool PotentialSolver::SolveActive(Work<Real>& w, std::vector<long double>& lambda,
                                  std::vector<long double>& moles,
                                  std::vector<unsigned char>& present, int* unsaturated_out) {
  const PotentialProblem& pr = *problem_;
  const int m = pr.Columns, phases = pr.PhaseCount();
  trial_lambda_.resize(static_cast<size_t>(m));
  trial_moles_.resize(static_cast<size_t>(phases));
  trial_present_.resize(static_cast<size_t>(phases));
  ActiveProgress<Real> progress;
  int left_out = 0;
  if (!StartActive(w, lambda, moles, present, unsaturated_out, left_out, progress)) return false;
  // Once converged, one more step takes the trace amounts to the round-off of the
  // balances (they hardly weigh in them).
  bool polish = false;
  for (int step = 0; step < kActiveSteps; ++step) {
    // Steps that hardly lower the merit follow a direction that the potentials barely
    // fix: another start does better than many more of them.
    if (step - progress.earlier_step == kStagnantSteps) {
      if (!(progress.merit < 0.5L * progress.earlier_merit) &&
          !(progress.worst <= kStagnantResidual))
        return false;
      progress.earlier_merit = progress.merit;
      progress.earlier_step = step;
    }
    // A phase left out that comes far above its closure was needed: the caller starts
    // again with every phase.
    if (left_out > 0)
      for (int p = 0; p < phases; ++p)
        if (!present[p] && !pr.FixedVolume[p] && w.sum[p] > kLeftOutLimit) return false;
    if (progress.worst <= kTolerance) {
      // Converged for this set of phases: a supersaturated absent phase joins.
      const int join = PhaseToJoin(w, present);
      if (join < 0) {
        if (!polish_ || progress.settled) return true;
        polish = true;
      } else if (!ChangePhase(w, join, true, step, moles, present, progress)) {
        return false;
      }
    }

    const int size = BuildActiveSystem(w, moles, present);
    if (!SolveDense(w.matrix, w.rhs, size)) {
      // Two present phases of one composition (a mixture that holds hardly more than the
      // substance of a pure phase) leave their split open: the one further below its
      // closure leaves, and joins again should it come back supersaturated.
      const int leave = PhaseToLeave(w);
      if (leave < 0 || !ChangePhase(w, leave, false, step, moles, present, progress)) return false;
      continue;
    }
    ++solution_.NewtonSteps;

    Real t = 1;
    int leaving = StepLength(w, unknown_, present, moles, t);
    if (polish && leaving >= 0) return Evaluate(w, lambda);
    const int joining = polish ? -1 : FirstToSaturate(w, present, t);
    if (joining >= 0) leaving = -1;
    const ActiveStep taken =
        TakeActiveStep(w, lambda, moles, present, progress, step, polish, leaving, joining, t);
    if (taken == ActiveStep::TooManyChanges) return false;
    if (polish) return taken == ActiveStep::Taken || Evaluate(w, lambda);
    if (taken == ActiveStep::Refused) {
      progress.settled = false;
      // Round-off stops the progress once the residual is as small as it can get.
      if (!Evaluate(w, lambda)) return false;
      progress.merit = Measure(w, moles, present, progress.worst);
      if (progress.worst <= 1e3L * kTolerance) {
        progress.worst = 0;
        continue;
      }
      return false;
    }
  }
  return false;
}

template <typename Real>
void PotentialSolver::Publish(Work<Real>& w, const std::vector<long double>& lambda,
                              const std::vector<long double>& moles) {
  const PotentialProblem& pr = *problem_;
  // The last evaluation is at lambda; a double one serves unless it lost traces below its
  // range.
  if constexpr (std::is_same_v<Real, double>) {
    if (w.clipped) {
      Evaluate(wide_, lambda);
      Publish(wide_, lambda, moles);
      return;
    }
  }
  solution_.Converged = true;
  solution_.Lambda = lambda;
  solution_.PhaseSum.assign(w.sum.begin(), w.sum.end());
  solution_.Fraction.assign(w.x.begin(), w.x.end());
  solution_.PhaseMoles.assign(static_cast<size_t>(pr.PhaseCount()), 0);
  solution_.Moles.assign(static_cast<size_t>(pr.SpeciesCount()), 0);
  // The phase amounts summed in the same order (a stored 80-bit sum is slow to read back).
  const int n = pr.SpeciesCount();
  for (int s = 0, end = 0; s < n; s = end) {
    end = PhaseRunEnd(pr, s);
    const int p = pr.Phase[s];
    long double held = solution_.PhaseMoles[p];
    if (pr.FixedVolume[p]) {
      for (; s < end; ++s) {
        const long double amount = w.x[s];
        solution_.Moles[s] = amount;
        held += amount;
      }
    } else if (moles[p] > 0) {
      const long double phase_moles = moles[p], sum = w.sum[p];
      for (; s < end; ++s) {
        const long double amount = phase_moles * static_cast<long double>(w.x[s]) / sum;
        solution_.Moles[s] = amount;
        held += amount;
      }
    }
    // An absent phase's species stay at 0, which added would leave the sum as it is.
    solution_.PhaseMoles[p] = held;
  }
}

}  // namespace kelmor
