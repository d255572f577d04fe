// The chart window with its dialogs and a record table, offscreen, for the window tests:
// settings, messages and assignment tables start afresh and dialogs answer by script.
#pragma once

#include <gtest/gtest.h>

#include <QTest>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "common/chart/chart_windows.h"
#include "common/chart/core/chart_assignment.h"
#include "common/data/message_log.h"
#include "common/data/testing/program_folder.h"
#include "common/ui/tabl_oprt_wnd.h"
#include "common/ui/testing/test_application.h"
#include "common/ui/tests/grid_view_helpers.h"

namespace kelmor {

class ChartTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TestApplication();
    ASSERT_TRUE(folder_.Valid());
    GrfAssign() = TGrfAssignTables();
    table_ = std::make_unique<TTablOprtWnd>();
    windows_ = std::make_unique<ChartWindows>(table_.get());
    wnd_ = windows_->GrfWnd.get();
    para_ = windows_->GrfParaDlg.get();
    var_ = windows_->GrfVarDlg.get();
    wnd_->resize(800, 600);
    wnd_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(wnd_));
  }
  void TearDown() override {
    windows_.reset();
    table_.reset();
    GrfAssign() = TGrfAssignTables();
  }

  // Axes X 0..100 and Y1 0..10, linear, nothing else included.
  void SimpleAxes() {
    wnd_->Axes[0] = {true, false, 10, 0, 100, "x"};
    wnd_->Axes[1] = {true, false, 10, 0, 10, "y"};
    for (int a = 2; a <= 8; ++a) wnd_->Axes[a].Include = false;
    wnd_->RecomputeRanges();
  }
  // The plot pixel of a value on an axis, after RenderNow.
  QPoint PixelOf(int axis, double x, double y) const {
    auto p = wnd_->MapToPlot(axis, x, y, wnd_->Plot.width(), wnd_->Plot.height());
    EXPECT_TRUE(p.has_value());
    return p ? QPoint(p->X, p->Y) : QPoint(-1, -1);
  }
  QColor PlotColor(QPoint at) const { return wnd_->Plot.pixelColor(at); }
  // Pixels of the plot in this colour.
  int CountColor(const QColor& color) const {
    int count = 0;
    for (int y = 0; y < wnd_->Plot.height(); ++y)
      for (int x = 0; x < wnd_->Plot.width(); ++x) count += wnd_->Plot.pixelColor(x, y) == color;
    return count;
  }
  // A pixel of this colour within Radius of the point.
  bool ColorNear(QPoint at, const QColor& color, int radius = 1) const {
    for (int dy = -radius; dy <= radius; ++dy)
      for (int dx = -radius; dx <= radius; ++dx) {
        const QPoint p = at + QPoint(dx, dy);
        if (wnd_->Plot.rect().contains(p) && wnd_->Plot.pixelColor(p) == color) return true;
      }
    return false;
  }
  static std::vector<std::string> Logged(const std::string& id) {
    return ProgramFolder::Logged(id);
  }

  ProgramFolder folder_;
  testing::ScriptedDialogs dialogs_;
  std::unique_ptr<TTablOprtWnd> table_;
  std::unique_ptr<ChartWindows> windows_;
  TGrfWnd* wnd_ = nullptr;
  TGrfParaDlg* para_ = nullptr;
  TGrfVarDlg* var_ = nullptr;
};

}  // namespace kelmor
