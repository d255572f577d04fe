/*
 * Runs Morvane as a whole and works it through its menu actions, widgets and command line. A test
 * calls Start for each run it needs: the old program is destroyed, a new one starts in the same
 * home, and the window pointers of the fixture are set again, so settings written by one run can
 * be read by the next. Pointers to widgets taken before a Start are dangling after it. Questions
 * about unsaved data take their answers from save_answers_ and are kept in dialogs_.Questions.
 */
#include "admin/morvane_program.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <filesystem>

#include "admin/correlation/correlation_document.h"
#include "admin/database/tests/database_fixture.h"
#include "admin/tests/morvane_fixture.h"
#include "common/data/document_history.h"
#include "common/ui/grid_view.h"

namespace kelmor {
namespace {

using Strings = std::vector<std::string>;

class MorvaneProgramTest : public testing::MorvaneTest {
 protected:
  // A reaction measurement document with one equation.
  void WriteMeasurement(const std::string& name) {
    ReactionData reaction;
    reaction.Equation = "CO + 1/2O2  = COx (g)";
    reaction.Tables[ReactionData::kKfT].SetCell(1, 1, "500");
    // A failed ASSERT leaves only this helper, not the test that called it, which would go on
    // without the document.
    ASSERT_EQ(SaveReactionMeasurement(Path(name), reaction), 1);
  }
};

TEST_F(MorvaneProgramTest, StartsWithItsWindowsInTheFrameAndTheDatabaseInItsWindow) {
  Start();
  ExpectProgramDataLoaded("Morvane", home_, true);
  EXPECT_EQ(database_->Table.FileName, TDynOprt().DatabaseFileName);
  EXPECT_EQ(database_->Table.SGTable.RowCount(), Database().DatasetCount());
  testing::ExpectMirror(database_->Table.SGTable);
  EXPECT_FALSE(database_->Table.Busy);
  EXPECT_FALSE(TDynOprt().Extrapolation);
  // The three are the database, correlation and chart windows checked below. The reaction window
  // is a window of its own outside the frame, so other tests look for it with
  // QApplication::activeWindow instead.
  EXPECT_EQ(main_->MdiArea->subWindowList().size(), 3);
  for (QWidget* child : std::initializer_list<QWidget*>{database_, correlation_, chart_})
    EXPECT_TRUE(qobject_cast<QMdiSubWindow*>(child->parentWidget())) << child->objectName().toStdString();
  EXPECT_EQ(correlation_->Data.SGCDataSet.Cell(0, dfTc), "Tc [K]") << "the database's field names";
  // Compared by address: it must be the very grid the database window shows, not one with equal
  // contents.
  EXPECT_EQ(correlation_->Data.TargetGrid, &database_->Table.SGDataSet);
  EXPECT_EQ(chart_->Axes[0].Title, "T [K]");
  EXPECT_EQ(chart_->Axes[6].Title, "V[m3/mol]");
  EXPECT_FALSE(chart_->Axes[7].Include);
  EXPECT_EQ(chart_->CBVarID->count(), 7);
  ExpectProgramStarted("Kelmor.tdb - Kelmor Database", main_, "Kelmor Database Administration",
                       program_->Shared->AplMsgWnd.get(),
                       QStringLiteral("Database Administration - Messages"));
}

// Every item the user sees in the main menu, the correlation window's menus and pop-up,
// the reaction window's pop-up and the database window's menus does something: none is
// left disabled.
TEST_F(MorvaneProgramTest, EveryCommandIsEnabled) {
  Start();
  std::vector<QAction*> items;
  // A lambda cannot call itself by name, so the recursion into submenus goes through this
  // std::function, captured by reference.
  std::function<void(const QList<QAction*>&)> collect = [&](const QList<QAction*>& actions) {
    for (QAction* action : actions) {
      // A hidden item is passed over before its submenu is looked at, so nothing beneath it is
      // collected either.
      if (action->isSeparator() || !action->isVisible()) continue;
      // The item that opens a submenu is listed as well as its entries, so a disabled submenu
      // title also fails the test.
      items.push_back(action);
      if (action->menu()) collect(action->menu()->actions());
    }
  };
  collect(main_->menuBar()->actions());
  collect(correlation_->menuBar()->actions());
  collect(correlation_->PopupSGC->actions());
  collect(correlation_->PopMnuLast->actions());
  collect(reaction_->PopupSGs->actions());
  collect(database_->menuBar()->actions());
  // Without a lower bound the loop below would pass on an empty list, for instance if the menus
  // were never filled.
  EXPECT_GT(items.size(), 60u);
  for (QAction* item : items)
    EXPECT_TRUE(item->isEnabled()) << item->text().toStdString() << " "
                                   << item->objectName().toStdString();
  for (QWidget* button : reaction_->findChildren<QPushButton*>())
    EXPECT_TRUE(button->isEnabled()) << button->objectName().toStdString();
}

// The extension chooses the window: .rms and .DMS go to the reaction window, .tdc to the
// correlation window and .TDB to the database window. Each case needs a fresh Start, because the
// argument is read only when a program starts.
TEST_F(MorvaneProgramTest, TheFirstArgumentOpensItsDocumentByExtension) {
  WriteMeasurement("co.rms");
  WriteMeasurement("co.DMS");
  {
    // These objects end with the block, so the 321 found after the start can only have come from
    // the file.
    CorrelationData correlation;
    ReactionData reaction;
    correlation.SGCData.SetCell(kDataT, 1, "321");
    ASSERT_EQ(SaveCorrelationDocument(Path("x.tdc"), correlation, reaction, {}), 1);
  }

  // A reaction measurement puts the reaction window in front, not the correlation window.
  for (const char* name : {"co.rms", "co.DMS"}) {
    SCOPED_TRACE(name);
    Start({QString::fromStdString(Path(name))});
    EXPECT_TRUE(reaction_->isVisible());
    // The window system reports activation through events, so the queue is run before the active
    // window is asked for.
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::activeWindow(), reaction_);
    EXPECT_EQ(reaction_->EditReact->text(), "CO + 1/2O2  = COx (g)");
    EXPECT_EQ(reaction_->CbxComp->currentText(), "COx (g)") << "the equation was checked";
    EXPECT_EQ(reaction_->windowTitle().toStdString(), "Ridovero Data [" + Path(name) + "]");
  }

