// Zentrov started in a private home, with every modal dialog, question and file dialog
// answered by the test: an unexpected one fails the test instead of blocking it.
#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QVBoxLayout>
#include <QWidget>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "common/chart/core/chart_assignment.h"
#include "common/data/message_log.h"
#include "common/data/settings_file.h"
#include "common/ui/app_file_dialogs.h"
#include "common/ui/grid_view.h"
#include "common/ui/testing/program_start_checks.h"
#include "common/ui/testing/test_application.h"
#include "common/ui/user_dialogs.h"
#include "inverse/zentrov_program.h"

namespace kelmor {

class ZentrovTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TestApplication();
    AplMsg().Clear();
    AplMsg().Filter = mlInformation;
    GrfAssign() = TGrfAssignTables();
    ScriptDialogs();
    Start();
  }

  void TearDown() override {
    program_.reset();
    SettleDeletes();
    ResetDialogs();
    AppOpenDialog() = open_dialog_;
    AppSaveDialog() = save_dialog_;
    AplMsg().Filter = mlInformation;
    GrfAssign() = TGrfAssignTables();
  }

  // A program (again) in the same home.
  void Start(const QStringList& arguments = {}) {
    program_.reset();
    SettleDeletes();
    program_ = std::make_unique<ZentrovProgram>(arguments);
    main_ = program_->ZentrovMainWnd.get();
    BindPhases();
    main_->ExecDialog = [this](QDialog& dialog) {
      if (exec_) return exec_(dialog);
      ADD_FAILURE() << "modal dialog " << dialog.objectName().toStdString();
      return 0;
    };
  }

  void ScriptDialogs() {
    Dialogs().Ask = [this](QWidget*, const QString& title, const QString& text, bool) {
      questions_.push_back(title.toStdString() + ": " + text.toStdString());
      if (answers_.empty()) {
        ADD_FAILURE() << "unexpected question " << text.toStdString();
        return false;
      }
      const bool answer = answers_.front();
      answers_.erase(answers_.begin());
      return answer;
    };
    Dialogs().Inform = [this](QWidget*, const QString& title, const QString& text, BoxKind) {
      boxes_.push_back(title.toStdString() + ": " + text.toStdString());
    };
    Dialogs().AskSave = [this](QWidget*, const QString& title, const QString& text) {
      questions_.push_back(title.toStdString() + ": " + text.toStdString());
      if (save_answers_.empty()) {
        ADD_FAILURE() << "unexpected question " << text.toStdString();
        return SaveAnswer::Cancel;
      }
      const SaveAnswer answer = save_answers_.front();
      save_answers_.erase(save_answers_.begin());
      return answer;
    };
    open_dialog_ = AppOpenDialog();
    save_dialog_ = AppSaveDialog();
    AppOpenDialog() = [this](QWidget*, const FileDialogRequest& request) {
      requests_.push_back(request);
      return chosen_path_;
    };
    AppSaveDialog() = AppOpenDialog();
  }

  // The document unit as far as the main window sees it: the document commands take
  // the path of what was read or written.
  void BindDocuments(int save_result = 1) {
    main_->Entries.SaveSystemFile = [this, save_result](const std::string& path) {
      saved_.push_back(path);
      return save_result;
    };
    main_->Entries.OpenSystemFile = [this](const std::string& path) {
      opened_.push_back(path);
      return 1;
    };
    main_->RefreshEntryPoints();
  }

  // The program's reference phases window and its three grids.
  void BindPhases() {
    phases_ = program_->PhasesWnd;
    for (int k = 0; k < 3; ++k) {
      views_[static_cast<size_t>(k)] = program_->PhasesWnd->View(k + 1);
      grids_[static_cast<size_t>(k)] = &program_->PhasesWnd->Grid(k + 1);
    }
  }

  // Windows closed by the program go at the next turn of the event loop.
  static void SettleDeletes() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  std::string UserFileText() const { return ReadFileBytes(AplStgs().UserFile).value_or("<none>"); }

  IsolatedHome home_;  // outlives the program
  std::unique_ptr<ZentrovProgram> program_;
  TZentrovMainWnd* main_ = nullptr;
  TPhasesWnd* phases_ = nullptr;
  std::array<RefPhaseView*, 3> views_{};
  std::array<StringGrid*, 3> grids_{};
  std::function<int(QDialog&)> exec_;
  std::vector<bool> answers_;
  std::vector<SaveAnswer> save_answers_;
  std::vector<std::string> questions_;
  std::vector<std::string> boxes_;
  FileDialogFunction open_dialog_, save_dialog_;
  std::vector<FileDialogRequest> requests_;
  QString chosen_path_;
  std::vector<std::string> saved_, opened_;
};

}  // namespace kelmor
