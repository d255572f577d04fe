#include "equilibrium/kernel/potential_solver.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <type_traits>
#include <utility>

#include "equilibrium/kernel/dense_linear.h"
#include "equilibrium/kernel/fast_exp.h"

namespace kelmor {

namespace {

// exp beyond this overflows a long double.
constexpr long double kExpLimit = 11000;
constexpr long double kFastExpLimitL = kFastExpLimit;
// Exponents within this give sums of amounts far inside a double's range.
constexpr double kNarrowExponent = 600;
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
// A fit of the potentials to a neighbour's amounts that changes the logarithm of an
// amount by more than this is repeated from the amounts it gives, up to kFits fits.
constexpr double kRefitChange = 1;
constexpr int kFits = 4;
// A phase whose sum of x at the start is below this would be absent were the start the
// solution: the search starts without it (the closures of the stages are good to their
// precision, far better than this margin).
constexpr long double kUnsaturated = 0.5L;
// A phase left out at the start whose sum of x rises above this was needed after all.
constexpr long double kLeftOutLimit = 2;
// A mixture of fewer species has few near the feed program's solution: its estimate is
// not shifted to close its sum (the pass would cost more than the steps it saves).
constexpr int kCloseMixtureSpecies = 50;

// One past the last species from s on in s's phase: sums over a phase's species are kept
// in a register over such a run rather than stored and read back per species.
int PhaseRunEnd(const PotentialProblem& problem, int s) {
  const int p = problem.Phase[s], n = problem.SpeciesCount();
  int end = s + 1;
  while (end < n && problem.Phase[end] == p) ++end;
  return end;
}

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
  std::vector<std::pair<double, int>> attractive;  // reduced cost, species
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
void BalanceAlong(const PotentialProblem& problem, const std::vector<long double>& direction,
                  long double total, std::vector<long double>& lambda,
                  const std::vector<long double>& phase_moles) {
  // Amount of each carrier at lambda + t d: exp(base + count t), the base after the
  // counts have shown that there is a point to find.
  EstimateScratch& scratch = Scratch();
  std::vector<double>& count_of = scratch.carrier_count;
  std::vector<double>& base_of = scratch.carrier_base;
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
  // Carriers of one sign only cannot meet a total of the other, or of 0.
  if (!(total > 0 ? rising : total < 0 ? falling : rising && falling)) return;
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
      const long double excess = problem.Exponent(s, lambda, problem.LnFactor[s]) -
                                 TraceExponent(problem, s, atoms);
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
    if (held[p] > (problem.FixedVolume[p] ? 10 * static_cast<long double>(atoms) : 1000)) return true;
  return false;
}

}  // namespace

bool EstimateFromFeed(const PotentialProblem& problem, std::vector<long double>& lambda,
                      std::vector<long double>& phase_moles) {
  const int m = problem.Columns, n = problem.SpeciesCount(), phases = problem.PhaseCount();
  if (m < 1 || n < 1) return false;
  // Revised simplex in double on the rows signed so that every total is >= 0, started
  // from one artificial column per row whose cost outweighs any species.
  EstimateScratch& scratch = Scratch();
  std::vector<double>& sign = scratch.sign;
  std::vector<double>& b = scratch.b;
  sign.resize(static_cast<size_t>(m));
  b.resize(static_cast<size_t>(m));
  double amount = 0, largest_cost = 1;
  for (int r = 0; r < m; ++r) {
    sign[r] = problem.Totals[r] < 0 ? -1 : 1;
    b[r] = static_cast<double>(std::fabs(problem.Totals[r]));
    amount += b[r];
  }
  if (!(amount > 0)) return false;
  // Costs and counts in double once: the pricing reads every species in every step.
  std::vector<double>& costs = scratch.costs;
  std::vector<double>& slack = scratch.slack;  // how far below 0 a reduced cost must be
  std::vector<double>& counts = scratch.counts;
  std::vector<int>& columns = scratch.columns;
  costs.resize(static_cast<size_t>(n + m));
  slack.resize(static_cast<size_t>(n));
  counts.resize(problem.Entries.size());
  columns.resize(problem.Entries.size());
  for (int j = 0; j < n; ++j) {
    costs[j] = -static_cast<double>(problem.LnFactor[j]);
    slack[j] = 1e-9 * (1 + std::fabs(costs[j]));
    largest_cost = std::max(largest_cost, std::fabs(costs[j]));
  }
  for (int r = 0; r < m; ++r) costs[n + r] = 1e6 * largest_cost;
  for (size_t e = 0; e < counts.size(); ++e) {
    columns[e] = problem.Entries[e].column;
    counts[e] = sign[columns[e]] * static_cast<double>(problem.Entries[e].count);
  }
  const int* begin = problem.EntryBegin.data();
  auto cost = [&](int j) { return costs[j]; };
  std::vector<int>& basis = scratch.basis;
  std::vector<unsigned char>& in_basis = scratch.in_basis;
  std::vector<double>& inverse = scratch.inverse;
  std::vector<double>& x = scratch.x;
  std::vector<double>& price = scratch.price;
  std::vector<double>& column = scratch.column;
  basis.resize(static_cast<size_t>(m));
  in_basis.assign(static_cast<size_t>(n), 0);
  inverse.assign(static_cast<size_t>(m * m), 0);
  x = b;
  price.resize(static_cast<size_t>(m));
  column.resize(static_cast<size_t>(m));
  for (int r = 0; r < m; ++r) {
    basis[r] = n + r;
    inverse[r * m + r] = 1;
  }
  const double zero = 1e-12 * amount;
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
    if (basis[r] >= n && x[r] > zero) return false;  // the balances cannot be met

  // Each basic species at its mole fraction in the solution. A row that the solution
  // leaves at nothing (a species at none, an artificial one) fixes no potential; it
  // starts at a small share, then the potentials move along its direction to where the
  // balances hold.
  std::vector<long double>& moles = scratch.moles;
  moles.assign(static_cast<size_t>(phases), 0);
  for (int r = 0; r < m; ++r)
    if (basis[r] < n) moles[problem.Phase[basis[r]]] += x[r];
  std::vector<double>& target = scratch.target;
  std::vector<int>& open = scratch.open;
  std::vector<long double>& potentials = scratch.potentials;
  std::vector<long double>& direction = scratch.direction;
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
                           : moles[p] > 0        ? x[r] / static_cast<double>(moles[p])
                                                 : 0;
      target[r] = (shares ? std::log(std::max(share, 1e-4)) : 0) + cost(j);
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
  if (phases == 1 && !problem.FixedVolume[0] && n >= kCloseMixtureSpecies)
    CloseMixture(problem, potentials, moles[0]);
  lambda = potentials;
  phase_moles = moles;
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
bool PotentialSolver::SolveActive(Work<Real>& w, std::vector<long double>& lambda,
                                  std::vector<long double>& moles,
                                  std::vector<unsigned char>& present, int* unsaturated_out) {
  const PotentialProblem& pr = *problem_;
  const int m = pr.Columns, phases = pr.PhaseCount();
  std::vector<int>& unknown = unknown_;  // present phases, in the order of their amount unknowns
  const std::vector<Real>& residual = w.residual;
  std::vector<long double>& trial_lambda = trial_lambda_;
  std::vector<long double>& trial_moles = trial_moles_;
  std::vector<unsigned char>& trial_present = trial_present_;
  trial_lambda.resize(static_cast<size_t>(m));
  trial_moles.resize(static_cast<size_t>(phases));
  trial_present.resize(static_cast<size_t>(phases));
  auto measure = [&](const std::vector<long double>& n, const std::vector<unsigned char>& in,
                     Real& worst) { return Measure(w, n, in, worst); };
  int set_changes = 0;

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
  const int left_out = unsaturated_out ? LeaveOutUnsaturated(w.sum, present, moles) : 0;
  if (unsaturated_out) *unsaturated_out = left_out;
  Real worst = 0, merit = 0;
  if constexpr (std::is_same_v<Real, double>) {
    // The judged start with the phases it had: its measure is the one StartResidual took.
    if (evaluated && left_out == 0) {
      merit = judged_merit_;
      worst = judged_worst_;
    } else {
      merit = measure(moles, present, worst);
    }
  } else {
    merit = measure(moles, present, worst);
  }
  // Once converged, one more step takes the trace amounts to the round-off of the
  // balances (they hardly weigh in them).
  bool polish = false;
  bool settled = false;  // the last step was full and small
  // The merit kStagnantSteps steps before, or since the phases last changed.
  Real earlier_merit = merit;
  int earlier_step = 0;
  for (int step = 0; step < kActiveSteps; ++step) {
    // Steps that hardly lower the merit follow a direction that the potentials barely
    // fix: another start does better than many more of them.
    if (step - earlier_step == kStagnantSteps) {
      if (!(merit < 0.5L * earlier_merit) && !(worst <= kStagnantResidual)) return false;
      earlier_merit = merit;
      earlier_step = step;
    }
    // A phase left out that comes far above its closure was needed: the caller starts
    // again with every phase.
    if (left_out > 0)
      for (int p = 0; p < phases; ++p)
        if (!present[p] && !pr.FixedVolume[p] && w.sum[p] > kLeftOutLimit) return false;
    if (worst <= kTolerance) {
      // Converged for this set of phases: a supersaturated absent phase joins.
      int join = -1;
      Real most = kSupersaturation;
      for (int p = 0; p < phases; ++p) {
        if (present[p] || pr.FixedVolume[p] || !(w.sum[p] > 0)) continue;
        const Real excess = std::log(w.sum[p]);
        if (excess > most) {
          most = excess;
          join = p;
        }
      }
      if (join < 0) {
        if (!polish_ || settled) return true;
        polish = true;
      } else {
        if (++set_changes > 3 * phases + 4) return false;
        settled = false;
        present[join] = 1;
        moles[join] = 0;
        merit = measure(moles, present, worst);
        earlier_merit = merit;
        earlier_step = step;
      }
    }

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
    if (!SolveDense(w.matrix, w.rhs, size)) {
      // Two present phases of one composition (a mixture that holds hardly more than the
      // substance of a pure phase) leave their split open: the one further below its
      // closure leaves, and joins again should it come back supersaturated.
      int leave = -1;
      for (int p : unknown)
        if (!pr.FixedVolume[p] && w.sum[p] < 1 && (leave < 0 || w.sum[p] < w.sum[leave]))
          leave = p;
      if (leave < 0 || ++set_changes > 3 * phases + 4) return false;
      settled = false;
      present[leave] = 0;
      moles[leave] = 0;
      merit = measure(moles, present, worst);
      earlier_merit = merit;
      earlier_step = step;
      continue;
    }
    ++solution_.NewtonSteps;

    Real t = 1;
    int leaving = StepLength(w, unknown, present, moles, t);
    if (polish && leaving >= 0) return Evaluate(w, lambda);
    const int joining = polish ? -1 : FirstToSaturate(w, present, t);
    if (joining >= 0) leaving = -1;
    bool accepted = false;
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
      const Real trial_merit = measure(trial_moles, trial_present, trial_worst);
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
          if (++set_changes > 3 * phases + 4) return false;
          earlier_merit = trial_merit;
          earlier_step = step + 1;
        }
        merit = trial_merit;
        worst = trial_worst;
        accepted = true;
        settled = t == 1 && leaving < 0;
        for (int c = 0; c < m && settled; ++c)
          settled = w.most_count[c] * std::fabs(w.rhs[c]) <= kSettledStep;
        for (int j = 0; j < k && settled; ++j)
          settled = std::fabs(w.rhs[m + j] * total_) <= kSettledStep * moles[unknown[j]];
        break;
      }
    }
    if (polish) return accepted || Evaluate(w, lambda);
    if (!accepted) {
      settled = false;
      // Round-off stops the progress once the residual is as small as it can get.
      if (!Evaluate(w, lambda)) return false;
      merit = measure(moles, present, worst);
      if (worst <= 1e3L * kTolerance) {
        worst = 0;
        continue;
      }
      return false;
    }
  }
  return false;
}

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
      const long double bound = (std::log(0.1L / phase_size[pr.Phase[s]]) - pr.LnFactor[s]) / count;
      if (count > 0) {
        below = std::min(below, bound);
      } else {
        above = std::max(above, bound);
      }
    }
    if (above > below) {
      lambda[c] = (above + below) / 2;
    } else {
      lambda[c] = std::clamp(lambda[c], above, below);
    }
  }
  const std::vector<long double> start = lambda;
  for (long double t = 0; t < 1e6L; t = t == 0 ? 1 : 2 * t) {
    for (int c = 0; c < m; ++c) lambda[c] = start[c] - (signed_column[c] ? 0 : t);
    if (!Evaluate(lambda)) continue;
    bool feasible = true;
    for (int p = 0; p < phases; ++p) feasible &= pr.FixedVolume[p] || wide_.sum[p] < 0.5L;
    if (feasible) return true;
  }
  return false;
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

  // The barrier objective at the last evaluation; -inf outside the phase limits.
  auto objective = [&](const std::vector<long double>& l, long double mu) {
    long double f = 0;
    for (int c = 0; c < m; ++c) f += pr.Totals[c] * l[c];
    for (int s = 0; s < pr.SpeciesCount(); ++s)
      if (pr.FixedVolume[pr.Phase[s]]) f -= wide_.x[s];
    for (int p = 0; p < phases; ++p) {
      if (pr.FixedVolume[p]) continue;
      if (!(wide_.sum[p] < 1)) return -INFINITY * 1.0L;
      f += mu * std::log(-std::log(wide_.sum[p]));
    }
    return f;
  };

  long double mu = total_ / std::max(1, mixtures);
  for (int outer = 0; outer < 80; ++outer) {
    for (int inner = 0; inner < 60; ++inner) {
      if (!Evaluate(lambda)) return false;
      const long double f = objective(lambda, mu);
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
          for (int d = 0; d < m; ++d)
            wide_.matrix[c * m + d] += n * (1 / slack - 1) * mc * wide_.mean[p * m + d];
        }
      }
      long double largest = 0;
      for (int c = 0; c < m; ++c) largest = std::max(largest, wide_.matrix[c * m + c]);
      for (int c = 0; c < m; ++c) wide_.matrix[c * m + c] += 1e-15L * largest + 1e-15L * total_;
      step_ = gradient;
      if (!SolveDense(wide_.matrix, step_, m)) return false;
      ++solution_.NewtonSteps;
      long double decrement = 0, largest_step = 0;
      for (int c = 0; c < m; ++c) {
        decrement += gradient[c] * step_[c];
        largest_step = std::max(largest_step, std::fabs(step_[c]));
      }
      if (!(decrement > 1e-9L * mu)) break;
      long double t = largest_step > 10 ? 10 / largest_step : 1;
      bool moved = false;
      for (int halving = 0; halving < 60; ++halving, t /= 2) {
        for (int c = 0; c < m; ++c) trial[c] = lambda[c] + t * step_[c];
        if (!Evaluate(trial)) continue;
        if (objective(trial, mu) >= f + 1e-4L * t * decrement) {
          lambda = trial;
          moved = true;
          break;
        }
      }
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
  if (!Evaluate(lambda)) return false;
  // Present are the phases whose amount mu / slack outweighs their slack.
  for (int p = 0; p < phases; ++p) {
    moles[p] = 0;
    if (pr.FixedVolume[p]) continue;
    const long double slack = -std::log(wide_.sum[p]);
    if (slack * slack < mu / total_) moles[p] = mu / slack;
  }
  return true;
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
