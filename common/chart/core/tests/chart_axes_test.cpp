/*
 * Checks the axis commands, the label texts, the scale choices and the default axes, mostly by
 * tables of cases. A command changes an axis in place, so each case works on a fresh axis and
 * compares the bounds and tile count left in it. The label and scale tests call plain functions
 * and compare what they return.
 */
#include "common/chart/core/chart_axes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace kelmor {
namespace {

TGrfAxis Axis(double from, double to, int tiles, bool log = false) {
  TGrfAxis axis;
  axis.From = from;
  axis.To = to;
  axis.Tiles = tiles;
  axis.Log = log;
  return axis;
}

// One button press: the axis before it, then the bounds and tile count expected after it.
struct YCase {
  std::string name;
  YAxisCommand command;
  TGrfAxis before;
  double from, to;
  int tiles;
};

TEST(AxisCommands, YButtonsMoveTheBoundsByOneTile) {
  // One tile is (To - From) / Tiles wide. For 0 to 100 in 4 tiles that is 25, so zooming out must
  // give -25 to 125 in 6 tiles. Where a step would use up the last tiles, as when zooming in on 2,
  // the count is expected to restart at 10.
  const YCase cases[] = {
      {"zoom in", YAxisCommand::ZoomIn, Axis(0, 100, 10), 10, 90, 8},
      {"zoom in on 2 tiles gives 10", YAxisCommand::ZoomIn, Axis(0, 100, 2), 50, 100, 10},
      {"zoom in on 1 tile keeps a range", YAxisCommand::ZoomIn, Axis(0, 100, 1), 100, 200, 10},
      {"zoom out", YAxisCommand::ZoomOut, Axis(0, 100, 10), -10, 110, 10},
      {"zoom out of 4 tiles", YAxisCommand::ZoomOut, Axis(0, 100, 4), -25, 125, 6},
      {"collapse", YAxisCommand::Collapse, Axis(0, 100, 10), 0, 90, 9},
      {"collapse the last tile", YAxisCommand::Collapse, Axis(0, 100, 1), 0, 100, 10},
      {"expand 10 tiles doubles", YAxisCommand::Expand, Axis(0, 100, 10), 0, 200, 10},
      {"expand below zero widens", YAxisCommand::Expand, Axis(-100, -20, 10), -100, 60, 10},
      {"expand 4 tiles by a tile", YAxisCommand::Expand, Axis(0, 100, 4), 0, 125, 5},
      {"expand a log axis beyond 10", YAxisCommand::Expand, Axis(0, 4, 10, true), 0, 8, 11},
      {"move up", YAxisCommand::MoveUp, Axis(0, 100, 10), 10, 110, 10},
      {"move down, tiles 0 count 1", YAxisCommand::MoveDown, Axis(0, 100, 0), -100, 0, 0},
  };
  // The trace puts the case name into a failure message, since all cases share the same three
  // checks.
  for (const YCase& c : cases) {
    SCOPED_TRACE(c.name);
    TGrfAxis axis = c.before;
    ApplyYAxisCommand(axis, c.command);
    EXPECT_DOUBLE_EQ(axis.From, c.from);
    EXPECT_DOUBLE_EQ(axis.To, c.to);
    EXPECT_EQ(axis.Tiles, c.tiles);
  }
}

// Expanding 300 to 800 in 10 tiles doubles To to 1600, while 5 tiles gain one tile of 100 and end
// at 900. The logarithmic axis gains a tile even at 10 tiles: 10 + 10 / 10 = 11.
TEST(AxisCommands, XButtons) {
  struct Case {
    std::string name;
    XAxisCommand command;
    TGrfAxis before;
    double from, to;
    int tiles;
  } cases[] = {
      {"expand doubles", XAxisCommand::Expand, Axis(300, 800, 10), 300, 1600, 10},
      {"expand by a tile", XAxisCommand::Expand, Axis(300, 800, 5), 300, 900, 6},
      {"expand log without limit", XAxisCommand::Expand, Axis(0, 10, 10, true), 0, 11, 11},
      // Doubling -60 gave -120, below From: the axis turned round.
      {"expand below zero stays ordered", XAxisCommand::Expand, Axis(-100, -60, 10), -100, -20, 10},
      {"collapse", XAxisCommand::Collapse, Axis(300, 800, 5), 300, 700, 4},
      {"collapse the last tile", XAxisCommand::Collapse, Axis(300, 800, 1), 300, 800, 10},
      {"move left", XAxisCommand::MoveLeft, Axis(300, 800, 5), 200, 700, 5},
      {"move right", XAxisCommand::MoveRight, Axis(300, 800, 5), 400, 900, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TGrfAxis axis = c.before;
    ApplyXAxisCommand(axis, c.command);
    EXPECT_DOUBLE_EQ(axis.From, c.from);
    EXPECT_DOUBLE_EQ(axis.To, c.to);
    EXPECT_EQ(axis.Tiles, c.tiles);
  }
}

// Any tile count an axis may hold (a typed one is any int) survives every button: the
// count saturates instead of wrapping round.
TEST(AxisCommands, TileCountsNeverOverflow) {
  // The two ends of int, where adding or taking away a tile would overflow, which is undefined for
  // a signed integer.
  constexpr int kMax = std::numeric_limits<int>::max();
  constexpr int kMin = std::numeric_limits<int>::min();
  struct Case {
    int tiles;
    bool log;
    YAxisCommand command;
    int after;
  } y_cases[] = {
      {kMax, false, YAxisCommand::ZoomOut, 10},  {kMax, false, YAxisCommand::Expand, 10},
      {kMax, true, YAxisCommand::Expand, kMax},  {kMin, false, YAxisCommand::ZoomIn, 10},
      {kMin, false, YAxisCommand::Collapse, 10},
  };
  // Only the count is compared here; the bounds 1 to 2 just give the command a valid range to work
  // on.
  for (const Case& c : y_cases) {
    TGrfAxis axis = Axis(1, 2, c.tiles, c.log);
    ApplyYAxisCommand(axis, c.command);
    EXPECT_EQ(axis.Tiles, c.after) << c.tiles << " " << static_cast<int>(c.command);
  }
  // The X commands follow the same rule: a logarithmic axis stays at the largest count, a linear
  // one goes back to 10.
  TGrfAxis x = Axis(1, 2, kMax, true);
  ApplyXAxisCommand(x, XAxisCommand::Expand);
  EXPECT_EQ(x.Tiles, kMax);
  x = Axis(1, 2, kMax);
  ApplyXAxisCommand(x, XAxisCommand::Expand);
  EXPECT_EQ(x.Tiles, 10);
  x = Axis(1, 2, kMin);
  ApplyXAxisCommand(x, XAxisCommand::Collapse);
  EXPECT_EQ(x.Tiles, 10);
}

// The inputs are natural logarithms, so 3 * ln10 stands for 1000. Decades from 0.001 to 1000 are
// written out and those beyond use an exponent with a one-digit mantissa, which is why 96000 reads
// 1E+5. The value 400 is about 10^173.7 and must give the starred text, while e^-2000 is too small
// for a double and must read as zero.
TEST(AxisLabels, LogarithmicLabelsByDecade) {
  const double ln10 = std::log(10.0);
  struct Case {
    double log_value;
    std::string text;
  } cases[] = {
      {-3 * ln10, "0.001"},        {-2 * ln10, "0.01"}, {-ln10, "0.1"},     {0, "1"},
      {std::log(2.0), "2"},        {3 * ln10, "1000"},  {4 * ln10, "1E+4"}, {-5 * ln10, "1E-5"},
      {std::log(96000.0), "1E+5"}, {400, "10***"},      {1e6, "10***"},     {-2000, "0E+0"},
  };
  for (const auto& c : cases) EXPECT_EQ(LogLabelText(c.log_value), c.text) << c.log_value;
}

TEST(AxisLabels, LinearLabelsAndScaleChoices) {
  EXPECT_EQ(LinearLabelText(300), "300");
  EXPECT_EQ(LinearLabelText(-0.25), "-0.25");
  EXPECT_EQ(LinearLabelText(1.0 / 3), "0.3333333333");
  // Going from item to exponent and back must return the same item, which also proves that no two
  // items share an exponent.
  for (int item = 0; item < kScaleItemCount; ++item) {
    const int exponent = ScaleExponentOfItem(item);
    EXPECT_EQ(ScaleItemOfExponent(exponent), item);
    EXPECT_DOUBLE_EQ(ScaleMultiplier(exponent), std::pow(10.0, exponent));
  }
  EXPECT_STREQ(ScaleChoiceText(4), "x 1 000");
  // Exponents that are not in the list fall back to the unit item, and the multiplier falls back
  // to 1; 10^400 would not even fit a double.
  EXPECT_EQ(ScaleItemOfExponent(12), kUnitScaleItem);
  EXPECT_EQ(ScaleItemOfExponent(2), kUnitScaleItem);
  EXPECT_DOUBLE_EQ(ScaleMultiplier(400), 1.0);
}

// Curves belong to the Y axes in blocks of ten: 1 to 10 on axis 1, 11 on axis 2, 80 on axis 8.
// Numbers just outside, 0 and 81, must give 0.
TEST(AxisDefaults, CurvesBelongToTheirAxes) {
  const GrfAxes axes = DefaultAxes();
  EXPECT_EQ(axes[0].Title, "X [T]");
  EXPECT_EQ(axes[0].Tiles, 5);
  EXPECT_TRUE(axes[1].Include);
  EXPECT_FALSE(axes[2].Include);
  EXPECT_TRUE(axes[3].Include);
  EXPECT_EQ(axes[6].Title, "V[m3/mol]");
  EXPECT_EQ(CurveAxis(1), 1);
  EXPECT_EQ(CurveAxis(10), 1);
  EXPECT_EQ(CurveAxis(11), 2);
  EXPECT_EQ(CurveAxis(80), 8);
  EXPECT_EQ(CurveAxis(81), 0);
  EXPECT_EQ(CurveAxis(0), 0);
}

}  // namespace
}  // namespace kelmor
