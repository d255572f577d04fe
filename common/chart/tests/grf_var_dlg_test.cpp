/*
 * Checks the dialog that assigns table columns to the axes and curves of the chart. Variables are
 * collected per tab in the dialog's Definition, and the OK button carries them over to the shared
 * assignment tables, the chart window and the format dialog, then reports the change to the table.
 * Tab t feeds axis t, and its rows become the curves from 10 * (t - 1) + 1 upward, so the second
 * row of tab 3 is curve 22. One test also sends a definition through a settings document and back
 * into newly built windows.
 */
#include "common/chart/grf_var_dlg.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include "common/chart/grf_para_dlg.h"
#include "common/chart/tests/chart_test_fixture.h"
#include "common/ui/grid_view.h"

namespace kelmor {
namespace {

class GrfVarDlgTest : public ChartTest {
 protected:
  void SetUp() override {
    ChartTest::SetUp();
    StringGrid& grid = table_->SGT;
    grid.SetSize(5, 3);
    const char* headers[] = {"n", "T [K]", "p [bar]", "x(H2O)", "x(CO2)"};
    // The headers must be in the grid before LoadColumnNames, which fills the X and Y choices from
    // them in column order.
    for (int c = 0; c < 5; ++c) grid.SetCell(c, 0, headers[c]);
    var_->LoadColumnNames();
    table_->OnTableChanged = [this](int row) { changes_.push_back(row); };
  }
  // The variable of column Column added to tab Tab through the dialog.
  void Add(int tab, int column) {
    // Tabs count from 1 here but from 0 in the page control. The position in the variable choice
    // equals the grid column.
    var_->PageControl->setCurrentIndex(tab - 1);
    var_->CBY->setCurrentIndex(column);
    var_->BtnAdd->click();
  }

