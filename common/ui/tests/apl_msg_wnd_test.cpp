/*
 * Checks the message window against the program's shared message log in both directions: entries
 * put into AplMsg() have to turn up in the window's list, and menu items, keys and clicks in the
 * window have to change the log. The log outlives each test, so the fixture resets it before
 * making a new window. Tests that click at positions in the list or its header show the window
 * first, since they need its finished layout.
 */
#include "common/ui/apl_msg_wnd.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QTreeView>
#include <array>
#include <functional>
#include <tuple>

#include "common/data/message_log.h"
#include "common/ui/testing/test_application.h"

namespace kelmor {
namespace {

class AplMsgWndTest : public ::testing::Test {
 protected:
  // Entries, Filter and TimeUpwards live in the one log behind AplMsg(), so what an earlier test
  // left there would otherwise show up here. The assertion ends the test before a null list_ can
  // be used.
  void SetUp() override {
    TestApplication();
    AplMsg().Clear();
    AplMsg().Filter = mlInformation;
    AplMsg().TimeUpwards = false;
    window_ = std::make_unique<TAplMsgWnd>();
    list_ = window_->findChild<QTreeView*>("LV");
    ASSERT_NE(list_, nullptr);
  }
  void TearDown() override { window_.reset(); }

  QAction* Item(const QString& caption) {
    for (QAction* action : window_->findChild<QMenu*>("Popups")->actions())
      if (action->text() == caption) return action;
    ADD_FAILURE() << "no menu item " << caption.toStdString();
    return nullptr;
  }
  // Read from the log, not from the list, in the log's current order. An unread entry has an even
  // number and a read one the number after it: the warning goes from 2 to 3.
  std::vector<int> Pictures() {
    std::vector<int> pictures;
    for (const auto& entry : AplMsg().Entries()) pictures.push_back(entry.ImageIndex);
    return pictures;
  }
  void Select(int row) { list_->setCurrentIndex(list_->model()->index(row, 0)); }
  // Three entries in listing order: error, warning, information.
  void AddThree() {
    // With TimeUpwards set AddMessage appends, so the error is row 0 and the information row 2;
    // otherwise each new entry would go on top and reverse them. The setting stays on for the rest
    // of the test.
    AplMsg().TimeUpwards = true;
    AplMsg().AddMessage(mlError, 11, "Boom");
    AplMsg().AddMessage(mlWarning, 12, "Careful");
    AplMsg().AddMessage(mlInformation, 13, "Fine");
  }

  // The three of AddThree listed at the end whatever the order.
  static void AddThreeAtTheEnd() {
    // Only the first element names std::tuple: the element type of the list is deduced from it,
    // and the bare braces after it are converted to that type.
    for (auto [level, id, text] :
         {std::tuple{mlError, 11, "Boom"}, {mlWarning, 12, "Careful"}, {mlInformation, 13, "Fine"}})
      AplMsg().AddInfo(level, id, text);
  }

