/*
 * Drives a table window through its command handlers, mouse clicks and key presses, and checks the
 * cells, status panels, dialog texts, log entries and saved files that result. The fixture shows a
 * new window for each test, and its Open helper loads one header row and five records into the
 * window's grid. Changes are reported through OnTableChanged, which the fixture counts, while
 * questions go to scripted dialogs that record the text and give a preset answer. Edit mode, HTML
 * mode and the message log are shared by the whole process, so they are reset before the window is
 * built.
 */
#include "common/ui/tabl_oprt_wnd.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QTest>
#include <cerrno>
#include <functional>
#include <memory>
#include <system_error>

#include "common/data/grid_clipboard.h"
#include "common/data/grid_operations.h"
#include "common/data/message_log.h"
#include "common/data/settings_file.h"
#include "common/data/testing/temporary_folder.h"
#include "common/sheet/testing/fake_spreadsheet_app.h"
#include "common/sheet/workbook_writer.h"
#include "common/ui/string_grid_model.h"
#include "common/ui/system_clipboard.h"
#include "common/ui/testing/test_application.h"
#include "common/ui/testing/text_fit.h"
#include "common/ui/tests/grid_view_helpers.h"

namespace kelmor {
namespace {

using testing::CellsOf;
using testing::ClickCell;
using testing::DragCells;
using testing::ScriptedDialogs;
using Rows = std::vector<std::vector<std::string>>;

const QString kRecords = QStringLiteral(KELMOR_TEST_DATA "/records.asc");

// A file that cannot be read yields a marker holding its name, so the comparison fails and shows
// which file was absent.
std::string Fixture(const std::string& name) {
  return ReadFileBytes(KELMOR_TEST_DATA "/" + name).value_or("<missing " + name + ">");
}

// TearDown destroys the window while the folder and the scripted dialogs still exist. view_ points
// into the window without owning it, so it must not be used after that reset.
class TablOprtWndTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TestApplication();
    ASSERT_TRUE(folder_.Valid());
    GridToolkit().EditMode = false;
    TableBuffer().HtmlMode = false;
    AplMsg().Clear();
    // The tests read the newest entry with Entries().back() and compare ids oldest first, so the
    // filter and the direction of time are both pinned here.
    AplMsg().Filter = mlDetail;
    AplMsg().TimeUpwards = true;
    window_ = std::make_unique<TTablOprtWnd>();
    // The commands run here are expected to report row 0. Counting the calls lets a test tell one
    // report from none or from two.
    window_->OnTableChanged = [this](int row) {
      EXPECT_EQ(row, 0);
      ++changes_;
    };
    window_->show();
    // Simulated clicks, isVisible() and the number of visible rows depend on a window that is
    // really on screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
    view_ = window_->SGTView;
  }
  void TearDown() override { window_.reset(); }

  // Opening a table is itself reported as a change, so the counter goes back to 0 and a test
  // counts its own commands only. The result 6 is the header row plus five records. A failed
  // ASSERT leaves this helper but not the calling test.
  void Open() {
    ASSERT_EQ(window_->OpenTable(kRecords), 6);
    changes_ = 0;
  }
  Rows Cells() const { return CellsOf(window_->SGT); }
  // Element 0 is the header cell, so expected lists begin with the column's title.
  std::vector<std::string> Column(int col) const {
    std::vector<std::string> cells;
    for (int r = 0; r < window_->SGT.RowCount(); ++r) cells.push_back(window_->SGT.Cell(col, r));
    return cells;
  }
  void Key(int key, Qt::KeyboardModifiers modifiers) {
    QTest::keyClick(view_, static_cast<Qt::Key>(key), modifiers);
  }
  // Finds an item by its shown text, whether or not it is visible or enabled, so a test can check
  // either state. A miss is recorded as a failure and gives nullptr.
  QAction* PopupItem(const QString& text) const {
    for (QAction* action : window_->PopupSG()->actions())
      if (action->text() == text) return action;
    ADD_FAILURE() << "no pop-up item " << text.toStdString();
    return nullptr;
  }

