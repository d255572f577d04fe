/*
 * Drives the compounds dialog as a user would: a fixture writes a small tab-separated database,
 * fills a grid with one known and one unknown substance, and opens the dialog over that grid.
 * Mouse and key events then move substances between the left list (available) and the right list
 * (chosen), and the checks read lists, titles and status panels. The choice reaches the grid
 * through a separate call to WriteSelectionToGrid after the dialog closes. Database and element
 * selection are shared state that has to be set before the dialog opens.
 */
#include "equilibrium/kernel_window/compounds_dlg.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTreeWidget>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "common/data/behaviour_of_system.h"
#include "common/data/database.h"
#include "common/data/element_selection.h"
#include "common/data/testing/program_folder.h"
#include "common/ui/testing/test_application.h"

namespace kelmor {
namespace {

const char kHeader[] =
    "n\tSubstance\tPhase\tT[K]>\tT[K]<\tTo [K]\tHo [J/mol]\tSo [J/mol K]\ta\tb\tc\td\te\tf\t"
    "Tc [K]\tPc [bar]\tw\tMol-Definition\tDescr.\tRef.\tTime\tComment\r\n";

// The description is built from the formula alone, so even the liquid water row reads "H2O gas".
// The three blank fields before the Mol-Definition are Tc, Pc and w.
std::string Row(int n, const std::string& formula, const std::string& phase,
                const std::string& mol_def) {
  return std::to_string(n) + "\t" + formula + "\t" + phase +
         "\t298.15\t3000\t298.15\t0\t130\t29\t0\t0\t0\t0\t0\t\t\t\t" + mol_def + "\t" + formula +
         " gas\t[1]\t2024.03.07  09:05:00\t\r\n";
}

QStringList Texts(const QTreeWidget* list, int column = 0) {
  QStringList texts;
  for (int k = 0; k < list->topLevelItemCount(); ++k) texts << list->topLevelItem(k)->text(column);
  return texts;
}

class CompoundsDlgTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TestApplication();
    ASSERT_TRUE(folder_.Valid());
    folder_.Write("bin/Kelmor.tdb", std::string(kHeader) + Row(1, "H2O", "(g)", "H2O1") +
                                        Row(2, "H2", "(g)", "H2") + Row(3, "O2", "(g)", "O2") +
                                        Row(4, "CO2", "(g)", "C1O2") + Row(5, "CO", "(g)", "C1O1") +
                                        Row(6, "Cl2", "(g)", "Cl2") + Row(7, "H2O", "(l)", "H2O1"));
    Database().InitDatabase();
    ASSERT_GT(TDynOprt().SetDatabase(folder_.Path("bin/Kelmor.tdb")), 0);
    for (const char* symbol : {"C", "Cl", "H", "O"})
      ElementsSelection().SelectedFlags[static_cast<size_t>(Periodica().ElementIndex(symbol))] = 1;
    ElementsSelection().ShowSelection();
    // Cells are addressed column first, and the substances start at row 1. "Xy (g)" is in no
    // database row, which gives the tests an entry that cannot be looked up.
    grid_.SetCell(0, 1, "H2O (g)");
    grid_.SetCell(1, 1, "5");
    grid_.SetCell(0, 2, "Xy (g)");
    grid_.SetCell(1, 2, "2");
    dialog_ = std::make_unique<TCompoundsDlg>();
  }
  // The dialog goes first, while grid and selection still exist. The selection outlives the
  // fixture, so flags left set would reach the next test.
  void TearDown() override {
    dialog_.reset();
    ElementsSelection().ForgetSelection();
  }

  // Opened for gas 1 over the grid and shown the way the caller shows it, but modeless.
  void Open() {
    // An ASSERT in a helper leaves just the helper: the failure is recorded, but the calling test
    // runs on. The wait below matters because mouse positions are taken from the laid-out window.
    ASSERT_TRUE(dialog_->OpenForPhase("Gas.1", &grid_, "g"));
    dialog_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog_.get()));
  }
  void DoubleClick(QTreeWidget* list, int row) {
    const QPoint at = list->visualItemRect(list->topLevelItem(row)).center();
    // An item view takes a double click only on the item pressed just before.
    QTest::mousePress(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
  }
  // Aims at the middle of the section, away from its edges, where a press could start resizing the
  // column instead of sorting.
  void ClickHeader(QTreeWidget* list, int column) {
    QHeaderView* header = list->header();
    const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                    header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
  }

  ProgramFolder folder_;
  StringGrid grid_{3, 3};
  std::unique_ptr<TCompoundsDlg> dialog_;
};

