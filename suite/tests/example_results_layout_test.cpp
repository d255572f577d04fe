// The example documents of Zentrov, Vindral and Ridovero calculated as the guide shows
// them, and the suite's database opened in Morvane: every number of the result grid
// shows whole at the window's default size.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <memory>

#include "admin/kelmor_dbase_wnd.h"
#include "admin/morvane_program.h"
#include "common/chart/grf_wnd.h"
#include "common/chart/testing/placed_texts.h"
#include "common/ui/grid_view.h"
#include "common/ui/show_in_front.h"
#include "common/ui/testing/program_start_checks.h"
#include "common/ui/testing/scripted_dialogs.h"
#include "common/ui/testing/test_application.h"
#include "common/ui/testing/text_fit.h"
#include "common/ui/user_dialogs.h"
#include "equilibrium/program/brantel_program.h"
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
  const char* document;  // in the source tree
  std::function<Calculated(const QStringList& arguments)> calculate;
};

// A copy of an example document in Folder, so that nothing the program writes reaches the
// example; empty when it could not be made.
QString CopyOf(const QTemporaryDir& folder, const char* document) {
  const QString source = QStringLiteral(KELMOR_SOURCE_DIR "/") + document;
  const QString copy = folder.filePath(QFileInfo(source).fileName());
  return QFile::copy(source, copy) ? copy : QString();
}

const ExampleCase kCases[] = {
    {"Zentrov", "examples/reforming.zvr",
     [](const QStringList& arguments) {
       auto program = std::make_shared<ZentrovProgram>(arguments);
       program->ZentrovMainWnd->BtnCalc->click();
       EXPECT_EQ(program->ZentrovMainWnd->State.CalcResult, 1);
       // The measured and computed fugacities.
       return Calculated{program, program->PhasesWnd->View(1), 1, 3};
     }},
    {"Vindral", "examples/water.sub",
     [](const QStringList& arguments) {
       auto program = std::make_shared<VindralProgram>(arguments);
       program->PSubstWnd->BtnUpdate->click();
       return Calculated{program, program->PSubstWnd->SGTView};
     }},
    {"Ridovero", "examples/water-gas-shift.req",
     [](const QStringList& arguments) {
       auto program = std::make_shared<RidoveroProgram>(arguments);
       program->ReactWnd->BtnUpdate->click();
       return Calculated{program, program->ReactWnd->SGTView};
     }},
    // Nothing to calculate: the datasets as loaded, every field (the numbers of column 0
    // show in the fixed column).
    {"Morvane", "data/Kelmor.tdb",
     [](const QStringList& arguments) {
       auto program = std::make_shared<MorvaneProgram>(arguments);
       return Calculated{program, program->KelmorDBaseWnd->SGTableView, 1};
     }},
};

