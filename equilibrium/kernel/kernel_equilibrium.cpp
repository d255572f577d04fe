// The equilibrium conditions. The stages leave an estimate; the element-potential method
// brings it to the equilibrium of every substance that may form (gas slots and condensed
// solutions as ideal mixtures with the given coefficients, forced condensed substances
// as pure phases, the charge conserved), and the result is checked before it is called
// a success.
#include <algorithm>
#include <array>
#include <cmath>

#include "common/data/physical_constants.h"
#include "equilibrium/kernel/kernel_core.h"

namespace kelmor {

namespace {

constexpr long double kTiny = 1e-23L;  // [mol]
// A start whose residuals are below this is taken without looking for a better one.
constexpr long double kCloseStart = 1e-2L;
// The stages' start is compared with the feed's where its residuals exceed this.
constexpr long double kFarStart = 0.1L;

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

}  // namespace kelmor