  TemporaryFolder folder_;
  ScriptedDialogs dialogs_;
  std::unique_ptr<TTablOprtWnd> window_;
  GridView* view_ = nullptr;
  int changes_ = 0;
};

// One session on one window: each step starts from the table the step before left behind, so the
// order of the commands and the running count in changes_ belong together.
TEST_F(TablOprtWndTest, OpenSortDeleteARangeUndoAndSaveWriteTheExpectedFiles) {
  ASSERT_EQ(window_->OpenTable(kRecords), 6);
  EXPECT_EQ(changes_, 1);
  EXPECT_EQ(window_->windowTitle(), kRecords);
  EXPECT_EQ(window_->FileName, kRecords);
  EXPECT_EQ(window_->SGT.ColCount(), 4);
  EXPECT_EQ(window_->SGT.Cell(1, 0), "T [°C]");

  // ClickCell takes the column first and then the row, as the panel text "1: 2" shows. The click
  // also picks column 1 as the one the sort below works on.
  ClickCell(view_, 1, 2);
  EXPECT_EQ(window_->StatusPanel(1)->text(), "1: 2");
  EXPECT_EQ(window_->StatusPanel(2)->text(), "T [°C]");
  EXPECT_EQ(window_->StatusPanel(3)->text(), "2");
  window_->SortUpwardsClick();
  EXPECT_EQ(changes_, 2);
  EXPECT_EQ(Column(1), (std::vector<std::string>{"T [°C]", "100", "200", "300", "400", "500"}));

  ClickCell(view_, 2, 2);
  // The Shift click extends the selection from row 2 to row 3, and these two rows appear in the
  // question.
  ClickCell(view_, 2, 3, Qt::ShiftModifier);
  window_->DeleteRangeClick();
  EXPECT_EQ(dialogs_.Questions.back(), "Table|Delete records from 2 to 3 ?");
  EXPECT_EQ(changes_, 3);
  // Whole rows move with their sort key. After the sort, rows 2 and 3 hold 200 and 300; deleting
  // them leaves 100, 400 and 500, which belong to records 2, 5 and 3.
  EXPECT_EQ(Column(0), (std::vector<std::string>{"n", "2", "5", "3"}));

  window_->UndoClick();  // not in edit mode: nothing
  EXPECT_EQ(changes_, 3);
  // Alt+Insert switches edit mode on, and with it the Undo item. The state before the delete was
  // kept although edit mode was off at the time, so Undo can still bring it back.
  Key(Qt::Key_Insert, Qt::AltModifier);
  EXPECT_TRUE(PopupItem("Undo")->isVisible());
  window_->UndoClick();
  EXPECT_EQ(changes_, 4);
  const std::string sorted = folder_.File("sorted.asc");
  ASSERT_TRUE(window_->SaveTableAs(QString::fromStdString(sorted)));
  // Undo takes back the delete but not the sort before it, so the file must match the sorted table
  // byte for byte.
  EXPECT_EQ(folder_.Get("sorted.asc"), Fixture("records_sorted.asc"));
  EXPECT_EQ(window_->windowTitle().toStdString(), sorted);

  window_->UndoClick();  // a second Undo gives the state after the command back
  EXPECT_EQ(changes_, 5);
  ASSERT_TRUE(window_->SaveTableAs(QString::fromStdString(folder_.File("deleted.asc"))));
  EXPECT_EQ(folder_.Get("deleted.asc"), Fixture("records_sorted_2_to_3_deleted.asc"));
  EXPECT_TRUE(dialogs_.Notes.empty());
}

