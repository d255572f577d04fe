// A phase window's " Import compounds data from file " as a user reaches it: the document
// chosen, the phase of the same kind chosen, then replaced or added in mol whatever the
// units of the two grids.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include "common/data/behaviour_of_system.h"
#include "common/data/text_tools.h"
#include "equilibrium/document/eql_document.h"
#include "equilibrium/program/enter_val_dlg.h"
#include "equilibrium/program/tests/brantel_fixture.h"

namespace kelmor {
namespace {

using Strings = std::vector<std::string>;
using Rows = std::vector<Strings>;

// A document phase: its caption, then its grid with row 0 the headers.
EqlPhaseSection Section(int slot, const std::string& caption, const Rows& rows) {
  // Slot decides the kind of phase: the tests below use 1 and 2 for gas, 3 for liquid and 6 for
  // solid.
  EqlPhaseSection section;
  section.Slot = slot;
  section.Caption = caption;
  section.Grid.SetSize(kPhaseColumnCount, static_cast<int>(rows.size()));
  // A row may be shorter than the grid is wide; its remaining cells are simply not set. A row must
  // not have more entries than kPhaseColumnCount.
  for (size_t r = 0; r < rows.size(); ++r)
    for (size_t c = 0; c < rows[r].size(); ++c)
      section.Grid.SetCell(static_cast<int>(c), static_cast<int>(r), rows[r][c]);
  return section;
}

// Each test writes a source document, puts its path into chosen_path_, fills a phase window with
// Typed and triggers the import through the real menu. The results are read back from the window's
// grid, the log and the document state.
class PhaseImportTest : public BrantelTest {
 protected:
  void SetUp() override {
    BrantelTest::SetUp();
    // The expected 44.615 mol for a normal cubic metre holds for an ideal gas, so the fluid model
    // is fixed here and not left to a default.
    TDynOprt().SetFluidModel(fmIdealGas);
    AplMsg().Filter = mlDetail;
  }

  // A document with these phases, written by the one document writer.
  QString Document(const std::string& name, const std::vector<EqlPhaseSection>& phases) {
    EqlDocument document;
    document.ProgramName = "Brantel";
    document.Phases = phases;
    const std::string path = home_.Path() + "/" + name;
    SettingsFile settings;
    // EXPECT and not ASSERT, because gtest's fatal assertions can only be used in functions
    // returning void.
    EXPECT_EQ(SaveEqlDocument(settings, path, document), 1);
    return QString::fromStdString(path);
  }

  // The import menu's item for Mode chosen in the window's pop-up.
  void Import(TPhaseWnd* window, int mode) {
    // The pop-up is prepared and its aboutToShow signal emitted by hand, since no menu is really
    // opened here. The item is looked up and checked for being enabled only afterwards, in the
    // state a user would meet.
    window->PMPhasePopup();
    emit window->PMPhase->aboutToShow();
    QMenu* menu = window->PMPhase->findChild<QMenu*>(QStringLiteral("MnuImportfromFile"));
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(menu->isEnabled());
    // The mode is the position in the submenu: 0 replaces the phase, 1 adds only to substances it
    // already holds, 2 also appends the others.
    menu->actions().at(mode)->trigger();
  }

