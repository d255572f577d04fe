// Setting up a system: the reset, the conditions, the substances and their compositions.
#include "equilibrium/kernel/kernel_core.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <utility>

namespace kelmor {

namespace {

bool StartsCount(char c) {
  return (c >= '0' && c <= '9') || c == '+' || c == ',' || c == '-' || c == '.';
}

template <typename Word>
Word LoadWord(const char* at) {
  Word w;
  std::memcpy(&w, at, sizeof w);
  return w;
}

// Names and mol definitions are a few characters: compared in place, without a call, a
// word at a time; the last word may overlap the one before.
[[gnu::always_inline]] inline bool SameText(std::string_view a, std::string_view b) {
  const size_t n = a.size();
  if (n != b.size()) return false;
  const char *x = a.data(), *y = b.data();
  if (n >= 8) {
    for (size_t k = 0; k + 8 < n; k += 8)
      if (LoadWord<uint64_t>(x + k) != LoadWord<uint64_t>(y + k)) return false;
    return LoadWord<uint64_t>(x + n - 8) == LoadWord<uint64_t>(y + n - 8);
  }
  if (n >= 4)
    return LoadWord<uint32_t>(x) == LoadWord<uint32_t>(y) &&
           LoadWord<uint32_t>(x + n - 4) == LoadWord<uint32_t>(y + n - 4);
  if (n >= 2)
    return LoadWord<uint16_t>(x) == LoadWord<uint16_t>(y) &&
           LoadWord<uint16_t>(x + n - 2) == LoadWord<uint16_t>(y + n - 2);
  return n == 0 || x[0] == y[0];
}

}  // namespace

KernelCore::KernelCore(TEqlKernel& kernel, const ElementTable& elements)
    : kernel_(kernel), elements_(elements) {
  const size_t n = kMaxSubstances + 2;
  for (auto* v :
       {&g_, &h_, &input_moles_, &reacting_fraction_, &reacting_moles_, &gamma_, &ln_gamma_,
        &moles_, &mole_fraction_, &x_, &norm_, &ln_k_, &electron_count_, &potential_sum_})
    v->assign(n, 0);
  shift_weight_.assign(n, 0);
  forced_input_.assign(n, 0);
  may_form_.assign(n, 0);
  species_of_.assign(n, -1);
  phase_of_.assign(n, -1);
  status_.assign(n, 0);
  slot_.assign(n, 0);
  forced_.assign(n, 0);
  composition_begin_.assign(n, 0);
  switches_.assign(n, 0);
  names_.assign(n, "");
  labels_.assign(n, "");
  mol_defs_.assign(n, "");
  molar_masses_.assign(n, 0);
  molar_mass_revisions_.assign(n, 0);
  names_[0] = "Substances:";
  labels_[0] = "Substance (ph):";
  mol_defs_[0] = "MolDef:";
  row_begin_.assign(n, 0);
  built_row_begin_.assign(n, 0);
  column_begin_.assign(kMaxElementCount + 1, 0);
  composition_.reserve(4 * kMaxSubstances);
  parsed_entries_.reserve(4 * kMaxSubstances);
  row_entries_.reserve(4 * kMaxSubstances);
  column_entries_.reserve(4 * kMaxSubstances);
  potential_.fill(-1);
  const std::array<unsigned char, 1> none{};
  ResetSystem(std::span<const unsigned char>(none.data(), 0));
}

void KernelCore::ResetSystem(std::span<const unsigned char> element_flags) {
  kernel_.Cancel = false;
  adding_listed_ = true;

  const int last = elements_.LastElementIndex();
  element_flags_.fill(0);
  std::copy_n(element_flags.begin(),
              std::min<size_t>(element_flags.size(), static_cast<size_t>(std::max(last + 1, 0))),
              element_flags_.begin());
  for (unsigned char& flag : element_flags_) flag = flag != 0 ? 1 : 0;
  if (element_flags_ != given_flags_) {
    given_flags_ = element_flags_;
    system_changed_ = true;
  }
  if (elements_.Revision() != symbols_revision_) {
    symbols_revision_ = elements_.Revision();
    // Every mol definition is parsed again against the new table.
    adding_listed_ = false;
    system_changed_ = true;
    listed_count_ = 0;
    composition_.clear();
    parsed_.clear();
    parsed_entries_.clear();
    symbol_index_.clear();
    longest_symbol_ = 1;
    const std::vector<std::string>& symbols = elements_.ElementSymbols();
    for (int k = 0; k <= last && k < kMaxElementCount; ++k) {
      symbol_index_.emplace(symbols[k], k);
      longest_symbol_ = std::max(longest_symbol_, symbols[k].size());
    }
  }
  // Only the columns of the systems since the last reset need clearing.
  std::fill_n(potential_.begin(), potential_columns_ + 1, -1);
  potential_columns_ = 0;

  // AddSubstance writes every entry of the substances it adds; those of the previous
  // system beyond them are cleared when the calculation starts.
  row_begin_[0] = row_begin_[1] = 0;
  leftover_count_ = std::max(leftover_count_, substance_count_);
  substance_count_ = 0;
  column_count_ = 0;
  last_slot_ = 0;
  phase_count_.fill(0);
  phase_end_.fill(0);
  // Nine values each: a fill would start a string store, slower than storing them.
  for (long double& moles : phase_moles_) StoreZero(moles);
  for (long double& sum : phase_x_sum_) StoreZero(sum);
  dominant_.fill(0);
  for (auto& note : pressure_notes_) note.clear();
  steps_text_.clear();
  electron_seen_ = false;
  electron_may_form_ = false;
  electron_sign_ = 0;
  electron_index_ = 0;
  fraction_below_one_ = false;
  totals_.TotalsValid = false;
}

void KernelCore::ClearLeftovers() {
  for (int i = substance_count_ + 1; i <= leftover_count_; ++i) {
    row_begin_[i + 1] = 0;
    forced_[i] = 0;
    StoreZero(reacting_moles_[i]);
    CopyValue(reacting_fraction_[i], kOne);
    CopyValue(norm_[i], kOne);
    SetGamma(i, kOne);
    StoreZero(moles_[i]);
    StoreZero(mole_fraction_[i]);
    StoreZero(x_[i]);
  }
  leftover_count_ = substance_count_;
}

void KernelCore::SetConditions(int mode, long double t, long double p, long double v) {
  condition_mode_ = (mode == cmVolumeOfGas1 || mode == cmVolumeOfGas2) ? mode : cmConstantPressure;
  t_ = t;
  p_ = p;
  target_volume_ = v;
  closure_target_ = 1;
  // A limit below 1 would end every loop before its first step; a precision or factor
  // outside (0, 1) would never converge or never shrink a step.
  const TEqlOptions& options = kernel_.Options;
  iter_limit_ = std::max(1, options.IterLimit);
  precision_ = options.Precision > 0 && options.Precision < 1 ? options.Precision : 0.01;
  appr_factor_ = ApprFactorOption(0.98L);
  zero_limit_ = std::clamp(static_cast<long double>(options.ZeroLimit), 0.0L, 1.0L);
}

long double KernelCore::ApprFactorOption(long double fallback) const {
  const std::optional<double> f = kernel_.Options.ApprFactor;
  return f && *f > 0 && *f < 1 ? *f : fallback;
}

void KernelCore::Refuse(TEqlMessage number, std::string text) {
  Note(mlError, number, text);
  Break(number, "Break because error EK." + std::to_string(number));
  result_.Status = TEqlStatus::NotStarted;
  result_.Message = number;
  result_.Reason = break_reason_;
}

void KernelCore::Break(TEqlMessage number, std::string reason) {
  break_reason_ = std::move(reason);
  break_message_ = number;
  break_set_ = true;
}

void KernelCore::Note(TMessageLevel level, int number, std::string_view text) {
  result_.Notes.push_back({level, number, std::string(text)});
}

std::vector<MessageNote> KernelCore::TakeNotes() {
  calculated_notes_ = 0;
  return std::exchange(result_.Notes, {});
}

int KernelCore::AddSubstance(int slot, std::string_view name, std::string_view tag,
                             std::string_view mol_def, const long double& g,
                             const long double& h, const long double& n0, long double gamma,
                             int status, long double fraction) {
  // The slot ranges are derived from the counts, so a substance out of slot order would
  // silently land in another phase; and the tables end at kMaxSubstances.
  if (slot < 1 || slot > kPhaseSlotCount || slot < last_slot_) {
    Refuse(emIrregularSlot, "Phase slot " + std::to_string(slot) + " of " + std::string(name) +
                                " is irregular: substances must be given slot by slot (1 to 8) !");
    return 0;
  }
  if (substance_count_ >= kMaxSubstances) {
    Refuse(emTooManySubstances, "Too many substances: at most " + std::to_string(kMaxSubstances) +
                                    " substances are permitted, " + std::string(name) +
                                    " can not be considered !");
    return 0;
  }
  const int i = ++substance_count_;
  last_slot_ = slot;
  ++phase_count_[slot];  // the slot ends follow from the counts in Calculate
  const std::string& label = labels_[i];
  const bool listed = adding_listed_ && i <= listed_count_ && slot_[i] == slot &&
                      SameText(names_[i], name) &&
                      label.size() == name.size() + 1 + tag.size() &&
                      SameText(std::string_view(label).substr(name.size() + 1), tag) &&
                      SameText(mol_defs_[i], mol_def);
  if (!listed) {
    SetComposition(i, mol_def);
    slot_[i] = slot;
    names_[i].assign(name);
    labels_[i].assign(name).append(" ").append(tag);
    mol_defs_[i].assign(mol_def);
    molar_mass_revisions_[i] = 0;
    listed_count_ = i;
  }
  if (!(gamma > 0)) {
    gamma = 1;
    status = 0;
  }
  if (fraction > 1) fraction = 1;
  if (fraction < 0) fraction = 0;
  if (fraction < 1) fraction_below_one_ = true;
  if (status == 0) {
    StoreZero(g_[i]);
  } else {
    CopyValue(g_[i], g);
  }
  CopyValue(h_[i], h);
  CopyValue(input_moles_[i], n0);
  CopyValue(reacting_fraction_[i], fraction);
  reacting_moles_[i] = n0 * fraction;
  SetGamma(i, gamma);
  status_[i] = status;
  forced_[i] = 0;
  CopyValue(norm_[i], kOne);
  StoreZero(moles_[i]);
  StoreZero(mole_fraction_[i]);
  StoreZero(x_[i]);

  row_begin_[i + 1] = row_begin_[i];  // no matrix row until Calculate builds the columns
  if (!listed) {
    electron_count_[i] = 0;
    for (int e = composition_begin_[i]; e < composition_begin_[i + 1]; ++e)
      if (composition_[e].element == 0) electron_count_[i] = composition_[e].count;
  }

  if (mol_def == "E1" || mol_def == "E-1") {
    if (electron_seen_) {
      Refuse(emSecondElectron, "Electron as component of system only in a phase permitted " +
                                   std::string(name) + " can not be considered !");
      return 0;
    }
    electron_seen_ = true;
    electron_may_form_ = status != 0;
    electron_sign_ = mol_def == "E1" ? -1 : 1;
    electron_index_ = i;
    status_[i] = 0;
  }
  return i;
}

void KernelCore::SetComposition(int i, std::string_view mol_def) {
  if (adding_listed_) {
    // The first substance that differs: the compositions of those before it stay.
    adding_listed_ = false;
    system_changed_ = true;
    composition_.resize(static_cast<size_t>(composition_begin_[i]));
  }
  composition_begin_[i] = static_cast<int>(composition_.size());
  auto parsed = parsed_.find(mol_def);
  if (parsed == parsed_.end()) {
    // Many different systems in one kernel: forgotten and parsed again in time.
    if (parsed_entries_.size() > 16 * kMaxSubstances) {
      parsed_.clear();
      parsed_entries_.clear();
    }
    ParseComposition(mol_def);
    const size_t begin = parsed_entries_.size();
    parsed_entries_.insert(parsed_entries_.end(), composition_.begin() + composition_begin_[i],
                           composition_.end());
    parsed_.emplace(std::string(mol_def), ParsedRange{begin, parsed_entries_.size()});
  } else {
    composition_.insert(composition_.end(), parsed_entries_.begin() + parsed->second.begin,
                        parsed_entries_.begin() + parsed->second.end);
  }
  composition_begin_[i + 1] = static_cast<int>(composition_.size());
}

void KernelCore::ParseComposition(std::string_view mol_def) {
  // A symbol ends where a count begins; every table symbol that ends there is asked
  // for its count, so a mol definition costs a few look-ups instead of one scan per
  // element of the table.
  const size_t first = composition_.size();
  for (size_t end = 1; end < mol_def.size(); ++end) {
    if (!StartsCount(mol_def[end]) || StartsCount(mol_def[end - 1])) continue;
    const size_t from = end > longest_symbol_ ? end - longest_symbol_ : 0;
    for (size_t start = from; start < end; ++start) {
      auto found = symbol_index_.find(mol_def.substr(start, end - start));
      if (found == symbol_index_.end()) continue;
      const int k = found->second;
      bool known = false;
      for (size_t e = first; e < composition_.size(); ++e) known |= composition_[e].element == k;
      if (known) continue;
      const double count = kelmor::ElementCount(found->first, mol_def);
      if (count != 0) composition_.push_back({k, count});
    }
  }
}

void KernelCore::ForceSubstance(int index) {
  if (index < 1 || index > substance_count_ || status_[index] == 0) return;
  forced_[index] = 1;
  SetGamma(index, kOne);
}

long double KernelCore::Potential(int i) const {
  long double l = 0;
  for (int e = row_begin_[i]; e < row_begin_[i + 1]; ++e)
    l += row_entries_[e].count * potential_[row_entries_[e].column];
  return l;
}

long double KernelCore::PressureTerm() const {
  // The gas G of the callers holds R T ln P; the activity of a gas is its fugacity.
  return p_ > 0 ? kKernelGasConstant * t_ * LnPressure(p_) : 0;
}

long double KernelCore::GasPressureTerm(int i) const {
  return IsGas(i) ? PressureTerm() : 0;
}

long double KernelCore::EquilibriumConstant(int i) const {
  return std::exp(ln_k_[i]);
}

long double KernelCore::ElementMatrix(int i, int c) const {
  for (int e = row_begin_[i]; e < row_begin_[i + 1]; ++e)
    if (row_entries_[e].column == c) return row_entries_[e].count;
  return 0;
}

std::string KernelCore::ColumnLabel(int c) const {
  const std::string symbol = Symbol(column_element_[c]);
  return symbol + "(" + symbol + ")";
}

void KernelCore::SwitchOff(int i) {
  status_[i] = 0;
  // A fraction left behind would still count in the element sums and the shares.
  x_[i] = 0;
}

}  // namespace kelmor
