// The element-potential method for a closed system of ideal mixtures and pure phases:
// Newton steps on the element potentials and the phase amounts. It brings the kernel's
// potentials to the equilibrium conditions after the stages, and decides which phases
// are present.
//
// Each species belongs to one phase; its mole fraction there is
//   x = exp(LnFactor + sum_c count_c lambda_c),
// lambda_c the potential of column c in units of R T. A mixture phase that is present
// has sum x = 1 and an amount n >= 0; an absent one has sum x <= 1. A pure phase is a
// mixture of one species. In a phase of fixed volume x is the amount itself [mol], with
// no closure. The element balance is sum of amounts times counts = total, per column.
//
// These conditions are those of the maximum of sum_c b_c lambda_c - sum over fixed-volume
// species of x, subject to ln(sum x) <= 0 per mixture phase: a concave problem, so the
// search falls back to a barrier method that cannot miss the maximum when the quick
// Newton iteration from the caller's estimate fails.
#pragma once

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "equilibrium/kernel/fast_exp.h"

namespace kelmor {

struct PotentialProblem {
  struct Entry {
    int column;
    long double count;
  };
  int Columns = 0;
  std::vector<long double> Totals;    // [mol] per column
  std::vector<long double> LnFactor;  // per species
  std::vector<int> Phase;             // per species
  std::vector<int> EntryBegin;        // species s: Entries[EntryBegin[s] .. EntryBegin[s + 1])
  std::vector<Entry> Entries;
  std::vector<unsigned char> FixedVolume;  // per phase

  void Clear(int columns);
  int AddPhase(bool fixed_volume);
  // Returns the species index; its counts follow with AddCount.
  int AddSpecies(int phase, long double ln_factor);
  void AddCount(int column, long double count);
  int SpeciesCount() const { return static_cast<int>(LnFactor.size()); }
  int PhaseCount() const { return static_cast<int>(FixedVolume.size()); }
  // FROM plus species s's counts times the potentials LAMBDA, summed in entry order.
  long double Exponent(int s, const std::vector<long double>& lambda, long double from) const {
    for (int e = EntryBegin[s]; e < EntryBegin[s + 1]; ++e)
      from += Entries[e].count * lambda[Entries[e].column];
    return from;
  }
  // A number that no other shape of any problem has had (the columns, species, phases and
  // counts, not the totals and factors): what is worked out from the shape alone can be
  // kept while it stays.
  unsigned long long ShapeStamp() const;

 private:
  mutable unsigned long long shape_ = 0;  // 0 until asked for after a change
};

struct PotentialSolution {
  bool Converged = false;
  std::vector<long double> Lambda;      // per column
  std::vector<long double> PhaseMoles;  // [mol] per phase; 0 for an absent phase
  std::vector<long double> PhaseSum;    // sum of x per phase
  std::vector<long double> Fraction;    // x per species
  std::vector<long double> Moles;       // [mol] per species
  int NewtonSteps = 0;
  std::string Failure;  // why there is no solution
};

// A first estimate from the feed alone: the amounts that minimise the sum of amount times
// -LnFactor under the balances (a linear program: the mixtures' entropy left out), and
// the potentials and phase amounts at which the species of that solution have its mole
// fractions. False, with lambda and phase_moles untouched, when the program finds none.
bool EstimateFromFeed(const PotentialProblem& problem, std::vector<long double>& lambda,
                      std::vector<long double>& phase_moles);

// An estimate from the species amounts of a neighbouring solution (the same system at
// other conditions): one Newton step on the Gibbs energy in the logarithms of the
// amounts, whose multipliers are the potentials. The amounts change far less than the
// potentials from one temperature to the next, so this lands much closer than the
// previous potentials do. False, with lambda and phase_moles untouched, when the amounts
// do not fix the potentials.
bool EstimateFromAmounts(const PotentialProblem& problem,
                         const std::vector<long double>& species_moles,
                         std::vector<long double>& lambda, std::vector<long double>& phase_moles);

// Moves the potential of one column, the others kept, until its balance holds with the
// given phase amounts (the charge of a start whose element potentials knew nothing of
// it). The balance rises with the potential, so there is one such value; lambda stays
// when the column's counts cannot meet its total.
void BalanceColumn(const PotentialProblem& problem, int column, std::vector<long double>& lambda,
                   const std::vector<long double>& phase_moles);

// The common shift s of the potentials at which a mixture's sum of x meets the target:
// part[w] sums the x of the species with weight[w] atoms, each of which s scales by
// exp(-s weight[w]). Newton steps on the logarithm of the sum, which falls with s; false
// where there is none or the steps do not come within the tolerance of it.
template <typename Real>
bool ClosingShift(const std::vector<Real>& part, const std::vector<Real>& weight, Real target,
                  Real tolerance, Real& shift) {
  shift = 0;
  for (int iteration = 0;; ++iteration) {
    Real sum = 0, slope = 0;
    for (size_t w = 0; w < part.size(); ++w) {
      if (part[w] == 0) continue;
      const Real term = part[w] * static_cast<Real>(ExpOf(-shift * weight[w]));
      sum += term;
      slope += term * weight[w];
    }
    if (!(sum > 0) || !(slope > 0) || !std::isfinite(sum)) return false;
    const Real f = std::log(sum / target);
    if (std::fabs(f) < tolerance) return true;
    if (iteration == 60) return false;
    shift += std::clamp(f * sum / slope, static_cast<Real>(-50), static_cast<Real>(50));
  }
}

class PotentialSolver {
 public:
  // Starts from the potentials and phase amounts of an estimate (sizes Columns and
  // PhaseCount(); a phase with an amount above 0 is taken as present). Once converged,
  // one more step takes the trace amounts to the round-off of the balances; a caller
  // that takes the solution only as a start for another problem leaves it out (`polish`).
  // Where the Newton steps fail, the barrier method finds the solution from anywhere, at
  // the price of many steps; a caller with another start to try first leaves it out
  // (`barrier`).
  const PotentialSolution& Solve(const PotentialProblem& problem,
                                 const std::vector<long double>& lambda,
                                 const std::vector<long double>& phase_moles, bool polish = true,
                                 bool barrier = true);
  // The largest residual of the conditions at a start (balances relative to their
  // amounts, closures as ln(sum x)), to choose between estimates; infinite where the
  // start is out of range.
  long double StartResidual(const PotentialProblem& problem, const std::vector<long double>& lambda,
                            const std::vector<long double>& phase_moles);
  // Solve from the start that StartResidual judged last, on the same problem unchanged
  // since: its evaluation there serves as the first.
  const PotentialSolution& SolveJudged(const PotentialProblem& problem,
                                       const std::vector<long double>& lambda,
                                       const std::vector<long double>& phase_moles,
                                       bool barrier = true);

