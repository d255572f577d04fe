/*
 * Drives the record search dialog against a small grid, through its widgets as a user would. The
 * fixture fills the grid, shows it in a view and hands that view to the dialog; the tests choose a
 * field and a condition, search with Enter and read back the row found, the view's selection and
 * the field list. Row 0 holds the titles, so a result of 0 means that nothing was found.
 */
#include "common/ui/search_record_dlg.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>
#include <memory>

#include "common/ui/testing/test_application.h"
#include "common/ui/tests/grid_view_helpers.h"

namespace kelmor {
namespace {

using testing::Text;

// The members are destroyed in reverse order: the dialog first, then the view it searches, then
// the grid the view was built on.
class SearchRecordDlgTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TestApplication();
    grid_.SetSize(4, 5);
    const char* rows[][4] = {{"n", " T [K] ", "1/(T/K)", "X"},
                             {"1", "3", "-9", ""},
                             {"2", "7", "5", ""},
                             {"3", "7", "", " "},
                             {"4", "1", "2", ""}};
    for (int r = 0; r < 5; ++r)
      for (int c = 0; c < 4; ++c) grid_.SetCell(c, r, rows[r][c]);
    view_ = std::make_unique<GridView>(grid_);
    // Shown, like the dialog below, because key presses and clicks are sent to visible widgets.
    view_->show();
    dialog_ = std::make_unique<TSearchRecordDlg>();
    dialog_->SetSearchGrid(view_.get());
    dialog_->show();
  }

  // "Find" as the user gives it: Enter in the From edit.
  int Find() {
    QTest::keyClick(dialog_->EditMin, Qt::Key_Return);
    return dialog_->Search.LastFound;
  }
  QString Data(int field) const { return dialog_->LV->topLevelItem(field)->text(1); }

  StringGrid grid_{4, 5};
  std::unique_ptr<GridView> view_;
  std::unique_ptr<TSearchRecordDlg> dialog_;
};

TEST_F(SearchRecordDlgTest, ListsTheShortenedFieldsAndStartsAtTheSecond) {
  EXPECT_EQ(dialog_->windowTitle(), "Search");
  EXPECT_FALSE(dialog_->isModal());
  QStringList fields;
  for (int i = 0; i < dialog_->CBFields->count(); ++i) fields << dialog_->CBFields->itemText(i);
  // The box shows names without blanks and units, so " T [K] " becomes "T" and "1/(T/K)" becomes
  // "1/T". The list beside it keeps the unit.
  EXPECT_EQ(fields, (QStringList{"n", "T", "1/T", "X"}));
  EXPECT_EQ(dialog_->CBFields->currentIndex(), 1);
  ASSERT_EQ(dialog_->LV->topLevelItemCount(), 4);
  EXPECT_EQ(dialog_->LV->topLevelItem(1)->text(0), "T [K]");
  EXPECT_TRUE(Data(1).isEmpty());
  EXPECT_TRUE(dialog_->RBMin->isChecked());
  EXPECT_EQ(dialog_->EditMin->text(), "0");

  QTreeWidgetItem* third = dialog_->LV->topLevelItem(2);
  QRect rect = dialog_->LV->visualItemRect(third);
  // Items get no mouse events of their own, so the click goes to the viewport at the middle of the
  // item's rectangle. It must choose the same field in the box.
  QTest::mouseClick(dialog_->LV->viewport(), Qt::LeftButton, {}, rect.center());
  EXPECT_EQ(dialog_->CBFields->currentIndex(), 2);
}

TEST_F(SearchRecordDlgTest, MaxAndMinSelectTheRowAndShowItsFields) {
  dialog_->RBMax->setChecked(true);
  EXPECT_EQ(Find(), 2);  // the first of the two 7
  // Columns 0 to 3 of row 2: the whole record is selected, not just the cell that matched.
  EXPECT_EQ(Text(view_->Selection()), Text(GridRect{0, 2, 3, 2}));
  EXPECT_EQ(Data(0), "2");
  EXPECT_EQ(Data(1), "7");
  EXPECT_EQ(Data(2), "5");
  EXPECT_FALSE(dialog_->LV->topLevelItem(1)->icon(0).isNull());  // the searched field
  EXPECT_TRUE(dialog_->LV->topLevelItem(2)->icon(0).isNull());

  dialog_->RBMin->setChecked(true);
  // The smallest T is the 1 in row 4.
  EXPECT_EQ(Find(), 4);

  dialog_->CBFields->setCurrentIndex(2);
  dialog_->CBAbsValues->setChecked(true);
  dialog_->RBMax->setChecked(true);
  // Column 2 holds -9, 5, an empty cell and 2. By absolute value the -9 in row 1 wins; with signs
  // it would be the 5 in row 2.
  EXPECT_EQ(Find(), 1);  // |-9|
}

TEST_F(SearchRecordDlgTest, FindNextInRangeWalksOnThenFindsNothingAndStartsAgain) {
  dialog_->RBRange->setChecked(true);
  dialog_->EditMin->setText("2");
  std::vector<int> rows;
  for (int i = 0; i < 5; ++i) rows.push_back(Find());
  // From 2 upwards, T matches in rows 1, 2 and 3 (3, 7, 7), while the 1 in row 4 is too small. The
  // fourth search therefore gives 0, and the fifth begins again at row 1.
  EXPECT_EQ(rows, (std::vector<int>{1, 2, 3, 0, 1}));
}

TEST_F(SearchRecordDlgTest, AnAllEmptyColumnFindsNothingAndLeavesTheGridAsItWas) {
  view_->SetSelection({1, 1, 1, 1});
  // One cell of this column holds a blank instead of nothing, and it has to count as empty too.
  dialog_->CBFields->setCurrentIndex(3);
  dialog_->RBMax->setChecked(true);
  EXPECT_EQ(Find(), 0);
  EXPECT_EQ(Text(view_->Selection()), Text(GridRect{1, 1, 1, 1}));
  EXPECT_TRUE(Data(1).isEmpty());
}

TEST_F(SearchRecordDlgTest, AGridThatIsGoneIsNotSearched) {
  // The dialog was given a plain pointer to the view. It must notice the destruction and report no
  // grid, so that a search ends with 0 instead of using a dead view.
  view_.reset();
  EXPECT_EQ(dialog_->SearchGrid(), nullptr);
  EXPECT_EQ(dialog_->FindClick(), 0);
}

}  // namespace
}  // namespace kelmor
