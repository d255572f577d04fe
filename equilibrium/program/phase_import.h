// A phase of another equilibrium document brought into a phase grid: the whole phase
// replaced, or its amounts added to the rows of the same substances (and, in the last
// mode, its other substances appended). Amounts are added in mol and written in the
// target's units, so that "12.5 kg" or a column in [g] adds what it says.
#pragma once

#include <string>
#include <vector>

#include "common/data/string_grid.h"
#include "equilibrium/calculation/phase_grid.h"

namespace kelmor {

enum class PhaseImportMode : int {
  Replace = 0,        // the grid becomes the imported one, units and all
  AddToExisting = 1,  // amounts added to rows of the same name; other rows ignored
  AddAll = 2,         // as 1, and a substance the grid lacks is appended
};

// The conditions at which volumes become amounts: T [K], P [bar].
struct ImportConditions {
  double T = 298.15;
  double P = 1;
};

// Adds or replaces by Mode. Source is a document's phase grid, row 0 its headers, which
// name its units. Names are compared as exact texts. A row whose amount cannot be
// converted (no amount, no dataset for a mass, a volume in a condensed phase) is
// reported (warning 1413) and left out; the others go on. Rows summed are marked "add.",
// rows appended "add. ext." in column "Inf.".
void ImportPhase(PhaseGrid& target, const StringGrid& source, PhaseImportMode mode,
                 const ImportConditions& conditions);

}  // namespace kelmor
