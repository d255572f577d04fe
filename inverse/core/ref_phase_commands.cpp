/*
 * Carries out the commands of the reference phases window on a grid passed in, keeping no state of
 * its own. Row 0 is the header, so the commands work on rows from 1. Removal takes its range from
 * RefDataRows, which RefRemoveQuestion words and RemoveRefRows deletes. WriteStateColumn is the
 * one command that needs the database: it looks up each named row, computes its state at t and p,
 * and writes the comment and note columns, reporting problems to the message log.
 */
#include "inverse/core/ref_phase_commands.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "common/data/behaviour_of_system.h"
#include "common/data/database.h"
#include "common/data/element_table.h"
#include "common/data/grid_operations.h"
#include "common/data/grid_sorts.h"
#include "common/data/message_log.h"
#include "common/data/physical_constants.h"
#include "common/data/state_functions.h"
#include "common/data/text_tools.h"
#include "inverse/core/ref_phases.h"

namespace kelmor {

namespace {
constexpr int kFirstTextTag = 14;          // database columns from here on are text

bool Named(const StringGrid& grid, int row) {
  return !Trim(grid.Cell(kRefNameColumn, row)).empty();
}

std::string ColumnSum(const StringGrid& grid, int col) {
  double sum = 0;
  for (int row = 1; row < grid.RowCount(); ++row) sum += TextToFloat(grid.Cell(col, row));
  return FloatToText8(sum);
}

std::string Rounded(double x) {
  return std::to_string(std::llround(x));
}

// Tags 1..5.
constexpr std::array<const char*, 6> kQuantityHeaders = {
    "", "MW [g/mol]", "Cp [J/mol K]", "H [kJ/mol]", "S [J/mol K]", "G [kJ/mol]"};

// Tag is used both as the index of the database column, whose first entry serves as the header,
// and as the dataset field to read. Rows without a name keep their old text.
void WriteTextColumn(StringGrid& grid, int tag) {
  const auto& column = Database().DatabaseColumns[static_cast<size_t>(tag)];
  grid.SetCell(kRefCommentColumn, 0, column.empty() ? std::string() : column.front());
  for (int row = 1; row < grid.RowCount(); ++row) {
    if (!Named(grid, row)) continue;
    grid.SetCell(kRefCommentColumn, row,
                 TDynOprt().DatasetColumn(Trim(grid.Cell(kRefNameColumn, row)),
                                          static_cast<TDatasetField>(tag)));
  }
}

}  // namespace

void ClickReferenceMark(StringGrid& grid, int row) {
  if (row < 1 || row >= grid.RowCount()) return;
  grid.SetCell(kRefMarkColumn, row, grid.Cell(kRefMarkColumn, row).empty() ? "1" : "");
}

void ToggleReferenceMark(StringGrid& grid, int row) {
  if (row < 1 || row >= grid.RowCount()) return;
  grid.SetCell(kRefMarkColumn, row, grid.Cell(kRefMarkColumn, row) == "1" ? "" : "1");
}

PanelText ColumnStatus(const StringGrid& grid, int col) {
  switch (col) {
    case kRefNameColumn: {
      // The first data row decides: when its name is empty the grid counts as empty, otherwise
      // every data row is counted, named or not.
      const int count = grid.Cell(kRefNameColumn, 1).empty() ? 0 : grid.RowCount() - 1;
      return {0, "Comp.:" + std::to_string(count)};
    }
    case kRefMeasuredColumn:
      return {1, ColumnSum(grid, col)};
    case kRefComputedColumn:
      return {2, ColumnSum(grid, col)};
    default:
      return {};
  }
}

GridRect RefDataRows(const StringGrid& grid, int top, int bottom) {
  const int last = grid.RowCount() - 1;
  // The grid needs at least one data row, since std::clamp requires 1 <= last. In a grid of 10
  // rows, 0 to 12 becomes 1 to 9. Top and bottom are not swapped.
  return {0, std::clamp(top, 1, last), grid.ColCount() - 1, std::clamp(bottom, 1, last)};
}

std::string RefRemoveQuestion(const StringGrid& grid, GridRect rows) {
  std::string text = "Remove from system  " + grid.Cell(kRefNameColumn, rows.Top);
  if (rows.Bottom > rows.Top) text += "  .. " + grid.Cell(kRefNameColumn, rows.Bottom);
  return text + " ?";
}

void RemoveRefRows(StringGrid& grid, GridRect rows) {
  GridUpdate update(grid);
  // Going upwards keeps the numbers of the rows still to be deleted valid, as a deletion shifts
  // only the rows below it.
  for (int row = rows.Bottom; row >= rows.Top; --row) DeleteRow(row, grid);
}

// Tags 1 to 4 are also the column numbers. Any other tag leaves the order as it is.
void SortRefRows(StringGrid& grid, int tag) {
  if (tag == 0)
    SortByText(grid, kRefNameColumn);
  else if (tag >= 1 && tag <= 4)
    SortByValueDown(grid, tag);
}

bool PasteRefCell(StringGrid& grid, int col, int row, std::string_view clipboard_text) {
  if (col < 1 || row < 1 || col >= grid.ColCount() || row >= grid.RowCount()) return false;
  // Trimming before the cuts keeps leading blanks from using up the first field; the last Trim
  // removes those left before the TAB. " 0.5 \t2" gives "0.5".
  std::string_view first = TrimView(clipboard_text);
  first = first.substr(0, first.find('\n'));
  first = first.substr(0, first.find('\t'));
  return grid.SetCell(col, row, Trim(first));
}

void WriteStateColumn(StringGrid& grid, int grid_phase, int tag, double t, double p, bool celsius) {
  GridUpdate update(grid);
  // The column must exist before either branch writes to it. It is added even when the tag then
  // turns out to be unknown.
  if (grid.ColCount() <= kRefCommentColumn) grid.SetColCount(kRefCommentColumn + 1);
  if (tag >= kFirstTextTag && tag < kDatabaseColumnCount) {
    WriteTextColumn(grid, tag);
    return;
  }
  if (tag < 1 || tag > 5) return;
  grid.SetCell(kRefCommentColumn, 0, kQuantityHeaders[static_cast<size_t>(tag)]);
  MessageLog& log = AplMsg();
  for (int row = 1; row < grid.RowCount(); ++row) {
    if (!Named(grid, row)) continue;
    const std::string name = Trim(grid.Cell(kRefNameColumn, row));
    std::string formula, phase;
    // "(u)" is replaced by the state letter of the grid, so such a name in the liquid grid is
    // sought as "(l)". A phase given in the name is kept, even if it differs from the grid's.
    if (SplitFormulaPhase(name, formula, phase) && phase == "(u)")
      phase = "(" + std::string(RefPhase(grid_phase).Letter) + ")";
    const int index = TDynOprt().FindDatasetAnyPhase(formula, phase, t);
    if (index < 1) {
      log.AddMessage(mlError, 1163,
                     "The data of \"" + name + "\"  in (" + grid.Cell(kRefNameColumn, 0) +
                         "), Row:" + std::to_string(row) + " do not exist in the database !");
      // Nothing of another compound may stand in this row.
      grid.SetCell(kRefCommentColumn, row, " ");
      // The note is cleared too, or an "(ext.)" from an earlier run would stay beside the blank
      // value.
      grid.SetCell(kRefNoteColumn, row, "");
      continue;
    }
    // Taken right after the lookup and before StateFunctions, so the range flag, phase, Tc and
    // formula used below are those of the dataset just found.
    const TDS dataset = Database().CurrentDataset;
    TStateFnRec rec;
    StateFunctions(index, FluidModel, rec, t, p);
    bool has_value = true;
    if (rec.Status == sfFailed) {
      log.AddMessage(mlInformation, 1176, "Calculation is only for ideal gases possible");
    } else if (rec.Status == sfAboveCritical) {
      log.AddMessage(mlInformation, 1490,
                     celsius ? name + " can not exist at T[C]:" + Rounded(t - kCelsiusOffset)
                             : name + " can not exist at T[K]:" + Rounded(t));
      // Blanks the quantities that depend on the state, tags 2 to 5. The molar mass does not need
      // a state and is still written.
      has_value = false;
    }
    // Written before the critical check, so the note is up to date even for a row whose value is
    // then left blank.
    grid.SetCell(kRefNoteColumn, row, dataset.RangeFlag != 0 ? "(ext.)" : "");
    // A condensed phase above its critical temperature has no state to show.
    if (dataset.Phase != "(g)" && dataset.Tc > 0 && dataset.Tc < t) {
      grid.SetCell(kRefCommentColumn, row, " ");
      continue;
    }
    // The blank overwrites what an earlier tag left in the column, so no row shows a number under
    // the wrong header.
    std::string text = " ";
    switch (tag) {
      case 1:
        text = FloatToText8(Periodica().MolarMass(dataset.MolDef));
        break;
      case 2:
        if (has_value) text = FloatToText8(rec.Cp);
        break;
      case 3:
        // The state functions give H and G in J/mol, while the headers of tags 3 and 5 promise kJ.
        // Cp and S stay in J.
        if (has_value) text = FloatToText8(rec.H / 1000);
        break;
      case 4:
        if (has_value) text = FloatToText8(rec.S);
        break;
      case 5:
        if (has_value) text = FloatToText8(rec.G / 1000);
        break;
    }
    grid.SetCell(kRefCommentColumn, row, text);
  }
}

}  // namespace kelmor