  // Row 0 is skipped as the header. The cells come in the order of cols, so expected rows follow
  // the list passed and not the grid's column order.
  static Rows Cells(TPhaseWnd* window, std::initializer_list<int> cols) {
    Rows rows;
    for (int r = 1; r < window->Grid().RowCount(); ++r) {
      Strings row;
      for (int c : cols) row.push_back(window->Grid().Cell(c, r));
      rows.push_back(row);
    }
    return rows;
  }
};

TEST_F(PhaseImportTest, AddingSumsTheSameSubstancesAndAppendsTheOthersOnlyOnce) {
  chosen_path_ = Document("air.eql", {Section(1, "Air", {{"", "in", "out"},
                                                    {"CH4", "1", "0.5"},
                                                    {"N2", "3", ""}})});
  TPhaseWnd* gas = Typed(1, {{"CH4", "1", "2"}, {"O2", "2", ""}});
  // Set by hand so that the check after the import can show that changed amounts invalidate an
  // earlier calculation.
  main_->State.CalcSuccess = true;

  // Only the substances the phase holds.
  Import(gas, 1);
  EXPECT_EQ(requests_.back().Title, "Import from Equilibrium-File");
  // CH4 becomes 1 + 1 = 2 in and 2 + 0.5 = 2.5 out. O2 is not in the source, so it keeps its
  // amounts and gets no mark; N2 is not in the phase, so this mode passes over it.
  EXPECT_EQ(Cells(gas, {pcSubstance, pcIn, pcOut, pcInfo}),
            (Rows{{"CH4", "2", "2.5", "add."}, {"O2", "2", "", ""}}));
  EXPECT_FALSE(main_->State.CalcSuccess);
  EXPECT_TRUE(main_->State.Document.Modified());

  // Every substance, twice: the matching rows add each time, N2 is appended once.
  Import(gas, 2);
  Import(gas, 2);
  // CH4 goes from 2 to 3 to 4 in, and from 2.5 to 3 to 3.5 out. N2 is appended with 3 and then
  // matched by the second import, which makes 6 and leaves "add." as its mark; the blank out
  // amount has become 0.
  EXPECT_EQ(Cells(gas, {pcSubstance, pcIn, pcOut, pcInfo}),
            (Rows{{"CH4", "4", "3.5", "add."},
                  {"O2", "2", "", ""},
                  {"N2", "6", "0", "add."}}));
  // The sum covers all three rows after the import: 4 + 2 + 6 = 12.
  EXPECT_EQ(gas->StatusPanels[1]->text(), "S(in)=12");
  EXPECT_EQ(main_->Slots.SlotRowCount[1], 3);

  // A new window takes the substances into its empty row.
  main_->MnuNewPhaseClick(PhaseKind::Gas);
  Import(Phase(2), 2);
  EXPECT_EQ(Cells(Phase(2), {pcSubstance, pcIn, pcInfo}),
            (Rows{{"CH4", "1", "add. ext."}, {"N2", "3", "add. ext."}}));
}

TEST_F(PhaseImportTest, AmountsAddInMolWhateverUnitTheyAreWrittenIn) {
  main_->MnuTempClick(false);  // K
  main_->EditTsys->setText("298.15");
  main_->EditPVsys->setText("1");
  // Molar masses from the standard atomic weights (C 12.011, H 1.008, O 15.999); a normal
  // cubic metre of ideal gas is 101325 / (8.314462618 * 273.15) = 44.6150 mol.
  struct Case {
    // A unit may stand in the header or behind the amount itself. Where the amount has its own, it
    // wins: "12.5 kg" under a plain "in" is read as kilograms.
    std::string source_header, source_amount, target_header, target_amount;
    int target_unit;
    // The expected amount is in target_unit, which need not be mol.
    double expected, tolerance;
  };
  // In the first case 12.5 kg of CH4 are 12500 / 16.043 = 779.16 mol, plus 1 gives 780.16. In the
  // third, the 2 kg already in the cell are 124.66 mol and the 16.043 g from the file add 1 mol,
  // so the typed amount is converted as well.
  const Case cases[] = {
      {"in", "12.5 kg", "in", "1", auMol, 1 + 12500 / 16.043, 0.05},
      {"in [g]", "32", "in [kg]", "0.032", auKilogram, 0.032 + 0.032, 1e-9},
      {"in [g]", "16.043", "in", "2 kg", auMol, 2000 / 16.043 + 1, 0.01},
      {"in [Nm³]", "1", "in", "0", auMol, 44.615, 0.01},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source_amount + " into " + c.target_amount);
    // The volume case uses O2; the others need CH4, whose molar mass of 16.043 is part of their
    // expected values.
    const std::string name = c.source_header.find("Nm") != std::string::npos ? "O2" : "CH4";
    chosen_path_ = Document("units.eql", {Section(1, "", {{"", c.source_header}, {name, c.source_amount}})});
    TPhaseWnd* gas = Typed(1, {{name, c.target_amount}});
    // The unit used for calculating and the header text are stored separately, so both are set
    // here to keep them in agreement.
    gas->Core.InputUnit = static_cast<TAmountUnit>(c.target_unit);
    gas->Grid().SetCell(pcIn, 0, c.target_header);
    Import(gas, 1);
    EXPECT_NEAR(TextToFloat(gas->Grid().Cell(pcIn, 1)), c.expected, c.tolerance);
    EXPECT_EQ(gas->Grid().Cell(pcInfo, 1), "add.");
  }