  Start({QString::fromStdString(Path("x.tdc"))});
  EXPECT_EQ(correlation_->Data.SGCData.Cell(kDataT, 1), "321");
  EXPECT_EQ(correlation_->Data.FileName, Path("x.tdc"));
  EXPECT_EQ(main_->MdiArea->activeSubWindow()->widget(), correlation_);

  // A copy under another name is used so that the file opened by argument can be told from the
  // configured database, which a plain start opens.
  const std::string copy = Path("Copy.TDB");
  std::filesystem::copy_file(TDynOprt().DatabaseFileName, copy);
  Start({QString::fromStdString(copy)});
  EXPECT_EQ(database_->Table.FileName, copy);

  // Neither path names a file on disk. The program still starts, with its configured database and
  // no correlation document.
  for (const std::string& ignored : {Path("missing.tdc"), Path("co.txt")}) {
    Start({QString::fromStdString(ignored)});
    EXPECT_EQ(correlation_->Data.FileName, "") << ignored;
    EXPECT_EQ(database_->Table.FileName, TDynOprt().DatabaseFileName) << ignored;
  }
}

// Save Now keeps what the next start restores: Save by Exit, the fit parameters, the
// correlation history with every entry (the pop-up shows eight).
TEST_F(MorvaneProgramTest, SaveNowThenRestartRestoresTheSettings) {
  Start();
  // The trigger toggles a checkable item that is on at a first start, and the database window's
  // own item follows it. With saving at exit turned off, what the next start restores has to come
  // from Save Now.
  main_->MnuSaveByExit->trigger();
  EXPECT_FALSE(database_->MnuSaveByExit->isChecked());
  correlation_->CBH->setChecked(true);
  correlation_->CBoxCp->setCurrentIndex(8);
  // The newest entry goes to the front, so after ten calls doc9 is first and doc0 last. The pop-up
  // shows eight of them, which makes doc0 the proof that hidden entries are saved too.
  for (int i = 0; i < 10; ++i) correlation_->AddToHistory(Path("doc" + std::to_string(i) + ".tdc"));
  int shown = 0;
  for (QAction* item : correlation_->PopMnuLast->actions()) shown += item->isVisible();
  EXPECT_EQ(shown, 8);
  main_->MnuSaveNow->trigger();
  // An unreadable settings file gives an empty text, so the expectations below fail instead of the
  // test reading a missing value.
  const std::string text = ReadFileBytes(AplStgs().UserFile).value_or("");
  EXPECT_TRUE(text.starts_with("[Information]\r\n  Created by Kelmor - Database Administration \r\n"));
  for (const char* section : {"[AdmMainWnd]", "[KelmorDBaseWnd]", "[MainWnd]", "[SGDB]",
                              "[Parameters]", "[KftWnd]", "[CorrHistory]", "[Graphic]"})
    EXPECT_NE(text.find(section), std::string::npos) << section;
  EXPECT_NE(text.find("doc0.tdc"), std::string::npos) << "the tenth entry too";

  Start();
  EXPECT_FALSE(main_->MnuSaveByExit->isChecked());
  EXPECT_FALSE(database_->MnuSaveByExit->isChecked());
  EXPECT_TRUE(correlation_->CBH->isChecked());
  EXPECT_EQ(correlation_->CBoxCp->currentIndex(), 8);
  // This must be an ASSERT: front() on an empty list would be undefined behaviour.
  ASSERT_EQ(correlation_->CorrHistory.Paths.size(), 10u);
  EXPECT_EQ(correlation_->CorrHistory.Paths.front(), Path("doc9.tdc"));

  // The database window's Save Now is the same.
  correlation_->CBoxCp->setCurrentIndex(2);
  // Index 2 replaces the 8 saved before, so a save that did nothing would show up as 8 after the
  // restart.
  database_->MnuSaveNow->trigger();
  Start();
  EXPECT_EQ(correlation_->CBoxCp->currentIndex(), 2);
}

// At a first start the database window covers no part of the correlation window and both
// lie in the area; a start after Save Now keeps the saved place of the main window.
TEST_F(MorvaneProgramTest, AFirstStartShowsDatabaseAndCorrelationWithoutOverlap) {
  Start();
  auto* database = qobject_cast<QMdiSubWindow*>(database_->parentWidget());
  auto* correlation = qobject_cast<QMdiSubWindow*>(correlation_->parentWidget());
  ASSERT_TRUE(database && correlation);
  // Subwindows are children of the area's viewport, so their geometry and this rectangle share the
  // same coordinates and can be compared directly.
  const QRect area = main_->MdiArea->viewport()->rect();
  EXPECT_FALSE(database->geometry().intersects(correlation->geometry()));
  EXPECT_TRUE(area.contains(database->geometry())) << database->geometry().height();
  EXPECT_TRUE(area.contains(correlation->geometry())) << correlation->geometry().height();

  // The size must differ from that of a first start, or the restart would prove nothing about the
  // saved one.
  main_->resize(900, 600);
  main_->MnuSaveNow->trigger();
  Start();
  EXPECT_EQ(main_->size(), QSize(900, 600));
}

// The program ends only after the questions for a changed database and changed
// correlation data; Cancel keeps it running.
TEST_F(MorvaneProgramTest, ExitAsksForChangedDataAndCancelKeepsTheProgram) {
  Start();
  main_->MnuSaveByExit->setChecked(false);
  // Both documents have to count as changed before closing, or no question is asked. The
  // correlation cell is therefore set through SetCellByUser and not by writing to the grid
  // directly.
  database_->Table.AddDataset(1);
  correlation_->Data.SetCellByUser(kDataT, 1, "300");

  // Cancel at the database question ends the attempt at once; the correlation question is not
  // reached.
  save_answers_ = {-1};
  EXPECT_FALSE(main_->close());
  EXPECT_TRUE(main_->isVisible());
  // No to the database question lets the second one come, and Cancel there still stops the exit.
  save_answers_ = {0, -1};
  EXPECT_FALSE(main_->close());
  // One question from the first attempt and two from the second make three, so index 2 is the
  // correlation's.
  ASSERT_EQ(dialogs_.Questions.size(), 3u);
  EXPECT_TRUE(dialogs_.Questions[0].starts_with("Kelmor Database: Database \"")) << dialogs_.Questions[0];
  EXPECT_EQ(dialogs_.Questions[2], "Kelmor Database Correlation: Correlation data  changed. Save now ?");

  // The earlier No did not mark the database as unchanged, so both questions come again. The empty
  // queue afterwards shows that both answers were used.
  save_answers_ = {0, 0};
  main_->Exit1->trigger();
  EXPECT_FALSE(main_->isVisible());
  EXPECT_TRUE(save_answers_.empty());
}

TEST_F(MorvaneProgramTest, WindowCommandsOfTheMainMenu) {
  Start();
  main_->MnuTile->trigger();
  main_->MnuCascade->trigger();
  // Each child comes to the front at its own place, so that none hides the others.
  const std::vector<std::pair<QAction*, QWidget*>> children = {
      {main_->MnuDatabaseWnd, database_},
      {main_->MnuCorrelationWnd, correlation_},
      {main_->MnuGraphicWnd, chart_}};
  for (size_t i = 0; i < children.size(); ++i) {
    auto [item, window] = children[i];
    // Minimized first, so that the command has to restore the window and not just activate it.
    window->parentWidget()->showMinimized();
    item->trigger();
    QMdiSubWindow* frame = main_->MdiArea->activeSubWindow();
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->widget(), window) << item->objectName().toStdString();
    EXPECT_FALSE(frame->isMinimized()) << item->objectName().toStdString();
    // The place depends on the window, not on the order of the calls: 16 for the database, 32 for
    // the correlation and 48 for the chart, in both directions.
    const int place = 16 * static_cast<int>(i + 1);
    EXPECT_EQ(frame->pos(), QPoint(place, place)) << item->objectName().toStdString();
  }
  // The reaction window's "Show Corr." brings the correlation window back the same way.
  correlation_->parentWidget()->move(100, 100);
  // Moved away and minimized, so the 32, 32 expected below shows that the button puts the window
  // at its place again.
  correlation_->parentWidget()->showMinimized();
  reaction_->BtnShowCorr->click();
  EXPECT_EQ(main_->MdiArea->activeSubWindow()->widget(), correlation_);
  EXPECT_FALSE(correlation_->parentWidget()->isMinimized());
  EXPECT_EQ(correlation_->parentWidget()->pos(), QPoint(32, 32));
  main_->About1->trigger();
  EXPECT_TRUE(program_->Shared->InfoDlg->isVisible());
  main_->Messages1->trigger();
  EXPECT_TRUE(program_->Shared->AplMsgWnd->isVisible());
  const std::string help = AplStgs().HelpIndexPath;
  // With no path set, Help shows a message box the test can read. The settings object is global,
  // so the path is put back straight after the trigger.
  AplStgs().HelpIndexPath.clear();
  main_->Help1->trigger();
  AplStgs().HelpIndexPath = help;
  ASSERT_EQ(dialogs_.Boxes.size(), 1u);
  EXPECT_TRUE(dialogs_.Boxes[0].starts_with("Help: No help is configured")) << dialogs_.Boxes[0];
  main_->MnuBehaviour->trigger();
  EXPECT_TRUE(program_->Shared->TDynOprtWnd->isVisible());
  EXPECT_FALSE(program_->Shared->TDynOprtWnd->EditDB->isVisible());
  main_->MnuReference->trigger();
  EXPECT_TRUE(program_->Shared->AplStgsWnd->isVisible());
  // Stands in for the modal font dialog, which would otherwise wait for a user. The one font
  // chosen must reach the correlation, reaction and database windows.
  main_->ChooseFont = [](QWidget*, const QFont&) -> std::optional<QFont> {
    return QFont(QStringLiteral("Courier"), 17);
  };
  main_->Font1->trigger();
  EXPECT_EQ(correlation_->SGCDataView->font().pointSize(), 17);
  EXPECT_EQ(reaction_->EditReact->font().pointSize(), 17);
  EXPECT_EQ(database_->SGTableView->font().pointSize(), 17);
}

}  // namespace
}  // namespace kelmor
