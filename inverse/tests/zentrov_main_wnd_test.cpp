// The main window's commands: input bar, documents and the question before a system is
// dropped, closing, compound selection, the record definition and the chart hooks.
#include "inverse/zentrov_main_wnd.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QTest>
#include <QToolButton>
#include <filesystem>
#include <fstream>

#include "common/data/element_selection.h"
#include "common/data/element_table.h"
#include "inverse/core/ref_phases.h"
#include "inverse/tests/zentrov_fixture.h"

namespace kelmor {
namespace {

// Drives the main window through its actions, its click handlers and real key events, then judges
// it by its state, the phase grids and what the scripted dialogs recorded. A test queues the
// answers first (SaveAnswers, Answers, chosen_path_ or exec_), runs the command, and then reads
// Questions, requests_ and Boxes. After BindDocuments the paths handed to the document commands
// are collected in saved_ and opened_. Tests about record variables bind a definition grid of the
// fixture as well, so they can edit it between two commands.
class ZentrovMainWndTest : public ZentrovTest {
 protected:
  // A record definition with its relocation entry.
  void BindRecords() {
    main_->Entries.RecordDefinition = [this] { return &definition_; };
    // Only notes the request: definition_ itself stays as the test filled it, so a test checks
    // what was asked for and not a rewritten address.
    main_->Entries.RelocateSubstanceAddress = [this](int row, int kind, int grid_row, int column,
                                                     int phase) {
      relocated_.push_back({row, kind, grid_row, column, phase});
    };
    main_->RefreshEntryPoints();
  }

