// A program of the suite started in a private home for a window test: questions, notes,
// file dialogs and modal dialogs answered by the test (an unexpected one fails the test
// instead of blocking it), the message log cleared, and what the program changed in the
// process put back when the test ends. Each program's fixture adds its windows.
#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/data/text_encoding.h"
#include "common/data/message_log.h"
#include "common/data/settings_file.h"
#include "common/ui/app_file_dialogs.h"
#include "common/ui/testing/program_start_checks.h"
#include "common/ui/testing/scripted_dialogs.h"
#include "common/ui/testing/test_application.h"

namespace kelmor {

template <typename Program>
class ProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TestApplication();
    AplMsg().Clear();
    AplMsg().Filter = mlInformation;
    saved_open_ = AppOpenDialog();
    saved_save_ = AppSaveDialog();
    AppOpenDialog() = [this](QWidget*, const FileDialogRequest& request) {
      requests_.push_back(request);
      if (request.ChosenFilter) *request.ChosenFilter = chosen_filter_;
      if (chosen_.empty()) return chosen_path_;
      const QString path = chosen_.front();
      chosen_.pop_front();
      return path;
    };
    AppSaveDialog() = AppOpenDialog();
  }

  void TearDown() override {
    program_.reset();
    SettleDeletes();
    AppOpenDialog() = saved_open_;
    AppSaveDialog() = saved_save_;
    AplMsg().Filter = mlInformation;
  }

  // A program (again) in the same home.
  Program& StartProgram(const QStringList& arguments) {
    program_.reset();
    SettleDeletes();
    program_ = std::make_unique<Program>(arguments);
    return *program_;
  }

  // For a window's modal-dialog hook: Exec answers, else the test fails.
  std::function<int(QDialog&)> ScriptedExec() {
    return [this](QDialog& dialog) {
      if (exec_) return exec_(dialog);
      ADD_FAILURE() << "modal dialog " << dialog.objectName().toStdString();
      return 0;
    };
  }

  // The document unit as far as a main window sees it: the paths it reads and writes are
  // kept in Opened and Saved; a write gives SaveResult.
  template <typename MainWindow>
  void BindDocumentsOf(MainWindow& window, int save_result) {
    window.Entries.SaveSystemFile = [this, save_result](const std::string& path) {
      saved_.push_back(path);
      return save_result;
    };
    window.Entries.OpenSystemFile = [this](const std::string& path) {
      opened_.push_back(path);
      return 1;
    };
    window.RefreshEntryPoints();
  }

  // Windows closed by the program go at the next turn of the event loop.
  static void SettleDeletes() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  static std::vector<std::string> Logged(const std::string& id) {
    std::vector<std::string> texts;
    for (const MessageEntry& entry : AplMsg().Entries())
      if (entry.Id == id) texts.push_back(entry.Event);
    return texts;
  }
  std::string UserFileText() const { return ReadFileBytes(AplStgs().UserFile).value_or("<none>"); }

  IsolatedHome home_;  // outlives the program, which writes into it
  ScriptedDialogs dialogs_;
  std::unique_ptr<Program> program_;
  std::function<int(QDialog&)> exec_;
  // What the file dialogs answer: the next of Chosen, else ChosenPath; and the filter.
  std::deque<QString> chosen_;
  QString chosen_path_;
  int chosen_filter_ = 0;
  std::vector<FileDialogRequest> requests_;
  std::vector<std::string> saved_, opened_;  // by BindDocumentsOf

 private:
  FileDialogFunction saved_open_, saved_save_;
};

}  // namespace kelmor
