#include "common/chart/core/chart_assignment.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/data/testing/grid_rows.h"

namespace kelmor {
namespace {

using testing::GridOf;

TEST(AxisExtremes, GathersTheNumbersOfEachAxisColumn) {
  const StringGrid grid = GridOf({
      {"n", "T", "p", "x", "y"},
      {"1", "300", " 2 ", "-5", "0"},
      {"2", "500", "abc", "1E999", "10"},
      {"3", "400", "1,5", "3", "-2"},
      {"4", "", "7", "", "0.5"},
  });
  TGrfAssignTables tables;
  tables.SetXColumn(1);
  tables.SetColumnAxis(1, 0);
  tables.GrfAssignCount = 4;
  tables.GrfAssignColumn[1] = 2;  // Y1
  tables.SetColumnAxis(2, 1);
  tables.GrfAssignColumn[2] = 3;  // Y2
  tables.SetColumnAxis(3, 2);
  tables.GrfAssignColumn[3] = 4;  // Y3, logarithmic
  tables.SetColumnAxis(4, 3);
  tables.GrfAssignColumn[4] = 9;  // beyond the grid
  tables.SetColumnAxis(9, 4);
  GrfAxes axes = DefaultAxes();
  axes[3].Log = true;

  const auto found = GatherAxisExtremes(grid, tables, axes);
  EXPECT_TRUE(found[0].Found);
  EXPECT_EQ(found[0].Min, 300);
  EXPECT_EQ(found[0].Max, 500);
  EXPECT_EQ(found[1].Min, 1.5);  // the padded " 2 " is trimmed, "abc" skipped
  EXPECT_EQ(found[1].Max, 7);
  EXPECT_EQ(found[2].Min, -5);  // the infinite "1E999" is skipped
  EXPECT_EQ(found[2].Max, 3);
  EXPECT_EQ(found[3].Min, 0.5);  // values not above 0 skipped on the log axis
  EXPECT_EQ(found[3].Max, 10);
  EXPECT_FALSE(found[4].Found);
}

TEST(AxisExtremes, SkipsUnassignedEntriesAndAxes) {
  const StringGrid grid = GridOf({{"n", "T"}, {"1", "5"}, {"2", "6"}});
  TGrfAssignTables tables;
  tables.SetXColumn(-1);
  tables.GrfAssignCount = 500;  // capped at 90 entries
  tables.GrfAssignColumn[1] = 1;
  tables.SetColumnAxis(1, 12);  // no such axis
  const auto found = GatherAxisExtremes(grid, tables, DefaultAxes());
  for (const AxisExtremes& e : found) EXPECT_FALSE(e.Found);
  EXPECT_EQ(tables.ColumnAxis(-3), -1);
  EXPECT_EQ(tables.ColumnAxis(77), -1);
  tables.SetColumnAxis(-3, 2);  // ignored, not written before the table
  EXPECT_EQ(tables.ColumnAxis(-3), -1);
}

}  // namespace
}  // namespace kelmor
