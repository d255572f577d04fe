// The main window's commands: input bar, documents, the question before a system is
// dropped, Close, compound selection and the commands over all phase windows.
#include "equilibrium/program/eql_main_wnd.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <filesystem>
#include <fstream>

#include "common/data/behaviour_of_system.h"
#include "common/data/database.h"
#include "common/data/document_history.h"
#include "common/data/element_selection.h"
#include "common/data/text_tools.h"
#include "common/ui/apl_msg_wnd.h"
#include "common/ui/grid_view.h"
#include "equilibrium/kernel/eql_kernel.h"
#include "equilibrium/program/tests/brantel_fixture.h"

namespace kelmor {
namespace {

// The tests call the window's handlers or trigger its actions directly and script what a user
// would answer: exec_ plays a modal dialog, chosen_path_ the file dialog, dialogs_.Answers and
// dialogs_.SaveAnswers the questions, taken in order. Answers must be queued before the command
// that asks.
class EqlMainWndTest : public BrantelTest {
 protected:
  // With the documents bound, opening and saving only leave their paths in opened_ and saved_. A
  // save_result of 0 plays a save that fails; a test may bind again to change it midway.
  void BindDocuments(int save_result = 1) { BindDocumentsOf(*main_, save_result); }
};

TEST_F(EqlMainWndTest, InputBarShowsTheOtherUnitAndTheMeaningOfItsNumber) {
  // The panel converts to the unit not in use: 25 + 273.15 = 298.15. Text set by code must not
  // count as a change of the document; only the typed key further down does.
  main_->EditTsys->setText("25");
  EXPECT_EQ(main_->StatusPanels[0]->text(), "T[K]298.15");
  EXPECT_FALSE(main_->State.Document.Modified());
  // The unit changes, the number stays.
  QAction* kelvin = main_->findChild<QAction*>("PopMnuTempK");
  ASSERT_NE(kelvin, nullptr);
  kelvin->trigger();
  EXPECT_EQ(main_->EditTsys->text(), "25");
  EXPECT_EQ(main_->LabelT->text(), "T[ K ]");
  // The same 25 is now read as kelvin, so the panel shows 25 - 273.15 = -248.15.
  EXPECT_EQ(main_->StatusPanels[0]->text(), "T[C]-248.15");
  EXPECT_TRUE(main_->MnuTempK->isChecked());
  EXPECT_FALSE(main_->PopMnuTempC->isChecked());
  EXPECT_TRUE(main_->State.Document.Modified());
  main_->EditTsys->setText("");
  EXPECT_EQ(main_->StatusPanels[0]->text(), "T[C]");

  EXPECT_EQ(main_->LabelPV->text(), "P [bar]");
  main_->CbxPV->setCurrentIndex(1);
  // Qt emits activated only for a choice by the user, not for setCurrentIndex, so the tests send
  // it by hand after setting the index.
  emit main_->CbxPV->activated(1);
  EXPECT_EQ(main_->LabelPV->text(), "V [m3]");
  EXPECT_EQ(main_->InputBar.PVMode(), 1);
  // A pressure is no volume: without a result to take the volume from, the edit empties
  // and says why.
  EXPECT_EQ(main_->EditPVsys->text(), "");
  EXPECT_EQ(main_->LabelPVNote->text(), "enter the volume (was P [bar] 1)");

  // The change of unit above has already marked the document modified; the flag is cleared so that
  // the key typed next is what sets it.
  main_->State.Document.Closed();
  QTest::keyClicks(main_->EditPVsys, "5");
  EXPECT_EQ(main_->InputBar.PVText, "5");
  EXPECT_TRUE(main_->State.Document.Modified());
}

// A document's modes do not outlive it: after Close a system calculates isothermally at
// the temperature typed, and nothing of the closed system's results stands.
TEST_F(EqlMainWndTest, CloseAfterAnAdiabaticDocumentLeavesAPlainSystem) {
  // The fluid model is global. Unless the test starts from the default, the checks that opening
  // changes it and Close restores it would prove nothing.
  ASSERT_EQ(FluidModel, kDefaultFluidModel);
  // Hidden first, so that finding it visible after the file is opened can only come from the
  // opening.
  program_->Shared->AplMsgWnd->hide();
  ASSERT_TRUE(main_->Documents->OpenFile(KELMOR_SOURCE_DIR "/examples/methane_flame.eql"));
  EXPECT_EQ(FluidModel, fmIdealGas);
  // The model the results depend on changed: the note comes forward.
  EXPECT_TRUE(program_->Shared->AplMsgWnd->isVisible());
  EXPECT_TRUE(main_->MnuAdiabatic->isChecked());
  EXPECT_EQ(main_->LabelTNote->text(), "adiabatic");
  EXPECT_EQ(main_->StatusPanels[2]->text(), "Ideal Gas - Clapeyron, 1834");
  EXPECT_NE(Phase(1)->StatusPanels[1]->text(), "");
  // A value unlike the default, so that the 0.01 expected after Close shows a real reset, in the
  // kernel and in its window.
  EqlKernel().Options.Precision = 1e-7;

  main_->MnuCloseClick(true);
  EXPECT_TRUE(main_->MnuIsotherm->isChecked());
  EXPECT_FALSE(main_->MnuAdiabatic->isChecked());
  EXPECT_EQ(main_->LabelTNote->text(), "");
  EXPECT_EQ(EqlKernel().Options.Precision, 0.01);
  EXPECT_EQ(program_->EqlKernelWnd->EditPrec->text(), "0.01");
  for (int slot : OpenSlots())
    for (QLabel* panel : Phase(slot)->StatusPanels) EXPECT_EQ(panel->text(), "") << slot;
  EXPECT_EQ(main_->StatusPanels[2]->text(), "");
  EXPECT_EQ(main_->StatusPanels[3]->text(), "");
  // The model the document brought goes with it.
  EXPECT_EQ(FluidModel, kDefaultFluidModel);
  EXPECT_TRUE(
      AplMsg().Contains("fluid model [Generalized Redlich Kwong, 1949] in use again in place of "
                        "[Ideal Gas - Clapeyron, 1834] of the document closed"));
  TDynOprt().SetFluidModel(fmIdealGas);  // the volumes below are those of ideal gases

  // Only the first two gases have an amount; the other three start empty and can only be formed in
  // the calculation, by CH4 + H2O = CO + 3 H2 and CO + H2O = CO2 + H2.
  Typed(1, {{"CH4 (g)", "1"}, {"H2O (g)", "1"}, {"CO (g)"}, {"H2 (g)"}, {"CO2 (g)"}});
  main_->EditTsys->setText("1000");
  main_->BtnCalc->click();
  ASSERT_TRUE(main_->State.CalcSuccess) << program_->Calculation->Driver.BreakReason;
  EXPECT_EQ(main_->EditTsys->text(), "1000");
  EXPECT_EQ(main_->LabelPVNote->text(), "");

  // At constant volume the pressure found stands beside the volume; switching between
  // pressure and volume carries the number of the last result over.
  main_->CbxPV->setCurrentIndex(1);
  emit main_->CbxPV->activated(1);
  EXPECT_EQ(main_->LabelPVNote->text(), "from the last result (was P [bar] 1)");
  const double v = TextToFloat(main_->EditPVsys->text().toStdString());  // [m³]
  double n = 0;                                                          // [mol] of gas
  // The amount of gas is taken from the result column over all five rows, because the reaction
  // changes the number of moles.
  for (int row = 1; row <= 5; ++row) n += TextToFloat(Phase(1)->Grid().Cell(pcOut, row));
  // V = nRT/P with T = 1000 K and P = 1 bar = 1e5 Pa. For n = 3 mol that would be about 3 * 8.314
  // * 1000 / 1e5 = 0.249 m³. The tolerance is relative to v.
  EXPECT_NEAR(v, n * kDefaultGasConstant * 1000 / 1e5, 1e-6 * v);
  // Half the volume would double the pressure to 2 bar if the moles stayed the same. Compression
  // shifts the equilibrium towards fewer moles of gas, so the pressure found lies somewhat below
  // 2, which the bounds 1.8 and 2 allow for.
  main_->EditPVsys->setText(QString::fromStdString(FloatToText8(v / 2)));
  main_->BtnCalc->click();
  ASSERT_TRUE(main_->State.CalcSuccess) << program_->Calculation->Driver.BreakReason;
  const std::string note = main_->LabelPVNote->text().toStdString();
  // rfind from position 0 tests the beginning of the text only. The prefix is 9 characters long,
  // so the number starts at index 9 and runs up to " bar".
  ASSERT_EQ(note.rfind("P found: ", 0), 0u) << note;
  const double p = TextToFloat(note.substr(9, note.find(" bar") - 9));
  EXPECT_GT(p, 1.8);
  EXPECT_LT(p, 2);
  main_->CbxPV->setCurrentIndex(0);
  emit main_->CbxPV->activated(0);
  EXPECT_EQ(main_->EditPVsys->text().toStdString(), FloatToText8(p));
}

TEST_F(EqlMainWndTest, ConversionCopyAndPasteOfTheEdits) {
  // Read as Fahrenheit, 77 gives (77 - 32) * 5 / 9 = 25 °C.
  main_->EditTsys->setText("77");
  exec_ = [](QDialog& dialog) {
    // Fahrenheit is the first unit offered for a target in °C.
    QPushButton* ok = ButtonOf(dialog, "OK");
    // ASSERT_NE cannot stand in a lambda that returns a value, so the check is followed by an if
    // that keeps a missing button from being dereferenced.
    EXPECT_NE(ok, nullptr);
    if (ok) ok->click();
    return static_cast<int>(QDialog::Accepted);
  };
  main_->PopConversionClick(main_->EditTsys);
  EXPECT_EQ(main_->EditTsys->text(), "25");
  EXPECT_TRUE(main_->State.Document.Modified());

  exec_ = [](QDialog& dialog) {
    ButtonOf(dialog, "Cancel")->click();
    return static_cast<int>(QDialog::Rejected);
  };
  main_->PopConversionClick(main_->EditPVsys);
  EXPECT_EQ(main_->EditPVsys->text(), "1");

  main_->EditPVsys->setText("  3.5 ");
  main_->PopCopyClick(main_->EditPVsys);
  // The copy drops the blanks around the number and ends it with a line break, the form of a
  // one-cell table row.
  EXPECT_EQ(QApplication::clipboard()->text(), "3.5\r\n");
  // Paste takes the first line only and trims its ends; the tab inside the line stays.
  QApplication::clipboard()->setText(" 1200\t5\r\n7\r\n");
  main_->PopPasteClick(main_->EditTsys);
  EXPECT_EQ(main_->EditTsys->text(), "1200\t5");
  // When the first line is blank, the edit keeps its text; the 7 on the second line is not used
  // instead.
  QApplication::clipboard()->setText("   \r\n7");
  main_->PopPasteClick(main_->EditTsys);
  EXPECT_EQ(main_->EditTsys->text(), "1200\t5");
}

TEST_F(EqlMainWndTest, TheQuestionBeforeAChangedSystemIsDropped) {
  BindDocuments();
  // The result tells the caller how to go on: 0 to go ahead without a save, 1 to go ahead after a
  // save, -1 to keep the system and stop. An unchanged document gives 0 without a question.
  EXPECT_EQ(main_->AskSaveChanges(), 0);
  EXPECT_TRUE(dialogs_.Questions.empty());

  main_->State.Document.Opened("/data/Steam.eql");
  main_->State.MarkModified();
  // One answer for each of the two calls. Neither Cancel nor No clears the modified flag, which is
  // why the later call with Yes still asks and saves.
  dialogs_.SaveAnswers = {SaveAnswer::Cancel, SaveAnswer::No};
  EXPECT_EQ(main_->AskSaveChanges(), -1);
  EXPECT_EQ(main_->AskSaveChanges(), 0);
  EXPECT_EQ(dialogs_.Questions[0], "Equilibrium: /data/Steam.eql System is changed save Changes");
  EXPECT_TRUE(saved_.empty());

  dialogs_.SaveAnswers = {SaveAnswer::Yes};
  main_->setWindowTitle("Equilibrium [/data/Steam.eql]");
  EXPECT_EQ(main_->AskSaveChanges(), 1);
  EXPECT_EQ(saved_, std::vector<std::string>{"/data/Steam.eql"});
  EXPECT_EQ(main_->windowTitle(), "Equilibrium");

  // A save that fails, and a "Save as" that is cancelled, keep the system.
  BindDocuments(0);
  main_->State.MarkModified();
  // Yes is for AskSaveChanges, Cancel for the question that close() asks further down.
  dialogs_.SaveAnswers = {SaveAnswer::Yes, SaveAnswer::Cancel};
  // An empty path plays the file dialog being cancelled. The single request counted below shows
  // that the Yes got as far as that dialog.
  chosen_path_.clear();
  EXPECT_EQ(main_->AskSaveChanges(), -1);
  EXPECT_EQ(requests_.size(), 1u);
  // QWidget::close returns false when the window refuses the close event.
  EXPECT_FALSE(main_->close());
  EXPECT_TRUE(main_->isVisible());
}

TEST_F(EqlMainWndTest, SaveAsNamesTheDocumentAndAsksBeforeReplacingAnother) {
  BindDocuments();
  const std::string folder = home_.Path();
  // The name has no extension; ".eql" is added before the save, as saved_ shows.
  chosen_path_ = QString::fromStdString(folder + "/Steam");
  main_->BtnSaveAsClick();
  ASSERT_EQ(requests_.size(), 1u);
  EXPECT_EQ(requests_[0].Title, "Save Equilibrium File as");
  EXPECT_EQ(requests_[0].FileName, "new.eql");
  EXPECT_EQ(requests_[0].Filter, "Equilibrium Files (*.eql)|*.eql|  All Files (*)|*.*");
  EXPECT_EQ(saved_, std::vector<std::string>{folder + "/Steam.eql"});

  // The file must really be on disk, or there would be nothing to ask about. The first answer
  // refuses the replacement, the second allows it.
  std::ofstream(folder + "/Other.eql") << "[System]\r\n";
  chosen_path_ = QString::fromStdString(folder + "/Other.eql");
  dialogs_.Answers = {false, true};
  main_->BtnSaveAsClick();
  EXPECT_EQ(saved_.size(), 1u);
  EXPECT_EQ(dialogs_.Questions.back(),
            "Save Equilibrium File as: " + folder + "/Other.eql: file exists, replace ?");
  main_->BtnSaveAsClick();
  EXPECT_EQ(saved_.back(), folder + "/Other.eql");
  // The document itself is replaced without a question.
  main_->BtnSaveAsClick();
  // Steam was saved once and Other twice; the refused attempt added nothing.
  EXPECT_EQ(saved_.size(), 3u);
  EXPECT_TRUE(dialogs_.Answers.empty());
}

TEST_F(EqlMainWndTest, OpenReportsAMissingFileAndReopenOpensFromTheHistory) {
  BindDocuments();
  chosen_path_ = QString::fromStdString(home_.Path() + "/gone.eql");
  main_->BtnOpenClick();
  EXPECT_TRUE(opened_.empty());
  ASSERT_EQ(dialogs_.Boxes.size(), 1u);
  EXPECT_EQ(dialogs_.Boxes[0], "Open Equilibrium File: " + home_.Path() + "/gone.eql: file does not exist");
  EXPECT_TRUE(AplMsg().Contains(home_.Path() + "/gone.eql: file does not exist"));
  EXPECT_EQ(AplMsg().Entries().front().Id, "E:473");

  std::ofstream(home_.Path() + "/here.eql") << "[System]\r\n";
  chosen_path_ = QString::fromStdString(home_.Path() + "/here.eql");
  main_->BtnOpenClick();
  EXPECT_EQ(opened_, std::vector<std::string>{home_.Path() + "/here.eql"});

  EXPECT_FALSE(main_->MnuReopen->menuAction()->isVisible());
  // Qt reads a single & in an action's text as a shortcut mark. The path opened must still hold
  // the & exactly as it was stored.
  History().AddToHistory("/docs/a&b.eql");
  EXPECT_TRUE(main_->MnuReopen->menuAction()->isVisible());
  main_->MnuReopen->actions()[0]->trigger();
  EXPECT_EQ(opened_.back(), "/docs/a&b.eql");
}

TEST_F(EqlMainWndTest, CloseEmptiesEveryPhaseAndKeepsTheWindows) {
  // The new liquid takes slot 4, so the checks after Close cover a window added by command as well
  // as those open from the start.
  main_->MnuNewPhaseClick(PhaseKind::Liquid);
  for (int slot : {1, 3, 4}) {
    Phase(slot)->Grid().SetRowCount(4);
    Phase(slot)->Grid().SetCell(pcSubstance, 1, "X");
    Phase(slot)->setWindowTitle("Named");
  }
  main_->State.Document.Opened("/data/Steam.eql");
  main_->State.MarkModified();
  // The element selection and the kernel's automatic choice are shared by the whole program, so
  // Close has to reset them along with the windows.
  ElementsSelection().SelectedCount = 2;
  EqlKernel().AutoSelectElements = false;
  dialogs_.SaveAnswers = {SaveAnswer::Cancel};
  main_->MnuCloseClick(true);
  EXPECT_EQ(Phase(1)->Grid().Cell(pcSubstance, 1), "X");

  dialogs_.SaveAnswers = {SaveAnswer::No};
  main_->MnuCloseClick(true);
  EXPECT_EQ(OpenSlots(), (std::vector<int>{1, 3, 4, 6}));
  for (int slot : {1, 3, 4}) {
    // An emptied grid keeps two rows, the headings and one blank row for input.
    EXPECT_EQ(Phase(slot)->Grid().RowCount(), 2) << slot;
    EXPECT_EQ(Phase(slot)->Grid().Cell(pcSubstance, 1), "") << slot;
    EXPECT_EQ(Phase(slot)->Grid().Cell(pcIn, 0), "in") << slot;
  }
  EXPECT_EQ(Phase(1)->windowTitle(), "Gas.1");
  EXPECT_EQ(Phase(3)->windowTitle(), "Liq.1");
  EXPECT_EQ(Phase(4)->windowTitle(), "Liq.2");
  EXPECT_EQ(main_->MnuWindowSlots[4]->text(), "Liq.2");
  EXPECT_TRUE(main_->FileName().isEmpty());
  EXPECT_FALSE(main_->State.Document.Modified());
  EXPECT_EQ(ElementsSelection().SelectedCount, 0);
  EXPECT_TRUE(EqlKernel().AutoSelectElements);
  EXPECT_EQ(program_->TablOprtWnd->windowTitle(), "Recorder");
  EXPECT_EQ(main_->windowTitle(), "Equilibrium");
}

TEST_F(EqlMainWndTest, CompoundsGoToTheFirstPhaseWhenTheCurrentSlotHasNone) {
  for (const char* symbol : {"H", "O"})
    ElementsSelection().SelectedFlags[static_cast<size_t>(Periodica().ElementIndex(symbol))] = 1;
  ElementsSelection().ShowSelection();
  Phase(1)->Grid().SetCell(pcSubstance, 1, "-");
  // Slot 2 has no window, so the command must fall back to slot 1 and make it the current one.
  main_->Slots.CurrentSlot = 2;
  std::string offered;
  exec_ = [&offered](QDialog& dialog) {
    auto& compounds = static_cast<TCompoundsDlg&>(dialog);
    EXPECT_FALSE(compounds.Compounds.Lists[CompoundSelection::SourceList].empty());
    offered = compounds.Compounds.KindLetter;
    compounds.Compounds.MoveRow(CompoundSelection::SourceList, 0);
    compounds.EditName->setText("Steam & more");
    compounds.ButtonOkClick();
    return static_cast<int>(QDialog::Accepted);
  };
  main_->BtnCompClick();
  EXPECT_EQ(offered, "g");
  EXPECT_EQ(main_->Slots.CurrentSlot, 1);
  EXPECT_FALSE(Phase(1)->Grid().Cell(pcSubstance, 1).empty());
  EXPECT_NE(Phase(1)->Grid().Cell(pcSubstance, 1), "-");
  EXPECT_EQ(Phase(1)->windowTitle(), "Steam & more");
  // Menu text needs && to show one ampersand; the item of the combo box below takes the name
  // unchanged.
  EXPECT_EQ(main_->MnuWindowSlots[1]->text(), "Steam && more");
  EXPECT_EQ(main_->CbxPV->itemText(1), "V Const.(Steam & more)");
  EXPECT_TRUE(main_->State.Document.Modified());

  // Cancel changes nothing.
  main_->State.Document.Closed();
  const std::string before = Phase(1)->Grid().Cell(pcSubstance, 1);
  exec_ = [](QDialog& dialog) {
    static_cast<TCompoundsDlg&>(dialog).ButtonCancelClick();
    return static_cast<int>(QDialog::Rejected);
  };
  main_->BtnCompClick();
  EXPECT_EQ(Phase(1)->Grid().Cell(pcSubstance, 1), before);
  EXPECT_FALSE(main_->State.Document.Modified());

  // The drop-down of "Comp." chooses the phase it works on.
  main_->PopupPhaseSlots[3]->trigger();
  EXPECT_EQ(main_->Slots.CurrentSlot, 3);
  EXPECT_EQ(main_->MdiArea->activeSubWindow(), Phase(3));
  exec_ = [&offered](QDialog& dialog) {
    offered = static_cast<TCompoundsDlg&>(dialog).Compounds.KindLetter;
    return static_cast<int>(QDialog::Rejected);
  };
  // The click goes through the button's own connection, where the calls above used the handler
  // directly. The dialog now offers liquids, for the slot chosen in the drop-down.
  main_->BtnComp->click();
  EXPECT_EQ(offered, "l");
}

TEST_F(EqlMainWndTest, DroppedDocumentsOpenInTurnButNotDuringACalculation) {
  BindDocuments();
  main_->State.Calculating = true;
  main_->OpenDroppedFiles({"/d/a.eql", "/d/b.txt", "/d/c.EQL"});
  EXPECT_TRUE(opened_.empty());
  main_->State.Calculating = false;
  main_->OpenDroppedFiles({"/d/a.eql", "/d/b.txt", "/d/c.EQL"});
  // The extension is compared without regard to case, so c.EQL opens, while b.txt is passed over.
  EXPECT_EQ(opened_, (std::vector<std::string>{"/d/a.eql", "/d/c.EQL"}));
  EXPECT_EQ(main_->FileName(), "/d/c.EQL");
  // Cancel at the question stops the rest.
  main_->State.MarkModified();
  // Only one answer is queued: after Cancel at x.eql, y.eql must not lead to a second question.
  dialogs_.SaveAnswers = {SaveAnswer::Cancel};
  main_->OpenDroppedFiles({"/d/x.eql", "/d/y.eql"});
  EXPECT_EQ(opened_.size(), 2u);
}

TEST_F(EqlMainWndTest, SettingsCommandsReachEveryPhaseWindow) {
  // Slot 7 is opened before the settings change, so each command has to reach a window added later
  // too.
  main_->MnuNewPhaseClick(PhaseKind::Solid);
  main_->MnuFixCol->trigger();
  main_->MnuEditEnable->trigger();
  for (int slot : OpenSlots()) {
    EXPECT_EQ(Phase(slot)->SGPhase->Options().FixedCols, 1) << slot;
    EXPECT_TRUE(Phase(slot)->PopupRowMoving->isEnabled()) << slot;
    EXPECT_TRUE(Phase(slot)->EditMode) << slot;
    EXPECT_TRUE(Phase(slot)->ToolBtnAddRow->isEnabled()) << slot;
  }
  main_->MnuShowCaption->trigger();
  EXPECT_EQ(Phase(7)->ToolBar1->height(), 38);
  main_->MnuToolBars->trigger();
  // isVisibleTo asks whether the tool bar would show if its phase window did, so the result does
  // not depend on the window itself being on screen.
  for (int slot : OpenSlots()) EXPECT_FALSE(Phase(slot)->ToolBar1->isVisibleTo(Phase(slot)));

  for (int slot : OpenSlots()) Phase(slot)->Grid().SetCell(pcIn, 1, "2");
  dialogs_.Answers = {true};
  main_->MnuClearInputClick();
  EXPECT_EQ(dialogs_.Questions.back(), "Equilibrium: Clear all input values in the phases ?");
  for (int slot : OpenSlots()) EXPECT_EQ(Phase(slot)->Grid().Cell(pcIn, 1), "") << slot;
}

TEST_F(EqlMainWndTest, TilingStacksOrLinesUpTheWindows) {
  main_->setWindowState(Qt::WindowNoState);
  main_->resize(900, 700);
  // The layout has to settle after the resize, or the area read next would still have the old
  // size.
  QApplication::processEvents();
  const QRect area = main_->MdiArea->viewport()->rect();
  // The chart is a window of the area too, once shown (an empty one waits at the start).
  main_->Entries.ShowGraphic();
  // Tiling follows the order of this list, so it is read after the chart has joined it: three
  // phase windows and the chart make four.
  const QList<QMdiSubWindow*> windows = main_->MdiArea->subWindowList();
  const int n = static_cast<int>(windows.size());
  const int i = static_cast<int>(windows.indexOf(Phase(3)));
  ASSERT_EQ(n, 4);
  main_->MnuTileHorClick();
  // Each edge is computed from the full height and a window's height is the difference of two
  // edges, so rounding leaves no gap. A height of 601 gives edges 0, 150, 300, 450 and 601, the
  // last window being one pixel taller.
  EXPECT_EQ(Phase(3)->geometry(),
            QRect(0, area.height() * i / n, area.width(), area.height() * (i + 1) / n - area.height() * i / n));
  // QRect::bottom is top + height - 1, hence the - 1 for a window that reaches the lower edge.
  EXPECT_EQ(windows.back()->geometry().bottom(), area.height() - 1);
  main_->MnuTileVerClick();
  EXPECT_EQ(Phase(3)->geometry().left(), area.width() * i / n);
  EXPECT_EQ(Phase(3)->height(), area.height());
}

}  // namespace
}  // namespace kelmor
