// Tavrix as a user drives it, on the fake office: start-up, the choosers, Calculation by
// key, Break, Empty Process, a new process, the "Thermodynamic System" window.
#include "processcalc/tavrix_program.h"

#include <gtest/gtest.h>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDropEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <QUrl>
#include <QWindow>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "common/chart/core/jpeg_codec.h"
#include "common/data/behaviour_of_system.h"
#include "common/data/database.h"
#include "common/data/testing/temporary_folder.h"
#include "common/data/text_tools.h"
#include "common/sheet/spreadsheet_session.h"
#include "common/sheet/testing/fake_spreadsheet_app.h"
#include "common/sheet/workbook_writer.h"
#include "common/ui/app_file_dialogs.h"
#include "common/ui/grid_view.h"
#include "common/ui/tdyn_oprt_wnd.h"
#include "common/ui/testing/program_start_checks.h"
#include "common/ui/testing/test_application.h"
#include "common/ui/user_dialogs.h"
#include "equilibrium/inverse_solver/l_solver.h"
#include "processcalc/workbook/process_sheets.h"

namespace kelmor {
namespace {

using Strings = std::vector<std::string>;

// The fixture puts the program on a fake office that the test and the program share, so a test
// sets cells before the start and reads results back from the same books. The order is
// Workbooks(), Start(), then ChooseBook(1) or the command-line arguments: Start() already fills
// the choosers from the open books. Sessions, dialogs and the message list are globals, so SetUp
// points them at this test and TearDown takes back what would otherwise refer to a destroyed
// fixture.
class TavrixProgramTest : public ::testing::Test {
 public:
  // TestApplication() comes first because Qt needs an application object before a widget is made.
  // The message list is cleared as several tests compare all its ids. The session and the writer
  // get factories on the same office_, so a workbook made through either turns up in
  // office_->Books.
  void SetUp() override {
    TestApplication();
    AplMsg().Clear();
    SheetSession() = SpreadsheetSession(FakeSpreadsheetFactory(office_));
    TableWorkbookWriter() = WorkbookWriter(FakeSpreadsheetFactory(office_));
    // Each question is recorded before answer_ is returned, so a test can both steer the reply and
    // check the wording. Inform records into the same list: an empty questions_ therefore means
    // that neither kind of box came up.
    Dialogs().Ask = [this](QWidget*, const QString&, const QString& text, bool) {
      questions_.push_back(text.toStdString());
      return answer_;
    };
    Dialogs().Inform = [this](QWidget*, const QString&, const QString& text, BoxKind) {
      questions_.push_back(text.toStdString());
    };
  }
  void TearDown() override {
    // The program goes first, while the dialogs and the office sessions it may still use when
    // closing are in place. The dialog lambdas capture this and must not outlive the fixture.
    program_.reset();
    ResetDialogs();
    AppOpenDialog() = open_dialog_;
    AppSaveDialog() = save_dialog_;
    SheetSession() = SpreadsheetSession();
    TableWorkbookWriter() = WorkbookWriter();
  }

  // "Notes.xls", then "Proc.xls" whose "System" burns hydrogen at 3000 K in "Gas".
  void Workbooks() {
    office_->Running = true;
    // The order of the books counts: "Notes.xls" is index 0 and "Proc.xls" index 1, which is why
    // the tests call ChooseBook(1).
    office_->AddBook("Notes.xls", "/w/Notes.xls", {"Sheet1"});
    office_->AddBook("Proc.xls", "/w/Proc.xls", {"Notes", "System", "Gas"});
    // The texts go down column 1 from row 1. The empty one keeps row 5 free so that "Count" lands
    // in row 6, beside the "4" put there below; a run is expected to raise it to 5.
    Column("System", 1, {"eql", "T [K]", "P [bar]", "Phases", "", "Count"});
    Put("System", 2, 2, "3000");
    Put("System", 3, 2, "1");
    Put("System", 4, 2, "Gas");
    Put("System", 6, 2, "4");
    // Substances stand in rows 2 to 7 and "EOT" in row 8, so row 4 is H2O wherever a test reads
    // it. Inputs are in column 2 and the run's outputs in column 3. The 2 mol of H2 and 1 mol of
    // O2 bring 4 mol of H and 2 mol of O.
    Column("Gas", 1, {"(g)", "H2", "O2", "H2O", "OH", "H", "O", "EOT"});
    Put("Gas", 2, 2, "2");
    Put("Gas", 3, 2, "1");
    Put("Notes", 1, 1, "notes");
  }
  // Gives the one-based sheet number the fake office expects, or 0 if no sheet has the name.
  // "Proc.xls" must have been added before, since the book is used without a check. The search is
  // repeated at each call, so sheets a test appends later are found too.
  int Sheet(const std::string& name) const {
    const FakeWorkbook* book = office_->FindBook("Proc.xls");
    for (size_t i = 0; i < book->Sheets.size(); ++i)
      if (book->Sheets[i].Name == name) return static_cast<int>(i) + 1;
    return 0;
  }
  void Put(const std::string& sheet, int row, int col, const std::string& text) {
    office_->Put("Proc.xls", Sheet(sheet), row, col, text);
  }
  void Column(const std::string& sheet, int col, const Strings& texts) {
    int row = 1;
    for (const std::string& text : texts) Put(sheet, row++, col, text);
  }
  std::string At(const std::string& sheet, int row, int col) const {
    return office_->Input("Proc.xls", Sheet(sheet), row, col);
  }

  void Start(const QStringList& arguments = {}) {
    // The new program is built before the assignment destroys an old one. A test that restarts
    // must therefore call program_.reset() first, or two programs would exist at once and the old
    // one would close after the new one had read its settings.
    program_ = std::make_unique<TavrixProgram>(arguments);
    main_ = program_->CalcStartWnd.get();
  }
  void ChooseBook(int index) {
    main_->CbxXls->setCurrentIndex(index);
    // In Qt, setCurrentIndex() does not send activated(), which is meant for a choice by the user,
    // so the helper sends it itself.
    emit main_->CbxXls->activated(index);
  }
  Strings Items(const QComboBox* box) const {
    Strings items;
    for (int i = 0; i < box->count(); ++i) items.push_back(box->itemText(i).toStdString());
    return items;
  }
  QAction* Action(QObject* window, const char* name) const {
    QAction* action = window->findChild<QAction*>(QString::fromLatin1(name));
    // An ASSERT cannot stand in a function that returns a value, so a missing action is reported
    // by name and the null pointer still goes back to the caller.
    EXPECT_NE(action, nullptr) << name;
    return action;
  }

