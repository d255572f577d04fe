// Record variables of single compounds (record addresses of kind 01 with a row) that
// no longer point at their compound after the compounds of a phase were chosen anew.
// The record definition grid has the description in column 1 ("compound | quantity -
// phase") and the address in column 2: "0x KK WW CC RR", KK the kind, WW the phase 1..3,
// CC the column or quantity, RR the compound's row, each two hexadecimal digits.
#pragma once

#include <array>
#include <vector>

#include "common/data/string_grid.h"

namespace kelmor {

struct SpeciesRecord {
  int DefinitionRow = 0;  // row of the record definition grid
  int Kind = 0;           // KK
  int Row = 0;            // RR: the row of the phase grid the address points at
  int Column = 0;         // CC
  int Phase = 0;          // WW
};

// Every definition row whose address has 14 characters and names kind 1, phase 1..3,
// a column above 0 and a row above 0 that the phase's grid holds, while the description
// does not begin with that grid's compound (cell (0, row)) followed by " | ". Phases[k]
// is the grid of phase k + 1 (null when there is none).
std::vector<SpeciesRecord> SpeciesRecordsToRelocate(const StringGrid& definition,
                                                    const std::array<const StringGrid*, 3>& phases);

}  // namespace kelmor
