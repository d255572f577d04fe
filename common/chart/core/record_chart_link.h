// The chart fed from the record table of the programs that record results (the table
// window's OnTableChanged), and the record columns the chart's curves follow after the
// record definition changed.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "common/chart/core/chart_assignment.h"
#include "common/chart/core/chart_model.h"
#include "common/data/string_grid.h"

namespace kelmor {

// Row > 0: the newest record (the table's last row) becomes one more point. Row <= 0:
// the points anew from every record row; none when the table has two rows and cell
// (0, 1) is blank. The X entry and every assigned curve take the number in their column;
// a record whose X cell is no finite number gives no point, and a curve whose cell is
// none (an empty record cell) stays without a value at that point instead of showing 0.
void FeedChartFromRecords(TGrfChart& chart, const TGrfAssignTables& tables,
                          const StringGrid& records, int row);

// Where the record columns went after the record definition changed. Before and Now are
// the address columns of the definition (row 0 included), so record column i holds the
// quantity of address i. For each earlier column i from 1: (i, j) when its address now
// stands in row j != i, (i, -1) when it is gone.
std::vector<std::pair<int, int>> MovedRecordColumns(const std::vector<std::string>& before,
                                                    const std::vector<std::string>& now);

}  // namespace kelmor
