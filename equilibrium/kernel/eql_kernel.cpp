/*
 * Connects the public kernel class to KernelCore, which holds the solver state and does the work.
 * Calls that calculate or change something are passed to the core method of the same name, while
 * the simple readers at the end return core fields directly. The constructor also records where
 * the core keeps its result arrays, so that the inline readers in the header reach them without a
 * call. EqlKernel hands out the one instance shared by the program.
 */
#include "equilibrium/kernel/eql_kernel.h"

#include "equilibrium/kernel/kernel_core.h"

namespace kelmor {

// The core receives a reference to this object while it is still being built. Options, Cancel and
// Pump are declared before core_ and already exist then, but arrays_ is filled only afterwards, so
// the core's constructor must not use the readers that go through it.
TEqlKernel::TEqlKernel(const ElementTable& elements)
    : core_(std::make_unique<KernelCore>(*this, elements)) {
  const KernelCore& core = *core_;
  // The values are matched to the fields of ResultArrays by position alone. Many neighbours have
  // the same pointer type, so a changed order would still compile and make readers return the
  // wrong quantity. The pointers also go stale if the core ever resizes one of these containers.
  arrays_ = {core.names_.data(),
             core.labels_.data(),
             core.mol_defs_.data(),
             core.g_.data(),
             core.h_.data(),
             core.input_moles_.data(),
             core.reacting_fraction_.data(),
             core.reacting_moles_.data(),
             core.gamma_.data(),
             core.moles_.data(),
             core.mole_fraction_.data(),
             core.x_.data(),
             core.norm_.data(),
             core.status_.data(),
             core.forced_.data(),
             core.phase_count_.data(),
             core.phase_end_.data(),
             core.phase_moles_.data(),
             core.column_element_.data(),
             core.element_total_.data(),
             core.potential_.data()};
}

// Defined here because destroying the unique_ptr needs the complete KernelCore, which the header
// only declares.
TEqlKernel::~TEqlKernel() = default;

void TEqlKernel::ResetSystem(std::span<const unsigned char> element_flags) {
  core_->ResetSystem(element_flags);
}

void TEqlKernel::SetConditions(int mode, long double t, long double p, long double v) {
  core_->SetConditions(mode, t, p, v);
}

int TEqlKernel::AddSubstance(int slot, std::string_view name, std::string_view tag,
                             std::string_view mol_def, const long double& g, const long double& h,
                             const long double& n0, long double gamma, int status,
                             long double fraction) {
  // g, h and n0 go on as the caller's own references, so no copy of them is made at this step.
  return core_->AddSubstance(slot, name, tag, mol_def, g, h, n0, gamma, status, fraction);
}

void TEqlKernel::ForceSubstance(int index) {
  core_->ForceSubstance(index);
}
const TEqlResult& TEqlKernel::Calculate() {
  return core_->Calculate();
}
std::vector<MessageNote> TEqlKernel::TakeNotes() {
  return core_->TakeNotes();
}
bool TEqlKernel::PrepareRetry() {
  return core_->PrepareRetry();
}
void TEqlKernel::ComputeTotals() {
  core_->ComputeTotals();
}

long double TEqlKernel::SubstanceMass(int i) const {
  return core_->SubstanceMass(i);
}
std::string TEqlKernel::PressureNote(int slot) const {
  return core_->PressureNote(slot);
}
int TEqlKernel::ElementColumn(int k) const {
  return core_->ElementColumn(k);
}
bool TEqlKernel::ElementSelected(int k) const {
  return core_->ElementSelected(k);
}
long double TEqlKernel::PhaseEnthalpy(int slot) const {
  return core_->PhaseEnthalpy(slot);
}
long double TEqlKernel::PhaseGibbs(int slot) const {
  return core_->PhaseGibbs(slot);
}
long double TEqlKernel::PhaseEntropy(int slot) const {
  return core_->PhaseEntropy(slot);
}
long double TEqlKernel::PhaseActivitySum(int slot) const {
  return core_->PhaseActivitySum(slot);
}
long double TEqlKernel::ReactionEnthalpy() const {
  return core_->ReactionEnthalpy();
}
long double TEqlKernel::ReactionGibbs() const {
  return core_->ReactionGibbs();
}
long double TEqlKernel::ReactionEntropy() const {
  return core_->ReactionEntropy();
}
long double TEqlKernel::GibbsFromPotentials() const {
  return core_->GibbsFromPotentials();
}
long double TEqlKernel::EquilibriumConstant(int i) const {
  return core_->EquilibriumConstant(i);
}
long double TEqlKernel::ElementMatrix(int i, int c) const {
  return core_->ElementMatrix(i, c);
}

// Returns a reference into the core, not a snapshot: a caller that wants to compare two
// calculations must copy the result before the core changes it.
const TEqlResult& TEqlKernel::Result() const {
  return core_->result_;
}
long double TEqlKernel::ChargePotential() const {
  return core_->charge_potential_;
}
int TEqlKernel::SubstanceCount() const {
  return core_->substance_count_;
}
unsigned long long TEqlKernel::SystemRevision() const {
  return core_->system_revision_;
}
// Counts the element columns of the solver, the range of the index c in readers such as
// ElementPotential.
int TEqlKernel::ElementCount() const {
  return core_->column_count_;
}
int TEqlKernel::ConditionMode() const {
  return core_->condition_mode_;
}
long double TEqlKernel::T() const {
  return core_->t_;
}
long double TEqlKernel::P() const {
  return core_->p_;
}
long double TEqlKernel::TargetVolume() const {
  return core_->target_volume_;
}
long double TEqlKernel::ClosureTarget() const {
  return core_->closure_target_;
}
int TEqlKernel::ClosureSlot() const {
  return core_->closure_slot_;
}
long double TEqlKernel::Precision() const {
  return core_->precision_;
}
int TEqlKernel::IterLimit() const {
  return core_->iter_limit_;
}
long double TEqlKernel::ApprFactor() const {
  return core_->appr_factor_;
}
long double TEqlKernel::ZeroLimit() const {
  return core_->zero_limit_;
}
const std::string& TEqlKernel::StepsText() const {
  return core_->steps_text_;
}
const TEqlTotals& TEqlKernel::Totals() const {
  return core_->totals_;
}
bool TEqlKernel::FractionBelowOne() const {
  return core_->fraction_below_one_;
}
bool TEqlKernel::ElectronSeen() const {
  return core_->electron_seen_;
}
int TEqlKernel::ElectronIndex() const {
  return core_->electron_index_;
}
int TEqlKernel::ElectronSign() const {
  return core_->electron_sign_;
}

// The kernel is built at the first call, with the default element table. Every caller gets the
// same object, so a ResetSystem in one place discards the system another has set up.
TEqlKernel& EqlKernel() {
  static TEqlKernel kernel;
  return kernel;
}

}  // namespace kelmor