// "H2O (l)" shows in neither list because the dialog is opened for "g", and "H2O (g)" is missing
// on the left because the grid has it: 7 rows less these 2 leave 5.
TEST_F(CompoundsDlgTest, OpensWithTheGridsSubstancesOnTheRightAndTheRestOnTheLeft) {
  Open();
  EXPECT_EQ(dialog_->windowTitle(), "Compounds");
  EXPECT_EQ(Texts(dialog_->LVSrc),
            (QStringList{"H2 (g)", "O2 (g)", "CO2 (g)", "CO (g)", "Cl2 (g)"}));
  EXPECT_EQ(Texts(dialog_->LVDst), (QStringList{"H2O (g)", "Xy (g)"}));
  // An entry without a database row stays in the list, marked by its description and the number
  // -1; a found one shows its row number padded to four characters.
  EXPECT_EQ(Texts(dialog_->LVDst, 1), (QStringList{"H2O gas", " not found !"}));
  EXPECT_EQ(Texts(dialog_->LVDst, 3), (QStringList{"   1", "-1"}));
  EXPECT_EQ(dialog_->GroupSrc->title(), "In Database: 7");
  EXPECT_EQ(dialog_->GroupDst->title(), "In System: 2");
  EXPECT_EQ(dialog_->EditName->text(), "Gas.1");
  EXPECT_EQ(dialog_->LabelT->text(), "< T [K] <");
  QStringList choices;
  for (int k = 0; k < dialog_->CbxEl->count(); ++k) choices << dialog_->CbxEl->itemText(k);
  EXPECT_EQ(choices, (QStringList{"[All Selection]", "C", "Cl", "H", "O"}));
  // The first row of the left list is chosen and described.
  EXPECT_EQ(dialog_->LVSrc->currentItem(), dialog_->LVSrc->topLevelItem(0));
  EXPECT_EQ(dialog_->StatusPanels[0]->text(), "2");
  EXPECT_EQ(dialog_->StatusPanels[2]->text(), "298.15< T [K] <3000");
}

TEST_F(CompoundsDlgTest, SubstancesMoveByDoubleClickButtonsAndReturn) {
  Open();
  DoubleClick(dialog_->LVSrc, 2);  // CO2 (g)
  EXPECT_EQ(Texts(dialog_->LVDst), (QStringList{"H2O (g)", "Xy (g)", "CO2 (g)"}));
  EXPECT_EQ(dialog_->GroupDst->title(), "In System: 3");
  EXPECT_TRUE(dialog_->Compounds.Changed);

  // The left list is now H2, O2, CO, Cl2. The button moves the whole selection, and the expected
  // order, O2 before H2, means the selected rows are added from the bottom up.
  dialog_->LVSrc->topLevelItem(0)->setSelected(true);
  dialog_->LVSrc->topLevelItem(1)->setSelected(true);
  QTest::mouseClick(dialog_->IncludeBtn, Qt::LeftButton);
  EXPECT_EQ(Texts(dialog_->LVSrc), (QStringList{"CO (g)", "Cl2 (g)"}));
  EXPECT_EQ(Texts(dialog_->LVDst),
            (QStringList{"H2O (g)", "Xy (g)", "CO2 (g)", "O2 (g)", "H2 (g)"}));

  dialog_->LVDst->setCurrentItem(dialog_->LVDst->topLevelItem(1));
  dialog_->LVDst->setFocus();
  QTest::keyClick(dialog_->LVDst, Qt::Key_Return);
  EXPECT_EQ(Texts(dialog_->LVDst), (QStringList{"H2O (g)", "CO2 (g)", "O2 (g)", "H2 (g)"}));
  EXPECT_EQ(Texts(dialog_->LVSrc), (QStringList{"CO (g)", "Cl2 (g)", "Xy (g)"}));
  EXPECT_EQ(dialog_->LVDst->currentItem()->text(0), "CO2 (g)");  // the row now at its place
  EXPECT_EQ(dialog_->StatusPanels[0]->text(), "4");
  EXPECT_TRUE(dialog_->isVisible());  // Return does not end the dialog

  // The button goes by the selection, not by the current item: CO2 is current and stays, while the
  // selected H2O leaves.
  dialog_->LVDst->clearSelection();
  dialog_->LVDst->topLevelItem(0)->setSelected(true);
  QTest::mouseClick(dialog_->ExcludeBtn, Qt::LeftButton);
  EXPECT_EQ(Texts(dialog_->LVDst), (QStringList{"CO2 (g)", "O2 (g)", "H2 (g)"}));
}

// A second click on the same heading reverses the order; a click on another heading starts upwards
// again. By name "Cl2" comes before "CO", so case does not count: by character code the capital O
// would come first.
TEST_F(CompoundsDlgTest, HeaderClicksSortUpThenDown) {
  Open();
  ClickHeader(dialog_->LVSrc, 3);
  EXPECT_EQ(Texts(dialog_->LVSrc, 3), (QStringList{"   2", "   3", "   4", "   5", "   6"}));
  ClickHeader(dialog_->LVSrc, 3);
  EXPECT_EQ(Texts(dialog_->LVSrc, 3), (QStringList{"   6", "   5", "   4", "   3", "   2"}));
  ClickHeader(dialog_->LVSrc, 0);
  EXPECT_EQ(Texts(dialog_->LVSrc),
            (QStringList{"Cl2 (g)", "CO (g)", "CO2 (g)", "H2 (g)", "O2 (g)"}));
}

