/*
 * Drives the element dialog through its buttons and checks what reaches the ElementSelection it
 * was built on. Clicks colour the buttons but leave SelectedSymbols empty until Accept writes the
 * marked elements there and calls the hook. Where a test changes the element table or the flags
 * from the program's side, it then calls RefreshButtons or ShowSelection to bring the dialog into
 * line.
 */
#include "common/ui/elements_dlg.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "common/data/message_log.h"
#include "common/data/text_tools.h"
#include "common/ui/testing/test_application.h"

namespace kelmor {
namespace {

using Strings = std::vector<std::string>;

class ElementsDlgTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TestApplication();
    AplMsg().Clear();
    dialog_ = std::make_unique<TElementsDlg>(selection_);
    dialog_->RefreshButtons();
    dialog_->show();
  }
  void TearDown() override { AplMsg().Clear(); }

  // Index 8 looks up the child named BitBtn8. findChild gives null for a name it does not find, so
  // Click and TextColour need an index that has a button.
  QPushButton* Button(int index) const {
    return dialog_->findChild<QPushButton*>(QStringLiteral("BitBtn%1").arg(index));
  }
  void Click(int index) const { QTest::mouseClick(Button(index), Qt::LeftButton); }
  QColor TextColour(int index) const {
    return Button(index)->palette().color(QPalette::ButtonText);
  }

  // The selection is built on the table and the dialog on the selection. Members go in reverse
  // order, so the dialog is destroyed first; keep this order.
  ElementTable table_;
  ElementSelection selection_{table_};
  std::unique_ptr<TElementsDlg> dialog_;
};

TEST_F(ElementsDlgTest, ClickedElementsTurnRedAndAcceptSelectsThemAndCallsTheHook) {
  EXPECT_EQ(dialog_->windowTitle(), "Elements");
  EXPECT_FALSE(dialog_->isModal());
  EXPECT_EQ(dialog_->LabelNumber->text(), "n");
  int accepted = 0;
  dialog_->OnElementsAccepted = [&] { ++accepted; };

  // Oxygen is clicked before hydrogen, yet the list below reads H, O: the symbols do not come in
  // click order. The labels show the element clicked last.
  Click(8);
  Click(1);
  EXPECT_EQ(TextColour(1), QColor(Qt::red));
  EXPECT_EQ(TextColour(2), QColor(Qt::blue));
  EXPECT_EQ(dialog_->LabelNumber->text(), "1");
  EXPECT_EQ(dialog_->LabelName->text(), "H           Hydrogenium");
  EXPECT_EQ(dialog_->LabelMass->text(), QString::fromStdString(FloatToText8(1.00794)));
  EXPECT_TRUE(selection_.SelectedSymbols.empty());  // not before Accept

  QTest::mouseClick(dialog_->BtnAccept, Qt::LeftButton);
  EXPECT_EQ(selection_.SelectedSymbols, (Strings{"H ", "O "}));
  EXPECT_EQ(selection_.SelectedCount, 2);
  EXPECT_EQ(accepted, 1);
  EXPECT_TRUE(dialog_->isVisible());  // stays open

  // A second click takes the mark off, and the next Accept replaces the old list instead of adding
  // to it.
  Click(1);
  EXPECT_EQ(TextColour(1), QColor(Qt::blue));
  QTest::mouseClick(dialog_->BtnAccept, Qt::LeftButton);
  EXPECT_EQ(selection_.SelectedSymbols, Strings{"O "});
  EXPECT_EQ(accepted, 2);
}

