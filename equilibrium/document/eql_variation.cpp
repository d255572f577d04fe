/*
 * Turns the grid of varied inputs into a stepped calculation run. ReadVariables parses the rows
 * and keeps the first row's error it meets; VariationStepCount and VariationStepValues then work
 * on the parsed vector alone, and RunVariationSteps passes each step's values to the caller's
 * functions. The run never sees that error, so it has to be checked beforehand. An empty grid
 * still has its headers and one blank row, so the code tells emptiness by a blank cell, not by the
 * row count alone.
 */
#include "equilibrium/document/eql_variation.h"

#include <algorithm>
#include <cmath>

#include "common/data/grid_operations.h"
#include "common/data/text_tools.h"

namespace kelmor {

namespace {

constexpr int kIdWidth = 48;  // [px]
constexpr std::string_view kTemperatureAllocation = "0x 00 00 00 00";
constexpr std::string_view kPVAllocation = "0x 00 00 00 01";
constexpr std::string_view kInputBarPrefix = "0x 00 00 00";

int Rows(const StringGrid& grid) {
  return std::min(grid.RowCount() - 1, kMaxVariationVars);
}

bool RecordsAddress(const RecordDefinition& definition, std::string_view address) {
  for (int r = 1; r < definition.Grid.RowCount(); ++r)
    if (definition.Grid.Cell(rdAddressColumn, r) == address) return true;
  return false;
}

void RenumberIds(StringGrid& grid) {
  for (int r = 1; r < grid.RowCount(); ++r) grid.SetCell(vcId, r, std::to_string(r));
}

// Whether a logarithmic row can run: its step count would otherwise be undefined, 0 or
// negative.
std::string LogRowError(const TVariationVar& v, int row) {
  const std::string where = "Variation row " + std::to_string(row) + ": ";
  // Written as a negated "all above 0" so that a NaN, which fails every comparison, is refused
  // too.
  if (!(v.Begin > 0 && v.Limit > 0 && v.Step > 0))
    return where + "dlogx needs Begin, Step and Limit above 0";
  if (v.Step == 1) return where + "dlogx needs a Step (ratio) other than 1";
  // From 1 to 100 the ratio must be above 1, so 0.5 is refused. With Begin equal to Limit either
  // direction passes, since the step count is then 1.
  if (v.Begin != v.Limit && (v.Limit > v.Begin) != (v.Step > 1))
    return where + "the Step (ratio) leads away from the Limit";
  return {};
}

// A linear row with Step 0 would run its first step only, without a word.
std::string LinearRowError(const TVariationVar& v, int row) {
  // A dependent row needs no Step of its own, as its value comes from the row it follows. Begin
  // equal to Limit is a valid constant.
  if (v.Log || v.Dependence != 0 || v.Step != 0 || v.Begin == v.Limit) return {};
  return "Variation row " + std::to_string(row) + ": a Step of 0 never reaches the Limit";
}

}  // namespace

StringGrid NewVariationGrid() {
  StringGrid grid(kVariationColumns, 2);
  const char* headers[kVariationColumns] = {"ID",         "Variable", "Begin",  "Step",
                                            "Limit",      "Dependence", "Factor", "Allocation"};
  for (int c = 0; c < kVariationColumns; ++c) grid.SetCell(c, 0, headers[c]);
  grid.SetColWidth(vcId, kIdWidth);
  return grid;
}

VariationRead ReadVariables(const StringGrid& grid) {
  VariationRead read;
  read.VariableCount = grid.RowCount() - 1;
  // The blank row of an empty grid is no variable. The count is not capped at eight, whereas Vars
  // is.
  if (read.VariableCount == 1 && TrimView(grid.Cell(vcId, 1)).empty()) read.VariableCount = 0;
  for (int i = 1; i <= Rows(grid); ++i) {
    TVariationVar v;
    v.Begin = TextToExtended(grid.Cell(vcBegin, i));
    v.Step = TextToExtended(grid.Cell(vcStep, i));
    v.Limit = TextToExtended(grid.Cell(vcLimit, i));
    v.Log = LowerAscii(Trim(grid.Cell(vcDependence, i))) == "dlogx";
    v.Dependence = v.Log ? 0 : TextToInt(grid.Cell(vcDependence, i));
    // VariationStepValues fills the rows in order, so a row can only follow an earlier one: a "3"
    // in row 2 becomes 0 and the row runs by itself.
    if (v.Dependence >= i || v.Dependence < 0) v.Dependence = 0;
    v.Factor = TextToExtended(grid.Cell(vcFactor, i));
    // An allocation that does not decode leaves Decoded false: the row still counts towards the
    // steps and can be followed by others, but RunVariationSteps sets no input for it.
    if (const std::optional<TRecordAddress> a = ParseRecordAddress(grid.Cell(vcAllocation, i))) {
      v.PP = a->Phase;
      v.CC = a->Column;
      v.RR = a->Row;
      v.Decoded = true;
    }
    // Only the first faulty row is reported, and the blank row of an empty grid is not checked.
    if (read.Error.empty() && i <= read.VariableCount)
      read.Error = v.Log ? LogRowError(v, i) : LinearRowError(v, i);
    read.Vars.push_back(v);
  }
  return read;
}

long double RoundHalfEven(long double x) {
  const long double lower = std::floor(x);
  const long double fraction = x - lower;
  if (fraction < 0.5L) return lower;
  if (fraction > 0.5L) return lower + 1;
  // An exact half: 2.5 has lower 2, which is even, and gives 2; 3.5 has lower 3 and gives 4.
  return std::fmod(lower, 2.0L) == 0 ? lower : lower + 1;
}

int VariationStepCount(const std::vector<TVariationVar>& vars) {
  long double steps = 1;
  for (const TVariationVar& v : vars) {
    if (v.Dependence != 0 || v.Step == 0) continue;
    long double n = 0;
    if (!v.Log) {
      // The 1 counts the step at Begin itself. From 0 to 10 by 3 the quotient 3.33 gives 4 steps
      // (0, 3, 6, 9); by 6 the quotient 1.67 gives 3 steps, the last one held at 10.
      n = std::fabs(RoundHalfEven((v.Limit - v.Begin) / v.Step)) + 1;
    } else if (v.Begin > 0 && v.Limit > 0 && v.Step > 0 && v.Step != 1) {
      // Counts ratios instead of differences: from 1 to 1000 with ratio 10 this is 3 + 1 = 4
      // steps. The condition above keeps the logarithms defined and the divisor other than 0.
      n = RoundHalfEven((std::log(v.Limit) - std::log(v.Begin)) / std::log(v.Step)) + 1;
    }
    steps = std::max(steps, n);
  }
  // The cap keeps the cast within the range of int when a tiny Step gives a huge count.
  return static_cast<int>(std::min<long double>(steps, 1e9L));
}

std::vector<long double> VariationStepValues(const std::vector<TVariationVar>& vars, int step) {
  std::vector<long double> values(vars.size());
  for (size_t k = 0; k < vars.size(); ++k) {
    const TVariationVar& v = vars[k];
    const int i = static_cast<int>(k) + 1;
    long double x = v.Log ? v.Begin * std::pow(v.Step, static_cast<long double>(step - 1))
                          : v.Begin + (step - 1) * v.Step;
    // Takes the earlier row's value after any hold at its Limit, so a chain of dependent rows is
    // solved in this one pass. With Factor 2, a row that follows a value of 10 gets 20, whatever
    // its own Begin and Step.
    if (i >= 2 && v.Dependence >= 1 && v.Dependence < i)
      x = values[static_cast<size_t>(v.Dependence - 1)] * v.Factor;
    // Only a rising variable is held; a ratio below 1 falls.
    const bool rising = v.Log ? v.Step > 1 : v.Step > 0;
    // Also serves a row that needs fewer steps than the longest one: once at its Limit it stays
    // there while the others go on.
    if (x > v.Limit && v.Limit > 0 && rising && v.Dependence == 0) x = v.Limit;
    values[k] = x;
  }
  return values;
}

// Only the definition's grid changes here; its ParsedAddress does not know the new rows until
// ParseAddresses runs.
bool AddToRecordDefinition(const StringGrid& variation, RecordDefinition& definition,
                           StringGrid& records) {
  bool added = false;
  StringGrid& grid = definition.Grid;
  int n = TrimView(grid.Cell(rdVariableColumn, 1)).empty() ? 0 : grid.RowCount() - 1;
  for (int r = 1; r < variation.RowCount(); ++r) {
    const std::string& a = variation.Cell(vcAllocation, r);
    bool present = RecordsAddress(definition, a);
    if (!present && a.starts_with(kInputBarPrefix)) {
      // The pressure (volume) is recorded as typed by its own variable; the temperature
      // only stands in for it when that is missing.
      if (a == kTemperatureAllocation) present = RecordsAddress(definition, kPVAllocation);
      if (a == kPVAllocation) present = true;
    }
    if (present) continue;
    ++n;
    grid.SetRowCount(n + 1);
    grid.SetCell(rdIdColumn, n, std::to_string(n));
    grid.SetCell(rdVariableColumn, n, variation.Cell(vcVariable, r));
    grid.SetCell(rdAddressColumn, n, a);
    added = true;
  }
  GridUpdate update(records);
  // Column c of the record table belongs to definition row c, and column 0 takes the place of the
  // header row: three variables make four columns. This runs even when nothing was added, so
  // changed descriptions reach the headers as well.
  records.SetColCount(grid.RowCount());
  if (TrimView(records.Cell(0, 0)).empty()) records.SetCell(0, 0, "C");
  for (int r = 1; r < grid.RowCount(); ++r) records.SetCell(r, 0, grid.Cell(rdVariableColumn, r));
  return added;
}

int AddVariationRow(StringGrid& grid, std::string_view description, std::string_view allocation) {
  // With the headers in row 0, the row count is also the index of the next new row.
  int row = grid.RowCount();
  if (grid.RowCount() == 2 && TrimView(grid.Cell(vcVariable, 1)).empty()) row = 1;
  GridUpdate update(grid);
  if (grid.RowCount() < row + 1) grid.SetRowCount(row + 1);
  grid.SetCell(vcId, row, std::to_string(row));
  grid.SetCell(vcVariable, row, description);
  grid.SetCell(vcAllocation, row, allocation);
  return row;
}

int FindAllocationRow(const StringGrid& grid, std::string_view allocation) {
  for (int r = 1; r < grid.RowCount(); ++r)
    if (grid.Cell(vcAllocation, r) == allocation) return r;
  return 0;
}

void DeleteVariationRow(StringGrid& grid, int row) {
  if (row < 1 || row >= grid.RowCount()) return;
  GridUpdate update(grid);
  DeleteRow(row, grid);
  RenumberIds(grid);
  // RenumberIds has just written a 1 into the blank row that remains; ReadVariables would count it
  // as a variable.
  if (grid.RowCount() == 2 && TrimView(grid.Cell(vcVariable, 1)).empty())
    grid.SetCell(vcId, 1, "");
}

void ClearVariationGrid(StringGrid& grid) {
  GridUpdate update(grid);
  ClearCellsFrom(0, 1, grid);
  grid.SetRowCount(2);
}

std::optional<StringGrid> ReadVariableCalculationSection(SettingsFile& settings) {
  if (settings.ReadSection("VariableCalculation") <= 0) return std::nullopt;
  StringGrid grid = NewVariationGrid();
  const int count = TextToInt(settings.ReadValue("RC"));
  if (count >= grid.RowCount()) grid.SetRowCount(count + 1);
  // A section without variables gives the blank grid, unlike a missing section, which gives
  // nothing.
  if (count <= 0) return grid;
  for (int k = 1; k < grid.RowCount() && k <= kMaxVariationVars; ++k) {
    const std::string line = settings.ReadValue("R0" + std::to_string(k));
    const int slot = KeyInt("S:", line);
    const int row = KeyInt("R:", line);
    const int column = KeyInt("C:", line);
    // Without a slot the address means the input bar, where R: 0 is the temperature and R: 1 the
    // pressure or volume. S:3 C:1 R:2 becomes "0x 01 03 01 02".
    const TRecordAddress address{slot > 0 ? rkPhase : rkState, std::max(slot, 0), column, row};
    grid.SetCell(vcId, k, std::to_string(k));
    grid.SetCell(vcVariable, k, KeyText("V:", line));
    grid.SetCell(vcBegin, k, FloatToText8(KeyFloat("X1:", line)));
    grid.SetCell(vcStep, k, FloatToText8(KeyFloat("dX:", line)));
    grid.SetCell(vcLimit, k, FloatToText8(KeyFloat("X2:", line)));
    grid.SetCell(vcDependence, k, std::to_string(KeyInt("D:", line)));
    grid.SetCell(vcFactor, k, FloatToText8(KeyFloat("F:", line)));
    grid.SetCell(vcAllocation, k, RecordAddressText(address));
  }
  return grid;
}

int RunVariationSteps(const std::vector<TVariationVar>& vars, const VariationRun& run) {
  const int steps = VariationStepCount(vars);
  int done = 0;
  for (int s = 1; s <= steps; ++s) {
    if (run.Cancelled && run.Cancelled()) break;
    // Each step is computed from Begin and not from the previous step, so rounding errors do not
    // add up.
    const std::vector<long double> values = VariationStepValues(vars, s);
    // All inputs are set before the calculation starts, so it never mixes the values of two steps.
    // They are passed as text, the way a user would type them.
    for (size_t k = 0; k < vars.size(); ++k)
      if (vars[k].Decoded && run.SetInput) run.SetInput(vars[k], FloatToText8(values[k]));
    // A failed step is not counted, but its values stay in the inputs. Without a Calculate
    // function the run ends here with 0 steps done.
    if (!run.Calculate || !run.Calculate(s)) break;
    ++done;
    if (run.StepDone) run.StepDone(s);
  }
  return done;
}

}  // namespace kelmor
