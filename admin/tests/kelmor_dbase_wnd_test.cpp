/*
 * Drives the database window through its actions, grids and menus and checks the result in the
 * table, the status panels, the titles and the files on disk. The fixture puts the window on a
 * small database and replaces the file dialogs and questions by queues of answers, logging what
 * was asked. A test fills the queues before it triggers an action, then compares the log. After
 * steps that change or replace rows, ExpectMirror checks the table again.
 */
#include "admin/kelmor_dbase_wnd.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <cerrno>
#include <deque>
#include <memory>
#include <system_error>

#include "admin/database/tests/database_fixture.h"
#include "admin/tests/scripted_answers.h"
#include "common/chart/chart_windows.h"
#include "common/data/document_history.h"
#include "common/data/grid_operations.h"
#include "common/data/text_encoding.h"
#include "common/ui/apl_stgs_wnd.h"
#include "common/ui/app_file_dialogs.h"
#include "common/ui/grid_view.h"
#include "common/ui/info_dlg.h"
#include "common/ui/program_shell.h"
#include "common/ui/testing/test_application.h"
#include "common/ui/user_dialogs.h"

namespace kelmor {
namespace {

using testing::ExpectMirror;
using testing::RowNames;
using Texts = std::vector<std::string>;
using Answer = TKelmorDBaseWnd::Answer;

// The window on the small database, every dialog scripted: a file dialog without an
// answer left is cancelled, a question without one is answered No.
class DatabaseWindowTest : public testing::DatabaseTableTest {
 protected:
  void SetUp() override {
    TestApplication();
    DatabaseTableTest::SetUp();
    // A second database with a single dataset, so a test can tell at once which of the two files
    // is open.
    folder_.Write("data/Other.tdb",
                  CrLfText({testing::kHeaderLine,
                            testing::DatasetLine(1, "N2", "(g)", "298.15", "6000", "Nitrogen")}));
    saved_open_ = AppOpenDialog();
    saved_save_ = AppSaveDialog();
    AppOpenDialog() = [this](QWidget*, const FileDialogRequest& request) {
      return Next(open_answers_, "open " + request.Title + " " + request.FileName);
    };
    AppSaveDialog() = [this](QWidget*, const FileDialogRequest& request) {
      if (request.ChosenFilter) *request.ChosenFilter = save_filter_;
      return Next(save_answers_, "save " + request.Title + " " + request.FileName);
    };
    testing::ScriptQuestions(answers_, questions_, boxes_);
    window_ = std::make_unique<TKelmorDBaseWnd>();
    // The save question of the window is a hook of its own with three answers; it is answered from
    // save_answer_ and logged apart from the Yes and No questions.
    window_->AskSave = [this](QWidget*, const QString&, const QString& text) {
      save_questions_.push_back(text.toStdString());
      return save_answer_;
    };
    window_->Table.Busy = false;
    window_->resize(1000, 600);
    window_->show();
    ASSERT_TRUE(window_->OpenDatabase(Q(DatabaseFile())));
  }

  void TearDown() override {
    // The window must go while the scripted dialogs still stand, because their functions hold this
    // fixture; the shared hooks get their former functions back afterwards.
    window_.reset();
    ResetDialogs();
    AppOpenDialog() = saved_open_;
    AppSaveDialog() = saved_save_;
  }

  // Logs the request before taking an answer, so a dialog that ends up cancelled is recorded too.
  QString Next(std::deque<QString>& answers, const QString& request) {
    requests_.push_back(request.toStdString());
    return testing::NextAnswer(answers);
  }

  static QString Q(const std::string& text) { return QString::fromStdString(text); }
  std::string Panel(int index) const { return window_->StatusPanel(index)->text().toStdString(); }
  DatabaseTable& Table() const { return window_->Table; }
  std::string Bytes(const std::string& relative) const {
    return ReadFileBytes(Path(relative)).value_or("<none>");
  }
  // A click on a table cell, as the user chooses a dataset.
  void ClickRow(int row) const { window_->SGTableView->SelectCell(1, row); }