  // Three columns by two rows. Row 0 is the header; the tests put a variable's caption in column 1
  // and its address in column 2.
  StringGrid definition_{3, 2};
  // One entry for each call, in the order definition row, kind, grid row, column, phase: {2, 1, 1,
  // 3, 1} concerns definition row 2 and grid row 1, column 3 of phase 1.
  std::vector<std::array<int, 5>> relocated_;
};

TEST_F(ZentrovMainWndTest, TheTemperatureUnitChangesTheLabelNotTheNumber) {
  // Qt sends textEdited for typing but not for setText, which is how a field can be filled without
  // the document counting as changed.
  main_->EditTsys->setText("300");
  EXPECT_FALSE(main_->State.Document.Modified()) << "a value set by the program";
  main_->MnuTempK->trigger();
  EXPECT_EQ(main_->LabelT->text(), "T[ K ]");
  EXPECT_TRUE(main_->MnuTempK->isChecked());
  EXPECT_FALSE(main_->MnuTempC->isChecked());
  // The number is not converted: 300 degrees Celsius become 300 K, a different temperature, and
  // that is why the document counts as changed below.
  EXPECT_EQ(main_->EditTsys->text(), "300");
  EXPECT_FALSE(main_->InputBar.Celsius);
  EXPECT_TRUE(main_->State.Document.Modified()) << "the document's T now means another temperature";

  // Choosing the unit that is already set changes nothing.
  main_->State.Document.Saved(main_->State.Document.Path());
  // Triggering a checkable action can also uncheck it, so the check mark is tested again along
  // with the unchanged document.
  main_->MnuTempK->trigger();
  EXPECT_TRUE(main_->MnuTempK->isChecked());
  EXPECT_FALSE(main_->State.Document.Modified());
  main_->MnuTempC->trigger();
  EXPECT_EQ(main_->LabelT->text(), "T[ C ]");
  EXPECT_TRUE(main_->MnuTempC->isChecked());

  // Typed values belong to the system, and the core follows the edits.
  main_->State.Document.Saved(main_->State.Document.Path());
  // The key is added to the text already in the field: 5 typed after 1 gives 15.
  QTest::keyClicks(main_->EditPsys, "5");
  EXPECT_TRUE(main_->State.Document.Modified());
  EXPECT_EQ(main_->InputBar.PVText, "15");
  // The temperature was set by the program and not typed, yet it has reached the core too. Only
  // the change mark depends on typing.
  EXPECT_EQ(main_->InputBar.TemperatureText, "300");
}

// Takes one window through Cancel, Yes and No in turn. The window object survives close(), so it
// is shown and marked as changed again before the last answer.
TEST_F(ZentrovMainWndTest, TheSaveQuestionDecidesWhetherTheProgramCloses) {
  BindDocuments();
  main_->State.Document.Opened("/d/run.zvr");
  main_->State.MarkModified();
  dialogs_.SaveAnswers = {SaveAnswer::Cancel};
  EXPECT_FALSE(main_->close());
  EXPECT_TRUE(main_->isVisible());
  EXPECT_EQ(dialogs_.Questions,
            (std::vector<std::string>{"Equilibrium: /d/run.zvr System is changed save Changes"}));

  // Yes saves the system under its name.
  dialogs_.SaveAnswers = {SaveAnswer::Yes};
  EXPECT_TRUE(main_->close());
  EXPECT_EQ(saved_, (std::vector<std::string>{"/d/run.zvr"}));
  // The title without a path shows that the system was closed along with the window, not merely
  // saved.
  EXPECT_EQ(main_->windowTitle(), "Zentrov");

  // No closes without saving.
  main_->show();
  // The save above cleared the change mark. Without setting it again no question would be asked
  // and the No would go untested.
  main_->State.MarkModified();
  dialogs_.SaveAnswers = {SaveAnswer::No};
  EXPECT_TRUE(main_->close());
  // The one entry is still that of the earlier Yes.
  EXPECT_EQ(saved_.size(), 1u);
}

// Follows the whole fallback: Yes tries the known path, the write returns 0, Save as is offered,
// its empty choice cancels it, and the close is refused with the changes still marked.
TEST_F(ZentrovMainWndTest, AYesThatDidNotSaveKeepsTheProgramOpen) {
  BindDocuments(0);  // the writer failed
  main_->State.Document.Opened("/d/run.zvr");
  main_->State.MarkModified();
  chosen_path_.clear();  // and "Save as" is cancelled
  dialogs_.SaveAnswers = {SaveAnswer::Yes};
  EXPECT_FALSE(main_->close());
  // The path is listed although the write failed: saved_ holds attempts, not successes.
  EXPECT_EQ(saved_, (std::vector<std::string>{"/d/run.zvr"}));
  ASSERT_EQ(requests_.size(), 1u);
  EXPECT_EQ(requests_[0].Title, "Save Zentrov File as");
  EXPECT_TRUE(main_->State.Document.Modified());
}

TEST_F(ZentrovMainWndTest, AFailedSaveByExitIsNotPassedOver) {
  main_->MnuSaveByExit->trigger();
  // A folder in place of the file can be neither read nor replaced.
  std::filesystem::remove(AplStgs().UserFile);
  // create_directory fails where a plain file has the same name, so the file is removed first.
  std::filesystem::create_directory(AplStgs().UserFile);
  dialogs_.Answers = {false};
  EXPECT_FALSE(main_->close());
  ASSERT_EQ(dialogs_.Questions.size(), 1u);
  EXPECT_EQ(dialogs_.Questions[0], "Zentrov: " + AplStgs().UserFile + " can not be saved ! Exit anyway ?");
  EXPECT_TRUE(AplMsg().Contains(AplStgs().UserFile + " can not be saved !"));
  // The folder is still in the way, so saving fails a second time; only the answer differs, and it
  // lets the program close.
  dialogs_.Answers = {true};
  EXPECT_TRUE(main_->close());

  // Saved, the program closes without a question.
  std::filesystem::remove(AplStgs().UserFile);
  main_->show();
  dialogs_.Questions.clear();
  EXPECT_TRUE(main_->close());
  EXPECT_TRUE(dialogs_.Questions.empty());
  EXPECT_NE(UserFileText().find("SaveByExit=1"), std::string::npos);
}

TEST_F(ZentrovMainWndTest, CancelBeforeOpenOrReopenKeepsTheChangedSystem) {
  BindDocuments();
  main_->State.MarkModified();
  // One answer for each of the two commands that follow.
  dialogs_.SaveAnswers = {SaveAnswer::Cancel, SaveAnswer::Cancel};
  main_->BtnOpenClick();
  // The save question comes before the file dialog, so a cancelled one leaves no request at all.
  EXPECT_TRUE(requests_.empty());
  main_->MnuHstClick("/d/old.zvr");
  EXPECT_TRUE(opened_.empty());
  EXPECT_TRUE(main_->State.Document.Modified());

  dialogs_.SaveAnswers = {SaveAnswer::No};
  main_->MnuHstClick("/d/old.zvr");
  EXPECT_EQ(opened_, (std::vector<std::string>{"/d/old.zvr"}));
}

TEST_F(ZentrovMainWndTest, OpenReportsAMissingFileAndStartsInTheDocumentsFolder) {
  BindDocuments();
  // An earlier value would be offered in place of the database's folder, which is the fallback
  // tested here.
  ProjectFolder.clear();
  chosen_path_ = QString::fromStdString(home_.Path() + "/gone.zvr");
  main_->BtnOpenClick();
  ASSERT_EQ(requests_.size(), 1u);
  EXPECT_EQ(requests_[0].Title, "Open Zentrov File");
  EXPECT_EQ(requests_[0].Filter, "Zentrov Files (*.zvr) | *.zvr| All Files (*)| *.*");
  // Without a document: the project folder, which takes the database's folder.
  EXPECT_EQ(requests_[0].Folder.toStdString(),
            std::filesystem::path(TDynOprt().DatabaseFileName).parent_path().string());
  // The missing file is caught before the document command is called, and it is reported both in a
  // box and in the message log.
  EXPECT_TRUE(opened_.empty());
  const std::string text = chosen_path_.toStdString() + ": file does not exist";
  EXPECT_EQ(dialogs_.Boxes, (std::vector<std::string>{"Open Zentrov File: " + text}));
  EXPECT_TRUE(AplMsg().Contains(text));

  const std::string path = home_.Path() + "/there.zvr";
  std::ofstream(path) << "[System]\r\n";
  chosen_path_ = QString::fromStdString(path);
  // Only the path is set, and the folder need not exist: the dialog's start folder is now taken
  // from the open document.
  main_->State.Document.Opened("/elsewhere/a.zvr");
  main_->BtnOpenClick();
  EXPECT_EQ(requests_[1].Folder, "/elsewhere");
  EXPECT_EQ(opened_, (std::vector<std::string>{path}));
}

TEST_F(ZentrovMainWndTest, SaveAsAddsTheExtensionAndAsksBeforeReplacing) {
  BindDocuments();
  const std::string existing = home_.Path() + "/old.zvr";
  std::ofstream(existing) << "[System]\r\n";
  struct Case {
    std::string chosen;
    std::vector<bool> answers;
    std::string saved;  // empty: nothing saved
  };
  // The extension is added unless the name already ends in it, in either case of letters: new.txt
  // becomes new.txt.zvr, while old.ZVR stays. On a case-sensitive file system old.ZVR is not
  // old.zvr, so nothing is replaced and nothing asked.
  const Case cases[] = {
      {home_.Path() + "/new", {}, home_.Path() + "/new.zvr"},
      {home_.Path() + "/new.txt", {}, home_.Path() + "/new.txt.zvr"},
      {home_.Path() + "/old.ZVR", {}, home_.Path() + "/old.ZVR"},  // no such file here
      {existing, {false}, ""},
      {existing, {true}, existing},
  };
  for (const Case& c : cases) {
    saved_.clear();
    dialogs_.Questions.clear();
    // Each case starts without an open document. A path left by the case before could be taken for
    // the document's own file, which is replaced without a question.
    main_->State.Document.Closed();
    chosen_path_ = QString::fromStdString(c.chosen);
    dialogs_.Answers = c.answers;
    main_->BtnSaveAsClick();
    EXPECT_EQ(saved_,
              c.saved.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.saved})
        << c.chosen;
    // As many questions as scripted answers: none for a new name, one for an existing file.
    EXPECT_EQ(dialogs_.Questions.size(), c.answers.size()) << c.chosen;
  }
  EXPECT_EQ(dialogs_.Questions[0], "Save Zentrov File as: " + existing + ": file exists, replace ?");
  EXPECT_EQ(requests_.back().Filter, "(*.zvr) |*.zvr| All Files (*)| *.*");

