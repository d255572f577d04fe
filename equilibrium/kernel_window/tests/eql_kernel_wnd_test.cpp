// The options window: each control mirrors the kernel's options both ways and applies
// their rules when typed into, ticked or left.
#include "equilibrium/kernel_window/eql_kernel_wnd.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <array>
#include <memory>
#include <string>

#include "common/ui/testing/test_application.h"
#include "equilibrium/kernel/eql_kernel.h"

namespace kelmor {
namespace {

// The window is built on the fixture's own options but not shown. Tests that need real focus call
// ShowActive first; the others work on the hidden controls.
class EqlKernelWndTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TestApplication();
    window_ = std::make_unique<TEqlKernelWnd>(options_);
  }

  // Shown and active, so that focus moves and "leaving" an edit is real.
  void ShowActive() {
    window_->show();
    window_->activateWindow();
    // Activation arrives from the window system some time after the request. Until then an edit
    // does not really hold the focus, so there would be nothing to leave.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
  }

  // Replaces the edit's text by typing, then moves the focus to another control.
  void TypeAndLeave(QLineEdit* edit, const QString& text) {
    Type(edit, text);
    window_->CBMaxEntropy->setFocus();
    EXPECT_FALSE(edit->hasFocus());
  }
  // Deleting the selection and then typing causes a change per key, so the options pass through
  // intermediate values: "20000" is read as empty, 2, 20, 200 and so on. The tests check the state
  // after the last key.
  void Type(QLineEdit* edit, const QString& text) {
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
  }

  // Declared before the window and therefore destroyed after it, because the window refers to
  // these options as long as it lives.
  TEqlOptions options_;
  std::unique_ptr<TEqlKernelWnd> window_;
};

TEST_F(EqlKernelWndTest, ShowsItsControlsWithTheirCaptionsAndDefaults) {
  TEqlKernelWnd& w = *window_;
  EXPECT_EQ(w.windowTitle(), "Equilibrium - Calculation Criteria");
  EXPECT_EQ(w.GBOptions->title(), "Calculation Options");
  EXPECT_EQ(w.GBExtend->title(), "Extended Options (Beta)");
  // Each edit carries its caption as the buddy of a label.
  const std::array<std::pair<QWidget*, const char*>, 5> captions{{
      {w.EditILimit, "lIter.Limit"},
      {w.EditPrec, "Precision"},
      {w.EditApprFactor, "Appr.Factor"},
      {w.EdtZero, "Ignore mol values less than [mol]  <"},
      {w.EditPhaseCheck, "Calc. Check"},
  }};
  for (const auto& [control, caption] : captions) {
    QString found;
    for (QLabel* label : w.findChildren<QLabel*>())
      if (label->buddy() == control) found = label->text();
    EXPECT_EQ(found, caption);
  }
  EXPECT_EQ(w.CBAutoIfa->text(), "Auto Appr. Factor");
  EXPECT_EQ(w.CbxFast->text(), "Fast Iteration");
  EXPECT_EQ(w.CBAutoCorr->text(), "Auto Correction");
  EXPECT_EQ(w.CBMaxEntropy->text(), "Turbulent System (High Entropy)");
  EXPECT_EQ(w.ButtonClose->text(), "Close");

  EXPECT_EQ(w.EditILimit->text(), "98000");
  EXPECT_EQ(w.EditPrec->text(), "0.01");
  EXPECT_EQ(w.EditApprFactor->text(), "0.98");
  EXPECT_FALSE(w.EditApprFactor->isEnabled());
  EXPECT_TRUE(w.CBAutoIfa->isChecked());
  EXPECT_EQ(w.EdtZero->text(), "1e-23");
  EXPECT_FALSE(w.CbxFast->isChecked());
  EXPECT_FALSE(w.CBAutoCorr->isChecked());
  EXPECT_TRUE(w.CBMaxEntropy->isChecked());
  EXPECT_EQ(w.EditPhaseCheck->minimum(), 1);
  EXPECT_EQ(w.EditPhaseCheck->value(), 1);
}

