// The kernel's solver state and its stages, behind TEqlKernel. Only the kernel's own
// files include this header; the public class forwards each call once, and the stages
// work on the core's members directly.
#pragma once

#include <array>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "common/data/element_table.h"
#include "equilibrium/kernel/eql_kernel.h"
#include "equilibrium/kernel/eql_options.h"
#include "equilibrium/kernel/eql_result.h"
#include "equilibrium/kernel/forced_steps.h"
#include "equilibrium/kernel/potential_solver.h"

namespace kelmor {

class KernelCore {
 public:
  KernelCore(TEqlKernel& kernel, const ElementTable& elements);

  // What TEqlKernel forwards to; its header says what each does.
  void ResetSystem(std::span<const unsigned char> element_flags);
  void SetConditions(int mode, long double t, long double p, long double v);
  int AddSubstance(int slot, std::string_view name, std::string_view tag, std::string_view mol_def,
                   const long double& g, const long double& h, const long double& n0,
                   long double gamma, int status, long double fraction);
  void ForceSubstance(int index);
  const TEqlResult& Calculate();
  std::vector<MessageNote> TakeNotes();
  bool PrepareRetry();
  void ComputeTotals();
  long double SubstanceMass(int i) const;
  long double SubstanceActivity(int i) const { return x_[i] * gamma_[i] * norm_[i]; }
  std::string PressureNote(int slot) const;
  int ElementColumn(int k) const;
  bool ElementSelected(int k) const;
  long double PhaseEnthalpy(int slot) const;
  long double PhaseGibbs(int slot) const;
  long double PhaseEntropy(int slot) const;
  long double PhaseActivitySum(int slot) const;
  long double ReactionEnthalpy() const;
  long double ReactionGibbs() const;
  long double ReactionEntropy() const;
  long double GibbsFromPotentials() const;
  long double EquilibriumConstant(int i) const;
  long double ElementMatrix(int i, int c) const;

 private:
  // Its readers read the state as it stands.
  friend class TEqlKernel;

  // The owner, whose public fields hold the options, the break request, the element
  // selection flags and the pump.
  TEqlKernel& kernel_;

  // One non-zero entry of the element matrix, seen from its row and from its column.
  struct RowEntry {
    int column;
    long double count;
    int column_position;  // index into column_entries_
  };
  struct ColumnEntry {
    int substance;
    long double count;
    long double share;  // ElementShare: the part of the element total held by the substance
  };
  struct CompositionEntry {
    int element;
    long double count;
  };
  enum class PassResult { Done, Retry, Failed };

  // Clears the entries of substances beyond the system that an earlier system left.
  void ClearLeftovers();
  // Set-up (kernel_calculate.cpp)
  // Counts the system's revision; what depends only on the system is built once per
  // revision.
  void CountSystemRevision();
  void SelectElementsAutomatically();
  // The element matrix once per revision, the totals of every calculation.
  void BuildColumns();
  void BuildElementMatrix();
  void BuildShiftWeights();
  bool CheckCarriers();
  // The rest of a calculation at constant volume (kernel_volume.cpp).
  const TEqlResult& CalculateAtVolume();
  // The equilibrium from the feed alone: after the stages gave way, or in their place.
  const TEqlResult& FinishCutStages();
  const TEqlResult& FinishFromFeed();
  // Warnings 1475 to 1478 when the dominant slot came out empty.
  void WarnEmptyDominantSlot();
  // The working values of a calculation reset, the notes nobody took dropped, the slot
  // ends counted.
  void BeginCalculation();
  void NoValidInput();
  // What may take part in the equilibrium, before the stages switch substances on and
  // off, and the charge; false where the charge cannot balance.
  bool PrepareSubstances();
  // ln K of every substance; false where a G is out of range.
  bool SetEquilibriumConstants();
  // The main pass and the forced loop until the forced substances need no correction.
  PassResult RunStages();
  // Forced substances far below activity 1 are marked; notes where the dominant slot's
  // forced substances are off 1.
  void NoteForcedOutcome();
  PassResult RunMainPass();
  PassResult RunForcedLoop();
  bool RunExactStageOnClosureSlot(bool& retry);
  void ApplyFoundPressure();
  bool CorrectForcedSubstances();

  // Results of the stages (kernel_results.cpp)
  void ComputeResults();
  // Phase amounts, mole fractions and the total amount from the amounts.
  void SumPhases();