TEST_F(TablOprtWndTest, DeleteRecordAfterAHeaderClickDeletesNothing) {
  Open();
  const Rows before = Cells();
  // A click on the header makes row 0 the current row, which is no record. The command must then
  // end before it asks anything.
  ClickCell(view_, 2, 0);
  EXPECT_EQ(view_->CurRow, 0);
  EXPECT_EQ(window_->StatusPanel(3)->text(), "p [bar]");
  window_->DeleteRecordClick();
  EXPECT_TRUE(dialogs_.Questions.empty());
  EXPECT_EQ(Cells(), before);
  EXPECT_EQ(changes_, 0);

  ClickCell(view_, 1, 3);
  dialogs_.Answer = false;
  window_->DeleteRecordClick();
  EXPECT_EQ(dialogs_.Questions.back(), "Kelmor|Delete Datasets in 3 ?");
  EXPECT_EQ(Cells(), before);
  dialogs_.Answer = true;
  window_->DeleteRecordClick();
  // The remaining records keep their numbers, with a gap where 3 was; deleting does not renumber
  // them.
  EXPECT_EQ(Column(0), (std::vector<std::string>{"n", "1", "2", "4", "5"}));
  EXPECT_EQ(changes_, 1);
}

TEST_F(TablOprtWndTest, OpeningASmallerTableLeavesNothingOfTheTableBefore) {
  // The grid starts larger than the file in both directions, 7 by 9 against 4 by 6, so a leftover
  // column or row would show up as "old".
  window_->SGT.SetSize(7, 9);
  for (int r = 0; r < 9; ++r)
    for (int c = 0; c < 7; ++c) window_->SGT.SetCell(c, r, "old");
  Open();
  EXPECT_EQ(window_->SGT.ColCount(), 4);
  EXPECT_EQ(window_->SGT.RowCount(), 6);
  for (const auto& row : Cells())
    for (const auto& cell : row) EXPECT_NE(cell, "old");
  // The view's model must shrink with the grid, otherwise the view would go on asking for rows
  // that are gone.
  EXPECT_EQ(view_->model()->rowCount(), 6);
}

TEST_F(TablOprtWndTest, FileFailuresEndInTheirBoxes) {
  Open();
  const Rows before = Cells();
  const QString missing = QString::fromStdString(folder_.File("missing.asc"));
  EXPECT_EQ(window_->OpenTable(missing), -1);
  // An ASSERT, because the next line indexes the list and must not run on an empty one.
  ASSERT_EQ(dialogs_.Notes.size(), 1u);
  EXPECT_EQ(dialogs_.Notes[0], ("Table |" + missing + ": file does not exist").toStdString());
  ASSERT_FALSE(AplMsg().Entries().empty());
  EXPECT_EQ(AplMsg().Entries().back().Id, "E:917");
  EXPECT_EQ(AplMsg().Entries().back().Event, (missing + ": file does not exist").toStdString());

  // The parent folder does not exist, so the write fails with ENOENT and the system's own text for
  // it ends the message.
  EXPECT_FALSE(window_->SaveTableAs(QString::fromStdString(folder_.File("no/such/folder.asc"))));
  EXPECT_EQ(dialogs_.Notes.back(), "Table|File can not be saved\n" +
                                       folder_.File("no/such/folder.asc") + ": " +
                                       std::generic_category().message(ENOENT) + ".");
  // Neither failure may touch the window's state: the file name still names the table that is
  // shown, and no change is reported.
  EXPECT_EQ(window_->FileName, kRecords);
  EXPECT_EQ(Cells(), before);
  EXPECT_EQ(changes_, 0);
}

