// The database window on the small database, with the syntax check and the search
// dialog attached to it as Morvane attaches them; every question and file dialog
// scripted, nothing modal, the user's home out of reach.
#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "admin/database/tests/database_fixture.h"
#include "admin/kelmor_dbase_wnd.h"
#include "admin/search_dataset_dlg.h"
#include "admin/syntax_chk_dlg.h"
#include "admin/tests/scripted_answers.h"
#include "common/ui/app_file_dialogs.h"
#include "common/ui/testing/program_start_checks.h"
#include "common/ui/testing/test_application.h"
#include "common/ui/user_dialogs.h"

namespace kelmor::testing {

class DatasetDialogsTest : public DatabaseTableTest {
 protected:
  void SetUp() override {
    TestApplication();
    DatabaseTableTest::SetUp();
    saved_save_ = AppSaveDialog();
    // The hook is shared by the whole program and the new function holds this fixture, so the
    // former one must be back before the fixture goes.
    AppSaveDialog() = [this](QWidget*, const FileDialogRequest& request) {
      requests_.push_back(("save " + request.Title + " " + request.FileName).toStdString());
      return NextAnswer(save_answers_);
    };
    // The question log is passed for message boxes as well, so questions_ holds both kinds in the
    // order they came.
    ScriptQuestions(answers_, questions_, questions_);
    window_ = std::make_unique<TKelmorDBaseWnd>();
    syntax_ = std::make_unique<TSyntaxChkDlg>();
    search_ = std::make_unique<TSearchDatasetDlg>();
    // Both dialogs get a plain pointer to the window, which stays owned by the fixture.
    syntax_->AttachDatabaseWindow(window_.get());
    search_->AttachDatabaseWindow(window_.get());
    window_->Table.Busy = false;
    window_->resize(1000, 600);
    window_->show();
    ASSERT_TRUE(window_->OpenDatabase(QString::fromStdString(DatabaseFile())));
  }

  void TearDown() override {
    // The window goes first, while its dialogs and the scripted answers still exist; the dialogs
    // follow, and only then are the functions that write into this fixture taken away.
    window_.reset();
    search_.reset();
    syntax_.reset();
    ResetDialogs();
    AppSaveDialog() = saved_save_;
  }

  DatabaseTable& Table() const { return window_->Table; }

  // Declared before the windows, so it is built before them and destroyed after them.
  IsolatedHome home_;
  std::unique_ptr<TKelmorDBaseWnd> window_;
  std::unique_ptr<TSyntaxChkDlg> syntax_;
  std::unique_ptr<TSearchDatasetDlg> search_;
  std::deque<QString> save_answers_;
  std::deque<bool> answers_;
  std::vector<std::string> requests_, questions_;
  FileDialogFunction saved_save_;
};

}  // namespace kelmor::testing