TEST(ExampleResultsLayout, EveryNumberShowsWholeAfterTheCalculation) {
  TestApplication();
  ScriptedDialogs dialogs;  // no question is expected
  for (const ExampleCase& example : kCases) {
    SCOPED_TRACE(example.name);
    IsolatedHome home;
    QTemporaryDir folder;
    const QString copy = CopyOf(folder, example.document);
    ASSERT_FALSE(copy.isEmpty());
    const Calculated calculated = example.calculate({copy});
    ASSERT_NE(calculated.grid, nullptr);
    ASSERT_GT(calculated.grid->model()->rowCount(), 2) << "no results";
    QCoreApplication::processEvents();
    const auto cuts = CutCells(calculated.grid, calculated.first_col, calculated.last_col);
    EXPECT_TRUE(cuts.empty()) << "numbers cut:\n" << Describe(cuts);
  }
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The program of an example, kept alive as long as the returned pointer.
template <class Program>
std::shared_ptr<void> StartProgram(const QStringList& arguments) {
  return std::make_shared<Program>(arguments);
}

// Every example document as it opens, nothing calculated yet: every number of every grid
// in view shows whole (the numbers read from the document, the reference phases, the
// records and the tables).
TEST(ExampleResultsLayout, EveryGridShowsEveryNumberRightAfterTheOpen) {
  TestApplication();
  ScriptedDialogs dialogs;  // no question is expected
  struct OpenCase {
    const char* document;
    std::function<std::shared_ptr<void>(const QStringList& arguments)> start;
  };
  const OpenCase cases[] = {
      {"examples/methane_flame.eql", &StartProgram<BrantelProgram>},
      {"examples/hydrogen_burning.eql", &StartProgram<BrantelProgram>},
      {"examples/limestone_calcination.eql", &StartProgram<BrantelProgram>},
      {"examples/limestone_decomposition.eql", &StartProgram<BrantelProgram>},
      {"examples/reforming.zvr", &StartProgram<ZentrovProgram>},
      {"examples/water.sub", &StartProgram<VindralProgram>},
      {"examples/water-gas-shift.req", &StartProgram<RidoveroProgram>},
      {"data/Kelmor.tdb", &StartProgram<MorvaneProgram>},
  };
  for (const OpenCase& example : cases) {
    SCOPED_TRACE(example.document);
    IsolatedHome home;
    QTemporaryDir folder;
    const QString copy = CopyOf(folder, example.document);
    ASSERT_FALSE(copy.isEmpty());
    const std::shared_ptr<void> program = example.start({copy});
    QCoreApplication::processEvents();
    int grids = 0;
    for (QWidget* widget : QApplication::allWidgets()) {
      auto* view = qobject_cast<GridView*>(widget);
      if (!view || !view->isVisible()) continue;
      ++grids;
      const auto cuts = CutCells(view, 0, -1, 1, testing::CellKind::Number);
      EXPECT_TRUE(cuts.empty()) << "numbers cut:\n" << Describe(cuts);
    }
    EXPECT_GT(grids, 0);
  }
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The chart of every example document after the program's calculation (or as opened,
// where the chart waits for one), at the size the program gives it and at a small one:
// every text the renderer placed whole and apart from the others.
TEST(ExampleResultsLayout, EveryExampleChartReadsAtEverySize) {
  TestApplication();
  Dialogs().Ask = [](QWidget*, const QString&, const QString&, bool) { return false; };
  Dialogs().Inform = [](QWidget*, const QString&, const QString&, BoxKind) {};
  for (const ExampleCase& example : kCases) {
    SCOPED_TRACE(example.name);
    IsolatedHome home;
    QTemporaryDir folder;
    const QString copy = CopyOf(folder, example.document);
    ASSERT_FALSE(copy.isEmpty());
    const Calculated calculated = example.calculate({copy});
    QCoreApplication::processEvents();
    TGrfWnd* chart = nullptr;
    for (QWidget* widget : QApplication::allWidgets())
      if (auto* found = qobject_cast<TGrfWnd*>(widget)) chart = found;
    ASSERT_NE(chart, nullptr);
    ShowInFront(chart);
    QCoreApplication::processEvents();
    QWidget* frame = qobject_cast<QMdiSubWindow*>(chart->parentWidget()) ? chart->parentWidget()
                                                                          : chart;
    for (const QSize& size : {frame->size(), QSize(480, 360)}) {
      SCOPED_TRACE(size.width());
      frame->resize(size);
      QCoreApplication::processEvents();
      chart->RenderNow();
      EXPECT_EQ(testing::TextFaults(chart->PlacedTexts, chart->Picture.size()), "");
      EXPECT_FALSE(chart->PlacedTexts.empty());
    }
  }
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ResetDialogs();
}

// Zentrov's reference phases window opens wide enough for the six columns of its grids,
// and whole inside the main window.
TEST(ExampleResultsLayout, ReferencePhasesShowEveryColumnAtTheDefaultSize) {
  TestApplication();
  IsolatedHome home;
  ZentrovProgram program;
  TPhasesWnd* phases = program.PhasesWnd;
  ASSERT_TRUE(QTest::qWaitForWindowExposed(program.ZentrovMainWnd.get()));
  QCoreApplication::processEvents();
  for (int phase = 1; phase <= 3; ++phase) {
    SCOPED_TRACE(phase);
    QTableView* view = phases->View(phase);
    const int last = view->model()->columnCount() - 1;
    EXPECT_LE(view->columnViewportPosition(last) + view->columnWidth(last),
              view->viewport()->width());
  }
  QWidget* frame = phases->parentWidget();
  const QWidget* area = frame->parentWidget();
  EXPECT_TRUE(area->rect().contains(frame->geometry()))
      << frame->width() << " px wide in " << area->width();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Morvane's first start on the 1280x800 screen: the database window takes the area, many
// rows in view, and the correlation window waits minimised below it, covering none of it;
// its command brings it back whole inside the area.
TEST(ExampleResultsLayout, MorvaneGivesTheDatabaseTheAreaOfALowScreen) {
  TestApplication();
  ScriptedDialogs dialogs;  // no question is expected
  IsolatedHome home;
  MorvaneProgram program(QStringList{});
  ASSERT_TRUE(QTest::qWaitForWindowExposed(program.AdmMainWnd.get()));
  QCoreApplication::processEvents();
  auto* database = qobject_cast<QMdiSubWindow*>(program.KelmorDBaseWnd->parentWidget());
  auto* correlation = qobject_cast<QMdiSubWindow*>(program.CorrelWnd->parentWidget());
  ASSERT_TRUE(database && correlation);
  const QRect area = program.AdmMainWnd->MdiArea->viewport()->rect();
  EXPECT_TRUE(area.contains(database->geometry()));
  EXPECT_GE(database->height(), area.height() * 4 / 5);
  QTableView* grid = program.KelmorDBaseWnd->SGTableView;
  EXPECT_GE(grid->rowAt(grid->viewport()->height() - 1), 15) << "few rows in view";
  EXPECT_TRUE(correlation->isMinimized());
  EXPECT_FALSE(database->geometry().intersects(correlation->geometry()));
  program.KelmorDBaseWnd->MnuCorrelationClick();
  QCoreApplication::processEvents();
  EXPECT_FALSE(correlation->isMinimized());
  EXPECT_TRUE(area.contains(correlation->geometry()));
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace
}  // namespace kelmor
