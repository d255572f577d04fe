// The phase windows' data commands as a user reaches them: the "Set" column with its undo,
// Ctrl+R, copy to another phase, a pasted block, the property column and "to Record".
#include "equilibrium/program/eql_data_commands.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QToolButton>

#include "common/data/behaviour_of_system.h"
#include "common/data/text_tools.h"
#include "equilibrium/program/tests/brantel_fixture.h"

namespace kelmor {
namespace {

using Strings = std::vector<std::string>;

// A menu item by its text, in the menu or its sub-menus.
QAction* Item(QMenu* menu, const QString& text) {
  for (QAction* action : menu->actions()) {
    if (action->text() == text) return action;
    if (action->menu())
      if (QAction* inner = Item(action->menu(), text)) return inner;
  }
  return nullptr;
}

class DataCommandsTest : public BrantelTest {
 protected:
  void SetUp() override {
    BrantelTest::SetUp();
    TDynOprt().SetFluidModel(fmIdealGas);
    AplMsg().Filter = mlDetail;
    AplMsg().TimeUpwards = true;
  }
  void TearDown() override {
    AplMsg().TimeUpwards = false;
    BrantelTest::TearDown();
  }
  static Strings Column(TPhaseWnd* window, int col) {
    Strings cells;
    for (int r = 1; r < window->Grid().RowCount(); ++r)
      cells.push_back(window->Grid().Cell(col, r));
    return cells;
  }
  // The pop-up of the phase grid as it opens, and one of its items chosen.
  void Choose(TPhaseWnd* window, const QString& text) {
    window->PMPhasePopup();
    emit window->PMPhase->aboutToShow();
    QAction* item = Item(window->PMPhase, text);
    ASSERT_NE(item, nullptr) << text.toStdString();
    ASSERT_TRUE(item->isEnabled()) << text.toStdString();
    item->trigger();
  }
};

TEST_F(DataCommandsTest, SetFillsTheChosenColumnAndUndoSwapsItBackAndForth) {
  TPhaseWnd* gas = Typed(1, {{"H2", "1", "", "", "", "", "0.5"}, {"O2", "2", "", "", "", "", ""}});
  ASSERT_TRUE(gas->ToolButtonRel->isEnabled());
  // "Rel." at start.
  gas->EditRel->setText("0.8");
  dialogs_.Answers = {false};
  gas->ToolButtonRel->click();
  EXPECT_EQ(dialogs_.Questions.back(), "Gas.1: Set all \"Rel.\" =0.8");
  EXPECT_EQ(Column(gas, pcRel), (Strings{"0.5", ""}));

  // Another column chosen in the drop-down.
  emit gas->PopupMenuDefData1->aboutToShow();
  Item(gas->PopupMenuDefData1, "Temp. (in)")->trigger();
  EXPECT_EQ(gas->PanelRel->text(), "Temp. (in)");
  EXPECT_EQ(gas->ToolButtonRel->toolTip(), "Set all values in the column of \"T(in)\"");
  gas->EditRel->setText("400");
  dialogs_.Answers = {true};
  gas->ToolButtonRel->click();
  EXPECT_EQ(Column(gas, pcTin), (Strings{"400", "400"}));
  EXPECT_TRUE(main_->State.Document.Modified());

  emit gas->PopupMenuDefData1->aboutToShow();
  QAction* undo = Item(gas->PopupMenuDefData1, "Undo");
  ASSERT_TRUE(undo->isEnabled());
  undo->trigger();
  EXPECT_EQ(Column(gas, pcTin), (Strings{"", ""}));
  undo->trigger();
  EXPECT_EQ(Column(gas, pcTin), (Strings{"400", "400"}));

  // A sort takes the undo away: the rows no longer stand where they stood.
  gas->SortbyClick(pcSubstance);
  emit gas->PopupMenuDefData1->aboutToShow();
  EXPECT_FALSE(undo->isEnabled());
}

TEST_F(DataCommandsTest, CtrlRSetsTheReactingFractionOfEveryRowOnlyFromZeroToOne) {
  TPhaseWnd* liquid = Typed(3, {{"H2O", "1"}, {"H2O2", "1"}});
  struct Case {
    QString text;
    Strings rel;
    std::string box;
  };
  const Case cases[] = {
      {"abc", {"", ""}, "Equilibrium : Irregular effectiv relation"},
      {"1.5", {"", ""}, "Equilibrium : Irregular effectiv relation.  0..1"},
      {"0.25", {"0.25", "0.25"}, ""},
  };
  for (const Case& c : cases) {
    dialogs_.Boxes.clear();
    liquid->EditRel->setText(c.text);
    QTest::keyClick(liquid->EditRel, Qt::Key_R, Qt::ControlModifier);
    EXPECT_EQ(Column(liquid, pcRel), c.rel) << c.text.toStdString();
    EXPECT_EQ(dialogs_.Boxes, c.box.empty() ? Strings{} : Strings{c.box}) << c.text.toStdString();
  }
}

TEST_F(DataCommandsTest, CopyToAnotherPhaseAddsWhatTheDatabaseHoldsThere) {
  TPhaseWnd* gas = Typed(1, {{"H2O", "1"}, {"CO2 (g)", "2"}, {"O2", "3"}});
  main_->MnuNewPhaseClick(PhaseKind::Gas);
  ASSERT_NE(Phase(2), nullptr);
  emit gas->PMnuCopyTo->aboutToShow();
  Strings shown;
  for (QAction* item : gas->PMnuCopyTo->actions())
    if (item->data().isValid() && item->isVisible()) shown.push_back(item->text().toStdString());
  // No copy to itself; the second gas window since it exists.
  EXPECT_EQ(shown, (Strings{"Add phase compounds also into [Gas.2]",
                            "Add phase compounds also into [Liq.1]",
                            "Add phase compounds also into [Sol.1]"}));
  main_->State.CalcSuccess = true;
  for (QAction* item : gas->PMnuCopyTo->actions())
    if (item->data().toInt() == 3) item->trigger();
  // Water is the only one of them the database holds as a liquid.
  EXPECT_EQ(Column(Phase(3), pcSubstance), Strings{"H2O (l)"});
  EXPECT_FALSE(main_->State.CalcSuccess);
  EXPECT_TRUE(main_->State.Document.Modified());
}

TEST_F(DataCommandsTest, ABlockFromTheClipboardGoesInFromTheCurrentCell) {
  TPhaseWnd* gas = Typed(1, {{"H2", "1", "9"}});
  gas->SGPhase->SelectCell(0, 1);
  QApplication::clipboard()->setText("CO2\t2\r\nN2\t3\r\n");
  Choose(gas, "Clipboard");
  EXPECT_EQ(Column(gas, pcSubstance), (Strings{"CO2", "N2"}));
  EXPECT_EQ(Column(gas, pcIn), (Strings{"2", "3"}));
  EXPECT_EQ(Column(gas, pcOut), (Strings{"9", ""}));  // outside the block
  EXPECT_EQ(gas->StatusPanels[1]->text(), "S(in)=5");
}

TEST_F(DataCommandsTest, ThePropertyColumnTakesEachRowsTemperatureAndLeavesTheSystemsAlone) {
  main_->MnuTempClick(false);  // K
  main_->EditTsys->setText("298.15");
  main_->EditPVsys->setText("1");
  TPhaseWnd* gas = Typed(1, {{"H2O", "1", "", "", "", "", "", "", "", "note"},
                             {"CO2", "1", "", "", "", "", "", "", "0", ""},
                             {"XYZ", "1"}});
  main_->State.SystemT = 1234;  // as a calculation left it
  main_->State.SystemP = 5;
  AplMsg().Clear();
  // Published figures of water vapour at 298.15 K and 1 bar: H -241.826 kJ/mol, S 188.835
  // J/(mol K), Cp 33.59 J/(mol K), G = H - T S; molar mass 18.015 g/mol.
  struct Case {
    QString item;
    std::string header;
    double value, tolerance;
  };
  const Case cases[] = {
      {"MW [g/mol]", "MW [g/mol]", 18.015, 0.001},
      {"Cp [J/mol K]", "Cp [J/mol K]", 33.59, 0.05},
      {"H [kJ/mol] ", "H [kJ/mol]", -241.826, 0.05},
      {"S [J/mol K]", "S [J/mol K]", 188.835, 0.05},
      {"G [kJ/mol]", "G [kJ/mol]", -241.826 - 298.15 * 0.188835, 0.05},
  };
  for (const Case& c : cases) {
    Choose(gas, c.item);
    EXPECT_EQ(gas->Grid().Cell(pcComment, 0), c.header);
    EXPECT_NEAR(TextToFloat(gas->Grid().Cell(pcComment, 1)), c.value, c.tolerance) << c.header;
  }
  // A row whose inlet temperature reads 0 K, and one the database lacks, get no value.
  EXPECT_EQ(gas->Grid().Cell(pcComment, 2), "");
  EXPECT_EQ(gas->Grid().Cell(pcComment, 3), "");
  const Strings logged = Logged();
  EXPECT_NE(std::find(logged.begin(), logged.end(), "E:1255 Irregular temperature : 0"),
            logged.end());
  EXPECT_NE(std::find(logged.begin(), logged.end(),
                      "E:2533 The data of \"XYZ\"  in Gas.1, Row:3 do not exist in the database !"),
            logged.end());
  EXPECT_DOUBLE_EQ(main_->State.SystemT, 1234);
  EXPECT_DOUBLE_EQ(main_->State.SystemP, 5);

  // A database column, into every phase with "All Phases".
  TPhaseWnd* solid = Typed(6, {{"C", "1"}});
  Item(gas->PMPhase, "All Phases")->trigger();
  EXPECT_TRUE(solid->PopupCommAllChg->isChecked());
  Choose(gas, "Mol. def.");
  EXPECT_EQ(gas->Grid().Cell(pcComment, 0), Database().DatabaseColumns[dfMolDef][0]);
  EXPECT_EQ(gas->Grid().Cell(pcComment, 1), "H2O1");
  EXPECT_EQ(solid->Grid().Cell(pcComment, 1), "C1");

  // An irregular temperature of the input bar stops before any row.
  main_->EditTsys->setText("-300");
  AplMsg().Clear();
  Choose(gas, "MW [g/mol]");
  EXPECT_EQ(Logged(), Strings{"E:1472 Irregular temperature"});
  EXPECT_EQ(gas->Grid().Cell(pcComment, 1), "H2O1");
}

TEST_F(DataCommandsTest, ToRecordOnlyExplainsWhereRecordsAreDefined) {
  TPhaseWnd* gas = Typed(1, {{"H2", "1"}, {"", ""}});
  gas->SGPhase->SelectCell(2, 2);
  Choose(gas, "to Record");
  gas->SGPhase->SelectCell(2, 1);
  Choose(gas, "to Record");
  EXPECT_EQ(Logged(), (Strings{"I:1042 No compound to record", "I:1068 Record is unable"}));
}

}  // namespace
}  // namespace kelmor