  std::unique_ptr<TAplMsgWnd> window_;
  QTreeView* list_ = nullptr;
};

TEST_F(AplMsgWndTest, ListShowsTheLogWithItsColumns) {
  EXPECT_EQ(window_->windowTitle(), "Messages");
  AddThree();
  auto* model = list_->model();
  ASSERT_EQ(model->rowCount(), 3);
  EXPECT_EQ(model->headerData(0, Qt::Horizontal).toString(), "ID");
  EXPECT_EQ(model->headerData(1, Qt::Horizontal).toString(), "Event");
  EXPECT_EQ(model->headerData(2, Qt::Horizontal).toString(), "Time");
  // Number and time show whole; the event takes what a wider window adds.
  window_->resize(620, 300);
  window_->show();
  QCoreApplication::processEvents();
  // Shown whole: the text within the column less the style's text margins.
  const QFontMetrics metrics(list_->font());
  // The style's margin and one pixel more on each side of the text: a margin of 2 gives 2 * (2 +
  // 1) = 6 px.
  const int margins = 2 * (list_->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1);
  for (int row = 0; row < 3; ++row)
    for (int column : {0, 2})
      EXPECT_GE(list_->columnWidth(column),
                metrics.horizontalAdvance(model->index(row, column).data().toString()) + margins)
          << row << ", " << column;
  const int event_width = list_->columnWidth(1);
  window_->resize(920, 300);
  QCoreApplication::processEvents();
  // The window grew by 920 - 620 = 300 px, and the event column has to get at least 250 of them.
  EXPECT_GE(list_->columnWidth(1), event_width + 250);
  window_->hide();
  EXPECT_EQ(model->index(1, 0).data().toString(), "E:12");
  EXPECT_EQ(model->index(1, 1).data().toString(), "Careful");
  EXPECT_FALSE(model->index(1, 2).data().toString().isEmpty());
  EXPECT_FALSE(model->index(1, 0).data(Qt::DecorationRole).value<QIcon>().isNull());
}

// The list follows the log change by change (rows removed, inserted, changed in place)
// and after each shows what it would after being filled anew: the log's rows in its
// order, the log's selected row alone selected, and columns as wide as their texts
// measured again make them.
TEST_F(AplMsgWndTest, TheListFollowsEveryChangeOfTheLogAsIfFilledAnew) {
  window_->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
  struct Step {
    const char* what;
    std::function<void()> change;
  };
  // The steps build on each other: each changes the log that the one before it left, so Select(2)
  // relies on the entries of the first steps.
  const Step steps[] = {
      {"listed at the end", [] { AddThreeAtTheEnd(); }},
      {"listed on top", [] { AplMsg().AddMessage(mlInformation, 20, "on top, the widest ID"); }},
      {"repeated", [] { AplMsg().AddMessage(mlInformation, 13, "Fine"); }},
      {"marked read", [] { AplMsg().MarkRead(1); }},
      {"selected, then one on top",
       [this] {
         Select(2);
         AplMsg().AddMessage(mlInformation, 21, "above the selection");
       }},
      {"sorted", [] { AplMsg().SortByColumn(MessageLog::EventColumn); }},
      {"selected, emptied and listed again",
       [this] {
         Select(1);
         // Emptied and filled again before any event is processed, so the list must not carry over
         // a row or the selection of the entries that are gone.
         AplMsg().Clear();
         AddThreeAtTheEnd();
       }},
      {"emptied", [] { AplMsg().Clear(); }},
  };
  QAbstractItemModel& model = *list_->model();
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.change();
    QCoreApplication::processEvents();
    const auto& entries = AplMsg().Entries();
    // Has to be fatal: the loop below uses the model's row as an index into entries, and surplus
    // rows would read past the end.
    ASSERT_EQ(model.rowCount(), static_cast<int>(entries.size()));
    for (int row = 0; row < model.rowCount(); ++row) {
      const MessageEntry& entry = entries[static_cast<size_t>(row)];
      EXPECT_EQ(model.index(row, 0).data().toString().toStdString(), entry.Id);
      EXPECT_EQ(model.index(row, 1).data().toString().toStdString(), entry.ShownEvent());
      EXPECT_EQ(model.index(row, 2).data().toString().toStdString(), entry.Time);
    }
    const QModelIndexList selected = list_->selectionModel()->selectedRows();
    if (AplMsg().SelectedItem < 0) {
      EXPECT_TRUE(selected.isEmpty());
      EXPECT_FALSE(list_->currentIndex().isValid());
    } else {
      ASSERT_EQ(selected.size(), 1);
      EXPECT_EQ(selected[0].row(), AplMsg().SelectedItem);
    }
    const std::array<int, 3> widths = {list_->columnWidth(0), list_->columnWidth(1),
                                       list_->columnWidth(2)};
    // resizeSections is a protected slot of QHeaderView, hence the call by name. It measures the
    // columns again, so a width that changes now means the list missed an update. The event column
    // is not compared because it takes whatever room the others leave.
    QMetaObject::invokeMethod(list_->header(), "resizeSections");
    EXPECT_EQ(list_->columnWidth(0), widths[0]);
    EXPECT_EQ(list_->columnWidth(2), widths[2]);
  }
}

// The filter is mlInformation here, so the detail entry is dropped and two rows remain of three
// messages. The information entry is listed without bringing the window up; the warning does that
// and sets Shown.
TEST_F(AplMsgWndTest, WarningShowsAHiddenWindowInformationDoesNot) {
  ASSERT_FALSE(window_->isVisible());
  AplMsg().AddMessage(mlInformation, 1, "progress");
  AplMsg().AddMessage(mlDetail, 2, "detail");
  EXPECT_FALSE(window_->isVisible());
  AplMsg().AddMessage(mlWarning, 3, "warning");
  EXPECT_TRUE(window_->isVisible());
  EXPECT_TRUE(window_->Shown);
  EXPECT_EQ(list_->model()->rowCount(), 2);
}

// The corner is applied when the window goes from hidden to shown. After Escape it is hidden
// again, so the next show() would return it to (1, 1) if KeepPosition were not set beforehand.
TEST_F(AplMsgWndTest, FirstShowGoesToTheCornerUnlessPositionIsKept) {
  window_->move(200, 150);
  window_->show();
  EXPECT_EQ(window_->pos(), QPoint(1, 1));
  window_->move(200, 150);
  window_->show();  // already shown: stays where the user put it
  EXPECT_EQ(window_->pos(), QPoint(200, 150));
  QTest::keyClick(list_, Qt::Key_Escape);
  EXPECT_FALSE(window_->isVisible());
  EXPECT_FALSE(window_->Shown);
  window_->KeepPosition = true;
  window_->show();
  EXPECT_EQ(window_->pos(), QPoint(200, 150));
  EXPECT_TRUE(window_->Shown);
}

TEST_F(AplMsgWndTest, FirstShowLeavesTheMainWindowsMenusAndToolBarsInView) {
  QMainWindow main_window;
  main_window.menuBar()->addMenu(QStringLiteral("File"));
  main_window.addToolBar(QStringLiteral("Tools"))->addAction(QStringLiteral("Open"));
  main_window.setCentralWidget(new QWidget);
  // At 0, 0 and 240 by 160 px the main window lies under the corner (1, 1), so the message window
  // has to go elsewhere. Its place is chosen on show, so the main window must be up before that.
  main_window.setGeometry(0, 0, 240, 160);
  main_window.show();
  window_->resize(300, 200);
  window_->show();
  auto global = [](const QWidget* widget) {
    return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
  };
  // The frame is included because a title bar would cover a menu just as well. Overlapping the
  // central widget is allowed.
  const QRect placed = window_->frameGeometry();
  EXPECT_NE(window_->pos(), QPoint(1, 1));
  EXPECT_FALSE(placed.intersects(global(main_window.menuBar())));
  for (const QToolBar* bar : main_window.findChildren<QToolBar*>())
    EXPECT_FALSE(placed.intersects(global(bar)));

  // Elsewhere on the screen the main window is not in the way: the corner, as always.
  window_->close();
  main_window.move(window_->screen()->availableGeometry().center());
  window_->show();
  EXPECT_EQ(window_->pos(), QPoint(1, 1));
}

TEST_F(AplMsgWndTest, FilterItemsSetFilterAndTickOneItem) {
  EXPECT_TRUE(Item("Importants")->isChecked());
  struct Case {
    const char* caption;
    int filter;
  };
  // Importants is ticked at first, so beginning with Critical and ending on Importants makes each
  // trigger a real change of the filter.
  for (Case c :
       {Case{"Critical", 2}, Case{"Errors Only", 0}, Case{"Show All", 6}, Case{"Importants", 4}}) {
    SCOPED_TRACE(c.caption);
    Item(c.caption)->trigger();
    EXPECT_EQ(AplMsg().Filter, c.filter);
    for (const char* other : {"Show All", "Importants", "Critical", "Errors Only"})
      EXPECT_EQ(Item(other)->isChecked(), QString(other) == c.caption) << other;
  }
  // A program that loaded Filter from its settings only re-ticks the menu.
  AplMsg().Filter = 2;
  window_->PopupsClick();
  EXPECT_TRUE(Item("Critical")->isChecked());
  EXPECT_FALSE(Item("Importants")->isChecked());
  EXPECT_EQ(AplMsg().Filter, 2);
}

TEST_F(AplMsgWndTest, TimeUpwardsItemSwitchesTheOrder) {
  Item("Time upwards")->trigger();
  EXPECT_TRUE(AplMsg().TimeUpwards);
  AplMsg().AddMessage(mlInformation, 1, "first");
  AplMsg().AddMessage(mlInformation, 2, "second");
  EXPECT_EQ(list_->model()->index(1, 1).data().toString(), "second");
}

TEST_F(AplMsgWndTest, CtrlQMarksTheSelectedEntryReadCtrlAMarksAll) {
  AddThree();
  Select(1);
  EXPECT_EQ(AplMsg().SelectedItem, 1);
  QTest::keyClick(list_, Qt::Key_Q, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(Pictures(), (std::vector<int>{0, 2, 4}));  // only Ctrl alone counts
  QTest::keyClick(list_, Qt::Key_Q, Qt::ControlModifier);
  EXPECT_EQ(Pictures(), (std::vector<int>{0, 3, 4}));
  // Marking is no toggle: a second Ctrl+Q leaves the warning at 3 instead of taking it back to 2.
  QTest::keyClick(list_, Qt::Key_Q, Qt::ControlModifier);
  EXPECT_EQ(Pictures(), (std::vector<int>{0, 3, 4}));
  EXPECT_EQ(AplMsg().SelectedItem, 1);  // the selection survives the list's refresh
  QTest::keyClick(list_, Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(Pictures(), (std::vector<int>{1, 3, 5}));
}

TEST_F(AplMsgWndTest, DoubleClickMarksTheEntryRead) {
  AddThree();
  window_->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
  QModelIndex warning = list_->model()->index(1, 1);
  // visualRect gives viewport coordinates, so the mouse events go to the viewport and not to the
  // list itself.
  QPoint center = list_->visualRect(warning).center();
  QTest::mouseClick(list_->viewport(), Qt::LeftButton, {}, center);  // a double click starts so
  QTest::mouseDClick(list_->viewport(), Qt::LeftButton, {}, center);
  EXPECT_EQ(Pictures(), (std::vector<int>{0, 3, 4}));
  EXPECT_EQ(AplMsg().SelectedItem, 1);
}

TEST_F(AplMsgWndTest, CopyPutsIdTabEventOnTheClipboard) {
  AddThree();
  QGuiApplication::clipboard()->setText("before");
  Item("Copy Message")->trigger();  // nothing selected: the clipboard stays
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "before");
  Select(0);
  Item("Copy Message")->trigger();
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "E:11\tBoom");
}

// Sorting disregards case: by character code "another" would come last, since 'a' (97) is above
// 'F' (70). It was appended as row 3, so finding it in row 0 shows that the click sorted the log.
TEST_F(AplMsgWndTest, HeaderClickSortsByThatColumn) {
  AddThree();
  AplMsg().AddMessage(mlInformation, 14, "another");
  window_->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
  QHeaderView* header = list_->header();
  // 20 px into the section keeps the click off its left edge, where the header would take it for a
  // grab to resize a column.
  QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                    QPoint(header->sectionViewportPosition(1) + 20, header->height() / 2));
  std::vector<std::string> events;
  for (const auto& entry : AplMsg().Entries()) events.push_back(entry.Event);
  EXPECT_EQ(events, (std::vector<std::string>{"another", "Boom", "Careful", "Fine"}));
  EXPECT_EQ(list_->model()->index(0, 1).data().toString(), "another");
}

