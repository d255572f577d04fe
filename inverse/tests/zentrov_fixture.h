// Zentrov started in a private home (ProgramTest), its main window's modal dialogs
// answered by the test, and its reference phases window at hand.
#pragma once

#include <gtest/gtest.h>

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QVBoxLayout>
#include <QWidget>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "common/chart/core/chart_assignment.h"
#include "common/ui/grid_view.h"
#include "common/ui/testing/program_fixture.h"
#include "inverse/zentrov_program.h"

namespace kelmor {

class ZentrovTest : public ProgramTest<ZentrovProgram> {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    GrfAssign() = TGrfAssignTables();
    Start();
  }

  void TearDown() override {
    ProgramTest::TearDown();
    GrfAssign() = TGrfAssignTables();
  }

  // A program (again) in the same home.
  void Start(const QStringList& arguments = {}) {
    main_ = StartProgram(arguments).ZentrovMainWnd.get();
    BindPhases();
    main_->ExecDialog = ScriptedExec();
  }

  // The document unit as far as the main window sees it: the document commands take
  // the path of what was read or written.
  void BindDocuments(int save_result = 1) { BindDocumentsOf(*main_, save_result); }

  // The program's reference phases window and its three grids.
  void BindPhases() {
    phases_ = program_->PhasesWnd;
    for (int k = 0; k < 3; ++k) {
      views_[static_cast<size_t>(k)] = program_->PhasesWnd->View(k + 1);
      grids_[static_cast<size_t>(k)] = &program_->PhasesWnd->Grid(k + 1);
    }
  }

  TZentrovMainWnd* main_ = nullptr;
  TPhasesWnd* phases_ = nullptr;
  std::array<RefPhaseView*, 3> views_{};
  std::array<StringGrid*, 3> grids_{};
};

}  // namespace kelmor
