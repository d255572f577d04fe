/*
 * Checks how numbers typed into the format dialog become axis settings, and how record data scales
 * the axes by itself. Many tests fill the fields with Entries or the grid with Records, drive the
 * dialog, then read the result from the axes of the chart window. FormatAxisClick copies those
 * axes into the fields, and an accepted entry goes the other way. Axis 0 is X and the numbers
 * above it are Y axes. Before AutoScaleFromGrid the scaling tests set up the grid, the column
 * assignment and the auto size state, in that order.
 */
#include "common/chart/grf_para_dlg.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <cmath>

#include "common/chart/core/chart_time.h"
#include "common/chart/tests/chart_test_fixture.h"

namespace kelmor {
namespace {

class GrfParaDlgTest : public ChartTest {
 protected:
  // Fills the fields without applying them; the axis changes when the accept button or Enter reads
  // them.
  void Entries(int axis, const char* from, const char* to, const char* tiles) {
    para_->Controls(axis).EF->setText(QString::fromLatin1(from));
    para_->Controls(axis).ET->setText(QString::fromLatin1(to));
    para_->Controls(axis).Ed->setText(QString::fromLatin1(tiles));
  }
  // A record table: n, T, Cp, p.
  void Records(const std::vector<std::vector<std::string>>& rows) {
    StringGrid& grid = table_->SGT;
    // One row more than the data, since row 0 holds the headers. Each record must have four texts,
    // because the copy loop indexes them unchecked.
    grid.SetSize(4, static_cast<int>(rows.size()) + 1);
    const char* headers[] = {"n", "T", "Cp", "p"};
    for (int c = 0; c < 4; ++c) grid.SetCell(c, 0, headers[c]);
    for (int r = 0; r < static_cast<int>(rows.size()); ++r)
      for (int c = 0; c < 4; ++c) grid.SetCell(c, r + 1, rows[r][c]);
    TGrfAssignTables& t = GrfAssign();
    // T becomes X, Cp becomes curve 1 on axis 1 and p becomes curve 21 on axis 3. The assignment
    // entries start at index 1, so a count of 2 covers entries 1 and 2.
    t.SetXColumn(1);
    t.SetColumnAxis(1, 0);
    t.GrfAssignCount = 2;
    t.GrfAssignColumn[1] = 2;
    t.GrfAssignCurve[1] = 1;
    t.SetColumnAxis(2, 1);
    t.GrfAssignColumn[2] = 3;
    t.GrfAssignCurve[2] = 21;
    t.SetColumnAxis(3, 3);
  }
  // Tab 3 is shown before the click because auto size offers its check box just for axes whose tab
  // is visible.
  void AutoSizeOn() {
    para_->SetTabVisible(3, true);
    wnd_->BtnGraFit->setChecked(true);
    wnd_->BtnGraFitClick(false);
  }
};

TEST_F(GrfParaDlgTest, InvalidEntriesAreReportedAndLeaveTheAxis) {
  para_->SetTabVisible(2, true);
  // The values are Include, Log, Tiles, From, To and Title.
  wnd_->Axes[2] = {true, false, 10, -1000, 1000, "H[J/mol]"};
  wnd_->FormatAxisClick(false);
  // Tab positions start at 0 and X has no tab, so axis 2 is found at position 1.
  EXPECT_EQ(para_->PageControl->tabText(1), "H[J/mol]");
  struct Case {
    const char *from, *to, *tiles;
    bool log;
    std::string message;
  } cases[] = {
      {"abc", "1000", "10", false, "H[J/mol]:  From=abc  irregular !"},
      {"5", "5", "10", false, "H[J/mol]:  From=5  >= 5"},
      {"0", "100", "10", true, "H[J/mol]:  From=0  <0  (log) irregular !"},
      {"1", "-3", "10", true, "H[J/mol]:  From=1  >= -3"},
      {"1", "100", "0", false, "H[J/mol]:  Tile=0  <1  irregular !"},
      {"1", "100", "x", false, "H[J/mol]:  Tile=x  irregular !"},
      {"1E400", "100", "10", false, "H[J/mol]:  From=1E400  irregular !"},
  };
  // Between them the cases cover text that is no number, equal and reversed limits, a zero start
  // on a logarithmic axis, too few tiles, and 1E400, which is beyond the range of a double.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    // Without clearing, the messages of earlier cases would still be in the list compared below.
    AplMsg().Clear();
    Entries(2, c.from, c.to, c.tiles);
    para_->Controls(2).CBlg->setChecked(c.log);
    para_->BtnAcceptClick();
    EXPECT_EQ(Logged("E:233"), std::vector<std::string>{c.message});
    // A refused entry stores nothing, not even the logarithmic choice that was ticked along with
    // it.
    EXPECT_EQ(wnd_->Axes[2].From, -1000);
    EXPECT_FALSE(wnd_->Axes[2].Log);
    EXPECT_EQ(para_->StatusText->text().toStdString(), c.message);
  }
}

TEST_F(GrfParaDlgTest, AnInvalidY1StopsTheOtherAxesFromChanging) {
  para_->SetTabVisible(2, true);
  wnd_->FormatAxisClick(false);
  Entries(1, "abc", "x", "10");
  Entries(2, "5", "1", "10");  // would be invalid too, but is no longer checked
  para_->BtnAcceptClick();
  EXPECT_EQ(Logged("E:233").size(), 2u);  // the two parse failures of Y1
  Entries(1, "abc", "100", "10");
  Entries(2, "-5", "5", "4");
  para_->BtnAcceptClick();
  // The entries of Y2 are valid this time, yet the error in Y1 keeps them from being stored.
  EXPECT_EQ(wnd_->Axes[2].From, -1000);
  Entries(1, "0", "50", "5");
  para_->Controls(2).Cxf->setCurrentIndex(4);
  int hook = 0;
  // Set after the two refused attempts, so the count of 1 belongs to the accepted one.
  wnd_->OnAutoSizeChanged = [&](bool) { ++hook; };
  para_->BtnAcceptClick();
  EXPECT_EQ(wnd_->Axes[1].To, 50);
  EXPECT_EQ(wnd_->Axes[2].From, -5);
  EXPECT_EQ(wnd_->Axes[2].Tiles, 4);
  // The position in the exponent box is not the exponent itself: position 4 gives 3.
  EXPECT_EQ(wnd_->GrfAxisExponent[2], 3);
  EXPECT_DOUBLE_EQ(wnd_->Ranges[2], 10);
  EXPECT_TRUE(wnd_->DefinitionChanged);
  EXPECT_EQ(hook, 1);
}

TEST_F(GrfParaDlgTest, LogarithmicEntriesAreStoredAsLogarithms) {
  wnd_->FormatAxisClick(false);
  Entries(1, "1", "1000", "3");
  para_->Controls(1).CBlg->setChecked(true);
  para_->BtnAcceptClick();
  EXPECT_TRUE(wnd_->Axes[1].Log);
  // The axis holds the natural logarithm, about 6.908 for 1000, and the dialog turns it back into
  // 1000 when it is filled again.
  EXPECT_NEAR(wnd_->Axes[1].To, std::log(1000.0), 1e-12);
  wnd_->FormatAxisClick(false);
  EXPECT_EQ(para_->Controls(1).ET->text(), "1000");
}

TEST_F(GrfParaDlgTest, AcceptInTimeModeTakesTheTimeUnit) {
  wnd_->TimeUnit = 3600;
  para_->SetTimeChoiceVisible(true);
  wnd_->FormatAxisClick(false);
  EXPECT_EQ(para_->CBxTime->currentText(), "Hour");
  EXPECT_TRUE(para_->Controls(0).CBlg->isHidden());
  para_->CBxTime->setCurrentIndex(1);  // "Min"
  Entries(0, "2", "10", "4");
  para_->BtnAcceptClick();
  EXPECT_EQ(wnd_->TimeUnit, 60);
  // Times are kept in seconds. The newly chosen unit already applies to the entries accepted with
  // it: 2 min is 120 s, where the old hour would have given 7200.
  EXPECT_DOUBLE_EQ(wnd_->Axes[0].From, 120);
  EXPECT_DOUBLE_EQ(wnd_->Axes[0].To, 600);
  EXPECT_EQ(wnd_->Axes[0].Title, "t [min]");
  wnd_->FormatAxisClick(false);
  EXPECT_EQ(para_->Controls(0).EF->text(), "2");
}

TEST_F(GrfParaDlgTest, EnterReadsOneAxisAndEscapeCloses) {
  wnd_->FormatAxisClick(true);
  Entries(1, "3", "30", "9");
  Entries(0, "1", "2", "1");
  QTest::keyClick(para_->Controls(1).Ed, Qt::Key_Return);
  EXPECT_EQ(wnd_->Axes[1].From, 3);
  EXPECT_EQ(wnd_->Axes[1].Tiles, 9);
  EXPECT_EQ(wnd_->Axes[0].From, 300);  // not read
  QTest::keyClick(para_->Controls(1).EF, Qt::Key_Escape);
  EXPECT_FALSE(para_->isVisible());
}

TEST_F(GrfParaDlgTest, TheXGroupIsRenamedInPlace) {
  para_->RenameXStart();
  EXPECT_FALSE(para_->EditRN->isHidden());
  para_->EditRN->setText("T [K]");
  // Escape drops the typed title, while Return below hands it to both the group and the axis.
  QTest::keyClick(para_->EditRN, Qt::Key_Escape);
  EXPECT_EQ(wnd_->Axes[0].Title, "X [T]");
  para_->RenameXStart();
  para_->EditRN->setText("T [K]");
  QTest::keyClick(para_->EditRN, Qt::Key_Return);
  EXPECT_EQ(para_->GroupX->title(), "T [K]");
  EXPECT_EQ(wnd_->Axes[0].Title, "T [K]");
}

TEST_F(GrfParaDlgTest, AutomaticScalingRoundsTheDataRanges) {
  // The third row has no usable Cp or p. Those cells are passed over, so Cp spans 37 to 95 and p
  // spans 2 to 3000.
  Records({{"1", "300", "37", "2"}, {"2", "950", "95", "3000"}, {"3", "450", "abc", ""}});
  wnd_->Axes[3].Include = true;
  wnd_->Axes[3].Log = true;
  AutoSizeOn();
  para_->AutoScaleFromGrid(table_->SGT);
  EXPECT_DOUBLE_EQ(wnd_->Axes[1].From, 0);
  EXPECT_DOUBLE_EQ(wnd_->Axes[1].To, 100);
  EXPECT_EQ(wnd_->Axes[1].Tiles, 10);
  // A logarithmic axis grows to whole decades: 2 to 3000 becomes 1 to 10000, with one tile for
  // each of the four decades.
  EXPECT_NEAR(std::exp(wnd_->Axes[3].To), 10000, 1e-6);
  EXPECT_NEAR(std::exp(wnd_->Axes[3].From), 1, 1e-12);
  EXPECT_EQ(wnd_->Axes[3].Tiles, 4);
  EXPECT_DOUBLE_EQ(wnd_->Axes[0].From, 0);  // 300..950: 0 to 1000
  EXPECT_DOUBLE_EQ(wnd_->Axes[0].To, 1000);
  EXPECT_EQ(para_->Controls(1).ET->text(), "100");
  EXPECT_EQ(para_->Controls(3).ET->text(), "10000");
  // The extremes keep the plain data maximum, not the rounded 100 of the axis.
  EXPECT_EQ(para_->Extremes[1].Max, 95);
}

TEST_F(GrfParaDlgTest, ScalingLeavesAxesItCannotScale) {
  Records({{"1", "300", "37", "2"}});  // one data row
  AutoSizeOn();
  para_->AutoScaleFromGrid(table_->SGT);
  EXPECT_DOUBLE_EQ(wnd_->Axes[1].To, 100);
  // A single record gives no range, so no extremes are noted and the axis keeps its default.
  EXPECT_FALSE(para_->Extremes[0].Found);

  Records({{"1", "300", "37", "2"}, {"2", "950", "95", "3000"}});
  para_->Controls(1).CBas->setChecked(false);  // Y1 without auto size
  para_->SkipAutoRange = true;
  para_->AutoScaleFromGrid(table_->SGT);
  EXPECT_DOUBLE_EQ(wnd_->Axes[0].To, 800);  // only gathered, the default stays
  EXPECT_EQ(para_->Extremes[0].Min, 300);
  para_->SkipAutoRange = false;
  para_->AutoScaleFromGrid(table_->SGT);
  EXPECT_DOUBLE_EQ(wnd_->Axes[1].To, 100);
  EXPECT_DOUBLE_EQ(wnd_->Axes[0].To, 1000);

  // Data a logarithmic axis cannot show leave it as it was (From and To stay logarithms).
  para_->Controls(1).CBas->setChecked(true);
  wnd_->Axes[1] = {true, true, 2, 0, std::log(100.0), "log"};
  // Neither 0 nor -5 has a logarithm, so both calls must return before they touch the axis.
  para_->AutoRangeAxis(1, 37, 0);
  para_->AutoRangeAxis(1, 37, -5);
  EXPECT_EQ(wnd_->Axes[1].From, 0);
  EXPECT_DOUBLE_EQ(wnd_->Axes[1].To, std::log(100.0));
  EXPECT_EQ(wnd_->Axes[1].Tiles, 2);
}

TEST_F(GrfParaDlgTest, TimeModeScalesToWholeDaysAndMovesThePoints) {
  wnd_->TimeUnit = 3600;
  para_->SetTimeChoiceVisible(true);
  para_->CBxTime->setCurrentIndex(2);
  const double t1 = SerialDateTime({2024, 3, 7, 9, 30, 0});
  const double t2 = SerialDateTime({2024, 3, 8, 15, 0, 0});
  wnd_->AddValue(0, t1);
  wnd_->AddValue(0, t2);
  // The first point is at 9:30 and the chart starts at the full hour, which leaves 30 minutes or
  // 1800 s.
  EXPECT_NEAR(wnd_->PlotX(0), 1800, 1e-3);
  Records({{"1", FloatToText(t1), "1", "1"}, {"2", FloatToText(t2), "2", "2"}});
  AutoSizeOn();
  para_->AutoScaleFromGrid(table_->SGT);
  // Scaling moves the start back to midnight. The data touch two calendar days, so the axis spans
  // 172800 s, shown as 48 hours.
  EXPECT_DOUBLE_EQ(wnd_->StartTime, SerialDateTime({2024, 3, 7, 0, 0, 0}));
  EXPECT_DOUBLE_EQ(wnd_->Axes[0].From, 0);
  EXPECT_NEAR(wnd_->Axes[0].To, 2 * 86400, 1e-3);
  EXPECT_NEAR(wnd_->Ranges[0], wnd_->Axes[0].To, 1e-9);
  // Points already in the chart are measured from the new start: 9.5 hours is 34200 s.
  EXPECT_NEAR(wnd_->PlotX(0), 9.5 * 3600, 1e-3);
  EXPECT_EQ(para_->Controls(0).ET->text(), "48");
}

}  // namespace
}  // namespace kelmor