  // The equilibrium conditions (kernel_equilibrium.cpp)
  bool SolveEstimate();
  // The potentials are still those the estimate's solver found, for its problem.
  bool AtEstimateSolution() const;
  // A stage on [first, last] toward target holds at the estimate's solution (its range
  // holds every active substance, the closure and the ratios pass): it takes no step.
  bool StageHeldByEstimate(int first, int last, long double target);
  // Where the element-potential method starts: the potentials and amounts the stages
  // left; the amounts of a neighbouring solution in moles_; the feed alone.
  enum class EquilibriumStart { Stages, Neighbour, Feed };
  bool SolveEquilibrium(EquilibriumStart start);
  // The start in start_lambda_ and start_moles_ for problem_; true when the solver judged
  // it last (SolveJudged may reuse its evaluation).
  bool PrepareStart(EquilibriumStart start);
  bool BuildProblem(long double pressure);
  // Species, phases and counts of problem_ (factors 0) for the substances that may form.
  void BuildProblemShape(int columns);
  // At the estimate's solution: the problem BuildProblem(pressure) would build is the
  // estimate's; then sets what BuildProblem sets besides the problem.
  bool IsEstimateMixture(long double pressure);
  void PublishSolution(const PotentialProblem& problem, const PotentialSolution& solution);
  bool ChargeCanBalance();
  void FailEquilibrium(std::string text);

  // The check of a solution (kernel_check.cpp)
  bool VerifyEquilibrium(const PotentialProblem& problem);
  template <typename Real>
  struct CheckStorage;
  // One pass of the check in Real: long double decides and says why a result fails;
  // double answers true only where the long double pass surely would.
  template <typename Real>
  bool CheckEquilibrium(const PotentialProblem& problem, CheckStorage<Real>& storage);
  // Its stages in their order; `unit` bounds the double pass's rounding per magnitude
  // summed, `row_unit` over one substance's elements.
  template <typename Real>
  bool CheckReactingAmounts(CheckStorage<Real>& storage, double unit);
  template <typename Real>
  bool CheckBalances(CheckStorage<Real>& storage, double unit);
  template <typename Real>
  bool ActivityExponents(CheckStorage<Real>& storage, double row_unit);
  template <typename Real>
  bool CheckActivities(const PotentialProblem& problem, CheckStorage<Real>& storage, double unit);
  template <typename Real>
  bool CheckMixtureAmounts(const PotentialProblem& problem, CheckStorage<Real>& storage,
                           double unit);
  template <typename Real>
  bool CheckClosures(const PotentialProblem& problem, CheckStorage<Real>& storage);

  // The warm start (kernel_warm_start.cpp)
  // The warm start: the solution of the previous successful calculation as the estimate,
  // when the system has its substances and elements. False, with the state as before,
  // when there is none or it leads to no equilibrium.
  bool SolveFromPrevious();
  bool SameSystemAsPrevious() const;
  void RememberSolution();

  // Screening and dominant slot (kernel_screening.cpp)
  void ScreenSubstances();
  // Suppresses a substance where the same one stands in another kind of phase with a
  // lower G.
  void SuppressCostlierTwins();
  void ChooseClosureSlot();
  bool IsSoleActiveCarrier(int i) const;

  // Newton steps of the stages (kernel_newton_step.cpp)
  long double EffectiveClosureTarget(int first, int last, long double target) const;
  // The ratio residuals of the stage at lambda, first closed (lambda shifted) when
  // `closure`; with `jacobian` also the Jacobian with the closure row.
  bool StageResidual(std::array<long double, kMaxElementCount>& lambda, int first, int last,
                     long double target, bool closure, std::vector<long double>& residual,
                     bool jacobian);
  // A substance that takes part in the stages' sums: on, and not the electron (the index
  // StageElectron gives, 0 for none).
  int StageElectron() const { return electron_seen_ ? electron_index_ : 0; }
  bool InStage(int i, int electron) const { return status_[i] != 0 && i != electron; }
  // The stages of StageResidual: the closing shift of [first, last] applied to lambda and
  // the substances' potentials; the fractions' exponents; the element sums, closure sums
  // and moments of the fractions; the ratio residuals and the Jacobian from them.
  bool CloseStageRange(std::array<long double, kMaxElementCount>& lambda, int first, int last,
                       long double target);
  bool StageExponents(bool& fast, bool& underflow);
  template <typename T, typename Fraction>
  long double StageSums(T* sum, T* closure_sum, T* moment, int first, int last, bool closure,
                        bool jacobian, Fraction fraction);
  bool RatioResiduals(std::vector<long double>& residual, bool closure, bool jacobian,
                      long double activity_sum);
  bool NewtonStep(int first, int last, long double target);
  // The columns with an input and the working storage of a step; the number of unknowns,
  // 0 where no step can be taken.
  int PrepareNewtonStep(bool closure);
  // Moves the potentials to base + t step (without the reference column where there is no
  // closure) where that lowers the squared ratio residuals `norm` by at least `wanted`.
  bool TryStageStep(const std::array<long double, kMaxElementCount>& base,
                    const std::vector<long double>& step, long double t, long double wanted,
                    long double norm, int first, int last, long double target, bool closure);
  bool DampedStageStep(const std::array<long double, kMaxElementCount>& base, long double norm,
                       int first, int last, long double target, bool closure, int u);
  bool RaiseVanishedColumns();

