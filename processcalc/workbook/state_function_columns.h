// One state function or database property of every compound of a process workbook into a
// spare column (I to Z) of all its phase sheets: the process is read into the phase
// grids, their property column filled and copied into the sheets.
#pragma once

#include <string>
#include <vector>

#include "processcalc/workbook/eql_workbook_run.h"

namespace kelmor {

// Sheet columns that may receive a property: I (9) to Z (26).
constexpr int kFirstSpareColumn = 9;
constexpr int kLastSpareColumn = 26;

// The unit choices of a property kind (1 to 14) and the one chosen at first; the index of
// the chosen unit is the per-mass switch of the fill. Kinds without a unit: no items.
struct PropertyUnits {
  std::vector<std::string> Items;
  int Chosen = -1;
};
PropertyUnits PropertyUnitsOf(int kind);
// The kinds as the window lists them; item k is kind k + 1.
const std::vector<std::string>& PropertyKindTexts();

// Reads the process of the condition sheet of the current workbook and writes the
// property into column SheetCol of every phase sheet, the header in row 1 (with the
// temperature for the kinds that depend on it). Nothing is written when the process
// cannot be read or the conditions are irregular; false then.
bool WriteStateFunctionColumns(EqlWorkbookRun& run, const std::string& condition_sheet, int kind,
                               bool per_mass, int sheet_col);

}  // namespace kelmor