  IsolatedHome home_;
  // Both original file dialogs are kept when the fixture is constructed, before a test can put its
  // own in their place; TearDown puts these back.
  const FileDialogFunction open_dialog_ = AppOpenDialog();
  const FileDialogFunction save_dialog_ = AppSaveDialog();
  std::shared_ptr<FakeOffice> office_ = std::make_shared<FakeOffice>();
  std::unique_ptr<TavrixProgram> program_;
  // Points into program_ without owning it: it is stale after program_.reset() until the next
  // Start().
  TCalcStartWnd* main_ = nullptr;
  Strings questions_;
  bool answer_ = true;
};

TEST_F(TavrixProgramTest, StartsWithTitleMainWindowAndMessageWindow) {
  Start();
  ExpectProgramDataLoaded("Tavrix", home_, true);
  ExpectProgramStarted("Kelmor Process Calculator for LibreOffice Calc", main_, "Kelmor Process Calculator",
                       program_->Shared->AplMsgWnd.get(), "Process Calculator - Messages");
  EXPECT_FALSE(program_->StartShowWnd->isVisible());
  EXPECT_TRUE(main_->CbxXls->count() == 0);

  // Nothing chosen: ' -x:  -c:  -s: ' names no workbook that could be opened.
  main_->BtnCalculateClick();
  // The ids are compared as a whole list, so an additional message fails the test just as a
  // missing one does.
  Strings ids;
  for (const MessageEntry& entry : AplMsg().Entries()) ids.push_back(entry.Id);
  EXPECT_EQ(ids, Strings{"E:432"});
}

// The small window has room for every command of its tool bar, Break and Close included.
TEST_F(TavrixProgramTest, TheOpenDialogListsOpenDocumentSpreadsheetsFirst) {
  Start();
  QString filter;
  AppOpenDialog() = [&](QWidget*, const FileDialogRequest& request) {
    filter = QtFileFilter(request.Filter);
    // An empty name is what a cancelled dialog returns, so no workbook is opened and the test
    // looks at the filter alone.
    return QString();
  };
  main_->MnuXlsOpenClick();
  const QStringList filters = filter.split(QStringLiteral(";;"));
  // The size is asserted because the next lines index the list; a shorter one would end in a crash
  // instead of a failed test.
  ASSERT_GE(filters.size(), 2);
  EXPECT_EQ(filters[0], "Spreadsheets (*.ods *.xlsx *.xls)");
  EXPECT_TRUE(filters[1].contains("(*.ods)")) << filter.toStdString();
  EXPECT_TRUE(filter.contains("(*.xlsx)") && filter.contains("(*.xls)")) << filter.toStdString();
}

TEST_F(TavrixProgramTest, EveryToolButtonShowsAtTheDefaultSize) {
  Start();
  // The layout is settled once the window is on the screen. A Qt tool bar hides the buttons it has
  // no room for behind its extension button, so isVisible() below tells whether each one fits.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(main_));
  QToolBar* bar = main_->findChild<QToolBar*>();
  ASSERT_NE(bar, nullptr);
  for (QAction* command : bar->actions()) {
    QWidget* button = bar->widgetForAction(command);
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->isVisible()) << button->objectName().toStdString();
  }
}

TEST_F(TavrixProgramTest, ChoosersFollowTheOfficeAndCtrlCCalculatesTheChosenSheet) {
  Workbooks();
  Start();
  EXPECT_EQ(Items(main_->CbxXls), (Strings{"Notes.xls", "Proc.xls"}));
  // Before a choice the first book is current, so its single sheet is listed.
  EXPECT_EQ(Items(main_->CbxCond), Strings{"Sheet1"});

  ChooseBook(1);
  EXPECT_EQ(Items(main_->CbxCond), (Strings{"Notes", "System", "Gas"}));
  // "System" is picked although "Notes" comes first in the book, so the user need not choose the
  // condition sheet by hand.
  EXPECT_EQ(main_->CbxCond->currentText(), "System");
  EXPECT_EQ(main_->StatusPanels[1]->text(), "thermodynamic system");
  EXPECT_EQ(main_->windowTitle(), "Kelmor Process Calculator [Proc.xls]");

  // The key goes to the combo box, not to the window: the shortcut must also work while a child
  // has the focus.
  QTest::keyClick(main_->CbxXls, Qt::Key_C, Qt::ControlModifier);
  EXPECT_TRUE(program_->Calc.CalcSuccess) << program_->Calc.BreakReason;
  EXPECT_EQ(At("System", 2, 3), "3000");
  EXPECT_FALSE(At("Gas", 4, 3).empty());  // H2O out
  // The count was put in as "4", so this one run raised it by one.
  EXPECT_EQ(At("System", 6, 2), "5");
  // A window run marks nothing, saves nothing, quits nothing.
  EXPECT_EQ(At("System", 1, 2), "");
  EXPECT_TRUE(office_->Accesses("SaveWorkbook").empty());
  EXPECT_EQ(office_->QuitCount, 0);
  EXPECT_EQ(main_->StatusPanels[0]->text(), "System: Calculation success");
  EXPECT_FALSE(program_->Loop.Busy);

  // The system window shows the phase sheet, the Lagrange window the element potentials.
  TEqlCalcWnd& system = *program_->EqlCalcWnd;
  EXPECT_TRUE(system.Pages->isTabVisible(0));
  EXPECT_FALSE(system.Pages->isTabVisible(2));
  EXPECT_EQ(system.Pages->tabText(0), "Gas");
  // Two ways of counting meet here: Grids[1] belongs to the page with index 0. Cell() takes the
  // column before the row, the reverse of Put() and At(), so Cell(0, 1) is the first substance
  // below the heading.
  EXPECT_EQ(system.Grids[1]->Grid().Cell(0, 1), "H2 (g)");
  EXPECT_EQ(program_->LSolverWnd->windowTitle(), "Lagrange");
  EXPECT_EQ(LSolver().SGLge.Cell(0, 1), "Lagrange Coef.");
  // Collected in a set because the order of the elements does not matter, just that both are
  // there.
  const std::set<std::string> symbols = {LSolver().SGLge.Cell(1, 0), LSolver().SGLge.Cell(2, 0)};
  EXPECT_EQ(symbols, (std::set<std::string>{"H", "O"}));

  main_->MnuBreak1Click();
  EXPECT_EQ(main_->StatusPanels[0]->text(), "stop ok");

  // "process" passes the window's check, but the run refuses it.
  Put("Notes", 1, 1, "process");
  main_->CbxCond->setCurrentIndex(0);
  // Calling the check directly shows that it gives 0 for this sheet, so the message found below
  // comes from the run itself.
  EXPECT_EQ(CheckConditionSheet(SheetSession(), "Notes"), 0);
  main_->BtnCalculateClick();
  Strings ids;
  for (const MessageEntry& entry : AplMsg().Entries()) ids.push_back(entry.Id);
  EXPECT_EQ(ids, Strings{"E:492"});  // the list was cleared first
}

TEST_F(TavrixProgramTest, EmptyProcessThenANewProcessThatCalculatesAtOnce) {
  Workbooks();
  Start();
  ChooseBook(1);
  main_->BtnCalculateClick();
  // Without outputs to begin with, the empty cells expected after the clearing would prove
  // nothing.
  ASSERT_FALSE(At("Gas", 2, 3).empty());
  main_->BtnEmptyClick();
  EXPECT_EQ(questions_, Strings{"Clear outputs in the sheets: [Gas]"});
  EXPECT_EQ(At("Gas", 2, 3), "");
  EXPECT_EQ(At("System", 6, 2), "0");

  // The recorder keeps adding, so the question about clearing must go before the next list is
  // compared.
  questions_.clear();
  QTest::keyClick(main_, Qt::Key_N, Qt::ControlModifier);
  EXPECT_EQ(questions_, Strings{"Create new process in LibreOffice Calc ?"});
  // Two books from Workbooks() and the new one make three; its zero-based index 2 is then also the
  // chosen one, so Calculate can follow without another choice.
  ASSERT_EQ(office_->Books.size(), 3u);
  EXPECT_EQ(main_->CbxXls->currentIndex(), 2);
  EXPECT_EQ(main_->CbxCond->currentText(), "System");
  main_->BtnCalculateClick();
  EXPECT_TRUE(program_->Calc.CalcSuccess) << program_->Calc.BreakReason;
  // The name of the new book is not fixed by the test, so it is taken from the list. Row 2, column
  // 3 is the temperature the run writes beside its input.
  EXPECT_EQ(office_->Input(office_->Books[2].Name, 1, 2, 3), "300");
}

TEST_F(TavrixProgramTest, TheThermodynamicSystemWindowEditsAndCalculatesTheSystem) {
  Workbooks();
  Start();
  ChooseBook(1);
  main_->BtnCalculateClick();
  TEqlCalcWnd& system = *program_->EqlCalcWnd;
  StringGrid& grid = system.Grids[1]->Grid();
  // One heading row and the six substances of "Gas" make seven; the row numbers used below rest on
  // this.
  ASSERT_EQ(grid.RowCount(), 7);

  // The popup is prepared for phase 1 before an entry is clicked, as it would be for a user. The
  // unit chosen must then show in two places, the column heading and the phase's slot.
  system.PMPhasePopup(1);
  EXPECT_EQ(system.SortItems[0]->text(), "In [mol]");
  system.PopDiminClick(7);
  EXPECT_EQ(grid.Cell(1, 0), "In [Nm3]");
  EXPECT_EQ(program_->Calc.Slots[1].InputUnit, auNormalCubicMetre);
  system.PopDiminClick(0);

  // Rows 5 to 6 (H and O) leave the system after one question.
  system.Grids[1]->SetSelection(GridRect{1, 5, 3, 6});
  system.Remove1Click();
  EXPECT_EQ(questions_, Strings{"Remove from system  H (g)  .. O (g) ?"});
  // Seven rows less H and O leave five. OH stays in row 4 because the removed rows lay below it.
  EXPECT_EQ(grid.RowCount(), 5);
  EXPECT_EQ(grid.Cell(0, 4), "OH (g)");

  // The command is a switch: the first click frees the fixed column, the second fixes it again.
  system.FixCol1Click();
  EXPECT_EQ(system.Grids[1]->Options().FixedCols, 0);
  system.FixCol1Click();
  EXPECT_EQ(system.Grids[1]->Options().FixedCols, 1);

  // The window's own calculation of the edited system; the workbook stays as it was.
  office_->ClearLog();
  QTest::mouseClick(system.BtnCalc, Qt::LeftButton);
  EXPECT_TRUE(program_->Calc.CalcSuccess) << program_->Calc.BreakReason;
  // The sheet still lists six substances. Four in the kernel show that the grid as edited was
  // solved, not the sheet read again.
  EXPECT_EQ(EqlKernel().SubstanceCount(), 4);
  EXPECT_TRUE(office_->Accesses("SetCell").empty());

  // Saved as an equilibrium document, proposed beside the workbook; Brantel not started.
  TemporaryFolder folder;
  QString proposed;
  AppSaveDialog() = [&](QWidget*, const FileDialogRequest& request) {
    proposed = request.FileName;
    // The name is returned without an extension; the checks below expect ".eql" to be added to it.
    return QString::fromStdString(folder.File("run1"));
  };
  // The answer No declines the offer to open the saved file, so no other program is started from
  // the test.
  answer_ = false;
  questions_.clear();
  system.MnuSaveAsEqlClick();
  // The proposal is built from the workbook path and the condition sheet: "/w/Proc.xls" and
  // "System" give "/w/Proc.System.eql".
  EXPECT_EQ(proposed, "/w/Proc.System.eql");
  EXPECT_TRUE(std::filesystem::exists(folder.File("run1.eql")));
  EXPECT_EQ(system.DocumentPath, folder.File("run1.eql"));
  EXPECT_EQ(questions_, Strings{"Open run1.eql\n using Equilibrium now ?"});

  // The system into a new workbook from the main window.
  main_->MnuExportTherSys(1);
  ASSERT_EQ(office_->Books.size(), 3u);
  EXPECT_EQ(office_->Books[2].Sheets[1].Name, "Gas");
}

// The fluid model decides the results, so both windows say which one: the main window
// the one the next run takes, the system window the one of the results it shows. A
// constant-volume run shows the pressure it found beside the volume.
TEST_F(TavrixProgramTest, TheStatusBarsShowTheFluidModelAndTheInputBarThePressureFound) {
  Workbooks();
  // The label in column 1 decides what the number beside it means: row 3 now gives a volume of 1
  // m³ where it gave a pressure of 1 bar.
  Put("System", 3, 1, "V [m3]");
  Put("System", 3, 2, "1");
  Start();
  TEqlCalcWnd& system = *program_->EqlCalcWnd;
  EXPECT_EQ(main_->StatusPanels[2]->text(), QString::fromUtf8(FluidModelText(FluidModel)));
  // No run has been made, so there are no results whose model could be named. After the run below
  // this panel shows the model too.
  EXPECT_EQ(system.StatusPanels[4]->text(), "");
  program_->Shared->TDynOprtWnd->SetItemIndex(fmIdealGas);
  EXPECT_EQ(main_->StatusPanels[2]->text(), "Ideal Gas - Clapeyron, 1834");

  ChooseBook(1);
  main_->BtnCalculateClick();
  ASSERT_TRUE(program_->Calc.CalcSuccess) << program_->Calc.BreakReason;
  EXPECT_EQ(system.StatusPanels[4]->text(), "Ideal Gas - Clapeyron, 1834");
  // 2 H2 + O2 in 1 m³ at 3000 K: the gas's amount makes its pressure.
  double n = 0;  // [mol]
  // Column 2 of the grid holds the amounts after the run, rows 1 to 6 the six substances; their
  // sum is the n of the gas law.
  for (int row = 1; row <= 6; ++row) n += TextToFloat(system.Grids[1]->Grid().Cell(2, row));
  const std::string note = system.LabelPVNote->text().toStdString();
  // rfind() from position 0 finds the text at the very start or not at all, so this tests the
  // beginning of the note. "P found: " is 9 characters long, hence the number starts at position 9
  // and ends before " bar".
  ASSERT_EQ(note.rfind("P found: ", 0), 0u) << note;
  const double p = TextToFloat(note.substr(9, note.find(" bar") - 9));
  // p = nRT/V with V = 1 m³, divided by 1e5 to turn Pa into bar: one mol at 3000 K makes about
  // 0.249 bar. The tolerance is relative, one part in a million.
  EXPECT_NEAR(p, n * kDefaultGasConstant * 3000 / 1e5, 1e-6 * p);
  // The fluid model is a global that TearDown does not restore, so the default is set again for
  // the tests that follow.
  TDynOprt().SetFluidModel(kDefaultFluidModel);
}

TEST_F(TavrixProgramTest, AnUnattendedRunEndsAfterItsCountdownNotDuringIt) {
  Workbooks();
  // With these arguments the calculation runs inside Start(): the results are in the sheets when
  // it returns.
  Start({"-x:/w/Proc.xls", "-c:System", "-t:3"});
  EXPECT_FALSE(main_->isVisible());
  EXPECT_EQ(program_->StartShowWnd->Label0->text(), "Proc.xls");
  // An unattended run marks its outcome in the cell beside "eql", which a run from the window
  // leaves empty.
  EXPECT_EQ(At("System", 1, 2), "success");
  EXPECT_EQ(main_->ExitStatus, 0);
  // Armed only now: the status texts of the run set countdowns that ended nothing.
  EXPECT_TRUE(main_->ForcedShutdown);
  EXPECT_FALSE(main_->Ending());
  // The ticks are made by hand instead of waiting for them. With -t:3 the first two must leave the
  // program running and the third ends it.
  main_->Timer1Timer();
  main_->Timer1Timer();
  EXPECT_FALSE(main_->Ending());
  main_->Timer1Timer();
  EXPECT_TRUE(main_->Ending());
  EXPECT_FALSE(program_->StartShowWnd->isVisible());
}

TEST_F(TavrixProgramTest, AnUnattendedFailureEndsAtOnceWithItsStatusAndNoBox) {
  Workbooks();
  // Replaces O2 in A3 by a name without a dataset, which makes the run fail.
  Put("Gas", 3, 1, "Xyz");
  // No -t here; the failure is expected to end the program without one tick of the timer.
  Start({"-x:/w/Proc.xls", "-c:System"});
  EXPECT_TRUE(main_->Ending());
  EXPECT_EQ(main_->ExitStatus, 1);
  EXPECT_EQ(At("System", 1, 2), "error");
  EXPECT_TRUE(questions_.empty());  // the boxes of the run answer themselves
  // answer_ is still true, yet the reply is false and nothing is recorded: the fixture's dialog
  // functions are no longer the ones in use.
  EXPECT_FALSE(Dialogs().Ask(nullptr, "Q", "asked?", false));
  EXPECT_FALSE(Dialogs().AskOkCancel(nullptr, "Q", "go on?"));
  EXPECT_TRUE(questions_.empty());
}

// An unattended run calculates with the fluid model the user saved. Water vapour over
// liquid water at 25 °C in one mol of nitrogen: as ideal gases the vapour stands at
// p = exp(-(G(H2O,g) - G(H2O,l)) / RT) = 0.0316726 bar (the database's data with its
// R = 8.3143 J/(mol K)), so p / (1 - p) = 0.0327086 mol of it; the real-gas default gives
// more.
TEST_F(TavrixProgramTest, AnUnattendedRunUsesTheFluidModelOfTheUserSettings) {
  office_->Running = true;
  office_->AddBook("Proc.xls", "/w/Proc.xls", {"System", "Gas", "Water"});
  Column("System", 1, {"eql", "T [K]", "P [bar]", "Phases"});
  Put("System", 2, 2, "298.15");
  Put("System", 3, 2, "1");
  Put("System", 4, 2, "Gas");
  // The phases stand side by side in row 4, one column each, so this system has a gas and a
  // liquid.
  Put("System", 4, 3, "Water");
  Column("Gas", 1, {"(g)", "N2", "H2O", "EOT"});
  // No vapour is put in, just 1 mol of nitrogen here and 1 mol of liquid water below. About 0.033
  // mol evaporates, so liquid remains and the vapour pressure is fixed by the equilibrium of the
  // two phases.
  Put("Gas", 2, 2, "1");
  Column("Water", 1, {"(l)", "H2O", "EOT"});
  Put("Water", 2, 2, "1");
  struct Case {
    TFluidModel saved;
    // The two ranges do not overlap: the ideal gas ends at 0.0327096 mol and the real gas begins
    // at 0.0328. A run with the wrong model therefore cannot pass.
    double low, high;  // of the water vapour [mol]
  };
  for (const Case& c : {Case{fmIdealGas, 0.0327086 - 1e-6, 0.0327086 + 1e-6},
                        Case{fmGeneralizedRK, 0.0328, 0.034}}) {
    SCOPED_TRACE(FluidModelText(c.saved));
    Start();
    TDynOprt().SetFluidModel(c.saved);
    ASSERT_TRUE(main_->MnuSaveSettingsClick());
    program_.reset();
    // The global is set to the other model after the program has gone. If the next start did not
    // read the saved setting, the run would use this one and fail.
    TDynOprt().SetFluidModel(c.saved == fmIdealGas ? fmGeneralizedRK : fmIdealGas);

    Start({"-x:/w/Proc.xls", "-c:System"});
    EXPECT_EQ(At("System", 1, 2), "success");
    EXPECT_EQ(FluidModel, c.saved);
    const double vapour = TextToFloat(At("Gas", 3, 3));
    EXPECT_GE(vapour, c.low);
    EXPECT_LE(vapour, c.high);
    program_.reset();
  }
  TDynOprt().SetFluidModel(kDefaultFluidModel);
}

TEST_F(TavrixProgramTest, SaveNowThenARestartRestoresTheSettings) {
  Workbooks();
  Start();
  // Position, filter and check mark are changed before the save, so that restored values can be
  // told from those of a fresh start.
  main_->move(40, 50);
  AplMsg().Filter = mlDetail;
  main_->MnuSaveByExit->setChecked(false);
  ASSERT_TRUE(main_->MnuSaveSettingsClick());
  program_.reset();
  // The filter is a global and would survive the restart by itself; another value here shows that
  // mlDetail comes from the saved settings.
  AplMsg().Filter = mlInformation;

  Start();
  EXPECT_EQ(AplMsg().Filter, mlDetail);
  EXPECT_FALSE(main_->MnuSaveByExit->isChecked());
  EXPECT_EQ(main_->pos(), QPoint(40, 50));
  // T and P are the user's to put into the file; without them the defaults.
  EXPECT_EQ(program_->Calc.EditTsys, "350");
  EXPECT_EQ(program_->Calc.EditPVsys, "1");
  AplMsg().Filter = mlInformation;
}

TEST_F(TavrixProgramTest, AnInverseSheetRunsFromTheMainWindow) {
  // H2O and H2 measured at 3000 K: the O potential follows, and O2 with it.
  Workbooks();
  // One text changes just A1, from "eql" to "zvr"; the temperature, phases and count of the sheet
  // stay.
  Column("System", 1, {"zvr"});
  // Column 5 takes the measured values, 0.2 for H2 and 0.5 for H2O, and column 11 a mark for each.
  // O2 in row 3 gets neither: its value has to come out of the fit.
  Put("Gas", 2, 5, "0.2");
  Put("Gas", 2, 11, "1");
  Put("Gas", 4, 5, "0.5");
  Put("Gas", 4, 11, "x");
  Start();
  ChooseBook(1);
  main_->BtnCalculateClick();
  EXPECT_TRUE(program_->Calc.CalcSuccess);
  EXPECT_EQ(At("Gas", 1, 12), "f(c)");
  // The fit must give back what was measured. For O2 there is no value to compare with, so it is
  // just expected to be positive.
  EXPECT_NEAR(TextToFloat(At("Gas", 2, 12)), 0.2, 1e-8);
  EXPECT_NEAR(TextToFloat(At("Gas", 4, 12)), 0.5, 1e-8);
  EXPECT_GT(TextToFloat(At("Gas", 3, 12)), 0);
  EXPECT_EQ(At("System", 7, 3), "1");
  // The System Matrix window shows the fit.
  EXPECT_EQ(LSolver().SGLge.Cell(0, 1), "H2");
  // It is the window titled "Lagrange" after an equilibrium run; the kind of run decides its title
  // and what the grid holds.
  EXPECT_EQ(program_->LSolverWnd->windowTitle(), "System Matrix");

  // A name without dataset asks; No leaves the sheets as they were.
  Put("Gas", 3, 1, "Xyz");
  answer_ = false;
  office_->ClearLog();
  main_->BtnCalculateClick();
  EXPECT_FALSE(program_->Calc.CalcSuccess);
  // The question names the cell, A3, and joins the name there with the "(g)" from the top of the
  // phase sheet.
  EXPECT_EQ(questions_, Strings{"[Gas][A3]: Xyz (g) does not exist in the database !"});
  EXPECT_TRUE(office_->Accesses("SetCell").empty());
}

TEST_F(TavrixProgramTest, StateFunctionColumnsFromTheMainWindow) {
  Workbooks();
  Start();
  ChooseBook(1);
  Action(main_, "MnuStateFunctions")->trigger();
  TSetStFnDlg& dialog = *program_->SetStFnDlg;
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(dialog.windowTitle(), "State Functions and Properties");
  EXPECT_EQ(Items(dialog.CbxC).front(), " I");
  EXPECT_EQ(Items(dialog.CbxC).back(), " Z");

  // The unit list depends on the function: this one has two units and starts on the second, while
  // "Description" has none and leaves the chooser empty and disabled.
  dialog.CbxF->setCurrentIndex(2);
  EXPECT_EQ(Items(dialog.CbxDim), (Strings{"[kJ/mol]", "[kJ/kg]"}));
  EXPECT_EQ(dialog.CbxDim->currentIndex(), 1);
  dialog.CbxF->setCurrentIndex(10);
  EXPECT_EQ(dialog.CbxF->currentText(), "Description");
  EXPECT_EQ(dialog.CbxDim->count(), 0);
  EXPECT_FALSE(dialog.CbxDim->isEnabled());

  // Cp of hydrogen at 3000 K: 37.09 J/(mol K) (JANAF).
  dialog.CbxF->setCurrentIndex(1);
  dialog.CbxDim->setCurrentIndex(0);
  dialog.CbxC->setCurrentIndex(2);
  // No calculation has been run in this test: the column is filled from the sheet's temperature
  // and substances alone.
  QTest::mouseClick(dialog.BtnSet, Qt::LeftButton);
  EXPECT_EQ(At("Gas", 1, 11), "Cp [J/mol K] (3000[K])");
  EXPECT_NEAR(TextToFloat(At("Gas", 2, 11)), 37.09, 0.1);
  EXPECT_FALSE(program_->Loop.Busy);

  // The chosen sheet is no condition sheet: nothing read, nothing written.
  main_->CbxCond->setCurrentIndex(0);
  office_->ClearLog();
  // Cleared so that the first entry below is the one this click makes.
  AplMsg().Clear();
  QTest::mouseClick(dialog.BtnSet, Qt::LeftButton);
  EXPECT_TRUE(office_->Accesses("SetCell").empty());
  EXPECT_EQ(AplMsg().Entries().at(0).Id, "E:878");
}

TEST_F(TavrixProgramTest, ElementBalanceFromTheMainWindow) {
  Workbooks();
  Start();
  ChooseBook(1);
  // The balance compares what goes in with what comes out, so the outputs must exist before it is
  // asked for.
  main_->BtnCalculateClick();
  ASSERT_TRUE(program_->Calc.CalcSuccess);
  ElementSelection& selection = program_->ElementsDlg->Selection();
  selection.SelectedFlags = {};
  // The flags are indexed by atomic number, 1 for H and 8 for O, and the dialog then offers these
  // two.
  selection.SelectedFlags[1] = selection.SelectedFlags[8] = 1;
  Action(main_, "MnuElementBalance")->trigger();
  TXelBalDlg& dialog = *program_->XelBalDlg;
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(Items(dialog.CBE), (Strings{"H", "O"}));
  EXPECT_TRUE(dialog.CbxCompact->isChecked());

  // 2 mol of H2 in, as much hydrogen out in whatever form; compact, then full.
  for (bool compact : {true, false}) {
    SCOPED_TRACE(compact ? "compact" : "full");
    dialog.CbxCompact->setChecked(compact);
    dialog.CBE->setCurrentIndex(0);
    // Counted anew in each round, since each balance adds a workbook; the new one is then the last
    // of the list.
    const size_t books = office_->Books.size();
    QTest::mouseClick(dialog.BtnBalance, Qt::LeftButton);
    ASSERT_EQ(office_->Books.size(), books + 1);
    const FakeWorkbook& balance = office_->Books.back();
    EXPECT_EQ(balance.Sheets.size(), compact ? 1u : 2u);
    EXPECT_EQ(balance.Sheets[0].Name, "H.System");
    EXPECT_EQ(office_->Value(balance.Name, 1, 3, 3), "SUM");
    // 2 mol of H2 hold 4 mol of H. The amount put in is exact up to rounding, the amount out comes
    // from an iterative solution and gets a wider tolerance.
    EXPECT_NEAR(TextToFloat(office_->Value(balance.Name, 1, 3, 4)), 4, 1e-9);
    EXPECT_NEAR(TextToFloat(office_->Value(balance.Name, 1, 3, 5)), 4, 1e-5);
    EXPECT_FALSE(dialog.isVisible());
  }
}

TEST_F(TavrixProgramTest, CompoundsOfThePhaseSheetsFromTheMainWindow) {
  Workbooks();
  // CH4 makes "Notes" look like a phase sheet, but "System" does not name it as a phase. If it
  // were counted, carbon would appear among the elements selected below.
  Column("Notes", 1, {"(g)", "CH4", "EOT"});
  Start();
  ChooseBook(1);
  ASSERT_EQ(main_->CbxCond->currentText(), "System");
  EXPECT_TRUE(main_->MnuCompounds->isEnabled());
  EXPECT_EQ(main_->MnuCompounds->title(), "Compounds of ->");
  EXPECT_EQ(main_->MnuCompounds->actions().at(0)->text(), "Gas");

  // Elements first: none is selected, so those of the phase sheets are.
  ElementSelection& selection = program_->ElementsDlg->Selection();
  selection.SelectedFlags = {};
  Action(main_, "MnuElements")->trigger();
  std::vector<int> selected;
  for (int i = 0; i < 20; ++i)
    if (selection.SelectedFlags[static_cast<size_t>(i)] == 1) selected.push_back(i);
  EXPECT_EQ(selected, (std::vector<int>{1, 8}));  // H and O of "Gas"; "Notes" is no phase of it
  EXPECT_TRUE(program_->ElementsDlg->isVisible());

  // The dialog on "Gas": one more compound chosen goes above "EOT".
  std::string chosen;
  // The hook takes the place of the modal loop, which would wait for a user. It runs inside the
  // trigger() below, works the dialog and returns 1, the value of an accepted QDialog.
  program_->SheetCompounds->ExecDialog = [&](QDialog&) {
    TCompoundsDlg& dialog = *program_->CompoundsDlg;
    EXPECT_EQ(dialog.EditName->text(), "Gas");
    EXPECT_TRUE(dialog.EditName->isReadOnly());
    CompoundSelection& compounds = dialog.Compounds;
    // The six substances already in "Gas" are selected when the dialog opens.
    EXPECT_EQ(compounds.Lists[CompoundSelection::SelectionList].size(), 6u);
    // The caption is read before MoveRow(), since the row leaves the source list with the move.
    chosen = compounds.Lists[CompoundSelection::SourceList].at(0).Caption;
    compounds.MoveRow(CompoundSelection::SourceList, 0);
    dialog.ButtonOkClick();
    return 1;
  };
  main_->MnuCompounds->actions().at(0)->trigger();
  // A name here also proves that the hook ran; otherwise the checks of the sheet would compare
  // with nothing.
  ASSERT_FALSE(chosen.empty());
  // "EOT" stood in row 8; the new compound takes that row and the end mark moves down to row 9.
  EXPECT_EQ(At("Gas", 8, 1), chosen);
  EXPECT_EQ(At("Gas", 9, 1), "EOT");

  // On the phase sheet "Gas", its compounds go into the other phase sheet.
  main_->CbxCond->setCurrentIndex(2);
  emit main_->CbxCond->activated(2);
  EXPECT_FALSE(main_->MnuCompounds->isEnabled());
  // The menu is not opened on the screen, so the signal that it is about to show is sent by hand
  // before its entries are looked at.
  emit qobject_cast<QMenu*>(main_->MnuCompounds->parent())->aboutToShow();
  EXPECT_EQ(main_->MnuExportCompounds->title(), "Insert [Gas] substances to");
  QAction* notes = main_->MnuExportCompounds->actions().at(0);
  EXPECT_EQ(notes->text(), "Notes");
  EXPECT_TRUE(notes->isVisible());
  EXPECT_FALSE(main_->MnuExportCompounds->actions().at(1)->isVisible());  // the source
  notes->trigger();
  EXPECT_EQ(At("Notes", 2, 1), "CH4");
  Strings names;
  // Reading starts below CH4 and ends at the first empty cell; the limit of 20 rows stops the loop
  // if the column had no end.
  for (int row = 3; !At("Notes", row, 1).empty() && row < 20; ++row)
    names.push_back(At("Notes", row, 1));
  ASSERT_FALSE(names.empty());
  EXPECT_EQ(names.back(), "EOT");
  // In "Gas" the cell reads "H2O", but the inserted name carries its state, as the target may list
  // substances in another form.
  EXPECT_NE(std::find(names.begin(), names.end(), "H2O (g)"), names.end());
}

TEST_F(TavrixProgramTest, TheVisualisationShowsTheRunOnItsPicture) {
  // A 64 x 48 JPEG background and field 5 with the water of the run.
  TemporaryFolder folder;
  RgbImage image(64, 48);
  folder.Put("plant.jpg", EncodeJpeg(image));
  Workbooks();
  // The sheet is appended to the book directly and must be there before Column(), because Sheet()
  // gives 0 for an unknown name.
  office_->FindBook("Proc.xls")->Sheets.push_back({"Visual", {}});
  Column("Visual", 1, {"visual", "I", "5", "EOT"});
  Put("Visual", 2, 2, folder.File("plant.jpg"));
  // Columns 5 to 8 are left, top, width and height, so 20, 30, 120 and 22 become the field's
  // rectangle. The "5" in column 1 of this row makes it Edits[5], and the formula points at the
  // water output in "Gas".
  for (const auto& [col, text] : std::vector<std::pair<int, std::string>>{{2, "H2O"},
                                                                          {3, "=Gas!C4"},
                                                                          {4, "[Ctrl] water"},
                                                                          {5, "20"},
                                                                          {6, "30"},
                                                                          {7, "120"},
                                                                          {8, "22"},
                                                                          {9, "x"}})
    Put("Visual", 3, col, text);
  // The condition sheet names the visualisation sheet here, which ties the picture to the chosen
  // system.
  Put("System", 9, 2, "Visual");
  Start();
  ChooseBook(1);
  QTest::keyClick(main_, Qt::Key_V, Qt::ControlModifier);
  TPresViewWnd& window = *program_->PresViewWnd;
  ASSERT_TRUE(window.isVisible());
  EXPECT_EQ(window.windowTitle(), "Visualisation [Proc.xls]");
  EXPECT_EQ(window.ImageBG->pixmap().size(), QSize(64, 48));
  QLineEdit* field = window.Edits[5];
  ASSERT_NE(field, nullptr);
  EXPECT_TRUE(field->isVisible());
  EXPECT_EQ(field->geometry(), QRect(20, 30, 120, 22));
  EXPECT_TRUE(field->text().startsWith("H2O "));

  // The run's water appears in the field; the place stays.
  main_->BtnCalculateClick();
  ASSERT_TRUE(program_->Calc.CalcSuccess);
  // C4 in the formula is row 4, column 3 of "Gas", so the field must show the same text as that
  // cell.
  EXPECT_EQ(field->text().toStdString(), "H2O " + At("Gas", 4, 3));
  EXPECT_NE(At("Gas", 4, 3), "");

  // Moved and sized by keys, the place saved into the sheet.
  QTest::keyClick(field, Qt::Key_Right, Qt::ControlModifier);
  QTest::keyClick(field, Qt::Key_Down, Qt::AltModifier);
  // One pixel for each key: Ctrl+Right moves the left edge from 20 to 21, Alt+Down makes the
  // height 23 instead of 22.
  EXPECT_EQ(field->geometry(), QRect(21, 30, 120, 23));
  // The keys change the field on the screen; this command carries its place into the sheet.
  Action(&window, "MnuSavPos")->trigger();
  EXPECT_EQ(
      (Strings{At("Visual", 3, 5), At("Visual", 3, 6), At("Visual", 3, 7), At("Visual", 3, 8)}),
      (Strings{"21", "30", "120", "23"}));

  // A value typed after "=" goes into the sheet with Ctrl+Enter.
  field->setText("H2O = 0.5");
  QTest::keyClick(field, Qt::Key_Return, Qt::ControlModifier);
  // What follows "=" is taken as typed, with its leading space, and replaces the formula in the
  // cell.
  EXPECT_EQ(At("Visual", 3, 3), " 0.5");
  EXPECT_EQ(window.StatusPanels[3]->text(), " 0.5 entered");
}

TEST_F(TavrixProgramTest, APictureDroppedOnTheVisualisationBecomesItsBackground) {
  // The sheet's background is 64 x 48; the dropped one 32 x 16.
  TemporaryFolder folder;
  folder.Put("plant.jpg", EncodeJpeg(RgbImage(64, 48)));
  folder.Put("wide.jpg", EncodeJpeg(RgbImage(32, 16)));
  folder.Put("notes.txt", "no picture");
  // The bytes begin as a JPEG does and then stop, so the decoding fails, not the recognition by
  // name. The length of 12 is four marker bytes and eight characters of text.
  folder.Put("broken.jpg", std::string("\xff\xd8\xff\xe0 cut off", 12));
  Workbooks();
  office_->FindBook("Proc.xls")->Sheets.push_back({"Visual", {}});
  Column("Visual", 1, {"visual", "I", "1", "EOT"});
  Put("Visual", 2, 2, folder.File("plant.jpg"));
  Put("Visual", 3, 2, "T");
  Start();
  ChooseBook(1);
  QTest::keyClick(main_, Qt::Key_V, Qt::ControlModifier);
  TPresViewWnd& window = *program_->PresViewWnd;
  QLineEdit* field = window.Edits[1];
  ASSERT_TRUE(field->isVisible());
  ASSERT_EQ(window.ImageBG->pixmap().size(), QSize(64, 48));
  const QString text = field->text();

  // Dropped on field 1 as a file manager does: the first file that is a picture wins,
  // the others are reported; the field keeps its text.
  auto drop = [&window](QPoint at, const Strings& paths) {
    QMimeData mime;
    QList<QUrl> urls;
    for (const std::string& path : paths) urls << QUrl::fromLocalFile(QString::fromStdString(path));
    mime.setUrls(urls);
    QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window.windowHandle(), &enter);
    QDropEvent dropped(QPointF(at), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window.windowHandle(), &dropped);
    return dropped.isAccepted();
  };
  // The events carry window coordinates, so a point inside the field has to be mapped to the
  // window first. A line edit accepts drops of text by itself, which is why the field's text is
  // compared afterwards.
  const QPoint on_field = field->mapTo(&window, QPoint(3, 3));
  AplMsg().Clear();
  ASSERT_TRUE(drop(on_field, {folder.File("notes.txt"), folder.File("wide.jpg")}));
  EXPECT_EQ(window.ImageBG->pixmap().size(), QSize(32, 16));
  EXPECT_EQ(field->text(), text);
  EXPECT_TRUE(AplMsg().Contains(folder.File("notes.txt") +
                                ":the visual image file can not be opened/found "));
  EXPECT_EQ(window.StatusPanels[3]->text().toStdString(), folder.File("wide.jpg"));

