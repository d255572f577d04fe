// Brantel started in a private home, with every modal dialog and question answered by
// the test: an unexpected one fails the test instead of blocking it.
#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QPushButton>
#include <QString>
#include <memory>
#include <string>
#include <vector>

#include "common/data/document_history.h"
#include "common/data/message_log.h"
#include "common/data/settings_file.h"
#include "common/ui/app_file_dialogs.h"
#include "common/ui/testing/program_start_checks.h"
#include "common/ui/testing/test_application.h"
#include "common/ui/user_dialogs.h"
#include "equilibrium/program/brantel_program.h"
#include "equilibrium/program/phase_wnd.h"

namespace kelmor {

class BrantelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TestApplication();
    AplMsg().Clear();
    AplMsg().Filter = mlInformation;
    // The recent documents of another test are not this one's.
    History() = DocumentHistory();
    // Nor its element selection, which the process keeps as a running program does.
    ElementsSelection().ForgetSelection();
    ScriptDialogs();
    Start();
  }

  void TearDown() override {
    program_.reset();
    SettleDeletes();
    ResetDialogs();
    AplMsg().Filter = mlInformation;
  }

  // A program (again) in the same home.
  void Start(const QStringList& arguments = {}) {
    program_.reset();
    SettleDeletes();
    program_ = std::make_unique<BrantelProgram>(arguments);
    main_ = program_->EqlMainWnd.get();
    main_->ExecDialog = [this](QDialog& dialog) {
      if (exec_) return exec_(dialog);
      ADD_FAILURE() << "modal dialog " << dialog.objectName().toStdString();
      return 0;
    };
    main_->ChooseFont = [this](QWidget*, const QFont&) { return chosen_font_; };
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
    Dialogs().ChooseColor = [](QWidget*, const QColor&) { return std::optional<QColor>(); };
  }

  // Windows closed by the program go at the next turn of the event loop.
  static void SettleDeletes() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  TPhaseWnd* Phase(int slot) const { return main_->PhaseWindow(slot); }
  // Rows typed into the slot's grid, each from column 0 on; the grid gets their count.
  TPhaseWnd* Typed(int slot, const std::vector<std::vector<std::string>>& rows) const {
    TPhaseWnd* window = Phase(slot);
    window->Grid().SetRowCount(static_cast<int>(rows.size()) + 1);
    for (size_t r = 0; r < rows.size(); ++r)
      for (size_t c = 0; c < rows[r].size(); ++c)
        window->Grid().SetCell(static_cast<int>(c), static_cast<int>(r) + 1, rows[r][c]);
    return window;
  }
  std::vector<int> OpenSlots() const {
    std::vector<int> open;
    for (int slot = kFirstPhaseSlot; slot <= kLastPhaseSlot; ++slot)
      if (main_->PhaseWindow(slot)) open.push_back(slot);
    return open;
  }
  // The message log as "E:1472 Irregular temperature" (newest last with TimeUpwards).
  static std::vector<std::string> Logged() {
    std::vector<std::string> out;
    for (const MessageEntry& e : AplMsg().Entries()) out.push_back(e.Id + " " + e.Event);
    return out;
  }
  std::string UserFileText() const { return ReadFileBytes(AplStgs().UserFile).value_or("<none>"); }

  IsolatedHome home_;  // outlives the program
  std::unique_ptr<BrantelProgram> program_;
  TEqlMainWnd* main_ = nullptr;
  std::function<int(QDialog&)> exec_;
  std::vector<bool> answers_;
  std::vector<SaveAnswer> save_answers_;
  std::vector<std::string> questions_;
  std::vector<std::string> boxes_;
  std::optional<QFont> chosen_font_;
};

// The button of a dialog by its text.
inline QPushButton* ButtonOf(QWidget& dialog, const QString& text) {
  for (QPushButton* button : dialog.findChildren<QPushButton*>())
    if (button->text() == text) return button;
  return nullptr;
}

}  // namespace kelmor
