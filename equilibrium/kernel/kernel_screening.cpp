// Which substances take part in the next exact stage, and which phase slot closes the
// system with which target.
#include <algorithm>
#include <bit>

#include "equilibrium/kernel/kernel_core.h"
#include "equilibrium/kernel/phase_kind.h"

namespace kelmor {

namespace {

constexpr long double kTiny = 1e-23L;  // [mol]

}  // namespace

bool KernelCore::IsSoleActiveCarrier(int i) const {
  for (int e = row_begin_[i]; e < row_begin_[i + 1]; ++e) {
    const int c = row_entries_[e].column;
    if (row_entries_[e].count <= 0 || !(element_total_[c] > kTiny)) continue;
    bool other = false;
    for (int k = column_begin_[c]; k < column_begin_[c + 1] && !other; ++k) {
      const ColumnEntry& entry = column_entries_[k];
      other = entry.substance != i && entry.count > 0 && status_[entry.substance] != 0;
    }
    if (!other) return true;
  }
  return false;
}

// The same substance in another kind of phase with a lower G. A switched-off substance
// carries G = 0 as a placeholder and takes no part.
[[gnu::always_inline]] inline void KernelCore::SuppressCostlierTwins() {
  if (by_name_.empty()) {
    by_name_.resize(static_cast<size_t>(substance_count_));
    for (int i = 1; i <= substance_count_; ++i) by_name_[static_cast<size_t>(i - 1)] = i;
    std::sort(by_name_.begin(), by_name_.end(), [&](int a, int b) {
      const int order = names_[a].compare(names_[b]);
      return order < 0 || (order == 0 && a < b);
    });
    same_names_.clear();
    const int count = static_cast<int>(by_name_.size());
    for (int from = 0, to = 0; from < count; from = to) {
      for (to = from + 1; to < count && names_[by_name_[to]] == names_[by_name_[from]];) ++to;
      if (to - from >= 2) same_names_.emplace_back(from, to);
    }
  }
  for (const auto& [from, to] : same_names_) {
    for (int a = from; a < to; ++a) {
      const int i = by_name_[a];
      if (status_[i] <= 0) continue;
      for (int b = from; b < to; ++b) {
        const int j = by_name_[b];
        if (PhaseKindOfSlot(slot_[j]) != PhaseKindOfSlot(slot_[i]) && status_[j] != 0 &&
            g_[j] < g_[i]) {
          status_[i] = -1;
          break;
        }
      }
    }
  }
}

void KernelCore::ScreenSubstances() {
  const int n = substance_count_;

  // The slots that carry each column.
  for (int c = 1; c <= column_count_; ++c) {
    unsigned slots = 0;
    for (int k = column_begin_[c]; k < column_begin_[c + 1]; ++k)
      if (column_entries_[k].count > 0) slots |= 1u << slot_[column_entries_[k].substance];
    column_slots_[c] = slots;
  }

  // Competition: a substance stays suppressed when the first carrier of one of its
  // elements in an earlier (or else a later) slot holds more of that element.
  auto first_competitor = [&](int c, int lo, int hi) -> const ColumnEntry* {
    auto begin = column_entries_.begin() + column_begin_[c];
    auto end = column_entries_.begin() + column_begin_[c + 1];
    auto it = std::lower_bound(begin, end, lo, [](const ColumnEntry& entry, int index) {
      return entry.substance < index;
    });
    for (; it != end && it->substance <= hi; ++it)
      if (it->count > 0 && status_[it->substance] != 0) return &*it;
    return nullptr;
  };
  for (int i = 1; i <= n; ++i) {
    if (status_[i] <= 0) continue;
    const int p = slot_[i];
    // The slots before and after p, as bits of column_slots_.
    const unsigned earlier = (1u << p) - 1, later = ~((2u << p) - 1);
    bool found = false;
    status_[i] = -1;
    for (int e = row_begin_[i]; e < row_begin_[i + 1]; ++e) {
      const RowEntry& own = row_entries_[e];
      if (own.count <= 0) continue;
      const long double held = x_[i] * own.count;
      const unsigned slots = column_slots_[own.column];
      if (p > 1 && phase_end_[p - 1] > 0 && (slots & earlier) != 0) {
        if (const ColumnEntry* j = first_competitor(own.column, 1, phase_end_[p - 1])) {
          if (x_[j->substance] * j->count < held) status_[i] = 1;
          found = true;
        }
      }
      if (p != kPhaseSlotCount && status_[i] == -1 && (slots & later) != 0) {
        if (const ColumnEntry* j = first_competitor(own.column, phase_end_[p] + 1, n)) {
          if (x_[j->substance] * j->count < held) status_[i] = 1;
          found = true;
        }
      }
    }
    if (!found) status_[i] = 1;
  }

  // Gases with a noticeable amount.
  for (int i = 1; i <= phase_end_[2]; ++i)
    if (x_[i] >= p_ * precision_ && status_[i] != 0) status_[i] = 1;

  SuppressCostlierTwins();

  // A lone liquid that lost is off for good, unless it is the last carrier of an
  // element: switching it off would lose that element from the result.
  for (int p = 3; p <= 5; ++p) {
    if (phase_count_[p] != 1) continue;
    const int i = phase_end_[p];
    if (status_[i] < 1 && !IsSoleActiveCarrier(i)) SwitchOff(i);
  }

  // Carriers of an element that no other slot carries.
  for (int c = 1; c <= column_count_; ++c) {
    if (!std::has_single_bit(column_slots_[c])) continue;
    for (int k = column_begin_[c]; k < column_begin_[c + 1]; ++k) {
      const ColumnEntry& entry = column_entries_[k];
      if (entry.count > 0 && status_[entry.substance] != 0) status_[entry.substance] = 1;
    }
  }

  dominant_.fill(0);
}

void KernelCore::ChooseClosureSlot() {
  for (int p = 1; p <= kPhaseSlotCount; ++p) {
    long double sum = 0;
    for (int i = phase_end_[p - 1] + 1; i <= phase_end_[p]; ++i) sum += x_[i];
    phase_x_sum_[p] += sum;
  }
  closure_slot_ = 1;
  auto largest_among = [&](int p, int from, int to) {
    for (int q = from; q <= to; ++q)
      if (q != p && phase_x_sum_[q] > phase_x_sum_[p]) return false;
    return true;
  };
  dominant_[1] = largest_among(1, 1, kPhaseSlotCount) ? 1 : 0;
  dominant_[2] = largest_among(2, 1, kPhaseSlotCount) ? 1 : 0;
  for (int c = 1; c <= column_count_; ++c) {
    if (!(element_total_[c] > 0)) continue;
    if (column_slots_[c] == 1u << 1) dominant_[1] = 1;
    if (column_slots_[c] == 1u << 2) dominant_[2] = 1;
  }
  const long double noticeable = precision_ * p_;
  if (dominant_[1] && phase_x_sum_[1] < noticeable && !dominant_[2]) {
    if (pressure_notes_[1].empty()) pressure_notes_[1] = "The pressure can change ";
    dominant_[1] = 0;
  }
  if (dominant_[2] && phase_x_sum_[2] < noticeable && !dominant_[1]) {
    if (pressure_notes_[2].empty()) pressure_notes_[2] = "The pressure can change";
    dominant_[2] = 0;
  }
  if (dominant_[1] && dominant_[2]) {
    if (phase_x_sum_[2] > phase_x_sum_[1]) {
      dominant_[1] = 0;
    } else {
      dominant_[2] = 0;
    }
  }
  for (int p = 1; p <= 2; ++p)
    if (!dominant_[p] && pressure_notes_[p].empty())
      pressure_notes_[p] = "Pressure change is possible";
  closure_target_ = p_;
  if (!dominant_[1] && !dominant_[2]) {
    closure_target_ = 1;
    // Only a slot that holds substances can close the system.
    for (int p = 3; p <= kPhaseSlotCount; ++p)
      dominant_[p] = phase_count_[p] > 0 && largest_among(p, 3, kPhaseSlotCount) ? 1 : 0;
  }
  for (int p = kPhaseSlotCount; p >= 1; --p)
    if (dominant_[p]) closure_slot_ = p;
}

}  // namespace kelmor
