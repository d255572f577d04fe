// The chart's computed curves against the table they stand beside, the batch rows, and the
// column map and unit change that the window's commands use.
#include "substance/core/pure_substance_curves.h"

#include <gtest/gtest.h>

#include <cmath>

#include "common/data/grid_operations.h"
#include "substance/core/tests/pure_substance_fixture.h"

namespace kelmor {
namespace {

using Shown = std::array<bool, kPSubstCurveSlots + 1>;

Shown AllShown() {
  Shown shown;
  shown.fill(true);
  return shown;
}

class PureSubstanceCurvesTest : public PureSubstanceTableTest {
 protected:
  // The curves at the X of every row: each quantity the row shows equals the value of its
  // phase's curve there.
  void ExpectCurvesThroughTheRows() {
    curves_.BeforePlot(table_);
    int compared = 0;
    for (int row = 1; row <= Rows(); ++row) {
      const std::string& phase = Cell(pqPhase, row);
      if (phase == "change") continue;
      const double x = Value(pqTP, row);
      curves_.PlotColumn(x, AllShown());
      const int first = phase == "(g)" ? kGasCurves : phase == "(l)" ? kLiquidCurves : kSolidCurves;
      for (int q = pqCp; q <= pqGr; ++q) {
        const std::string& cell = Cell(q, row);
        if (Trim(cell).empty()) continue;
        const int curve = first + (q - pqCp);
        SCOPED_TRACE(phase + " at " + Cell(pqTP, row) + ", column " + std::to_string(q));
        ASSERT_TRUE(curves_.HasValue[curve]);
        EXPECT_NEAR(curves_.Current[curve], TextToFloat(cell),
                    2e-7 * std::fabs(curves_.Current[curve]) + 1e-12);
        ++compared;
      }
    }
    EXPECT_GE(compared, 4 * (Rows() - 2));
  }

