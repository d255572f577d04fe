#include "common/chart/core/chart_model.h"

#include <gtest/gtest.h>

#include <cmath>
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

TEST(ChartLayout, MarginsFollowTheIncludedAxes) {
  TGrfChart chart;  // Y1 and Y3 included
  ChartLayout layout = chart.Layout(600, 400);
  EXPECT_EQ(layout.Left, 32);
  EXPECT_EQ(layout.Top, 96);
  EXPECT_EQ(layout.PlotWidth, 600 - 32 - 32);
  EXPECT_EQ(layout.PlotHeight, 400 - 128);
  chart.TimeUnit = 3600;
  EXPECT_EQ(chart.Layout(600, 400).PlotHeight, 400 - 128 - 16);
  chart.TimeUnit = 0;
  for (int a = 1; a <= 8; ++a) chart.Axes[a].Include = true;
  layout = chart.Layout(150, 150);
  EXPECT_EQ(layout.Left, 128);
  EXPECT_EQ(layout.PlotWidth, 64);
  EXPECT_EQ(layout.PlotHeight, 64);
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
  EXPECT_EQ(chart.Curves[1].Color, 0xFF0000);
  EXPECT_EQ(chart.Curves[20].Color, 0x0000FF);
  EXPECT_EQ(chart.Curves[31].Color, chart.Curves[1].Color);
  EXPECT_EQ(chart.Curves[80].Color, chart.Curves[20].Color);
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
