/*
 * Tests the syntax check dialog and the checks that run before a dataset is replaced. The dialog
 * goes through the displayed table row by row and collects findings, which its list shows, sorts,
 * saves as a file and uses to go to a dataset. During a check it keeps handling events, so Stop
 * works while the other commands are disabled. A replace instead checks the single dataset being
 * edited and writes what it finds to the message log.
 */
#include "admin/syntax_chk_dlg.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

#include "admin/tests/dataset_dialogs_fixture.h"
#include "common/data/message_log.h"

namespace kelmor {
namespace {

using Texts = std::vector<std::string>;

class SyntaxCheckDialogTest : public testing::DatasetDialogsTest {
 protected:
  std::string Panel(int index) const { return syntax_->StatusPanel(index)->text().toStdString(); }
  // "<caption>|<substance>|<field>|<data>|<message>" of every list item.
  Texts Items() const {
    Texts texts;
    for (int i = 0; i < syntax_->ListView1->topLevelItemCount(); ++i) {
      const QTreeWidgetItem* item = syntax_->ListView1->topLevelItem(i);
      std::string text = item->text(0).toStdString();
      for (int c = 1; c < 5; ++c) text += "|" + item->text(c).toStdString();
      texts.push_back(text);
    }
    return texts;
  }
  void DoubleClick(int item) {
    syntax_->ListView1->setCurrentItem(syntax_->ListView1->topLevelItem(item));
    // The handler works on the current item, so it can be called directly once that is set,
    // without a mouse event.
    syntax_->ListView1DblClick();
  }
};

TEST_F(SyntaxCheckDialogTest, CheckListsTheTableFollowsAFindingAndSavesTheList) {
  window_->BtnSyntaxChk->trigger();
  EXPECT_TRUE(syntax_->isVisible());
  // The table as displayed is checked, not the file: the CO2 line of the file has the
  // mol definition 'CO21'.
  Table().SGTable.SetCell(dfPhase, 3, "(G)");
  // Counted before the check, because findings belong in the dialog's list and must add nothing to
  // the message log.
  const size_t messages = AplMsg().Entries().size();
  syntax_->BitBtnCheck->click();
  EXPECT_EQ(Items(), (Texts{"   3|Ar|Phase|(G)|Irregular Phase Definition",
                            "   5|CO2|Mol-Definition|CO21| is not correct (E296)"}));
  // Panel 0 counts the rows checked, panel 1 the findings.
  EXPECT_EQ(Panel(0), "5");
  EXPECT_EQ(Panel(1), "2");
  EXPECT_EQ(Panel(2), "Check complete");
  EXPECT_FALSE(syntax_->BtnStop->isEnabled());
  EXPECT_TRUE(window_->isEnabled());
  EXPECT_EQ(AplMsg().Entries().size(), messages);

  // Sorted by field; a double click shows the dataset, also after the table was sorted.
  syntax_->ListView1ColumnClick(2);
  // "Mol-Definition" sorts before "Phase", so the CO2 finding moves above that of Ar.
  EXPECT_EQ(Items().front(), "   5|CO2|Mol-Definition|CO21| is not correct (E296)");
  DoubleClick(0);
  EXPECT_EQ(Table().CurrentRow, 5);
  EXPECT_EQ(Table().SGDataSet.Cell(1, dfSubstance), "CO2");
  window_->MnuSortClick(1);  // by formula: Ar is row 1 now
  // The finding was listed for row 3, but Ar is in row 1 after the sort. The jump must follow the
  // dataset, not the row number shown in the list.
  DoubleClick(1);
  EXPECT_EQ(Table().CurrentRow, 1);
  EXPECT_EQ(Table().SGDataSet.Cell(1, dfPhase), "(G)");

  const std::string file = Path("data/Kelmor-Check.csv");
  // The file keeps the sorted order of the list, and its first column holds "E" where the list
  // shows the row number.
  const std::string lines =
      "Dataset;Substance;Field;Field data;Possible problem or error\r\n"
      "E;CO2;Mol-Definition;CO21; is not correct (E296)\r\n"
      "E;Ar;Phase;(G);Irregular Phase Definition\r\n";
  save_answers_ = {QString::fromStdString(file)};
  syntax_->BitBtnSave->click();
  EXPECT_EQ(requests_, Texts{"save Save Data Check Results " + file});
  EXPECT_EQ(folder_.Read("data/Kelmor-Check.csv"), lines);

  // An existing file is replaced only when the user says so, after a backup.
  syntax_->ButtonClear->click();
  EXPECT_EQ(syntax_->ListView1->topLevelItemCount(), 0);
  save_answers_ = {QString::fromStdString(file)};
  // No answer is queued, so the question counts as No and the file stays as it was.
  syntax_->BitBtnSave->click();
  EXPECT_EQ(questions_, Texts{"Save Data Check Results|" + file + ": File exists, replace ?"});
  EXPECT_EQ(folder_.Read("data/Kelmor-Check.csv"), lines);
  save_answers_ = {QString::fromStdString(file)};
  answers_ = {true};
  syntax_->BitBtnSave->click();
  // The list was cleared before, so the new file holds the heading alone, while the backup has the
  // two old findings.
  EXPECT_EQ(folder_.Read("data/Kelmor-Check.csv"),
            "Dataset;Substance;Field;Field data;Possible problem or error\r\n");
  EXPECT_EQ(folder_.Read("data/Kelmor-Check.~csv"), lines);
}

TEST_F(SyntaxCheckDialogTest, StopEndsTheCheckAfterTheRowInHandAndNothingElseRunsMeanwhile) {
  StringGrid& table = Table().SGTable;
  const int rows = 2000;
  table.SetRowCount(rows + 1);
  // Row 5 has exactly one fault, the mol definition of CO2. With every row a copy of it, the
  // number of findings equals the number of rows checked.
  for (int r = 1; r <= rows; ++r)
    for (int c = 0; c < table.ColCount(); ++c) table.SetCell(c, r, table.Cell(c, 5));
  syntax_->show();
  // At 0 the dialog handles events after each row, so a stop can take effect after the first.
  syntax_->PumpInterval = 0;

  Texts during;
  auto record = [&] {
    during = {window_->isEnabled() ? "window on" : "window off",
              syntax_->BitBtnCheck->isEnabled() ? "check on" : "check off",
              syntax_->ButtonClear->isEnabled() ? "clear on" : "clear off",
              syntax_->BtnStop->isEnabled() ? "stop on" : "stop off", Panel(2)};
  };
  // The timer cannot fire before events are handled, which first happens inside the check started
  // by the click below. The states are recorded before Stop is pressed, as they change again when
  // the check ends.
  QTimer::singleShot(0, syntax_.get(), [&] {
    record();
    syntax_->BtnStop->click();
  });
  syntax_->BitBtnCheck->click();
  EXPECT_EQ(during,
            (Texts{"window off", "check off", "clear off", "stop on", "Checking in progress"}));
  EXPECT_EQ(syntax_->Check.Findings.size(), 1u);
  EXPECT_EQ(syntax_->ListView1->topLevelItemCount(), 1);
  EXPECT_EQ(Panel(2), "Checking broken");
  EXPECT_TRUE(window_->isEnabled());
  EXPECT_TRUE(syntax_->BitBtnCheck->isEnabled());
  EXPECT_FALSE(syntax_->BtnStop->isEnabled());

  // Closing the dialog while a check runs stops it instead.
  QTimer::singleShot(0, syntax_.get(), [&] { syntax_->close(); });
  syntax_->BitBtnCheck->click();
  // The close request was used up by stopping the check, so the dialog stays open.
  EXPECT_TRUE(syntax_->isVisible());
  EXPECT_EQ(Panel(2), "Checking broken");
  EXPECT_LT(syntax_->Check.Findings.size(), static_cast<size_t>(rows));

  // Unstopped, every row is checked.
  syntax_->PumpInterval = 30;
  syntax_->BitBtnCheck->click();
  EXPECT_EQ(syntax_->Check.Findings.size(), static_cast<size_t>(rows));
  EXPECT_EQ(Panel(2), "Check complete");
}

TEST_F(SyntaxCheckDialogTest, ReplaceRunsTheCharacterCheckAndTheRulesFirst) {
  StringGrid& dataset = Table().SGDataSet;
  dataset.SetCell(1, dfPhase, "(G)");
  // The edit is only in the dataset grid so far; the table keeps "(g)" until a replace is
  // confirmed.
  window_->BtnUpdateClick();
  // Listed whatever the message filter, at the level of the rule (0: an error).
  EXPECT_EQ(ProgramFolder::Logged("I:200"), Texts{"Phase: Irregular Phase Definition (G)"});
  EXPECT_EQ(AplMsg().Entries().back().ImageIndex, mlError);
  // With no answer queued the first question counts as No, so the replace question is not reached.
  EXPECT_EQ(questions_, Texts{"Kelmor Database|the dataset may be not correct, continue ?"});
  EXPECT_EQ(Table().SGTable.Cell(dfPhase, 1), "(g)");

  questions_.clear();
  // One Yes for the doubtful dataset, one for the replace itself.
  answers_ = {true, true};
  window_->BtnUpdateClick();
  EXPECT_EQ(questions_, (Texts{"Kelmor Database|the dataset may be not correct, continue ?",
                               "Kelmor Database|Replace Dataset: H2O (g)"}));
  EXPECT_EQ(Table().SGTable.Cell(dfPhase, 1), "(G)");

  // A forbidden character stops the replace without a question.
  questions_.clear();
  // The phase is made regular again, so the control character in the description is the only fault
  // left.
  dataset.SetCell(1, dfPhase, "(g)");
  dataset.SetCell(1, dfDescr, "Water\x1F");
  window_->BtnUpdateClick();
  EXPECT_EQ(ProgramFolder::Logged("E:201"), Texts{"Descr.: given data contains unpermitted chars"});
  EXPECT_EQ(ProgramFolder::Logged("E:730"), Texts{"Dataset can is not correct"});
  EXPECT_TRUE(questions_.empty());
  EXPECT_EQ(Table().SGTable.Cell(dfDescr, 1), "Water low");
}

}  // namespace
}  // namespace kelmor
