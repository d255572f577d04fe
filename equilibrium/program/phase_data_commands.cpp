/*
 * Works on a phase grid column by column, from row 1 down, with row 0 kept for headers. Setting a
 * column records its former texts in a list that the swap later exchanges with the cells, so the
 * same list serves undo and redo. The property fill resolves each named row to a dataset,
 * evaluates its state functions at the row's temperature and writes the number as text; the
 * dataset fill copies a database text instead. Both write to the same column and replace its
 * header, so the later fill wins.
 */
#include "equilibrium/program/phase_data_commands.h"

#include <cmath>

#include "common/data/behaviour_of_system.h"
#include "common/data/database.h"
#include "common/data/message_log.h"
#include "common/data/molar_property.h"
#include "common/data/physical_constants.h"
#include "common/data/state_functions.h"
#include "common/data/text_tools.h"
#include "equilibrium/calculation/phase_grid.h"
#include "equilibrium/kernel/compound_selection.h"

namespace kelmor {

namespace {

std::string Rounded(double x) {
  return std::to_string(std::llround(x));
}

// One row's property: nothing when the row has none (reported).
std::optional<double> RowProperty(const PropertyTarget& target, int row, int kind, double p,
                                  double t, bool celsius) {
  StringGrid& grid = *target.Grid;
  const std::string name = Trim(grid.Cell(pcSubstance, row));
  std::string formula, phase;
  SplitSlotRowName(name, target.Slot, formula, phase);
  MessageLog& log = AplMsg();

  const std::string inlet = Trim(grid.Cell(pcTin, row));
  const double row_t = RowTemperature(inlet, t, celsius);
  // Only a temperature given in the row itself is rejected here. The negated comparison also
  // catches a result that is not a number.
  if (!inlet.empty() && !(row_t > 0)) {
    log.AddMessage(mlError, 1255, "Irregular temperature : " + inlet);
    return std::nullopt;
  }

  KelmorDatabase& database = Database();
  const int index = TDynOprt().FindDatasetAnyPhase(formula, phase, row_t);
  if (index < 1) {
    log.AddMessage(mlError, 2533,
                   "The data of \"" + name + "\"  in " + target.Caption +
                       ", Row:" + std::to_string(row) + " do not exist in the database !");
    return std::nullopt;
  }
  // A copy, so that Tc, the range flag and the property below belong to this dataset whatever the
  // next call does to CurrentDataset.
  const TDS dataset = database.CurrentDataset;
  TStateFnRec rec;
  StateFunctions(index, FluidModel, rec, row_t, p);
  if (rec.Status == sfFailed) {
    log.AddMessage(mlInformation, 2563,
                   formula + " " + phase + ": Calculation is only for ideal gases possible" +
                       "T[K]:" + Rounded(row_t) + "; P[bar]:" + FloatToText8(p));
  } else if (rec.Status == sfAboveCritical) {
    log.AddMessage(
        mlInformation, 2019,
        name + " can not exist at T" +
            (celsius ? "[C]:" + Rounded(row_t - kCelsiusOffset) : "[K]:" + Rounded(row_t)));
    // Clears a mark left by an earlier fill, as this return skips the line that would renew it.
    grid.SetCell(pcInfo, row, "");
    return std::nullopt;
  }
  // A condensed phase above its critical temperature gets no "(ext.)" mark: with Tc = 500 and a
  // row at 600 K, "(l)" stays unmarked even if the range flag is set. A Tc of 0 sets no limit.
  const bool condensed_above_critical = phase != "(g)" && dataset.Tc > 0 && dataset.Tc < row_t;
  grid.SetCell(pcInfo, row, dataset.RangeFlag != 0 && !condensed_above_critical ? "(ext.)" : "");
  return MolarProperty(kind, dataset, rec);
}

}  // namespace

std::string SetColumnQuestion(const StringGrid& grid, int col, std::string_view value) {
  return "Set all \"" + grid.Cell(col, 0) + "\" =" + std::string(value);
}

void SetColumn(StringGrid& grid, int col, std::string_view value, std::vector<std::string>& undo) {
  // Entry 0 is the column and entry r the text of row r, so the list ends up as long as the grid
  // has rows: for column 8 of a four-row grid, "8" and three texts. The old list is dropped here,
  // so Value must not point into it.
  undo.assign(1, std::to_string(col));
  grid.BeginUpdate();
  for (int r = 1; r < grid.RowCount(); ++r) {
    undo.push_back(grid.Cell(col, r));
    grid.SetCell(col, r, value);
  }
  grid.EndUpdate();
}

bool UndoValid(const StringGrid& grid, const std::vector<std::string>& undo) {
  int col = -1;
  // Only the length and the column are compared. A grid whose rows were reordered since still
  // passes, and texts then return by row position, not by substance.
  return static_cast<int>(undo.size()) == grid.RowCount() && TryTextToInt(undo[0], col) &&
         col >= 0 && col < grid.ColCount();
}

bool SwapUndoColumn(StringGrid& grid, std::vector<std::string>& undo) {
  if (!UndoValid(grid, undo)) return false;
  const int col = TextToInt(undo[0]);
  grid.BeginUpdate();
  for (int r = 1; r < grid.RowCount(); ++r) {
    // The cell's text is saved before it is overwritten. Entry 0 is left alone, so the list stays
    // valid for the next swap.
    std::string former = grid.Cell(col, r);
    grid.SetCell(col, r, undo[static_cast<size_t>(r)]);
    undo[static_cast<size_t>(r)] = std::move(former);
  }
  grid.EndUpdate();
  return true;
}

FractionCheck CheckReactingFraction(std::string_view text) {
  if (!IsFloatText(text)) return FractionCheck::NotANumber;
  const double x = TextToFloat(text);
  // Both bounds belong to the range: 0 and 1 are valid, 1.01 is not.
  return x >= 0 && x <= 1 ? FractionCheck::Valid : FractionCheck::OutOfRange;
}

bool SetReactingFraction(StringGrid& grid, std::string_view text) {
  if (CheckReactingFraction(text) != FractionCheck::Valid) return false;
  grid.BeginUpdate();
  // The text is stored rather than its number, so 0.50 is not rewritten as 0.5.
  for (int r = 1; r < grid.RowCount(); ++r) grid.SetCell(pcRel, r, Trim(text));
  grid.EndUpdate();
  return true;
}

void FillPropertyColumn(const PropertyTarget& target, int kind, double p, double t, bool celsius) {
  if (!target.Grid || kind < 1 || kind > kLastPropertyKind) return;
  StringGrid& grid = *target.Grid;
  // Indexed by kind; the empty entry 0 is padding, so kind 2 finds the Cp header.
  const char* headers[kLastPropertyKind + 1] = {"",           "MW [g/mol]",  "Cp [J/mol K]",
                                                "H [kJ/mol]", "S [J/mol K]", "G [kJ/mol]"};
  grid.BeginUpdate();
  grid.SetCell(pcComment, 0, headers[kind]);
  for (int r = 1; r < grid.RowCount(); ++r) {
    if (TrimView(grid.Cell(pcSubstance, r)).empty()) continue;
    const std::optional<double> value = RowProperty(target, r, kind, p, t, celsius);
    // A named row without a value is emptied, so that no number of another kind remains under the
    // new header. Rows without a name keep what they hold.
    grid.SetCell(pcComment, r, value ? FloatToText8(*value) : "");
  }
  grid.EndUpdate();
}

void FillDatasetColumn(const PropertyTarget& target, int kind) {
  if (!target.Grid || kind < kFirstDatabaseColumnKind || kind >= kDatabaseColumnCount) return;
  StringGrid& grid = *target.Grid;
  const auto& column = Database().DatabaseColumns[static_cast<size_t>(kind)];
  grid.BeginUpdate();
  for (int r = 1; r < grid.RowCount(); ++r) {
    const std::string name = Trim(grid.Cell(pcSubstance, r));
    if (name.empty()) continue;
    std::string formula, phase;
    SplitSlotRowName(name, target.Slot, formula, phase);
    grid.SetCell(pcComment, r,
                 TDynOprt().DatasetColumn(formula + phase, static_cast<TDatasetField>(kind)));
  }
  // Entry 0 of a database column is its title; a column with no entries gives an empty header.
  grid.SetCell(pcComment, 0, column.empty() ? std::string() : column[0]);
  grid.EndUpdate();
}

}  // namespace kelmor
