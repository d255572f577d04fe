#include <gtest/gtest.h>

#include <QCheckBox>
#include <QElapsedTimer>
#include <QLabel>
#include <cmath>
#include <stdexcept>

#include "common/chart/chart_renderer.h"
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
  EXPECT_EQ(wnd_->Geometry.Left, 128);
  // All eight lie on the middle line: every axis maps its half range there.
  const int half = PixelOf(1, 50, 5).y();
  EXPECT_NEAR(half, wnd_->Plot.height() / 2, 1);
  for (int a = 2; a <= 8; ++a) EXPECT_EQ(PixelOf(a, 50, 5.0 * a).y(), half) << a;
  const int covering = CountColor(colors[7]);  // the last curve drawn covers the others
  EXPECT_GT(covering, wnd_->Plot.width() / 2);
  // Each included axis draws its line in its own 16-pixel strip of the left margin.
  const int mid = wnd_->Geometry.Top + wnd_->Geometry.PlotHeight / 2;
  for (int k = 1; k <= 8; ++k)
    EXPECT_EQ(wnd_->Picture.pixelColor(128 - 16 * k + 16, mid), QColor(Qt::black)) << k;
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
  ASSERT_EQ(static_cast<int>(xs.size()), wnd_->Plot.width());
  EXPECT_EQ(xs.front(), 0);
  EXPECT_NEAR(xs.back(), 100.0 * (wnd_->Plot.width() - 1) / wnd_->Plot.width(), 1e-9);
  EXPECT_EQ(after, 3);
  EXPECT_TRUE(ColorNear(PixelOf(1, 50, 5), kGreen));

  // A hook that fails ends the pass without OnAfterPlot, and the window lives on.
  wnd_->OnPlotColumn = [](QImage*, double x) {
    if (x > 50) throw std::runtime_error("no value");
  };
  wnd_->RenderNow();
  EXPECT_EQ(after, 3);
  EXPECT_EQ(before, 4);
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

}  // namespace
}  // namespace kelmor