  // It stays while fields move; a broken picture changes nothing and says so.
  QTest::keyClick(field, Qt::Key_Right, Qt::ControlModifier);
  EXPECT_EQ(window.ImageBG->pixmap().size(), QSize(32, 16));
  // This point lies away from the field, and the drop is accepted although its picture cannot be
  // read; the failure shows in the status panel instead.
  ASSERT_TRUE(drop(QPoint(300, 300), {folder.File("broken.jpg")}));
  EXPECT_EQ(window.ImageBG->pixmap().size(), QSize(32, 16));
  EXPECT_EQ(window.StatusPanels[3]->text().toStdString(),
            folder.File("broken.jpg") + ":the visual image file can not be opened/found ");

  // The next update shows the sheet's picture again.
  Action(&window, "MnuUpdate")->trigger();
  EXPECT_EQ(window.ImageBG->pixmap().size(), QSize(64, 48));
}

TEST_F(TavrixProgramTest, TheVisualisationKeepsItsPlaceInTheUserSettings) {
  Start();
  TPresViewWnd* window = program_->PresViewWnd.get();
  QTest::keyClick(main_, Qt::Key_V, Qt::ControlModifier);
  ASSERT_TRUE(window->isVisible());
  window->move(30, 40);
  window->resize(500, 300);
  // Closed and opened again within one run first: the place must survive this before the settings
  // file comes into play.
  window->close();
  QTest::keyClick(main_, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(QRect(window->pos(), window->size()), QRect(30, 40, 500, 300));
  window->close();
  ASSERT_TRUE(main_->MnuSaveSettingsClick());
  program_.reset();

  Start();
  // The old pointer went with the old program, so the window is fetched again.
  window = program_->PresViewWnd.get();
  QTest::keyClick(main_, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(QRect(window->pos(), window->size()), QRect(30, 40, 500, 300));
  // The program is ended before its file is edited, so that nothing it may save on closing
  // overwrites the changed place.
  program_.reset();

  // A place stored off every screen comes back onto the screen.
  std::string text;
  {
    std::ifstream file(AplStgs().UserFile, std::ios::binary);
    // The block closes the input stream before the same file is written below.
    text.assign(std::istreambuf_iterator<char>(file), {});
  }
  const size_t section = text.find("[VisualWnd]");
  ASSERT_NE(section, std::string::npos) << text;
  for (const auto& [key, value] : {std::pair{"Left=30", "Left=9000"}, {"Top=40", "Top=-700"}}) {
    // The search starts at the window's own section, because other sections may hold the same
    // keys. Both replacements lie behind its start, so the position stays valid when the text
    // changes length.
    const size_t at = text.find(key, section);
    ASSERT_NE(at, std::string::npos) << text;
    text.replace(at, std::string(key).size(), value);
  }
  std::ofstream(AplStgs().UserFile, std::ios::binary) << text;
  Start();
  window = program_->PresViewWnd.get();
  QTest::keyClick(main_, Qt::Key_V, Qt::ControlModifier);
  EXPECT_TRUE(window->screen()->geometry().contains(window->pos()));
  // The correction moves the window but leaves its size as it was stored.
  EXPECT_EQ(window->size(), QSize(500, 300));
}

TEST_F(TavrixProgramTest, EveryCommandOfTheseWindowsIsEnabled) {
  Start();
  // Bound by the units of the compounds, balance, state-function and visualisation windows.
  const std::set<std::string> later = {"Compounds", "Export compunds into", "Setup View",
                                       "Elementar Balance", "Save as Equilibrium File"};
  // Left without a command.
  const std::set<std::string> none = {"[ mol ]", "[ g ]", "[ kg ]"};
  for (QWidget* window : std::initializer_list<QWidget*>{
           main_, program_->EqlCalcWnd.get(), program_->LSolverWnd.get(),
           program_->PresViewWnd.get(), program_->SetStFnDlg.get(), program_->XelBalDlg.get()})
    for (QAction* action : window->findChildren<QAction*>()) {
      const std::string text = action->text().toStdString();
      // Separators, hidden actions and those without a text are not commands a user could choose,
      // so they are passed over together with the two lists above.
      if (text.empty() || action->isSeparator() || !action->isVisible() || later.count(text) ||
          none.count(text))
        continue;
      // An EXPECT lets the loop go on, so one run names every disabled command and not just the
      // first.
      EXPECT_TRUE(action->isEnabled()) << text;
    }
}

}  // namespace
}  // namespace kelmor