TEST_F(TablOprtWndTest, SaveAsOffersTheFileAndAsksBeforeReplacingOne) {
  Open();
  const std::string file = folder_.File("kept.asc");
  folder_.Put("kept.asc", "old");
  dialogs_.ChosenFile = QString::fromStdString(file);
  dialogs_.Answer = false;
  window_->ToolBtnSaveClick();
  // The file dialog is recorded first, as title, proposed file and filter, and the question about
  // replacing follows once the chosen file is found to exist. With the answer No the old content
  // stays.
  ASSERT_EQ(dialogs_.Questions.size(), 2u);
  EXPECT_EQ(
      dialogs_.Questions[0],
      ("Save Table as|" + kRecords + "|ASCII (*.asc)|*.asc|All Files (*.*)|*.*").toStdString());
  EXPECT_EQ(dialogs_.Questions[1], "Table save as|File exists, replace ?");
  EXPECT_EQ(folder_.Get("kept.asc"), "old");
  dialogs_.Answer = true;
  window_->ToolBtnSaveClick();
  // An unchanged table is written back exactly as it was read.
  EXPECT_EQ(folder_.Get("kept.asc"), Fixture("records.asc"));

  dialogs_.Questions.clear();
  dialogs_.ChosenFile.clear();  // cancelled
  window_->ToolBtnOpenClick();
  // Saving made kept.asc the window's current file, so the open dialog now proposes it instead of
  // the file opened first.
  EXPECT_EQ(dialogs_.Questions,
            std::vector<std::string>{("Open Table|" + QString::fromStdString(file) +
                                      "|ASCII (*.asc)|*.asc|All Files (*.*)|*.*")
                                         .toStdString()});
}

// Every command that changes the records tells the program once; one that is refused,
// answered No or finds no clipboard text changes nothing and tells nothing.
TEST_F(TablOprtWndTest, OnTableChangedFollowsEveryChangeOfTheTable) {
  // Members are initialised in the order of declaration, so alters must stay below changes, whose
  // value it takes by default. Renew Index is the case that sets them apart: it reports a change
  // although the numbers come out the same.
  struct Case {
    const char* name;
    std::function<void()> command;
    bool answer;
    const char* clipboard;  // nullptr: no text on the clipboard
    bool changes;           // OnTableChanged once
    bool alters = changes;  // the cells differ afterwards
  };
  TTablOprtWnd* w = window_.get();
  // A GridRect lists left column, top row, right column and bottom row: {1, 2, 2, 4} is columns 1
  // to 2 in rows 2 to 4, and {1, 0, 2, 0} lies wholly in the header.
  auto select = [this](GridRect range) { view_->SetSelection(range); };
  const Case cases[] = {
      {"Sort as String", [w] { w->SortAsStringClick(); }, true, "", true},
      {"Sort by Values Upwards", [w] { w->SortUpwardsClick(); }, true, "", true},
      {"Sort by Values Downwards", [w] { w->SortDownwardsClick(); }, true, "", true},
      {"Renew Index", [w] { w->RenewIndexClick(); }, true, "", true, false},  // numbered already
      {"Delete", [w] { w->DeleteRecordClick(); }, true, "", true},
      {"Delete, No", [w] { w->DeleteRecordClick(); }, false, "", false},
      {"Delete Selected Range",
       [&] {
         select({1, 2, 2, 4});
         w->DeleteRangeClick();
       },
       true, "", true},
      {"Delete Selected Range, No",
       [&] {
         select({1, 2, 2, 4});
         w->DeleteRangeClick();
       },
       false, "", false},
      {"Delete Selected Range in the headers",
       [&] {
         select({1, 0, 2, 0});
         w->DeleteRangeClick();
       },
       true, "", false},
      {"Delete All", [w] { w->DeleteAllClick(); }, true, "", true},
      {"Delete All, No", [w] { w->DeleteAllClick(); }, false, "", false},
      {"Insert Data", [w] { w->InsertDataClick(); }, true, "a\tb\r\n", true},
      {"Insert Data, no text", [w] { w->InsertDataClick(); }, true, nullptr, false},
      {"Insert Col Data",
       [&] {
         select({2, 1, 2, 1});
         w->InsertColDataClick();
       },
       true, "x\r\n", true},
      {"Paste", [w] { w->PasteClick(); }, true, "x\ty\r\n", true},
      {"Paste, no text", [w] { w->PasteClick(); }, true, nullptr, false},
      {"Insert Colum", [w] { w->InsertColumClick(); }, true, "", true},
      {"Del Column", [w] { w->DelColumnClick(); }, true, "", true},
      {"Del Column, No", [w] { w->DelColumnClick(); }, false, "", false},
      {"Transpon", [w] { w->TransponClick(); }, true, "", true},
      {"Clear",
       [&] {
         select({1, 1, 2, 2});
         w->ClearClick();
       },
       true, "", true},
      {"Undo",
       [w] {
         // Undo needs a stored grid that differs from the shown one, so a copy with one altered
         // cell is planted for it.
         CopyGrid(w->SGT, w->UndoGrid);
         w->UndoGrid.SetCell(1, 1, "undone");
         w->UndoClick();
       },
       true, "", true},
  };
  // Undo does nothing outside edit mode, so the mode is on for the whole loop.
  GridToolkit().EditMode = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one window; loading the file again gives each of them the same records and a
    // counter at 0.
    Open();
    // Sets the current cell for the commands that work on it. Cases that need a range select it
    // inside their own command.
    ClickCell(view_, 2, 3);
    const Rows before = Cells();
    dialogs_.Answer = c.answer;
    // The clipboard outlives a case, so it is set or cleared each time; otherwise a "no text" case
    // could find the text of the one before.
    if (c.clipboard)
      QGuiApplication::clipboard()->setText(QString::fromLatin1(c.clipboard));
    else
      QGuiApplication::clipboard()->clear();
    c.command();
    EXPECT_EQ(changes_, c.changes ? 1 : 0);
    if (c.alters) {
      EXPECT_NE(Cells(), before);
    } else {
      EXPECT_EQ(Cells(), before);
    }
  }
}

