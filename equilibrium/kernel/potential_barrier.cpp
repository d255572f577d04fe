// The barrier method: from a start inside every mixture's limit (sum of x below 1), the
// potentials maximise the balance objective with a logarithmic barrier on each mixture's
// closure, the barrier shrinking tenfold at a time. It finds the solution from anywhere,
// at the price of many steps, where the Newton steps on the present phases fail.
#include <algorithm>
#include <cmath>
#include <vector>

#include "equilibrium/kernel/dense_linear.h"
#include "equilibrium/kernel/potential_solver.h"
#include "equilibrium/kernel/potential_terms.h"

namespace kelmor {

// On success lambda is a point where each mixture's sum is below 1/2, and wide_ holds the
// evaluation there. Phases of fixed volume have no closure and are left out of the test.
bool PotentialSolver::FeasibleStart(std::vector<long double>& lambda) {
  const PotentialProblem& pr = *problem_;
  const int m = pr.Columns, phases = pr.PhaseCount();
  // Columns with counts of both signs (the charge) stay; the others fall together until
  // every mixture's sum of x is below 1/2. A species counted only in such columns (the
  // electron) is made small through them first.
  std::vector<unsigned char> signed_column(static_cast<size_t>(m), 0);
  for (const PotentialProblem::Entry& e : pr.Entries)
    if (e.count < 0) signed_column[e.column] = 1;
  std::vector<int> phase_size(static_cast<size_t>(phases), 0);
  for (int s = 0; s < pr.SpeciesCount(); ++s) ++phase_size[pr.Phase[s]];
  for (int c = 0; c < m; ++c) {
    if (!signed_column[c]) continue;
    long double below = kExpLimit, above = -kExpLimit;
    for (int s = 0; s < pr.SpeciesCount(); ++s) {
      if (pr.FixedVolume[pr.Phase[s]]) continue;
      long double count = 0;
      bool atoms = false;
      for (int e = pr.EntryBegin[s]; e < pr.EntryBegin[s + 1]; ++e) {
        if (pr.Entries[e].column == c) count = pr.Entries[e].count;
        atoms |= !signed_column[pr.Entries[e].column];
      }
      if (atoms || count == 0) continue;
      // Keeps x of this species at or below 0.1 divided by the number of species in its phase.
      // Dividing by a negative count turns the limit round: with 10 species, LnFactor 0 and count
      // -1, lambda must be at least 4.6.
      const long double bound = (std::log(0.1L / phase_size[pr.Phase[s]]) - pr.LnFactor[s]) / count;
      if (count > 0) {
        below = std::min(below, bound);
      } else {
        above = std::max(above, bound);
      }
    }
    // Limits that contradict each other can not both be met, and clamp requires its low end not to
    // exceed its high end, so the midpoint is taken.
    if (above > below) {
      lambda[c] = (above + below) / 2;
    } else {
      lambda[c] = std::clamp(lambda[c], above, below);
    }
  }
  const std::vector<long double> start = lambda;
  // The shifts 0, 1, 2, 4 and so on up to 524288 are each measured from start, not added up. A
  // point that can not be evaluated only leads to the next shift.
  for (long double t = 0; t < 1e6L; t = t == 0 ? 1 : 2 * t) {
    for (int c = 0; c < m; ++c) lambda[c] = start[c] - (signed_column[c] ? 0 : t);
    if (!Evaluate(lambda)) continue;
    bool feasible = true;
    for (int p = 0; p < phases; ++p) feasible &= pr.FixedVolume[p] || wide_.sum[p] < 0.5L;
    if (feasible) return true;
  }
  return false;
}

// Reads the x and sums left in wide_, so Evaluate must have succeeded for this same lambda just
// before.
long double PotentialSolver::BarrierObjective(const std::vector<long double>& lambda,
                                              long double mu) const {
  const PotentialProblem& pr = *problem_;
  long double f = 0;
  for (int c = 0; c < pr.Columns; ++c) f += pr.Totals[c] * lambda[c];
  for (int s = 0; s < pr.SpeciesCount(); ++s)
    if (pr.FixedVolume[pr.Phase[s]]) f -= wide_.x[s];
  for (int p = 0; p < pr.PhaseCount(); ++p) {
    if (pr.FixedVolume[p]) continue;
    // The negated test also catches a NaN sum. Minus infinity makes the line search refuse a step
    // that crosses a closure.
    if (!(wide_.sum[p] < 1)) return -INFINITY * 1.0L;
    f += mu * std::log(-std::log(wide_.sum[p]));
  }
  return f;
}

void PotentialSolver::BuildBarrierSystem(long double mu, std::vector<long double>& gradient) {
  const PotentialProblem& pr = *problem_;
  const int m = pr.Columns, phases = pr.PhaseCount();
  // Gradient: the balance residual with the amounts mu / -ln(sum x); the Hessian's
  // negative is positive definite.
  for (int c = 0; c < m; ++c) gradient[c] = pr.Totals[c];
  wide_.matrix.assign(static_cast<size_t>(m * m), 0);
  for (int s = 0; s < pr.SpeciesCount(); ++s) {
    const int p = pr.Phase[s];
    long double w = 0;
    if (pr.FixedVolume[p]) {
      w = wide_.x[s];
      for (int e = pr.EntryBegin[s]; e < pr.EntryBegin[s + 1]; ++e)
        gradient[pr.Entries[e].column] -= pr.Entries[e].count * wide_.x[s];
    } else {
      const long double slack = -std::log(wide_.sum[p]);
      w = mu / slack * wide_.x[s] / wide_.sum[p];
    }
    for (int e1 = pr.EntryBegin[s]; e1 < pr.EntryBegin[s + 1]; ++e1)
      for (int e2 = pr.EntryBegin[s]; e2 < pr.EntryBegin[s + 1]; ++e2)
        wide_.matrix[pr.Entries[e1].column * m + pr.Entries[e2].column] +=
            w * pr.Entries[e1].count * pr.Entries[e2].count;
  }
  for (int p = 0; p < phases; ++p) {
    if (pr.FixedVolume[p]) continue;
    const long double slack = -std::log(wide_.sum[p]), n = mu / slack;
    for (int c = 0; c < m; ++c) {
      const long double mc = wide_.mean[p * m + c];
      if (mc == 0) continue;
      gradient[c] -= n * mc;
      // Second derivative of mu ln(-ln(sum)): the species loop has added the second moments, the
      // spread about the mean takes off 1, and the change of the amount n with the sum adds
      // 1/slack. At a sum of 0.5, slack is 0.693 and the factor 0.443.
      for (int d = 0; d < m; ++d)
        wide_.matrix[c * m + d] += n * (1 / slack - 1) * mc * wide_.mean[p * m + d];
    }
  }
  long double largest = 0;
  for (int c = 0; c < m; ++c) largest = std::max(largest, wide_.matrix[c * m + c]);
  // The small addition to the diagonal keeps the system solvable where columns depend on each
  // other or a column has almost no weight.
  for (int c = 0; c < m; ++c) wide_.matrix[c * m + c] += 1e-15L * largest + 1e-15L * total_;
}

bool PotentialSolver::SolveBarrier(std::vector<long double>& lambda,
                                   std::vector<long double>& moles) {
  const PotentialProblem& pr = *problem_;
  const int m = pr.Columns, phases = pr.PhaseCount();
  if (!FeasibleStart(lambda)) {
    solution_.Failure = "no start inside the phase limits";
    return false;
  }
  int mixtures = 0;
  for (int p = 0; p < phases; ++p) mixtures += pr.FixedVolume[p] ? 0 : 1;
  std::vector<long double> gradient(static_cast<size_t>(m)), trial(static_cast<size_t>(m));

  // Dividing by at least 1 covers a problem whose phases all have fixed volume. As mu falls
  // tenfold each round, the test at the end of the loop is met after 14 or 15 reductions, well
  // before the 80 rounds.
  long double mu = total_ / std::max(1, mixtures);
  for (int outer = 0; outer < 80; ++outer) {
    for (int inner = 0; inner < 60; ++inner) {
      if (!Evaluate(lambda)) return false;
      const long double f = BarrierObjective(lambda, mu);
      BuildBarrierSystem(mu, gradient);
      // SolveDense replaces the right-hand side with the step; gradient stays intact for the
      // decrement below.
      step_ = gradient;
      if (!SolveDense(wide_.matrix, step_, m)) return false;
      ++solution_.NewtonSteps;
      long double decrement = 0, largest_step = 0;
      for (int c = 0; c < m; ++c) {
        decrement += gradient[c] * step_[c];
        largest_step = std::max(largest_step, std::fabs(step_[c]));
      }
      // The decrement is about twice the gain a full Newton step promises. Below this share of mu
      // the centre is close enough to shrink the barrier; a NaN ends the loop too.
      if (!(decrement > 1e-9L * mu)) break;
      // No potential moves by more than 10 in the first trial: a largest step of 40 starts at t =
      // 0.25.
      long double t = largest_step > 10 ? 10 / largest_step : 1;
      bool moved = false;
      for (int halving = 0; halving < 60; ++halving, t /= 2) {
        for (int c = 0; c < m; ++c) trial[c] = lambda[c] + t * step_[c];
        if (!Evaluate(trial)) continue;
        // A trial must gain at least a small part of the rise the gradient predicts, so rounding
        // noise or an overshoot is halved again.
        if (BarrierObjective(trial, mu) >= f + 1e-4L * t * decrement) {
          lambda = trial;
          moved = true;
          break;
        }
      }
      // No acceptable step is not a failure: the next, smaller mu goes on from the same lambda.
      if (!moved) break;
      for (int c = 0; c < m; ++c) {
        if (std::fabs(lambda[c]) > 1e6L) {
          solution_.Failure = "the potentials grow without limit: the input can not be balanced";
          return false;
        }
      }
    }
    if (mu * std::max(1, mixtures) < 1e-14L * total_) break;
    mu *= 0.1L;
  }
  // The line search may have left wide_ at a rejected trial, so it is evaluated again before the
  // sums are read.
  if (!Evaluate(lambda)) return false;
  // Present are the phases whose amount mu / slack outweighs their slack.
  for (int p = 0; p < phases; ++p) {
    moles[p] = 0;
    if (pr.FixedVolume[p]) continue;
    const long double slack = -std::log(wide_.sum[p]);
    // With mu at 1e-14 of the total, the limit is a slack of 1e-7. A slack of 1e-8 gives 1e-6 of
    // the total and counts as present; one of 1e-3 would give 1e-11, and the phase keeps 0.
    if (slack * slack < mu / total_) moles[p] = mu / slack;
  }
  return true;
}

}  // namespace kelmor