TEST_F(ElementsDlgTest, ButtonsFollowTheElementTable) {
  EXPECT_EQ(Button(0)->text(), "E");
  EXPECT_EQ(Button(26)->toolTip(), "Ferrum Iron");
  EXPECT_TRUE(Button(106)->isHidden());
  ASSERT_EQ(dialog_->ElementButtons[106], Button(106));

  // The new element gets index 106, whose button existed but was hidden; RefreshButtons labels and
  // shows it.
  table_.DefineElement("D", "Deuterium", 1, 2.01410175, "");
  dialog_->RefreshButtons();
  EXPECT_FALSE(Button(106)->isHidden());
  EXPECT_EQ(Button(106)->text(), "D");
  EXPECT_EQ(Button(106)->toolTip(), "Deuterium");
  // Below the table at its left edge, a symbol of one letter as wide as hydrogen's (the
  // table's scale follows the font).
  EXPECT_EQ(Button(106)->x(), Button(1)->x());
  EXPECT_GT(Button(106)->y(), Button(103)->y());
  EXPECT_EQ(Button(106)->size(), Button(1)->size());
  EXPECT_EQ(dialog_->ElementIndex("D"), 106);

  Click(106);
  EXPECT_EQ(dialog_->LabelName->text(), "D           Deuterium");

  // The element table without D: its button goes and with it the mark.
  table_.FillElementTable();
  dialog_->RefreshButtons();
  EXPECT_TRUE(Button(106)->isHidden());
  dialog_->AcceptSelection();
  EXPECT_TRUE(selection_.SelectedSymbols.empty());
}

TEST_F(ElementsDlgTest, ShowSelectionColoursTheFlagsAProgramSet) {
  // The flag is set without a click. ShowSelection colours the button and also fills
  // SelectedSymbols, so this way needs no Accept.
  selection_.SelectedFlags[26] = 1;
  dialog_->ShowSelection();
  EXPECT_EQ(TextColour(26), QColor(Qt::red));
  EXPECT_EQ(selection_.SelectedSymbols, Strings{"Fe "});

  int accepted = 0;
  dialog_->OnElementsAccepted = [&] { ++accepted; };
  // FormCreate clears colours, flags, symbols and the hook, so a hook must be set again after it.
  dialog_->FormCreate();
  EXPECT_EQ(TextColour(26), QColor(Qt::blue));
  EXPECT_EQ(selection_.SelectedFlags[26], 0);
  EXPECT_TRUE(selection_.SelectedSymbols.empty());
  QTest::mouseClick(dialog_->BtnAccept, Qt::LeftButton);
  EXPECT_EQ(accepted, 0);  // the hook went with the selection
}

TEST_F(ElementsDlgTest, EscAndCloseHideTheDialogWithoutAccepting) {
  Click(1);
  QTest::keyClick(dialog_.get(), Qt::Key_Escape);
  EXPECT_FALSE(dialog_->isVisible());
  // Shown again so that the Close button has something to hide. Hydrogen is marked before both
  // ways out, so an accept on either would leave its symbol in the list.
  dialog_->show();
  QTest::mouseClick(dialog_->BtnClose, Qt::LeftButton);
  EXPECT_FALSE(dialog_->isVisible());
  EXPECT_TRUE(selection_.SelectedSymbols.empty());
}

TEST_F(ElementsDlgTest, AProgramMayPutItsOwnActionOnAccept) {
  int own = 0;
  // The null receiver and slot cut every connection of the clicked signal, with them the one that
  // leads to the hook. AcceptSelection alone fills the selection without calling the hook, which
  // is why hook stays false below.
  QObject::disconnect(dialog_->BtnAccept, &QPushButton::clicked, nullptr, nullptr);
  QObject::connect(dialog_->BtnAccept, &QPushButton::clicked, [&] {
    dialog_->AcceptSelection();
    ++own;
  });
  bool hook = false;
  dialog_->OnElementsAccepted = [&] { hook = true; };
  Click(1);
  QTest::mouseClick(dialog_->BtnAccept, Qt::LeftButton);
  EXPECT_EQ(own, 1);
  EXPECT_FALSE(hook);
  EXPECT_EQ(selection_.SelectedSymbols, Strings{"H "});
}

}  // namespace
}  // namespace kelmor
