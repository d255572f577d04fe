/*
 * Drives the search dialog over a small table: steps in both directions, combined criteria,
 * clearing the fields and the mark for an exact search. A hit makes its row the current one and
 * loads it into the dataset grid, and the next step goes on from there. Results are therefore read
 * from the status text and the table together, and the steps within a test depend on their order.
 */
#include "admin/search_dataset_dlg.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "admin/tests/dataset_dialogs_fixture.h"
#include "common/ui/grid_view.h"

namespace kelmor {
namespace {

using Texts = std::vector<std::string>;

class SearchDialogTest : public testing::DatasetDialogsTest {
 protected:
  // The status text, or the substance and description shown after each forward step.
  std::string Step(QPushButton* button) {
    button->click();
    const std::string status = search_->StatusBar1->text().toStdString();
    // On EOF or BOF the dataset grid still shows the last hit, so its description would mislead
    // and is left out.
    if (!status.starts_with("Found")) return status;
    return status + " " + Table().SGDataSet.Cell(1, dfDescr);
  }
};

TEST_F(SearchDialogTest, SearchesForwardAndBackwardAndShowsTheDatasetFound) {
  window_->BtnSearch->trigger();
  EXPECT_TRUE(search_->isVisible());
  EXPECT_EQ(search_->windowTitle(), "Search");
  EXPECT_TRUE(search_->ChkOntop->isChecked());
  EXPECT_TRUE(search_->windowFlags() & Qt::WindowStaysOnTopHint);

  QTest::keyClicks(search_->Edit2, "(g)");
  Texts steps;
  for (int i = 0; i < 5; ++i) steps.push_back(Step(search_->ButtonSF));
  // Dataset 4 does not match "(g)" and is passed over; after 5 the table ends.
  EXPECT_EQ(steps, (Texts{"Found ID:1 Water low", "Found ID:2 Water high", "Found ID:3 Argon",
                          "Found ID:5 Carbon dioxide", "EOF"}));
  EXPECT_EQ(Table().CurrentRow, 5);
  EXPECT_EQ(window_->SGTableView->Selection().Top, 5);
  // After running off the end the next search starts at the shown row again.
  EXPECT_EQ(Step(search_->ButtonSB), "Found ID:5 Carbon dioxide");
  EXPECT_EQ(search_->StatusBar1->palette().color(QPalette::Window), QColor(0, 255, 0));
  EXPECT_EQ(Step(search_->ButtonSB), "Found ID:3 Argon");

  // "And" with the description; Enter in an edit searches forward.
  search_->ChkAnd->setChecked(true);
  search_->Edit18->setText(QStringLiteral("water"));
  QTest::keyClick(search_->Edit18, Qt::Key_Return);
  // The search starts behind row 3, and no later row has both "(g)" and "water". The next step
  // back starts at row 3 itself, rejects Argon and finds row 2.
  EXPECT_EQ(search_->StatusBar1->text(), "EOF");
  EXPECT_EQ(Step(search_->ButtonSB), "Found ID:2 Water high");
  EXPECT_EQ(Step(search_->ButtonSB), "Found ID:1 Water low");
  EXPECT_EQ(Step(search_->ButtonSB), "BOF");
  EXPECT_EQ(Table().CurrentRow, 1);

  // Mol definition by element and amount.
  search_->Edit2->clear();
  search_->Edit18->clear();
  search_->Edit17->setText(QStringLiteral("O2"));
  search_->Cbx17->setCurrentIndex(1);
  EXPECT_EQ(Step(search_->ButtonSF), "EOF");  // 'CO21' holds O21, not O2
  search_->Cbx17->setCurrentIndex(0);
  // The EOF left row 1 shown, so this search begins there again, and row 1 matches under the other
  // setting.
  EXPECT_EQ(Step(search_->ButtonSF), "Found ID:1 Water low");
}

TEST_F(SearchDialogTest, ClearAsksAndExactMarksItsEdit) {
  for (QLineEdit* edit :
       {search_->Edit0, search_->Edit1, search_->Edit2, search_->EditT, search_->Edit17,
        search_->Edit18, search_->Edit19, search_->Edit20, search_->Edit21})
    edit->setText(QStringLiteral("x"));
  search_->BitBtn1->click();
  EXPECT_EQ(questions_, Texts{"Search in Database|Delete all data to search"});
  // No answer is queued, which counts as No, so the fields keep their text.
  EXPECT_EQ(search_->Edit21->text(), "x");
  answers_ = {true};
  search_->BitBtn1->click();
  for (QLineEdit* edit :
       {search_->Edit0, search_->Edit1, search_->Edit2, search_->EditT, search_->Edit17,
        search_->Edit18, search_->Edit19, search_->Edit20, search_->Edit21})
    EXPECT_TRUE(edit->text().isEmpty()) << edit->objectName().toStdString();

  // The normal colour depends on the palette in use, so it is read here and not written as a
  // constant.
  const QColor normal = search_->Edit1->palette().color(QPalette::Base);
  search_->CB1->click();
  EXPECT_EQ(search_->Edit1->palette().color(QPalette::Base), QColor(Qt::yellow));
  EXPECT_EQ(search_->Edit18->palette().color(QPalette::Base), normal);
  search_->CB1->click();
  EXPECT_EQ(search_->Edit1->palette().color(QPalette::Base), normal);

  search_->ChkOntop->click();
  EXPECT_FALSE(search_->windowFlags() & Qt::WindowStaysOnTopHint);
}

}  // namespace
}  // namespace kelmor
