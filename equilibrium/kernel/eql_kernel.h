// The equilibrium kernel: an element-potential solver for a closed system of up to
// 2048 substances in up to 8 phase slots (1-2 gas, 3-5 liquid, 6-8 solid) at a given
// temperature and a given pressure or gas volume.
//
// Every element column c has a potential lambda_c (in units of R T). A substance's
// activity is a_i = K_i exp(sum_c a_ic lambda_c); for a gas it is its fugacity [bar],
// with K_i taken from the Gibbs energy at 1 bar, so the fugacities of a gas phase sum to
// its pressure. The potentials are iterated until the element amounts carried by the
// solver fractions stand in the ratios of the input and the activities of the dominant
// slot sum to their target. A pure condensed phase is "forced": its activity is driven
// to 1 and its activity coefficient becomes the free amount variable.
//
// Calling order: ResetSystem, SetConditions, AddSubstance for every substance slot by
// slot in ascending slot order (ForceSubstance right after a substance to force),
// Calculate, then the readers. The kernel owns the solver state until the next reset.
// It reports only through its result (status, message number, reason, counters and
// notes); the caller writes the notes to the message log.
#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/data/element_table.h"
#include "equilibrium/kernel/eql_options.h"
#include "equilibrium/kernel/eql_result.h"

namespace kelmor {

class KernelCore;

constexpr int kMaxSubstances = 2048;
constexpr int kPhaseSlotCount = 8;
// The kernel keeps this value whatever the database's reference file says [J/(mol K)].
constexpr long double kKernelGasConstant = 8.3143L;

enum TConditionMode : int {
  cmConstantPressure = 0,
  cmVolumeOfGas1 = 1,  // constant volume of gas slot 1
  cmVolumeOfGas2 = 2,
};

// Result of the whole system (ComputeTotals).
struct TEqlTotals {
  long double TotalMoles = 0;  // [mol]
  bool TotalsValid = false;
  long double TotalH = 0;  // [J]
  long double TotalS = 0;  // [J/K]
  long double TotalG = 0;  // [J]
  long double MolarH = 0;  // [J/mol]
  long double MolarS = 0;  // [J/(mol K)]
  long double MolarG = 0;  // [J/mol]
};

class TEqlKernel {
 public:
  explicit TEqlKernel(const ElementTable& elements = Periodica());
  ~TEqlKernel();
  TEqlKernel(const TEqlKernel&) = delete;
  TEqlKernel& operator=(const TEqlKernel&) = delete;

  // ---- calling interface ----
  // Starts a new system; flags by element index, 1 = selected (entries beyond the
  // element table are ignored).
  void ResetSystem(std::span<const unsigned char> element_flags);
  // Mode 0 constant pressure, 1/2 constant volume of gas slot 1/2; T [K], P [bar],
  // V [m3]. Reads the options.
  void SetConditions(int mode, long double t, long double p, long double v);
  // Appends a substance and returns its index (1 ...), or 0 when it is refused. G and H
  // at T and P [J/mol] (a gas G includes R T ln P), N0 [mol], gamma <= 0 switches the
  // substance off, status 1 active or 0 off, fraction the reacting part 0 to 1. G, H and
  // N0 are read where the caller keeps them: an 80-bit value passed by value is stored by
  // the caller and read back at once, and that read waits for the store.
  int AddSubstance(int slot, std::string_view name, std::string_view tag, std::string_view mol_def,
                   const long double& g, const long double& h, const long double& n0,
                   long double gamma, int status, long double fraction);
  void ForceSubstance(int index);
  // Solves the system. The result's Code() is 1 for success, 0 when cancelled at the
  // start or without valid input, -1 for a failure up to the estimation stage, -32 for
  // one in or after the exact stage; the result's Reason holds the reason where one is
  // given.
  const TEqlResult& Calculate();
  const TEqlResult& Result() const;
  // The result's notes, which the caller writes to the message log; none are kept. The
  // notes belong to one calculation: the next drops those nobody took.
  std::vector<MessageNote> TakeNotes();

  // Prepares another attempt of a failed exact stage: a larger step limit (by a tenth,
  // at least by one) and a larger approximation factor. False once the limit is above
  // 100000 or Cancel is set. Called by Calculate while "Auto Correction" is checked.
  bool PrepareRetry();

  // ---- results ----
  void ComputeTotals();

