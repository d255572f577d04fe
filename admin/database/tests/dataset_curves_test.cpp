/*
 * Builds a carbon dioxide dataset grid, turns it into a ChartDataset and checks the curve values
 * and the temperature limits for drawing. The fluid model is given twice: ChartDatasetOfGrid uses
 * it to decide on RealFluid, and DatasetCurvesAt takes it again for the values. The ideal gas
 * result at the same temperature is the yardstick for the real gas one.
 */
#include "admin/database/dataset_curves.h"

#include <gtest/gtest.h>

#include "common/data/database.h"
#include "common/data/state_functions.h"

namespace kelmor {
namespace {

// A dataset grid of carbon dioxide as the database window shows it.
StringGrid CarbonDioxide(const std::string& phase, const std::string& omega) {
  // Column 0 is left empty; the fields stand in column 1, one per row.
  StringGrid grid(2, kDatasetFieldCount);
  const char* values[] = {"139",  "CO2",         phase.c_str(), "298.15",       "1000",
                          "298.15", "-393510",   "213.7874007", "29.41055323",  "44.70701891",
                          "-0.5788866569", "-24.26395751", "0.0777730015", "4.956584522",
                          "304.12", "73.74",      omega.c_str()};
  // The 17 entries fill rows 0 to dfOmega, so their order must follow the field numbers; later
  // rows stay empty.
  for (int row = 0; row <= dfOmega; ++row) grid.SetCell(1, row, values[row]);
  return grid;
}

TEST(DatasetCurves, AGasHasZVolumeAndResidualsOnTheAxesOfItsProperties) {
  const ChartDataset ideal = ChartDatasetOfGrid(CarbonDioxide("(g)", "0.225"), fmIdealGas);
  ASSERT_TRUE(ideal.RealFluid);
  DatasetCurveValues values;
  ASSERT_TRUE(DatasetCurvesAt(ideal, fmIdealGas, 500, values));
  EXPECT_EQ(values.Value[kCurveZ], 1);
  // V = R T / p with p = 1 bar = 1e5 Pa, about 0.0416 at 500 K.
  EXPECT_NEAR(values.Value[kCurveV], kDefaultGasConstant * 500 / 1e5, 1e-15);
  EXPECT_EQ(values.Value[kCurveHRes], 0);

  // The generalised Redlich-Kwong gas: Z below 1 and V with it; the residuals are the
  // differences to the ideal values at the same T and 1 bar.
  DatasetCurveValues real;
  ASSERT_TRUE(DatasetCurvesAt(ideal, fmGeneralizedRK, 320, real));
  DatasetCurveValues at_320;
  ASSERT_TRUE(DatasetCurvesAt(ideal, fmIdealGas, 320, at_320));
  EXPECT_LT(real.Value[kCurveZ], 1);
  EXPECT_GT(real.Value[kCurveZ], 0.98);
  EXPECT_NEAR(real.Value[kCurveV], real.Value[kCurveZ] * kDefaultGasConstant * 320 / 1e5, 1e-15);
  EXPECT_NEAR(real.Value[kCurveH] - at_320.Value[kCurveH], real.Value[kCurveHRes], 1e-6);
  EXPECT_NEAR(real.Value[kCurveG] - at_320.Value[kCurveG], real.Value[kCurveGRes], 1e-6);
  // Subtracting 5 leads from a residual to its property, so the curve constants must keep that
  // distance.
  for (int curve : {kCurveHRes, kCurveSRes, kCurveGRes})
    EXPECT_EQ(DatasetCurveAxis(curve), DatasetCurveAxis(curve - 5)) << curve;
}

TEST(DatasetCurves, ALiquidNeedsItsAcentricFactorAndACubicModel) {
  EXPECT_FALSE(ChartDatasetOfGrid(CarbonDioxide("(l)", ""), fmPengRobinson).RealFluid);
  EXPECT_FALSE(ChartDatasetOfGrid(CarbonDioxide("(l)", "0.225"), fmGeneralizedRK).RealFluid);
  EXPECT_TRUE(ChartDatasetOfGrid(CarbonDioxide("(l)", "0.225"), fmPengRobinson).RealFluid);
  EXPECT_FALSE(ChartDatasetOfGrid(CarbonDioxide("(s)", "0.225"), fmPengRobinson).RealFluid);
}

TEST(DatasetCurves, WhereEachDatasetIsDrawn) {
  ChartDataset dataset = ChartDatasetOfGrid(CarbonDioxide("(g)", ""), fmIdealGas);
  EXPECT_TRUE(DatabaseDatasetDrawn(dataset, 1000, false));
  EXPECT_FALSE(DatabaseDatasetDrawn(dataset, 1001, false));
  EXPECT_TRUE(DatabaseDatasetDrawn(dataset, 1001, true));
  EXPECT_FALSE(CorrelationDatasetDrawn(dataset, 1001));
  // A TMax of 0 lifts the upper limit: 5000 is drawn, while 200 still lies below TMin = 298.15.
  dataset.Record.Dataset.TMax = 0;  // no upper bound yet
  EXPECT_TRUE(CorrelationDatasetDrawn(dataset, 5000));
  EXPECT_FALSE(CorrelationDatasetDrawn(dataset, 200));
  // Without a reference temperature neither function draws the dataset, even at 500 K inside the
  // range.
  dataset.Record.Dataset.TRef = 0;
  EXPECT_FALSE(CorrelationDatasetDrawn(dataset, 500));
  EXPECT_FALSE(DatabaseDatasetDrawn(dataset, 500, true));
}

}  // namespace
}  // namespace kelmor