TEST_F(TablOprtWndTest, ARowMovedByItsFixedCellIsAChange) {
  Open();
  // The command toggles one fixed column, whose cells serve as handles for dragging rows. The
  // second call below removes it again.
  window_->SortManClick();
  EXPECT_EQ(view_->Options().FixedCols, 1);
  // Row 1 is dropped at row 3 and the rows between move up by one: 1, 2, 3 becomes 2, 3, 1.
  DragCells(view_, 0, 1, 0, 3);
  EXPECT_EQ(Column(0), (std::vector<std::string>{"n", "2", "3", "1", "4", "5"}));
  EXPECT_EQ(changes_, 1);
  window_->SortManClick();
  EXPECT_EQ(view_->Options().FixedCols, 0);
}

TEST_F(TablOprtWndTest, ClearEmptiesOnlyCellsOutsideTheFixedOnes) {
  Open();
  // Selects the whole table, four columns by six rows. Without fixed columns the header row alone
  // is spared.
  view_->SetSelection({0, 0, 3, 5});
  window_->ClearClick();
  EXPECT_EQ(Column(0), (std::vector<std::string>{"n", "", "", "", "", ""}));
  window_->FixColumnClick();  // the selection's left column 0: one fixed column
  EXPECT_EQ(view_->Options().FixedCols, 1);
  EXPECT_TRUE(view_->Options().RowMoving);
  EXPECT_FALSE(view_->Options().RowSelect);
  GridToolkit().EditMode = true;
  // Brings the cleared cells back, so the second clear starts from full columns and shows that
  // column 0 is now spared as well.
  window_->UndoClick();
  view_->SetSelection({0, 0, 3, 5});
  window_->ClearClick();
  EXPECT_EQ(Column(0), (std::vector<std::string>{"n", "1", "2", "3", "4", "5"}));
  EXPECT_EQ(Column(1), (std::vector<std::string>{"T [°C]", "", "", "", "", ""}));
}