  // Stages (kernel_stages.cpp)
  bool ClosePhaseSum(int first, int last, long double target);
  void StepPotentials();
  int CheckElementRatios();
  int Estimate();
  bool SolveExact(int first, int last, long double target);
  // An element sum out of range (column c) or an activity beyond the exponent bound
  // (substance i): error 433 or 456, unless quiet.
  void ReportElementProblem(int c);
  void ReportActivityProblem(int i);
  void CheckPhases();
  bool PumpAndTestCancel();
  // The stages took as many steps as they may: they stop, and stages_cut_ says why.
  bool StageBudgetSpent();
  bool SetFraction(int i);
  bool ShiftFraction(int i, long double factor);
  bool FractionInRange(int i) const;
  void RaiseApprFactor(int steps, int& next_increase);
  std::string StepCounts(bool iterations_first) const;
  // The approximation factor as the step texts show it.
  const std::string& ApprFactorText();

  // Helpers
  // The "Appr.Factor" option, or `fallback` when it is no factor.
  long double ApprFactorOption(long double fallback) const;
  void ParseComposition(std::string_view mol_def);
  // The composition of substance i, parsed once per mol definition.
  void SetComposition(int i, std::string_view mol_def);
  // A refused input: error Number with Text, and the result says why.
  void Refuse(TEqlMessage number, std::string text);
  void Note(TMessageLevel level, int number, std::string_view text);
  // Sets the reason and remembers the message that ended the calculation.
  void Break(TEqlMessage number, std::string reason);
  const TEqlResult& Finish(TEqlStatus status);
  bool IsGas(int i) const { return i <= phase_end_[2]; }
  long double Potential(int i) const;  // sum_c a_ic lambda_c
  long double LnNorm(int i) const { return norm_[i] == 1 ? 0.0L : std::log(norm_[i]); }
  // A substance's log factor in the estimate's one mixture; the stages compare it entry
  // for entry with the estimate's problem, so both take it from here.
  long double EstimateLnFactor(int i, long double ln_p) const {
    return ln_k_[i] - ln_gamma_[i] - LnNorm(i) - ln_p;
  }
  long double PressureTerm() const;  // R T ln P [J/mol]
  // ln of a pressure [bar]; the stages ask for ln P several times per calculation.
  long double LnPressure(long double pressure) const {
    if (pressure != ln_pressure_of_) {
      ln_pressure_of_ = pressure;
      ln_pressure_ = std::log(pressure);
    }
    return ln_pressure_;
  }
  long double GasPressureTerm(int i) const;
  std::string ColumnLabel(int c) const;
  std::string Symbol(int k) const { return elements_.ElementSymbol(k); }
  // Chemical potential of substance i at its result activity [J/mol].
  long double ChemicalPotential(int i) const;
  void SwitchOff(int i);
  // Given a constant, pass kOne rather than 1: a temporary is stored and read back at once.
  void SetGamma(int i, const long double& gamma) {
    CopyValue(gamma_[i], gamma);
    if (gamma == 1) {
      StoreZero(ln_gamma_[i]);
    } else {
      ln_gamma_[i] = gamma > 0 ? std::log(gamma) : -std::numeric_limits<long double>::infinity();
    }
  }
  // x87 loads and stores of 80-bit values are slow, and one read right after its store
  // waits for the store to finish. Values that only move are moved by integer moves of
  // their bytes, the 10 of an 80-bit value (a wider read would wait for the caller's
  // store); a zero is stored so, where the compiler would read a stored zero back.
  static constexpr size_t kValueBytes =
      std::numeric_limits<long double>::digits == 64 ? 10 : sizeof(long double);
  static constexpr long double kOne = 1;
  static void CopyValue(long double& to, const long double& from) {
    std::memcpy(&to, &from, kValueBytes);
  }
  static void StoreZero(long double& value) { std::memset(&value, 0, sizeof value); }

