/*
 * Checks the frame window's menus, status panels, chart sub-window and the dialogs its commands
 * raise. The typed tests run against a fully started program, where the calculator window has
 * already bound its commands. The two plain tests build a bare frame instead, so that unbound
 * commands and panel widths can be seen without a program around them.
 */
#include "substance/mdi_main_wnd.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include "common/data/settings_file.h"
#include "substance/tests/substance_fixture.h"

namespace kelmor {
namespace {

constexpr int kHydrogen = 1;

// Menu title, then its item captions; a separator is "-".
QStringList MenuLayout(const QMainWindow& window) {
  QStringList layout;
  for (QAction* menu_item : window.menuBar()->actions()) {
    layout << "[" + menu_item->text() + "]";
    // Only one level is read: an item that opens a sub-menu would be listed by its own caption,
    // without its contents.
    for (QAction* item : menu_item->menu()->actions())
      layout << (item->isSeparator() ? QStringLiteral("-") : item->text());
  }
  return layout;
}

using Programs = ::testing::Types<VindralProgram, RidoveroProgram>;
template <typename Program>
using MdiMainWndTest = SubstanceProgramTest<Program>;
// Each typed test runs once for each of the two programs, so its expectations must hold for both.
TYPED_TEST_SUITE(MdiMainWndTest, Programs);

TYPED_TEST(MdiMainWndTest, StartsWithFrameChartAndHiddenDialogs) {
  const auto& program = *this->program_;
  TMdiMainWnd& frame = *program.MdiMainWnd;
  EXPECT_EQ(
      MenuLayout(frame),
      (QStringList{"[File]", "Close", "[System]", "Behaviour", "Select From Database", "[Window]",
                   "Cascade", "Tile", "-", "Table", "Graphic", "[Settings]", "Save Now",
                   "Save by Exit", "[Information]", "Help", "Messages", "About"}));
  // ASSERT ends the test here, before the next check would dereference a missing panel.
  for (int i = 0; i < TMdiMainWnd::kStatusPanelCount; ++i) ASSERT_NE(frame.StatusPanel(i), nullptr);
  // Only the end of the path is compared, since the part before it depends on where the data
  // folder lies.
  EXPECT_TRUE(frame.StatusPanel(2)->text().endsWith("/data/Kelmor.tdb"))
      << frame.StatusPanel(2)->text().toStdString();

  // The chart is the frame's child and reads its settings from the user settings file.
  TGrfWnd* chart = program.Charts->GrfWnd.get();
  ASSERT_NE(program.GrfSubWindow, nullptr);
  EXPECT_EQ(program.GrfSubWindow->widget(), chart);
  EXPECT_TRUE(frame.MdiArea->subWindowList().contains(program.GrfSubWindow.data()));
  EXPECT_TRUE(chart->isVisible());
  EXPECT_EQ(chart->SettingsFileName, AplStgs().UserFile);
  EXPECT_EQ(chart->SettingsSection, "Graphic");
  EXPECT_FALSE(chart->SelectSetsAxis);
  // isHidden asks about the box itself; isVisible would also be false just because its dialog is
  // not shown.
  EXPECT_TRUE(program.Charts->GrfVarDlg->CBxTime->isHidden());
  EXPECT_EQ(program.Charts->GrfVarDlg->TablOprtWnd, program.TablOprtWnd.get());

  EXPECT_FALSE(program.SubstSelDlg->isVisible());
  EXPECT_FALSE(program.ElementsDlg->isVisible());
  EXPECT_FALSE(program.TablOprtWnd->isVisible());
  // The element table with deuterium reached the element dialog.
  EXPECT_FALSE(program.ElementsDlg->ElementButtons[kBuiltInElementCount]->isHidden());
}

TYPED_TEST(MdiMainWndTest, SelectShowsTheDialogAndTheElementsOnlyWhileNoneIsSelected) {
  TMdiMainWnd& frame = *this->program_->MdiMainWnd;
  frame.MnuSelect->trigger();
  EXPECT_TRUE(this->Dialog().isVisible());
  EXPECT_TRUE(this->Elements().isVisible());

  // With one element accepted the selection is no longer empty. Both dialogs are then closed, so
  // the next trigger alone decides which of them is visible.
  this->AcceptElements({kHydrogen});
  this->Elements().close();
  this->Dialog().close();
  frame.MnuSelect->trigger();
  EXPECT_TRUE(this->Dialog().isVisible());
  EXPECT_FALSE(this->Elements().isVisible());
  // The dialog's own "Elements" button shows it always.
  this->Dialog().BitBtn1->click();
  EXPECT_TRUE(this->Elements().isVisible());
  this->Dialog().BitBtn2->click();
  EXPECT_FALSE(this->Dialog().isVisible());
}

TYPED_TEST(MdiMainWndTest, GraphicBringsBackAClosedOrMinimisedChart) {
  TMdiMainWnd& frame = *this->program_->MdiMainWnd;
  QMdiSubWindow* sub_window = this->program_->GrfSubWindow;
  TGrfWnd* chart = this->program_->Charts->GrfWnd.get();

  sub_window->showMinimized();
  frame.MnuGraphic->trigger();
  EXPECT_FALSE(sub_window->isMinimized());
  EXPECT_TRUE(chart->isVisible());
  EXPECT_EQ(frame.MdiArea->activeSubWindow(), sub_window);

  // Closed, the chart only hides: the program's window is still there.
  ASSERT_TRUE(sub_window->close());
  EXPECT_FALSE(sub_window->isVisible());
  ASSERT_EQ(this->program_->Charts->GrfWnd.get(), chart);
  frame.MnuGraphic->trigger();
  EXPECT_TRUE(sub_window->isVisible());
  EXPECT_TRUE(chart->isVisible());
}

TEST(MdiMainWnd, CalculatorCommandsRunOnlyOnceBound) {
  // A widget can't be created before the application object, and a plain TEST has no fixture to
  // start one.
  TestApplication();
  TMdiMainWnd frame;
  for (QAction* item : {frame.MnuBehaviour, frame.MnuTable, frame.MnuSaveNow})
    EXPECT_FALSE(item->isEnabled()) << item->text().toStdString();

  int behaviour = 0, table = 0, save = 0;
  frame.OnBehaviour = [&] { ++behaviour; };
  frame.OnShowTable = [&] { ++table; };
  frame.OnSaveNow = [&] { ++save; };
  // The handlers are assigned straight to the frame's members, so the items' enabled state is
  // brought up to date before they are triggered.
  frame.UpdateCommandItems();
  frame.MnuBehaviour->trigger();
  frame.MnuTable->trigger();
  // The second trigger makes the counts differ: were "Behaviour" and "Table" swapped, they would
  // read 2 and 1 instead of 1 and 2.
  frame.MnuTable->trigger();
  frame.MnuSaveNow->trigger();
  EXPECT_EQ(behaviour, 1);
  EXPECT_EQ(table, 2);
  EXPECT_EQ(save, 1);

  EXPECT_FALSE(frame.MnuSaveByExit->isChecked());
  frame.MnuSaveByExit->trigger();
  EXPECT_TRUE(frame.MnuSaveByExit->isChecked());
  frame.MnuSaveByExit->trigger();
  EXPECT_FALSE(frame.MnuSaveByExit->isChecked());
}

TYPED_TEST(MdiMainWndTest, MessagesAndAboutComeToTheFront) {
  TMdiMainWnd& frame = *this->program_->MdiMainWnd;
  frame.Messages1->trigger();
  EXPECT_TRUE(this->program_->Shared->AplMsgWnd->isVisible());
  frame.About1->trigger();
  EXPECT_TRUE(this->program_->Shared->InfoDlg->isVisible());
  EXPECT_FALSE(this->program_->Shared->InfoDlg->isModal());
  // Closed first, so that the last check can pass only if the chart's ShowAbout opens the dialog
  // again.
  this->program_->Shared->InfoDlg->close();
  // The chart's "About" is the frame's.
  this->program_->Charts->GrfWnd->ShowAbout();
  EXPECT_TRUE(this->program_->Shared->InfoDlg->isVisible());
}

TYPED_TEST(MdiMainWndTest, CloseRunsTheCloseQueryAndEndsTheFrame) {
  TMdiMainWnd& frame = *this->program_->MdiMainWnd;
  int queries = 0;
  // This replaces the close query that the calculator window bound during its set-up, so closing
  // here only counts.
  frame.OnCloseQuery = [&] { ++queries; };
  frame.MnuClose1->trigger();
  EXPECT_EQ(queries, 1);
  EXPECT_FALSE(frame.isVisible());
}

TEST(MdiMainWnd, StatusPanelsFollowOnlyAFrameOfAtLeast255Pixels) {
  TestApplication();
  TMdiMainWnd frame;
  // The width the frame gives an empty panel; a longer text widens it.
  for (int i = 0; i < TMdiMainWnd::kStatusPanelCount; ++i)
    EXPECT_EQ(frame.StatusPanel(i)->sizeHint().width(), 128) << i;
  struct Case {
    int width;     // [px] of the frame
    int expected;  // [px] of panels 0 and 1 afterwards
  };
  // The cases share one frame and their order matters. From 255 pixels on, a panel gets a quarter
  // of the width, rounded down: 800 gives 200, 255 gives 63. Below that it keeps its last width,
  // so 254 still shows 200 and 100 still shows 63.
  const Case cases[] = {{800, 200}, {254, 200}, {255, 63}, {100, 63}, {1000, 250}};
  for (const Case& c : cases) {
    frame.resize(c.width, 300);
    // Qt holds back the resize event of a window that is not shown, so the handler is called
    // directly.
    frame.FormResize();
    EXPECT_EQ(frame.StatusPanel(0)->sizeHint().width(), c.expected) << c.width;
    EXPECT_EQ(frame.StatusPanel(1)->sizeHint().width(), c.expected) << c.width;
    // The third panel does not follow the frame and keeps its starting width in each case.
    EXPECT_EQ(frame.StatusPanel(2)->sizeHint().width(), 128) << c.width;
  }
}

}  // namespace
}  // namespace kelmor