TEST_F(TablOprtWndTest, BrowsingStopsAtTheFirstAndLastRecord) {
  Open();
  // Makes the table taller than the view, so that going to the last record has to scroll.
  window_->SGT.SetRowCount(120);
  // As the rows below show, 1 goes to the first record, 2 one back, 3 one forward and 4 to the
  // last. Row 0 is the header, so going back stops at row 1.
  window_->BrowseClick(1);
  EXPECT_EQ(view_->CurRow, 1);
  window_->BrowseClick(2);
  EXPECT_EQ(view_->CurRow, 1);
  window_->BrowseClick(4);
  EXPECT_EQ(view_->CurRow, 119);
  EXPECT_EQ(view_->currentIndex().row(), 119);
  // With 20 rows visible, for example, the top row would have to be 100, since 100 + 20 - 1 = 119.
  EXPECT_EQ(view_->TopRow() + view_->VisibleRowCount() - 1, 119);  // the last row in view
  window_->BrowseClick(3);
  EXPECT_EQ(view_->CurRow, 119);
  window_->BrowseClick(2);
  EXPECT_EQ(view_->CurRow, 118);
  EXPECT_EQ(window_->StatusPanel(1)->text(), "0: 118");
}

TEST_F(TablOprtWndTest, ExportSaysCompletedOnlyWhenTheTransferSucceeded) {
  Open();
  EXPECT_TRUE(window_->ExportToWorkbook);  // the spreadsheet layer's by default
  window_->ExportToWorkbook = nullptr;
  // The menu is not really opened, so the signal that lets its items take their current state is
  // sent by hand.
  emit window_->PopupSG()->aboutToShow();
  EXPECT_FALSE(PopupItem("To LibreOffice Calc")->isEnabled());
  // Without an export function the command ends silently, before the "please wait" message.
  window_->ToMsExcelClick();
  EXPECT_TRUE(AplMsg().Entries().empty());

  auto ids = [] {
    std::vector<std::string> found;
    for (const auto& entry : AplMsg().Entries()) found.push_back(entry.Id);
    return found;
  };
  struct Case {
    const char* name;
    bool succeeds;
    std::vector<std::string> ids;
  } cases[] = {
      {"written", true, {"I:1297", "I:1373"}},
      {"refused", false, {"I:1297", "E:1047"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AplMsg().Clear();
    const StringGrid* exported = nullptr;
    window_->ExportToWorkbook = [&](const StringGrid& grid) {
      exported = &grid;
      if (!c.succeeds) AplMsg().AddMessage(mlWarning, 1047, "no office");
      return c.succeeds;
    };
    emit window_->PopupSG()->aboutToShow();
    EXPECT_TRUE(PopupItem("To LibreOffice Calc")->isEnabled());
    window_->ToMsExcelClick();
    // Comparing addresses shows that the window passes its own grid and not a copy.
    EXPECT_EQ(exported, &window_->SGT);
    EXPECT_EQ(ids(), c.ids);
  }
  EXPECT_EQ(changes_, 0);
}

TEST_F(TablOprtWndTest, ExportToAnOfficeThatRefusesTheWorkbookReportsWhy) {
  Open();
  auto office = std::make_shared<FakeOffice>();
  office->Running = true;
  // Fails just the step that adds a workbook. The office counts as running, so the export gets
  // that far.
  office->FailWhen = [](const FakeAccess& access) { return access.Op == "AddWorkbook"; };
  WorkbookWriter writer(FakeSpreadsheetFactory(office));
  window_->ExportToWorkbook = [&](const StringGrid& grid) { return writer.ExportGrid(grid); };
  window_->ToMsExcelClick();
  std::vector<std::string> texts;
  for (const auto& entry : AplMsg().Entries()) texts.push_back(entry.Id + " " + entry.Event);
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0], "I:1297 Data transfer to LibreOffice Calc, please wait");
  // Only the beginning is compared, because the reason given by the office follows the colon.
  EXPECT_TRUE(texts[1].starts_with("E:1047 LibreOffice Calc gives no new workbook: ")) << texts[1];
  EXPECT_TRUE(office->Books.empty());
}

