// Result amounts from the solver state, and the result quantities read by the callers.
#include <cmath>

#include "equilibrium/kernel/kernel_core.h"

namespace kelmor {

namespace {

constexpr long double kTiny = 1e-23L;  // [mol]

}  // namespace

// Splits each element total over its carriers, averages the splits into amounts, then sets the
// electron, the phase sums and the checks. The order matters: SumPhases must see the final
// electron amount, and the last electron step reads the fractions SumPhases wrote.
void KernelCore::ComputeResults() {
  const int n = substance_count_;
  for (int c = 1; c <= column_count_; ++c) {
    const long double b = element_total_[c];
    if (!(b > 0)) continue;
    long double d = 0;
    for (int k = column_begin_[c]; k < column_begin_[c + 1]; ++k)
      d += column_entries_[k].count * x_[column_entries_[k].substance];
    for (int k = column_begin_[c]; k < column_begin_[c + 1]; ++k) {
      ColumnEntry& entry = column_entries_[k];
      const int i = entry.substance;
      const bool holds = x_[i] > 0 && entry.count > 0 && status_[i] != 0 && d > 0;
      // The share is an amount of the substance, not of the element. With b = 2 and carriers of
      // count 1 at x = 0.3 and count 2 at x = 0.1, d is 0.5 and the shares are 1.2 and 0.4; 1.2 *
      // 1 + 0.4 * 2 gives back 2.
      entry.share = holds ? b * x_[i] / d : 0;
    }
  }
  for (int i = 1; i <= n; ++i) {
    long double sum = 0;
    int carried = 0;
    for (int e = row_begin_[i]; e < row_begin_[i + 1]; ++e) {
      const RowEntry& entry = row_entries_[e];
      if (entry.count <= 0 || !(element_total_[entry.column] > 0)) continue;
      sum += column_entries_[entry.column_position].share;
      ++carried;
    }
    // Each element of a substance yields its own estimate of the amount. They agree when the
    // element ratios are met exactly; otherwise the mean spreads the remaining error. A substance
    // without a present element gets 0.
    moles_[i] = carried > 0 ? sum / carried : 0;
  }
  if (fraction_below_one_)
    for (int i = 1; i <= n; ++i) moles_[i] += InputAside(i);

  // The electron amount follows from what the other substances gave up or took between input and
  // result, not from the shares above.
  if (electron_seen_) {
    const int e = electron_index_;
    long double released = 0;
    for (int i = 1; i <= n; ++i)
      if (i != e) released += (input_moles_[i] - moles_[i]) * electron_count_[i];
    moles_[e] = input_moles_[e] - electron_sign_ * released;
    if (moles_[e] > 0) status_[e] = 1;
  }

  SumPhases();

  // Compares the element content of the amounts with the totals and only adds notes; the amounts
  // stay as they are.
  if (kernel_.Options.AutoCorrection) {
    for (int c = 1; c <= column_count_; ++c) {
      const long double b = element_total_[c];
      if (!(b > 0)) continue;
      long double held = 0;
      for (int k = column_begin_[c]; k < column_begin_[c + 1]; ++k)
        if (column_entries_[k].count > 0)
          held += moles_[column_entries_[k].substance] * column_entries_[k].count;
      if (held == 0) Note(mlWarning, emAutoCorrectionError, "Auto correctur caused error");
      if (std::fabs(1 - held / b) > precision_)
        Note(mlWarning, emMassDistribution,
                            "Possibily not exact mass distrubution (" + ColumnLabel(c) + ")");
    }
  }

  if (electron_seen_) {
    const int e = electron_index_;
    if (moles_[e] != 0) {
      // The electron amount can be negative, and SumPhases then gives it a negative fraction,
      // hence the absolute value.
      x_[e] = std::fabs(mole_fraction_[e]);
    } else {
      x_[e] = 0;
      mole_fraction_[e] = 0;
    }
  }
  // New amounts make the stored totals stale until ComputeTotals runs again.
  totals_.TotalsValid = false;
}

void KernelCore::SumPhases() {
  totals_.TotalMoles = 0;
  for (int p = 1; p <= kPhaseSlotCount; ++p) {
    long double sum = 0;
    // Negative amounts are left out of the sum but still get a signed fraction below. An empty
    // slot has an empty range and a sum of 0.
    for (int i = phase_end_[p - 1] + 1; i <= phase_end_[p]; ++i)
      if (moles_[i] > 0) sum += moles_[i];
    phase_moles_[p] = sum;
    for (int i = phase_end_[p - 1] + 1; i <= phase_end_[p]; ++i)
      mole_fraction_[i] = sum > 0 ? moles_[i] / sum : 0;
    totals_.TotalMoles += sum;
  }
}

void KernelCore::ComputeTotals() {
  long double total = 0;
  for (int p = 1; p <= kPhaseSlotCount; ++p) total += phase_moles_[p];
  totals_.TotalMoles = total;
  // With practically nothing present the molar values would divide by almost 0. TotalsValid is not
  // set on this path.
  if (total < kTiny) return;
  long double h = 0, g = 0;
  for (int i = 1; i <= substance_count_; ++i) {
    if (!(moles_[i] > kTiny)) continue;
    h += moles_[i] * h_[i];
    // The logarithm in ChemicalPotential needs a positive activity.
    if (SubstanceActivity(i) > 0) g += moles_[i] * ChemicalPotential(i);
  }
  totals_.TotalH = h;
  totals_.TotalG = g;
  totals_.TotalS = t_ > 0 ? (h - g) / t_ : 0;
  totals_.MolarH = h / total;
  totals_.MolarS = totals_.TotalS / total;
  totals_.MolarG = g / total;
  totals_.TotalsValid = true;
}

long double KernelCore::ChemicalPotential(int i) const {
  // A gas activity is its fugacity [bar] while its G already holds R T ln P.
  return g_[i] + kKernelGasConstant * t_ * std::log(SubstanceActivity(i)) - GasPressureTerm(i);
}

double KernelCore::MolarMassOf(int i) const {
  // The stored key is the revision plus one, so an entry of 0 counts as not yet computed even at
  // revision 0.
  const unsigned long long revision = elements_.Revision() + 1;
  if (molar_mass_revisions_[i] != revision) {
    molar_masses_[i] = elements_.MolarMass(mol_defs_[i]);
    molar_mass_revisions_[i] = revision;
  }
  return molar_masses_[i];
}

long double KernelCore::SubstanceMass(int i) const {
  if (moles_[i] < zero_limit_) return 0;
  return moles_[i] * MolarMassOf(i);
}

std::string KernelCore::PressureNote(int slot) const {
  if (slot != 1 && slot != 2) return "-";
  return pressure_notes_[slot];
}

int KernelCore::ElementColumn(int k) const {
  for (int c = 1; c <= column_count_; ++c)
    if (column_element_[c] == k) return c;
  // Columns count from 1, so 0 is free to mean that the element has no column.
  return 0;
}

bool KernelCore::ElementSelected(int k) const {
  return k >= 0 && k < kMaxElementCount && element_flags_[k] != 0;
}

long double KernelCore::PhaseEnthalpy(int slot) const {
  long double sum = 0;
  for (int i = phase_end_[slot - 1] + 1; i <= phase_end_[slot]; ++i) sum += moles_[i] * h_[i];
  return sum;
}

long double KernelCore::PhaseGibbs(int slot) const {
  if (!(t_ > 0)) return 0;
  long double sum = 0;
  for (int i = phase_end_[slot - 1] + 1; i <= phase_end_[slot]; ++i)
    if (SubstanceActivity(i) > 0) sum += moles_[i] * ChemicalPotential(i);
  return sum;
}

long double KernelCore::PhaseEntropy(int slot) const {
  if (!(t_ > 0)) return 0;
  return (PhaseEnthalpy(slot) - PhaseGibbs(slot)) / t_;
}

long double KernelCore::PhaseActivitySum(int slot) const {
  long double sum = 0;
  for (int i = phase_end_[slot - 1] + 1; i <= phase_end_[slot]; ++i) sum += SubstanceActivity(i);
  return sum;
}

long double KernelCore::ReactionEnthalpy() const {
  long double out = 0, in = 0;
  for (int i = 1; i <= substance_count_; ++i) {
    if (moles_[i] > 0) out += moles_[i] * h_[i];
    if (input_moles_[i] > 0) in += input_moles_[i] * h_[i];
  }
  return out - in;
}

long double KernelCore::ReactionGibbs() const {
  const long double rt = kKernelGasConstant * t_;
  long double in = 0;
  for (int p = 1; p <= kPhaseSlotCount; ++p) {
    long double slot_input = 0;
    for (int i = phase_end_[p - 1] + 1; i <= phase_end_[p]; ++i) slot_input += input_moles_[i];
    if (!(slot_input > 0)) continue;
    for (int i = phase_end_[p - 1] + 1; i <= phase_end_[p]; ++i)
      if (input_moles_[i] > kTiny)
        in += input_moles_[i] * (g_[i] + rt * std::log(input_moles_[i] / slot_input));
  }
  long double out = 0;
  for (int i = 1; i <= substance_count_; ++i)
    if (SubstanceActivity(i) > 0 && moles_[i] > kTiny) out += moles_[i] * ChemicalPotential(i);
  return out - in;
}

long double KernelCore::ReactionEntropy() const {
  if (!(t_ > 0)) return 0;
  return (ReactionEnthalpy() - ReactionGibbs()) / t_;
}

// Reaches a Gibbs energy from the element potentials instead of from g_ and the activities as
// ComputeTotals does.
long double KernelCore::GibbsFromPotentials() const {
  long double sum = 0;
  for (int i = 1; i <= substance_count_; ++i)
    if (moles_[i] > kTiny) sum += moles_[i] * Potential(i);
  return kKernelGasConstant * t_ * sum;
}

}  // namespace kelmor
