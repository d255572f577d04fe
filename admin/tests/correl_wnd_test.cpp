// The correlation window in the running Morvane: data pasted, coefficients fitted, the
// dataset moved into the database, and the documents saved and opened again.
#include "admin/correl_wnd.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <cmath>

#include "admin/correlation/tests/correlation_fixture.h"
#include "admin/tests/morvane_fixture.h"
#include "common/data/text_encoding.h"
#include "common/ui/grid_view.h"
#include "common/ui/show_in_front.h"
#include "common/ui/unit_cnv_dlg.h"

namespace kelmor {
namespace {

using Strings = std::vector<std::string>;
constexpr int kCarbonDioxide = 139;  // CO2(g) 298.15 to 1000 K in the example database

// Starts the program anew for each test and sets the ideal gas model after Start(). The windows
// and the scripted dialogs used below (correlation_, database_, dialogs_, chosen_) come from
// MorvaneTest.
class CorrelWndTest : public testing::MorvaneTest {
 protected:
  void SetUp() override {
    MorvaneTest::SetUp();
    Start();
    TDynOprt().SetFluidModel(fmIdealGas);
  }

  // The data as the user pastes them: T, Cp, H, S, G a line.
  void PasteData(const StringGrid& data) {
    QString text;
    // Starts at 1 because row 0 holds the captions. Tabs part the cells and CR LF ends each line,
    // the last one included; the paste begins at the selected cell, the first temperature.
    for (int row = 1; row < data.RowCount(); ++row) {
      for (int col = kDataT; col <= kDataG; ++col)
        text += QString::fromStdString(data.Cell(col, row)) + (col < kDataG ? "\t" : "\r\n");
    }
    QApplication::clipboard()->setText(text);
    correlation_->SGCDataView->SelectCell(kDataT, 1);
    correlation_->BtnPaste->trigger();
  }
};

TEST_F(CorrelWndTest, FitTheCoefficientsMoveThemIntoTheDatabaseAndKeepTheDocument) {
  // The dataset travels over the clipboard: copied in the database window, pasted into the
  // correlation's dataset grid.
  database_->GotoDataset(kCarbonDioxide);
  database_->BtnCopy->trigger();
  correlation_->BtnPasteDS->trigger();
  StringGrid& dataset = correlation_->Data.SGCDataSet;
  ASSERT_EQ(dataset.Cell(1, dfSubstance), "CO2");
  // Emptied so that the limits and coefficients checked below can only come from the update.
  for (int row : {int(dfTMin), int(dfTMax), int(dfCpA), int(dfCpB), int(dfCpC), int(dfCpD), int(dfCpE),
                  int(dfCpF)})
    dataset.SetCell(1, row, "");
  dataset.SetCell(1, dfDescr, "Carbon dioxide, refitted");
  dataset.SetCell(1, dfComment, "");  // an empty field leaves the target's as it is
  // In steps of 10 K from 298.15 the table reaches 998.15 after 70 steps; the next, 1008.15, would
  // pass the limit of 1000. That makes 71 rows.
  PasteData(testing::DataTable(testing::CarbonDioxide(), 298.15, 1000, 10));
  EXPECT_TRUE(correlation_->Data.Changed);

  for (QCheckBox* box : {correlation_->CBCp, correlation_->CBH, correlation_->CBS, correlation_->CBG})
    box->setChecked(true);
  // Read back after the file is reopened, to show that the document keeps the choice.
  correlation_->CBoxCp->setCurrentIndex(5);
  correlation_->MnuUpdate->trigger();
  EXPECT_EQ(dataset.Cell(1, 0), " 1.000000000");
  // 71 temperatures times the four checked quantities Cp, H, S and G give 284 points.
  EXPECT_EQ(correlation_->StatusPanel(0)->text().toStdString(), "mp:284");
  EXPECT_EQ(dataset.Cell(1, dfTMin), "298.15");
  // The chart's X axis spans the fitted temperatures, 298.15 K to the last row's 998.15 K.
  ShowInFront(chart_);
  chart_->RenderNow();
  EXPECT_DOUBLE_EQ(chart_->Axes[0].From, 298.15);
  EXPECT_DOUBLE_EQ(chart_->Axes[0].To, 998.15);
  const testing::Polynomial co2 = testing::CarbonDioxide();
  const double printed[] = {co2.a, co2.b, co2.c, co2.d, co2.e, co2.f};
  // Relies on the six coefficient fields following each other from dfCpA. The tolerance is
  // relative, so large and small coefficients are held to the same number of digits.
  for (int term = 0; term < 6; ++term)
    EXPECT_NEAR(TextToFloat(dataset.Cell(1, dfCpA + term)), printed[term],
                1e-7 * std::fabs(printed[term]))
        << term;

  // Into the database window's dataset, then the table by Replace.
  database_->Table.SGDataSet.SetCell(1, dfComment, "kept");
  correlation_->BtnTransDS->trigger();
  EXPECT_EQ(database_->Table.SGDataSet.Cell(1, dfDescr), "Carbon dioxide, refitted");
  EXPECT_EQ(database_->Table.SGDataSet.Cell(1, dfComment), "kept") << "All is unchecked";
  // Four yes answers are queued for the questions that Replace may ask.
  dialogs_.Answers.assign(4, true);
  database_->BtnUpdate->trigger();
  // The change must show in the grid and in the database's own columns, which are indexed by field
  // first and row second.
  EXPECT_EQ(database_->Table.SGTable.Cell(dfDescr, kCarbonDioxide), "Carbon dioxide, refitted");
  EXPECT_EQ(Database().DatabaseColumns[dfDescr][kCarbonDioxide], "Carbon dioxide, refitted");
  EXPECT_TRUE(database_->Table.Changed);
  database_->Table.Changed = false;  // the example database is not written

  // Saved under a name without extension with the first filter.
  chosen_ = {QString::fromStdString(Path("abc"))};
  chosen_filter_ = 0;
  correlation_->BtnSave->trigger();
  // The chosen name was "abc"; the first filter supplies the extension.
  ASSERT_TRUE(std::filesystem::exists(Path("abc.tdc")));
  EXPECT_EQ(requests_.back().Title, "Save Correlation Data");
  EXPECT_EQ(requests_.back().FileName, "CO2(g).tdc") << "named after the dataset";
  EXPECT_EQ(correlation_->CorrHistory.Paths.front(), Path("abc.tdc"));
  EXPECT_EQ(correlation_->windowTitle().toStdString(), "Correlation [" + Path("abc.tdc") + "]");
  EXPECT_FALSE(correlation_->Data.Changed);

  // The saved data are unchanged: neither the new correlation nor the reopened file asks.
  const size_t questions = dialogs_.Questions.size();
  correlation_->BtnNewCorr->trigger();
  EXPECT_EQ(correlation_->Data.SGCData.Cell(kDataT, 1), "");
  EXPECT_EQ(dataset.Cell(1, dfCpA), "");
  // The first entry of the history menu is the file just saved.
  correlation_->PopMnuLast->actions().front()->trigger();
  // The double nearest to 298.15, written with 17 significant digits.
  EXPECT_EQ(correlation_->Data.SGCData.Cell(kDataT, 1), "298.14999999999998");
  // Compares the cell with its own value formatted again, so it checks the form of the text and
  // not the number. The next line rules out an empty cell.
  EXPECT_EQ(dataset.Cell(1, dfCpA), FloatToText8(TextToFloat(dataset.Cell(1, dfCpA))));
  EXPECT_NE(dataset.Cell(1, dfCpA), "");
  EXPECT_EQ(correlation_->CBoxCp->currentIndex(), 5);
  EXPECT_FALSE(correlation_->Data.Changed);
  EXPECT_EQ(dialogs_.Questions.size(), questions);
}

// Save as over another existing file asks first, whatever the filter; "All Files" writes
// the name as chosen.
TEST_F(CorrelWndTest, SaveAsAsksBeforeAnExistingFileIsReplaced) {
  const std::string other = Path("Kelmor.tdb");
  // A copy of the database serves as the existing file, so the original cannot be overwritten by
  // this test.
  std::filesystem::copy_file(TDynOprt().DatabaseFileName, other);
  const std::string before = ReadFileBytes(other).value_or("");
  correlation_->Data.SetCellByUser(kDataT, 1, "400");
  chosen_ = {QString::fromStdString(other)};
  chosen_filter_ = 3;
  // After a no, the bytes on disk must be the same and the data must still count as changed.
  dialogs_.Answers = {false};
  correlation_->MnuSaveAs->trigger();
  EXPECT_EQ(dialogs_.Questions, Strings{"Save Correlation Data : " + other + ": File exists, replace ?"});
  EXPECT_EQ(ReadFileBytes(other).value_or(""), before);
  EXPECT_TRUE(correlation_->Data.Changed);

  // The name is set again for the second dialog, while the filter index of 3 still applies.
  chosen_ = {QString::fromStdString(other)};
  dialogs_.Answers = {true};
  correlation_->MnuSaveAs->trigger();
  // The database copy has been replaced by a correlation document, and its name is now the
  // document's.
  EXPECT_TRUE(ReadFileBytes(other).value_or("").starts_with("[Information]"));
  EXPECT_EQ(correlation_->Data.FileName, other);
}

// Reaction measurements hold the reaction data alone: saving them leaves the correlation's
// own changes marked, and the question before they are dropped still comes.
TEST_F(CorrelWndTest, SavingReactionMeasurementsKeepsTheCorrelationMarkedChanged) {
  correlation_->Data.SetCellByUser(kDataT, 1, "400");
  // Marked by hand, so both documents have unsaved changes before one of them is saved.
  reaction_->Reaction.Changed = true;
  chosen_ = {QString::fromStdString(Path("m"))};
  // Filter index 1 selects reaction measurements, which shows in the ".rms" added to the name.
  chosen_filter_ = 1;
  correlation_->MnuSaveAs->trigger();
  EXPECT_TRUE(std::filesystem::exists(Path("m.rms")));
  EXPECT_FALSE(reaction_->Reaction.Changed);
  EXPECT_TRUE(correlation_->Data.Changed);
  // With the answer -1 CheckSave returns false, which tells its caller not to go on.
  save_answers_ = {-1};
  EXPECT_FALSE(correlation_->CheckSave());
  EXPECT_EQ(dialogs_.Questions.back(), "Kelmor Database Correlation: Correlation data  changed. Save now ?");
}

TEST_F(CorrelWndTest, OpeningAFileThatIsNotThere) {
  chosen_ = {QString::fromStdString(Path("none.tdc"))};
  correlation_->BtnOpen->trigger();
  // The same message has to reach the log, under its code, and a box that puts the window's title
  // in front.
  EXPECT_EQ(Logged("E:308"), Strings{"File does not exist: " + Path("none.tdc")});
  EXPECT_EQ(dialogs_.Boxes, Strings{"Correlation Data: File does not exist: " + Path("none.tdc")});
}

TEST_F(CorrelWndTest, TableCommandsOfThePopUp) {
  StringGrid& data = correlation_->Data.SGCData;
  data.SetRowCount(3);  // empty rows would sort first
  // The higher temperature comes first so that the sort has something to do. The columns are T,
  // Cp, H and S, with Cp left empty.
  QApplication::clipboard()->setText("500\t\t-1\t200\r\n300\t\t-2\t100\r\n");
  correlation_->SGCDataView->SelectCell(kDataT, 1);
  correlation_->MnuPaste->trigger();
  correlation_->SGCDataView->SelectCell(kDataT, 1);
  correlation_->MnuSort->trigger();
  EXPECT_EQ(data.Cell(kDataT, 1), "300");

  correlation_->SGCDataView->SelectCell(kDataH, 2);
  // Stands in for the user while the conversion dialog is open: it picks the unit, clicks OK and
  // returns 1. The cast holds because the conversion is the only dialog opened through it here.
  exec_ = [](QDialog& dialog) {
    auto& conversion = static_cast<TUnitCnvDlg&>(dialog);
    conversion.ComboBox1->setCurrentText(QStringLiteral("kcal"));
    for (QPushButton* button : conversion.findChildren<QPushButton*>())
      if (button->text() == QStringLiteral("OK")) button->click();
    return 1;
  };
  correlation_->MnuConv->trigger();
  // Row 2 is the 500 K row after the sort, and its H of -1 kcal is -4184 J.
  EXPECT_EQ(data.Cell(kDataH, 2), "-4184");

  // The reference values come from the row of the selected cell, so H is the converted one.
  correlation_->MnuRef->trigger();
  EXPECT_EQ(correlation_->Data.SGCDataSet.Cell(1, dfTRef), "500");
  EXPECT_EQ(correlation_->Data.SGCDataSet.Cell(1, dfHRef), "-4184");

  // One yes for deleting the row and one for clearing the table; the questions are compared in
  // that order further down.
  dialogs_.Answers = {true, true};
  correlation_->MnuDeleteRow->trigger();
  EXPECT_EQ(data.Cell(kDataT, 2), "");
  correlation_->MnuClear[2]->trigger();
  EXPECT_EQ(data.Cell(kDataT, 1), "");
  EXPECT_EQ(dialogs_.Questions, (Strings{"Correlation Table: Delete Row ?", "Correlation Data: Clear Table?"}));
  correlation_->BtnAddRow->trigger();
  // The table had been cut to 3 rows, so this count also shows that clearing restored the initial
  // number before one row was added.
  EXPECT_EQ(data.RowCount(), CorrelationData::kInitialRows + 1);
}

// The dataset grid's tools: what Copy puts on the clipboard, Paste gives back after Clear;
// Clear asks first.
TEST_F(CorrelWndTest, DatasetToolsCopyClearAndPasteBack) {
  database_->GotoDataset(kCarbonDioxide);
  database_->BtnCopy->trigger();
  correlation_->BtnPasteDS->trigger();
  StringGrid& dataset = correlation_->Data.SGCDataSet;
  // Reads the grid anew at each call, so the same function serves for the state before clearing
  // and after pasting back.
  const auto column = [&dataset] {
    std::vector<std::string> cells;
    for (int row = 1; row < dataset.RowCount(); ++row) cells.push_back(dataset.Cell(1, row));
    return cells;
  };
  const std::vector<std::string> before = column();
  ASSERT_EQ(dataset.Cell(1, dfSubstance), "CO2");

  correlation_->BtnCopyDS->trigger();
  EXPECT_TRUE(QApplication::clipboard()->text().startsWith("CO2"));
  // The first Clear is refused and must leave the dataset alone; the second is confirmed.
  dialogs_.Answers = {false, true};
  correlation_->BtnClearDS->trigger();
  EXPECT_EQ(dataset.Cell(1, dfSubstance), "CO2");
  correlation_->BtnClearDS->trigger();
  EXPECT_EQ(dataset.Cell(1, dfSubstance), "");
  EXPECT_EQ(dialogs_.Questions, Strings(2, "Correlation Dataset : Clear Dataset ?"));
  correlation_->BtnPasteDS->trigger();
  EXPECT_EQ(column(), before);

  // With a complete temperature range the update logs nothing; once dfTMin is emptied, the same
  // command logs exactly one message.
  correlation_->BtnUpdateGrf->trigger();
  EXPECT_TRUE(Logged("E:754").empty());
  dataset.SetCell(1, dfTMin, "");
  correlation_->BtnUpdateGrf->trigger();
  EXPECT_EQ(Logged("E:754").size(), 1u) << "a range the chart cannot draw is named";
}

// The data table's tools and pop-up items that the other tests leave out, and the
// buttons that bring other windows to the front.
TEST_F(CorrelWndTest, DataTableToolsAndWindowButtons) {
  StringGrid& data = correlation_->Data.SGCData;
  const int rows = data.RowCount();
  data.SetCell(kDataT, 1, "300");
  data.SetCell(kDataCp, 1, "29.1");
  // Reset after the cells are filled, so only the row command below can set it again.
  correlation_->Data.Changed = false;

  // The row removed is not the first: the 300 from row 1 is found in row 2 after the insertion
  // below.
  correlation_->BtnDelRow->trigger();
  EXPECT_EQ(data.RowCount(), rows - 1);
  EXPECT_TRUE(correlation_->Data.Changed);
  correlation_->SGCDataView->SelectCell(kDataT, 1);
  correlation_->MnuAdd->trigger();
  EXPECT_EQ(data.Cell(kDataT, 1), "") << "a row inserted at the selection";
  EXPECT_EQ(data.Cell(kDataT, 2), "300");

  correlation_->MnuSelAll->trigger();
  correlation_->MnuCopy->trigger();
  EXPECT_TRUE(QApplication::clipboard()->text().contains("300\t29.1"))
      << QApplication::clipboard()->text().toStdString();

  // The command toggles: the first call fixes one column and the second releases it.
  correlation_->MnuFixCol->trigger();
  EXPECT_EQ(correlation_->SGCDataView->Options().FixedCols, 1);
  correlation_->MnuFixCol->trigger();
  EXPECT_EQ(correlation_->SGCDataView->Options().FixedCols, 0);

  dialogs_.Answers = {false, true};
  correlation_->BtnClear->trigger();
  // Still there after the first answer, no; the second answer lets the table be cleared.
  EXPECT_EQ(data.Cell(kDataT, 2), "300");
  correlation_->BtnClear->trigger();
  EXPECT_EQ(data.Cell(kDataT, 2), "");

  // Hidden before each of the two commands, so its visibility afterwards can only come from the
  // command under test.
  reaction_->hide();
  correlation_->BtnRidovero->trigger();
  EXPECT_TRUE(reaction_->isVisible());
  reaction_->hide();
  correlation_->MnuFromRidovero->trigger();
  EXPECT_TRUE(reaction_->isVisible());
  correlation_->BtnMsg->trigger();
  EXPECT_TRUE(program_->Shared->AplMsgWnd->isVisible());
}

}  // namespace
}  // namespace kelmor
