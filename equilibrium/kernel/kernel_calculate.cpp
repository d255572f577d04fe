// The control flow of a calculation: element columns and totals, reference element,
// equilibrium constants, estimation, passes of screening and exact stage, the forced
// substances, the auto correction and the last checks.
#include <algorithm>
#include <cmath>

#include "common/data/text_tools.h"
#include "equilibrium/kernel/kernel_core.h"

namespace kelmor {

namespace {

constexpr long double kTiny = 1e-23L;  // [mol]
constexpr int kForcedPasses = 64;

// "a, b, " -> "a, b " (the comma of the last separator goes, its blank stays).
std::string DropLastComma(std::string list) {
  const size_t at = list.rfind(", ");
  if (at != std::string::npos) list.erase(at, 1);
  return list;
}

}  // namespace

// Decides whether the system still has the structure of the last calculation. The automatic
// selection, the element matrix and the shift weights each remember the revision they were built
// for, so raising it here is what makes them rebuild. Amounts are not compared.
void KernelCore::CountSystemRevision() {
  const int n = substance_count_;
  // An element table changed since the reset changes the columns as well.
  bool changed = system_changed_ || n != listed_count_ ||
                 counted_auto_select_ != kernel_.AutoSelectElements ||
                 elements_.Revision() != symbols_revision_;
  for (int i = 1; i <= n; ++i) {
    // Bit 1 is any nonzero status, 2 forced, 4 an electron that may form: a forced substance of
    // status 1 gives 3. A status that went from 1 to -1 keeps its bit, so it does not count as a
    // change.
    const unsigned char switches = (status_[i] != 0 ? 1 : 0) | (forced_[i] ? 2 : 0) |
                                   (i == electron_index_ && electron_may_form_ ? 4 : 0);
    // No early exit at the first difference, because the stored switches of every substance must
    // be brought up to date for the next comparison.
    changed |= switches_[i] != switches;
    switches_[i] = switches;
  }
  system_changed_ = false;
  listed_count_ = n;
  counted_auto_select_ = kernel_.AutoSelectElements;
  if (changed) {
    ++system_revision_;
    system_charged_ = false;
    for (int i = 1; i <= n; ++i) system_charged_ |= electron_count_[i] != 0;
  }
}

void KernelCore::SelectElementsAutomatically() {
  kernel_.ElementsAutoSelected = false;
  // The notes are worked out once per revision and replayed below, which sets the flags and gives
  // the messages again in each calculation.
  if (selection_revision_ != system_revision_) {
    selection_revision_ = system_revision_;
    selection_notes_.clear();
    std::array<int, kMaxElementCount> first_carrier{};
    // Walking from the last substance down lets lower indices overwrite higher ones, so the note
    // names the first substance that contains the element.
    for (int i = substance_count_; i >= 1; --i)
      for (int e = composition_begin_[i]; e < composition_begin_[i + 1]; ++e)
        if (composition_[e].count > 0) first_carrier[composition_[e].element] = i;
    const int last = std::min(elements_.LastElementIndex(), kMaxElementCount - 1);
    for (int k = 0; k <= last; ++k)
      if (!element_flags_[k] && first_carrier[k] != 0)
        selection_notes_.emplace_back(k, Symbol(k) + " is selected, because " +
                                             labels_[first_carrier[k]]);
  }
  // The caller took the notes before: one allocation instead of one per doubling.
  result_.Notes.reserve(result_.Notes.size() + selection_notes_.size());
  for (const auto& [k, text] : selection_notes_) {
    element_flags_[k] = 1;
    Note(mlDetail, emElementSelected, text);
    kernel_.ElementsAutoSelected = true;
  }
}

void KernelCore::BuildColumns() {
  const int n = substance_count_;
  // Calculate set column_count_ to 0 before this call, so the count is restored from the copy made
  // at the last build, together with the row starts (1 to n and the end mark n + 1).
  if (columns_revision_ == system_revision_) {
    // The element matrix of this system stands; only the totals follow the input.
    column_count_ = built_column_count_;
    std::copy_n(built_row_begin_.begin(), n + 2, row_begin_.begin());
  } else {
    BuildElementMatrix();
  }
  for (int c = 1; c <= column_count_; ++c) {
    long double total = 0;
    for (int k = column_begin_[c]; k < column_begin_[c + 1]; ++k) {
      ColumnEntry& entry = column_entries_[k];
      StoreZero(entry.share);
      // Only positive counts feed a total: 2 mol of a substance with count 3 add 6, while a
      // negative count, as a charge may have, adds nothing.
      if (entry.count > 0) total += entry.count * reacting_moles_[entry.substance];
    }
    element_total_[c] = total;
  }
  potential_columns_ = std::max(potential_columns_, column_count_);

  // Weights of the common shift of the phase closure: the atoms of a substance in the
  // columns that have a total. Few distinct values; the closure needs one exp per value.
  std::array<unsigned char, kMaxElementCount> weighted{};
  for (int c = 1; c <= column_count_; ++c) weighted[c] = element_total_[c] > 0 ? 1 : 0;
  // The weights depend on the totals as well as on the structure: an element whose total goes from
  // zero to positive needs new weights although the revision stands.
  if (weights_revision_ != system_revision_ || weighted != weighted_columns_) {
    weights_revision_ = system_revision_;
    weighted_columns_ = weighted;
    BuildShiftWeights();
  }

  std::string absent;
  for (int c = 1; c <= column_count_; ++c) {
    if (element_total_[c] < zero_limit_) {
      absent += Symbol(column_element_[c]) + ", ";
      potential_[c] = 0;
    }
  }
  if (!absent.empty())
    Note(mlInformation, emNoValues, "No values for :" + DropLastComma(absent));
}

// Stores the element matrix twice, by substance and by column, both as packed entries with start
// indices. Each row entry keeps the position of its twin in the column list, so code walking a row
// can reach the column's copy without a search. Columns are numbered from 1 in the order of the
// element table.
void KernelCore::BuildElementMatrix() {
  const int n = substance_count_;
  const int last = std::min(elements_.LastElementIndex(), kMaxElementCount - 1);
  std::array<int, kMaxElementCount> column_of{};
  column_count_ = 0;
  for (int k = 1; k <= last; ++k) {
    if (!element_flags_[k]) continue;
    const int c = ++column_count_;
    column_of[k] = c;
    column_element_[c] = k;
  }

  // Rows in ascending column order, then the same entries by column.
  row_entries_.clear();
  std::array<int, kMaxElementCount + 1> per_column{};
  for (int i = 1; i <= n; ++i) {
    row_begin_[i] = static_cast<int>(row_entries_.size());
    for (int e = composition_begin_[i]; e < composition_begin_[i + 1]; ++e) {
      const int c = column_of[composition_[e].element];
      // Column 0 means the element is not selected; its entries stay out of both lists.
      if (c == 0) continue;
      // A row holds a few entries: sorted as they come.
      RowEntry entry{c, composition_[e].count, 0};
      row_entries_.push_back(entry);
      size_t at = row_entries_.size() - 1;
      // Insertion sort within the row: columns arriving as 5, 2, 7 end as 2, 5, 7. The bound
      // row_begin_[i] keeps entries from moving into the row of the substance before.
      for (; at > static_cast<size_t>(row_begin_[i]) && row_entries_[at - 1].column > c; --at)
        row_entries_[at] = row_entries_[at - 1];
      row_entries_[at] = entry;
      ++per_column[c];
    }
  }
  row_begin_[n + 1] = static_cast<int>(row_entries_.size());
  // Running sums of the entry counts: columns with 3, 1 and 2 entries start at 0, 3 and 4, and the
  // end mark is 6.
  column_begin_[1] = 0;
  for (int c = 1; c <= column_count_; ++c) column_begin_[c + 1] = column_begin_[c] + per_column[c];
  column_entries_.resize(row_entries_.size());
  std::array<int, kMaxElementCount + 1> fill{};
  for (int c = 1; c <= column_count_; ++c) fill[c] = column_begin_[c];
  // Going through the substances in ascending order leaves each column sorted by substance index.
  for (int i = 1; i <= n; ++i) {
    for (int e = row_begin_[i]; e < row_begin_[i + 1]; ++e) {
      RowEntry& entry = row_entries_[e];
      entry.column_position = fill[entry.column]++;
      column_entries_[entry.column_position] = {i, entry.count, 0};
    }
  }
  by_name_.clear();  // sorted when the screening first needs it
  columns_revision_ = system_revision_;
  built_column_count_ = column_count_;
  std::copy_n(row_begin_.begin(), n + 2, built_row_begin_.begin());
}

// Gives each substance the index of its weight in a sorted list of distinct weights. Weights 3, 1,
// 3 become the list 1, 3 and the indices 1, 0, 1. potential_sum_ serves as scratch space, so its
// former content is lost.
void KernelCore::BuildShiftWeights() {
  const int n = substance_count_;
  shift_weights_.clear();
  for (int i = 1; i <= n; ++i) {
    long double weight = 0;
    for (int e = row_begin_[i]; e < row_begin_[i + 1]; ++e)
      if (element_total_[row_entries_[e].column] > 0) weight += row_entries_[e].count;
    potential_sum_[i] = weight;  // parked here until the weights are indexed
    shift_weights_.push_back(weight);
  }
  std::sort(shift_weights_.begin(), shift_weights_.end());
  shift_weights_.erase(std::unique(shift_weights_.begin(), shift_weights_.end()),
                       shift_weights_.end());
  for (int i = 1; i <= n; ++i)
    shift_weight_[i] = static_cast<int>(
        std::lower_bound(shift_weights_.begin(), shift_weights_.end(), potential_sum_[i]) -
        shift_weights_.begin());
  shift_factors_.resize(shift_weights_.size());
}

// Chooses the reference column, the one with the largest total, and checks that each element
// present has an active substance to carry it. The reference stays 0 when no total is large
// enough, which Calculate takes as no valid input. On equal totals the earlier column wins.
bool KernelCore::CheckCarriers() {
  reference_column_ = column_count_ >= 1 && element_total_[1] > kTiny ? 1 : 0;
  long double largest = column_count_ >= 1 ? element_total_[1] : 0;
  std::string impossible;
  for (int c = 1; c <= column_count_; ++c) {
    if (element_total_[c] > largest && element_total_[c] > zero_limit_) {
      largest = element_total_[c];
      reference_column_ = c;
    }
    bool carried = false;
    const bool none = element_total_[c] < kTiny;
    // For a present element the search ends at the first active carrier; for an absent one it must
    // run through the whole column, since every substance containing the element is switched off.
    for (int k = column_begin_[c]; k < column_begin_[c + 1] && (none || !carried); ++k) {
      const ColumnEntry& entry = column_entries_[k];
      if (entry.count <= 0) continue;
      if (none) SwitchOff(entry.substance);
      if (status_[entry.substance] > 0) carried = true;
    }
    if (carried) continue;
    const std::string symbol = Symbol(column_element_[c]);
    // An amount of the element exists but nothing may hold it, so no distribution can satisfy its
    // balance and the calculation stops before the estimation.
    if (element_total_[c] > kTiny) {
      const std::string text =
          "Error: Formation of substances containing " + symbol + " are disabled in system !";
      Note(mlError, emFormationDisabled, text);
      result_.Message = emFormationDisabled;
      result_.Reason = text;
      return false;
    }
    impossible += symbol + ", ";
  }
  if (!impossible.empty()) {
    // Removes the separator after the last symbol: "Na, Cl, " becomes "Na, Cl".
    impossible.erase(impossible.size() - 2);
    Note(
        mlDetail, emFormationImpossible,
        "Formation of substances containing { " + impossible + " } are not possible !");
  }
  return true;
}

void KernelCore::ApplyFoundPressure() {
  // The negated test also catches NaN, so the logarithm below gets a positive ratio's numerator.
  if (!(closure_target_ > 0)) closure_target_ = 1;
  // The stored gas G follows the pressure; the constants, taken at 1 bar, stay.
  const long double shift = kKernelGasConstant * t_ * std::log(closure_target_ / p_);
  // Adds R T ln(new / old) to the substances of the first two slots; a doubled pressure adds R T
  // ln 2. p_ may be replaced only afterwards, because the shift is measured from the old pressure.
  for (int i = 1; i <= phase_end_[2]; ++i) g_[i] += shift;
  p_ = closure_target_;
}

// With a single element column there are no potentials to balance against each other, so closing
// the phase sum is enough. retry_allowed is then left as the caller set it, which in the forced
// loop means no retry.
bool KernelCore::RunExactStageOnClosureSlot(bool& retry_allowed) {
  const int first = phase_end_[closure_slot_ - 1] + 1, last = phase_end_[closure_slot_];
  if (column_count_ > 1) {
    retry_allowed = true;
    return SolveExact(first, last, closure_target_);
  }
  return ClosePhaseSum(first, last, closure_target_);
}

KernelCore::PassResult KernelCore::RunMainPass() {
  ScreenSubstances();
  ChooseClosureSlot();
  bool retry_allowed = true;
  if (!RunExactStageOnClosureSlot(retry_allowed)) {
    // Stages that were cut are not retried; Calculate finishes them from the feed instead.
    if (!stages_cut_ && kernel_.Options.AutoCorrection && PrepareRetry()) return PassResult::Retry;
    return PassResult::Failed;
  }
  steps_text_ += "; 2: " + std::to_string(exact_steps_) + "(" + ApprFactorText() + ")";
  Note(mlDetail, emExactSearch, "Search for exact solution");
  return PassResult::Done;
}

// Done also when the passes ran out unconverged (forced_active_ stays set).
KernelCore::PassResult KernelCore::RunForcedLoop() {
  const int n = substance_count_;
  // The learned response belongs to an earlier pass of the stages and would mislead the first step
  // of this one.
  forced_steps_.Reset();
  forced_active_ = false;
  for (int i = 1; i <= n; ++i) {
    if (!forced_[i]) continue;
    if (status_[i] < 1)
      Note(
          mlInformation, emFormationForced,
          labels_[i] + "- formation may be inpossible in system." + " The formation is forced.");
    forced_active_ = true;
  }
  for (int pass = 0; forced_active_ && pass < kForcedPasses; ++pass) {
    forced_active_ = false;
    for (int i = 1; i <= n; ++i) {
      if (!forced_[i]) continue;
      const long double a = SubstanceActivity(i);
      // With a precision of 0.01, activities from 0.99 to 1.01 count as converged.
      if (a < 1 - precision_ || a > 1 + precision_) forced_active_ = true;
    }
    if (!forced_active_) break;

    // From here the flag means that at least one forced substance is left to step, no longer that
    // one is off its target.
    forced_active_ = false;
    std::vector<int>& members = forced_members_;
    std::vector<long double>& ln_gamma = forced_ln_gamma_;
    std::vector<long double>& ln_activity = forced_ln_activity_;
    members.clear();
    ln_gamma.clear();
    ln_activity.clear();
    for (int i = 1; i <= n; ++i) {
      if (!forced_[i]) continue;
      // The fraction is activity over gamma, so beyond this coefficient the phase has practically
      // no amount left and is released from forcing.
      if (gamma_[i] > 1e2048L) {
        forced_[i] = 0;
        status_[i] = -1;
      }
      if (x_[i] < 1e-308L) {
        forced_[i] = 0;
        // The last active carrier of an element is only marked with -1; switching it off would
        // leave that element's total with no substance to hold it.
        if (status_[i] != 0 && IsSoleActiveCarrier(i)) {
          status_[i] = -1;
        } else {
          SwitchOff(i);
        }
      }
      if (!forced_[i]) {
        SetGamma(i, kOne);
        continue;
      }
      members.push_back(i);
      ln_gamma.push_back(std::log(gamma_[i]));
      ln_activity.push_back(std::log(SubstanceActivity(i)));
      forced_active_ = true;
    }
    if (forced_active_) {
      // The steps are changes of ln gamma. On the first pass an activity of 0.5 gives +ln 2, so
      // gamma doubles. The new coefficients take effect through the exact stage that follows.
      const std::vector<long double> steps = forced_steps_.Step(members, ln_gamma, ln_activity);
      for (size_t k = 0; k < members.size(); ++k)
        SetGamma(members[k], std::exp(ln_gamma[k] + steps[k]));
    }
    // Every forced substance was released in this pass, so nothing is left to step.
    if (!forced_active_) break;

    bool retry_allowed = false;
    if (!RunExactStageOnClosureSlot(retry_allowed)) {
      if (!stages_cut_ && retry_allowed && kernel_.Options.AutoCorrection && PrepareRetry())
        return PassResult::Retry;
      return PassResult::Failed;
    }
    if (StageBudgetSpent()) return PassResult::Failed;
  }
  return PassResult::Done;
}

// Releases forced substances that cannot hold their place, and returns true when the forced loop
// should run again. The flag is cleared first, even if nothing needs correcting, which limits a
// calculation to one correction.
bool KernelCore::CorrectForcedSubstances() {
  auto_corr_active_ = false;
  bool high = false;
  for (int i = 1; i <= substance_count_; ++i)
    if (forced_[i] && SubstanceActivity(i) > 1.1L) high = true;
  if (!high) {
    Note(mlDetail, emAutoCorrectionNotNeeded, "auto correcture is not necessary");
    return false;
  }
  for (int i = 1; i <= substance_count_; ++i) {
    if (!forced_[i]) continue;
    // Candidates have practically no amount or an activity under half its target; those near 1
    // stay forced.
    if (moles_[i] < kTiny || SubstanceActivity(i) < 0.5L) {
      if (IsSoleActiveCarrier(i)) continue;  // its elements would vanish
      forced_[i] = 0;
      SwitchOff(i);
      SetGamma(i, 0);
    }
  }
  Note(mlDetail, emAutoCorrection, "Check for auto correcture");
  return true;
}

const TEqlResult& KernelCore::Finish(TEqlStatus status) {
  result_.Status = status;
  if (status == TEqlStatus::Success) {
    // A success can follow a recorded message: the path without a reference column calls
    // NoValidInput first, and its text must not remain here.
    result_.Message = emNone;
    result_.Reason.clear();
  } else if (break_set_) {
    // Failures without a break (error 1220 at the start, no valid input) gave their
    // message and text already.
    if (break_message_ != emNone) result_.Message = break_message_;
    result_.Reason = break_reason_;
  }
  result_.EstimateSteps = estimate_steps_;
  result_.ExactSteps = exact_steps_;
  result_.PhaseSteps = max_phase_steps_;
  // Marks how many notes belong to this calculation. With 5 at this point and 2 more from later
  // input, BeginCalculation drops the first 5 and keeps the 2.
  calculated_notes_ = result_.Notes.size();
  return result_;
}

void KernelCore::BeginCalculation() {
  ClearLeftovers();
  CountSystemRevision();
  forced_active_ = false;
  stages_cut_ = false;
  stage_work_ = 0;
  dominant_.fill(0);
  auto_corr_active_ = kernel_.Options.AutoCorrection;
  first_retry_ = true;
  quiet_ = false;
  phase_steps_ = estimate_steps_ = exact_steps_ = 0;
  max_phase_steps_ = 0;
  // Notes of the input given since the last calculation stay in front of the new ones;
  // those of an earlier calculation that nobody took go.
  std::vector<MessageNote> notes = std::move(result_.Notes);
  notes.erase(notes.begin(), notes.begin() + static_cast<std::ptrdiff_t>(calculated_notes_));
  // Resetting the result would also discard the input's notes, so they are moved out before and
  // put back after.
  result_ = {};
  result_.Notes = std::move(notes);
  break_message_ = emNone;
  break_set_ = false;
  estimate_solution_ = nullptr;
  phase_end_[0] = 0;
  // Slot p holds substances phase_end_[p - 1] + 1 to phase_end_[p]. Counts 4, 0, 3 give the ends
  // 4, 4, 7, so an empty slot is an empty range.
  for (int p = 1; p <= kPhaseSlotCount; ++p) phase_end_[p] = phase_end_[p - 1] + phase_count_[p];
}

void KernelCore::NoValidInput() {
  Note(mlWarning, emNoValidInput, "No (valid) Input Values");
  result_.Message = emNoValidInput;
  result_.Reason = "No (valid) Input Values";
}

// Runs after CheckCarriers, so may_form_ already reflects substances switched off for lack of an
// element. The forced flags are copied because the forced loop clears them. Only a charged system
// needs the balance check, and its failure ends the calculation.
bool KernelCore::PrepareSubstances() {
  // Summed in a register: the member would be stored and read back per substance.
  long double charge = 0;
  StoreZero(charge_potential_);
  for (int i = 1; i <= substance_count_; ++i) {
    may_form_[i] = status_[i] != 0 || (i == electron_index_ && electron_may_form_);
    forced_input_[i] = forced_[i];
    charge += electron_count_[i] * reacting_moles_[i];
  }
  charge_total_ = charge;
  return !system_charged_ || ChargeCanBalance();
}

bool KernelCore::SetEquilibriumConstants() {
  const long double rt = kKernelGasConstant * t_, gas_term = PressureTerm();
  for (int i = 1; i <= substance_count_; ++i) {
    // The pressure term is taken out of a gas's G, so ln_k_ refers to 1 bar and need not change
    // with the pressure.
    const long double g = -(g_[i] - (IsGas(i) ? gas_term : 0)) / rt;
    // Already e^5000 is about 1e2171; a larger constant is refused here, before any stage uses it.
    if (g > 5000) {
      Break(emNone,
            "Free energy -G(" + labels_[i] + ")=" + FloatToText(g_[i]) + ",  is unusual heigh ");
      return false;
    }
    ln_k_[i] = g;
  }
  return true;
}

void KernelCore::NoteForcedOutcome() {
  for (int i = 1; i <= substance_count_; ++i)
    if (forced_[i] && SubstanceActivity(i) < 0.5L) status_[i] = -1;
  steps_text_ += "; P: " + std::to_string(max_phase_steps_);

  bool high = false;
  std::string low;
  // Only the closure slot is judged. Activities from 0.9 to 1.1 pass silently, and both kinds of
  // deviation can appear in one message.
  for (int i = phase_end_[closure_slot_ - 1] + 1; i <= phase_end_[closure_slot_]; ++i) {
    if (!forced_[i]) continue;
    const long double a = SubstanceActivity(i);
    if (a > 1.1L) high = true;
    if (a < 0.9L) low += ", " + labels_[i];
  }
  if (high || !low.empty())
    Note(mlInformation, emInconsistentSystem,
         std::string(high ? "Inconsistent System. " : "") +
             (low.empty() ? "" : "Inconsistece, Possibily caused by " + low));
}

// Repeats until a pass of the stages holds. A retry from either stage goes back to screening and
// the main pass, whereas a correction of forced substances repeats only the forced loop, because
// pass_needed is still false then.
KernelCore::PassResult KernelCore::RunStages() {
  bool pass_needed = true;
  for (;;) {
    if (pass_needed) {
      const PassResult pass = RunMainPass();
      if (pass == PassResult::Failed) return PassResult::Failed;
      if (pass == PassResult::Retry) continue;
      pass_needed = false;
    }
    const PassResult forced = RunForcedLoop();
    if (forced == PassResult::Failed) return PassResult::Failed;
    if (forced == PassResult::Retry) {
      pass_needed = true;
      continue;
    }
    NoteForcedOutcome();
    ComputeResults();
    // forced_active_ still set means the forced loop ran out of passes without converging; only
    // then is the correction tried.
    if (auto_corr_active_ && forced_active_ && CorrectForcedSubstances()) continue;
    return PassResult::Done;
  }
}

// Runs from the cheapest way to the most expensive: input checks, a start from the previous
// solution, then estimation, stages and the final solve. Each step relies on the ones before, as
// the constants must exist before any solve. Cut stages are finished from the feed; other failures
// end with the status of their stage.
const TEqlResult& KernelCore::Calculate() {
  BeginCalculation();
  if (kernel_.Cancel) {
    Break(emNone, "Break by user !");
    return Finish(TEqlStatus::NotStarted);
  }

  column_count_ = 0;
  // Conditions the solver cannot work with: no temperature, no pressure, no volume.
  if (!(t_ > 0) || !(p_ > 0) || (condition_mode_ != cmConstantPressure && !(target_volume_ > 0))) {
    NoValidInput();
    return Finish(TEqlStatus::NotStarted);
  }

  if (kernel_.AutoSelectElements) SelectElementsAutomatically();
  BuildColumns();
  if (!CheckCarriers()) return Finish(TEqlStatus::NotStarted);
  if (reference_column_ == 0) {
    NoValidInput();
    if (!fraction_below_one_) return Finish(TEqlStatus::NotStarted);
    ComputeResults();
    // No stage ran, so the fractions are taken over from ComputeResults.
    for (int i = 1; i <= substance_count_; ++i) x_[i] = mole_fraction_[i];
    return Finish(TEqlStatus::Success);
  }
  if (!PrepareSubstances()) return Finish(TEqlStatus::NotStarted);
  if (!SetEquilibriumConstants()) return Finish(TEqlStatus::EstimationFailed);
  if (SolveFromPrevious()) {
    RememberSolution();
    return Finish(TEqlStatus::Success);
  }
  // Volume conditions leave here, after the warm start has had its chance and before the
  // estimation at constant pressure.
  if (condition_mode_ != cmConstantPressure) return CalculateAtVolume();
  Note(mlDetail, emEstimation, "Estimation of System ...");
  if (Estimate() <= 0) return stages_cut_ ? FinishCutStages() : Finish(TEqlStatus::EstimationFailed);
  if (RunStages() == PassResult::Failed)
    return stages_cut_ ? FinishCutStages() : Finish(TEqlStatus::ExactStageFailed);
  if (!kernel_.Options.HighEntropy && column_count_ > 1) {
    quiet_ = true;
    CheckPhases();
    quiet_ = false;
    if (stages_cut_) return FinishCutStages();
  }
  // The stages only provide a starting point; success is reported only if this solve accepts it.
  if (!SolveEquilibrium(EquilibriumStart::Stages)) return Finish(TEqlStatus::ExactStageFailed);
  RememberSolution();
  // Comes before Finish, which counts the notes: a warning given later would pass for an input
  // note and survive into the next calculation.
  WarnEmptyDominantSlot();
  return Finish(TEqlStatus::Success);
}

const TEqlResult& KernelCore::FinishCutStages() {
  // A cut during the estimation may leave no text yet, so its entry is supplied here; the result
  // has the form "1: steps(factor); P: shifts".
  if (steps_text_.empty())
    steps_text_ = "1: " + std::to_string(estimate_steps_) + "(" + ApprFactorText() + ")";
  steps_text_ += "; P: " + std::to_string(max_phase_steps_);
  return FinishFromFeed();
}

// Last way out when the stages were cut: the solve starts from the feed, not from their unfinished
// state.
const TEqlResult& KernelCore::FinishFromFeed() {
  if (!SolveEquilibrium(EquilibriumStart::Feed)) return Finish(TEqlStatus::ExactStageFailed);
  RememberSolution();
  WarnEmptyDominantSlot();
  return Finish(TEqlStatus::Success);
}

// Looks at the first dominant slot only and warns when it ended with practically no amount. The
// warnings leave the status of the calculation as it is.
void KernelCore::WarnEmptyDominantSlot() {
  for (int p = 1; p <= kPhaseSlotCount; ++p) {
    if (!dominant_[p]) continue;
    long double sum = 0;
    for (int i = phase_end_[p - 1] + 1; i <= phase_end_[p]; ++i) sum += moles_[i];
    if (sum < kTiny) {
      Note(mlWarning, emDisableMinerals,
                          "Formation of natural minerals should be disabled: set ac=0 (zero)");
      Note(mlWarning, emNaturalMinerals,
                          "Remember that the natural minerals (in input) can not often form or "
                          "exist in thermic processes");
      Note(mlWarning, emAddCompounds,
                          "Please add several compunds with various combination into system");
      Note(mlWarning, emRestrictiveSelection,
                          "The substance selection is very restrictive");
    }
    break;
  }
}

}  // namespace kelmor