  PureSubstanceCurves curves_;
};

TEST_F(PureSubstanceCurvesTest, CurvesPassThroughTheTableCellsInEveryUnit) {
  table_.MnuTempC = true;
  Units();
  Build("H2O", "1", "0", "10", "200");
  ExpectCurvesThroughTheRows();

  // 1/V is drawn as 1/V on the axis titled for it, scaled per gram and in kJ.
  table_.MnuDens = true;
  table_.MnuEkJ = true;
  table_.MassUnit = pmGram;
  Units();
  table_.ButtonUpdateClick();
  EXPECT_EQ(Cell(pqV, 0), "1/V [g/m³]");
  ExpectCurvesThroughTheRows();

  // A pressure table: the curves at the table's constant temperature.
  FluidModel = fmPengRobinson;
  Build("CO2", "25", "1", "5", "60", psPressureTable);
  ExpectCurvesThroughTheRows();
}

TEST_F(PureSubstanceCurvesTest, PhasesWithoutValueLeaveGapsThatNoSegmentCrosses) {
  table_.CBex = false;  // each dataset only inside its range
  table_.CBexChange();
  Build("H2O", "1", "250", "10", "400");
  curves_.BeforePlot(table_);
  Shown shown{};
  shown[kLiquidCurves + 1] = true;  // liquid H only
  int joined = 0;
  std::vector<bool> had;
  for (double t = 250; t <= 700; t += 5) {
    const std::vector<CurveSegment> segments = curves_.PlotColumn(t, shown);
    had.push_back(curves_.HasValue[kLiquidCurves + 1]);
    ASSERT_LE(segments.size(), 1u);
    if (segments.empty()) continue;
    EXPECT_EQ(segments[0].Axis, 2);
    if (segments[0].X0 != segments[0].X1) ++joined;
  }
  // The liquid has values inside its datasets' ranges, 273.15 K to 600 K, only.
  EXPECT_FALSE(had.front());  // 250 K
  EXPECT_TRUE(had[(300 - 250) / 5]);
  EXPECT_FALSE(had.back());  // 700 K
  EXPECT_GT(joined, 10);
  // Hidden curves are neither drawn nor joined later.
  EXPECT_TRUE(curves_.PlotColumn(300, Shown{}).empty());
}

TEST_F(PureSubstanceCurvesTest, NothingIsDrawnForAFailedUpdateOrAtZeroKelvin) {
  Build("Unobtainium", "1", "300", "10", "400");
  ASSERT_EQ(table_.ErrorCode, peNoDataset);
  curves_.BeforePlot(table_);
  EXPECT_TRUE(curves_.PlotColumn(300, AllShown()).empty());

  table_.MnuTempC = true;
  Units();
  Build("N2", "1", "0", "10", "100");
  curves_.BeforePlot(table_);
  EXPECT_TRUE(curves_.PlotColumn(-273.15, AllShown()).empty());
  EXPECT_FALSE(curves_.PlotColumn(25, AllShown()).empty());
}

// ---- batch rows ----

TEST_F(PureSubstanceCurvesTest, BatchRowsGiveTheTableValuesAtTheTypedTemperatureAndPressure) {
  table_.MnuTempC = true;
  Units();
  table_.SetBatchMode(true);
  EXPECT_EQ(Cell(pqPhase, 0), "T [ C ]");
  EXPECT_EQ(Cell(pqTP, 0), "P [bar]");
  // Typed as a user pastes them: temperature in °C, pressure [bar]; the row after the gap
  // is not calculated.
  table_.SGT.SetRowCount(6);
  const char* typed[][2] = {{"25", "1"}, {"150", "1"}, {"150", "10"}, {"500", "2"}, {"", "1"}};
  for (int r = 0; r < 5; ++r) {
    table_.SGT.SetCell(0, r + 1, typed[r][0]);
    table_.SGT.SetCell(1, r + 1, typed[r][1]);
  }
  table_.SGT.SetCell(0, 6, "600");
  table_.SGT.SetCell(1, 6, "1");
  table_.CbxSubst = "H2O";
  table_.ButtonUpdateClick();
  EXPECT_EQ(table_.ErrorCode, peNone);
  EXPECT_TRUE(Trim(Cell(pqH, 6)).empty());

  // Each row as the table shows the same state.
  table_.SetBatchMode(false);
  const StringGrid batch = table_.SGT;
  for (int r = 0; r < 4; ++r) {
    SCOPED_TRACE(std::string(typed[r][0]) + " C, " + typed[r][1] + " bar");
    Build("H2O", typed[r][1], typed[r][0], "1", typed[r][0]);
    for (int q : {pqCp, pqH, pqS, pqG})
      EXPECT_EQ(batch.Cell(q, r + 1), Cell(q, 1)) << q;
  }
  // 150 °C is steam at 1 bar and water at 10 bar.
  EXPECT_LT(TextToFloat(batch.Cell(pqCp, 2)), TextToFloat(batch.Cell(pqCp, 3)));
}

TEST_F(PureSubstanceCurvesTest, BatchRowsOfAnUnknownSubstanceChangeNothing) {
  table_.SetBatchMode(true);
  table_.SGT.SetCell(0, 1, "300");
  table_.SGT.SetCell(1, 1, "1");
  table_.CbxSubst = "  ";
  table_.ButtonUpdateClick();
  EXPECT_EQ(table_.ErrorCode, peNoSubstance);
  EXPECT_TRUE(Logged("E:891").empty());  // no message for batch rows
  EXPECT_EQ(Cell(pqCp, 1), "");
}

// ---- window commands ----

TEST_F(PureSubstanceCurvesTest, UnitChangeKeepsTheTypedTemperatures) {
  table_.MnuTempC = true;
  Units();
  table_.EditV1 = "100";  // typed, not yet tabulated
  table_.EditV2 = "hot";
  table_.MnuTempC = false;
  table_.TemperatureUnitChanged(true);
  table_.CbxTPChange(false);
  EXPECT_EQ(table_.EditV1, "373.15");
  EXPECT_EQ(table_.EditV2, "573");  // no number: the last range stands, in K

  table_.CbxTP = psPressureTable;
  table_.CbxTPChange(true);
  table_.ETP = "400";
  table_.MnuTempC = true;
  table_.TemperatureUnitChanged(false);
  table_.CbxTPChange(false);
  EXPECT_EQ(table_.ETP, "126.85");
}

TEST_F(PureSubstanceCurvesTest, ColumnMapFollowsMovedHeaders) {
  FluidModel = fmIdealGas;
  table_.MnuDens = true;
  Units();
  MoveColumn(pqV, 2, table_.SGT);  // "1/V" before Cp
  MoveColumn(pqPhase, 10, table_.SGT);
  table_.MapColumnsFromHeaders();
  EXPECT_EQ(table_.ColumnMap, (std::array<int, kPSubstColumnCount>{10, 0, 2, 3, 4, 5, 6, 1, 7, 8, 9}));
  Build("N2", "1", "300", "100", "500");
  EXPECT_EQ(table_.SGT.Cell(10, 1), "(g)");
  EXPECT_NEAR(TextToFloat(table_.SGT.Cell(1, 1)), 1e5 / (Database().DatabaseGasConstant * 300),
              1e-5);
}

}  // namespace
}  // namespace kelmor
