// Morvane started in a private home on the example database, with every question, box,
// file dialog and modal dialog answered by the test: an unexpected one fails the test
// instead of blocking it.
#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "admin/morvane_program.h"
#include "common/chart/core/chart_assignment.h"
#include "common/data/message_log.h"
#include "common/data/settings_file.h"
#include "common/data/testing/temporary_folder.h"
#include "common/ui/app_file_dialogs.h"
#include "common/ui/testing/program_start_checks.h"
#include "common/ui/testing/scripted_dialogs.h"
#include "common/ui/testing/test_application.h"

namespace kelmor::testing {

class MorvaneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TestApplication();
    ASSERT_TRUE(folder_.Valid());
    AplMsg().Clear();
    AplMsg().Filter = mlDetail;
    GrfAssign() = TGrfAssignTables();
    ScriptDialogs();
  }

  void TearDown() override {
    program_.reset();
    SettleDeletes();
    AppOpenDialog() = open_dialog_;
    AppSaveDialog() = save_dialog_;
    AplMsg().Filter = mlInformation;
    GrfAssign() = TGrfAssignTables();
  }

  // A program (again) in the same home.
  void Start(const QStringList& arguments = {}) {
    program_.reset();
    SettleDeletes();
    AplMsg().Clear();
    program_ = std::make_unique<MorvaneProgram>(arguments);
    main_ = program_->AdmMainWnd.get();
    database_ = program_->KelmorDBaseWnd.get();
    correlation_ = program_->CorrelWnd.get();
    reaction_ = program_->KftWnd.get();
    chart_ = program_->Charts->GrfWnd.get();
    auto ask = [this](QWidget*, const QString& title, const QString& text) {
      dialogs_.Questions.push_back(title.toStdString() + ": " + text.toStdString());
      if (save_answers_.empty()) {
        ADD_FAILURE() << "unexpected question " << text.toStdString();
        return SaveAnswer::Cancel;
      }
      const int answer = save_answers_.front();
      save_answers_.pop_front();
      return answer > 0 ? SaveAnswer::Yes : answer == 0 ? SaveAnswer::No : SaveAnswer::Cancel;
    };
    database_->AskSave = ask;
    correlation_->AskSave = ask;
    auto exec = [this](QDialog& dialog) {
      if (exec_) return exec_(dialog);
      ADD_FAILURE() << "modal dialog " << dialog.objectName().toStdString();
      return 0;
    };
    correlation_->ExecDialog = exec;
    reaction_->ExecDialog = exec;
  }

  void ScriptDialogs() {
    open_dialog_ = AppOpenDialog();
    save_dialog_ = AppSaveDialog();
    AppOpenDialog() = [this](QWidget*, const FileDialogRequest& request) {
      requests_.push_back(request);
      if (request.ChosenFilter) *request.ChosenFilter = filter_;
      return Next();
    };
    AppSaveDialog() = AppOpenDialog();
  }

  QString Next() {
    if (chosen_.empty()) return QString();
    const QString path = chosen_.front();
    chosen_.pop_front();
    return path;
  }

  // Windows closed by the program go at the next turn of the event loop.
  static void SettleDeletes() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  static std::vector<std::string> Logged(const std::string& id) {
    std::vector<std::string> texts;
    for (const MessageEntry& e : AplMsg().Entries())
      if (e.Id == id) texts.push_back(e.Event);
    return texts;
  }
  std::string Path(const std::string& name) const { return folder_.File(name); }

  IsolatedHome home_;  // outlives the program
  TemporaryFolder folder_;
  std::unique_ptr<MorvaneProgram> program_;
  TAdmMainWnd* main_ = nullptr;
  TKelmorDBaseWnd* database_ = nullptr;
  TCorrelWnd* correlation_ = nullptr;
  TKftWnd* reaction_ = nullptr;
  TGrfWnd* chart_ = nullptr;
  std::function<int(QDialog&)> exec_;
  // Yes/No questions and boxes; the Yes/No/Cancel questions are listed there too.
  ScriptedDialogs dialogs_;
  std::deque<int> save_answers_;  // 1 Yes, 0 No, -1 Cancel
  std::deque<QString> chosen_;    // what the file dialogs answer, in turn
  int filter_ = 0;                // the filter the file dialogs report
  std::vector<FileDialogRequest> requests_;
  FileDialogFunction open_dialog_, save_dialog_;
};

}  // namespace kelmor::testing
