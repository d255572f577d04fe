// The chart of Morvane draws the dataset of the database window and of the correlation
// window through its hooks, pixel column by pixel column.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>

#include "admin/tests/morvane_fixture.h"
#include "common/chart/grf_wnd.h"
#include "common/ui/grid_view.h"
#include "common/ui/widget_settings.h"

namespace kelmor {
namespace {

class MorvaneChartTest : public testing::MorvaneTest {
 protected:
  void SetUp() override {
    MorvaneTest::SetUp();
    Start();
    main_->resize(1200, 900);
    main_->ShowChildWindow(2);
    chart_->parentWidget()->resize(900, 700);
    TDynOprt().SetFluidModel(fmGeneralizedRK);
  }

  // Pixels of the plot in the colour of Curve, drawn with Curve alone checked.
  int PixelsOf(int curve, double from, double to) {
    chart_->Axes[0].From = from;
    chart_->Axes[0].To = to;
    chart_->RecomputeRanges();
    for (int c = 1; c <= 34; ++c)
      if (QCheckBox* box = chart_->CheckBox(c)) box->setChecked(c == curve);
    chart_->ReadCurveChecks();
    chart_->RenderNow();
    const QColor color = ColorFromBgr(chart_->Curves[curve].Color);
    int count = 0;
    for (int y = 0; y < chart_->Plot.height(); ++y)
      for (int x = 0; x < chart_->Plot.width(); ++x) count += chart_->Plot.pixelColor(x, y) == color;
    return count;
  }
};

TEST_F(MorvaneChartTest, AGasDatasetDrawsItsZAndVolumeCurves) {
  database_->GotoDataset(139);  // CO2(g), 298.15 to 1000 K
  ASSERT_EQ(database_->Table.SGDataSet.Cell(1, dfSubstance), "CO2");
  for (int curve : {1, 2, 3, 4, 5, 6}) EXPECT_GT(PixelsOf(curve, 300, 1000), 100) << curve;
  EXPECT_EQ(chart_->AxisBox(1)->title(), "Database: CO2(g)");

  // A liquid without an acentric factor has no Z and no volume to draw.
  StringGrid& grid = database_->Table.SGDataSet;
  grid.SetCell(1, dfPhase, "(l)");
  grid.SetCell(1, dfOmega, "");
  EXPECT_GT(PixelsOf(1, 300, 1000), 100);
  EXPECT_EQ(PixelsOf(5, 300, 1000), 0);
  EXPECT_EQ(PixelsOf(6, 300, 1000), 0);
}

// The database's dataset stays within its range unless extrapolation is on; the
// correlation's dataset is bounded only by the limits it has.
TEST_F(MorvaneChartTest, RangesOfTheTwoDatasets) {
  database_->GotoDataset(139);
  EXPECT_EQ(PixelsOf(1, 1200, 2000), 0);
  program_->Shared->TDynOprtWnd->CBExtrapolation->setChecked(true);
  EXPECT_GT(PixelsOf(1, 1200, 2000), 100);
  program_->Shared->TDynOprtWnd->CBExtrapolation->setChecked(false);

  StringGrid& correlation = correlation_->Data.SGCDataSet;
  for (int row = 1; row < kDatasetFieldCount; ++row)
    correlation.SetCell(1, row, database_->Table.SGDataSet.Cell(1, row));
  correlation.SetCell(1, dfTMax, "");
  EXPECT_GT(PixelsOf(11, 1200, 2000), 100) << "no upper bound";
  correlation.SetCell(1, dfTMax, "1000");
  EXPECT_EQ(PixelsOf(11, 1200, 2000), 0);
  correlation.SetCell(1, dfTRef, "0");
  EXPECT_EQ(PixelsOf(11, 300, 1000), 0) << "no reference temperature, no curve";

  // The data table's values as markers.
  correlation_->Data.SGCData.SetCell(kDataT, 1, "600");
  correlation_->Data.SGCData.SetCell(kDataCp, 1, "50");
  EXPECT_GT(PixelsOf(21, 300, 1000), 4);
  // And the reaction window's H, S, G results.
  StringGrid& results = reaction_->Reaction.Tables[ReactionData::kSFfT];
  results.SetCell(1, 1, "600");
  results.SetCell(2, 1, "-100000");
  EXPECT_GT(PixelsOf(32, 300, 1000), 4);
  EXPECT_EQ(PixelsOf(33, 300, 1000), 0) << "no S given";
}

}  // namespace
}  // namespace kelmor
