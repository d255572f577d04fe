/*
 * Exercises the dialog that lists the substances made of chosen elements and writes the picked one
 * into a combo box. Accepting elements fills both the element filter and the list; the phase and
 * element boxes then narrow that list. Accepting a row passes its caption to the box given to
 * SetTargetBox, so a test has to accept elements and set a target before a pick can have an
 * effect. The typed tests run the shared behaviour under both programs; those after them cover
 * replacing the text under Vindral, and appending terms and logging a dataset under Ridovero.
 */
#include "substance/subst_sel_dlg.h"

#include <gtest/gtest.h>

#include <QHeaderView>
#include <QTest>

#include "common/data/behaviour_of_system.h"
#include "substance/tests/substance_fixture.h"

namespace kelmor {
namespace {

// Atomic numbers, which AcceptElements takes to name the element buttons.
constexpr int kHydrogen = 1;
constexpr int kOxygen = 8;

using Programs = ::testing::Types<VindralProgram, RidoveroProgram>;
// The base depends on Program, so the typed tests must reach fixture members through this->. The
// fixtures further down fix one program and need no such prefix.
template <typename Program>
using SubstSelDlgTest = SubstanceProgramTest<Program>;
TYPED_TEST_SUITE(SubstSelDlgTest, Programs);

TYPED_TEST(SubstSelDlgTest, ElementAcceptSelectsElementsAndFillsFiltersAndList) {
  TSubstSelDlg& dialog = this->Dialog();
  EXPECT_EQ(dialog.windowTitle(), "Substances");
  EXPECT_FALSE(dialog.isModal());
  EXPECT_EQ(ComboItems(dialog.CbxPhase), (QStringList{"All Phases", "Gas", "Liquid", "Solid"}));
  EXPECT_EQ(ComboItems(dialog.CbxEl), QStringList{"[all]"});
  EXPECT_EQ(dialog.LVSubst->topLevelItemCount(), 0);
  AplMsg().Filter = mlDetail;
  int hook_calls = 0;
  this->Elements().OnElementsAccepted = [&] { ++hook_calls; };

  // Oxygen is given first, yet the message and the filter box below list H before O: the order of
  // clicking does not matter.
  this->AcceptElements({kOxygen, kHydrogen});
  // The substance dialog's action took the place of the element dialog's own.
  EXPECT_EQ(hook_calls, 0);
  EXPECT_EQ(this->Elements().Selection().SelectedCount, 2);
  EXPECT_TRUE(AplMsg().Contains("Elements Selection: H, O."));
  // Symbols are padded to two characters, so a one-letter element carries a trailing space here
  // and in ElementFilter.
  EXPECT_EQ(ComboItems(dialog.CbxEl), (QStringList{"[all]", "H ", "O "}));
  EXPECT_EQ(dialog.CbxEl->currentIndex(), 0);
  EXPECT_EQ(ListCaptions(dialog.LVSubst), kHydrogenOxygenSpecies);
  const QTreeWidgetItem* water = dialog.LVSubst->topLevelItem(8);
  EXPECT_EQ(water->text(1), "Water");
  EXPECT_EQ(water->text(2), "273.15< T[K] <600");
  EXPECT_EQ(water->text(4), "  25");

  // The phase box as the user chooses it.
  dialog.CbxPhase->setCurrentIndex(3);
  // Qt emits activated only for a user's choice, not for setCurrentIndex, so the test emits it
  // itself.
  emit dialog.CbxPhase->activated(3);
  EXPECT_EQ(ListCaptions(dialog.LVSubst), QStringList{"H2O (s)"});
  dialog.CbxPhase->setCurrentIndex(0);
  dialog.CbxEl->setCurrentIndex(1);
  emit dialog.CbxEl->activated(1);
  // The phase is back at "All Phases", so only "H " filters: O, O2 and O3 drop out while all three
  // phases of water stay.
  EXPECT_EQ(ListCaptions(dialog.LVSubst),
            (QStringList{"H (g)", "H2 (g)", "OH (g)", "HO2 (g)", "H2O (g)", "H2O (l)", "H2O (s)",
                         "H2O2 (g)"}));
}

TYPED_TEST(SubstSelDlgTest, ElementItemNoLongerSelectedFallsBackToAll) {
  TSubstSelDlg& dialog = this->Dialog();
  this->AcceptElements({kHydrogen, kOxygen});
  dialog.CbxEl->setCurrentIndex(2);  // "O "
  dialog.CbxChange();
  EXPECT_EQ(dialog.List.ElementFilter, "O ");

  // Another Accept that keeps O keeps the filter.
  this->AcceptElements({});
  // An element button toggles. The empty set clicks none and leaves H and O selected, whereas
  // passing oxygen again below deselects it.
  EXPECT_EQ(dialog.CbxEl->currentText(), "O ");
  // O deselected: "[all]" and the hydrogen species alone.
  this->AcceptElements({kOxygen});
  EXPECT_EQ(ComboItems(dialog.CbxEl), (QStringList{"[all]", "H "}));
  EXPECT_EQ(dialog.CbxEl->currentIndex(), 0);
  EXPECT_EQ(dialog.List.ElementFilter, "");
  EXPECT_EQ(ListCaptions(dialog.LVSubst), (QStringList{"H (g)", "H2 (g)"}));
}

TYPED_TEST(SubstSelDlgTest, WithoutADatabaseFileAcceptChangesNothing) {
  TSubstSelDlg& dialog = this->Dialog();
  const std::string file = TDynOprt().DatabaseFileName;
  TDynOprt().DatabaseFileName.clear();
  this->AcceptElements({kHydrogen, kOxygen});
  // Put back before the checks, so that only the Accept runs without a database name.
  TDynOprt().DatabaseFileName = file;

  EXPECT_TRUE(this->Listed(101, "Database is not defined !"));
  // The clicks on H and O are not kept either: a refused Accept leaves the selection as it was
  // before, here empty.
  EXPECT_EQ(this->Elements().Selection().SelectedCount, 0);
  EXPECT_TRUE(this->Elements().Selection().SelectedSymbols.empty());
  EXPECT_EQ(ComboItems(dialog.CbxEl), QStringList{"[all]"});
  EXPECT_EQ(dialog.LVSubst->topLevelItemCount(), 0);
}

TYPED_TEST(SubstSelDlgTest, CelsiusRefillsAListWithEntriesAndColumnClickSorts) {
  TSubstSelDlg& dialog = this->Dialog();
  dialog.SetCelsius(true);  // an empty list stays empty
  EXPECT_EQ(dialog.LVSubst->topLevelItemCount(), 0);
  dialog.SetCelsius(false);

  this->AcceptElements({kHydrogen, kOxygen});
  dialog.SetCelsius(true);
  const QList<QTreeWidgetItem*> water = dialog.LVSubst->findItems("H2O (l)", Qt::MatchExactly, 0);
  ASSERT_EQ(water.size(), 1);
  // The same limits as in kelvin, less 273.15: 273.15 becomes 0 and 600 becomes 326.85.
  EXPECT_EQ(water.first()->text(2), "0< T[C] <326.85");

  emit dialog.LVSubst->header()->sectionClicked(0);
  EXPECT_EQ(dialog.List.SubstSortColumn, 0);
  // Captions sort as text: the space in "H2O (g)" comes before the 2 of "H2O2 (g)", and digits
  // come before letters, so "H2O2 (g)" precedes "HO2 (g)".
  EXPECT_EQ(ListCaptions(dialog.LVSubst),
            (QStringList{"H (g)", "H2 (g)", "H2O (g)", "H2O (l)", "H2O (s)", "H2O2 (g)", "HO2 (g)",
                         "O (g)", "O2 (g)", "O3 (g)", "OH (g)"}));
  // The first dataset's number sorts as a number.
  emit dialog.LVSubst->header()->sectionClicked(4);
  EXPECT_EQ(ListCaptions(dialog.LVSubst), kHydrogenOxygenSpecies);
}

TYPED_TEST(SubstSelDlgTest, EscClosesAndAcceptWithoutTargetOrSelectionDoesNothing) {
  TSubstSelDlg& dialog = this->Dialog();
  this->AcceptElements({kHydrogen, kOxygen});
  dialog.show();
  this->Select("H2O (g)");
  dialog.Button1->click();  // no target box yet

  QComboBox box;
  box.setEditable(true);
  box.setCurrentText("H2");
  dialog.SetTargetBox(&box, true);
  // Now there is a target but no row, the reverse of the click above; the box must keep its text.
  dialog.LVSubst->clearSelection();
  dialog.Button1->click();
  EXPECT_EQ(box.currentText(), "H2");

  QTest::keyClick(dialog.LVSubst, Qt::Key_Escape);
  EXPECT_FALSE(dialog.isVisible());
  // Esc only hides the dialog; the list is still filled afterwards.
  EXPECT_EQ(dialog.LVSubst->topLevelItemCount(), kHydrogenOxygenSpecies.size());
}

using VindralSubstSelDlgTest = SubstanceProgramTest<VindralProgram>;
using RidoveroSubstSelDlgTest = SubstanceProgramTest<RidoveroProgram>;

TEST_F(VindralSubstSelDlgTest, ReplaceModeSetsTheSubstanceAndRunsTheHook) {
  TSubstSelDlg& dialog = Dialog();
  int updates = 0;
  dialog.OnSubstanceAccepted = [&] { ++updates; };
  QComboBox box;
  box.setEditable(true);
  box.setCurrentText("NaCl");
  // True replaces the whole text of the box, so "NaCl" disappears; false appends a term.
  dialog.SetTargetBox(&box, true);
  AcceptElements({kHydrogen, kOxygen});

  Select("H2O (l)");
  dialog.Button1->click();
  EXPECT_EQ(box.currentText(), "H2O (l)");
  EXPECT_EQ(updates, 1);
  Select("O2 (g)");
  QTest::keyClick(dialog.LVSubst, Qt::Key_Return);
  EXPECT_EQ(box.currentText(), "O2 (g)");
  EXPECT_EQ(updates, 2);
  dialog.show();
  // The row's rectangle and the mouse events below need a window that is laid out and on screen.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  const QList<QTreeWidgetItem*> ozone = dialog.LVSubst->findItems("O3 (g)", Qt::MatchExactly, 0);
  ASSERT_EQ(ozone.size(), 1);
  const QRect cell = dialog.LVSubst->visualItemRect(ozone.first());
  // A double-click comes after the press of its first click.
  QTest::mouseClick(dialog.LVSubst->viewport(), Qt::LeftButton, {}, cell.center());
  QTest::mouseDClick(dialog.LVSubst->viewport(), Qt::LeftButton, {}, cell.center());
  EXPECT_EQ(box.currentText(), "O3 (g)");
  // One more than before: press and double-click together accept the row once.
  EXPECT_EQ(updates, 3);
}

TEST_F(VindralSubstSelDlgTest, ATargetBoxThatIsGoneIsNoTarget) {
  TSubstSelDlg& dialog = Dialog();
  AcceptElements({kHydrogen, kOxygen});
  int updates = 0;
  dialog.OnSubstanceAccepted = [&] { ++updates; };
  {
    QComboBox box;
    // The box is destroyed at the end of this block while the dialog still has it as target. The
    // click below must then neither write nor run the hook.
    dialog.SetTargetBox(&box, true);
  }
  Select("H2O (l)");
  dialog.Button1->click();
  EXPECT_EQ(updates, 0);
}

TEST_F(RidoveroSubstSelDlgTest, AppendModeBuildsTheEquationTermByTerm) {
  TSubstSelDlg& dialog = Dialog();
  int updates = 0;
  dialog.OnSubstanceAccepted = [&] { ++updates; };
  QComboBox box;
  box.setEditable(true);
  dialog.SetTargetBox(&box, false);
  AcceptElements({kHydrogen, kOxygen});

  Select("H2 (g)");
  dialog.Button1->click();
  EXPECT_EQ(box.currentText(), "H2 (g)");
  Select("O2 (g)");
  dialog.Button1->click();
  // A plus sign joins the second term to the first. After the "=" added next, the term follows
  // with just a space.
  EXPECT_EQ(box.currentText(), "H2 (g) + O2 (g)");
  box.setCurrentText(box.currentText() + " =");
  Select("H2O (g)");
  QTest::keyClick(dialog.LVSubst, Qt::Key_Enter);
  EXPECT_EQ(box.currentText(), "H2 (g) + O2 (g) = H2O (g)");
  EXPECT_EQ(updates, 0);  // only a replaced substance runs the hook
}

TEST_F(RidoveroSubstSelDlgTest, LogDatasetListsTheDatasetOnce) {
  AplMsg().Filter = mlDetail;
  Dialog().LogDataset(25, 1650);
  // Repeating a dataset adds no entry, and neither does the number -1, so one entry remains of
  // three calls. The second argument supplies the number in the entry's Id.
  Dialog().LogDataset(25, 1650);
  Dialog().LogDataset(-1, 1650);
  ASSERT_EQ(AplMsg().Entries().size(), 1u);
  EXPECT_EQ(AplMsg().Entries()[0].Id, "I:1650");
  EXPECT_EQ(AplMsg().Entries()[0].Event,
            "H2O (l): 273.15<T[K]<373.15   Water Ref,[NASA-Glenn fit] [PPO2001 crit.]  "
            "NASA-Glenn species H2O(L)");
}

}  // namespace
}  // namespace kelmor
