// Which source-table columns feed the chart: the X column and up to 80 curves, built by
// the graphic variables dialog. A program feeds the chart from it row by row:
// AddValue(0, x of column GrfXColumn()), then for k = 1..GrfAssignCount
// AddValue(GrfAssignCurve[k], value of column GrfAssignColumn[k]).
#pragma once

#include <array>
#include <string>
#include <vector>

#include "common/chart/core/chart_axes.h"
#include "common/data/string_grid.h"

namespace kelmor {

// The highest source column a curve or X can name: a record table holds its values in
// columns 1 to 80, one per record variable with an address.
inline constexpr int kMaxSourceColumn = 80;

struct TGrfAssignTables {
  static constexpr int kEntries = kCurveCount + 1;  // 0..90

  TGrfAssignTables();

  int GrfAssignCount = 0;  // assigned curves, at most 80
  // Entry 0 is the X column, entry k the source column of the k-th curve; -1 unassigned.
  std::array<int, kEntries> GrfAssignColumn{};
  // Entry 0 is 0, entry k the curve number (1..80) of the k-th assignment.
  std::array<int, kEntries> GrfAssignCurve{};
  std::string GrfXColumnName;  // finds the X column again after the columns moved

  int GrfXColumn() const { return GrfAssignColumn[0]; }
  void SetXColumn(int column) { GrfAssignColumn[0] = column; }

  // The axis (0 X, 1..8 Y) a source column is drawn on; -1 for a column never assigned.
  int ColumnAxis(int column) const;
  // Columns outside 0..kMaxSourceColumn are ignored.
  void SetColumnAxis(int column, int axis);

  // Entries 1..GrfAssignCount zeroed, the count kept (the graphic variables reset).
  void ZeroEntries();

 private:
  std::vector<int> column_axis_;
};

// The tables of the running program.
TGrfAssignTables& GrfAssign();

// Minimum and maximum of the numbers of one axis.
struct AxisExtremes {
  bool Found = false;
  double Min = 0;
  double Max = 0;
};

// The extremes of every axis over the data rows of a grid (row 0 the headers): for the
// entries 0..GrfAssignCount (capped at 90) the column of the entry and the axis of that
// column; columns outside the grid and axes outside 0..8 are skipped, cells that are no
// number (trimmed, TryTextToFloat) or no finite number too, and on a logarithmic axis the
// values not above 0. Stored values, without the axes' unit scale.
std::array<AxisExtremes, kAxisCount> GatherAxisExtremes(const StringGrid& grid,
                                                        const TGrfAssignTables& tables,
                                                        const GrfAxes& axes);

}  // namespace kelmor
