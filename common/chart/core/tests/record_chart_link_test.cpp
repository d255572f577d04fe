#include "common/chart/core/record_chart_link.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "common/data/testing/grid_rows.h"

namespace kelmor {
namespace {

using testing::GridOf;

// X in column 1, curve 1 from column 2, curve 11 (the first of Y2) from column 3.
TGrfAssignTables Assignments() {
  TGrfAssignTables tables;
  tables.SetXColumn(1);
  tables.GrfAssignCount = 2;
  tables.GrfAssignColumn[1] = 2;
  tables.GrfAssignCurve[1] = 1;
  tables.GrfAssignColumn[2] = 3;
  tables.GrfAssignCurve[2] = 11;
  return tables;
}

TEST(RecordChartLink, EveryRecordBecomesAPointAndEmptyCellsStayEmpty) {
  const StringGrid records = GridOf({
      {"n", "T", "a(CO)", "Lagrange C"},
      {"1", "300", "0.5", "-12"},
      {"2", "400", "1,5", ""},      // the solver dropped the element
      {"3", "", "7", "1"},          // no X: no point
      {"4", "500", "inf.", "-11"},  // no number
  });
  TGrfChart chart;
  chart.AddValue(0, 1);  // an old point goes
  FeedChartFromRecords(chart, Assignments(), records, 0);
  ASSERT_EQ(chart.Count(), 3);
  EXPECT_EQ(chart.RawX(0), 300);
  EXPECT_EQ(chart.Value(0, 1), 0.5);
  EXPECT_EQ(chart.Value(0, 11), -12);
  EXPECT_EQ(chart.RawX(1), 400);
  EXPECT_EQ(chart.Value(1, 1), 1.5);
  EXPECT_TRUE(std::isnan(chart.Value(1, 11)));
  EXPECT_EQ(chart.RawX(2), 500);
  EXPECT_TRUE(std::isnan(chart.Value(2, 1)));
  EXPECT_EQ(chart.Value(2, 11), -11);
}

TEST(RecordChartLink, ANewRecordAddsOnlyTheLastRow) {
  StringGrid records = GridOf({{"n", "T", "a", "b"}, {"1", "300", "1", "2"}});
  TGrfChart chart;
  const TGrfAssignTables tables = Assignments();
  FeedChartFromRecords(chart, tables, records, 0);
  records.SetRowCount(3);
  for (int col = 0; col < 4; ++col) records.SetCell(col, 2, std::to_string(col + 5));
  FeedChartFromRecords(chart, tables, records, 2);
  ASSERT_EQ(chart.Count(), 2);
  EXPECT_EQ(chart.RawX(1), 6);
  EXPECT_EQ(chart.Value(1, 11), 8);
}

TEST(RecordChartLink, AnEmptyTableOrUnsetEntriesGiveNoStrayPoints) {
  TGrfChart chart;
  TGrfAssignTables tables = Assignments();
  // The empty record table: two rows, the first blank.
  FeedChartFromRecords(chart, tables, GridOf({{"n", "T", "a", "b"}, {" ", "", "", ""}}), 0);
  EXPECT_EQ(chart.Count(), 0);

  // After a reset the entries are zeroed but counted: curve 0 would start new points.
  tables.ZeroEntries();
  FeedChartFromRecords(chart, tables, GridOf({{"n", "T", "a", "b"}, {"1", "300", "1", "2"}}), 1);
  EXPECT_EQ(chart.Count(), 1);

  // An X column the table does not have.
  tables.SetXColumn(9);
  FeedChartFromRecords(chart, tables, GridOf({{"n", "T"}, {"1", "300"}}), 0);
  EXPECT_EQ(chart.Count(), 0);
}

TEST(RecordChartLink, MovedRecordColumnsFollowTheirAddresses) {
  const std::vector<std::string> before = {"Address", "0x 00 00 00 00", "0x 01 01 03 01",
                                           "0x 02 01 06 00"};
  struct Case {
    std::vector<std::string> now;
    std::vector<std::pair<int, int>> moved;
  };
  const Case cases[] = {
      {before, {}},
      // A variable inserted before the others.
      {{"Address", "0x 00 00 00 02", "0x 00 00 00 00", "0x 01 01 03 01", "0x 02 01 06 00"},
       {{1, 2}, {2, 3}, {3, 4}}},
      // The second one deleted.
      {{"Address", "0x 00 00 00 00", "0x 02 01 06 00"}, {{2, -1}, {3, 2}}},
      {{"Address"}, {{1, -1}, {2, -1}, {3, -1}}},
  };
  for (const Case& c : cases) EXPECT_EQ(MovedRecordColumns(before, c.now), c.moved);
  EXPECT_TRUE(MovedRecordColumns({"Address"}, before).empty());
}

}  // namespace
}  // namespace kelmor