  const ElementTable& elements_;
  // [g/mol] by substance, parsed from the mol definition when first asked after the
  // substance or the element table changed: results ask for it per substance and step.
  double MolarMassOf(int i) const;
  mutable std::vector<double> molar_masses_;
  mutable std::vector<unsigned long long> molar_mass_revisions_;  // element revision + 1
  struct TextHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  // Element index by symbol, rebuilt only when the element table changed.
  unsigned long long symbols_revision_ = 0;
  std::unordered_map<std::string, int, TextHash, std::equal_to<>> symbol_index_;
  size_t longest_symbol_ = 1;

  // Per substance, index 1 to kMaxSubstances; entry 0 of the name lists is the header.
  // Sized once, by the constructor, and never moved: TEqlKernel's readers read them, the
  // slot and the column arrays in place.
  // The lists keep the system until another one is added: a variation or chain adds the
  // same substances again, and only what differs is written and parsed anew.
  std::vector<std::string> names_, labels_, mol_defs_;
  std::vector<long double> g_, h_, input_moles_, reacting_fraction_, reacting_moles_, gamma_;
  std::vector<long double> moles_, mole_fraction_, x_, norm_, ln_k_, ln_gamma_;
  // sum_c a_ic lambda_c as last evaluated, and the substance's shift weight (index into
  // shift_weights_).
  std::vector<long double> potential_sum_;
  std::vector<int> shift_weight_;
  std::vector<long double> shift_weights_, shift_factors_;
  std::vector<int> status_, slot_;
  std::vector<unsigned char> forced_;
  // Forced when Calculate started: in a condensed slot a pure phase of its own.
  std::vector<unsigned char> forced_input_;
  // May take part in the equilibrium: active after the set-up checks (the electron too,
  // unless its input switched it off).
  std::vector<unsigned char> may_form_;
  std::vector<int> composition_begin_;  // composition of i: [begin[i], begin[i + 1])
  std::vector<CompositionEntry> composition_;
  // The system as listed: substances 1 to listed_count_ of the lists describe it.
  int listed_count_ = 0;
  // Every substance added since the reset is the listed one.
  bool adding_listed_ = false;
  // Something differs from the system of the current revision.
  bool system_changed_ = true;
  unsigned long long system_revision_ = 0;
  bool system_charged_ = false;  // a substance of the revision carries a charge
  // What the revision was counted with besides the lists.
  std::array<unsigned char, kMaxElementCount> given_flags_{};
  bool counted_auto_select_ = true;
  std::vector<unsigned char> switches_;  // per substance: on, forced, electron may form
  // The compositions of the mol definitions met since the element table last changed:
  // related systems add the same substances again, and parsing is most of adding one.
  struct ParsedRange {
    size_t begin, end;  // in parsed_entries_
  };
  std::unordered_map<std::string, ParsedRange, TextHash, std::equal_to<>> parsed_;
  std::vector<CompositionEntry> parsed_entries_;
  // Built for this revision (0 none): the automatic selection and its notes, the
  // element matrix; the shift weights also for the columns that had a total.
  unsigned long long selection_revision_ = 0, columns_revision_ = 0, weights_revision_ = 0;
  std::vector<std::pair<int, std::string>> selection_notes_;
  std::array<unsigned char, kMaxElementCount> weighted_columns_{};
  int built_column_count_ = 0;
  std::vector<int> built_row_begin_;
  std::vector<long double> electron_count_;
  std::vector<int> row_begin_;  // element matrix rows: [row_begin_[i], row_begin_[i + 1])
  std::vector<RowEntry> row_entries_;
  std::vector<int> column_begin_;
  std::vector<ColumnEntry> column_entries_;
  std::vector<int> by_name_;  // substance indices sorted by name, once a screening needs them
  // The runs of by_name_ that share a name, [begin, end) each; only these compete.
  std::vector<std::pair<int, int>> same_names_;

