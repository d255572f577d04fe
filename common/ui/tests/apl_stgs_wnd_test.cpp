/*
 * Runs the settings window on real files in a test folder, with the dialogs replaced by functions
 * that answer at once. A test sets the memo and the file name the dialogs are to give, calls
 * SaveClick or OpenClick, and then compares the file, its backup, the title, the modified mark and
 * the boxes shown. The dialog functions are global to the program, so the fixture puts them back
 * after each test.
 */
#include "common/ui/apl_stgs_wnd.h"

#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <cerrno>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "common/data/settings_file.h"
#include "common/data/testing/program_folder.h"
#include "common/ui/app_file_dialogs.h"
#include "common/ui/testing/test_application.h"
#include "common/ui/user_dialogs.h"

namespace kelmor {
namespace {

class AplStgsWndTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TestApplication();
    ASSERT_TRUE(folder_.Valid());
    // Kept before any test calls AnswerDialogs, which overwrites both functions for the whole
    // program.
    saved_open_ = AppOpenDialog();
    saved_save_ = AppSaveDialog();
    AplStgs().OnSettingsSaved = [this](const std::string& file) { saved_.push_back(file); };
    Dialogs().Inform = [this](QWidget*, const QString& title, const QString& text, BoxKind) {
      boxes_ << title + ": " + text;
    };
    // Notes and questions share boxes_, so a test sees them in the order they appeared.
    // answer_yes_ is read when the question comes, so a test can change it between two saves.
    Dialogs().Ask = [this](QWidget*, const QString& title, const QString& text, bool) {
      boxes_ << title + ": " + text;
      return answer_yes_;
    };
    window_ = std::make_unique<TAplStgsWnd>();
  }
  void TearDown() override {
    // The window goes while the replaced dialogs still work. The replacements hold a pointer to
    // this fixture, so they have to be gone before it is.
    window_.reset();
    ResetDialogs();
    AppOpenDialog() = saved_open_;
    AppSaveDialog() = saved_save_;
  }
  QString File(const std::string& relative) const {
    return QString::fromStdString(folder_.Path(relative));
  }
  // The dialogs answer Answer and keep the request they got.
  void AnswerDialogs(const QString& answer) {
    // Answer is captured by value because the function is called long after AnswerDialogs has
    // returned. An empty answer stands for a cancelled dialog.
    auto dialog = [this, answer](QWidget*, const FileDialogRequest& request) {
      request_ = request;
      return answer;
    };
    AppOpenDialog() = dialog;
    AppSaveDialog() = dialog;
  }

  ProgramFolder folder_;
  FileDialogFunction saved_open_, saved_save_;
  std::unique_ptr<TAplStgsWnd> window_;
  std::vector<std::string> saved_;
  FileDialogRequest request_;
  QStringList boxes_;  // "title: text" of every box shown
  bool answer_yes_ = false;
};

TEST_F(AplStgsWndTest, StartsAsTheSettingsMemo) {
  EXPECT_EQ(window_->objectName(), "AplStgsWnd");
  EXPECT_EQ(window_->windowTitle(), "System Settings");
  EXPECT_EQ(window_->Memo->toPlainText(), "Kelmor settings");
  EXPECT_EQ(window_->Memo->palette().color(QPalette::Text), QColor(0, 255, 0));
  EXPECT_EQ(window_->Memo->palette().color(QPalette::Base), QColor(Qt::black));
  // The request, not the face the machine's font set answers with.
  EXPECT_TRUE(window_->Memo->font().fixedPitch());
  EXPECT_EQ(window_->Memo->font().styleHint(), QFont::Monospace);
  QStringList captions;
  for (auto* button : window_->findChildren<QPushButton*>()) captions << button->text();
  EXPECT_EQ(captions, (QStringList{"Open", "Save", "Color", "Font", "Exit"}));
  // isHidden and not isVisible: the window is not shown yet, and until then isVisible is false for
  // each child whatever its own state.
  EXPECT_FALSE(window_->BtnOpen->isHidden());
  window_->SetFileButtonsVisible(false);
  EXPECT_TRUE(window_->BtnOpen->isHidden());
  EXPECT_TRUE(window_->BtnSave->isHidden());

  window_->show();
  EXPECT_TRUE(window_->Shown);
  QTest::keyClick(window_.get(), Qt::Key_Escape);
  EXPECT_FALSE(window_->isVisible());
  EXPECT_FALSE(window_->Shown);
}

TEST_F(AplStgsWndTest, SaveWritesThroughTheEngineWithBackupAndTellsTheHook) {
  folder_.Write("bin/Kelmor.ref", "old\r\n");
  const QString file = File("bin/Kelmor.ref");
  window_->Memo->setPlainText(
      QString::fromUtf8("[Reference]\n  J\xC3\xB6rg: Book; p. 1\n\n  x=1\n"));
  window_->EditFileName = file;  // the file being edited: no question before replacing it
  AnswerDialogs(file);
  window_->Filter = "Database Reference File (*.ref)|*.ref";
  ASSERT_TRUE(window_->SaveClick());
  EXPECT_EQ(request_.Filter, window_->Filter);
  // The memo's line ends of "\n" become "\r\n", and the two UTF-8 bytes C3 B6 of the umlaut become
  // the single byte F6. Indents and the blank line are kept.
  EXPECT_EQ(folder_.Read("bin/Kelmor.ref"),
            "[Reference]\r\n  J\xF6rg: Book; p. 1\r\n\r\n  x=1\r\n");
  EXPECT_EQ(folder_.Read("bin/Kelmor.~ref"), "old\r\n");
  EXPECT_EQ(saved_, std::vector<std::string>{file.toStdString()});
  EXPECT_EQ(window_->EditFileName, file);
  EXPECT_EQ(window_->windowTitle(), file);
  EXPECT_FALSE(window_->Memo->document()->isModified());
  // The engine holds no memo text afterwards.
  EXPECT_TRUE(AplStgs().Lines.empty());
}

