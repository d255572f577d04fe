// One phase sheet: read by a run, written by the exports as a grid, and receiving the
// results of its phase slot. The cell rules are phase_cells.h.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "common/data/string_grid.h"
#include "common/sheet/spreadsheet_session.h"
#include "equilibrium/document/phase_columns.h"
#include "equilibrium/workbook/phase_cells.h"

namespace kelmor {

struct PhaseSheet {
  std::string Name;
  std::array<std::string, kPhaseSheetColumns> Headers;  // row 1, A to J; A1 the kind
  std::vector<std::string> Names;                       // A2 onward, without the "EOT"
  bool EndMarked = false;                               // the names ended at "EOT"
  // Row of an empty cell in column A with names below it before any "EOT"; 0 when there
  // is none.
  // The names below it are not part of Names.
  int BlankRow = 0;
  PhaseKind Kind = PhaseKind::None;
  std::vector<std::string> Amounts;       // column B, one per name
  std::vector<std::string> Coefficients;  // column F
  std::vector<std::string> Relations;     // column G

  // The names with the tag of the sheet's kind where they carry none.
  std::vector<std::string> TaggedNames() const;
};

// Reads row 1 (A to J), the names from A2 and columns B, F and G beside them. An empty A1
// is allowed (the names then tell the kind), so only the names end at the first empty
// cell; ending so, the "EOT" is missing, the names after the gap are not part of the phase,
// and error 482 says so. BlankRow tells such a gap from a list that simply ends. False when the
// worksheet does not exist or a cell cannot be read (the wrapper has named the cell in its
// message).
bool ReadPhaseSheet(SpreadsheetSession& xls, int sheet, PhaseSheet& phase);

// A phase grid as the exports write it: a copy with the phase tag in A1 and "EOT" in
// column A right below the last named row (rows without a name after it are left out).
// The grid itself stays as it is.
StringGrid PhaseSheetGrid(const StringGrid& grid, PhaseKind kind);

// The results of one phase slot into its sheet, grid row r into sheet row r + 1: B1,
// columns C, D and E, F1, G1, column H, and each property column whose kind is set, after
// its grid header has been made by PropertyHeader (Temperature in the unit of B2). I1 or J1
// that names no property belongs to the user and keeps its text. False at the first cell
// that fails (the wrapper has named it); the cells written so far stay.
bool WritePhaseResults(SpreadsheetSession& xls, int sheet, StringGrid& grid,
                       const std::array<PropertyColumn, 2>& properties, long double temperature,
                       bool celsius);

}  // namespace kelmor
