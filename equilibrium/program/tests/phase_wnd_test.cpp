// The commands of a phase window on its grid.
#include "equilibrium/program/phase_wnd.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include "common/data/database.h"
#include "common/ui/grid_view.h"
#include "equilibrium/program/tests/brantel_fixture.h"

namespace kelmor {
namespace {

// Each test fills a window's grid by hand, calls a command as its menu or button would, and then
// checks the cells, the status panels and the main window's state. Answers queued in dialogs_
// stand in for the user.
class PhaseWndTest : public BrantelTest {
 protected:
  // Rows named A, B, C ... with input amounts 1, 2, 3 ...
  TPhaseWnd* Filled(int slot, int rows) {
    TPhaseWnd* window = Phase(slot);
    // Row 0 holds the headers, so a grid for three substances needs four rows. Filled(1, 3) ends
    // with "C", 3 and 30 in row 3.
    window->Grid().SetRowCount(rows + 1);
    for (int row = 1; row <= rows; ++row) {
      window->Grid().SetCell(pcSubstance, row, std::string(1, static_cast<char>('A' + row - 1)));
      window->Grid().SetCell(pcIn, row, std::to_string(row));
      // Outputs are ten times the inputs, so a command that mixes up the two columns shows at once
      // in the cells and in the sums.
      window->Grid().SetCell(pcOut, row, std::to_string(10 * row));
    }
    return window;
  }
  std::vector<std::string> Names(TPhaseWnd* window) {
    std::vector<std::string> names;
    // Starts below the header row; a blank substance cell still gives an entry, which the test of
    // added rows relies on.
    for (int row = 1; row < window->Grid().RowCount(); ++row)
      names.push_back(window->Grid().Cell(pcSubstance, row));
    return names;
  }
};

TEST_F(PhaseWndTest, RemoveAsksAndDropsTheSelectedRows) {
  TPhaseWnd* gas = Filled(1, 3);
  main_->State.CalcSuccess = true;
  // The numbers are left, top, right and bottom: columns 1 to 3 of rows 1 and 2. The name column
  // is outside the selection, yet the question names A and B and whole rows are removed.
  gas->SGPhase->SetSelection({1, 1, 3, 2});
  // The first answer is no, and it must leave both the rows and the calculated state untouched.
  dialogs_.Answers = {false};
  gas->Remove1Click();
  EXPECT_EQ(dialogs_.Questions.back(), "Equilibrium: Remove from system  A  .. B ?");
  EXPECT_EQ(Names(gas), (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_TRUE(main_->State.CalcSuccess);

  dialogs_.Answers = {true};
  gas->Remove1Click();
  EXPECT_EQ(Names(gas), (std::vector<std::string>{"C"}));
  EXPECT_FALSE(main_->State.CalcSuccess);
  EXPECT_TRUE(main_->State.Document.Modified());
  // Only C is left, so the input sum is its 3 and no longer 1 + 2 + 3 = 6.
  EXPECT_EQ(gas->StatusPanels[1]->text(), "S(in)=3");
}

TEST_F(PhaseWndTest, UnitMenusAndButtonsByKind) {
  TPhaseWnd* liquid = Phase(3);
  TPhaseWnd* gas = Phase(1);
  // Volume units are hidden for the liquid window but offered for the gas, in the input and output
  // menus alike.
  EXPECT_FALSE(liquid->DimInItems[auLitre]->isVisible());
  EXPECT_FALSE(liquid->DimOutItems[auNormalCubicMetre]->isVisible());
  EXPECT_TRUE(gas->DimInItems[auNormalCubicMetre]->isVisible());
  EXPECT_EQ(gas->DimInItems[0]->text(), "Default [mol]");
  EXPECT_EQ(gas->DimOutItems[0]->text(), "Default: [mol]");
  EXPECT_EQ(gas->DimOutItems[auCubicFoot]->text(), "[ft³]");

  // Past "[lb]" a liquid's input unit goes back to mol.
  std::vector<std::string> headers;
  // Four clicks walk through the whole cycle. The fourth header is the bare "in", because the
  // default unit is not written in brackets there.
  for (int i = 0; i < 4; ++i) {
    liquid->ToolBtnInDim->click();
    headers.push_back(liquid->Grid().Cell(pcIn, 0));
  }
  EXPECT_EQ(headers, (std::vector<std::string>{"in [g]", "in [kg]", "in [lb]", "in"}));
  gas->DimInItems[auNormalCubicMetre]->trigger();
  EXPECT_EQ(gas->Grid().Cell(pcIn, 0), "in [Nm³]");
  EXPECT_EQ(gas->Core.InputUnit, auNormalCubicMetre);
  gas->ToolBtnCDim->click();
  gas->ToolBtnCDim->click();
  EXPECT_EQ(gas->Grid().Cell(pcConc, 0), "w%");
}

// A new output unit or concentration kind has the results written again, but only while the rows
// still stand in the order of the calculation. Sorting ends that, and from then on only the header
// follows the unit.
TEST_F(PhaseWndTest, ResultsFollowANewUnitOnlyWhileInKernelOrder) {
  TPhaseWnd* gas = Filled(1, 2);
  std::vector<int> rewritten;
  // The recorder takes the place of the real writer, so the test sees which slot was asked for and
  // the filled cells stay as they are.
  main_->Entries.WritePhaseResults = [&rewritten](int slot) { rewritten.push_back(slot); };
  main_->State.CalcSuccess = true;
  // Cleared by hand so that the rows count as unsorted; SortbyClick below must set it again.
  program_->CompoundsDlg->Compounds.Changed = false;
  gas->PopDimOutClick(auGram);
  gas->PopDimOutClick(auGram);  // no change, nothing to rewrite
  gas->PopupConcClick(cuMassFraction);
  // Three calls give two entries: one for the change to gram and one for the mass fraction.
  EXPECT_EQ(rewritten, (std::vector<int>{1, 1}));

  // Sorting by input puts the larger amount first, so B with 2 comes before A with 1.
  gas->SortbyClick(pcIn);
  EXPECT_EQ(Names(gas), (std::vector<std::string>{"B", "A"}));
  EXPECT_TRUE(program_->CompoundsDlg->Compounds.Changed);
  gas->PopDimOutClick(auKilogram);
  EXPECT_EQ(gas->Grid().Cell(pcOut, 0), "out [kg]");
  EXPECT_EQ(rewritten.size(), 2u);

  // In <- Out: texts and units change places, the results are gone.
  gas->ToolBtnIO->trigger();
  // After the sort row 1 is B, whose output of 20 becomes its input. The sums change places too:
  // 20 + 10 = 30 going in and 2 + 1 = 3 coming out.
  EXPECT_EQ(gas->Grid().Cell(pcIn, 1), "20");
  EXPECT_EQ(gas->Grid().Cell(pcIn, 0), "in [kg]");
  EXPECT_EQ(gas->Grid().Cell(pcOut, 0), "out [mol]");
  EXPECT_FALSE(main_->State.CalcSuccess);
  EXPECT_EQ(gas->StatusPanels[1]->text(), "S(in [kg])=30");
  EXPECT_EQ(gas->StatusPanels[2]->text(), "S(out [mol])=3");
}

TEST_F(PhaseWndTest, EmptyInAsksWithTheWindowCaption) {
  TPhaseWnd* solid = Filled(6, 2);
  // One answer is used up per question: the first trigger is refused and leaves the input, the
  // second empties it.
  dialogs_.Answers = {false, true};
  solid->ToolBtnEmpty->trigger();
  EXPECT_EQ(solid->Grid().Cell(pcIn, 1), "1");
  solid->ToolBtnEmpty->trigger();
  EXPECT_EQ(dialogs_.Questions.back(), "Sol.1: Empty input Sol.1 ?");
  EXPECT_EQ(solid->Grid().Cell(pcIn, 1), "");
  // Emptying touches the input column only; the outputs stay.
  EXPECT_EQ(solid->Grid().Cell(pcOut, 1), "10");
  EXPECT_EQ(solid->StatusPanels[1]->text(), "S(in)=0");
}

TEST_F(PhaseWndTest, ClipboardCommandsOnTheSelection) {
  TPhaseWnd* gas = Filled(1, 2);
  // Column 2 of the last row is the output cell of B, so the pasted block of two lines reaches
  // beyond the grid's last row.
  gas->SGPhase->SelectCell(2, 2);
  QApplication::clipboard()->setText("5\t7\r\n8\r\n");
  gas->PopupPaste1Click();
  EXPECT_EQ(gas->Grid().Cell(pcOut, 2), "5");
  // The 7 meant for the next column is not taken over. The output sum is then 10 from A plus the
  // pasted 5, which gives 15.
  EXPECT_EQ(gas->Grid().Cell(pcConc, 2), "");
  EXPECT_EQ(gas->StatusPanels[2]->text(), "S(out)=15");

  // The selection covers columns 0 to 2 of row 1. The name goes to the clipboard with the amounts,
  // but outside edit mode cutting clears only the amounts.
  gas->SGPhase->SetSelection({0, 1, 2, 1});
  gas->PopupCut1Click();
  EXPECT_EQ(QApplication::clipboard()->text(), "A\t1\t10\r\n");
  EXPECT_EQ(gas->Grid().Cell(pcSubstance, 1), "A");
  EXPECT_EQ(gas->Grid().Cell(pcIn, 1), "");
  EXPECT_EQ(gas->Grid().Cell(pcOut, 1), "");
}

TEST_F(PhaseWndTest, NamesAreEditedOnlyInEditMode) {
  TPhaseWnd* gas = Filled(1, 1);
  // Typing on a cell opens its editor, which takes the key.
  auto type_into = [gas](int col, int row) -> QLineEdit* {
    gas->SGPhase->SelectCell(col, row);
    QTest::keyClicks(gas->SGPhase, "Z");
    // An editor that has closed can remain a child of the viewport until Qt deletes it, so only a
    // visible one counts as open.
    for (QLineEdit* editor : gas->SGPhase->viewport()->findChildren<QLineEdit*>())
      if (editor->isVisible()) return editor;
    return nullptr;
  };
  EXPECT_EQ(type_into(0, 1), nullptr);
  QLineEdit* amount = type_into(1, 1);
  ASSERT_NE(amount, nullptr);
  // The delegate commits at the next turn of the event loop.
  auto commit = [](QLineEdit* editor) {
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
  };
  commit(amount);
  EXPECT_EQ(gas->Grid().Cell(pcIn, 1), "Z");
  EXPECT_EQ(gas->LastEditCol, 1);
  EXPECT_TRUE(main_->State.Document.Modified());
  EXPECT_FALSE(gas->ToolBtnAddRow->isEnabled());
  // Outside edit mode the call itself must do nothing, not just its disabled button: the header
  // and one row remain.
  gas->AddRow();
  EXPECT_EQ(gas->Grid().RowCount(), 2);

  int checks = 0;
  // Counts the calls made after a name changes; the one committed edit must cause exactly one.
  main_->Entries.CheckSubstanceAddresses = [&checks] { ++checks; };
  gas->ToolBtnSgeEdit->trigger();
  ASSERT_TRUE(gas->EditMode);
  QLineEdit* name = type_into(0, 1);
  ASSERT_NE(name, nullptr);
  commit(name);
  EXPECT_EQ(gas->Grid().Cell(pcSubstance, 1), "Z");
  EXPECT_EQ(checks, 1);

  main_->State.CalcSuccess = true;
  gas->AddRow();
  // The blank row goes in above the existing one, and adding it also drops the calculated state.
  EXPECT_EQ(Names(gas), (std::vector<std::string>{"", "Z"}));
  EXPECT_FALSE(main_->State.CalcSuccess);
}

TEST_F(PhaseWndTest, FixedColumnAndRowMoving) {
  TPhaseWnd* gas = Phase(1);
  gas->PopupFixCol->trigger();
  EXPECT_EQ(gas->SGPhase->Options().FixedCols, 1);
  EXPECT_TRUE(gas->PopupRowMoving->isEnabled());
  gas->PopupRowMoving->trigger();
  EXPECT_TRUE(gas->SGPhase->Options().RowMoving);
  // Row moving depends on the fixed column. Releasing the column must also uncheck and disable the
  // menu item and switch the grid option off.
  gas->PopupFixCol->trigger();
  EXPECT_EQ(gas->SGPhase->Options().FixedCols, 0);
  EXPECT_FALSE(gas->PopupRowMoving->isEnabled());
  EXPECT_FALSE(gas->PopupRowMoving->isChecked());
  EXPECT_FALSE(gas->SGPhase->Options().RowMoving);
}

TEST_F(PhaseWndTest, StatusNamesTheCellAndTheSubstancesDataset) {
  TPhaseWnd* gas = Phase(1);
  const KelmorDatabase& database = Database();
  const int index = database.FirstDataset("H2O", "(g)");
  ASSERT_GT(index, 0);
  gas->Grid().SetCell(pcSubstance, 1, "H2O");  // the window's tag applies
  // Another cell is chosen first so that selecting (1, 1) is a real change of the current cell and
  // the status is written.
  gas->SGPhase->SelectCell(2, 1);
  gas->SGPhase->SelectCell(1, 1);
  EXPECT_EQ(gas->StatusPanels[0]->text(), "[1;1]H2O:in");
  EXPECT_EQ(gas->StatusPanels[4]->text().toStdString(),
            database.DatabaseColumns[dfDescr][static_cast<size_t>(index)]);
  // Selecting a cell from code does not make this window's slot the current one; the mouse click
  // below does.
  EXPECT_EQ(main_->Slots.CurrentSlot, 6);
  QTest::mouseClick(gas->SGPhase->viewport(), Qt::LeftButton, {},
                    gas->SGPhase->visualRect(gas->SGPhase->model()->index(1, 2)).center());
  EXPECT_EQ(main_->Slots.CurrentSlot, 1);
  EXPECT_EQ(gas->SelCol, 2);
}

TEST_F(PhaseWndTest, CtrlClickExtendsTheSelectionAndCtrlClickOnTheCornerTakesTheHeaders) {
  TPhaseWnd* gas = Filled(1, 3);
  auto click = [gas](int col, int row, Qt::KeyboardModifiers modifiers) {
    const QRect cell = gas->SGPhase->visualRect(gas->SGPhase->model()->index(row, col));
    QTest::mouseClick(gas->SGPhase->viewport(), Qt::LeftButton, modifiers, cell.center());
    QCoreApplication::processEvents();
  };
  // The plain click sets the corner from which the Ctrl click then stretches the range. Note that
  // index() takes the row first, while the grid's own calls take the column first.
  click(1, 1, {});
  click(3, 3, Qt::ControlModifier);
  const GridRect range = gas->SGPhase->Selection();
  EXPECT_EQ((std::vector<int>{range.Left, range.Top, range.Right, range.Bottom}),
            (std::vector<int>{1, 1, 3, 3}));
  gas->SGPhase->SGTMouseDown(0, 0, Qt::ControlModifier);
  const GridRect headers = gas->SGPhase->Selection();
  EXPECT_EQ((std::vector<int>{headers.Left, headers.Top, headers.Right, headers.Bottom}),
            (std::vector<int>{0, 0, kPhaseColumnCount - 1, 0}));
}

}  // namespace
}  // namespace kelmor