  std::unique_ptr<TKelmorDBaseWnd> window_;
  std::deque<QString> open_answers_, save_answers_;
  int save_filter_ = 0;  // the filter the save dialog reports
  std::deque<bool> answers_;
  Answer save_answer_ = Answer::Cancel;
  Texts requests_, questions_, boxes_, save_questions_;
  FileDialogFunction saved_open_, saved_save_;
};

TEST_F(DatabaseWindowTest, OpenShowsTheFileAndItsFirstDataset) {
  EXPECT_EQ(window_->windowTitle(), "Kelmor Database [" + Q(DatabaseFile()) + "]");
  EXPECT_EQ(ApplicationTitle(), "Kelmor.tdb - Kelmor Database");
  EXPECT_EQ(Table().CurrentRow, 1);
  EXPECT_EQ(Table().SGDataSet.Cell(1, dfDescr), "Water low");
  EXPECT_EQ(window_->SGTableView->Selection().Top, 1);
  EXPECT_EQ(Panel(1), "-");
  // The limits are shown in Celsius: 298.15 K less 273.15 gives 25, and 1000 K gives 726.85.
  EXPECT_TRUE(Panel(2).starts_with("H2O(g): 25 < T[C] <726.85 | H2O1 | Water low"));
  ExpectMirror(Table().SGTable);
}

TEST_F(DatabaseWindowTest, ChoosingADatasetByClickDoubleClickEnterAndButtons) {
  ClickRow(4);
  EXPECT_EQ(Table().CurrentRow, 4);
  // The dataset grid is the table turned on its side: a field is a row here, Cell(1, field), but a
  // column in SGTable, Cell(field, row).
  EXPECT_EQ(Table().SGDataSet.Cell(1, dfDescr), "Water liquid");
  EXPECT_EQ(Panel(0), "4");

  window_->BtnNav[3]->trigger();  // Last
  EXPECT_EQ(Table().SGDataSet.Cell(1, dfDescr), "Carbon dioxide");
  window_->BtnNav[2]->trigger();  // Next, beyond the last
  // Five datasets end at row 5, and Next stays there instead of running past the end or wrapping
  // to the first.
  EXPECT_EQ(Table().CurrentRow, 5);
  window_->BtnNav[1]->trigger();  // Previous
  EXPECT_EQ(Table().CurrentRow, 4);

  // Select by double click: a click no longer chooses, Enter does.
  window_->MnuSelDblClk->trigger();
  // The main menu item and the pop-up item show one setting, so triggering the first must check
  // the second.
  EXPECT_TRUE(window_->PopSelDblClk->isChecked());
  ClickRow(2);
  EXPECT_EQ(Table().CurrentRow, 4);
  QTest::keyClick(window_->SGTableView, Qt::Key_Return);
  EXPECT_EQ(Table().CurrentRow, 2);
  EXPECT_EQ(Table().SGDataSet.Cell(1, dfDescr), "Water high");

  window_->GotoDataset(3);
  EXPECT_EQ(Table().SGDataSet.Cell(1, dfDescr), "Argon");
  EXPECT_EQ(Panel(0), "3");
}

TEST_F(DatabaseWindowTest, DatasetGridShowsHintsAndCelsiusNotes) {
  window_->SGDataSetView->SelectCell(1, dfTMin);
  // The panel gives the row of the field, 3, and its value turned to Celsius: 298.15 - 273.15 =
  // 25.
  EXPECT_EQ(Panel(0), "3 (25 [C])");
  EXPECT_EQ(Panel(2), "Data are valid from T [K]");
  window_->SGDataSetView->SelectCell(1, dfRef);
  EXPECT_EQ(Panel(0), "19");
  EXPECT_EQ(Panel(2), "Reference  [NASA]:Glenn coefficients; ");
  ExpectMirror(Table().SGTable);  // the header lent its Ref. field only for the lookup
}

TEST_F(DatabaseWindowTest, ReplaceWritesTheEditedDatasetIntoItsRow) {
  ClickRow(3);
  QAbstractItemModel* model = window_->SGDataSetView->model();
  ASSERT_TRUE(model->setData(model->index(dfDescr, 1), "Argon gas"));
  window_->CbxTimeStamp->setChecked(true);
  window_->BtnUpdate->trigger();
  EXPECT_TRUE(questions_.empty());
  EXPECT_EQ(Table().SGTable.Cell(dfDescr, 3), "Argon gas");
  EXPECT_NE(Table().SGTable.Cell(dfTime, 3), "2024.03.07  09:05:00");
  EXPECT_EQ(Table().SGDataSet.Cell(1, dfTime), Table().SGTable.Cell(dfTime, 3));
  EXPECT_EQ(Panel(1), "Changed 3");
  ExpectMirror(Table().SGTable);

  // Another substance asks first; No keeps the row.
  ASSERT_TRUE(model->setData(model->index(dfSubstance, 1), "Kr"));
  window_->BtnUpdate->trigger();
  // No answer is scripted, which counts as No, and the question names the dataset in the table,
  // Ar, not the Kr typed over it.
  EXPECT_EQ(questions_, Texts{"Kelmor Database|Replace Dataset: Ar (g)"});
  EXPECT_EQ(Table().SGTable.Cell(dfSubstance, 3), "Ar");
}

TEST_F(DatabaseWindowTest, AddDeleteSortAndMoveKeepTheMirrorAndTheShownRow) {
  ClickRow(2);
  window_->BtnAdd->trigger();
  // The new row goes in at the chosen place with the number 6, following the five datasets there
  // were, and the datasets from row 2 on move down by one.
  EXPECT_EQ(Table().SGTable.Cell(0, 2), "6");
  EXPECT_EQ(Panel(1), "Changed");
  ExpectMirror(Table().SGTable);

  ClickRow(5);  // Water liquid
  answers_ = {false};
  window_->BtnDel->trigger();
  // The question gives the dataset's number, 4, although the added row has moved it to row 5.
  EXPECT_EQ(questions_, Texts{"Kelmor Database|DeleteDataset 4:H2O (l)"});
  EXPECT_EQ(Table().SGTable.RowCount(), 7);
  answers_ = {true};
  window_->BtnDel->trigger();
  EXPECT_EQ(Table().SGTable.RowCount(), 6);
  // After the deletion no dataset is current, which row 0, the heading, stands for.
  EXPECT_EQ(Table().CurrentRow, 0);
  ExpectMirror(Table().SGTable);

  ClickRow(3);  // Water high
  window_->MnuSortClick(18);
  EXPECT_EQ(Table().SGTable.Cell(dfDescr, Table().CurrentRow), "Water high");
  EXPECT_EQ(window_->SGTableView->Selection().Top, Table().CurrentRow);
  ExpectMirror(Table().SGTable);
  window_->MnuSetIndexClick();
  // The deletion left the numbers 1, 2, 3, 5 and 6 in the table; renumbering gives the last of the
  // five rows 5.
  EXPECT_EQ(Table().SGTable.Cell(0, 5), "5");
  ExpectMirror(Table().SGTable);

  window_->MnuRowMoving1Click(true);
  EXPECT_TRUE(window_->SGTableView->Options().RowMoving);
  EXPECT_TRUE(window_->MnuRowMoving1->isChecked());
  const int shown = Table().CurrentRow;
  // The row is moved in the grid first and the signal sent by hand after it; the window then has
  // to carry its current row along.
  MoveRow(shown, 1, Table().SGTable);
  emit window_->SGTableView->RowMoved(shown, 1);
  EXPECT_EQ(Table().CurrentRow, 1);
  EXPECT_EQ(Table().SGTable.Cell(dfDescr, 1), "Water high");
  ExpectMirror(Table().SGTable);
}

TEST_F(DatabaseWindowTest, SaveAsksOnlyBeforeReplacingAnotherFile) {
  ClickRow(3);
  answers_ = {true};
  window_->BtnDel->trigger();
  questions_.clear();

  save_answers_ = {Q(DatabaseFile())};
  window_->MnuSave->trigger();
  EXPECT_TRUE(questions_.empty());
  EXPECT_FALSE(Table().Changed);
  EXPECT_EQ(Panel(1), "-");
  EXPECT_EQ(requests_.back(), "save Save Database " + DatabaseFile());
  // lines[0] is the heading, so lines[3] is the deleted dataset of row 3: the backup still has it,
  // the saved file does not.
  const auto lines = testing::SmallDatabaseLines();
  EXPECT_EQ(Bytes("data/Kelmor.~tdb"), CrLfText(lines));
  // Deleting does not renumber: the numbers go to the file as the table shows them.
  EXPECT_EQ(Bytes("data/Kelmor.tdb"), CrLfText({lines[0], lines[1], lines[2], lines[4], lines[5]}));
  ClickRow(1);
  window_->BtnAdd->trigger();

  save_answers_ = {Q(Path("data/Other.tdb"))};
  const std::string other = Bytes("data/Other.tdb");
  // No answer is left, so the question is answered No: the other file keeps its bytes and the
  // database stays changed.
  window_->BtnSave->trigger();
  EXPECT_EQ(questions_,
            Texts{"Save Database |" + Path("data/Other.tdb") + " File exists, replace ?"});
  EXPECT_EQ(Bytes("data/Other.tdb"), other);
  EXPECT_TRUE(Table().Changed);

  // Save As: a name without extension becomes a database file; an existing one asks.
  save_answers_ = {Q(Path("data/Copy"))};
  window_->MnuSaveAs->trigger();
  EXPECT_EQ(Table().FileName, Path("data/Copy.tdb"));
  EXPECT_EQ(window_->windowTitle(), "Kelmor Database [" + Q(Path("data/Copy.tdb")) + "]");
  EXPECT_FALSE(Table().Changed);
  questions_.clear();
  // Save As asks even for the file that is already open, where Save does not.
  save_answers_ = {Q(Path("data/Copy.tdb"))};
  window_->MnuSaveAs->trigger();
  EXPECT_EQ(questions_,
            Texts{"Save Database |" + Path("data/Copy.tdb") + ": file exists, replace ?"});
}

TEST_F(DatabaseWindowTest, SaveAsAddsTheDatabaseExtensionOnlyForTheDatabaseFilter) {
  struct Case {
    const char* chosen;
    int filter;
    const char* saved;
  };
  // The extension is added, not exchanged, so Plain.txt becomes Plain.txt.tdb; Upper.TDB passes
  // because letter case does not count; with filter 1 the name is left as chosen.
  const Case cases[] = {
      {"data/Plain.txt", 0, "data/Plain.txt.tdb"},
      {"data/Upper.TDB", 0, "data/Upper.TDB"},
      {"data/Any", 1, "data/Any"},
  };
  for (const Case& c : cases) {
    save_filter_ = c.filter;
    save_answers_ = {Q(Path(c.chosen))};
    window_->MnuSaveAs->trigger();
    EXPECT_EQ(Table().FileName, Path(c.saved)) << c.chosen;
  }
}

TEST_F(DatabaseWindowTest, FailedSaveReportsAndKeepsTheChangedDatabase) {
  ClickRow(1);
  window_->BtnAdd->trigger();
  const std::string before = Bytes("data/Kelmor.tdb");
  // The folder does not exist, so both writes fail; the first name is used up by Save, the second
  // by the Save As that follows.
  save_answers_ = {Q(Path("no/folder/x.tdb")), Q(Path("no/folder/y.tdb"))};
  window_->MnuSave->trigger();
  // Save fails, Save As is offered and fails too; nothing more is tried. Each box names
  // the file and why.
  const std::string why = ": " + std::generic_category().message(ENOENT) + ".";
  EXPECT_EQ(boxes_, (Texts{"Table|File can not be saved\n" + Path("no/folder/x.tdb") + why,
                           "Table|File can not be saved\n" + Path("no/folder/y.tdb") + why}));
  EXPECT_EQ(requests_.size(), 2u);
  EXPECT_TRUE(Table().Changed);
  EXPECT_EQ(Panel(1), "Changed");
  EXPECT_EQ(Table().FileName, DatabaseFile());
  EXPECT_EQ(window_->windowTitle(), "Kelmor Database [" + Q(DatabaseFile()) + "]");
  EXPECT_EQ(Bytes("data/Kelmor.tdb"), before);

  // The question before an open: the failed save stops it.
  save_answer_ = Answer::Yes;
  // One name only: the Save As offered after the failure finds the queue empty and is cancelled.
  save_answers_ = {Q(Path("no/folder/x.tdb"))};
  open_answers_ = {Q(Path("data/Other.tdb"))};
  EXPECT_FALSE(window_->CheckSave(false));
  EXPECT_EQ(save_questions_, Texts{"Database \"" + DatabaseFile() + "\" changed. Save now ?"});
}

TEST_F(DatabaseWindowTest, ChangedDatabaseIsSavedOrDroppedBeforeAnotherIsOpened) {
  ClickRow(1);
  window_->BtnAdd->trigger();
  // Cancel: no open dialog at all.
  save_answer_ = Answer::Cancel;
  window_->MnuOpen->trigger();
  EXPECT_TRUE(requests_.empty());
  // Yes: saved under its name, then the open goes on.
  save_answer_ = Answer::Yes;
  save_answers_ = {Q(DatabaseFile())};
  open_answers_ = {Q(Path("data/Other.tdb"))};
  window_->MnuOpen->trigger();
  EXPECT_EQ(Table().FileName, Path("data/Other.tdb"));
  EXPECT_EQ(RowNames(Table().SGTable), Texts{"N2(g) Nitrogen"});
  ExpectMirror(Table().SGTable);
  // A separate table reads the file back, so the check does not lean on the window: heading, five
  // datasets and the added one make 7 rows.
  DatabaseTable reread;
  ASSERT_EQ(reread.OpenDatabase(DatabaseFile()), DatabaseTable::OpenResult::Opened);
  EXPECT_EQ(reread.SGTable.RowCount(), 7);
  // No: dropped.
  ClickRow(1);
  window_->BtnAdd->trigger();
  save_answer_ = Answer::No;
  window_->PopHstClick(DatabaseFile());
  EXPECT_EQ(Table().FileName, DatabaseFile());
  EXPECT_FALSE(Table().Changed);

  // Only the correlation data changed: their own question decides.
  bool correlation_saved = false;
  window_->Link.CorrelationChanged = [] { return true; };
  window_->Link.CorrelationCheckSave = [&] { return correlation_saved; };
  save_questions_.clear();
  EXPECT_FALSE(window_->CheckSave(true));
  correlation_saved = true;
  EXPECT_TRUE(window_->CheckSave(true));
  EXPECT_TRUE(window_->CheckSave(false));
  // The table itself is unchanged, so its own save question must not appear.
  EXPECT_TRUE(save_questions_.empty());
}

TEST_F(DatabaseWindowTest, NewAndAddDatabaseKeepTheMirror) {
  window_->MnuNew->trigger();
  EXPECT_EQ(window_->windowTitle(), "Kelmor Database [No Named]");
  EXPECT_EQ(Table().SGTable.RowCount(), 2);
  ExpectMirror(Table().SGTable);
  open_answers_ = {Q(DatabaseFile())};
  window_->MenAddDatabase->trigger();
  // The datasets are appended: 2 rows and five more make 7, and the last, number 5 in its own
  // file, becomes 6.
  EXPECT_EQ(Table().SGTable.RowCount(), 7);
  EXPECT_EQ(Table().SGTable.Cell(0, 6), "6");
  EXPECT_EQ(Panel(1), "Changed");
  ExpectMirror(Table().SGTable);
  // Unnamed: Save goes to Save As.
  save_answers_ = {Q(Path("data/Added.tdb"))};
  window_->MnuSave->trigger();
  EXPECT_EQ(Table().FileName, Path("data/Added.tdb"));
}

TEST_F(DatabaseWindowTest, TableTakesNoPasteAndDatasetsTravelThroughTheClipboard) {
  const StringGrid before = Table().SGTable;
  QGuiApplication::clipboard()->setText("X\tY\r\nZ\r\n");
  window_->SGTableView->setFocus();
  QTest::keyClick(window_->SGTableView, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(RowNames(Table().SGTable), RowNames(before));

  ClickRow(5);
  window_->BtnCopy->trigger();
  const QString copied = QGuiApplication::clipboard()->text();
  EXPECT_TRUE(copied.startsWith("CO2\r\n(g)\r\n298.15\r\n")) << copied.toStdString();
  ClickRow(1);
  window_->BtnPaste->trigger();
  EXPECT_EQ(Table().SGDataSet.Cell(1, dfDescr), "Carbon dioxide");
  EXPECT_EQ(Table().SGDataSet.Cell(1, 0), "1");  // the number is not pasted
  answers_ = {true};
  window_->BtnUpdate->trigger();  // H2O (g) becomes CO2: asked
  EXPECT_EQ(Table().SGTable.Cell(dfDescr, 1), "Carbon dioxide");
  ExpectMirror(Table().SGTable);

  window_->SGTableView->SetSelection({0, 2, 21, 2});
  window_->PopCopyDSet->trigger();
  // Rows copied from the table run across with tabs and include the number, while the Copy button
  // gives one field to a line without it.
  EXPECT_TRUE(QGuiApplication::clipboard()->text().startsWith("2\tH2O\t(g)\t1000"));
}

TEST_F(DatabaseWindowTest, ReferencesOpenInTheSettingsEditorOnce) {
  TAplStgsWnd editor;
  window_->AplStgsWnd = &editor;
  window_->MnuDatabaseRef->trigger();
  // The references file has the folder and name of the database with another extension.
  EXPECT_EQ(editor.EditFileName, Q(Path("data/Kelmor.ref")));
  EXPECT_TRUE(editor.Memo->toPlainText().contains("Glenn coefficients"));
  EXPECT_TRUE(editor.isVisible());
  EXPECT_FALSE(editor.BtnSave->isHidden());
  editor.Memo->setPlainText("edited");
  editor.hide();
  // The second call must only show the editor again; reading the file anew would lose the text
  // typed in.
  window_->MnuDatabaseRef->trigger();
  EXPECT_EQ(editor.Memo->toPlainText(), "edited");
  EXPECT_TRUE(editor.isVisible());
  // The editor ends with this test body, before TearDown destroys the window, so the window must
  // not keep the pointer.
  window_->AplStgsWnd = nullptr;
}

TEST_F(DatabaseWindowTest, FixedIdColumnFollowsThePopUpItem) {
  EXPECT_EQ(window_->SGTableView->Options().FixedCols, 1);
  window_->PopFixCol1->trigger();
  EXPECT_EQ(window_->SGTableView->Options().FixedCols, 0);
  window_->PopFixCol1->trigger();
  EXPECT_EQ(window_->SGTableView->Options().FixedCols, 1);
}

TEST_F(DatabaseWindowTest, AutoSizeFitsTheChartToTheShownDataset) {
  ChartWindows charts(nullptr);
  window_->GrfWnd = charts.GrfWnd.get();
  int before_plot = 0;
  charts.GrfWnd->OnBeforePlot = [&] { ++before_plot; };
  ClickRow(3);  // Argon, 298.15 to 6000 K, Cp 29 J/(mol K) throughout
  window_->BtnGrfFit->trigger();
  EXPECT_TRUE(charts.GrfWnd->BtnGraFit->isChecked());
  // The ends are rounded: 298.15 becomes 300 on this wide range, while the 100 K of liquid water
  // below go from 273 to 374.
  EXPECT_EQ(charts.GrfWnd->Axes[0].From, 300);
  EXPECT_EQ(charts.GrfWnd->Axes[0].To, 6000);
  // The flat Cp gets the minimum span of 10 above it.
  EXPECT_LE(charts.GrfWnd->Axes[1].From, 29);
  EXPECT_GE(charts.GrfWnd->Axes[1].To, 39);
  EXPECT_GE(before_plot, 1);

  // Down, every shown dataset fits the chart; up, the chart keeps its ranges.
  ClickRow(4);  // liquid water, 273.15 to 373.15 K
  EXPECT_EQ(charts.GrfWnd->Axes[0].From, 273);
  EXPECT_EQ(charts.GrfWnd->Axes[0].To, 374);
  window_->BtnGrfFit->trigger();
  EXPECT_FALSE(charts.GrfWnd->BtnGraFit->isChecked());
  // With the button down, Argon would have started the axis at 300; 273 shows that the ranges were
  // left alone.
  ClickRow(3);
  EXPECT_EQ(charts.GrfWnd->Axes[0].From, 273);
  window_->GrfWnd = nullptr;
}

TEST_F(DatabaseWindowTest, RecentFilesReopenThroughBothMenus) {
  TInfoDlg info;
  info.SetReopenMenu(window_->MnuReopen,
                     [this](const std::string& file_name) { window_->PopHstClick(file_name); });
  ASSERT_TRUE(window_->OpenDatabase(Q(Path("data/Other.tdb"))));
  // The third opening, counting the one in SetUp, but of only two different files, so two entries
  // may show.
  ASSERT_TRUE(window_->OpenDatabase(Q(DatabaseFile())));
  const QList<QAction*> last = window_->PopMnuLast->actions();
  // The menu has a fixed set of eight items and hides the unused ones; item 0 is the open file,
  // item 1 the one before it.
  ASSERT_EQ(last.size(), 8);
  EXPECT_TRUE(last[1]->isVisible());
  EXPECT_EQ(last[1]->text(), MenuCaption(Path("data/Other.tdb")));
  EXPECT_FALSE(last[2]->isVisible());
  last[1]->trigger();
  EXPECT_EQ(Table().FileName, Path("data/Other.tdb"));
  // Opening Other.tdb has moved it to the front, so item 1 is now Kelmor.tdb.
  window_->MnuReopen->actions()[1]->trigger();
  EXPECT_EQ(Table().FileName, DatabaseFile());
  ExpectMirror(Table().SGTable);
  // The callback holds this fixture and info ends with the test body, so the menu is detached
  // first.
  info.SetReopenMenu(nullptr, {});
}

}  // namespace
}  // namespace kelmor
