// What the reference phases window does to one of its grids, without the widgets: the
// reference marks, the status panels, removing and sorting rows, pasting one cell, and
// the state-function column. Column layout as in ref_phases.h.
#pragma once

#include <string>
#include <string_view>

#include "common/data/string_grid.h"

namespace kelmor {

inline constexpr int kRefNameColumn = 0;
inline constexpr int kRefMeasuredColumn = 1;
inline constexpr int kRefMarkColumn = 2;
inline constexpr int kRefComputedColumn = 3;
inline constexpr int kRefNoteColumn = 4;
inline constexpr int kRefCommentColumn = 5;

// A click on the mark: any text clears it, an empty cell becomes "1".
void ClickReferenceMark(StringGrid& grid, int row);
// Ctrl+X: "1" clears the mark, anything else becomes "1".
void ToggleReferenceMark(StringGrid& grid, int row);

// A status panel (0..2) and its text for a press on the header of Col; panel -1 for a
// column without one. Column 0 counts the compounds, 1 and 3 sum their numbers.
struct PanelText {
  int Panel = -1;
  std::string Text;
};
PanelText ColumnStatus(const StringGrid& grid, int col);

// The data rows from Top to Bottom (0 counts as 1, clamped to the grid) and the
// question before removing them.
GridRect RefDataRows(const StringGrid& grid, int top, int bottom);
std::string RefRemoveQuestion(const StringGrid& grid, GridRect rows);
// Deleted from the bottom up; a last data row is emptied instead.
void RemoveRefRows(StringGrid& grid, GridRect rows);

// Tag 0 sorts by the compound name, Tags 1..4 by the number in that column, largest
// first.
void SortRefRows(StringGrid& grid, int tag);

// The first line of clipboard text up to its first TAB, trimmed, into the cell; false,
// with nothing changed, for a cell outside the data part.
bool PasteRefCell(StringGrid& grid, int col, int row, std::string_view clipboard_text);

// "Set in last column ->": the quantity of Tag for every named row at T [K] and P [bar],
// written into column 5 with its header. Tags 1..5 the molar mass [g/mol], Cp
// [J/(mol K)], H [kJ/mol], S [J/(mol K)], G [kJ/mol]; Tag 18 or 21 the dataset's
// description or its comment. Celsius only words the message of a compound that cannot
// exist at T. A name without a phase tag is sought in the grid's Phase (1..3).
void WriteStateColumn(StringGrid& grid, int phase, int tag, double t, double p, bool celsius);

}  // namespace kelmor