TEST_F(EqlKernelWndTest, IterationLimitSetsTheFactorEditAsItIsTyped) {
  ShowActive();
  struct Row {
    const char* text;
    const char* factor;
    int limit;  // as the calculation reads it
  };
  // The expected factors fit 0.5 + limit / 200000, held between 0.5 and 0.98: 20000 gives 0.6,
  // 98000 would give 0.99 and is held at 0.98, -5 is held at 0.5. "abc" sets the limit to 98000
  // but takes the factor from 43000, hence 0.715.
  for (const Row& row :
       {Row{"20000", "0.6", 20000}, Row{"abc", "0.715", 98000}, Row{"98000", "0.98", 98000},
        Row{"200000", "0.98", 200000}, Row{"0", "0.5", 0}, Row{"-5", "0.5", -5}}) {
    TypeAndLeave(window_->EditILimit, row.text);
    EXPECT_EQ(window_->EditILimit->text(), row.text);
    EXPECT_EQ(window_->EditApprFactor->text(), row.factor) << row.text;
    EXPECT_EQ(options_.IterLimit, row.limit) << row.text;
  }
}

TEST_F(EqlKernelWndTest, PrecisionTextStaysAsTypedAndReadsAsItsValueOrTheDefault) {
  ShowActive();
  struct Row {
    const char* text;
    double precision;
  };
  // "1." reads as 1 and "0" as 0, both outside the open range (0, 1), and "1 000" has an inner
  // blank, so these fall back to 0.01. The 0.001 row comes before them, so "1." has to bring the
  // value back.
  for (const Row& row : {Row{"0,01", 0.01}, Row{"0.001", 0.001}, Row{"1.", 0.01},
                         Row{"1 000", 0.01}, Row{"0", 0.01}, Row{"abc", 0.01}}) {
    TypeAndLeave(window_->EditPrec, row.text);
    EXPECT_EQ(window_->EditPrec->text(), row.text);
    EXPECT_DOUBLE_EQ(options_.Precision, row.precision) << row.text;
  }
}

TEST_F(EqlKernelWndTest, LeavingTheIgnoreLimitAppliesItsRange) {
  ShowActive();
  struct Row {
    const char* text;
    const char* shown;
    long double limit;  // [mol]
  };
  // The ends 0 and 1 belong to the range and stay. A text outside it is replaced in the edit as
  // well, unlike the limit and precision texts, which stay as typed.
  for (const Row& row : {Row{"1e-10", "1e-10", 1e-10L}, Row{"0,5", "0,5", 0.5L},
                         Row{"1", "1", 1.0L}, Row{"0", "0", 0.0L}, Row{"5", "1e-23", 1e-23L},
                         Row{"-1", "1e-23", 1e-23L}, Row{"abc", "1e-23", 1e-23L}}) {
    TypeAndLeave(window_->EdtZero, row.text);
    EXPECT_EQ(window_->EdtZero->text(), row.shown) << row.text;
    // Compared as double because a typed text passes through double precision; as a long double it
    // need not equal 1e-10L.
    EXPECT_DOUBLE_EQ(static_cast<double>(options_.ZeroLimit), static_cast<double>(row.limit))
        << row.text;
  }
}

// Between typing and leaving, the option already holds a value in range: 5 is clipped to 1 while
// the edit keeps its text. Leaving would replace both by 1e-23.
TEST_F(EqlKernelWndTest, IgnoreLimitTypedButNotLeftIsReadClipped) {
  ShowActive();
  Type(window_->EdtZero, "5");
  EXPECT_EQ(window_->EdtZero->text(), "5");
  EXPECT_DOUBLE_EQ(options_.ZeroLimit, 1.0);
}

TEST_F(EqlKernelWndTest, AutoFactorCheckBoxEnablesTheFactorEdit) {
  ShowActive();
  window_->CBAutoIfa->click();
  EXPECT_FALSE(options_.AutoApprFactor);
  EXPECT_TRUE(window_->EditApprFactor->isEnabled());

  TypeAndLeave(window_->EditApprFactor, "0,9");
  EXPECT_EQ(window_->EditApprFactor->text(), "0,9");
  EXPECT_DOUBLE_EQ(*options_.ApprFactor, 0.9);
  // Without the automatic factor the limit leaves the factor alone.
  TypeAndLeave(window_->EditILimit, "20000");
  EXPECT_EQ(window_->EditApprFactor->text(), "0,9");

  // Ticking again discards the typed 0.9 and takes the factor from the limit text: 0.5 + 20000 /
  // 200000 = 0.6.
  window_->CBAutoIfa->click();
  EXPECT_TRUE(options_.AutoApprFactor);
  EXPECT_FALSE(window_->EditApprFactor->isEnabled());
  EXPECT_EQ(window_->EditApprFactor->text(), "0.6");
  EXPECT_DOUBLE_EQ(*options_.ApprFactor, 0.6);
}

