// The eight phase slots of an equilibrium system (1-2 gas, 3-5 liquid, 6-8 solid):
// the names fixed by each slot, and the registry of which slots have a phase window.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "equilibrium/kernel/eql_kernel.h"
#include "equilibrium/kernel/phase_kind.h"

namespace kelmor {

constexpr int kFirstPhaseSlot = 1;
constexpr int kLastPhaseSlot = kPhaseSlotCount;

struct PhaseSlotInfo {
  std::string_view Caption;     // the phase's name until the user gives another
  std::string_view WindowName;  // object name of the window
  std::string_view GridName;    // section of the phase in equilibrium documents
  std::string_view KindWord;    // "Gas", "Liquid" or "Solid"
  char Letter;                  // g, l or s
};

inline bool IsPhaseSlot(int slot) {
  return slot >= kFirstPhaseSlot && slot <= kLastPhaseSlot;
}
// Slot 1 for anything outside 1 to 8.
const PhaseSlotInfo& SlotInfo(int slot);
inline bool IsGasSlot(int slot) {
  return slot == 1 || slot == 2;
}
// "(g)", "(l)" or "(s)": the tag of substances written without one.
std::string PhaseTag(int slot);
// The slot's section in the user settings file: kind word and slot ("Liquid3").
std::string LayoutSectionOfSlot(int slot);

// Why a phase of Substances rows cannot be taken, in the kernel's words (error 371, the
// kernel holds kMaxSubstances); empty when it fits. Phase names it ("Gas1").
std::string PhaseSizeProblem(std::string_view phase, int substances);
inline constexpr int kMsgTooManySubstances = 371;

// Which slots have a phase window, and the counters kept per slot.
class PhaseSlotRegistry {
 public:
  bool Exists(int slot) const { return IsPhaseSlot(slot) && exists_[slot]; }
  // A window was opened for the slot: it becomes current, a closed slot counts again.
  void Opened(int slot);
  // The slot's window is gone.
  void Closed(int slot);

  // The slot "New Phase" opens for the kind: its first slot without a window; 0 when
  // every slot of the kind has one.
  int NewPhaseSlot(PhaseKind kind) const;
  // The first slot with a window; 0 when none has one.
  int FirstExistingSlot() const;
  int CountOfKind(PhaseKind kind) const;

  // The slot last activated, clicked, opened or chosen; 0 before the first window.
  int CurrentSlot = 0;
  // Substances of the slot (set by the document reader and the calculation); -1 after
  // the slot was closed, raised to 0 when it is opened again.
  std::array<int, kLastPhaseSlot + 1> SlotRowCount{};

 private:
  std::array<bool, kLastPhaseSlot + 1> exists_{};
};

}  // namespace kelmor
