#include "common/chart/core/chart_model.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

#include "common/chart/core/chart_time.h"

namespace kelmor {
namespace {

TEST(ChartPointStore, FeedsPointsAndIgnoresStrayValues) {
  TGrfChart chart;
  chart.AddValue(5, 1.0);  // no point yet
  EXPECT_EQ(chart.Count(), 0);
  chart.AddValue(0, 300);
  chart.AddValue(5, 1.5);
  chart.AddValue(91, 7);  // no such curve
  chart.AddValue(-1, 7);
  chart.AddValue(90, 9);  // stored, though never drawn
  EXPECT_EQ(chart.Count(), 1);
  EXPECT_EQ(chart.PlotX(0), 300);
  EXPECT_EQ(chart.RawX(0), 300);
  EXPECT_EQ(chart.Value(0, 5), 1.5);
  EXPECT_EQ(chart.Value(0, 90), 9);
  EXPECT_TRUE(std::isnan(chart.Value(0, 4)));
  EXPECT_TRUE(std::isnan(chart.Value(1, 5)));
}

TEST(ChartPointStore, GrowsBy256AndForgetsOldValuesOnReuse) {
  TGrfChart chart;
  EXPECT_EQ(chart.Capacity(), 256);
  for (int i = 0; i < 257; ++i) {
    chart.AddValue(0, i);
    chart.AddValue(1, 2.0 * i);
  }
  EXPECT_EQ(chart.Count(), 257);
  EXPECT_EQ(chart.Capacity(), 512);
  EXPECT_EQ(chart.Value(256, 1), 512);
  chart.ClearData();
  EXPECT_EQ(chart.Count(), 0);
  EXPECT_EQ(chart.Capacity(), 512);
  // A value not set for a new point is missing, not the old point's value in the slot.
  chart.AddValue(0, 1);
  EXPECT_TRUE(std::isnan(chart.Value(0, 1)));
}

// Curves first set late, after hundreds of points: every point keeps what it was given,
// and the new curves read as missing where they were never set.
TEST(ChartPointStore, CurvesSetLateKeepEveryPointsValues) {
  TGrfChart chart;
  for (int i = 0; i < 300; ++i) {
    chart.AddValue(0, i);
    chart.AddValue(1, 10.0 * i);
    if (i == 150) chart.AddValue(7, -1);
    if (i >= 290) chart.AddValue(90, i);
  }
  ASSERT_EQ(chart.Count(), 300);
  for (int i : {0, 149, 150, 151, 289, 290, 299}) {
    SCOPED_TRACE(i);
    EXPECT_EQ(chart.PlotX(i), i);
    EXPECT_EQ(chart.RawX(i), i);
    EXPECT_EQ(chart.Value(i, 1), 10.0 * i);
    EXPECT_EQ(std::isnan(chart.Value(i, 7)), i != 150);
    EXPECT_EQ(std::isnan(chart.Value(i, 90)), i < 290);
    EXPECT_TRUE(std::isnan(chart.Value(i, 2)));
  }
  EXPECT_EQ(chart.Value(150, 7), -1);
  EXPECT_EQ(chart.Value(299, 90), 299);
}

TEST(ChartPointStore, TimeModeCountsSecondsFromTheFirstPointsHour) {
  TGrfChart chart;
  chart.TimeUnit = 60;
  DateTime t{2024, 3, 7, 9, 5, 30};
  const double first = SerialDateTime(t);
  chart.AddValue(0, first);
  t.minute = 6;
  chart.AddValue(0, SerialDateTime(t));
  EXPECT_DOUBLE_EQ(chart.StartTime, SerialDateTime({2024, 3, 7, 9, 0, 0}));
  EXPECT_NEAR(chart.PlotX(0), 330, 1e-3);
  EXPECT_NEAR(chart.PlotX(1), 390, 1e-3);
  EXPECT_DOUBLE_EQ(chart.RawX(0), first);
  // A start time set later (scaling to whole days) moves the stored points with it.
  chart.SetStartTime(SerialDateTime({2024, 3, 7, 0, 0, 0}));
  EXPECT_NEAR(chart.PlotX(0), 9 * 3600 + 330, 1e-3);
}

TEST(ChartTime, SerialDatesMatchTheDayNumbersOfRecordTables) {
  EXPECT_DOUBLE_EQ(SerialDateTime({1899, 12, 30, 0, 0, 0}), 0);
  EXPECT_DOUBLE_EQ(SerialDateTime({1900, 1, 1, 12, 0, 0}), 2.5);
  EXPECT_DOUBLE_EQ(SerialDateTime({2000, 1, 1, 0, 0, 0}), 36526);
  const DateTime back = DateTimeOfSerial(SerialDateTime({2024, 2, 29, 23, 59, 1}));
  EXPECT_EQ(DateTimeText(back), "2024.02.29  23:59:01");
  EXPECT_DOUBLE_EQ(DateAndHour(SerialDateTime({2024, 2, 29, 23, 59, 1})),
                   SerialDateTime({2024, 2, 29, 23, 0, 0}));
  EXPECT_NEAR(TGrfChart::OneSecond,
              SerialDateTime({1899, 12, 30, 0, 0, 2}) - SerialDateTime({1899, 12, 30, 0, 0, 1}),
              1e-15);
}

// The plot takes what the measured texts leave; the Y scales stand side by side from the
// plot's left edge outwards, each as wide as it measured, and only the drawn ones.
TEST(ChartLayout, MarginsFollowTheMeasuredTexts) {
  ChartTextRoom room;
  room.Left = 20;
  room.Top = 12;
  room.Bottom = 40;
  room.Right = 18;
  ChartLayout layout = LayoutChart(600, 400, room);  // no scale: the empty chart
  EXPECT_TRUE(layout.Empty());
  EXPECT_EQ(layout.Left, 20);
  EXPECT_EQ(layout.Top, 12);
  EXPECT_EQ(layout.PlotWidth, 600 - 20 - 18);
  EXPECT_EQ(layout.PlotHeight, 400 - 12 - 40);

  room.YScale[2] = 50;
  room.YScale[5] = 70;
  layout = LayoutChart(600, 400, room);
  EXPECT_FALSE(layout.Empty());
  EXPECT_EQ(layout.Left, 120);
  EXPECT_EQ(layout.PlotWidth, 600 - 120 - 18);
  EXPECT_EQ(layout.AxisX[2], 120);
  EXPECT_EQ(layout.AxisX[5], 70);
  EXPECT_EQ(layout.AxisX[1], 0);
  EXPECT_EQ(layout.DrawnAxes.count(), 2u);

  // Smaller than its texts: the plot keeps a pixel, nothing is negative.
  layout = LayoutChart(100, 30, room);
  EXPECT_EQ(layout.PlotWidth, 1);
  EXPECT_EQ(layout.PlotHeight, 1);
}

// Neighbouring curves, and a curve and the one at its place on the next axis, get
// clearly different colours (each RGB channel summed, at least 100 apart).
TEST(CurveColors, NeighboursDifferClearly) {
  auto distance = [](int32_t a, int32_t b) {
    int sum = 0;
    for (int shift : {0, 8, 16}) sum += std::abs(((a >> shift) & 0xFF) - ((b >> shift) & 0xFF));
    return sum;
  };
  for (int n = 1; n < kDrawnCurveCount; ++n) {
    SCOPED_TRACE(n);
    EXPECT_GE(distance(DefaultCurveColor(n), DefaultCurveColor(n + 1)), 100);
    if (n + 10 <= kDrawnCurveCount) {
      EXPECT_GE(distance(DefaultCurveColor(n), DefaultCurveColor(n + 10)), 100);
    }
  }
  EXPECT_EQ(DefaultCurveColor(85), 0x000000);
}

TEST(ChartMapping, MapsOrSkipsValues) {
  TGrfChart chart;
  chart.Axes[0].From = 0;
  chart.Axes[0].To = 100;
  chart.Axes[1].From = 0;
  chart.Axes[1].To = 10;
  chart.Axes[2].Log = true;
  chart.Axes[2].From = 0;
  chart.Axes[2].To = std::log(1000.0);
  chart.Axes[4].From = chart.Axes[4].To = 5;
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    std::string name;
    int axis;
    double x, y;
    bool mapped;
    int px, py;
  } cases[] = {
      {"origin", 1, 0, 0, true, 0, 200},
      {"corner", 1, 100, 10, true, 400, 0},
      {"middle", 1, 50, 5, true, 200, 100},
      {"outside the plot still maps", 1, 150, -5, true, 600, 300},
      {"log axis", 2, 50, 10, true, 200, 133},
      {"log axis at zero", 2, 50, 0, false, 0, 0},
      {"log axis below zero", 2, 50, -1, false, 0, 0},
      {"empty Y range", 4, 50, 5, false, 0, 0},
      {"missing value", 1, 50, std::nan(""), false, 0, 0},
      {"infinite value", 1, 50, inf, false, 0, 0},
      {"beyond the integer range", 1, 1e12, 5, false, 0, 0},
      {"far below the integer range", 1, -1e12, 5, false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto pixel = chart.MapToPlot(c.axis, c.x, c.y, 400, 200);
    ASSERT_EQ(pixel.has_value(), c.mapped);
    if (!pixel) continue;
    EXPECT_EQ(pixel->X, c.px);
    EXPECT_EQ(pixel->Y, c.py);
  }
}

TEST(ChartMapping, AnEmptyOrReversedXRangeDrawsNothing) {
  TGrfChart chart;
  chart.Axes[0].From = chart.Axes[0].To = 300;
  EXPECT_FALSE(chart.MapToPlot(1, 300, 50, 400, 200));
  chart.Axes[0].To = 200;
  EXPECT_FALSE(chart.MapToPlot(1, 250, 50, 400, 200));
  chart.Axes[0].Log = true;
  chart.Axes[0].From = 0;
  chart.Axes[0].To = 3;
  EXPECT_FALSE(chart.MapToPlot(1, 0, 50, 400, 200));
  EXPECT_TRUE(chart.MapToPlot(1, 1, 50, 400, 200));
}

TEST(ChartCurves, DefaultColoursRepeatAndScalesMultiply) {
  TGrfChart chart;
  EXPECT_EQ(chart.Curves[1].Color, DefaultCurveColor(1));
  EXPECT_EQ(chart.Curves[20].Color, DefaultCurveColor(20));
  EXPECT_EQ(chart.Curves[13].Color, chart.Curves[1].Color);  // twelve colours repeat
  EXPECT_EQ(chart.Curves[80].Color, chart.Curves[8].Color);
  EXPECT_EQ(chart.Curves[85].Color, 0);
  EXPECT_FALSE(chart.Curves[1].Visible);
  EXPECT_EQ(chart.Curves[1].MarkSize, 3);
  chart.SetAxisExponent(2, 3);
  EXPECT_DOUBLE_EQ(chart.GrfAxisMultiplier[2], 1000);
  chart.SetAxisExponent(2, 4);  // not a choice of the list
  EXPECT_EQ(chart.GrfAxisExponent[2], 0);
  EXPECT_DOUBLE_EQ(chart.GrfAxisMultiplier[2], 1);
  EXPECT_EQ(TGrfChart::TimeTitle(60), "t [min]");
  EXPECT_EQ(TGrfChart::TimeTitle(7), "t ");
}

}  // namespace
}  // namespace kelmor
