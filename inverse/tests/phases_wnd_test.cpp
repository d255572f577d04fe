// The reference phases window: marks, keys, pop-up commands and the state-function
// column, on the program's own window.
#include "inverse/phases_wnd.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QTest>

#include "common/data/text_tools.h"
#include "common/ui/system_clipboard.h"
#include "inverse/core/ref_phase_commands.h"
#include "inverse/tests/zentrov_fixture.h"

namespace kelmor {
namespace {

class PhasesWndTest : public ZentrovTest {
 protected:
  void Fill(int phase, const std::vector<std::array<const char*, 4>>& rows) {
    StringGrid& grid = *grids_[static_cast<size_t>(phase - 1)];
    grid.SetRowCount(static_cast<int>(rows.size()) + 1);
    for (size_t r = 0; r < rows.size(); ++r)
      for (int c = 0; c < 4; ++c)
        grid.SetCell(c, static_cast<int>(r) + 1, rows[r][static_cast<size_t>(c)]);
  }

  std::vector<std::string> Column(int phase, int col) const {
    std::vector<std::string> cells;
    const StringGrid& grid = *grids_[static_cast<size_t>(phase - 1)];
    for (int row = 1; row < grid.RowCount(); ++row) cells.push_back(grid.Cell(col, row));
    return cells;
  }

  void Trigger(const char* name) {
    QAction* item = phases_->findChild<QAction*>(name);
    ASSERT_NE(item, nullptr) << name;
    item->trigger();
  }
};

TEST_F(PhasesWndTest, TheMarkFollowsClicksAndCtrlX) {
  Fill(2, {{"H2O", "1", "", ""}, {"C2H5OH", "0.1", "x", ""}});
  RefPhaseView* view = views_[1];
  main_->State.Document.Saved(main_->State.Document.Path());
  const QPoint mark = view->visualRect(view->model()->index(1, kRefMarkColumn)).center();
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, mark);
  EXPECT_EQ(grids_[1]->Cell(kRefMarkColumn, 1), "1");
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, mark);
  EXPECT_EQ(grids_[1]->Cell(kRefMarkColumn, 1), "");
  EXPECT_TRUE(main_->State.Document.Modified());

  view->SelectCell(1, 2);
  QTest::keyClick(view, Qt::Key_X, Qt::ControlModifier);
  EXPECT_EQ(grids_[1]->Cell(kRefMarkColumn, 2), "1") << "an 'x' becomes '1'";
  QTest::keyClick(view, Qt::Key_X, Qt::ControlModifier);
  EXPECT_EQ(grids_[1]->Cell(kRefMarkColumn, 2), "");

  // Names and marks are not typed into.
  EXPECT_FALSE(view->CellEditable(kRefNameColumn, 1));
  EXPECT_FALSE(view->CellEditable(kRefMarkColumn, 1));
  EXPECT_TRUE(view->CellEditable(kRefMeasuredColumn, 1));
  EXPECT_TRUE(view->CellEditable(kRefCommentColumn, 1));
}

