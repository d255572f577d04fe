/*
 * Keeps track of which table column feeds which curve and axis, and finds the range of values on
 * each axis. GatherAxisExtremes goes from entry to column to axis, so curves sharing an axis widen
 * one common range.
 */
#include "common/chart/core/chart_assignment.h"

#include <algorithm>
#include <cmath>

#include "common/data/text_tools.h"

namespace kelmor {

TGrfAssignTables::TGrfAssignTables() {
  GrfAssignColumn.fill(-1);
  GrfAssignColumn[0] = 0;
  GrfAssignCurve.fill(0);
}

int TGrfAssignTables::ColumnAxis(int column) const {
  if (column < 0 || column >= static_cast<int>(column_axis_.size())) return -1;
  return column_axis_[column];
}

void TGrfAssignTables::SetColumnAxis(int column, int axis) {
  if (column < 0 || column > kMaxSourceColumn) return;
  // Columns skipped by the growth are filled with -1 and read as unassigned: setting column 5
  // first creates entries 0 to 5.
  if (column >= static_cast<int>(column_axis_.size())) column_axis_.resize(column + 1, -1);
  column_axis_[column] = axis;
}

void TGrfAssignTables::ZeroEntries() {
  for (int k = 1; k <= std::min(GrfAssignCount, kEntries - 1); ++k) {
    GrfAssignColumn[k] = 0;
    GrfAssignCurve[k] = 0;
  }
}

TGrfAssignTables& GrfAssign() {
  // Built on the first call and shared by all callers from then on.
  static TGrfAssignTables tables;
  return tables;
}

std::array<AxisExtremes, kAxisCount> GatherAxisExtremes(const StringGrid& grid,
                                                        const TGrfAssignTables& tables,
                                                        const GrfAxes& axes) {
  std::array<AxisExtremes, kAxisCount> found{};
  const int count = std::clamp(tables.GrfAssignCount, 0, TGrfAssignTables::kEntries - 1);
  // Starts at 0 so that the X column is scanned along with the curves.
  for (int k = 0; k <= count; ++k) {
    const int column = tables.GrfAssignColumn[k];
    if (column < 0 || column >= grid.ColCount()) continue;
    const int axis = tables.ColumnAxis(column);
    if (axis < 0 || axis >= kAxisCount) continue;
    AxisExtremes& e = found[axis];
    for (int row = 1; row < grid.RowCount(); ++row) {
      double value = 0;
      if (!TryTextToFloat(Trim(grid.Cell(column, row)), value)) continue;
      // "1E999" parses as infinite; no range can hold it.
      if (!std::isfinite(value)) continue;
      if (axes[axis].Log && !(value > 0)) continue;
      // The first value sets both ends; starting from 0 would wrongly pull 0 into the range.
      if (!e.Found) {
        e.Found = true;
        e.Min = e.Max = value;
      } else {
        e.Min = std::min(e.Min, value);
        e.Max = std::max(e.Max, value);
      }
    }
  }
  return found;
}

}  // namespace kelmor