TEST_F(EqlKernelWndTest, FastIterationHoldsTheFactorAtOneHalf) {
  ShowActive();
  TypeAndLeave(window_->EditILimit, "20000");
  window_->CbxFast->click();
  EXPECT_TRUE(options_.FastIteration);
  EXPECT_EQ(window_->EditApprFactor->text(), "0.5");
  // 90000 would give 0.95, but the fast rule holds 0.5. Unticking reads the limit text again, so
  // the new limit counts and not the 20000 that stood there when the box was ticked.
  TypeAndLeave(window_->EditILimit, "90000");
  EXPECT_EQ(window_->EditApprFactor->text(), "0.5");

  window_->CbxFast->click();
  EXPECT_FALSE(options_.FastIteration);
  EXPECT_EQ(window_->EditApprFactor->text(), "0.95");
  EXPECT_DOUBLE_EQ(*options_.ApprFactor, 0.95);
}

// The two options start opposite, one off and one on, so two clicks take each box through both
// directions.
TEST_F(EqlKernelWndTest, PlainCheckBoxesSetTheirFields) {
  window_->CBAutoCorr->click();
  window_->CBMaxEntropy->click();
  EXPECT_TRUE(options_.AutoCorrection);
  EXPECT_FALSE(options_.HighEntropy);
  window_->CBAutoCorr->click();
  window_->CBMaxEntropy->click();
  EXPECT_FALSE(options_.AutoCorrection);
  EXPECT_TRUE(options_.HighEntropy);
}

TEST_F(EqlKernelWndTest, CalcCheckCountNeverGoesBelowOne) {
  ShowActive();
  window_->EditPhaseCheck->stepDown();
  EXPECT_EQ(window_->EditPhaseCheck->value(), 1);
  EXPECT_EQ(options_.PhaseChecks, 1);
  window_->EditPhaseCheck->stepUp();
  EXPECT_EQ(options_.PhaseChecks, 2);

  window_->EditPhaseCheck->setFocus();
  // The refused "0" leaves the selection standing, so "7" replaces the 2; added behind it, it
  // would read 27. Moving the focus afterwards makes the box settle on its text.
  window_->EditPhaseCheck->selectAll();
  QTest::keyClicks(window_->EditPhaseCheck, "0");  // refused by the spin box
  QTest::keyClicks(window_->EditPhaseCheck, "7");
  window_->CBMaxEntropy->setFocus();
  EXPECT_EQ(window_->EditPhaseCheck->value(), 7);
  EXPECT_EQ(options_.PhaseChecks, 7);
}

TEST_F(EqlKernelWndTest, ModelChangesShowInTheControls) {
  ShowActive();
  // As a failing fast rule does inside a calculation.
  options_.FastIteration = true;
  // Writing the field does not reach the window by itself; this call works out the factor and
  // notifies.
  options_.FollowIterLimit();
  EXPECT_TRUE(window_->CbxFast->isChecked());
  EXPECT_EQ(window_->EditApprFactor->text(), "0.5");
  options_.FastIteration = false;
  options_.FollowIterLimit();
  EXPECT_FALSE(window_->CbxFast->isChecked());
  EXPECT_EQ(window_->EditApprFactor->text(), "0.98");

  // Options written directly, as a workbook run does, with a notification.
  options_.IterLimit = 20000;
  options_.Precision = 0.0001;
  options_.AutoApprFactor = false;
  options_.ApprFactor = 0.97;
  options_.HighEntropy = false;
  options_.AutoCorrection = true;
  options_.ZeroLimit = 1e-10;
  options_.PhaseChecks = 4;
  options_.NotifyChanged();
  EXPECT_EQ(window_->EditILimit->text(), "20000");
  EXPECT_EQ(window_->EditPrec->text(), "0.0001");
  EXPECT_EQ(window_->EditApprFactor->text(), "0.97");
  EXPECT_TRUE(window_->EditApprFactor->isEnabled());
  EXPECT_FALSE(window_->CBAutoIfa->isChecked());
  EXPECT_FALSE(window_->CBMaxEntropy->isChecked());
  EXPECT_TRUE(window_->CBAutoCorr->isChecked());
  // A value shown from the options is written with a capital E, whereas a typed or default text
  // keeps its own form, such as "1e-23".
  EXPECT_EQ(window_->EdtZero->text(), "1E-10");
  EXPECT_EQ(window_->EditPhaseCheck->value(), 4);
  // Showing them ran no handler: the factor did not follow the limit.
  EXPECT_DOUBLE_EQ(*options_.ApprFactor, 0.97);
}