  // A volume cannot become an amount in a liquid: the row is reported and left out, the
  // others go on.
  chosen_path_ = Document("liquid.eql", {Section(3, "", {{"", "in"}, {"H2O", "5 l"}, {"H2O2", "1"}})});
  TPhaseWnd* liquid = Typed(3, {{"H2O", "1"}});
  // Clears what the earlier imports logged, as the check below compares the whole list of
  // messages.
  AplMsg().Clear();
  Import(liquid, 2);
  EXPECT_EQ(Cells(liquid, {pcSubstance, pcIn, pcInfo}),
            (Rows{{"H2O", "1", ""}, {"H2O2", "1", "add. ext."}}));
  EXPECT_EQ(Logged(), Strings{"E:1413 Import: the amounts \"5 l\" / \"\" of H2O can not be "
                              "converted; the row is left out"});
}

TEST_F(PhaseImportTest, ReplacingTakesThePhaseWithTheUnitsItsHeadersName) {
  chosen_path_ = Document("solid.eql", {Section(6, "Carbon", {{"", "in [g]", "out [kg]", "w"},
                                                         {"C", "12", "0.01", "1", "", "-1"},
                                                         {"CaCO3", "100"}})});
  // Three rows against two in the file, so that a row left over from the old phase would show up.
  TPhaseWnd* solid = Typed(6, {{"Fe", "1"}, {"FeO", "2"}, {"Fe2O3", "3"}});
  Import(solid, 0);
  EXPECT_EQ(Cells(solid, {pcSubstance, pcIn, pcOut, pcCoefficient}),
            (Rows{{"C", "12", "0.01", "(1)"}, {"CaCO3", "100", "", ""}}));
  // The units calculated are those shown.
  EXPECT_EQ(solid->Core.InputUnit, auGram);
  EXPECT_EQ(solid->Core.OutputUnit, auKilogram);
  EXPECT_EQ(solid->Core.ConcUnit, cuMassFraction);
  EXPECT_EQ(solid->Grid().Cell(pcIn, 0), "in [g]");
  EXPECT_EQ(solid->Grid().Cell(pcOut, 0), "out [kg]");
  EXPECT_EQ(main_->Slots.SlotRowCount[6], 2);
  // Both amounts are in grams, 12 + 100 = 112, and the label takes over the imported header.
  EXPECT_EQ(solid->StatusPanels[1]->text(), "S(in [g])=112");
}

TEST_F(PhaseImportTest, ThePhaseIsChosenAmongThoseOfTheSameKind) {
  chosen_path_ = Document("two.eql", {Section(1, "Air", {{"", "in"}, {"N2", "1"}}),
                                 Section(2, "", {{"", "in"}, {"CO2", "2"}}),
                                 Section(6, "Coal", {{"", "in"}, {"C", "3"}})});
  TPhaseWnd* gas = Typed(1, {{"H2", "1"}});
  std::vector<std::pair<QString, QString>> shown;
  Strings items;
  int choice = 1;
  bool confirm = false;
  // Stands in for the modal run of the selection dialog. It captures by reference, so changing
  // confirm later in the test changes what the next dialog does.
  exec_ = [&](QDialog& dialog) {
    auto& enter = dynamic_cast<TEnterValDlg&>(dialog);
    shown.emplace_back(enter.windowTitle(), enter.LabelVarName->text());
    items.clear();
    for (int i = 0; i < enter.CBEditVal->count(); ++i)
      items.push_back(enter.CBEditVal->itemText(i).toStdString());
    EXPECT_EQ(enter.CBEditVal->currentIndex(), 0);
    enter.CBEditVal->setCurrentIndex(choice);
    (confirm ? enter.ButtonOK : enter.ButtonCancel)->click();
    // The result is 0 for OK and Cancel alike, yet only OK imports: the choice is carried by the
    // clicked button and not by this value.
    return 0;
  };
  // "Cancel" ends.
  Import(gas, 0);
  // The second entry was already selected when Cancel was clicked, and the phase still keeps its
  // own row.
  EXPECT_EQ(Cells(gas, {pcSubstance}), Rows{{"H2"}});
  ASSERT_EQ(shown.size(), 1U);
  EXPECT_EQ(shown[0].first, "Import to Phase Gas.1");
  EXPECT_EQ(shown[0].second, "Phase to import from two.eql");
  // A section without a caption is named by itself; the solid phase is no candidate.
  EXPECT_EQ(items, (Strings{"Air", "Gas2"}));

  confirm = true;
  Import(gas, 0);
  EXPECT_EQ(Cells(gas, {pcSubstance, pcIn}), (Rows{{"CO2", "2"}}));

  // One candidate is taken without asking; none is reported.
  TPhaseWnd* solid = Typed(6, {{"Fe", "1"}});
  Import(solid, 2);
  EXPECT_EQ(Cells(solid, {pcSubstance, pcIn}), (Rows{{"Fe", "1"}, {"C", "3"}}));
  // Still the two dialogs of the gas imports: the file holds one solid phase, so none was opened
  // for it.
  EXPECT_EQ(shown.size(), 2U);
  TPhaseWnd* liquid = Typed(3, {{"H2O", "1"}});
  AplMsg().Clear();
  Import(liquid, 2);
  EXPECT_EQ(Logged(), Strings{"E:1412 Phase can not imported"});
  EXPECT_EQ(Cells(liquid, {pcSubstance, pcIn}), (Rows{{"H2O", "1"}}));
}

TEST_F(PhaseImportTest, AMissingFileIsReportedAndACancelledDialogDoesNothing) {
  TPhaseWnd* gas = Typed(1, {{"H2", "1"}});
  // An empty path stands for a file dialog that the user cancelled.
  chosen_path_.clear();
  Import(gas, 2);
  EXPECT_TRUE(dialogs_.Boxes.empty());
  EXPECT_FALSE(main_->State.Document.Modified());

  chosen_path_ = QString::fromStdString(home_.Path() + "/gone.eql");
  AplMsg().Clear();
  Import(gas, 2);
  const std::string text = chosen_path_.toStdString() + ": file does not exist";
  // The user sees the same text in a message box, headed by the dialog title, as the log keeps
  // with its number.
  EXPECT_EQ(dialogs_.Boxes, Strings{"Import from Equilibrium-File: " + text});
  EXPECT_EQ(Logged(), Strings{"E:877 " + text});
  EXPECT_EQ(Cells(gas, {pcSubstance, pcIn}), (Rows{{"H2", "1"}}));
  EXPECT_FALSE(main_->State.Document.Modified());
}

TEST(EnterValDlgTest, EnterAnywhereConfirmsAndEscapeCancels) {
  // Qt needs an application object before the first widget is constructed.
  TestApplication();
  TEnterValDlg dialog;
  struct Case {
    QWidget* target;
    Qt::Key key;
    bool confirmed;
  };
  // Return confirms even on the Cancel button, and Escape cancels even on OK: the key decides, not
  // the widget that receives it.
  const Case cases[] = {{dialog.ButtonCancel, Qt::Key_Return, true},
                        {dialog.CBEditVal, Qt::Key_Enter, true},
                        {dialog.ButtonOK, Qt::Key_Escape, false},
                        {dialog.CBEditVal, Qt::Key_Escape, false}};
  for (const Case& c : cases) {
    dialog.Prepare("Import to Phase Gas.1", "Phase to import from a.eql", {"Air", "Gas2"});
    // Starts from the opposite value, so a key that does nothing fails the check.
    dialog.Confirmed = !c.confirmed;
    QTest::keyClick(c.target, c.key);
    EXPECT_EQ(dialog.Confirmed, c.confirmed) << c.target->objectName().toStdString();
  }
}

}  // namespace
}  // namespace kelmor
