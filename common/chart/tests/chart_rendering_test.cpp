#include <gtest/gtest.h>

#include <QCheckBox>
#include <QElapsedTimer>
#include <QLabel>
#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "common/chart/chart_renderer.h"
#include "common/chart/testing/placed_texts.h"
#include "common/chart/tests/chart_test_fixture.h"
#include "common/ui/widget_settings.h"

namespace kelmor {
namespace {

const QColor kRed(255, 0, 0);
const QColor kGreen(0, 160, 0);

class ChartRenderingTest : public ChartTest {
 protected:
  // Curve n visible in a colour and style, fed with the points.
  void Curve(int n, const QColor& color, int style,
             const std::vector<std::pair<double, double>>& points) {
    wnd_->DefineCurve(n, "c");
    wnd_->CheckBox(n)->setChecked(true);
    wnd_->SyncCurveCheck(n);
    wnd_->Curves[n].Color = BgrFromColor(color);
    wnd_->Curves[n].Style = style;
    for (const auto& [x, y] : points) {
      wnd_->AddValue(0, x);
      wnd_->AddValue(n, y);
    }
  }
};

TEST_F(ChartRenderingTest, AKnownCurvePutsItsPixelsWhereItsValuesLie) {
  SimpleAxes();
  Curve(10, kRed, 1, {{10, 2}, {50, 5}, {90, 8}});
  wnd_->RenderNow();
  ASSERT_EQ(wnd_->Plot.size(), QSize(wnd_->Geometry.PlotWidth, wnd_->Geometry.PlotHeight));
  for (auto [x, y] : {std::pair{10.0, 2.0}, {30.0, 3.5}, {50.0, 5.0}, {70.0, 6.5}, {90.0, 8.0}})
    EXPECT_TRUE(ColorNear(PixelOf(1, x, y), kRed)) << x;
  EXPECT_FALSE(ColorNear(PixelOf(1, 10, 8), kRed, 3));
  EXPECT_FALSE(ColorNear(PixelOf(1, 95, 9), kRed, 3));
  // The grid and the frame are where the axes put them.
  EXPECT_EQ(PlotColor(QPoint(0, 5)), QColor(Qt::black));
  EXPECT_EQ(PlotColor(QPoint(wnd_->Plot.width() / 10, 5)), QColor(0xC0, 0xC0, 0xC0));
  EXPECT_EQ(wnd_->StatusPanel(0)->text(), "x");
  EXPECT_FALSE(wnd_->Dirty);
}

TEST_F(ChartRenderingTest, ASinglePointShowsAsCircleButNotAsLine) {
  SimpleAxes();
  Curve(10, kRed, 0, {{50, 5}});
  wnd_->RenderNow();
  const int circle = CountColor(kRed);
  EXPECT_GT(circle, 8);
  EXPECT_TRUE(ColorNear(PixelOf(1, 50, 5), kRed, 0));
  wnd_->Curves[10].Style = 1;
  wnd_->RenderNow();
  EXPECT_EQ(CountColor(kRed), 0);
  wnd_->Curves[10].MarkSize = 8;  // a bigger marker covers more
  wnd_->Curves[10].Style = 0;
  wnd_->RenderNow();
  EXPECT_GT(CountColor(kRed), circle);
}

TEST_F(ChartRenderingTest, ALogarithmicAxisSkipsSegmentsWithAnEndAtOrBelowZero) {
  SimpleAxes();
  wnd_->Axes[1] = {true, true, 3, 0, std::log(1000.0), "log y"};
  wnd_->RecomputeRanges();
  Curve(10, kRed, 1, {{10, 10}, {50, -1}, {70, 0}, {80, 10}, {95, 1000}});
  wnd_->RenderNow();
  const QPoint start = PixelOf(1, 80, 10);
  for (int y = 0; y < wnd_->Plot.height(); ++y)
    for (int x = 0; x < start.x() - 2; ++x)
      ASSERT_NE(wnd_->Plot.pixelColor(x, y), kRed) << x << "," << y;
  EXPECT_TRUE(ColorNear(PixelOf(1, 80, 10), kRed));
  EXPECT_TRUE(ColorNear(PixelOf(1, 87.5, std::sqrt(10.0 * 1000.0)), kRed));
  // Decade lines of the grid lie at log10(2..9) within the first tile.
  const int tile = wnd_->Plot.height() / 3;
  const int two = wnd_->Plot.height() - static_cast<int>(std::lround(std::log10(2.0) * tile));
  EXPECT_EQ(PlotColor(QPoint(3, two)), QColor(0xC0, 0xC0, 0xC0));
}

TEST_F(ChartRenderingTest, EightYAxesEachScaleTheirOwnCurve) {
  SimpleAxes();
  const QColor colors[8] = {Qt::red,     Qt::green,     Qt::blue,     Qt::magenta,
                            Qt::darkRed, Qt::darkGreen, Qt::darkBlue, Qt::darkMagenta};
  for (int a = 1; a <= 8; ++a) {
    wnd_->Axes[a] = {true, false, 10, 0, 10.0 * a, "Y" + std::to_string(a)};
    wnd_->DefineCurve(10 * (a - 1) + 1, "c");
    wnd_->CheckBox(10 * (a - 1) + 1)->setChecked(true);
    wnd_->SyncCurveCheck(10 * (a - 1) + 1);
    wnd_->Curves[10 * (a - 1) + 1].Color = BgrFromColor(colors[a - 1]);
  }
  wnd_->RecomputeRanges();
  wnd_->AddValue(0, 100.0 * 1 / 9);
  for (int a = 1; a <= 8; ++a) wnd_->AddValue(10 * (a - 1) + 1, 5.0 * a);  // each at half height
  for (int i = 2; i <= 8; ++i) {
    wnd_->AddValue(0, 100.0 * i / 9);
    for (int a = 1; a <= 8; ++a) wnd_->AddValue(10 * (a - 1) + 1, 5.0 * a);
  }
  wnd_->RenderNow();
  // All eight lie on the middle line: every axis maps its half range there.
  const int half = PixelOf(1, 50, 5).y();
  EXPECT_NEAR(half, wnd_->Plot.height() / 2, 1);
  for (int a = 2; a <= 8; ++a) EXPECT_EQ(PixelOf(a, 50, 5.0 * a).y(), half) << a;
  const int covering = CountColor(colors[7]);  // the last curve drawn covers the others
  EXPECT_GT(covering, wnd_->Plot.width() / 2);
  // Each axis draws its line left of the one before, the first on the plot's edge.
  const int mid = wnd_->Geometry.Top + wnd_->Geometry.PlotHeight / 2;
  EXPECT_EQ(wnd_->Geometry.AxisX[1], wnd_->Geometry.Left);
  for (int a = 1; a <= 8; ++a) {
    SCOPED_TRACE(a);
    EXPECT_EQ(wnd_->Picture.pixelColor(wnd_->Geometry.AxisX[a], mid), QColor(Qt::black));
    if (a > 1) {
      EXPECT_LT(wnd_->Geometry.AxisX[a], wnd_->Geometry.AxisX[a - 1]);
    }
  }
}

TEST_F(ChartRenderingTest, UnitScaleMultipliesStoredValues) {
  SimpleAxes();
  wnd_->SetAxisExponent(1, 3);
  Curve(10, kRed, 0, {{50, 0.005}});
  wnd_->RenderNow();
  EXPECT_TRUE(ColorNear(PixelOf(1, 50, 5), kRed, 0));
}

TEST_F(ChartRenderingTest, PlotHooksRunAroundTheColumns) {
  SimpleAxes();
  int before = 0, after = 0;
  std::vector<double> xs;
  wnd_->OnBeforePlot = [&] { ++before; };
  wnd_->OnAfterPlot = [&] { ++after; };
  wnd_->RenderNow();
  wnd_->RenderNow();
  EXPECT_EQ(before, 2);
  EXPECT_EQ(after, 2);

  wnd_->OnPlotColumn = [&](QImage* bitmap, double x) {
    ASSERT_EQ(bitmap, &wnd_->Plot);
    if (!xs.empty()) {
      wnd_->PlotPenWidth = 2;
      wnd_->DrawSegment(1, BgrFromColor(kGreen), xs.back(), xs.back() / 10, x, x / 10, bitmap);
    }
    xs.push_back(x);
  };
  wnd_->RenderNow();
  // The first pass drew on Y1, which had no scale: the chart was laid out and drawn anew.
  EXPECT_EQ(after, 4);
  xs.clear();
  wnd_->RenderNow();  // the scale stands: one pass
  EXPECT_EQ(after, 5);
  ASSERT_EQ(static_cast<int>(xs.size()), wnd_->Plot.width());
  EXPECT_EQ(xs.front(), 0);
  EXPECT_NEAR(xs.back(), 100.0 * (wnd_->Plot.width() - 1) / wnd_->Plot.width(), 1e-9);
  EXPECT_TRUE(ColorNear(PixelOf(1, 50, 5), kGreen));

  // A hook that fails ends the pass without OnAfterPlot, and the window lives on.
  wnd_->OnPlotColumn = [](QImage*, double x) {
    if (x > 50) throw std::runtime_error("no value");
  };
  wnd_->RenderNow();
  EXPECT_EQ(after, 5);
  EXPECT_EQ(before, 7);  // it drew nothing, so the chart was laid out once more
}

TEST_F(ChartRenderingTest, DegenerateAxesDrawNothingAndNeverHang) {
  SimpleAxes();
  Curve(10, kRed, 1, {{10, 2}, {50, 5}});
  wnd_->Axes[0].To = wnd_->Axes[0].From;  // empty X range
  wnd_->RecomputeRanges();
  wnd_->RenderNow();
  EXPECT_EQ(CountColor(kRed), 0);
  SimpleAxes();
  wnd_->Axes[1].To = -5;  // reversed Y range
  wnd_->RenderNow();
  EXPECT_EQ(CountColor(kRed), 0);

  SimpleAxes();
  wnd_->Axes[0].Tiles = 2000000000;  // as a damaged settings file may hold
  wnd_->Axes[1].Tiles = 2000000000;
  wnd_->Axes[1].Log = true;
  QElapsedTimer timer;
  timer.start();
  wnd_->RenderNow();
  EXPECT_LT(timer.elapsed(), 5000);
}

TEST_F(ChartRenderingTest, TheNewestPointIsDrawnWithoutARedraw) {
  SimpleAxes();
  Curve(10, kRed, 1, {{10, 2}, {50, 5}});
  wnd_->RenderNow();
  EXPECT_FALSE(ColorNear(PixelOf(1, 70, 6.5), kRed));
  wnd_->AddValue(0, 90);
  wnd_->AddValue(10, 8);
  wnd_->DrawLastPoint();
  EXPECT_FALSE(wnd_->Dirty);
  EXPECT_TRUE(ColorNear(PixelOf(1, 70, 6.5), kRed));
  // Markers from a program (the correlation data of the administration program).
  wnd_->PlotMarkSize = 4;
  wnd_->DrawPointLive(1, BgrFromColor(kGreen), 20, 9);
  EXPECT_TRUE(ColorNear(PixelOf(1, 20, 9), kGreen, 0));
}

TEST_F(ChartRenderingTest, PictureShowsTheScalesAndTitles) {
  SimpleAxes();
  Curve(10, kRed, 1, {{10, 2}, {50, 5}});
  wnd_->Caption = "Caption";
  wnd_->GrafBG = BgrFromColor(QColor(250, 250, 200));
  wnd_->RenderNow();
  EXPECT_EQ(wnd_->Picture.size(), wnd_->FBox()->size());
  EXPECT_EQ(wnd_->Picture.pixelColor(wnd_->Picture.width() - 3, 3), QColor(250, 250, 200));
  EXPECT_EQ(wnd_->Picture.pixelColor(0, 0), QColor(Qt::black));  // frame
  // Some text lies under the plot (X labels and title).
  const int bottom = wnd_->Geometry.Top + wnd_->Geometry.PlotHeight;
  int dark = 0;
  for (int y = bottom + 1; y < wnd_->Picture.height() - 1; ++y)
    for (int x = 1; x < wnd_->Picture.width() - 1; ++x)
      dark += wnd_->Picture.pixelColor(x, y).lightness() < 100;
  EXPECT_GT(dark, 20);
}

// Charts as the programs show them, at the window's default size and at a small one:
// every text placed whole and apart from the others; an empty chart shows its hint and
// no scales; the scales are those of the ticked curves only, and their titles show.
TEST_F(ChartRenderingTest, TextsNeitherOverlapNorLeaveThePicture) {
  struct ChartCase {
    const char* name;
    std::vector<int> curves;  // ticked curves, each with a few points
    bool time_mode;
    bool log_y;
  };
  const ChartCase cases[] = {
      {"empty", {}, false, false},
      {"one axis", {1, 2}, false, false},
      {"seven axes", {1, 11, 21, 31, 41, 51, 61}, false, false},
      {"logarithmic", {1}, false, true},
      {"time mode", {1, 11}, true, false},
  };
  const QSize sizes[] = {{760, 560}, {480, 360}};
  for (const ChartCase& c : cases)
    for (const QSize& size : sizes) {
      SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(size.width()));
      wnd_->HideCurve(-1);
      wnd_->ClearData();
      wnd_->Axes[0] = {true, false, 10, -1234.5, 98765.25, "T [K]"};
      for (int a = 1; a <= 8; ++a)
        wnd_->Axes[a] = {true, c.log_y, 10, -0.000123, 0.000456 * a,
                         "x(CO2) [-] of the flame gas " + std::to_string(a)};
      if (c.log_y) wnd_->Axes[1] = {true, true, 10, std::log(1e-9), std::log(1e3), "p [bar]"};
      wnd_->RecomputeRanges();
      wnd_->Caption = "Equilibrium of the methane flame";
      wnd_->TimeUnit = c.time_mode ? 60 : 0;
      for (int n : c.curves) {
        wnd_->DefineCurve(n, "c");
        wnd_->CheckBox(n)->setChecked(true);
        wnd_->SyncCurveCheck(n);
      }
      wnd_->DefineCurve(71, "unticked");  // its axis gets no scale
      for (int i = 0; i < 5; ++i) {
        wnd_->AddValue(0, c.time_mode ? 46000.5 + i / 24.0 : 1000.0 * i);
        for (int n : c.curves) wnd_->AddValue(n, 0.0001 * (i + 1));
      }
      wnd_->resize(size);
      wnd_->RenderNow();

      const std::vector<PlacedText>& texts = wnd_->PlacedTexts;
      EXPECT_EQ(testing::TextFaults(texts, wnd_->Picture.size()), "");
      auto shows = [&texts](const QString& text) {
        return std::any_of(texts.begin(), texts.end(),
                           [&text](const PlacedText& t) { return t.Text == text; });
      };
      EXPECT_TRUE(shows("Equilibrium of the methane flame"));
      EXPECT_FALSE(wnd_->Geometry.DrawnAxes[8]);
      if (c.curves.empty()) {
        EXPECT_TRUE(wnd_->Geometry.Empty());
        EXPECT_TRUE(shows(kEmptyChartHint));
        EXPECT_EQ(texts.size(), 2u) << "the caption and the hint only";
        // A ticked curve with no values yet is no reason to tick one.
        wnd_->CheckBox(71)->setChecked(true);
        wnd_->SyncCurveCheck(71);
        wnd_->RenderNow();
        EXPECT_TRUE(wnd_->Geometry.Empty());
        EXPECT_TRUE(std::any_of(wnd_->PlacedTexts.begin(), wnd_->PlacedTexts.end(),
                                [](const PlacedText& t) { return t.Text == kNoValuesHint; }));
        continue;
      }
      EXPECT_FALSE(shows(kEmptyChartHint));
      // Scales only for the axes of ticked curves; all of them while they fit.
      AxisSet ticked;
      for (int n : c.curves) ticked[CurveAxis(n)] = true;
      EXPECT_TRUE((wnd_->Geometry.DrawnAxes & ~ticked).none());
      EXPECT_TRUE(wnd_->Geometry.DrawnAxes[1]);
      if (ticked.count() <= 2) {
        EXPECT_EQ(wnd_->Geometry.DrawnAxes, ticked);
      }
      if (size.width() == 760 && c.curves.size() <= 2) {
        EXPECT_TRUE(shows("T [K]"));
        EXPECT_TRUE(shows(QString::fromStdString(wnd_->Axes[1].Title)));
        // The plot takes most of the picture.
        EXPECT_GT(wnd_->Geometry.PlotWidth * wnd_->Geometry.PlotHeight,
                  wnd_->Picture.width() * wnd_->Picture.height() / 2);
      }
    }
  wnd_->TimeUnit = 0;
}

}  // namespace
}  // namespace kelmor
