// The grid of one phase slot without its widgets, as Brantel's phase windows and Tavrix's
// tab pages hold it: one row per substance with its input amount, its results and its
// per-row options, and the units of the amount and concentration columns. Row 0 holds the
// headers, which name the units; column 0 the substance ("H2O (g)"; without a tag the
// slot's tag applies). Each program words the headers in its own way: the header methods
// below are those of the equilibrium document's phase sections (Brantel's).
#pragma once

#include <string>
#include <string_view>

#include "common/data/element_table.h"
#include "common/data/string_grid.h"
#include "equilibrium/document/phase_columns.h"

namespace kelmor {

// Header of column 1 or 2 for a unit chosen in the unit menus: the bare word for mol,
// else the word, a blank and the unit ("in [g]").
std::string AmountHeader(std::string_view word, int unit);
std::string ConcHeader(int conc_unit);

class PhaseGrid {
 public:
  // The ten columns of a document's phase, headed as a new window's.
  explicit PhaseGrid(int slot);
  // Columns columns left unheaded, for a grid headed from elsewhere (Tavrix's phase sheets).
  PhaseGrid(int slot, int columns);

  int Slot() const { return slot_; }
  bool IsGas() const;

  // Two rows and the headers of a new window; a wider grid keeps its other columns' headers.
  void InitHeaders();
  // The headers after a document was read: "in " and "out " followed by the unit text
  // ("in " alone for mol), "T (in)".
  void SetPhaseHeaders();
  // A phase section of a document: its rows in this grid's columns (a wider grid of another
  // program keeps only these), the units its headers name, the headers written anew and a
  // pure-phase coefficient "-1" shown as "(1)".
  void TakeDocumentGrid(const StringGrid& section);
  // The input, output and concentration units that the headers name; a concentration
  // header that names none keeps the unit.
  void TakeUnitsOfHeaders();

  // The volume units are offered for gases only.
  bool UnitOffered(int unit) const;
  // The unit after Unit when its button steps: back to mol after the last unit offered.
  int NextUnit(int unit) const;
  // A unit chosen in a menu; the numbers are not converted. False, with nothing changed,
  // for a unit the slot does not offer.
  bool SetInputUnit(int unit);
  // True when the unit changed (results then need writing anew).
  bool SetOutputUnit(int unit);
  bool SetConcUnit(int conc_unit);

  // "In <- Out": the texts of columns 1 and 2 and their units change places; both
  // headers then name their unit, mol included.
  void SwapInOut();
  // Column 1 emptied from row 1 on.
  void EmptyInput();
  // The system was closed: no substances, two rows; headers and units stay.
  void Clear();
  // Whether any row names a substance; a blank name or "0" names none.
  bool HoldsSubstances() const;

  // Status panel of column 0 (the count of data rows) or 1 to 4 ("S(in)=12.5").
  std::string ColumnSumText(int col) const;
  // "[col;row]" followed by the substance and, right of column 0, ":" and the header.
  std::string CellStatus(int col, int row) const;

  // Rows Top to Bottom clamped to the data rows; Top > Bottom after clamping: none.
  GridRect DataRows(int top, int bottom) const;
  std::string RemoveQuestion(int top, int bottom) const;
  // Deleted from the bottom up; a last row is emptied instead.
  void RemoveRows(int top, int bottom);
  // An empty row at Row clamped to the data rows; the row it went to.
  int AddRow(int row);
  // The range emptied; the names and the headers are never touched.
  void ClearCells(GridRect range);
  // The first cell of clipboard text (up to TAB, CR or LF, trimmed) into the cell, the
  // row raised to 1 and, with a fixed first column, the column too. False for no text.
  bool PasteFirstCell(std::string_view clipboard_text, int col, int row, bool fixed_first_col);
  // Numeric columns descending, substance, info and comment by text.
  void SortBy(int col);

  StringGrid Grid{kPhaseColumnCount, 2};
  TAmountUnit InputUnit = auMol;
  TAmountUnit OutputUnit = auMol;
  TConcUnit ConcUnit = cuMoleFraction;

 private:
  int slot_;
};

}  // namespace kelmor