  std::vector<int> changes_;
};

TEST_F(GrfVarDlgTest, CurvesOnlyOnTabThreeShowOneAxisBox) {
  EXPECT_EQ(var_->CBX->count(), 5);
  EXPECT_EQ(var_->CBY->currentIndex(), 1);
  var_->CBX->setCurrentIndex(1);
  var_->NameEdits[3]->setText("Fractions");
  EXPECT_EQ(var_->PageControl->tabText(2), "Fractions");
  Add(3, 3);
  Add(3, 4);
  var_->ButtonOK->click();
  // One OK reports one change, with row 0, however many variables were added.
  EXPECT_EQ(changes_, std::vector<int>{0});
  EXPECT_TRUE(wnd_->DefinitionChanged);
  // An axis without variables has to disappear in three places: its box in the chart, its tab in
  // the format dialog and its Include flag.
  for (int a = 1; a <= 8; ++a) {
    EXPECT_EQ(!wnd_->AxisBox(a)->isHidden(), a == 3) << a;
    EXPECT_EQ(para_->TabVisible(a), a == 3) << a;
    EXPECT_EQ(wnd_->Axes[a].Include, a == 3) << a;
  }
  EXPECT_EQ(wnd_->AxisBox(3)->title(), "Fractions");
  EXPECT_EQ(para_->PageControl->tabText(2), "Fractions");
  EXPECT_EQ(wnd_->CBVarID->itemText(1), "Fractions");
  ASSERT_NE(wnd_->CheckBox(21), nullptr);
  EXPECT_EQ(wnd_->CheckBox(22)->text(), "x(CO2)");
  EXPECT_EQ(wnd_->Axes[0].Title, "T [K]");
  EXPECT_EQ(GrfAssign().GrfAssignCount, 2);
  EXPECT_EQ(GrfAssign().GrfAssignCurve[2], 22);
  EXPECT_EQ(GrfAssign().GrfXColumn(), 1);
}

TEST_F(GrfVarDlgTest, AnEleventhVariableShowsTheMaximum) {
  // The columns cycle through 1 to 4, so a variable may be added to the same tab more than once.
  for (int i = 0; i < 10; ++i) Add(1, 1 + i % 4);
  EXPECT_TRUE(dialogs_.Notes.empty());
  Add(1, 2);
  EXPECT_EQ(dialogs_.Notes, std::vector<std::string>{"Graphic Variables|Maximum is 10 !"});
  // The refused variable leaves the ten stored rows as they were.
  EXPECT_EQ(var_->Definition.DefinedRows(1), 10);
  // Enter in the variable choice adds as the button does.
  var_->PageControl->setCurrentIndex(1);
  // With the name emptied, adding a variable has to supply the default "G2" again.
  var_->Definition.Tab(2).Name.clear();
  var_->CBY->setCurrentIndex(2);
  QTest::keyClick(var_->CBY, Qt::Key_Return);
  EXPECT_EQ(var_->Definition.Tab(2).Grid.Cell(TGrfDefinition::VariableColumn, 1), "p [bar]");
  EXPECT_EQ(var_->NameEdits[2]->text(), "G2");
}

TEST_F(GrfVarDlgTest, SelectedRowsAreAssignedAndDeleted) {
  Add(1, 1);
  Add(1, 2);
  var_->SelectCell(1, 2, 2);  // a click on "Record Field" moves to "Variable"
  var_->SelectCell(1, TGrfDefinition::VariableColumn, 2);
  EXPECT_EQ(var_->StatusText->text(), "p [bar]");
  var_->CBY->setCurrentIndex(4);
  // Assign replaces the variable of the selected row and adds none: row 2 changes from "p [bar]"
  // to "x(CO2)", and its field becomes grid column 4.
  var_->BtnAssign->click();
  EXPECT_EQ(var_->StatusText->text(), "x(CO2)");
  EXPECT_EQ(var_->Definition.Tab(1).Grid.Cell(TGrfDefinition::FieldColumn, 2), "4");
  var_->SelectCell(1, TGrfDefinition::VariableColumn, 1);
  var_->BtnDelSelection->click();
  EXPECT_EQ(var_->StatusText->text(), "1");
  // Deleting row 1 moves the row below it up, so the former row 2 is now found at row 1.
  EXPECT_EQ(var_->Definition.Tab(1).Grid.Cell(TGrfDefinition::VariableColumn, 1), "x(CO2)");
  var_->BtnDeleteAll->click();
  EXPECT_EQ(var_->Definition.DefinedRows(1), 0);
}

TEST_F(GrfVarDlgTest, TimeOnTheXAxisSwitchesTheFormatDialog) {
  var_->CBxTime->setChecked(true);
  Add(1, 2);
  var_->ButtonOKClick(false);
  // Time on the X axis starts in hours, held as 3600 seconds; -1 below means that X is not a time.
  EXPECT_EQ(wnd_->TimeUnit, 3600);
  EXPECT_TRUE(para_->TimeChoiceVisible());
  EXPECT_TRUE(para_->Controls(0).CBlg->isHidden());
  EXPECT_EQ(wnd_->Axes[0].Title, "t [h]");
  EXPECT_TRUE(changes_.size() == 1 && var_->isHidden());
  var_->CBxTime->setChecked(false);
  var_->ButtonOKClick(false);
  EXPECT_EQ(wnd_->TimeUnit, -1);
  EXPECT_FALSE(para_->TimeChoiceVisible());
  EXPECT_FALSE(para_->Controls(0).CBlg->isHidden());
}

TEST_F(GrfVarDlgTest, ADocumentRestoresTheDefinitionAndTheChart) {
  var_->CBX->setCurrentIndex(1);
  var_->EditCaption->setText("Run 7");
  var_->EditXvar->setText("Temperature");
  Add(1, 2);
  Add(2, 3);
  Add(2, 4);
  var_->NameEdits[2]->setText("Fractions");
  var_->ButtonOKClick(false);
  // Just the second curve of axis 2 is switched on, so the reloaded chart can show that visibility
  // is kept for each curve.
  wnd_->CheckBox(12)->click();
  wnd_->Curves[12].Color = 0x00FF00;
  wnd_->Axes[2] = {true, false, 5, 0, 0.5, "Fractions"};
  wnd_->BtnGraFit->setChecked(true);
  wnd_->BtnGraFitClick(false);

  // A document writer: its own sections, then the graph definition.
  SettingsFile& settings = AplStgs();
  // The settings object is shared, so text left from earlier use would end up in the document.
  settings.ResetSettings();
  settings.Lines = {"[System]", "  Name=test"};
  var_->SaveDefinition();
  const std::string document = folder_.Path("run.eql");
  ASSERT_EQ(settings.SaveSettingsFile(document), 1);
  const std::string text = folder_.Read("run.eql");
  EXPECT_NE(text.find("[GB2]\r\n  Alias=Fractions\r\n  OC=2\r\n  Y1=x(H2O)\r\n  Y2=x(CO2)\r\n"),
            std::string::npos);
  // The keys are curve numbers in two digits and the values are grid columns. 00 is X, so 12=4
  // reads curve 12 from column 4.
  EXPECT_NE(text.find("[Assign]\r\n  Style=1\r\n  00=1\r\n  01=2\r\n  11=3\r\n  12=4\r\n"),
            std::string::npos);
  // Colours are written in decimal: 0x00FF00 is 65280.
  EXPECT_NE(text.find("  sv12=1\r\n  cl12=65280\r\n"), std::string::npos);

  // A fresh program opens it: the readers' order.
  windows_.reset();
  // The assignment tables are shared and outlive the windows. Unless they are emptied, the old
  // entries could pass for restored ones.
  GrfAssign() = TGrfAssignTables();
  windows_ = std::make_unique<ChartWindows>(table_.get());
  // The old windows are gone, so these pointers must be taken anew before they are used.
  wnd_ = windows_->GrfWnd.get();
  var_ = windows_->GrfVarDlg.get();
  settings.ResetSettings();
  ASSERT_EQ(settings.LoadSettingsFile(document), 1);
  // The order matters: OK defines the curves with their check boxes, and LoadGraphicSettings then
  // puts the saved visibility, colours and axes on them.
  var_->ReadGraphDefinition();
  var_->ButtonOKClick(false);
  wnd_->SettingsFileName = document;
  wnd_->LoadGraphicSettings();

  EXPECT_EQ(var_->EditCaption->text(), "Run 7");
  EXPECT_EQ(wnd_->Caption, "Run 7");
  EXPECT_EQ(wnd_->XDescription, "Temperature");
  EXPECT_EQ(var_->CBX->currentIndex(), 1);
  EXPECT_EQ(var_->NameEdits[2]->text(), "Fractions");
  EXPECT_EQ(GrfAssign().GrfAssignCount, 3);
  EXPECT_EQ(wnd_->CheckBox(12)->text(), "x(CO2)");
  EXPECT_TRUE(wnd_->Curves[12].Visible);
  EXPECT_FALSE(wnd_->Curves[11].Visible);
  EXPECT_EQ(wnd_->Curves[12].Color, 0x00FF00);
  EXPECT_EQ(wnd_->Curves[12].PenWidth, 2);  // documents keep no pens: bold
  EXPECT_DOUBLE_EQ(wnd_->Axes[2].To, 0.5);
  EXPECT_EQ(wnd_->Axes[2].Tiles, 5);
  EXPECT_TRUE(wnd_->AutoSize);
  EXPECT_TRUE(wnd_->BtnGraFit->isChecked());
  // One change from the OK before saving and one from the OK after reading; the list belongs to
  // the fixture and survives the exchange of windows.
  EXPECT_EQ(changes_.size(), 2u);
}

TEST_F(GrfVarDlgTest, ResetEmptiesTheDefinition) {
  Add(1, 2);
  // The first variable of tab 4 is curve 31, whose check box must be hidden again by the reset.
  Add(4, 3);
  var_->ButtonOKClick(false);
  wnd_->AddValue(0, 1);
  var_->ResetDefinition();
  EXPECT_EQ(wnd_->Count(), 0);
  EXPECT_EQ(GrfAssign().GrfAssignCount, 0);
  // The column names go as well, leaving the single entry "C".
  EXPECT_EQ(var_->CBX->count(), 1);
  EXPECT_EQ(var_->CBX->itemText(0), "C");
  EXPECT_EQ(var_->NameEdits[1]->text(), "");
  EXPECT_TRUE(wnd_->CheckBox(31)->isHidden());
  EXPECT_FALSE(wnd_->Curves[1].Visible);
  EXPECT_TRUE(wnd_->AxisBox(4)->isHidden());
  EXPECT_EQ(wnd_->Caption, "Graphic");
}

}  // namespace
}  // namespace kelmor
