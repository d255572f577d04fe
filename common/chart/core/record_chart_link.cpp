/*
 * Reads numbers out of table cells and hands them to the chart as points, and separately compares
 * two address lists. Each point begins with its X, passed as curve 0, and the values of the
 * assigned curves follow from the same row. Row 0 of the table is never read as a record.
 */
#include "common/chart/core/record_chart_link.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "common/data/text_tools.h"

namespace kelmor {

namespace {

std::optional<double> CellNumber(const StringGrid& grid, int col, int row) {
  if (!grid.Contains(col, row)) return std::nullopt;
  double value = 0;
  if (!TryTextToFloat(Trim(grid.Cell(col, row)), value) || !std::isfinite(value))
    return std::nullopt;
  return value;
}

void AddRecordPoint(TGrfChart& chart, const TGrfAssignTables& tables, const StringGrid& records,
                    int row) {
  const std::optional<double> x = CellNumber(records, tables.GrfXColumn(), row);
  // Without X the curve values would land on the point before.
  if (!x) return;
  chart.AddValue(0, *x);
  // Entries are numbered from 1, so the last usable index is kEntries - 1; a count of zero or less
  // gives a point with X alone.
  const int count = std::min(tables.GrfAssignCount, TGrfAssignTables::kEntries - 1);
  for (int k = 1; k <= count; ++k) {
    const int curve = tables.GrfAssignCurve[static_cast<size_t>(k)];
    // Curve 0 would start another point.
    if (curve < 1 || curve > kCurveCount) continue;
    if (const std::optional<double> y =
            CellNumber(records, tables.GrfAssignColumn[static_cast<size_t>(k)], row))
      chart.AddValue(curve, *y);
  }
}

}  // namespace

void FeedChartFromRecords(TGrfChart& chart, const TGrfAssignTables& tables,
                          const StringGrid& records, int row) {
  if (row > 0) {
    // Row only selects the mode and is not used as an index.
    if (records.RowCount() > 1) AddRecordPoint(chart, tables, records, records.RowCount() - 1);
    return;
  }
  chart.ClearData();
  if (records.RowCount() == 2 && TrimView(records.Cell(0, 1)).empty()) return;
  for (int r = 1; r < records.RowCount(); ++r) AddRecordPoint(chart, tables, records, r);
}

std::vector<std::pair<int, int>> MovedRecordColumns(const std::vector<std::string>& before,
                                                    const std::vector<std::string>& now) {
  std::vector<std::pair<int, int>> moved;
  for (size_t i = 1; i < before.size(); ++i) {
    int found = -1;
    for (size_t j = 1; j < now.size() && found < 0; ++j)
      if (now[j] == before[i]) found = static_cast<int>(j);
    // With before {h, a, b, c} and now {h, b, a} the result is (1, 2), (2, 1), (3, -1).
    if (found != static_cast<int>(i)) moved.emplace_back(static_cast<int>(i), found);
  }
  return moved;
}

}  // namespace kelmor