TEST_F(AplStgsWndTest, FailedSaveIsReportedAndKeepsTheMemoModified) {
  window_->EditFileName = File("bin/Kelmor.ref");
  window_->setWindowTitle("before");
  // insertPlainText marks the document as modified, whereas setPlainText would clear the mark and
  // leave nothing for the failed save to preserve.
  window_->Memo->insertPlainText("[Reference]");  // as typed
  ASSERT_TRUE(window_->Memo->document()->isModified());
  const QString target = File("missing/Kelmor.ref");
  AnswerDialogs(target);
  EXPECT_FALSE(window_->SaveClick());
  EXPECT_EQ(boxes_, QStringList{"System Settings: " + target + ": File can not be saved !"});
  EXPECT_TRUE(window_->Memo->document()->isModified());
  EXPECT_EQ(window_->EditFileName, File("bin/Kelmor.ref"));
  EXPECT_EQ(window_->windowTitle(), "before");
  EXPECT_TRUE(saved_.empty());
  // The folder "missing" does not exist, so the write fails with ENOENT. The expected reason is
  // taken from the same error category, so it matches the wording of the machine's own library.
  EXPECT_EQ(ProgramFolder::Logged("E:241"),
            std::vector<std::string>{target.toStdString() + " can not be saved ! " +
                                     std::generic_category().message(ENOENT) + "."});
}

// A refused question makes SaveClick return false with the file untouched; an accepted one moves
// the old content to the backup. The question shows the path in lower case.
TEST_F(AplStgsWndTest, SavingOverAnotherExistingFileAsksFirst) {
  folder_.Write("other.ref", "keep\r\n");
  window_->EditFileName = File("bin/Kelmor.ref");
  window_->Memo->setPlainText("new");
  AnswerDialogs(File("other.ref"));
  EXPECT_FALSE(window_->SaveClick());
  EXPECT_EQ(boxes_,
            QStringList{"System Settings: " + File("other.ref").toLower() + "  exists, replace ?"});
  EXPECT_EQ(folder_.Read("other.ref"), "keep\r\n");
  answer_yes_ = true;
  EXPECT_TRUE(window_->SaveClick());
  EXPECT_EQ(folder_.Read("other.ref"), "new\r\n");
  EXPECT_EQ(folder_.Read("other.~ref"), "keep\r\n");

  // The file being edited is saved without a question.
  boxes_.clear();
  window_->Memo->setPlainText("newer");
  // The accepted save made other.ref the file being edited, which is why the same target now
  // raises no question.
  EXPECT_TRUE(window_->SaveClick());
  EXPECT_TRUE(boxes_.isEmpty());
  EXPECT_EQ(folder_.Read("other.ref"), "newer\r\n");

  AnswerDialogs("");
  EXPECT_FALSE(window_->SaveClick());
}

TEST_F(AplStgsWndTest, OpenLoadsTheFileOrSaysItCannot) {
  folder_.Write("bin/Kelmor.sys", "[General]\r\n  Database=x.tdb\r\n");
  const QString file = File("bin/Kelmor.sys");
  AnswerDialogs(file);
  window_->OpenClick();
  EXPECT_EQ(window_->Memo->toPlainText(), "[General]\n  Database=x.tdb\n");
  EXPECT_EQ(window_->EditFileName, file);
  EXPECT_EQ(window_->windowTitle(), file);

  const QString missing = File("bin/none.sys");
  AnswerDialogs(missing);
  window_->OpenClick();
  EXPECT_EQ(boxes_, QStringList{"System Settings: " + missing + ": File can not be opened !"});
  // A failed open leaves the window on the file it had, so a later save still belongs to the text
  // in the memo.
  EXPECT_EQ(window_->EditFileName, file);

  // Here a file that does not exist is no error: the memo is emptied and the window takes the new
  // name and filter.
  window_->OpenInEditor(File("bin/new.ref"), "Ref|*.ref");
  EXPECT_EQ(window_->Memo->toPlainText(), "");
  EXPECT_EQ(window_->windowTitle(), File("bin/new.ref"));
  EXPECT_EQ(window_->Filter, "Ref|*.ref");
}

TEST(QtFileFilter, TurnsPairsIntoQtFilters) {
  // Each description that already carries its pattern in parentheses is kept as it is, so "*.tdb"
  // is not added twice.
  EXPECT_EQ(QtFileFilter("Kelmor Database (*.tdb)|*.tdb|All Files(*)|*.*"),
            "Kelmor Database (*.tdb);;All Files(*)");
  // Patterns are separated by blanks instead of semicolons. The parentheses of "Data (old)" hold
  // no pattern, so "(*.dat)" is still appended.
  EXPECT_EQ(QtFileFilter("Equilibrium|*.eql;*.~eql|Data (old)|*.dat"),
            "Equilibrium (*.eql *.~eql);;Data (old) (*.dat)");
  EXPECT_EQ(QtFileFilter(""), "");
}

}  // namespace
}  // namespace kelmor
