// The estimates of the element potentials a solve starts from: from the feed, from a
// neighbour's amounts, and the balance of one column.
#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <type_traits>
#include <utility>

#include "equilibrium/kernel/dense_linear.h"
#include "equilibrium/kernel/fast_exp.h"
#include "equilibrium/kernel/potential_solver.h"
#include "equilibrium/kernel/potential_terms.h"

namespace kelmor {

namespace {

constexpr long double kFastExpLimitL = kFastExpLimit;
// Exponents within this give sums of amounts far inside a double's range.
constexpr double kNarrowExponent = 600;
// A fit of the potentials to a neighbour's amounts that changes the logarithm of an
// amount by more than this is repeated from the amounts it gives, up to kFits fits.
constexpr double kRefitChange = 1;
constexpr int kFits = 4;
// A mixture of fewer species has few near the feed program's solution: its estimate is
// not shifted to close its sum (the pass would cost more than the steps it saves).
constexpr int kCloseMixtureSpecies = 50;

}  // namespace

namespace {

// The estimates' working storage, kept per thread so that an estimate allocates nothing
// once the sizes are reached.
struct EstimateScratch {
  std::vector<double> sign, b, costs, slack, counts, inverse, x, price, column, target, matrix, rhs,
      values;
  std::vector<int> basis, open, unknown_of, columns, carrier_species, candidates;
  std::vector<unsigned char> in_basis;
  std::vector<long double> moles, potentials, direction, amount, log_moles, implied, implied_sum,
      first_lambda, first_moles, phase_held;
  std::vector<double> carrier_count, carrier_base;
  std::vector<std::pair<double, int>> attractive;       // reduced cost, species
  std::vector<double> weight, weight_sum, weight_held;  // per class of atoms
  std::vector<int> weight_class;                        // per species
  // FitPotentials': per species, per phase and per entry.
  std::vector<double> fit_g, fit_ln, fit_ln_amount, fit_count;
  std::vector<int> fit_column;
  unsigned long long fit_shape = 0;  // the problem shape of fit_count and fit_column
};

EstimateScratch& Scratch() {
  thread_local EstimateScratch scratch;
  return scratch;
}

// Moves lambda along the direction d until sum over species of (a d) times its amount
// equals the total, the amounts from the phase amounts. That sum rises along d, so there
// is one such point; lambda stays when there is none.
// The species of the present phases whose amounts move along the direction, and their
// counts along it, into the scratch's carriers; false where they cannot meet the total
// (carriers of one sign only cannot meet a total of the other, or of 0).
bool CollectCarriers(const PotentialProblem& problem, const std::vector<long double>& direction,
                     long double total, const std::vector<long double>& phase_moles,
                     EstimateScratch& scratch) {
  std::vector<double>& count_of = scratch.carrier_count;
  std::vector<int>& carrier_species = scratch.carrier_species;
  count_of.clear();
  carrier_species.clear();
  bool rising = false, falling = false;
  for (int s = 0; s < problem.SpeciesCount(); ++s) {
    const int p = problem.Phase[s];
    if (!problem.FixedVolume[p] && !(phase_moles[p] > 0)) continue;
    long double count = 0;
    for (int e = problem.EntryBegin[s]; e < problem.EntryBegin[s + 1]; ++e)
      count += problem.Entries[e].count * direction[problem.Entries[e].column];
    if (!(std::fabs(count) > 1e-9L)) continue;
    (count > 0 ? rising : falling) = true;
    count_of.push_back(static_cast<double>(count));
    carrier_species.push_back(s);
  }
  return total > 0 ? rising : total < 0 ? falling : rising && falling;
}

void BalanceAlong(const PotentialProblem& problem, const std::vector<long double>& direction,
                  long double total, std::vector<long double>& lambda,
                  const std::vector<long double>& phase_moles) {
  // Amount of each carrier at lambda + t d: exp(base + count t), the base after the
  // counts have shown that there is a point to find.
  EstimateScratch& scratch = Scratch();
  if (!CollectCarriers(problem, direction, total, phase_moles, scratch)) return;
  const std::vector<double>& count_of = scratch.carrier_count;
  std::vector<double>& base_of = scratch.carrier_base;
  const std::vector<int>& carrier_species = scratch.carrier_species;
  std::vector<long double>& log_moles = scratch.log_moles;
  log_moles.resize(phase_moles.size());
  for (size_t p = 0; p < phase_moles.size(); ++p)
    log_moles[p] = problem.FixedVolume[p] || !(phase_moles[p] > 0) ? 0 : std::log(phase_moles[p]);
  const size_t carriers = count_of.size();
  base_of.resize(carriers);
  for (size_t k = 0; k < carriers; ++k) {
    const int s = carrier_species[k];
    base_of[k] = static_cast<double>(
        problem.Exponent(s, lambda, problem.LnFactor[s] + log_moles[problem.Phase[s]]));
  }
  // Newton steps on t, kept inside the bracket found so far and to 8 per step; a
  // start needs no more than a millionth. The steps are on the logarithm of the ratio of
  // the rising side (with a negative total) to the falling one (with a positive total):
  // it is nearly linear in t, so they arrive in a few where steps on the difference
  // creep by 1/count.
  long double t = 0, low = -INFINITY, high = INFINITY;
  bool found = false;
  std::vector<double>& values = scratch.values;
  values.resize(carriers);
  for (int k = 0; k < 200 && !found; ++k) {
    long double up = std::max(-total, 0.0L), down = std::max(total, 0.0L), up_slope = 0,
                down_slope = 0;
    // Adds each side's amounts and their slopes in t, in the precision of exp_of(i).
    auto add_sides = [&](auto exp_of) {
      using Real = decltype(exp_of(size_t{0}));
      Real rising_sum = 0, falling_sum = 0, rising_slope = 0, falling_slope = 0;
      for (size_t i = 0; i < carriers; ++i) {
        const Real count = count_of[i];
        const Real held = count * exp_of(i);
        if (count > 0) {
          rising_sum += held;
          rising_slope += count * held;
        } else {
          falling_sum -= held;
          falling_slope += count * held;
        }
      }
      up += rising_sum;
      down += falling_sum;
      up_slope += rising_slope;
      down_slope += falling_slope;
    };
    // In double, exps all at once, while every exponent is well inside a double's range
    // (the sums cannot overflow); else in long double one by one.
    const double step = static_cast<double>(t);
    bool narrow = true;
    for (size_t i = 0; i < carriers; ++i) {
      values[i] = base_of[i] + count_of[i] * step;
      narrow &= values[i] > -kNarrowExponent && values[i] < kNarrowExponent;
    }
    if (narrow) {
      FastExpInPlace(values.data(), static_cast<int>(carriers));
      add_sides([&](size_t i) { return values[i]; });
    } else {
      add_sides([&](size_t i) {
        return ExpOf(std::min(base_of[i] + static_cast<long double>(count_of[i]) * t, kExpLimit));
      });
    }
    const long double excess = up - down, size = up + down, slope = up_slope + down_slope;
    found = std::fabs(excess) <= 1e-6L * size;
    if (found) break;
    if (excess > 0) {
      high = t;
    } else {
      low = t;
    }
    found = high - low < 1e-9L;
    long double next = slope > 0 ? t - excess / slope : t + (excess > 0 ? -8 : 8);
    if (up > 0 && down > 0) next = t - std::log(up / down) / (up_slope / up + down_slope / down);
    next = std::clamp(next, t - 8, t + 8);
    if (!(next > low && next < high)) next = std::isfinite(low + high) ? (low + high) / 2 : next;
    if (!(next > low && next < high)) return;
    t = next;
  }
  if (!found) return;
  for (size_t c = 0; c < lambda.size(); ++c) lambda[c] += t * direction[c];
}

// The sum of x of a single mixture at the feed estimate's potentials can be far above 1
// where many species have costs near those of the program's solution. Moving every
// potential down by s scales each x by exp(-s w), w its atoms: s goes toward the value
// that closes the sum, as far as the solver's measure of the balances and the closure
// improves.
void CloseMixture(const PotentialProblem& problem, std::vector<long double>& lambda,
                  long double amount) {
  const int m = problem.Columns, n = problem.SpeciesCount();
  EstimateScratch& scratch = Scratch();
  std::vector<double>& values = scratch.values;
  std::vector<double>& weight = scratch.weight;
  std::vector<double>& sum = scratch.weight_sum;    // per class: sum of x
  std::vector<double>& held = scratch.weight_held;  // per class and column: sum of x a
  std::vector<int>& class_of = scratch.weight_class;
  values.resize(static_cast<size_t>(n));
  class_of.resize(static_cast<size_t>(n));
  weight.clear();
  for (int j = 0; j < n; ++j) {
    long double l = problem.LnFactor[j], w = 0;
    for (int e = problem.EntryBegin[j]; e < problem.EntryBegin[j + 1]; ++e) {
      const PotentialProblem::Entry& entry = problem.Entries[e];
      if (entry.count < 0) return;
      l += entry.count * lambda[entry.column];
      w += entry.count;
    }
    if (!(std::fabs(l) < kFastExpLimitL)) return;
    values[j] = static_cast<double>(l);
    const auto at = std::find(weight.begin(), weight.end(), static_cast<double>(w));
    class_of[j] = static_cast<int>(at - weight.begin());
    if (at == weight.end()) weight.push_back(static_cast<double>(w));
  }
  FastExpInPlace(values.data(), n);
  const size_t classes = weight.size();
  sum.assign(classes, 0);
  held.assign(classes * static_cast<size_t>(m), 0);
  for (int j = 0; j < n; ++j) {
    const size_t w = static_cast<size_t>(class_of[j]);
    sum[w] += values[j];
    for (int e = problem.EntryBegin[j]; e < problem.EntryBegin[j + 1]; ++e) {
      const PotentialProblem::Entry& entry = problem.Entries[e];
      held[w * m + entry.column] += values[j] * static_cast<double>(entry.count);
    }
  }
  // The solver's measure at a shift: balances relative to their amounts, ln(sum x).
  const double n_phase = static_cast<double>(amount);
  auto merit = [&](double shift) {
    double total = 0;
    for (size_t w = 0; w < classes; ++w) total += sum[w] * std::exp(-shift * weight[w]);
    if (!(total > 0) || !std::isfinite(total)) return HUGE_VAL;
    double value = std::log(total) * std::log(total);
    for (int c = 0; c < m; ++c) {
      double h = 0;
      for (size_t w = 0; w < classes; ++w) h += held[w * m + c] * std::exp(-shift * weight[w]);
      h *= n_phase / total;
      const double b = static_cast<double>(problem.Totals[c]);
      const double r = (b - h) / std::max({h, std::fabs(b), 1e-300});
      value += r * r;
    }
    return value;
  };
  double closing = 0;
  if (!ClosingShift(sum, weight, 1.0, 1e-3, closing)) return;
  // The closing shift can overshoot the balances: the best of a few on the way and a
  // little beyond.
  double shift = 0, best = merit(0);
  for (double part : {0.25, 0.5, 0.75, 1.0, 1.25}) {
    const double value = merit(part * closing);
    if (value < best) {
      best = value;
      shift = part * closing;
    }
  }
  for (int c = 0; c < m; ++c) lambda[c] -= shift;
}

// The exponent of species s above which it holds more than a trace: of its mole fraction
// in a mixture, of its amount [mol] in a fixed-volume phase (the balances' atoms).
long double TraceExponent(const PotentialProblem& problem, int s, double atoms) {
  return std::log(1e-4L) + (problem.FixedVolume[problem.Phase[s]] ? std::log(atoms) : 0);
}

// Where the species that the direction d moves all move one way, no balance fixes how far:
// lambda moves along d until none of them holds more than a trace. (Such a direction is
// a row that the program left at nothing; its species hold nothing there.)
void SinkAlong(const PotentialProblem& problem, const std::vector<long double>& direction,
               std::vector<long double>& lambda, double atoms) {
  bool rising = false, falling = false;
  long double t = 0;
  for (int pass = 0; pass < 2; ++pass) {
    for (int s = 0; s < problem.SpeciesCount(); ++s) {
      const long double count = problem.Exponent(s, direction, 0);
      if (!(std::fabs(count) > 1e-9L)) continue;
      if (pass == 0) {
        (count > 0 ? rising : falling) = true;
        continue;
      }
      const long double excess =
          problem.Exponent(s, lambda, problem.LnFactor[s]) - TraceExponent(problem, s, atoms);
      if (excess > 0) t = std::max(t, excess / std::fabs(count));
    }
    if (rising == falling) return;
  }
  if (rising) t = -t;
  for (size_t c = 0; c < lambda.size(); ++c) lambda[c] += t * direction[c];
}

// Some species holds far more than the balances allow: a fixed-volume phase more than ten
// times their atoms, a mixture more than a thousand times its closure.
bool Overshoots(const PotentialProblem& problem, const std::vector<long double>& lambda,
                double atoms) {
  std::vector<long double>& held = Scratch().phase_held;
  held.assign(static_cast<size_t>(problem.PhaseCount()), 0);
  for (int s = 0; s < problem.SpeciesCount(); ++s) {
    const long double l = problem.Exponent(s, lambda, problem.LnFactor[s]);
    if (!(l < kExpLimit)) return true;
    held[problem.Phase[s]] += ExpOf(l);
  }
  for (int p = 0; p < problem.PhaseCount(); ++p)
    if (held[p] > (problem.FixedVolume[p] ? 10 * static_cast<long double>(atoms) : 1000))
      return true;
  return false;
}

// The linear program of the feed estimate in double, its rows signed so that every total
// is >= 0: the costs (-ln factor) of the species and one artificial column per row whose
// cost outweighs any species. Its amount, the sum of the totals; the rest is set up only
// where that is above 0.
double SetUpFeedProgram(const PotentialProblem& problem, EstimateScratch& s) {
  const int m = problem.Columns, n = problem.SpeciesCount();
  s.sign.resize(static_cast<size_t>(m));
  s.b.resize(static_cast<size_t>(m));
  double amount = 0, largest_cost = 1;
  for (int r = 0; r < m; ++r) {
    s.sign[r] = problem.Totals[r] < 0 ? -1 : 1;
    s.b[r] = static_cast<double>(std::fabs(problem.Totals[r]));
    amount += s.b[r];
  }
  if (!(amount > 0)) return amount;
  // Costs and counts in double once: the pricing reads every species in every step.
  std::vector<double>& costs = s.costs;
  std::vector<double>& slack = s.slack;  // how far below 0 a reduced cost must be
  costs.resize(static_cast<size_t>(n + m));
  slack.resize(static_cast<size_t>(n));
  s.counts.resize(problem.Entries.size());
  s.columns.resize(problem.Entries.size());
  for (int j = 0; j < n; ++j) {
    costs[j] = -static_cast<double>(problem.LnFactor[j]);
    slack[j] = 1e-9 * (1 + std::fabs(costs[j]));
    largest_cost = std::max(largest_cost, std::fabs(costs[j]));
  }
  for (int r = 0; r < m; ++r) costs[n + r] = 1e6 * largest_cost;
  for (size_t e = 0; e < s.counts.size(); ++e) {
    s.columns[e] = problem.Entries[e].column;
    s.counts[e] = s.sign[s.columns[e]] * static_cast<double>(problem.Entries[e].count);
  }
  // The artificial basis.
  s.basis.resize(static_cast<size_t>(m));
  s.in_basis.assign(static_cast<size_t>(n), 0);
  s.inverse.assign(static_cast<size_t>(m * m), 0);
  s.x = s.b;
  s.price.resize(static_cast<size_t>(m));
  s.column.resize(static_cast<size_t>(m));
  for (int r = 0; r < m; ++r) {
    s.basis[r] = n + r;
    s.inverse[r * m + r] = 1;
  }
  return amount;
}

// Revised simplex from the artificial basis; false where it does not end or the balances
// cannot be met (an artificial column stays above `zero`).
bool SolveFeedProgram(const PotentialProblem& problem, EstimateScratch& scratch, double zero) {
  const int m = problem.Columns, n = problem.SpeciesCount();
  const std::vector<double>& costs = scratch.costs;
  const std::vector<double>& slack = scratch.slack;
  const std::vector<double>& counts = scratch.counts;
  const std::vector<int>& columns = scratch.columns;
  const int* begin = problem.EntryBegin.data();
  auto cost = [&](int j) { return costs[j]; };
  std::vector<int>& basis = scratch.basis;
  std::vector<unsigned char>& in_basis = scratch.in_basis;
  std::vector<double>& inverse = scratch.inverse;
  std::vector<double>& x = scratch.x;
  std::vector<double>& price = scratch.price;
  std::vector<double>& column = scratch.column;
  // Pricing every species in every step costs most of the program where there are many:
  // a full pass keeps the most attractive few, and the steps after it price only those
  // until none of them improves; the program ends only when a full pass finds nothing.
  constexpr size_t kCandidates = 128;
  std::vector<int>& candidates = scratch.candidates;
  std::vector<std::pair<double, int>>& attractive = scratch.attractive;
  candidates.clear();
  const double* __restrict price_of = price.data();
  const double* __restrict count_of = counts.data();
  const int* __restrict column_of = columns.data();
  auto reduced_cost = [&](int j) {
    double reduced = costs[j];
    for (int e = begin[j]; e < begin[j + 1]; ++e) reduced -= price_of[column_of[e]] * count_of[e];
    return reduced;
  };
  for (int iteration = 0;; ++iteration) {
    if (iteration > 20 * (m + 10)) return false;
    int entering = -1;
    double best = 0;
    for (int j : candidates) {
      const double reduced = reduced_cost(j);
      if (reduced < best - slack[j] && !in_basis[j]) {
        best = reduced;
        entering = j;
      }
    }
    if (entering < 0) {
      // A full pass, at prices taken afresh from the basis (between passes they follow
      // each pivot); the most attractive kCandidates stay for the next steps.
      for (int k = 0; k < m; ++k) {
        double p = 0;
        for (int r = 0; r < m; ++r) p += cost(basis[r]) * inverse[r * m + k];
        price[k] = p;
      }
      attractive.clear();
      for (int j = 0; j < n; ++j) {
        const double reduced = reduced_cost(j);
        if (reduced < -slack[j] && !in_basis[j]) attractive.emplace_back(reduced, j);
      }
      if (attractive.size() > kCandidates) {
        std::nth_element(attractive.begin(), attractive.begin() + kCandidates, attractive.end());
        attractive.resize(kCandidates);
      }
      candidates.clear();
      for (const auto& [reduced, j] : attractive) {
        candidates.push_back(j);
        if (entering < 0 || reduced < best) {
          best = reduced;
          entering = j;
        }
      }
    }
    if (entering < 0) break;
    // The entering species takes the place of the row its column empties first.
    std::fill(column.begin(), column.end(), 0.0);
    for (int e = begin[entering]; e < begin[entering + 1]; ++e) {
      const int k = columns[e];
      for (int r = 0; r < m; ++r) column[r] += inverse[r * m + k] * counts[e];
    }
    int leaving = -1;
    double ratio = 0;
    for (int r = 0; r < m; ++r) {
      if (!(column[r] > 1e-11)) continue;
      const double q = x[r] / column[r];
      if (leaving < 0 || q < ratio) {
        ratio = q;
        leaving = r;
      }
    }
    if (leaving < 0) return false;
    const double pivot = column[leaving];
    for (int k = 0; k < m; ++k) inverse[leaving * m + k] /= pivot;
    x[leaving] /= pivot;
    for (int r = 0; r < m; ++r) {
      if (r == leaving || column[r] == 0) continue;
      const double f = column[r];
      for (int k = 0; k < m; ++k) inverse[r * m + k] -= f * inverse[leaving * m + k];
      x[r] = std::max(0.0, x[r] - f * x[leaving]);
    }
    if (basis[leaving] < n) in_basis[basis[leaving]] = 0;
    basis[leaving] = entering;
    in_basis[entering] = 1;
    // The entering species' reduced cost is 0 at the new prices.
    for (int k = 0; k < m; ++k) price[k] += best * inverse[leaving * m + k];
  }
  for (int r = 0; r < m; ++r)
    if (basis[r] >= n && x[r] > zero) return false;
  return true;
}

// Each basic species at its mole fraction in the solution of the program, into
// s.potentials and s.moles. A row that the solution leaves at nothing (a species at
// none, an artificial one) fixes no potential; it starts at a small share, then the
// potentials move along its direction to where the balances hold.
bool PotentialsFromBasis(const PotentialProblem& problem, EstimateScratch& s, double amount,
                         double zero) {
  const int m = problem.Columns, n = problem.SpeciesCount(), phases = problem.PhaseCount();
  const std::vector<int>& basis = s.basis;
  const std::vector<double>& x = s.x;
  const std::vector<double>& inverse = s.inverse;
  const std::vector<double>& sign = s.sign;
  std::vector<long double>& moles = s.moles;
  moles.assign(static_cast<size_t>(phases), 0);
  for (int r = 0; r < m; ++r)
    if (basis[r] < n) moles[problem.Phase[basis[r]]] += x[r];
  std::vector<double>& target = s.target;
  std::vector<int>& open = s.open;
  std::vector<long double>& potentials = s.potentials;
  std::vector<long double>& direction = s.direction;
  potentials.resize(static_cast<size_t>(m));
  direction.resize(static_cast<size_t>(m));
  // The shares of small species, combined in the potentials, can make other species hold
  // far more than the balances allow; so can a row left at nothing whose species all move
  // one way along it (no balance fixes how far). The prices of the program alone hold
  // every species at or below a mole fraction, or an amount, of 1; the rows at nothing
  // then sink their species to traces.
  for (bool shares : {true, false}) {
    target.assign(static_cast<size_t>(m), 0);
    open.clear();
    for (int r = 0; r < m; ++r) {
      const int j = basis[r];
      if (j >= n) {
        open.push_back(r);
        continue;
      }
      if (!(x[r] > zero)) open.push_back(r);
      const int p = problem.Phase[j];
      // A phase that holds nothing (a degenerate row) gives its species the least share.
      const double share = problem.FixedVolume[p] ? x[r]
                           : moles[p] > 0         ? x[r] / static_cast<double>(moles[p])
                                                  : 0;
      target[r] = (shares ? std::log(std::max(share, 1e-4)) : 0) + s.costs[j];
    }
    for (int k = 0; k < m; ++k) {
      double mu = 0;
      for (int r = 0; r < m; ++r) mu += target[r] * inverse[r * m + k];
      if (!std::isfinite(mu)) return false;
      potentials[k] = sign[k] * mu;
    }
    // Balancing one row can unbalance another: a second pass where there are several.
    for (int pass = 0; pass < (open.size() > 1 ? 2 : 1); ++pass) {
      for (int r : open) {
        long double total = 0;
        for (int k = 0; k < m; ++k) {
          direction[k] = sign[k] * inverse[r * m + k];
          total += problem.Totals[k] * direction[k];
        }
        BalanceAlong(problem, direction, total, potentials, moles);
      }
    }
    if (!Overshoots(problem, potentials, amount)) break;
    for (int r : open) {
      for (int k = 0; k < m; ++k) direction[k] = sign[k] * inverse[r * m + k];
      SinkAlong(problem, direction, potentials, amount);
    }
    if (!Overshoots(problem, potentials, amount)) break;
  }
  return true;
}

}  // namespace

bool EstimateFromFeed(const PotentialProblem& problem, std::vector<long double>& lambda,
                      std::vector<long double>& phase_moles) {
  if (problem.Columns < 1 || problem.SpeciesCount() < 1) return false;
  EstimateScratch& scratch = Scratch();
  const double amount = SetUpFeedProgram(problem, scratch);
  if (!(amount > 0)) return false;
  const double zero = 1e-12 * amount;
  if (!SolveFeedProgram(problem, scratch, zero) ||
      !PotentialsFromBasis(problem, scratch, amount, zero))
    return false;
  if (problem.PhaseCount() == 1 && !problem.FixedVolume[0] &&
      problem.SpeciesCount() >= kCloseMixtureSpecies)
    CloseMixture(problem, scratch.potentials, scratch.moles[0]);
  lambda = scratch.potentials;
  phase_moles = scratch.moles;
  return true;
}

namespace {

// One Newton step on the Gibbs energy in the logarithms of the amounts, from
// species_moles and their logarithms (NaN for a species left out, amounts at or below
// 1e-300 among them): lambda and phase_moles as EstimateFromAmounts gives them, and the
// largest change of the logarithm of an amount that the step makes.
bool FitPotentials(const PotentialProblem& problem, const std::vector<long double>& species_moles,
                   const std::vector<double>& ln_moles, std::vector<long double>& lambda,
                   std::vector<long double>& phase_moles, double& change) {
  const int m = problem.Columns, phases = problem.PhaseCount();
  EstimateScratch& scratch = Scratch();
  std::vector<long double>& amount = scratch.amount;
  amount.assign(static_cast<size_t>(phases), 0);
  for (int s = 0, end = 0; s < problem.SpeciesCount(); s = end) {
    end = PhaseRunEnd(problem, s);
    long double held = amount[problem.Phase[s]];
    for (int k = s; k < end; ++k)
      if (species_moles[k] > 0) held += species_moles[k];
    amount[problem.Phase[s]] = held;
  }
  // One amount unknown per mixture that holds something.
  std::vector<int>& unknown_of = scratch.unknown_of;
  std::vector<double>& ln_amount = scratch.fit_ln_amount;
  unknown_of.assign(static_cast<size_t>(phases), -1);
  ln_amount.assign(static_cast<size_t>(phases), 0);
  int size = m;
  for (int p = 0; p < phases; ++p) {
    if (problem.FixedVolume[p] || !(amount[p] > 0)) continue;
    unknown_of[p] = size++;
    ln_amount[p] = static_cast<double>(std::log(amount[p]));
  }
  // With g = mu / RT of a species at its amount, the step d ln n = a pi + d ln N - g
  // meets the balances and keeps each mixture's amount the sum of its species':
  //   sum_k (sum n a_c a_k) pi_k + sum_p (sum_p n a_c) d ln N_p = b_c + sum n a_c (g - 1)
  //   sum_k (sum_p n a_k) pi_k = sum_p n g
  std::vector<double>& a = scratch.matrix;
  std::vector<double>& rhs = scratch.rhs;
  std::vector<double>& g_of = scratch.fit_g;  // per species; NaN where it takes no part
  a.assign(static_cast<size_t>(size * size), 0);
  rhs.assign(static_cast<size_t>(size), 0);
  g_of.assign(static_cast<size_t>(problem.SpeciesCount()), NAN);
  // The counts as doubles, for the loops below, once per shape.
  std::vector<double>& count_of = scratch.fit_count;
  std::vector<int>& column_of = scratch.fit_column;
  if (scratch.fit_shape != problem.ShapeStamp()) {
    scratch.fit_shape = problem.ShapeStamp();
    const size_t entries = problem.Entries.size();
    count_of.resize(entries);
    column_of.resize(entries);
    for (size_t e = 0; e < entries; ++e) {
      count_of[e] = static_cast<double>(problem.Entries[e].count);
      column_of[e] = problem.Entries[e].column;
    }
  }
  const double* count = count_of.data();
  const int* column = column_of.data();
  const int* begin = problem.EntryBegin.data();
  double* matrix = a.data();
  double* right = rhs.data();
  for (int c = 0; c < m; ++c) right[c] = static_cast<double>(problem.Totals[c]);
  for (int s = 0; s < problem.SpeciesCount(); ++s) {
    const int p = problem.Phase[s];
    const int u = unknown_of[p];
    if (ln_moles[s] != ln_moles[s] || (u < 0 && !problem.FixedVolume[p])) continue;
    const double g = ln_moles[s] - ln_amount[p] - static_cast<double>(problem.LnFactor[s]);
    g_of[s] = g;
    const double weight = static_cast<double>(species_moles[s]);
    for (int e1 = begin[s]; e1 < begin[s + 1]; ++e1) {
      const int c1 = column[e1];
      const double held = weight * count[e1];
      right[c1] += held * (g - 1);
      double* row = matrix + c1 * size;
      for (int e2 = begin[s]; e2 < begin[s + 1]; ++e2) row[column[e2]] += held * count[e2];
      if (u >= 0) row[u] += held;
    }
    if (u >= 0) right[u] += weight * g;
  }
  // A mixture's row is its column: the same sums in the same order.
  for (int p = 0; p < phases; ++p)
    if (const int u = unknown_of[p]; u >= 0)
      for (int c = 0; c < m; ++c) matrix[u * size + c] = matrix[c * size + u];
  double largest = 0;
  for (int c = 0; c < m; ++c) largest = std::max(largest, a[c * size + c]);
  for (int c = 0; c < m; ++c) {
    // A column that nothing held fixes no potential: that is no estimate.
    if (!(a[c * size + c] > 1e-12 * largest)) return false;
    a[c * size + c] += 1e-15 * largest;
  }
  if (!SolveDense(a, rhs, size)) return false;
  lambda.resize(static_cast<size_t>(m), 0);
  for (int c = 0; c < m; ++c) lambda[c] = rhs[c];
  phase_moles.assign(static_cast<size_t>(phases), 0);
  for (int p = 0; p < phases; ++p)
    if (unknown_of[p] >= 0)
      phase_moles[p] = amount[p] * std::exp(std::clamp(rhs[unknown_of[p]], -4.0, 4.0));
  change = 0;
  for (int s = 0; s < problem.SpeciesCount(); ++s) {
    if (g_of[s] != g_of[s]) continue;
    const int u = unknown_of[problem.Phase[s]];
    double d = (u < 0 ? 0 : right[u]) - g_of[s];
    for (int e = begin[s]; e < begin[s + 1]; ++e) d += count[e] * right[column[e]];
    change = std::max(change, std::fabs(d));
  }
  return true;
}

}  // namespace

bool EstimateFromAmounts(const PotentialProblem& problem,
                         const std::vector<long double>& species_moles,
                         std::vector<long double>& lambda, std::vector<long double>& phase_moles) {
  if (problem.Columns < 1 || static_cast<int>(species_moles.size()) != problem.SpeciesCount())
    return false;
  EstimateScratch& scratch = Scratch();
  const int n = problem.SpeciesCount();
  // An estimate needs no more than a double's logarithm, the usual amount a normal double.
  std::vector<double>& ln = scratch.fit_ln;
  ln.resize(static_cast<size_t>(n));
  for (int s = 0; s < n; ++s) {
    const long double amount = species_moles[s];
    ln[s] = amount > 1e-300L && amount < 1e300L ? LnOfNormal(static_cast<double>(amount))
            : amount > 1e-300L                  ? static_cast<double>(std::log(amount))
                                                : NAN;
  }
  double change = 0;
  if (!FitPotentials(problem, species_moles, ln, lambda, phase_moles, change)) return false;
  if (!(change > kRefitChange)) return true;
  // The amounts were far from any that the potentials give (a trace species of a
  // reaction that has gone further, which alone sets how its elements split): the same
  // step again from the amounts at these potentials, until the amounts settle; the first
  // fit where they do not.
  std::vector<long double>& implied = scratch.implied;
  std::vector<long double>& sum = scratch.implied_sum;
  scratch.first_lambda = lambda;
  scratch.first_moles = phase_moles;
  implied.resize(static_cast<size_t>(n));
  for (int fit = 1; fit < kFits && change > kRefitChange; ++fit) {
    change = INFINITY;
    sum.assign(phase_moles.size(), 0);
    bool in_range = true;
    for (int s = 0; s < n && in_range; ++s) {
      const long double l = problem.Exponent(s, lambda, problem.LnFactor[s]);
      in_range = l < kExpLimit;
      ln[s] = static_cast<double>(l);
      implied[s] = ExpOf(l);
      sum[problem.Phase[s]] += implied[s];
    }
    if (!in_range) break;
    for (int s = 0; s < n; ++s) {
      const int p = problem.Phase[s];
      if (!problem.FixedVolume[p]) {
        const long double ratio = sum[p] > 0 ? phase_moles[p] / sum[p] : 0;
        implied[s] *= ratio;
        ln[s] += ratio > 0 ? static_cast<double>(std::log(ratio)) : -INFINITY;
      }
      if (!(implied[s] > 1e-300L)) ln[s] = NAN;
    }
    if (!FitPotentials(problem, implied, ln, lambda, phase_moles, change)) break;
  }
  if (change > kRefitChange) {
    lambda = scratch.first_lambda;
    phase_moles = scratch.first_moles;
  }
  return true;
}

void BalanceColumn(const PotentialProblem& problem, int column, std::vector<long double>& lambda,
                   const std::vector<long double>& phase_moles) {
  std::vector<long double>& direction = Scratch().direction;
  direction.assign(static_cast<size_t>(problem.Columns), 0);
  direction[column] = 1;
  BalanceAlong(problem, direction, problem.Totals[column], lambda, phase_moles);
}

}  // namespace kelmor
