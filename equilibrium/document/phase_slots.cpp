/*
 * Holds the fixed names of the eight phase slots and tracks which slots have a window. Opened and
 * Closed keep the existence flags and row counts in step; the searches read only the flags.
 */
#include "equilibrium/document/phase_slots.h"

namespace kelmor {

namespace {

// Indexed by the slot number itself, so entry 0 is a filler that SlotInfo never returns.
constexpr PhaseSlotInfo kSlots[kLastPhaseSlot + 1] = {
    {"", "", "", "", ' '},
    {"Gas.1", "GasWnd1", "Gas1", "Gas", 'g'},
    {"Gas.2", "GasWnd2", "Gas2", "Gas", 'g'},
    {"Liq.1", "LiqWnd1", "Liquid1", "Liquid", 'l'},
    {"Liq.2", "LiqWnd2", "Liquid2", "Liquid", 'l'},
    {"Liq.3", "LiqWnd3", "Liquid3", "Liquid", 'l'},
    {"Sol.1", "SolWnd1", "Solid1", "Solid", 's'},
    {"Sol.2", "SolWnd2", "Solid2", "Solid", 's'},
    {"Sol.3", "SolWnd3", "Solid3", "Solid", 's'},
};

}  // namespace

const PhaseSlotInfo& SlotInfo(int slot) {
  return kSlots[IsPhaseSlot(slot) ? slot : kFirstPhaseSlot];
}

std::string PhaseTag(int slot) {
  return std::string("(") + SlotInfo(slot).Letter + ")";
}

std::string PhaseSizeProblem(std::string_view phase, int substances) {
  if (substances <= kMaxSubstances) return {};
  return "Too many substances: " + std::string(phase) + " holds " + std::to_string(substances) +
         ", at most " + std::to_string(kMaxSubstances) + " substances are permitted !";
}

std::string LayoutSectionOfSlot(int slot) {
  // The number is the slot, not the count within the kind: slot 3 gives "Liquid3", while its
  // document section is "Liquid1".
  return std::string(SlotInfo(slot).KindWord) + std::to_string(slot);
}

void PhaseSlotRegistry::Opened(int slot) {
  if (!IsPhaseSlot(slot)) return;
  exists_[slot] = true;
  // Only the -1 of a closed slot is raised; a count already set for the slot survives the opening.
  if (SlotRowCount[slot] < 0) SlotRowCount[slot] = 0;
  CurrentSlot = slot;
}

void PhaseSlotRegistry::Closed(int slot) {
  if (!IsPhaseSlot(slot)) return;
  // CurrentSlot is not touched, so it can still name the closed slot.
  exists_[slot] = false;
  SlotRowCount[slot] = -1;
}

int PhaseSlotRegistry::NewPhaseSlot(PhaseKind kind) const {
  for (int slot = FirstSlotOfKind(kind); slot <= LastSlotOfKind(kind); ++slot)
    if (!exists_[slot]) return slot;
  return 0;
}

int PhaseSlotRegistry::FirstExistingSlot() const {
  for (int slot = kFirstPhaseSlot; slot <= kLastPhaseSlot; ++slot)
    if (exists_[slot]) return slot;
  return 0;
}

int PhaseSlotRegistry::CountOfKind(PhaseKind kind) const {
  int count = 0;
  for (int slot = FirstSlotOfKind(kind); slot <= LastSlotOfKind(kind); ++slot)
    if (exists_[slot]) ++count;
  return count;
}

}  // namespace kelmor
