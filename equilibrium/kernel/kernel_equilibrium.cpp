// The equilibrium conditions. The stages leave an estimate; the element-potential method
// brings it to the equilibrium of every substance that may form (gas slots and condensed
// solutions as ideal mixtures with the given coefficients, forced condensed substances
// as pure phases, the charge conserved), and the result is checked before it is called
// a success.
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <type_traits>

#include "common/data/text_tools.h"
#include "equilibrium/kernel/kernel_core.h"
#include "equilibrium/kernel/fast_exp.h"

namespace kelmor {

namespace {

constexpr long double kTiny = 1e-23L;  // [mol]
// What a success promises: every balance to this part of its input total, every closure
// and activity to this relative deviation.
constexpr long double kBalanceTolerance = 1e-9L;
constexpr long double kConditionTolerance = 1e-9L;
constexpr long double kPascalPerBar = 100000;
// A start whose residuals are below this is taken without looking for a better one.
constexpr long double kCloseStart = 1e-2L;
// The stages' start is compared with the feed's where its residuals exceed this.
constexpr long double kFarStart = 0.1L;

std::string Size(long double x) {
  return FloatToTextF(x, 3, 0);
}

}  // namespace

void KernelCore::FailEquilibrium(std::string text) {
  if (quiet_) return;
  Note(mlError, emNotInEquilibrium, text);
  Break(emNotInEquilibrium, "Break because error EK.1294");
}

bool KernelCore::ChargeCanBalance() {
  const int n = substance_count_;
  bool positive = false, negative = false;
  int charged = 0;
  for (int i = 1; i <= n; ++i) {
    if (!may_form_[i] || electron_count_[i] == 0) continue;
    positive |= electron_count_[i] > 0;
    negative |= electron_count_[i] < 0;
    if (charged == 0) charged = i;
  }
  if (charged == 0) return true;
  long double scale = 0;
  for (int i = 1; i <= n; ++i) scale += std::fabs(electron_count_[i] * reacting_moles_[i]);
  const bool neutral = std::fabs(charge_total_) <= 1e-12L * scale;
  const bool possible =
      neutral ? positive == negative : (charge_total_ > 0 ? positive : negative);
  if (possible) return true;
  const std::string text = "Charge balance is not possible: nothing in the system can balance the "
                           "charge of " +
                           labels_[charged] +
                           ". Add the electron or substances of the opposite charge, or switch "
                           "the ions off";
  Note(mlError, emNoChargeBalance, text);
  Break(emNoChargeBalance, "Break because error EK.1295");
  return false;
}

bool KernelCore::BuildProblem(long double pressure) {
  const int n = substance_count_;
  solver_column_.assign(static_cast<size_t>(column_count_ + 1), -1);
  int columns = 0;
  for (int c = 1; c <= column_count_; ++c)
    if (element_total_[c] >= kTiny) solver_column_[c] = columns++;
  // The species, phases and counts follow from the system, the condition mode, the
  // columns and which substances may form and are forced: the same again renews only
  // the factors, totals and targets.
  const auto from = static_cast<std::ptrdiff_t>(1), to = static_cast<std::ptrdiff_t>(n + 1);
  const bool kept =
      problem_built_ && problem_revision_ == system_revision_ &&
      problem_mode_ == condition_mode_ && problem_columns_ == solver_column_ &&
      std::equal(may_form_.begin() + from, may_form_.begin() + to, problem_may_form_.begin(),
                 problem_may_form_.end()) &&
      std::equal(forced_input_.begin() + from, forced_input_.begin() + to,
                 problem_forced_.begin(), problem_forced_.end());
  if (kept) {
    charge_column_ = problem_charge_;
    std::copy(problem_species_of_.begin(), problem_species_of_.end(), species_of_.begin());
    std::copy(problem_phase_of_.begin(), problem_phase_of_.end(), phase_of_.begin());
  } else {
    BuildProblemShape(columns);
  }
  const int charge = charge_column_ ? problem_.Columns - 1 : -1;
  for (int c = 1; c <= column_count_; ++c)
    if (solver_column_[c] >= 0) problem_.Totals[solver_column_[c]] = element_total_[c];
  if (charge >= 0) problem_.Totals[charge] = charge_total_;
  const size_t phases = problem_phase_gas_.size();
  phase_target_.resize(phases);
  for (size_t p = 0; p < phases; ++p) phase_target_[p] = problem_phase_gas_[p] ? pressure : 1;

  const long double rt = kKernelGasConstant * t_;
  // The only targets are the pressure and 1, whose logarithm is 0.
  const long double ln_pressure = LnPressure(pressure);
  const long double ln_volume_term =
      condition_mode_ != cmConstantPressure ? std::log(target_volume_ * kPascalPerBar / rt) : 0;
  // A phase's target is not 1 where it is a gas and the pressure is not 1.
  const bool shifted = pressure != 1;
  const unsigned char *const fixed = problem_.FixedVolume.data(),
                      *const gas = problem_phase_gas_.data();
  for (int i = 1; i <= n; ++i) {
    const int s = species_of_[i];
    if (s < 0) continue;
    const int phase = phase_of_[i];
    // x = a / (gamma target), a = K exp(sum a lambda); in the volume slot x is the amount
    // n = a V / (gamma R T).
    long double ln_factor = ln_k_[i] - (forced_input_[i] ? 0 : ln_gamma_[i]);
    if (fixed[phase]) {
      ln_factor += ln_volume_term;
    } else if (shifted && gas[phase]) {
      ln_factor -= ln_pressure;
    }
    if (!std::isfinite(ln_factor)) return false;
    problem_.LnFactor[static_cast<size_t>(s)] = ln_factor;
  }
  return true;
}

void KernelCore::BuildProblemShape(int columns) {
  const int n = substance_count_;
  problem_built_ = false;
  charge_column_ = false;
  for (int i = 1; i <= n; ++i) charge_column_ |= may_form_[i] && electron_count_[i] != 0;
  const int charge = charge_column_ ? columns++ : -1;
  problem_.Clear(columns);
  problem_phase_gas_.clear();
  // One mixture per slot (of fixed volume for the volume slot), one phase per forced
  // condensed substance.
  std::array<int, kPhaseSlotCount + 1> slot_phase;
  slot_phase.fill(-1);
  for (int i = 1; i <= n; ++i) {
    species_of_[i] = phase_of_[i] = -1;
    if (!may_form_[i]) continue;
    const int slot = slot_[i];
    const bool pure = forced_input_[i] && slot > 2;
    int phase = -1;
    if (pure) {
      phase = problem_.AddPhase(false);
      problem_phase_gas_.push_back(0);
    } else {
      if (slot_phase[slot] < 0) {
        slot_phase[slot] = problem_.AddPhase(condition_mode_ == slot);
        problem_phase_gas_.push_back(slot <= 2 ? 1 : 0);
      }
      phase = slot_phase[slot];
    }
    species_of_[i] = problem_.AddSpecies(phase, 0);
    phase_of_[i] = phase;
    for (int e = row_begin_[i]; e < row_begin_[i + 1]; ++e) {
      const int c = solver_column_[row_entries_[e].column];
      if (c >= 0) problem_.AddCount(c, row_entries_[e].count);
    }
    if (charge >= 0 && electron_count_[i] != 0) problem_.AddCount(charge, electron_count_[i]);
  }
  problem_built_ = true;
  problem_revision_ = system_revision_;
  problem_mode_ = condition_mode_;
  problem_charge_ = charge_column_;
  problem_columns_ = solver_column_;
  problem_may_form_.assign(may_form_.begin() + 1, may_form_.begin() + n + 1);
  problem_forced_.assign(forced_input_.begin() + 1, forced_input_.begin() + n + 1);
  problem_species_of_.assign(species_of_.begin(), species_of_.begin() + n + 1);
  problem_phase_of_.assign(phase_of_.begin(), phase_of_.begin() + n + 1);
}

bool KernelCore::SolveEstimate() {
  // The estimation stage's conditions, all substances as one range summing to P with
  // their fractions in the input's element ratios, are those of one ideal mixture: the
  // element-potential method finds its potentials whatever the start.
  const int n = substance_count_;
  const int electron = electron_seen_ ? electron_index_ : 0;
  estimate_solution_ = nullptr;
  PotentialProblem& problem = estimate_problem_;
  solver_column_.assign(static_cast<size_t>(column_count_ + 1), -1);
  int columns = 0;
  for (int c = 1; c <= column_count_; ++c)
    if (element_total_[c] >= kTiny) solver_column_[c] = columns++;
  if (columns == 0) return false;
  // The species are the active substances but the electron, in one phase.
  bool kept = estimate_revision_ == system_revision_ &&
              static_cast<size_t>(columns) == estimate_columns_.size();
  for (int c = 1; c <= column_count_ && kept; ++c)
    kept = solver_column_[c] < 0 || estimate_columns_[static_cast<size_t>(solver_column_[c])] == c;
  // Substances of several slots are several phases in the last solve: this solution is
  // then only its start and needs no last polishing step.
  int first_slot = 0;
  bool one_slot = true;
  int species = 0;
  const int kept_species = static_cast<int>(estimate_substances_.size());
  for (int i = 1; i <= n; ++i) {
    const bool active = status_[i] != 0 && i != electron;
    species_of_[i] = active ? species : -1;
    phase_of_[i] = active ? 0 : -1;
    if (!active) continue;
    if (first_slot == 0) first_slot = slot_[i];
    one_slot &= slot_[i] == first_slot;
    kept = kept && species < kept_species &&
           estimate_substances_[static_cast<size_t>(species)] == i;
    ++species;
  }
  kept = kept && species == kept_species;
  const long double ln_p = LnPressure(p_);
  if (kept) {
    // The same system with the same species: only the factors and totals are new.
    for (int s = 0; s < species; ++s)
      problem.LnFactor[static_cast<size_t>(s)] =
          EstimateLnFactor(estimate_substances_[static_cast<size_t>(s)], ln_p);
  } else {
    problem.Clear(columns);
    const int phase = problem.AddPhase(false);
    estimate_revision_ = system_revision_;
    estimate_columns_.resize(static_cast<size_t>(columns));
    for (int c = 1; c <= column_count_; ++c)
      if (solver_column_[c] >= 0) estimate_columns_[static_cast<size_t>(solver_column_[c])] = c;
    estimate_substances_.clear();
    for (int i = 1; i <= n; ++i) {
      if (species_of_[i] < 0) continue;
      problem.AddSpecies(phase, EstimateLnFactor(i, ln_p));
      estimate_substances_.push_back(i);
      for (int e = row_begin_[i]; e < row_begin_[i + 1]; ++e) {
        const int c = solver_column_[row_entries_[e].column];
        if (c >= 0) problem.AddCount(c, row_entries_[e].count);
      }
    }
  }
  for (int c = 1; c <= column_count_; ++c)
    if (solver_column_[c] >= 0) problem.Totals[solver_column_[c]] = element_total_[c];
  std::vector<long double>& lambda = estimate_lambda_;
  std::vector<long double>& moles = estimate_moles_;
  lambda.assign(static_cast<size_t>(columns), 0);
  moles.assign(1, 0);
  for (int c = 1; c <= column_count_; ++c)
    if (solver_column_[c] >= 0) {
      lambda[solver_column_[c]] = potential_[c];
      moles[0] += element_total_[c];
    }
  // The potentials of a linear program on the feed are far closer than any fixed start.
  EstimateFromFeed(problem, lambda, moles);
  const PotentialSolution& solution = solver_.Solve(problem, lambda, moles, one_slot);
  result_.NewtonSteps += solution.NewtonSteps;
  if (!solution.Converged) return false;
  for (int c = 1; c <= column_count_; ++c)
    if (solver_column_[c] >= 0) potential_[c] = solution.Lambda[solver_column_[c]];
  estimate_solution_ = &solution;
  return true;
}

bool KernelCore::AtEstimateSolution() const {
  if (!estimate_solution_) return false;
  for (int c = 1; c <= column_count_; ++c)
    if (element_total_[c] >= kTiny &&
        potential_[c] != estimate_solution_->Lambda[static_cast<size_t>(solver_column_[c])])
      return false;
  return true;
}

bool KernelCore::IsEstimateMixture(long double pressure) {
  // The species and phases of the estimate's problem are still those SolveEstimate gave
  // the substances; BuildProblem would build the same problem when the substances that
  // may form are those species, uncharged, in one slot at its pressure, with the same
  // factors.
  const std::vector<long double>& factor = estimate_problem_.LnFactor;
  const long double ln_pressure = LnPressure(pressure);
  int slot = 0;
  int s = 0;
  for (int i = 1; i <= substance_count_; ++i) {
    if (!may_form_[i]) {
      if (species_of_[i] >= 0) return false;
      continue;
    }
    if (species_of_[i] != s || electron_count_[i] != 0) return false;
    if (slot == 0) slot = slot_[i];
    // A slot held at constant volume is a different problem from the estimate's mixture.
    if (slot_[i] != slot || (forced_input_[i] && slot > 2) || slot == condition_mode_) return false;
    long double ln_factor = ln_k_[i] - (forced_input_[i] ? 0 : ln_gamma_[i]);
    if (slot <= 2 && pressure != 1) ln_factor -= ln_pressure;
    if (!std::isfinite(ln_factor) || ln_factor != factor[static_cast<size_t>(s)]) return false;
    ++s;
  }
  if (static_cast<size_t>(s) != factor.size()) return false;
  charge_column_ = false;
  phase_target_.assign(1, slot <= 2 ? pressure : 1);
  return true;
}

bool KernelCore::SolveEquilibrium(EquilibriumStart start) {
  const int n = substance_count_;
  // In a volume mode the other gas slot stands at the pressure found, which the solution
  // itself sets: a few rounds until it no longer moves.
  const int volume_slot = condition_mode_ == cmConstantPressure ? 0 : condition_mode_;
  bool other_gas = false;
  if (volume_slot > 0)
    for (int i = 1; i <= n; ++i)
      other_gas |= may_form_[i] && slot_[i] <= 2 && slot_[i] != volume_slot;
  long double pressure = p_;
  const PotentialProblem* problem = &problem_;
  const PotentialSolution* solution = nullptr;
  for (int round = 0; round < 50; ++round) {
    if (round == 0 && start == EquilibriumStart::Stages && AtEstimateSolution() &&
        IsEstimateMixture(pressure)) {
      // The system is the estimate's one mixture, whose solution the stages kept.
      problem = &estimate_problem_;
      solution = estimate_solution_;
      break;
    }
    if (!BuildProblem(pressure)) {
      FailEquilibrium("No equilibrium found: a Gibbs energy or activity coefficient is out of range");
      return false;
    }
    bool judged = false;  // the start is the one the solver judged last
    if (round == 0) {
      judged = PrepareStart(start);
    } else {
      // The round before, at the pressure before, is closer than any estimate.
      start_lambda_.assign(solution->Lambda.begin(), solution->Lambda.end());
      start_moles_.assign(solution->PhaseMoles.begin(), solution->PhaseMoles.end());
    }
    estimate_solution_ = nullptr;
    // From any start but the feed's, the feed's comes before the slow last resort.
    const bool feed = round > 0 || start == EquilibriumStart::Feed;
    solution = judged ? &solver_.SolveJudged(problem_, start_lambda_, start_moles_, feed)
                      : &solver_.Solve(problem_, start_lambda_, start_moles_, true, feed);
    result_.NewtonSteps += solution->NewtonSteps;
    if (!solution->Converged && !feed) {
      PrepareStart(EquilibriumStart::Feed);
      solution = &solver_.Solve(problem_, start_lambda_, start_moles_);
      result_.NewtonSteps += solution->NewtonSteps;
    }
    if (!solution->Converged) {
      FailEquilibrium("No equilibrium found: " + solution->Failure);
      return false;
    }
    if (!other_gas) break;
    long double gas = 0;  // [mol] in the volume slot
    for (int i = 1; i <= n; ++i)
      if (species_of_[i] >= 0 && slot_[i] == volume_slot) gas += solution->Moles[species_of_[i]];
    const long double found = gas * kKernelGasConstant * t_ / (kPascalPerBar * target_volume_);
    if (!(found > 0) || std::fabs(found / pressure - 1) < 1e-15L) break;
    pressure = found;
  }
  PublishSolution(*problem, *solution);
  return VerifyEquilibrium(*problem);
}

bool KernelCore::PrepareStart(EquilibriumStart start) {
  const int n = substance_count_;
  std::vector<long double>& lambda = start_lambda_;
  std::vector<long double>& moles = start_moles_;
  moles.assign(static_cast<size_t>(problem_.PhaseCount()), 0);
  if (start == EquilibriumStart::Feed) {
    // Nothing is known of the solution: the linear program on the feed, or the
    // solver's own fallback from nowhere where it finds none.
    if (!EstimateFromFeed(problem_, lambda, moles)) {
      lambda.assign(static_cast<size_t>(problem_.Columns), 0);
      moles.assign(static_cast<size_t>(problem_.PhaseCount()), 0);
    }
    return false;
  }
  lambda.assign(static_cast<size_t>(problem_.Columns), 0);
  for (int c = 1; c <= column_count_; ++c)
    if (solver_column_[c] >= 0) lambda[solver_column_[c]] = potential_[c];
  if (charge_column_) lambda.back() = charge_potential_;
  std::vector<long double>& species = start_species_;
  species.assign(static_cast<size_t>(problem_.SpeciesCount()), 0);
  // A phase's species follow one another: its amount is summed in a register, in the
  // same order, and stored when the next phase begins.
  int phase = -1;
  long double phase_moles = 0;
  for (int i = 1; i <= n; ++i) {
    if (species_of_[i] < 0) continue;
    const long double reacting = MolesInReaction(i);
    if (!(reacting > 0)) continue;
    species[species_of_[i]] = reacting;
    if (phase_of_[i] != phase) {
      if (phase >= 0) moles[phase] = phase_moles;
      phase = phase_of_[i];
      phase_moles = moles[phase];
    }
    phase_moles += reacting;
  }
  if (phase >= 0) moles[phase] = phase_moles;
  if (charge_column_) BalanceColumn(problem_, problem_.Columns - 1, lambda, moles);
  if (start == EquilibriumStart::Stages) {
    // Stages that ended far from the equilibrium (they meet their own conditions, not
    // these) start it worse than the feed does.
    const long double far = solver_.StartResidual(problem_, lambda, moles);
    if (far > kFarStart && EstimateFromFeed(problem_, near_lambda_, near_moles_) &&
        solver_.StartResidual(problem_, near_lambda_, near_moles_) < far) {
      lambda.swap(near_lambda_);
      moles.swap(near_moles_);
    }
    return false;
  }
  // The neighbouring solution's amounts give the closer start after a change of
  // temperature or pressure, its potentials or the feed's linear program after a large
  // change of the input: the start that meets the conditions best.
  std::vector<long double>& near_lambda = near_lambda_;
  std::vector<long double>& near_moles = near_moles_;
  near_lambda.assign(lambda.begin(), lambda.end());
  near_moles.assign(moles.begin(), moles.end());
  long double near = INFINITY;
  if (EstimateFromAmounts(problem_, species, near_lambda, near_moles))
    near = solver_.StartResidual(problem_, near_lambda, near_moles);
  if (near <= kCloseStart) {
    lambda.swap(near_lambda);
    moles.swap(near_moles);
    return true;
  }
  long double best = solver_.StartResidual(problem_, lambda, moles);
  if (near < best) {
    best = near;
    lambda.assign(near_lambda.begin(), near_lambda.end());
    moles.assign(near_moles.begin(), near_moles.end());
  }
  if (best > kCloseStart && EstimateFromFeed(problem_, near_lambda, near_moles) &&
      solver_.StartResidual(problem_, near_lambda, near_moles) < best) {
    lambda.swap(near_lambda);
    moles.swap(near_moles);
  }
  return false;
}

void KernelCore::PublishSolution(const PotentialProblem& problem,
                                 const PotentialSolution& solution) {
  const int n = substance_count_;
  for (int c = 1; c <= column_count_; ++c)
    if (solver_column_[c] >= 0) potential_[c] = solution.Lambda[solver_column_[c]];
  charge_potential_ = charge_column_ ? solution.Lambda.back() : 0;
  const long double rt = kKernelGasConstant * t_;
  long double volume_gas = 0;  // [mol]
  // Through local pointers, as the check does.
  const int *const species_of = species_of_.data(), *const phase_of = phase_of_.data();
  const unsigned char* const forced_input = forced_input_.data();
  unsigned char* const forced = forced_.data();
  long double *const x_of = x_.data(), *const moles = moles_.data(), *const norm = norm_.data();
  const long double* const gamma = gamma_.data();
  int* const status = status_.data();
  const unsigned char* const fixed = problem.FixedVolume.data();
  const long double* const target = phase_target_.data();
  const long double *const fraction = solution.Fraction.data(),
                    *const species_moles = solution.Moles.data(),
                    *const phase_moles = solution.PhaseMoles.data();
  for (int i = 1; i <= n; ++i) {
    const int s = species_of[i];
    forced[i] = forced_input[i];
    if (s < 0) {
      x_of[i] = 0;
      moles[i] = 0;
      continue;
    }
    const int phase = phase_of[i];
    if (forced_input[i]) SetGamma(i, kOne);
    const long double x = fraction[s];
    // The activity (a gas's fugacity [bar]) from the mole fraction, or from the amount in
    // the volume slot.
    const long double activity = fixed[phase]
                                     ? x * gamma[i] * rt / (kPascalPerBar * target_volume_)
                                     : x * gamma[i] * target[phase];
    norm[i] = 1;
    // A coefficient of 1 divides nothing: the 80-bit division is slow.
    x_of[i] = gamma[i] == 1 ? activity : activity / gamma[i];
    moles[i] = species_moles[s];
    status[i] = phase_moles[phase] > 0 ? 1 : -1;
    if (fixed[phase]) volume_gas += moles[i];
  }
  if (fraction_below_one_)
    for (int i = 1; i <= n; ++i) moles_[i] += InputAside(i);

  SumPhases();
  totals_.TotalsValid = false;

  if (condition_mode_ != cmConstantPressure && volume_gas > 0) {
    closure_target_ = volume_gas * rt / (kPascalPerBar * target_volume_);
    ApplyFoundPressure();
  }
}

// Every success passes this check, so being fast must not make it less strict. The double
// pass accepts a condition only with half its tolerance to spare after a bound on its own
// rounding and the long double pass's; a value beyond double's normal range, or any doubt,
// leaves the answer to the long double pass, which alone says why a result fails.
bool KernelCore::VerifyEquilibrium(const PotentialProblem& problem) {
  return CheckEquilibrium(problem, check_fast_) || CheckEquilibrium(problem, check_exact_);
}

template <typename Real>
bool KernelCore::CheckEquilibrium(const PotentialProblem& problem, CheckStorage<Real>& storage) {
  constexpr bool kFast = std::is_same_v<Real, double>;
  constexpr Real kBalance =
      kFast ? 0.5 * static_cast<double>(kBalanceTolerance) : kBalanceTolerance;
  constexpr Real kCondition =
      kFast ? 0.5 * static_cast<double>(kConditionTolerance) : kConditionTolerance;
  const int n = substance_count_;
  // The double pass's rounding: a sum's terms, converted from long double and multiplied,
  // and the sum itself are off by a few units of 2^-53 times the magnitudes summed, for
  // sums of up to every substance or column; eight units per term leave room.
  const double unit = (n + column_count_ + 16) * 0x1p-50,
               row_unit = (column_count_ + 16) * 0x1p-50;  // over a substance's elements
  // What a value below double's normal range may lose on the way, with room.
  constexpr double kFloor = 1e-290;
  constexpr double kNormal = std::numeric_limits<double>::min();
  auto plain = [](double v) { return std::fabs(v) >= 1e-280 && std::fabs(v) <= 1e280; };

  const long double *const moles = moles_.data(), *const input = input_moles_.data(),
                    *const fraction = reacting_fraction_.data();
  storage.reacting.resize(static_cast<size_t>(n + 1));
  Real* const reacting = storage.reacting.data();
  double* reacting_error = nullptr;
  if constexpr (kFast) {
    storage.reacting_error.resize(static_cast<size_t>(n + 1));
    reacting_error = storage.reacting_error.data();
  }
  // A fraction is 1 or NaN unless one is below 1: then the part held back is 0 exactly
  // (or NaN in both passes).
  const double held_back = fraction_below_one_ ? 1 : 0;
  for (int i = 1; i <= n; ++i) {
    const Real m = static_cast<Real>(moles[i]), in = static_cast<Real>(input[i]);
    const Real r = m - (1 - static_cast<Real>(fraction[i])) * in;
    reacting[i] = r;
    if constexpr (kFast) {
      reacting_error[i] = unit * (std::fabs(m) + held_back * std::fabs(in)) + kFloor;
      if (!(r - reacting_error[i] >= -kBalance * std::max(1.0, in))) return false;
    } else if (r < -kBalanceTolerance * std::max(1.0L, in)) {
      FailEquilibrium("Result not in equilibrium: the amount of " + labels_[i] + " is negative (" +
                      Size(moles_[i]) + " mol)");
      return false;
    }
  }
  for (int c = 1; c <= column_count_; ++c) {
    if (solver_column_[c] < 0) continue;
    Real held = 0;
    double bound = 0;
    for (int k = column_begin_[c]; k < column_begin_[c + 1]; ++k) {
      const ColumnEntry& entry = column_entries_[k];
      held += static_cast<Real>(entry.count) * reacting[entry.substance];
      if constexpr (kFast)
        bound += std::fabs(static_cast<double>(entry.count)) * reacting_error[entry.substance];
    }
    const Real total = static_cast<Real>(element_total_[c]);
    const Real off = std::fabs(held / total - 1);
    if constexpr (kFast) {
      if (!(off + (2 * bound + unit * std::fabs(held)) / std::fabs(total) + unit <= kBalance))
        return false;
    } else if (!(off <= kBalanceTolerance)) {
      FailEquilibrium("Result not in equilibrium: the balance of " + ColumnLabel(c) +
                      " is off by " + Size(off) + " of its input");
      return false;
    }
  }
  const long double* const electrons = electron_count_.data();
  if (charge_column_) {
    const Real total = static_cast<Real>(charge_total_);
    Real held = 0, scale = std::fabs(total);
    double bound = 0;
    for (int i = 1; i <= n; ++i) {
      const Real e = static_cast<Real>(electrons[i]);
      held += e * reacting[i];
      scale += std::fabs(e * reacting[i]);
      if constexpr (kFast) bound += std::fabs(e) * reacting_error[i];
    }
    if constexpr (kFast) {
      if (!(std::fabs(held - total) + 2 * bound + unit * scale <= kBalance * scale)) return false;
    } else if (!(std::fabs(held - total) <= kBalanceTolerance * scale + 1e-300L)) {
      FailEquilibrium("Result not in equilibrium: the charge balance is off by " +
                      Size(held - total) + " mol of electrons");
      return false;
    }
  }

  // Activities from the potentials, and per phase the closure: present sums of a /
  // (gamma target) are 1, absent ones at most 1. The loops read through local pointers:
  // a store of a byte could otherwise be any member, and each would be read again.
  const size_t phases = phase_target_.size();
  storage.closure.assign(phases, 0);
  storage.amount.assign(phases, 0);
  storage.present.assign(phases, 0);
  Real* const closure = storage.closure.data();
  Real* const amount = storage.amount.data();
  unsigned char* const present = storage.present.data();
  double *closure_error = nullptr, *amount_error = nullptr;
  const unsigned char* const fixed = problem.FixedVolume.data();
  const long double* const target = phase_target_.data();
  const int* const species_of = species_of_.data();
  const int* const phase_of = phase_of_.data();
  const long double *const x = x_.data(), *const gamma = gamma_.data(), *const norm = norm_.data();
  const long double* const ln_k = ln_k_.data();
  const int* const row_begin = row_begin_.data();
  const RowEntry* const row = row_entries_.data();
  const int* const column = solver_column_.data();
  std::array<Real, kMaxElementCount> potential;
  for (int c = 0; c <= column_count_; ++c) potential[c] = static_cast<Real>(potential_[c]);
  const Real charge_potential = static_cast<Real>(charge_column_ ? charge_potential_ : 0);
  const Real rt = static_cast<Real>(kKernelGasConstant * t_);
  const Real volume = static_cast<Real>(target_volume_), pascal_per_bar = kPascalPerBar;
  // Per substance the exponent of its activity; in the double pass then the activity, and
  // a bound on its rounding relative to it.
  storage.exponent.resize(static_cast<size_t>(n + 1));
  Real* const exponent = storage.exponent.data();
  double* exponent_error = nullptr;
  if constexpr (kFast) {
    storage.closure_error.assign(phases, 0);
    storage.amount_error.assign(phases, 0);
    storage.exponent_error.resize(static_cast<size_t>(n + 1));
    closure_error = storage.closure_error.data();
    amount_error = storage.amount_error.data();
    exponent_error = storage.exponent_error.data();
  }
  for (int i = 1; i <= n; ++i) {
    if (species_of[i] < 0) {
      exponent[i] = 0;
      continue;
    }
    const Real base = static_cast<Real>(ln_k[i]),
               charged = charge_potential != 0 ? static_cast<Real>(electrons[i]) * charge_potential : 0;
    Real l = base + charged;
    double size = 0;  // the magnitudes summed
    if constexpr (kFast) size = std::fabs(base) + std::fabs(charged);
    for (int e = row_begin[i]; e < row_begin[i + 1]; ++e) {
      if (column[row[e].column] < 0) continue;
      const Real term = static_cast<Real>(row[e].count) * potential[row[e].column];
      l += term;
      if constexpr (kFast) size += std::fabs(term);
    }
    exponent[i] = l;
    if constexpr (kFast) {
      if (!(l > -650 && l < 650)) return false;
      // exp of l and of the long double pass's l differ by their difference, and each by
      // the exponential's two units.
      exponent_error[i] = 2 * row_unit * (size + 1 + std::fabs(l));
    }
  }
  if constexpr (kFast) FastExpInPlace(exponent + 1, n);
  // Per substance of a mixture its a / (gamma target).
  storage.share.resize(static_cast<size_t>(n + 1));
  Real* const share = storage.share.data();
  for (int i = 1; i <= n; ++i) {
    if (species_of[i] < 0) continue;
    Real expected;
    if constexpr (kFast)
      expected = exponent[i];
    else
      expected = exponent[i] < -11000 ? 0 : ExpOf(exponent[i]);
    const Real x_i = static_cast<Real>(x[i]), gamma_i = static_cast<Real>(gamma[i]),
               norm_i = static_cast<Real>(norm[i]), xg = x_i * gamma_i, found = xg * norm_i;
    if constexpr (kFast) {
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
      if constexpr (kFast) {
        if (!(plain(volume) && plain(found * volume * pascal_per_bar) && plain(gamma_i * rt) &&
              plain(filling) &&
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
    if constexpr (kFast) {
      if (!plain(gamma_i * phase_target)) return false;
      closure_error[p] += unit * std::fabs(share[i]) + kFloor;
      amount_error[p] += reacting_error[i];
    }
  }
  // Amounts in a present mixture: its amount times a / (gamma target).
  for (int i = 1; i <= n; ++i) {
    const int p = phase_of[i];
    if (p < 0 || fixed[p] || !present[p]) continue;
    const Real expected = amount[p] * share[i] / closure[p];
    if constexpr (kFast) {
      // Twice the first-order error of the amount, the share and the closure.
      const double a = amount[p], c = closure[p], s = std::fabs(share[i]);
      const double amount_bound = 2 * amount_error[p], closure_bound = 2 * closure_error[p];
      const double spread = 2 * (s * amount_bound + a * (unit * s + kFloor) +
                                 std::fabs(expected) * closure_bound) / c;
      if (!(c >= 0.5 && closure_bound <= 1e-3 * c && amount_bound <= 0.5 * a &&
            std::fabs(reacting[i] - expected) + reacting_error[i] + spread +
                    unit * std::fabs(expected) <=
                kCondition * a))
        return false;
    } else if (!(std::fabs(reacting[i] - expected) <= kConditionTolerance * amount[p])) {
      FailEquilibrium("Result not in equilibrium: the amount of " + labels_[i] +
                      " does not follow its activity");
      return false;
    }
  }
  for (size_t p = 0; p < phases; ++p) {
    if (problem.FixedVolume[p]) continue;
    if constexpr (kFast) {
      const double bound = 2 * closure_error[p];
      if (!(present[p] ? std::fabs(closure[p] - 1) + bound <= kCondition
                       : closure[p] + bound <= 1 + kCondition))
        return false;
      continue;
    }
    const bool off = present[p] ? !(std::fabs(closure[p] - 1) <= kConditionTolerance)
                                : !(closure[p] <= 1 + kConditionTolerance);
    if (!off) continue;
    std::string who;
    for (int i = 1; i <= n && who.empty(); ++i)
      if (phase_of_[i] == static_cast<int>(p)) who = labels_[i];
    FailEquilibrium("Result not in equilibrium: the phase of " + who + " sums to " +
                    Size(closure[p]) + (present[p] ? " instead of 1" : ", above 1, but is absent"));
    return false;
  }
  return true;
}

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
