/*
 * Maps phase slots to kinds and back through fixed ranges. The same boundaries are written out in
 * PhaseKindOfSlot, FirstSlotOfKind and LastSlotOfKind, so they must change together; otherwise a
 * loop from the first to the last slot of a kind would visit slots that PhaseKindOfSlot assigns to
 * another.
 */
#include "equilibrium/kernel/phase_kind.h"

namespace kelmor {

PhaseKind PhaseKindOfSlot(int slot) {
  if (slot >= 1 && slot <= 2) return PhaseKind::Gas;
  if (slot >= 3 && slot <= 5) return PhaseKind::Liquid;
  if (slot >= 6 && slot <= 8) return PhaseKind::Solid;
  return PhaseKind::None;
}

std::string_view PhaseTag(PhaseKind kind) {
  switch (kind) {
    case PhaseKind::Gas:
      return "(g)";
    case PhaseKind::Liquid:
      return "(l)";
    case PhaseKind::Solid:
      return "(s)";
    case PhaseKind::None:
      break;
  }
  return "";
}

int FirstSlotOfKind(PhaseKind kind) {
  switch (kind) {
    case PhaseKind::Gas:
      return 1;
    case PhaseKind::Liquid:
      return 3;
    case PhaseKind::Solid:
      return 6;
    case PhaseKind::None:
      break;
  }
  return 1;
}

int LastSlotOfKind(PhaseKind kind) {
  switch (kind) {
    case PhaseKind::Gas:
      return 2;
    case PhaseKind::Liquid:
      return 5;
    case PhaseKind::Solid:
      return 8;
    case PhaseKind::None:
      break;
  }
  return 0;
}

}  // namespace kelmor