  int substance_count_ = 0;
  int leftover_count_ = 0;  // substances up to here may hold an earlier system's entries
  std::array<int, kPhaseSlotCount + 1> phase_count_{};
  std::array<int, kPhaseSlotCount + 1> phase_end_{};
  std::array<long double, kPhaseSlotCount + 1> phase_moles_{};
  std::array<long double, kPhaseSlotCount + 1> phase_x_sum_{};
  std::array<unsigned char, kPhaseSlotCount + 1> dominant_{};
  std::array<std::string, 3> pressure_notes_;
  // Per column the slots of its carriers, bit p for slot p, as the screening found them.
  std::array<unsigned, kMaxElementCount> column_slots_{};

  std::array<unsigned char, kMaxElementCount> element_flags_{};
  int column_count_ = 0;
  std::array<int, kMaxElementCount> column_element_{};
  std::array<long double, kMaxElementCount> element_total_{};
  std::array<long double, kMaxElementCount> potential_{};
  int potential_columns_ = kMaxElementCount - 1;  // the largest column count since a reset
  std::array<long double, kMaxElementCount> potential_step_{};
  std::array<int, kMaxElementCount> step_direction_{};
  std::array<long double, kMaxElementCount> element_ratio_{};
  std::array<long double, kMaxElementCount> element_sum_{};

  bool electron_seen_ = false;
  bool electron_may_form_ = false;
  // The charge as a conserved quantity of the equilibrium: its total [mol of electrons]
  // and potential; a column only inside SolveEquilibrium.
  bool charge_column_ = false;
  long double charge_total_ = 0;
  long double charge_potential_ = 0;
  // Working values of the stages' Newton steps: the columns with an input and each
  // column's place among them (-1 for none).
  std::vector<int> newton_columns_;
  std::array<int, kMaxElementCount> newton_index_{};
  std::vector<long double> newton_sum_, newton_closure_, newton_moment_, newton_jacobian_;
  std::vector<long double> newton_residual_, newton_trial_residual_, newton_normal_,
      newton_gradient_, newton_potential_, newton_part_, newton_system_, newton_step_;
  std::vector<long double> newton_exponent_;
  std::vector<double> newton_fast_x_, newton_fast_sum_, newton_fast_closure_, newton_fast_moment_;
  PotentialProblem problem_;
  PotentialSolver solver_;
  // What problem_ was built for (revision, condition mode, solver column per kernel
  // column, the substances that may form and are forced) and what BuildProblem set with
  // it: the same again renews only its factors, totals and targets.
  bool problem_built_ = false;
  unsigned long long problem_revision_ = 0;
  int problem_mode_ = cmConstantPressure;
  bool problem_charge_ = false;
  std::vector<int> problem_columns_, problem_species_of_, problem_phase_of_;
  std::vector<unsigned char> problem_may_form_, problem_forced_;
  std::vector<unsigned char> problem_phase_gas_;  // per phase: a gas slot's mixture
  // The last solve's start: potentials, phase and species amounts; the near estimate's.
  std::vector<long double> start_lambda_, start_moles_, start_species_, near_lambda_, near_moles_;
  // Working storage of the forced passes and of the check of a solution.
  std::vector<int> forced_members_;
  std::vector<long double> forced_ln_gamma_, forced_ln_activity_;
  template <typename Real>
  struct CheckStorage {
    std::vector<Real> reacting, exponent, share, closure, amount;
    // The double pass's bounds on its rounding: per substance of its reacting amount and
    // (relative) of its activity, per phase of its closure and of its amount.
    std::vector<double> reacting_error, exponent_error, closure_error, amount_error;
    std::vector<unsigned char> present;
  };
  CheckStorage<double> check_fast_;
  CheckStorage<long double> check_exact_;
  // The estimate's problem (one mixture of every active substance) and its solution in
  // solver_ until the next solve: when the system is that mixture, the solution of the
  // equilibrium conditions.
  PotentialProblem estimate_problem_;
  const PotentialSolution* estimate_solution_ = nullptr;
  // What the estimate's problem was built for (revision, kernel column per solver column,
  // substance per species): a calculation of that system with those columns and species
  // renews only its totals and factors.
  unsigned long long estimate_revision_ = 0;
  std::vector<int> estimate_columns_, estimate_substances_;
  std::vector<long double> estimate_lambda_, estimate_moles_;  // the estimate's start
  // Solver species of a substance, -1 for none, in the problem last built (the
  // estimate's or problem_).
  std::vector<int> species_of_;
  std::vector<int> phase_of_;    // solver phase of a substance
  std::vector<int> solver_column_;  // solver column of a kernel column, -1 for none
  std::vector<long double> phase_target_;  // per solver phase: P [bar] of a gas, 1 else
  int electron_index_ = 0;
  int electron_sign_ = 0;
  bool fraction_below_one_ = false;
  TEqlTotals totals_;
  std::string steps_text_;
  // The texts of the last two factors: each stage has its own, and every calculation
  // writes them again.
  std::array<std::pair<long double, std::string>, 2> factor_texts_{};
  int next_factor_text_ = 0;