TEST_F(PhasesWndTest, SortRemoveAndPasteWorkOnTheGridUnderThePopup) {
  Fill(3, {{"C", "", "", "0.5"}, {"Fe", "", "", "n/a"}, {"FeO", "", "", "2"}});
  phases_->CurrentPhase = 3;
  Trigger("PopSort3");  // "&X": the computed value, largest first, text counts as 0
  EXPECT_EQ(Column(3, 0), (std::vector<std::string>{"FeO", "C", "Fe"}));
  Trigger("PopSort0");
  EXPECT_EQ(Column(3, 0), (std::vector<std::string>{"C", "Fe", "FeO"}));

  // The header row in the selection counts as row 1.
  views_[2]->SetSelection({1, 0, 5, 2});
  dialogs_.Answers = {true};
  Trigger("PopRemove");
  EXPECT_EQ(dialogs_.Questions.back(), "Zentrov: Remove from system  C  .. Fe ?");
  EXPECT_EQ(Column(3, 0), (std::vector<std::string>{"FeO"}));
  dialogs_.Answers = {false};
  Trigger("PopRemove");
  EXPECT_EQ(dialogs_.Questions.back(), "Zentrov: Remove from system  FeO ?");
  EXPECT_EQ(Column(3, 0), (std::vector<std::string>{"FeO"}));

  // Shift+Insert: the first cell of the clipboard into the current cell.
  Fill(1, {{"H2", "", "", ""}});
  views_[0]->SelectCell(1, 1);
  CopyRangeToClipboard(*grids_[2], {0, 1, 0, 1});  // "FeO"
  StringGrid source(2, 2);
  source.SetCell(0, 0, " 0.25 ");
  source.SetCell(1, 0, "7");
  CopyRangeToClipboard(source, {0, 0, 1, 1});
  QTest::keyClick(views_[0], Qt::Key_Insert, Qt::ShiftModifier);
  EXPECT_EQ(grids_[0]->Cell(kRefMeasuredColumn, 1), "0.25");

  // A press on a header shows the count or the column's sum.
  Fill(1, {{"H2", "0.25", "", "0.1"}, {"O2", "0.5", "", "0.2"}});
  phases_->UpdateStatus(1, 0);
  phases_->UpdateStatus(1, 1);
  phases_->UpdateStatus(1, 3);
  EXPECT_EQ(phases_->StatusPanels[0]->text(), "Comp.:2");
  EXPECT_EQ(phases_->StatusPanels[1]->text(), QString::fromStdString(FloatToText8(0.75)));
  EXPECT_EQ(phases_->StatusPanels[2]->text(), QString::fromStdString(FloatToText8(0.3)));
}

TEST_F(PhasesWndTest, TheLastColumnShowsStateFunctionsOfTheTypedTemperature) {
  main_->MnuTempClick(false);
  main_->EditTsys->setText("298.15");
  Fill(1, {{"H2O", "", "", ""}, {"Unobtainium", "", "", ""}});
  Fill(2, {{"H2O (l)", "", "", ""}});
  phases_->CurrentPhase = 1;
  Trigger("PopState1");
  EXPECT_EQ(grids_[0]->Cell(kRefCommentColumn, 0), "MW [g/mol]");
  double mw = 0;
  ASSERT_TRUE(TryTextToFloat(grids_[0]->Cell(kRefCommentColumn, 1), mw));
  EXPECT_NEAR(mw, 18.015, 0.002);
  EXPECT_EQ(grids_[0]->Cell(kRefCommentColumn, 2), " ") << "no value of another compound";

  // H of water at 25 °C: the tabulated enthalpy of formation [kJ/mol]; the vapour's
  // residual enthalpy of the default fluid model is below 0.1 kJ/mol.
  Trigger("PopState3");
  double h = 0;
  ASSERT_TRUE(TryTextToFloat(grids_[0]->Cell(kRefCommentColumn, 1), h));
  EXPECT_NEAR(h, -241.826, 0.1);
  ASSERT_TRUE(TryTextToFloat(grids_[1]->Cell(kRefCommentColumn, 1), h));
  EXPECT_NEAR(h, -285.83, 0.05);

  // Liquid water above its critical temperature has no state.
  main_->EditTsys->setText("700");
  Trigger("PopState3");
  EXPECT_EQ(grids_[1]->Cell(kRefCommentColumn, 1), " ");
  EXPECT_NE(grids_[0]->Cell(kRefCommentColumn, 1), " ");

  main_->EditTsys->setText("-5");
  AplMsg().Clear();
  Trigger("PopState2");
  ASSERT_FALSE(AplMsg().Entries().empty());
  EXPECT_EQ(AplMsg().Entries().back().Id, "E:1472");
}

TEST_F(PhasesWndTest, ClosingTheWindowOnlyMinimizesIt) {
  auto* frame = qobject_cast<QMdiSubWindow*>(phases_->parentWidget());
  ASSERT_NE(frame, nullptr);
  frame->close();
  EXPECT_TRUE(frame->isMinimized());
  main_->findChild<QAction*>("MnuTable")->trigger();
  EXPECT_FALSE(frame->isMinimized());
  EXPECT_TRUE(phases_->isVisible());

  // The pop-up's "&Compounds" opens the selection of the grid under it.
  phases_->CurrentPhase = 2;
  exec_ = [](QDialog&) { return 0; };
  Trigger("PopCompounds");
  EXPECT_EQ(main_->BtnCompTag, 2);
}

}  // namespace
}  // namespace kelmor