  // The open document itself is replaced without a question; "Save" needs no dialog.
  dialogs_.Questions.clear();
  requests_.clear();
  chosen_path_ = QString::fromStdString(existing);
  // The last case saved to this path, which made it the open document.
  main_->BtnSaveAsClick();
  EXPECT_EQ(requests_[0].FileName.toStdString(), existing);
  main_->BtnSaveClick();
  // The count is still that of Save as, so Save wrote without a dialog.
  EXPECT_EQ(requests_.size(), 1u);
  EXPECT_TRUE(dialogs_.Questions.empty());
  EXPECT_EQ(saved_.back(), existing);
}

TEST_F(ZentrovMainWndTest, CloseEmptiesTheSystemAndAChangedChartCountsAsAChange) {
  BindDocuments();
  int resets = 0, variation_clears = 0;
  main_->Entries.ResetRecords = [&resets] { ++resets; };
  main_->Entries.ClearVariation = [&variation_clears] { ++variation_clears; };
  for (StringGrid* grid : grids_) {
    grid->SetRowCount(4);
    grid->SetCell(0, 3, "CO2");
    grid->SetCell(1, 3, "0.5");
  }
  main_->State.Document.Opened("/d/run.zvr");
  main_->setWindowTitle("Zentrov [/d/run.zvr]");
  main_->State.Corr = 0.99;
  main_->State.NeedPhaseTotals = true;
  program_->Charts->GrfVarDlg->RecordAddressSnapshot = {"Address", "0x 00 00 00 00"};
  // The document itself was only opened, not changed, so this flag alone has to bring up the
  // question.
  program_->Charts->GrfWnd->DefinitionChanged = true;

  dialogs_.SaveAnswers = {SaveAnswer::Cancel};
  main_->MnuCloseClick(true);
  EXPECT_EQ(dialogs_.Questions.size(), 1u) << "the changed chart definition";
  EXPECT_EQ(main_->FileName(), "/d/run.zvr");
  EXPECT_EQ(grids_[1]->RowCount(), 4);

  dialogs_.SaveAnswers = {SaveAnswer::No};
  main_->MnuCloseClick(true);
  EXPECT_EQ(main_->windowTitle(), "Zentrov");
  EXPECT_TRUE(main_->FileName().isEmpty());
  EXPECT_FALSE(main_->State.Document.Modified());
  EXPECT_EQ(main_->State.Corr, 0);
  EXPECT_FALSE(main_->State.NeedPhaseTotals);
  EXPECT_EQ(program_->TablOprtWnd->windowTitle(), "Records [Zentrov]");
  // A single call over both attempts: the cancelled close did not touch the records.
  EXPECT_EQ(resets, 1);
  EXPECT_EQ(variation_clears, 1);
  EXPECT_TRUE(program_->Charts->GrfVarDlg->RecordAddressSnapshot.empty());
  for (int k = 0; k < 3; ++k) {
    // An empty grid has two rows, the header and one blank row.
    EXPECT_EQ(grids_[k]->RowCount(), 2);
    EXPECT_EQ(grids_[k]->Cell(0, 1), "");
    EXPECT_EQ(grids_[k]->Cell(5, 0), "Comment") << "the headers stay";
  }
  // Closed, the system asks nothing more.
  EXPECT_EQ(main_->AskSaveChanges(), 0);
  EXPECT_TRUE(main_->close());
}

TEST_F(ZentrovMainWndTest, CompoundsFollowThePhaseLastChosenFromTheDropDown) {
  BindRecords();
  for (const char* symbol : {"C", "O"})
    ElementsSelection().SelectedFlags[static_cast<size_t>(Periodica().ElementIndex(symbol))] = 1;
  std::vector<std::string> offered;
  // Takes the place of the dialog's own loop: it notes which phase the dialog was prepared for and
  // cancels.
  exec_ = [&offered](QDialog& dialog) {
    auto& compounds = static_cast<TCompoundsDlg&>(dialog);
    offered.push_back(compounds.Compounds.PhaseName + " " + compounds.Compounds.KindLetter);
    return static_cast<int>(QDialog::Rejected);
  };
  main_->BtnComp->defaultAction()->trigger();
  main_->findChild<QAction*>("PopCompLiquid")->trigger();
  main_->BtnComp->defaultAction()->trigger();
  main_->findChild<QAction*>("MnuCompSolid")->trigger();
  // 0 names no phase, so the last one chosen is used. The five calls give the default gases,
  // liquids from the drop-down, liquids again from the button, solids from the menu, and solids
  // again here.
  main_->MnuCompoundsClick(0);
  EXPECT_EQ(offered, (std::vector<std::string>{"Gases g", "Liquids l", "Liquids l", "Solids s",
                                               "Solids s"}));
  EXPECT_FALSE(main_->State.Document.Modified()) << "cancelled";

  // Accepted: the choice goes into the grid and record variables follow their compounds.
  grids_[0]->SetRowCount(3);
  grids_[0]->SetCell(0, 1, "O2 (g)");
  grids_[0]->SetCell(0, 2, "CO2 (g)");
  definition_.SetRowCount(3);
  // The last pair of an address is the grid row: CO2 stands in row 2 and its address ends in 02,
  // O2 in row 1 and ends in 01. The definition lists them in the opposite order, so the two row
  // numbers can not be mixed up unnoticed.
  definition_.SetCell(1, 1, "CO2 (g) | f (c) - Gas");
  definition_.SetCell(2, 1, "0x 01 01 03 02");
  definition_.SetCell(1, 2, "O2 (g) | f (c) - Gas");
  definition_.SetCell(2, 2, "0x 01 01 03 01");
  std::string dropped;
  exec_ = [&dropped](QDialog& dialog) {
    auto& compounds = static_cast<TCompoundsDlg&>(dialog);
    auto& chosen = compounds.Compounds.Lists[CompoundSelection::SelectionList];
    // O2 leaves the phase: CO2 moves up to row 1.
    for (size_t i = 0; i < chosen.size(); ++i) {
      if (chosen[i].Caption == "O2 (g)") {
        dropped = chosen[i].Caption;
        // The caption is copied before and the loop left right after, because MoveRow changes the
        // very list that is being walked.
        compounds.Compounds.MoveRow(CompoundSelection::SelectionList, static_cast<int>(i));
        break;
      }
    }
    // No button is pressed in a scripted dialog, so its handler is called here; returning Accepted
    // alone would not run it.
    compounds.ButtonOkClick();
    return static_cast<int>(QDialog::Accepted);
  };
  main_->MnuCompoundsClick(kGasPhase);
  EXPECT_EQ(dropped, "O2 (g)");
  EXPECT_EQ(grids_[0]->RowCount(), 2);
  EXPECT_EQ(grids_[0]->Cell(0, 1), "CO2 (g)");
  EXPECT_TRUE(main_->State.Document.Modified());
  // Row 2 of the definition pointed at row 1, which O2 has left; row 1 pointed at row 2,
  // which is gone.
  EXPECT_EQ(relocated_, (std::vector<std::array<int, 5>>{{2, 1, 1, 3, 1}}));

  // A phase left empty shows one blank name, as an empty phase does.
  exec_ = [](QDialog& dialog) {
    auto& compounds = static_cast<TCompoundsDlg&>(dialog);
    // Each move takes the first entry out of the chosen list, so the loop ends when the list is
    // empty.
    while (!compounds.Compounds.Lists[CompoundSelection::SelectionList].empty())
      compounds.Compounds.MoveRow(CompoundSelection::SelectionList, 0);
    compounds.ButtonOkClick();
    return static_cast<int>(QDialog::Accepted);
  };
  main_->MnuCompoundsClick(kGasPhase);
  // A single space, unlike the empty text that closing the system leaves in the same cell.
  EXPECT_EQ(grids_[0]->Cell(0, 1), " ");
}

TEST_F(ZentrovMainWndTest, FixSubstanceColumnFreezesTheNamesOfEveryPhaseGrid) {
  for (GridView* view : views_) EXPECT_EQ(view->Options().FixedCols, 1);
  main_->MnuFixCol->trigger();
  for (GridView* view : views_) EXPECT_EQ(view->Options().FixedCols, 0);
  // Column 0 can hold the cursor only while it is not fixed. Fixing it again must push the cursor
  // to column 1, as checked below.
  views_[1]->SelectCell(0, 1);
  main_->MnuFixCol->trigger();
  EXPECT_EQ(views_[1]->Options().FixedCols, 1);
  EXPECT_EQ(views_[1]->CurCol, 1);

  // Window "Table" brings the minimized phases window back.
  auto* frame = qobject_cast<QMdiSubWindow*>(phases_->parentWidget());
  ASSERT_NE(frame, nullptr);
  frame->showMinimized();
  main_->findChild<QAction*>("MnuTable")->trigger();
  EXPECT_FALSE(frame->isMinimized());
  EXPECT_EQ(main_->MdiArea->activeSubWindow(), frame);
}

TEST_F(ZentrovMainWndTest, AnAcceptedRecordDefinitionMovesTheCurvesWithTheirColumns) {
  BindRecords();
  bool accept = false;
  // Stands for the record definition dialog and returns whether it was accepted. The flag is
  // captured by reference, so the test can switch it between two clicks.
  main_->Entries.RecordVariables = [&accept] { return accept; };
  main_->RefreshEntryPoints();
  // Records: T, a(CO2), Corr.; the chart draws a(CO2) over T.
  definition_.SetRowCount(4);
  definition_.SetCell(2, 0, "Address");
  // In the order of the record columns 1 to 3, since the mapping relies on definition row r
  // describing column r.
  const char* addresses[] = {"0x 00 00 00 00", "0x 01 01 03 01", "0x 00 00 00 02"};
  for (int r = 1; r <= 3; ++r) definition_.SetCell(2, r, addresses[r - 1]);
  StringGrid& records = program_->TablOprtWnd->SGT;
  records.SetSize(4, 2);
  const char* headers[] = {"n", "T", "a(CO2)", "Corr."};
  for (int c = 0; c < 4; ++c) records.SetCell(c, 0, headers[c]);
  TGrfVarDlg& variables = *program_->Charts->GrfVarDlg;
  // The column names are read from the record headers, so those have to be filled first.
  variables.LoadColumnNames();
  variables.Definition.XIndex = 1;
  variables.Definition.Tab(1).Grid.SetCell(TGrfDefinition::FieldColumn, 1, "2");
  // Carries the definition over into the chart's assignment tables, which the next two checks
  // read.
  variables.ButtonOKClick(false);
  ASSERT_EQ(GrfAssign().GrfAssignCount, 1);
  ASSERT_EQ(GrfAssign().GrfAssignColumn[1], 2);
  main_->RemapGraphColumns();  // the list of the last mapping
  // The header cell and three addresses. This list is what the next mapping compares with to find
  // where each column went.
  EXPECT_EQ(variables.RecordAddressSnapshot.size(), 4u);

  // Cancelled: nothing changes.
  main_->MnuRecordVarClick();
  EXPECT_FALSE(main_->State.Document.Modified());

  // A new first variable moves every column one to the right.
  definition_.InsertRowAt(1);
  definition_.SetCell(2, 1, "0x 00 00 00 01");
  // The scripted dialog changes nothing itself, so the record table is shifted by hand to match.
  // The address of a(CO2) moves from row 2 to row 3, and its column likewise.
  records.InsertColumnAt(1);
  records.SetCell(1, 0, "P");
  accept = true;
  main_->MnuRecordVarClick();
  EXPECT_TRUE(main_->State.Document.Modified());
  EXPECT_EQ(variables.Definition.Tab(1).Grid.Cell(TGrfDefinition::FieldColumn, 1), "3");
  EXPECT_EQ(GrfAssign().GrfAssignColumn[1], 3) << "the curve reads its new column at once";
  EXPECT_EQ(GrfAssign().GrfXColumn(), 2) << "X found again by its name";
  EXPECT_EQ(variables.RecordAddressSnapshot[1], "0x 00 00 00 01");
}

TEST_F(ZentrovMainWndTest, RecordsFeedTheChart) {
  StringGrid& records = program_->TablOprtWnd->SGT;
  records.SetSize(3, 3);
  const char* rows[3][3] = {{"n", "T", "a"}, {"1", "300", "0.1"}, {"2", "400", "0.2"}};
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) records.SetCell(c, r, rows[r][c]);
  // The assignment is written straight into the tables, without the dialog: X from column 1, and
  // one curve from column 2.
  GrfAssign().SetXColumn(1);
  GrfAssign().GrfAssignCount = 1;
  GrfAssign().GrfAssignColumn[1] = 2;
  GrfAssign().GrfAssignCurve[1] = 1;
  TGrfWnd& chart = *program_->Charts->GrfWnd;
  program_->TablOprtWnd->OnTableChanged(0);
  ASSERT_EQ(chart.Count(), 2);
  // Chart points count from zero while row 0 of the table is the header, so table row 2 with 0.2
  // is point 1.
  EXPECT_EQ(chart.Value(1, 1), 0.2);
  records.SetRowCount(4);
  records.SetCell(1, 3, "500");
  records.SetCell(2, 3, "0.3");
  // Takes the table row of the new record: row 3 becomes point 2, with X = 500.
  main_->UpdateGraphicFromRecords(3);
  ASSERT_EQ(chart.Count(), 3);
  EXPECT_EQ(chart.RawX(2), 500);
}

}  // namespace
}  // namespace kelmor
