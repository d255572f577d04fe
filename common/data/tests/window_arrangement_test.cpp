#include "common/data/window_arrangement.h"

#include <gtest/gtest.h>

#include <numeric>

namespace kelmor {
namespace {

int Sum(const std::vector<int>& heights) {
  return std::accumulate(heights.begin(), heights.end(), 0);
}

TEST(StackHeights, GivesEachWindowItsRowsWhereTheyFitAndCutsTheTallestFirst) {
  EXPECT_EQ(StackHeights({380, 150, 150}, {90, 90, 90}, 900), (std::vector<int>{380, 150, 150}));
  // 650 px for 680: the gas window with its twelve rows gives up the 30 px.
  EXPECT_EQ(StackHeights({380, 150, 150}, {90, 90, 90}, 650), (std::vector<int>{350, 150, 150}));
  // Two tall ones share the cut; the short one keeps its height.
  const std::vector<int> shared = StackHeights({500, 400, 100}, {90, 90, 90}, 700);
  EXPECT_EQ(Sum(shared), 700);
  EXPECT_EQ(shared[2], 100);
  EXPECT_LE(std::abs(shared[0] - shared[1]), 1);
  // No room even for the least heights: each keeps its least, the stack runs over.
  EXPECT_EQ(StackHeights({300, 300}, {90, 90}, 100), (std::vector<int>{90, 90}));
  // A window wanting less than the least height keeps what it wants.
  EXPECT_EQ(StackHeights({60, 900}, {90, 90}, 500), (std::vector<int>{60, 440}));
}

TEST(ArrangeArea, PutsTheChartAndTheRecordsBesideTheColumnWhereTheyHaveRoom) {
  AreaRequest request;
  request.Area = {1280, 650};
  request.Column = {{620, 380}, {560, 150}, {560, 150}};
  request.ChartPercent = 60;
  const AreaArrangement placed = ArrangeArea(request);
  ASSERT_TRUE(placed.Beside);
  ASSERT_EQ(placed.Column.size(), 3u);
  EXPECT_EQ(placed.Column[0], (WindowBox{0, 0, 620, 350}));
  EXPECT_EQ(placed.Column[1], (WindowBox{0, 350, 560, 150}));
  EXPECT_EQ(placed.Column[2], (WindowBox{0, 500, 560, 150}));
  EXPECT_EQ(placed.Chart, (WindowBox{620, 0, 660, 390}));
  EXPECT_EQ(placed.Records, (WindowBox{620, 390, 660, 260}));
}

TEST(ArrangeArea, StacksTheChartBelowAColumnTooWideToShareTheRow) {
  AreaRequest request;
  request.Area = {1280, 700};
  request.Column = {{900, 650}};
  const AreaArrangement placed = ArrangeArea(request);
  ASSERT_FALSE(placed.Beside);
  // The table takes at most 45 % of the height, the chart the rest, both full width.
  EXPECT_EQ(placed.Column[0], (WindowBox{0, 0, 900, 315}));
  EXPECT_EQ(placed.Chart, (WindowBox{0, 315, 1280, 385}));
  EXPECT_EQ(placed.Records, (WindowBox{}));
  // A short table leaves the chart more.
  request.Column = {{900, 200}};
  EXPECT_EQ(ArrangeArea(request).Chart, (WindowBox{0, 200, 1280, 500}));
}

}  // namespace
}  // namespace kelmor