 private:
  // Working values of an evaluation and of the Newton steps, in the precision of a pass,
  // with the problem's numbers copied into it in that precision once per solve.
  template <typename Real>
  struct Work {
    using Value = Real;
    unsigned prepared = 0;                 // the solve whose numbers are copied
    unsigned long long shape = 0;          // the problem shape whose counts are copied
    std::vector<Real> ln_factor;           // per species
    std::vector<Real> count;               // per entry
    std::vector<int> column;               // per entry
    bool signed_counts = false;            // some count is below 0 (the charge)
    std::vector<Real> most_count;          // per column: the largest |count|
    std::vector<Real> lambda;              // per column: the potentials evaluated
    std::vector<Real> x;                   // per species
    std::vector<Real> sum;                 // per phase
    std::vector<Real> mean;                // per phase and column: sum x a / sum x
    std::vector<Real> spread;              // the same with |a|, where counts are signed
    bool clipped = false;                  // some x was below the range of Real and taken as 0
    std::vector<Real> scale;               // per column: the amount the balance is measured against
    std::vector<Real> total, least_scale;  // per column: the total, the least scale
    std::vector<Real> residual;            // per column
    std::vector<Real> factor;              // per phase: the weight of x in the Newton step's matrix
    std::vector<Real> matrix, rhs;
  };
  void Begin(const PotentialProblem& problem);
  template <typename Real>
  void Prepare(Work<Real>& w);
  template <typename Real>
  bool Evaluate(Work<Real>& w, const std::vector<long double>& lambda);
  template <typename Real>
  Real Measure(Work<Real>& w, const std::vector<long double>& n,
               const std::vector<unsigned char>& in, Real& worst);
  bool Evaluate(const std::vector<long double>& lambda);
  // Takes out of the search, emptiest first, the present phases whose sum of x is below
  // their closure by a margin, as long as the others hold every element; their number.
  template <typename Real>
  int LeaveOutUnsaturated(const std::vector<Real>& sum, std::vector<unsigned char>& present,
                          std::vector<long double>& moles);
  // The absent mixture whose sum of x the step of the last Newton system (w.rhs) takes to
  // its closure first, at a part of the step below t, which then becomes that part; -1
  // for none.
  template <typename Real>
  int FirstToSaturate(const Work<Real>& w, const std::vector<unsigned char>& present, Real& t) const;
  // The part t of the last Newton step (w.rhs) to take, and the phase that then leaves
  // (-1 for none).
  template <typename Real>
  int StepLength(const Work<Real>& w, const std::vector<int>& unknown,
                 const std::vector<unsigned char>& present, const std::vector<long double>& moles,
                 Real& t);
  // Every column a phase holds is held by another present phase (or has no total): it
  // may leave.
  bool Replaceable(int phase, const std::vector<unsigned char>& present) const;
  // Some absent mixture's sum of x is above its closure.
  template <typename Real>
  bool Supersaturated(const std::vector<Real>& sum, const std::vector<unsigned char>& present) const;
  // The Newton steps on the set of present phases, which change as phases saturate or
  // empty; where `unsaturated_out` is given, the start leaves out the unsaturated phases
  // and says how many.
  template <typename Real>
  bool SolveActive(Work<Real>& w, std::vector<long double>& lambda, std::vector<long double>& moles,
                   std::vector<unsigned char>& present, int* unsaturated_out = nullptr);
  // Where the steps stand: the merit and largest residual of the current values, the
  // merit kStagnantSteps steps before or since the phases last changed, how often they
  // changed and may change, and whether the last step was full and small.
  template <typename Real>
  struct ActiveProgress {
    Real merit = 0, worst = 0;
    Real earlier_merit = 0;
    int earlier_step = 0;
    int set_changes = 0, most_changes = 0;
    bool settled = false;
  };
  enum class ActiveStep { Taken, Refused, TooManyChanges };
  // Evaluates the start (unless the start StartResidual judged serves), takes the phases
  // that can close as present, leaves out the unsaturated ones where asked and measures.
  template <typename Real>
  bool StartActive(Work<Real>& w, const std::vector<long double>& lambda,
                   std::vector<long double>& moles, std::vector<unsigned char>& present,
                   int* unsaturated_out, int& left_out, ActiveProgress<Real>& progress);
  // The most supersaturated absent mixture, -1 for none.
  template <typename Real>
  int PhaseToJoin(const Work<Real>& w, const std::vector<unsigned char>& present) const;
  // Of the present mixtures below their closure the furthest, -1 for none.
  template <typename Real>
  int PhaseToLeave(const Work<Real>& w) const;
  // Phase joins (`in`) or leaves with no amount, and the merit is measured anew; false
  // once the phases changed more often than a solve allows.
  template <typename Real>
  bool ChangePhase(Work<Real>& w, int phase, bool in, int step, std::vector<long double>& moles,
                   std::vector<unsigned char>& present, ActiveProgress<Real>& progress);
  // The Newton system of the present phases (unknown_) in w.matrix and w.rhs; its size.
  template <typename Real>
  int BuildActiveSystem(Work<Real>& w, const std::vector<long double>& moles,
                        const std::vector<unsigned char>& present);
  // The part t of the step in w.rhs, halved until the merit falls (tried once while
  // polishing); `leaving` leaves and `joining` joins on the first try. A step taken
  // replaces lambda, moles and present.
  template <typename Real>
  ActiveStep TakeActiveStep(Work<Real>& w, std::vector<long double>& lambda,
                            std::vector<long double>& moles, std::vector<unsigned char>& present,
                            ActiveProgress<Real>& progress, int step, bool polish, int leaving,
                            int joining, Real t);
  bool SolveBarrier(std::vector<long double>& lambda, std::vector<long double>& moles);
  // The barrier objective at lambda, from the last evaluation; -inf outside the phase
  // limits.
  long double BarrierObjective(const std::vector<long double>& lambda, long double mu) const;
  // The objective's gradient and the negative of its Hessian (in wide_.matrix) at the
  // last evaluation.
  void BuildBarrierSystem(long double mu, std::vector<long double>& gradient);
  bool FeasibleStart(std::vector<long double>& lambda);
  template <typename Real>
  void Publish(Work<Real>& w, const std::vector<long double>& lambda,
               const std::vector<long double>& moles);

  const PotentialProblem* problem_ = nullptr;
  PotentialSolution solution_;
  Work<double> narrow_;
  Work<long double> wide_;  // also the barrier's and the published evaluation
  long double total_ = 0;   // sum of |b| [mol]
  unsigned solve_ = 0;      // counts the Begins
  bool polish_ = true;      // the last step of this solve
  unsigned judged_ = 0;     // the solve whose start StartResidual evaluated in narrow_
  bool judged_start_ = false, reuse_evaluation_ = false;
  double judged_merit_ = 0, judged_worst_ = 0;  // Measure's at that start
  std::vector<long double> step_;
  // Kept between solves so that a solve allocates nothing once the sizes are reached.
  std::vector<long double> lambda_, moles_, start_lambda_, start_moles_, trial_lambda_,
      trial_moles_;
  std::vector<unsigned char> present_, start_present_, trial_present_;
  std::vector<int> unknown_;
  mutable std::vector<int> carriers_;  // per column
  std::vector<unsigned char> holds_;  // per phase and column
};

}  // namespace kelmor