TEST_F(EqlKernelWndTest, OptionsWrittenWhileHiddenShowWhenOpened) {
  // These fields are written without a notification, so opening the window has to read them
  // itself. Had 50000 been typed, the factor would be 0.75; here it stays 0.98.
  options_.Precision = 0.005;
  options_.HighEntropy = false;
  options_.IterLimit = 50000;
  ShowActive();
  EXPECT_EQ(window_->EditPrec->text(), "0.005");
  EXPECT_FALSE(window_->CBMaxEntropy->isChecked());
  EXPECT_EQ(window_->EditILimit->text(), "50000");
  EXPECT_DOUBLE_EQ(*options_.ApprFactor, 0.98);  // showing is not typing
}

TEST_F(EqlKernelWndTest, CloseButtonEscapeAndReturnCloseTheWindow) {
  struct Row {
    const char* what;
    QWidget* focus;
    Qt::Key key;
  };
  TEqlKernelWnd& w = *window_;
  // Edit, spin box, check box and button treat Return or Enter in their own ways, yet the window
  // has to close from each of them. ShowActive runs in each round because the round before hid the
  // window.
  for (const Row& row : {Row{"Esc in an edit", w.EditPrec, Qt::Key_Escape},
                         Row{"Return in an edit", w.EditILimit, Qt::Key_Return},
                         Row{"Enter in the spin box", w.EditPhaseCheck, Qt::Key_Enter},
                         Row{"Return on a check box", w.CbxFast, Qt::Key_Return},
                         Row{"Return on Close", w.ButtonClose, Qt::Key_Return}}) {
    ShowActive();
    row.focus->setFocus();
    QTest::keyClick(row.focus, row.key);
    EXPECT_FALSE(w.isVisible()) << row.what;
  }
  ShowActive();
  QTest::mouseClick(w.ButtonClose, Qt::LeftButton);
  EXPECT_FALSE(w.isVisible());
  // Closing hides; the options keep what was shown.
  EXPECT_EQ(options_.IterLimit, 98000);
}

TEST_F(EqlKernelWndTest, ReturnInTheIgnoreLimitAppliesItsRangeBeforeClosing) {
  ShowActive();
  Type(window_->EdtZero, "7");
  // Return closes from within the edit, so the leaving rule has to run on this path too; otherwise
  // "7" would stay in the edit and the option would keep the clipped 1.
  QTest::keyClick(window_->EdtZero, Qt::Key_Return);
  EXPECT_FALSE(window_->isVisible());
  EXPECT_EQ(window_->EdtZero->text(), "1e-23");
  EXPECT_DOUBLE_EQ(options_.ZeroLimit, 1e-23);
}

TEST_F(EqlKernelWndTest, OptionsOutliveTheWindow) {
  window_.reset();
  // The window has to withdraw its callback when it is destroyed; otherwise FollowIterLimit below
  // would call into a window that is gone.
  EXPECT_FALSE(options_.OnChanged);
  options_.FastIteration = true;
  options_.FollowIterLimit();  // no window left to show it
  EXPECT_DOUBLE_EQ(*options_.ApprFactor, 0.5);
}

// The calculation reads what the window shows.
TEST(EqlKernelWnd, KernelReadsTheOptionsTypedIntoItsWindow) {
  TestApplication();
  auto kernel = std::make_unique<TEqlKernel>();
  TEqlKernelWnd window(*kernel);
  EXPECT_EQ(&window.Options(), &kernel->Options);
  // setText without focus or a shown window is enough, as the edits react to a change of text and
  // not to keys. The ignore limit is never left here, so its 5 reads as 1.
  window.EditILimit->setText("20000");
  window.EditPrec->setText("0,001");
  window.EdtZero->setText("5");
  window.CBAutoCorr->setChecked(true);
  std::array<unsigned char, 256> flags{};
  kernel->ResetSystem(flags);
  kernel->SetConditions(cmConstantPressure, 1000, 1, 0);
  EXPECT_EQ(kernel->IterLimit(), 20000);
  EXPECT_DOUBLE_EQ(static_cast<double>(kernel->Precision()), 0.001);
  EXPECT_DOUBLE_EQ(static_cast<double>(kernel->ApprFactor()), 0.6);
  EXPECT_DOUBLE_EQ(static_cast<double>(kernel->ZeroLimit()), 1.0);
  EXPECT_TRUE(kernel->Options.AutoCorrection);
}

}  // namespace
}  // namespace kelmor