TEST_F(AplMsgWndTest, ResetAndCloseSitEitherSideOfTheMiddle) {
  auto* reset = window_->findChild<QPushButton*>("ButtonReset");
  auto* close = window_->findChild<QPushButton*>("ButtonClose");
  // Each button ends 8 px from the middle, halved in integers: 600 puts Close at 308 and the right
  // edge of Reset at 292; the odd 451 has its middle at 225, giving 233 and 217.
  for (int width : {600, 451}) {
    window_->resize(width, 300);
    window_->show();
    EXPECT_EQ(close->x(), width / 2 + 8) << width;
    EXPECT_EQ(reset->x() + reset->width(), width / 2 - 8) << width;
  }
  AddThree();
  QTest::mouseClick(reset, Qt::LeftButton);
  EXPECT_TRUE(AplMsg().Entries().empty());
  EXPECT_EQ(list_->model()->rowCount(), 0);
  QTest::mouseClick(close, Qt::LeftButton);
  EXPECT_FALSE(window_->isVisible());
  EXPECT_FALSE(window_->Shown);
}

// Changing its window flags makes Qt hide a widget, so the window has to show itself again each
// time the box is applied.
TEST_F(AplMsgWndTest, OnTopKeepsTheWindowShown) {
  window_->show();
  QTest::mouseClick(window_->OnTop1(), Qt::LeftButton);
  EXPECT_TRUE(window_->windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_TRUE(window_->isVisible());
  // A program sets the box from its settings and then applies it.
  window_->OnTop1()->setChecked(false);
  // setChecked emits no clicked signal, so a change made in code needs this call to take effect.
  window_->OnTop1Click();
  EXPECT_FALSE(window_->windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_TRUE(window_->isVisible());
}

TEST_F(AplMsgWndTest, OpenMessageWindowDoesNotKeepTheProgramRunning) {
  QWidget main_window;
  main_window.show();
  window_->show();
  // The zero timer fires only inside exec(), so the main window closes while the loop runs and the
  // message window is still open.
  QTimer::singleShot(0, &main_window, &QWidget::close);
  QTimer bound;  // ends a loop that the closed main window failed to end
  bound.setSingleShot(true);
  QObject::connect(&bound, &QTimer::timeout, [] { QCoreApplication::exit(99); });
  bound.start(10000);
  // 0 means the loop ended by itself on the main window's closing; 99 would come from the timer
  // after 10 seconds, so a failure does not hang the test program.
  EXPECT_EQ(TestApplication().exec(), 0);
}

}  // namespace
}  // namespace kelmor