  long double SubstanceMass(int i) const;  // [g], 0 below the ignore limit
  long double SubstanceActivity(int i) const {
    return arrays_.x[i] * arrays_.gamma[i] * arrays_.norm[i];
  }
  int SubstanceStatus(int i) const { return arrays_.status[i]; }
  // "-" for slots other than 1 and 2.
  std::string PressureNote(int slot) const;
  // Column of element index k, 0 when it is none.
  int ElementColumn(int k) const;
  long double ElementPotential(int c) const { return arrays_.potential[c]; }
  // Potential of the charge (per electron counted in a mol definition) in units of R T;
  // 0 without ions.
  long double ChargePotential() const;
  bool ElementSelected(int k) const;
  long double PhaseEnthalpy(int slot) const;     // [J]
  long double PhaseGibbs(int slot) const;        // [J]
  long double PhaseEntropy(int slot) const;      // [J/K]
  long double PhaseActivitySum(int slot) const;  // a gas slot: the sum of fugacities [bar]
  // Feed to equilibrium.
  long double ReactionEnthalpy() const;          // [J]
  long double ReactionGibbs() const;             // [J]
  long double ReactionEntropy() const;           // [J/K]
  long double GibbsFromPotentials() const;       // [J]

  // ---- state read by the callers ----
  int SubstanceCount() const;
  // A new number whenever the system differs from the one calculated before: its
  // substances (name, phase tag, mol definition, slot, on or off, forced), the selected
  // elements, the automatic selection or the element table. Counted by Calculate.
  unsigned long long SystemRevision() const;
  int ElementCount() const;
  const std::string& SubstanceName(int i) const { return arrays_.names[i]; }
  const std::string& SubstanceLabel(int i) const { return arrays_.labels[i]; }
  const std::string& MolDef(int i) const { return arrays_.mol_defs[i]; }
  long double G(int i) const { return arrays_.g[i]; }
  long double H(int i) const { return arrays_.h[i]; }
  long double InputMoles(int i) const { return arrays_.input_moles[i]; }
  long double ReactingFraction(int i) const { return arrays_.reacting_fraction[i]; }
  long double ReactingMoles(int i) const { return arrays_.reacting_moles[i]; }
  long double ActivityCoefficient(int i) const { return arrays_.gamma[i]; }
  bool Forced(int i) const { return arrays_.forced[i] != 0; }
  long double Moles(int i) const { return arrays_.moles[i]; }
  long double MoleFraction(int i) const { return arrays_.mole_fraction[i]; }
  long double SolverFraction(int i) const { return arrays_.x[i]; }
  long double NormFactor(int i) const { return arrays_.norm[i]; }
  long double EquilibriumConstant(int i) const;
  long double ElementMatrix(int i, int c) const;

  int PhaseCount(int slot) const { return arrays_.phase_count[slot]; }
  // The last substance of a slot, counted by Calculate.
  int PhaseEnd(int slot) const { return arrays_.phase_end[slot]; }
  long double PhaseMoles(int slot) const { return arrays_.phase_moles[slot]; }
  int ColumnElement(int c) const { return arrays_.column_element[c]; }
  long double ElementTotal(int c) const { return arrays_.element_total[c]; }

  int ConditionMode() const;
  long double T() const;
  // In the constant-volume modes the pressure found [bar].
  long double P() const;
  long double TargetVolume() const;
  long double ClosureTarget() const;
  int ClosureSlot() const;
  long double Precision() const;
  int IterLimit() const;
  long double ApprFactor() const;
  long double ZeroLimit() const;
  const std::string& StepsText() const;
  const TEqlTotals& Totals() const;
  bool FractionBelowOne() const;
  bool ElectronSeen() const;
  int ElectronIndex() const;
  int ElectronSign() const;

  // ---- options, flags and hooks ----
  TEqlOptions Options;
  // The break request; set by the caller (or by Pump) while Calculate runs.
  bool Cancel = false;
  // Select elements that occur in the substances but not in the selection.
  bool AutoSelectElements = true;
  // Set when Calculate selected elements; the caller copies ElementSelected and clears it.
  bool ElementsAutoSelected = false;
  // Called after every iteration step; processes pending events (the program rate-limits
  // it) and returns true when Cancel was pressed.
  std::function<bool()> Pump;


 private:
  // The solver state and its stages: behind this pointer, so that a change to the solver
  // recompiles none of the programs. Every call forwards once; the stages work on the
  // core itself.
  std::unique_ptr<KernelCore> core_;
  // Where the core keeps the results by substance, slot and column, read in place by the
  // readers above: callers read them in their loops over substances. The core sizes
  // these once and never moves them.
  struct ResultArrays {
    const std::string *names, *labels, *mol_defs;
    const long double *g, *h, *input_moles, *reacting_fraction, *reacting_moles, *gamma, *moles,
        *mole_fraction, *x, *norm;
    const int* status;
    const unsigned char* forced;
    const int *phase_count, *phase_end;
    const long double* phase_moles;
    const int* column_element;
    const long double *element_total, *potential;
  };
  ResultArrays arrays_;
};

// The kernel of the running program.
TEqlKernel& EqlKernel();

}  // namespace kelmor