  int condition_mode_ = cmConstantPressure;
  long double t_ = 0, p_ = 0, target_volume_ = 0;
  mutable long double ln_pressure_of_ = 1, ln_pressure_ = 0;  // LnPressure's last
  long double closure_target_ = 1;
  long double precision_ = 0.01L;
  int iter_limit_ = TEqlOptions{}.IterLimit;
  long double appr_factor_ = 0.987654321L;
  long double zero_limit_ = TEqlOptions{}.ZeroLimit;  // [mol]

  // Working values of one calculation.
  bool forced_active_ = false;
  bool stages_cut_ = false;  // the stages gave way to the direct solve
  long long stage_work_ = 0;  // substances whose fractions the stages' Newton steps evaluated
  bool auto_corr_active_ = false;
  bool first_retry_ = true;
  bool quiet_ = false;
  int phase_steps_ = 0, estimate_steps_ = 0, exact_steps_ = 0;
  int max_phase_steps_ = 0;
  int reference_column_ = 0;
  int closure_slot_ = 1;
  int last_slot_ = 0;
  ForcedSteps forced_steps_;
  TEqlResult result_;
  // The first notes of result_ that the last calculation gave, input notes included.
  size_t calculated_notes_ = 0;
  TEqlMessage break_message_ = emNone;
  std::string break_reason_;
  bool break_set_ = false;

  // The last successful calculations, for a warm start: their system revision and
  // solution, and where they stood.
  struct PreviousSolution {
    bool valid = false;
    unsigned long long revision = 0;
    std::vector<long double> potential;  // per column
    long double charge_potential = 0;
    std::vector<long double> reacting;  // [mol] per substance
    std::vector<double> ln_reacting;    // its logarithm, NaN where there is none; empty
                                        // until a warm start needs it
    // 1/T, and ln P at constant pressure or ln V in a volume mode; the element totals and
    // the charge it balanced.
    int mode = 0;
    long double inverse_t = 0, ln_pv = 0;
    std::vector<long double> totals;  // per column, the charge last
  };
  std::array<PreviousSolution, 3> previous_;
  int newest_ = 0;  // of previous_
  // age 0 is the last calculation, 1 the one before, 2 the one before that.
  const PreviousSolution& Previous(int age) const { return previous_[(newest_ + age) % 3]; }
  // The weights of ln(n_1 / n_0) and ln(n_2 / n_0) (n_age the amounts of Previous(age)) in
  // the logarithm of an amount at the current conditions, where those lie on the line of
  // the solutions before (linear or quadratic in its position); 0 for a solution off that
  // line, or of another system or input.
  void ContinuationWeights(double& second, double& third) const;
  // The part of substance i's input that does not react [mol].
  long double InputAside(int i) const { return (1 - reacting_fraction_[i]) * input_moles_[i]; }
  // The amount of substance i that takes part in the reaction [mol]; with every fraction
  // 1 nothing stands aside.
  long double MolesInReaction(int i) const {
    return fraction_below_one_ ? moles_[i] - InputAside(i) : moles_[i];
  }
  // ln P at constant pressure, ln V in a volume mode.
  long double LnHeldCondition() const {
    return condition_mode_ == cmConstantPressure ? LnPressure(p_) : std::log(target_volume_);
  }
  // What a warm start changes, kept for the cold start should it fail; members so that
  // a warm point allocates nothing for it.
  struct WarmBackup {
    std::vector<long double> g, gamma, norm;
    std::vector<int> status;
  } warm_backup_;
  std::vector<double> warm_factor_;  // per substance: how its amount carries on
};

}  // namespace kelmor
