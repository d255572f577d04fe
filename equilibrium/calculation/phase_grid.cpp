/*
 * Keeps the table of one phase: row 0 holds the headers, the rows below the substances with their
 * amounts and results. The amount and concentration units live both in fields and in the header
 * texts; a document's grid brings them in through its headers, and the unit setters change both
 * together. The slot decides whether the phase is a gas, which changes some headers and the units
 * on offer. The row operations keep their ranges off the header and count on at least one data
 * row, so the table is set up with two rows or more.
 */
#include "equilibrium/calculation/phase_grid.h"

#include <algorithm>

#include "common/data/grid_operations.h"
#include "common/data/grid_sorts.h"
#include "common/data/text_tools.h"
#include "common/data/unit_headers.h"
#include "equilibrium/document/phase_slots.h"
#include "equilibrium/kernel/compound_selection.h"

namespace kelmor {

namespace {

// The count follows from the last unit, so a unit added after it must be taken in here, or the
// range checks below refuse it.
constexpr int kUnitCount = auNormalCubicMetre + 1;

TAmountUnit AmountUnit(int unit) {
  return static_cast<TAmountUnit>(std::clamp(unit, 0, kUnitCount - 1));
}

}  // namespace

// auMol and values out of range give the bare word; the others add a blank and the unit's name.
std::string AmountHeader(std::string_view word, int unit) {
  if (unit <= auMol || unit >= kUnitCount) return std::string(word);
  return std::string(word) + " " + UnitNames()[static_cast<size_t>(unit)];
}

std::string ConcHeader(int conc_unit) {
  switch (conc_unit) {
    case cuMassFraction:
      return "w";
    case cuMassPercent:
      return "w%";
    default:
      return "x";
  }
}

PhaseGrid::PhaseGrid(int slot) : slot_(slot) {
  InitHeaders();
}

// Sets two rows of the given width but writes no header texts, unlike the constructor above.
PhaseGrid::PhaseGrid(int slot, int columns) : Grid(columns, 2), slot_(slot) {}

bool PhaseGrid::IsGas() const {
  return IsGasSlot(slot_);
}

void PhaseGrid::InitHeaders() {
  GridUpdate update(Grid);
  Grid.SetRowCount(2);
  const char* headers[kPhaseColumnCount] = {
      "",     "in",   "out",   "x",      IsGas() ? "f" : "a", IsGas() ? "f.c." : "a.c.",
      "Rel.", "Inf.", "T(in)", "Comment"};
  for (int col = 0; col < kPhaseColumnCount; ++col) Grid.SetCell(col, 0, headers[col]);
}

void PhaseGrid::SetPhaseHeaders() {
  GridUpdate update(Grid);
  auto unit_text = [](int unit) {
    return unit > auMol && unit < kUnitCount ? UnitNames()[static_cast<size_t>(unit)]
                                             : std::string();
  };
  Grid.SetCell(pcIn, 0, "in " + unit_text(InputUnit));
  Grid.SetCell(pcOut, 0, "out " + unit_text(OutputUnit));
  Grid.SetCell(pcConc, 0, ConcHeader(ConcUnit));
  Grid.SetCell(pcActivity, 0, IsGas() ? "f" : "a");
  Grid.SetCell(pcCoefficient, 0, IsGas() ? "f.c." : "a.c.");
  Grid.SetCell(pcRel, 0, "Rel.");
  Grid.SetCell(pcInfo, 0, "Inf.");
  Grid.SetCell(pcTin, 0, "T (in)");
  Grid.SetCell(pcComment, 0, "Comment");
}

void PhaseGrid::TakeDocumentGrid(const StringGrid& section) {
  GridUpdate update(Grid);
  Grid.SetRowCount(std::max(section.RowCount(), 2));
  for (int r = 0; r < Grid.RowCount(); ++r)
    for (int c = 0; c < Grid.ColCount(); ++c) Grid.SetCell(c, r, section.Cell(c, r));
  // The units must be read before SetPhaseHeaders runs, since it overwrites the header texts they
  // come from.
  TakeUnitsOfHeaders();
  SetPhaseHeaders();
  // A coefficient of -1 in the document is shown as "(1)". Only the exact text counts, blanks
  // around it aside; "-1.0" stays.
  for (int r = 1; r < Grid.RowCount(); ++r)
    if (Trim(Grid.Cell(pcCoefficient, r)) == "-1") Grid.SetCell(pcCoefficient, r, "(1)");
}

void PhaseGrid::TakeUnitsOfHeaders() {
  InputUnit = AmountUnitOfHeader(Grid.Cell(pcIn, 0));
  OutputUnit = AmountUnitOfHeader(Grid.Cell(pcOut, 0));
  // A header that names no concentration unit leaves the present one in force.
  ConcUnit = ConcUnitOfHeader(Grid.Cell(pcConc, 0)).value_or(ConcUnit);
}

// Units from auLitre on are offered for a gas only.
bool PhaseGrid::UnitOffered(int unit) const {
  if (unit < auMol || unit >= kUnitCount) return false;
  return unit < auLitre || IsGas();
}

// Steps through the units in a circle: for a phase that is not a gas, the unit before auLitre is
// followed by auMol.
int PhaseGrid::NextUnit(int unit) const {
  const int next = unit + 1;
  return UnitOffered(next) ? next : auMol;
}

// True means the unit was accepted, even if it was already set. SetOutputUnit differs: it returns
// true only for a change, so its false can mean a refused unit or the same one.
bool PhaseGrid::SetInputUnit(int unit) {
  if (!UnitOffered(unit)) return false;
  InputUnit = AmountUnit(unit);
  Grid.SetCell(pcIn, 0, AmountHeader("in", unit));
  return true;
}

bool PhaseGrid::SetOutputUnit(int unit) {
  if (!UnitOffered(unit)) return false;
  const bool changed = unit != OutputUnit;
  OutputUnit = AmountUnit(unit);
  Grid.SetCell(pcOut, 0, AmountHeader("out", unit));
  return changed;
}

bool PhaseGrid::SetConcUnit(int conc_unit) {
  // Values out of range are drawn to the nearest unit instead of being refused: 7 counts as 2.
  const TConcUnit unit = static_cast<TConcUnit>(std::clamp(conc_unit, 0, 2));
  const bool changed = unit != ConcUnit;
  ConcUnit = unit;
  Grid.SetCell(pcConc, 0, ConcHeader(unit));
  return changed;
}

void PhaseGrid::SwapInOut() {
  GridUpdate update(Grid);
  for (int row = 1; row < Grid.RowCount(); ++row) {
    const std::string in = Grid.Cell(pcIn, row);
    Grid.SetCell(pcIn, row, Grid.Cell(pcOut, row));
    Grid.SetCell(pcOut, row, in);
  }
  // The units travel with their columns, so the swapped numbers keep their meaning without
  // conversion.
  std::swap(InputUnit, OutputUnit);
  Grid.SetCell(pcIn, 0, "in " + UnitNames()[static_cast<size_t>(InputUnit)]);
  Grid.SetCell(pcOut, 0, "out " + UnitNames()[static_cast<size_t>(OutputUnit)]);
}

void PhaseGrid::EmptyInput() {
  GridUpdate update(Grid);
  for (int row = 1; row < Grid.RowCount(); ++row) Grid.SetCell(pcIn, row, "");
}

void PhaseGrid::Clear() {
  GridUpdate update(Grid);
  // The cells are emptied before the rows are cut, because row 1 survives the cut and would
  // otherwise keep its text.
  ClearCellsFrom(0, 1, Grid);
  Grid.SetRowCount(2);
}

bool PhaseGrid::HoldsSubstances() const {
  for (int row = 1; row < Grid.RowCount(); ++row) {
    const std::string name = Trim(Grid.Cell(pcSubstance, row));
    // A name of "0" counts as no substance, like a blank one.
    if (!name.empty() && name != "0") return true;
  }
  return false;
}

// The substance column gives the number of data rows, blank ones included. Columns from pcIn to
// pcActivity give their sum under the header's name, such as "S(x)=" and the total; the others
// give an empty text.
std::string PhaseGrid::ColumnSumText(int col) const {
  if (col == pcSubstance) return std::to_string(Grid.RowCount() - 1);
  if (col < pcIn || col > pcActivity) return {};
  long double sum = 0;
  for (int row = 1; row < Grid.RowCount(); ++row) sum += TextToExtended(Grid.Cell(col, row));
  return "S(" + Grid.Cell(col, 0) + ")=" + FloatToText8(sum);
}

// Column 1 of row 3, with substance H2O and header "in", reads "[1;3]H2O:in". Column 0 gets no
// header part.
std::string PhaseGrid::CellStatus(int col, int row) const {
  std::string text =
      "[" + std::to_string(col) + ";" + std::to_string(row) + "]" + Grid.Cell(pcSubstance, row);
  if (col > 0) text += ":" + Grid.Cell(col, 0);
  return text;
}

// Limits a selection to the data rows: in a grid of six rows, 0 to 9 becomes 1 to 5. With the
// header row alone the bounds of the clamp would cross, so a data row must exist.
GridRect PhaseGrid::DataRows(int top, int bottom) const {
  const int last = Grid.RowCount() - 1;
  return {0, std::clamp(top, 1, last), Grid.ColCount() - 1, std::min(std::max(bottom, 1), last)};
}

std::string PhaseGrid::RemoveQuestion(int top, int bottom) const {
  // The same limits as in RemoveRows, so the question names the ends of the range that is removed.
  const GridRect rows = DataRows(top, bottom);
  std::string text = "Remove from system  " + Grid.Cell(pcSubstance, rows.Top);
  if (rows.Bottom > rows.Top) text += "  .. " + Grid.Cell(pcSubstance, rows.Bottom);
  return text + " ?";
}

void PhaseGrid::RemoveRows(int top, int bottom) {
  const GridRect rows = DataRows(top, bottom);
  GridUpdate update(Grid);
  // Goes from the bottom up, because a deleted row shifts those below it and would spoil the row
  // numbers still to come.
  for (int row = rows.Bottom; row >= rows.Top; --row) DeleteRow(row, Grid);
}

// Returns the row really used, which differs from the one asked for when that is the header or
// lies past the end.
int PhaseGrid::AddRow(int row) {
  const int at = std::clamp(row, 1, Grid.RowCount() - 1);
  InsertRow(at, Grid);
  return at;
}

void PhaseGrid::ClearCells(GridRect range) {
  range.Left = std::max(range.Left, 1);
  range.Top = std::max(range.Top, 1);
  range.Right = std::min(range.Right, Grid.ColCount() - 1);
  range.Bottom = std::min(range.Bottom, Grid.RowCount() - 1);
  // A selection wholly in the header row or the substance column is empty after the limits above,
  // and nothing is cleared.
  if (range.Right < range.Left || range.Bottom < range.Top) return;
  ClearRange(Grid, range);
}

bool PhaseGrid::PasteFirstCell(std::string_view clipboard_text, int col, int row,
                               bool fixed_first_col) {
  // The first tab or line break ends the cell, so "0.5", a tab and "1.2" paste as "0.5". Without a
  // separator the whole text is taken.
  const size_t end = clipboard_text.find_first_of("\t\r\n");
  const std::string text = Trim(clipboard_text.substr(0, end));
  // A protected first column sends the text to column 1 instead of refusing it, and the header row
  // likewise gives way to row 1.
  if (fixed_first_col) col = std::max(col, 1);
  row = std::max(row, 1);
  return Grid.SetCell(col, row, text);
}

void PhaseGrid::SortBy(int col) {
  if (col < 0 || col >= Grid.ColCount()) return;
  // These columns hold words, which have no numeric value to sort by.
  if (col == pcSubstance || col == pcInfo || col == pcComment)
    SortByText(Grid, col);
  else
    SortByValueDown(Grid, col);
}

}  // namespace kelmor
