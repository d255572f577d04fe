// Brantel started in a private home (ProgramTest), its main window's modal dialogs and
// font chooser answered by the test.
#pragma once

#include <gtest/gtest.h>

#include <QPushButton>
#include <QString>
#include <optional>
#include <string>
#include <vector>

#include "common/data/document_history.h"
#include "common/data/message_log.h"
#include "common/ui/testing/program_fixture.h"
#include "equilibrium/program/brantel_program.h"
#include "equilibrium/program/phase_wnd.h"

namespace kelmor {

class BrantelTest : public ProgramTest<BrantelProgram> {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    // The recent documents of another test are not this one's.
    History() = DocumentHistory();
    // Nor its element selection, which the process keeps as a running program does.
    ElementsSelection().ForgetSelection();
    Start();
  }

  // A program (again) in the same home.
  void Start(const QStringList& arguments = {}) {
    main_ = StartProgram(arguments).EqlMainWnd.get();
    main_->ExecDialog = ScriptedExec();
    main_->ChooseFont = [this](QWidget*, const QFont&) { return chosen_font_; };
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

  TEqlMainWnd* main_ = nullptr;
  std::optional<QFont> chosen_font_;
};

// The button of a dialog by its text.
inline QPushButton* ButtonOf(QWidget& dialog, const QString& text) {
  for (QPushButton* button : dialog.findChildren<QPushButton*>())
    if (button->text() == text) return button;
  return nullptr;
}

}  // namespace kelmor
