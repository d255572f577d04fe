// The kind of phase a phase slot holds: slots 1 and 2 gas, 3 to 5 liquid, 6 to 8 solid.
// One type for the kernel, the equilibrium document and the process workbooks.
#pragma once

#include <string_view>

namespace kelmor {

// None stands for no slot, or a sheet whose kind is not known.
enum class PhaseKind { None, Gas, Liquid, Solid };

// None outside 1 to 8.
PhaseKind PhaseKindOfSlot(int slot);
// "(g)", "(l)", "(s)"; "" for none.
std::string_view PhaseTag(PhaseKind kind);
// The slots of a kind; for none the first is past the last, so a loop over them is empty.
int FirstSlotOfKind(PhaseKind kind);
int LastSlotOfKind(PhaseKind kind);

}  // namespace kelmor