// The filter compares elements, not letters: "Cl2 (g)" goes although its name begins with C.
// Substances already chosen stay on the right, and index 0 brings the five back.
TEST_F(CompoundsDlgTest, ContainingElementFiltersTheLeftListOnly) {
  Open();
  dialog_->CbxEl->setCurrentIndex(1);  // C
  EXPECT_EQ(Texts(dialog_->LVSrc), (QStringList{"CO2 (g)", "CO (g)"}));
  EXPECT_EQ(Texts(dialog_->LVDst), (QStringList{"H2O (g)", "Xy (g)"}));
  dialog_->CbxEl->setCurrentIndex(0);
  EXPECT_EQ(dialog_->LVSrc->topLevelItemCount(), 5);
}

TEST_F(CompoundsDlgTest, OkWritesTheChoiceBackAndKeepsTheOtherColumns) {
  Open();
  DoubleClick(dialog_->LVSrc, 0);  // H2 (g)
  dialog_->EditName->setText("Flue gas");
  QTest::mouseClick(dialog_->ButtonOk, Qt::LeftButton);
  EXPECT_FALSE(dialog_->isVisible());
  EXPECT_TRUE(dialog_->Compounds.Accepted);
  EXPECT_EQ(dialog_->Compounds.PhaseName, "Flue gas");
  // The grid grows from 3 to 4 rows for the added H2. Rows 1 and 2 keep their 5 and 2, and the new
  // row's second column is blank.
  dialog_->WriteSelectionToGrid(grid_);
  ASSERT_EQ(grid_.RowCount(), 4);
  EXPECT_EQ(grid_.Cell(0, 1), "H2O (g)");
  EXPECT_EQ(grid_.Cell(1, 1), "5");
  EXPECT_EQ(grid_.Cell(0, 2), "Xy (g)");
  EXPECT_EQ(grid_.Cell(1, 2), "2");
  EXPECT_EQ(grid_.Cell(0, 3), "H2 (g)");
  EXPECT_EQ(grid_.Cell(1, 3), "");
}

// Changed is false after Cancel even though a substance was moved. The second part reopens the
// same dialog object and sends Esc through the focused list, not to the dialog itself.
TEST_F(CompoundsDlgTest, CancelAndEscLeaveNothingAccepted) {
  Open();
  DoubleClick(dialog_->LVSrc, 0);
  QTest::mouseClick(dialog_->ButtonCancel, Qt::LeftButton);
  EXPECT_FALSE(dialog_->isVisible());
  EXPECT_FALSE(dialog_->Compounds.Accepted);
  EXPECT_FALSE(dialog_->Compounds.Changed);

  Open();
  dialog_->LVSrc->setFocus();
  QTest::keyClick(dialog_->LVSrc, Qt::Key_Escape);
  EXPECT_FALSE(dialog_->isVisible());
  EXPECT_FALSE(dialog_->Compounds.Accepted);
}

TEST_F(CompoundsDlgTest, WithoutDatabaseOkCannotEmptyTheGrid) {
  Open();
  // The first opening filled both lists, so the empty lists below show that the failed opening
  // cleared them. Writing back such an empty right list must not wipe the grid, hence the last two
  // checks.
  dialog_->close();
  TDynOprt().Shutdown();
  EXPECT_FALSE(dialog_->OpenForPhase("Gas.1", &grid_, "g"));
  EXPECT_FALSE(dialog_->ButtonOk->isEnabled());
  EXPECT_EQ(dialog_->LVSrc->topLevelItemCount(), 0);
  EXPECT_EQ(dialog_->LVDst->topLevelItemCount(), 0);
  EXPECT_EQ(ProgramFolder::Logged("E:281"), std::vector<std::string>{"Database is not defined !"});
  dialog_->WriteSelectionToGrid(grid_);
  EXPECT_EQ(grid_.Cell(0, 1), "H2O (g)");
  EXPECT_EQ(grid_.Cell(1, 2), "2");
}

