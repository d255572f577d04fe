// The equilibrium document in the running program: a whole system saved and opened
// again, the conditions and units read back, the windows a document opens and closes,
// and saving that fails.
#include "equilibrium/program/eql_document_io.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <algorithm>
#include <filesystem>
#include <fstream>

#include "common/chart/core/chart_assignment.h"
#include "common/data/document_history.h"
#include "common/data/testing/file_size_limit.h"
#include "common/data/text_tools.h"
#include "equilibrium/program/tests/brantel_fixture.h"

namespace kelmor {
namespace {

// Files lie under the test's own home directory. BuildSystem fills a system through the program's
// windows and handlers, and the tests compare either saved bytes or the state read back.
class DocumentIoTest : public BrantelTest {
 protected:
  std::string Path(const std::string& name) const { return home_.Path() + "/" + name; }
  std::string Bytes(const std::string& name) const {
    return ReadFileBytes(Path(name)).value_or("<none>");
  }
  // A system that uses every part of the document.
  void BuildSystem() {
    ElementSelection& selection = program_->ElementsDlg->Selection();
    for (const char* symbol : {"H", "O", "Ar"}) {
      // The flags are written past the dialog's own handling, so the count must be raised with
      // each flag; the status panel later has to show the same 3.
      selection.SelectedFlags[static_cast<size_t>(Periodica().ElementIndex(symbol))] = 1;
      ++selection.SelectedCount;
    }
    program_->ElementsDlg->ShowSelection();
    main_->MnuNewPhaseClick(PhaseKind::Gas);
    // Slots 1, 2 and 3 are left: two gases and the liquid. The reading test expects exactly these
    // to be open again.
    main_->ClosePhaseSlot(6);
    Typed(1, {{"H2 (g)", "2"}, {"O2 (g)", "1"}, {"H2O (g)", ""}});
    Typed(2, {{"Ar (g)", "1"}});
    Typed(3, {{"H2O (l)", ""}});
    Phase(1)->setWindowTitle("Burner gas");
    // The coefficient is typed as "-1" but comes back from a saved document as "(1)", so the
    // reading test looks for that form.
    Phase(3)->Grid().SetCell(pcCoefficient, 1, "-1");
    Phase(1)->PopDimOutClick(auGram);
    Phase(3)->PopDimInClick(auKilogram);
    Phase(3)->PopupConcClick(cuMassPercent);
    main_->UpdatePhaseMenus();
    main_->MnuTempClick(false);
    main_->EditTsys->setText("298.15");
    main_->CbxPV->setCurrentIndex(2);
    // Setting a combo box's index in code does not emit Qt's activated signal, so the handler is
    // called directly.
    main_->CbxPVChange(2);
    // The value goes in after the choice of the volume, because that choice can itself put a
    // volume into this field.
    main_->EditPVsys->setText("0.5");
    main_->MnuEnvClick(1);
    program_->EqlKernelWnd->EditPrec->setText("0.001");
    program_->AfcRelations.AddRelation(6, "1", "0.5", "linear");
    program_->RcrdDefDlg->Definition.AddVariable("T[ K ]", "0x 00 00 00 00");
    program_->RcrdDefDlg->Definition.AddVariable("H2O (l) | out - Liq.1", "0x 01 03 02 01");
    program_->RcrdDefDlg->ButtonAcceptClick(false);
    StringGrid& sgt = program_->TablOprtWnd->SGT;
    // Row 0 is the header, so three rows hold two records. For r = 1 the cells become 1, 300 and
    // 1.5, for r = 2 they become 2, 310 and 2.5; the tests look for both rows' values.
    sgt.SetRowCount(3);
    for (int r = 1; r <= 2; ++r) {
      sgt.SetCell(0, r, std::to_string(r));
      sgt.SetCell(1, r, std::to_string(290 + 10 * r));
      sgt.SetCell(2, r, std::to_string(r) + ".5");
    }
    TCalcVarDlg& variation = *program_->CalcVarDlg;
    AddVariationRow(variation.Variation, "T[ K ]", "0x 00 00 00 00");
    variation.Variation.SetCell(vcBegin, 1, "300");
    variation.Variation.SetCell(vcStep, 1, "10");
    variation.Variation.SetCell(vcLimit, 1, "350");
    TGrfVarDlg& chart = *program_->Charts->GrfVarDlg;
    // The column names must be loaded before the indices are set, as a combo box takes no index it
    // has no item for. Column 1 becomes x and column 2 becomes y.
    chart.LoadColumnNames();
    chart.CBX->setCurrentIndex(1);
    chart.CBY->setCurrentIndex(2);
    chart.BtnAddClick();
    chart.EditCaption->setText("Water");
    chart.ButtonOKClick(true);
    // Each line tests one danger of a text format: an empty line, a line that looks like a section
    // header, and leading blanks. The file puts "#" before each memo line, so "[Liquid1]" can not
    // be taken for a section.
    main_->State.Memo = {"first line", "", "[Liquid1]", "  indented"};
  }
};

TEST_F(DocumentIoTest, OpenSaveOpenSaveWritesTheSameBytes) {
  BuildSystem();
  main_->State.MarkModified();
  // The path is given without an extension; the save has to add ".eql" to the name, the title and
  // the recent list.
  chosen_path_ = QString::fromStdString(Path("system"));
  main_->BtnSaveClick();
  EXPECT_EQ(main_->FileName().toStdString(), Path("system.eql"));
  EXPECT_FALSE(main_->State.Document.Modified());
  EXPECT_EQ(main_->windowTitle().toStdString(), "Equilibrium [" + Path("system.eql") + "]");
  EXPECT_EQ(History().Paths.front(), Path("system.eql"));
  const std::string first = Bytes("system.eql");

  ASSERT_EQ(main_->OpenSystemFile(QString::fromStdString(Path("system.eql"))), 1);
  ASSERT_EQ(main_->SaveSystemFile(QString::fromStdString(Path("second.eql"))), 1);
  ASSERT_EQ(main_->OpenSystemFile(QString::fromStdString(Path("second.eql"))), 1);
  ASSERT_EQ(main_->SaveSystemFile(QString::fromStdString(Path("third.eql"))), 1);
  // The first save comes from typed state, the second and third from state that was read. Only the
  // last two must agree byte for byte, so the first file is checked for selected pieces instead.
  EXPECT_EQ(Bytes("third.eql"), Bytes("second.eql"));
  // Reading writes the ignore limit, the unit headers and the pure-substance marks in
  // their own form; nothing else changes.
  for (const char* kept : {"[Memo]\r\n#first line\r\n#\r\n#[Liquid1]\r\n#  indented\r\n",
                           "Desc=Burner gas\r\n", "1\t300\t1.5\r\n", "  PVCont=2\r\n"}) {
    EXPECT_NE(first.find(kept), std::string::npos) << kept;
    EXPECT_NE(Bytes("second.eql").find(kept), std::string::npos) << kept;
  }
}

TEST_F(DocumentIoTest, OpeningRestoresTheSystem) {
  BuildSystem();
  ASSERT_EQ(main_->SaveSystemFile(QString::fromStdString(Path("system.eql"))), 1);
  // Another system first, with windows the document does not have.
  main_->MnuCloseClick(false);
  // Everything set here differs from the document: extra phases, the other temperature unit and
  // another environment. Without this the checks below could pass on what was left over from
  // BuildSystem.
  main_->MnuNewPhaseClick(PhaseKind::Solid);
  main_->MnuNewPhaseClick(PhaseKind::Liquid);
  main_->MnuTempClick(true);
  main_->MnuEnvClick(0);
  ASSERT_TRUE(main_->Documents->OpenFile(QString::fromStdString(Path("system.eql"))));

  EXPECT_EQ(OpenSlots(), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(Phase(1)->windowTitle(), "Burner gas");
  EXPECT_EQ(Phase(1)->Grid().Cell(pcSubstance, 2), "O2 (g)");
  EXPECT_EQ(Phase(1)->Core.OutputUnit, auGram);
  EXPECT_EQ(Phase(3)->Core.InputUnit, auKilogram);
  EXPECT_EQ(Phase(3)->Core.ConcUnit, cuMassPercent);
  EXPECT_EQ(Phase(3)->Grid().Cell(pcCoefficient, 1), "(1)");
  // Three substances were typed; the count leaves out the header row.
  EXPECT_EQ(main_->Slots.SlotRowCount[1], 3);
  // The second volume item: the volume of Gas 2.
  EXPECT_EQ(main_->CbxPV->currentIndex(), 2);
  // The choice is held in the box, in the input bar and in the state; opening has to bring all
  // three to the same value.
  EXPECT_EQ(main_->InputBar.PVMode(), 2);
  EXPECT_EQ(main_->State.PVMode, 2);
  EXPECT_EQ(main_->EditPVsys->text(), "0.5");
  EXPECT_EQ(main_->LabelT->text(), "T[ K ]");
  EXPECT_EQ(main_->EditTsys->text(), "298.15");
  EXPECT_TRUE(main_->MnuAdiabatic->isChecked());
  EXPECT_EQ(program_->EqlKernelWnd->EditPrec->text(), "0.001");
  // The field's text and the number the kernel calculates with are separate, so both are checked.
  EXPECT_DOUBLE_EQ(EqlKernel().Options.Precision, 0.001);
  const ElementSelection& selection = program_->ElementsDlg->Selection();
  EXPECT_EQ(selection.SelectedCount, 3);
  EXPECT_EQ(main_->StatusPanels[0]->text(), "Elements:3");
  EXPECT_EQ(program_->AfcRelations.Count(), 1);
  EXPECT_EQ(program_->RcrdDefDlg->Definition.AddressCount(), 2);
  EXPECT_EQ(program_->TablOprtWnd->SGT.Cell(2, 2), "2.5");
  EXPECT_EQ(program_->CalcVarDlg->Variation.Cell(vcLimit, 1), "350");
  EXPECT_EQ(GrfAssign().GrfXColumn(), 1);
  // One chart point for each of the two records.
  EXPECT_EQ(program_->Charts->GrfWnd->Count(), 2);
  EXPECT_EQ(program_->Charts->GrfWnd->Caption, "Water");
  EXPECT_EQ(main_->State.Memo, (std::vector<std::string>{"first line", "", "[Liquid1]", "  indented"}));
  EXPECT_EQ(main_->State.RecordAddressSnapshot,
            (std::vector<std::string>{"Adr.", "0x 00 00 00 00", "0x 01 03 02 01"}));
  // Opening fills the same fields a user edits, yet it must not leave the document marked as
  // changed.
  EXPECT_FALSE(main_->State.Document.Modified());
  EXPECT_EQ(program_->TablOprtWnd->windowTitle().toStdString(),
            "Recorder [" + Path("system.eql") + "]");

  // The memo window shows the memo, and typing in it changes the system.
  main_->MnuMemoClick();
  QPlainTextEdit* memo = program_->Shared->AplStgsWnd->Memo;
  EXPECT_EQ(memo->toPlainText(), "first line\n\n[Liquid1]\n  indented");
  // appendPlainText starts a new paragraph, so the text arrives as a new last entry of the memo
  // and not at the end of "  indented".
  memo->appendPlainText("more");
  EXPECT_EQ(main_->State.Memo.back(), "more");
  EXPECT_TRUE(main_->State.Document.Modified());

  // Close forgets the memo with the rest of the system.
  dialogs_.SaveAnswers = {SaveAnswer::No};
  // The typed line left the system modified, so closing asks first; the queued No lets it go on
  // without a save.
  main_->MnuCloseClick(true);
  EXPECT_TRUE(main_->State.Memo.empty());
  EXPECT_EQ(memo->toPlainText(), "");
  EXPECT_EQ(program_->RcrdDefDlg->Definition.RecordVariableCount(), 0);
  // An emptied table keeps two rows, the header and one blank row, so 2 here means no records.
  EXPECT_EQ(program_->TablOprtWnd->SGT.RowCount(), 2);
  EXPECT_EQ(program_->Charts->GrfWnd->Count(), 0);
}

TEST_F(DocumentIoTest, AMissingDocumentLeavesTheRecentListAndTheSystemClosed) {
  Typed(1, {{"H2 (g)", "1"}});
  // The path is put into the recent list first, so that its absence afterwards shows that the
  // failed opening removed it.
  History().AddToHistory(Path("gone.eql"));
  EXPECT_FALSE(main_->Documents->OpenFile(QString::fromStdString(Path("gone.eql"))));
  EXPECT_TRUE(AplMsg().Contains(Path("gone.eql") + ": file does not exist"));
  EXPECT_EQ(std::find(History().Paths.begin(), History().Paths.end(), Path("gone.eql")),
            History().Paths.end());
  // The substance typed above is gone: here the shown system is closed although nothing replaces
  // it, unlike the refusal of a file that exists but is no document.
  EXPECT_EQ(Phase(1)->Grid().Cell(pcSubstance, 1), "");
  EXPECT_TRUE(main_->FileName().isEmpty());
}

// A pipe or a file that is no document, chosen through File/Open, is refused with one
// message that names it; the system shown, its windows and its title stay.
TEST_F(DocumentIoTest, ANonDocumentChosenToOpenIsRefusedAndTheSystemStays) {
  BuildSystem();
  main_->State.MarkModified();
  chosen_path_ = QString::fromStdString(Path("system"));
  main_->BtnSaveClick();
  const QString title = main_->windowTitle();
  // An ordinary open for reading waits on a pipe until somebody writes to it. Nobody does here, so
  // treating the pipe as a file would hang the test instead of failing it.
  ASSERT_EQ(::mkfifo(Path("pipe.eql").c_str(), 0600), 0);
  std::ofstream(Path("empty.eql")).close();
  struct Case {
    const char* file;
    std::string said;
  } cases[] = {
      {"pipe.eql", "It is no file but a folder, a device or a pipe."},
      {"empty.eql", "The file is empty, it is no document."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    // Cleared for each case, so that the messages of the case before do not count.
    AplMsg().Clear();
    chosen_path_ = QString::fromStdString(Path(c.file));
    main_->Documents->Open();
    std::vector<std::string> errors;
    for (const std::string& line : Logged())
      if (line.starts_with("E:")) errors.push_back(line);
    // Comparing the whole list demands exactly one error, not merely that the expected one is
    // among others.
    EXPECT_EQ(errors, std::vector<std::string>{"E:491 " + Path(c.file) + ": " + c.said});
    EXPECT_EQ(main_->FileName().toStdString(), Path("system.eql"));
    EXPECT_EQ(main_->windowTitle(), title);
    EXPECT_EQ(Phase(1)->windowTitle(), "Burner gas");
    EXPECT_EQ(Phase(1)->Grid().Cell(pcSubstance, 1), "H2 (g)");
  }
}

TEST_F(DocumentIoTest, AFailedSaveKeepsTheOldFileAndTheChange) {
  BuildSystem();
  ASSERT_EQ(main_->SaveSystemFile(QString::fromStdString(Path("system.eql"))), 1);
  // Opening the saved file gives the system its file name, so the save below goes to that file and
  // there are old bytes to lose.
  ASSERT_TRUE(main_->Documents->OpenFile(QString::fromStdString(Path("system.eql"))));
  const std::string old = Bytes("system.eql");
  // 4000 lines of 55 characters are 220,000 bytes before any line ends, far above the 16,384 the
  // limit below allows, so the write must fail partway.
  main_->State.Memo.assign(4000, "a note long enough to fill what the disk may still take");
  main_->State.MarkModified();

  // The disk takes no more than a few kilobytes; "Save as" is offered and cancelled.
  int answer = 0;
  {
    FileSizeLimit disk(16384);
    ASSERT_TRUE(disk.Valid());
    // An empty chosen path stands for a cancelled file dialog, so the failed save finds no other
    // place to go.
    chosen_path_.clear();
    main_->BtnSaveClick();
    dialogs_.SaveAnswers = {SaveAnswer::Yes};
    // Yes leads to another save that fails, and the answer must be -1, so that a caller does not
    // take the changes for saved.
    answer = main_->AskSaveChanges();
  }

  EXPECT_EQ(answer, -1);
  EXPECT_TRUE(main_->State.Document.Modified());
  // The old bytes must be intact, which a save that cut the file short before writing would not
  // leave.
  EXPECT_EQ(Bytes("system.eql"), old);
  EXPECT_TRUE(AplMsg().Contains(Path("system.eql") + " can not be saved !"));
  EXPECT_EQ(main_->FileName().toStdString(), Path("system.eql"));
}

TEST_F(DocumentIoTest, TheLimestoneExampleOpensCalculatesAndSavesAgainAlike) {
  ASSERT_TRUE(main_->Documents->OpenFile(
      QStringLiteral(KELMOR_SOURCE_DIR "/examples/limestone_calcination.eql")));
  main_->BtnCalc->click();
  ASSERT_TRUE(main_->State.CalcSuccess);
  // At 1150 °C calcite's CO2 pressure is far above the 0.5 bar the argon leaves: all of it goes.
  EXPECT_EQ(Phase(6)->Grid().Cell(pcOut, 1), "0");
  // The 1 mol of calcite in slot 6 has become 1 mol of lime in slot 7.
  EXPECT_EQ(Phase(7)->Grid().Cell(pcOut, 1), "1");
  const auto amount = [&](int row) { return std::stod(Phase(1)->Grid().Cell(pcOut, row)); };
  // The carbon of that 1 mol is now shared between rows 2 and 3 of the gas, CO2 and CO, so the two
  // must add up to 1.
  EXPECT_NEAR(amount(2) + amount(3), 1, 1e-8);  // carbon
  EXPECT_NEAR(amount(3), 2 * amount(4), 1e-7 * amount(3));  // CO2 = CO + 1/2 O2, 8 digits shown
  ASSERT_EQ(main_->SaveSystemFile(QString::fromStdString(Path("first.eql"))), 1);
  // No opening lies between these two saves: writing must not alter the state it writes, so the
  // same system gives the same bytes twice.
  ASSERT_EQ(main_->SaveSystemFile(QString::fromStdString(Path("second.eql"))), 1);
  EXPECT_EQ(Bytes("first.eql"), Bytes("second.eql"));
}

}  // namespace
}  // namespace kelmor