TEST_F(TablOprtWndTest, HighlightColoursFillTheirColumnAndRow) {
  Open();
  ClickCell(view_, 2, 3);
  dialogs_.Color = QColor(Qt::yellow);
  window_->ColColorClick();
  dialogs_.Color = QColor(Qt::cyan);
  window_->RowColorClick();
  // Takes column then row like the grid, while a model index wants the row first.
  auto fill = [this](int col, int row) {
    return view_->model()->index(row, col).data(Qt::BackgroundRole).value<QColor>();
  };
  EXPECT_EQ(fill(2, 1), QColor(Qt::yellow));
  EXPECT_EQ(fill(1, 3), QColor(Qt::cyan));
  // Cell 2, 3 lies in both the coloured column and the coloured row, and the row's colour wins.
  EXPECT_EQ(fill(2, 3), QColor(Qt::cyan));
  EXPECT_FALSE(fill(1, 1).isValid());
  dialogs_.Color = std::nullopt;  // cancelled: the colour stays
  window_->ColColorClick();
  EXPECT_EQ(fill(2, 1), QColor(Qt::yellow));
}

TEST_F(TablOprtWndTest, AltInsertOnAnyGridTogglesTheEditingTools) {
  auto* insert_data = window_->findChild<QAction*>("ToolBtnInsertData");
  auto* transpon = window_->findChild<QAction*>("ToolBtnTrans");
  ASSERT_TRUE(insert_data && transpon);
  EXPECT_FALSE(insert_data->isVisible());
  StringGrid other(3, 3);
  GridView other_view(other);
  other_view.show();
  // The key goes to a grid outside the window, yet the window's tools must appear, because edit
  // mode belongs to all grids together.
  QTest::keyClick(&other_view, Qt::Key_Insert, Qt::AltModifier);
  EXPECT_TRUE(insert_data->isVisible());
  EXPECT_TRUE(PopupItem("Paste")->isVisible());
  // Edit mode does not bring out this button, unlike the one for inserting data.
  EXPECT_FALSE(transpon->isVisible());
  EXPECT_TRUE(GridToolkit().EditMode);
  // Pressed on the window's own grid, the key switches off what the other grid switched on.
  Key(Qt::Key_Insert, Qt::AltModifier);
  EXPECT_FALSE(insert_data->isVisible());
  Key(Qt::Key_H, Qt::AltModifier);
  EXPECT_EQ(window_->StatusPanel(4)->text(), "HT");
}

// Records a program writes into the table show whole once the events are handled: a row
// appended, and cells of a row overwritten with longer numbers.
TEST_F(TablOprtWndTest, RecordsWrittenByTheProgramShowWhole) {
  StringGrid& records = window_->SGT;
  records.SetColCount(3);
  records.SetRowCount(2);
  records.SetCell(1, 0, "T[ K ]");
  records.SetCell(2, 0, "CO2 (g) | f");
  records.SetCell(1, 1, "1100");
  records.SetCell(2, 1, "0.1");
  // The cells are checked after pending events have run, since the view may adapt its columns only
  // then.
  QCoreApplication::processEvents();
  records.SetRowCount(3);
  records.SetCell(1, 2, "1110");
  records.SetCell(2, 2, "0.46593019");
  QCoreApplication::processEvents();
  auto cuts = testing::CutCells(view_, 0);
  EXPECT_TRUE(cuts.empty()) << "after a row was appended:\n" << testing::Describe(cuts);
  // Much longer than the "0.1" it replaces, so a column width kept from before would cut it.
  records.SetCell(2, 1, "3.0525365E-12");
  QCoreApplication::processEvents();
  cuts = testing::CutCells(view_, 0);
  EXPECT_TRUE(cuts.empty()) << "after a cell was overwritten:\n" << testing::Describe(cuts);
}

}  // namespace
}  // namespace kelmor
