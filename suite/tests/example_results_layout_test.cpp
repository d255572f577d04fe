// The example documents of Zentrov, Vindral and Ridovero calculated as the guide shows
// them: every number of the result grid shows whole at the window's default size.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <memory>

#include "common/ui/grid_view.h"
#include "common/ui/testing/program_start_checks.h"
#include "common/ui/testing/test_application.h"
#include "common/ui/testing/text_fit.h"
#include "common/ui/user_dialogs.h"
#include "inverse/phases_wnd.h"
#include "inverse/zentrov_program.h"
#include "substance/react_wnd.h"
#include "substance/ridovero_program.h"
#include "substance/vindral_program.h"

namespace kelmor {
namespace {

using testing::CutCells;
using testing::Describe;

// A started program holding its calculated result grid.
struct Calculated {
  std::shared_ptr<void> program;
  QTableView* grid = nullptr;
  int first_col = 0;
  int last_col = -1;
};

struct ExampleCase {
  const char* name;
  const char* document;
  std::function<Calculated(const QStringList& arguments)> calculate;
};

const ExampleCase kCases[] = {
    {"Zentrov", "reforming.zvr",
     [](const QStringList& arguments) {
       auto program = std::make_shared<ZentrovProgram>(arguments);
       program->ZentrovMainWnd->BtnCalc->click();
       EXPECT_EQ(program->ZentrovMainWnd->State.CalcResult, 1);
       // The measured and computed fugacities.
       return Calculated{program, program->PhasesWnd->View(1), 1, 3};
     }},
    {"Vindral", "water.sub",
     [](const QStringList& arguments) {
       auto program = std::make_shared<VindralProgram>(arguments);
       program->PSubstWnd->BtnUpdate->click();
       return Calculated{program, program->PSubstWnd->SGTView};
     }},
    {"Ridovero", "water-gas-shift.req",
     [](const QStringList& arguments) {
       auto program = std::make_shared<RidoveroProgram>(arguments);
       program->ReactWnd->BtnUpdate->click();
       return Calculated{program, program->ReactWnd->SGTView};
     }},
};

TEST(ExampleResultsLayout, EveryNumberShowsWholeAfterTheCalculation) {
  TestApplication();
  Dialogs().Ask = [](QWidget*, const QString& title, const QString& text, bool) {
    ADD_FAILURE() << "unexpected question " << title.toStdString() << ": " << text.toStdString();
    return false;
  };
  for (const ExampleCase& example : kCases) {
    SCOPED_TRACE(example.name);
    IsolatedHome home;
    // A copy, so that nothing the program writes reaches the example.
    QTemporaryDir folder;
    const QString copy = folder.filePath(QString::fromLatin1(example.document));
    ASSERT_TRUE(QFile::copy(QStringLiteral(KELMOR_SOURCE_DIR "/examples/") + example.document, copy));
    const Calculated calculated = example.calculate({copy});
    ASSERT_NE(calculated.grid, nullptr);
    ASSERT_GT(calculated.grid->model()->rowCount(), 2) << "no results";
    QCoreApplication::processEvents();
    const auto cuts = CutCells(calculated.grid, calculated.first_col, calculated.last_col);
    EXPECT_TRUE(cuts.empty()) << "numbers cut:\n" << Describe(cuts);
  }
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ResetDialogs();
}

}  // namespace
}  // namespace kelmor
