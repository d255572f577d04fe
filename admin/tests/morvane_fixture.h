// Morvane started in a private home on the example database (ProgramTest), the questions
// and modal dialogs of its windows answered by the test.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <string>

#include "admin/morvane_program.h"
#include "common/chart/core/chart_assignment.h"
#include "common/data/testing/temporary_folder.h"
#include "common/ui/testing/program_fixture.h"

namespace kelmor::testing {

class MorvaneTest : public ProgramTest<MorvaneProgram> {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    ASSERT_TRUE(folder_.Valid());
    AplMsg().Filter = mlDetail;
    GrfAssign() = TGrfAssignTables();
  }

  void TearDown() override {
    ProgramTest::TearDown();
    GrfAssign() = TGrfAssignTables();
  }

  // A program (again) in the same home.
  void Start(const QStringList& arguments = {}) {
    program_.reset();
    SettleDeletes();
    AplMsg().Clear();
    StartProgram(arguments);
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
    correlation_->ExecDialog = ScriptedExec();
    reaction_->ExecDialog = ScriptedExec();
  }

  std::string Path(const std::string& name) const { return folder_.File(name); }

  TemporaryFolder folder_;
  TAdmMainWnd* main_ = nullptr;
  TKelmorDBaseWnd* database_ = nullptr;
  TCorrelWnd* correlation_ = nullptr;
  TKftWnd* reaction_ = nullptr;
  TGrfWnd* chart_ = nullptr;
  // The windows' own Yes/No/Cancel questions (listed with the others): 1 Yes, 0 No, -1 Cancel.
  std::deque<int> save_answers_;
};

}  // namespace kelmor::testing