// In a list scrolled down, a double-click takes the substance under the pointer, and
// the next double-click at the same place the one that then shows there: the lists keep
// their places, the moved substance is chosen at its new place.
TEST_F(CompoundsDlgTest, ADoubleClickActsOnWhatIsUnderThePointer) {
  Open();
  QTreeWidget* source = dialog_->LVSrc;
  source->setFixedHeight(source->header()->height() +
                         3 * source->visualItemRect(source->topLevelItem(0)).height() + 4);
  // The scroll bar's range follows the layout, so the new height has to be processed before
  // maximum is read.
  QCoreApplication::processEvents();
  QScrollBar* bar = source->verticalScrollBar();
  ASSERT_GT(bar->maximum(), 0) << "the list must scroll";
  bar->setValue(bar->maximum());
  const QPoint at = source->viewport()->rect().center();  // a row in full view
  for (int k = 0; k < 2; ++k) {
    SCOPED_TRACE(k);
    const int scrolled = bar->value();
    ASSERT_NE(source->itemAt(at), nullptr);
    const QString under = source->itemAt(at)->text(0);
    QTest::mousePress(source->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(source->viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(Texts(dialog_->LVDst).back(), under);
    EXPECT_EQ(dialog_->LVDst->currentItem()->text(0), under);
    // With one row fewer the range can end below the old position. If the bar counts rows, five
    // rows with three in view allow position 2; after the move four rows allow 1, and min(2, 1) =
    // 1 is expected.
    EXPECT_EQ(bar->value(), std::min(scrolled, bar->maximum()));
  }
}

// A reference far longer than any screen is wide: the dialog still fits a 1280 px screen
// and the reference is cut in its panel, whole in its tooltip.
TEST_F(CompoundsDlgTest, ALongReferenceKeepsTheDialogOnTheScreen) {
  Open();
  const QString reference =
      QString("Handbook of the thermochemical properties of inorganic substances, volume 2, ")
          .repeated(20);
  // 77 characters repeated 20 times make 1540, in two panels at once. A plain label asks for the
  // full width of its text, which would push the dialog's minimum width past the limit.
  dialog_->StatusPanels[1]->setText(reference);
  dialog_->StatusPanels[2]->setText(reference);
  dialog_->adjustSize();
  QCoreApplication::processEvents();
  EXPECT_LE(dialog_->minimumSizeHint().width(), 1280);
  EXPECT_LE(dialog_->width(), 1280);
}

// Descriptions longer than the database's and a long comment: the dialog widens until the
// names and descriptions of both lists show whole, never beyond the screen; a comment cut
// in its column reads whole in its tool tip. The temperature label, without inputs of a range, is not shown.
TEST_F(CompoundsDlgTest, NamesAndDescriptionsShowWholeWithinTheScreen) {
  std::string database = kHeader;
  const std::string comment(300, 'c');
  // The length of the text so far serves as row number; it grows with each appended row, so the
  // numbers differ. The Mol-Definition is N2O4 whatever the formula, which is why N has to be
  // selected below.
  for (const char* formula : {"N2O4", "N2O5", "HNO3", "C2H5OH"})
    database += std::to_string(database.size()) + "\t" + formula +
                "\t(g)\t298.15\t3000\t298.15\t0\t130\t29\t0\t0\t0\t0\t0\t\t\t\tN2O4\t" +
                formula + " dinitrogen tetroxide dimer\t[1]\t" +
                "2024.03.07  09:05:00\t" + comment + "\r\n";
  folder_.Write("bin/Long.tdb", database);
  ASSERT_GT(TDynOprt().SetDatabase(folder_.Path("bin/Long.tdb")), 0);
  ElementsSelection().SelectedFlags[static_cast<size_t>(Periodica().ElementIndex("N"))] = 1;
  ElementsSelection().ShowSelection();
  // Replaces "Xy (g)" so that the right list opens with a substance of this database; the "H2O
  // (g)" in row 1 is not in it.
  grid_.SetCell(0, 2, "N2O5 (g)");
  Open();
  DoubleClick(dialog_->LVSrc, 0);  // a substance moved in after the dialog showed
  QCoreApplication::processEvents();
  EXPECT_FALSE(dialog_->LabelT->isVisibleTo(dialog_.get()));
  EXPECT_LE(dialog_->frameGeometry().width(), dialog_->screen()->availableGeometry().width());
  for (QTreeWidget* list : {dialog_->LVSrc, dialog_->LVDst}) {
    SCOPED_TRACE(list->objectName().toStdString());
    ASSERT_GT(list->topLevelItemCount(), 0);
    const int last = list->columnCount() - 1;
    EXPECT_LE(list->header()->sectionViewportPosition(1) + list->columnWidth(1),
              list->viewport()->width())
        << "descriptions out of view";
    for (int row = 0; row < list->topLevelItemCount(); ++row) {
      const QTreeWidgetItem* item = list->topLevelItem(row);
      for (int column : {0, 1})
        EXPECT_LE(list->fontMetrics().horizontalAdvance(item->text(column)),
                  list->columnWidth(column))
            << item->text(column).toStdString();
      EXPECT_EQ(item->toolTip(2), item->text(2));
    }
    EXPECT_GT(last, 2);
  }
}

}  // namespace
}  // namespace kelmor
