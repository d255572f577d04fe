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
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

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
#include "equilibrium/program/eql_main_wnd.h"
#include "equilibrium/program/phase_wnd.h"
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

// Each example named in Names (every one when Names is empty) opened from a copy in a
// home of its own and calculated; Check sees its result before the program ends.
void ForEachCalculatedExample(const std::vector<std::string>& names,
                              const std::function<void(const Calculated&)>& check) {
  for (const ExampleCase& example : kCases) {
    if (!names.empty() && std::ranges::find(names, example.name) == names.end()) continue;
    SCOPED_TRACE(example.name);
    IsolatedHome home;
    QTemporaryDir folder;
    const QString copy = CopyOf(folder, example.document);
    ASSERT_FALSE(copy.isEmpty());
    {
      const Calculated calculated = example.calculate({copy});
      check(calculated);
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

TEST(ExampleResultsLayout, EveryNumberShowsWholeAfterTheCalculation) {
  TestApplication();
  ScriptedDialogs dialogs;  // no question is expected
  ForEachCalculatedExample({}, [](const Calculated& calculated) {
    ASSERT_NE(calculated.grid, nullptr);
    ASSERT_GT(calculated.grid->model()->rowCount(), 2) << "no results";
    QCoreApplication::processEvents();
    const auto cuts = CutCells(calculated.grid, calculated.first_col, calculated.last_col);
    EXPECT_TRUE(cuts.empty()) << "numbers cut:\n" << Describe(cuts);
  });
}

// The program of an example, kept alive as long as the returned pointer.
template <class Program>
std::shared_ptr<void> StartProgram(const QStringList& arguments) {
  return std::make_shared<Program>(arguments);
}

struct OpenCase {
  const char* document;
  std::function<std::shared_ptr<void>(const QStringList& arguments)> start;
};

const OpenCase kOpenCases[] = {
    {"examples/methane_flame.eql", &StartProgram<BrantelProgram>},
    {"examples/hydrogen_burning.eql", &StartProgram<BrantelProgram>},
    {"examples/limestone_calcination.eql", &StartProgram<BrantelProgram>},
    {"examples/limestone_decomposition.eql", &StartProgram<BrantelProgram>},
    {"examples/reforming.zvr", &StartProgram<ZentrovProgram>},
    {"examples/water.sub", &StartProgram<VindralProgram>},
    {"examples/water-gas-shift.req", &StartProgram<RidoveroProgram>},
    {"data/Kelmor.tdb", &StartProgram<MorvaneProgram>},
};

// Check on every example document whose name ends in Suffix, as its program opens it.
void ForEachOpenedExample(const char* suffix, const std::function<void()>& check) {
  TestApplication();
  ScriptedDialogs dialogs;  // no question is expected
  for (const OpenCase& example : kOpenCases) {
    if (!QString(example.document).endsWith(QString(suffix))) continue;
    SCOPED_TRACE(example.document);
    IsolatedHome home;
    QTemporaryDir folder;
    const QString copy = CopyOf(folder, example.document);
    ASSERT_FALSE(copy.isEmpty());
    {
      const std::shared_ptr<void> program = example.start({copy});
      for (int round = 0; round < 3; ++round) QCoreApplication::processEvents();
      check();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

// Every example document as it opens, nothing calculated yet: every number of every grid
// in view shows whole (the numbers read from the document, the reference phases, the
// records and the tables).
TEST(ExampleResultsLayout, EveryGridShowsEveryNumberRightAfterTheOpen) {
  ForEachOpenedExample("", [] {
    int grids = 0;
    for (QWidget* widget : QApplication::allWidgets()) {
      auto* view = qobject_cast<GridView*>(widget);
      if (!view || !view->isVisible()) continue;
      ++grids;
      const auto cuts = CutCells(view, 0, -1, 1, testing::CellKind::Number);
      EXPECT_TRUE(cuts.empty()) << "numbers cut:\n" << Describe(cuts);
    }
    EXPECT_GT(grids, 0);
  });
}

// Every window a user sees: the top-level windows and the inner windows of their areas
// that are not minimised.
std::vector<QWidget*> VisibleWindows() {
  std::vector<QWidget*> windows;
  for (QWidget* widget : QApplication::allWidgets()) {
    if (!widget->isVisible()) continue;
    if (auto* inner = qobject_cast<QMdiSubWindow*>(widget)) {
      if (!inner->isMinimized()) windows.push_back(inner);
    } else if (widget->isWindow() &&
               (widget->windowType() == Qt::Window || widget->windowType() == Qt::Dialog)) {
      windows.push_back(widget);
    }
  }
  return windows;
}

QRect OnScreen(const QWidget* widget) {
  return {widget->mapToGlobal(QPoint(0, 0)), widget->size()};
}

std::string Describe(const QRect& rect) {
  std::ostringstream text;
  text << rect.width() << "x" << rect.height() << "+" << rect.x() << "+" << rect.y();
  return text.str();
}

// The window a menu bar or tool bar belongs to: its nearest inner or top-level window.
const QWidget* OwnerOf(const QWidget* bar) {
  const QWidget* owner = bar->parentWidget();
  while (owner && !owner->isWindow() && !qobject_cast<const QMdiSubWindow*>(owner))
    owner = owner->parentWidget();
  return owner;
}

// Each place where a window lies over the menu bar or a tool bar of another, in words.
std::string CoveredBars(const std::vector<QWidget*>& windows) {
  std::ostringstream found;
  std::vector<QWidget*> bars;
  for (QWidget* widget : QApplication::allWidgets())
    if ((qobject_cast<QMenuBar*>(widget) || qobject_cast<QToolBar*>(widget)) &&
        widget->isVisible() && widget->width() > 0 && widget->height() > 0)
      bars.push_back(widget);
  for (const QWidget* bar : bars) {
    const QWidget* owner = OwnerOf(bar);
    for (const QWidget* window : windows) {
      if (window == owner || window->isAncestorOf(owner)) continue;
      const QRect over = OnScreen(window).intersected(OnScreen(bar));
      if (over.isEmpty()) continue;
      found << window->metaObject()->className() << " \"" << window->windowTitle().toStdString()
            << "\" at " << Describe(OnScreen(window)) << " lies over " << over.width() << "x"
            << over.height() << " px of the " << bar->metaObject()->className() << " of "
            << (owner ? owner->metaObject()->className() : "nothing") << " \""
            << (owner ? owner->windowTitle().toStdString() : "") << "\"\n";
    }
  }
  return found.str();
}

// Every example document as it opens, on the 1280x800 screen: no window lies over the
// menu bar or a tool bar of another, whichever of the two the window system stacks higher.
TEST(ExampleResultsLayout, NoWindowLiesOverTheBarsOfAnotherAtTheStart) {
  ForEachOpenedExample("", [] {
    const std::vector<QWidget*> windows = VisibleWindows();
    EXPECT_GT(windows.size(), 1u);
    EXPECT_EQ(CoveredBars(windows), "");
  });
}

// Brantel's examples as they open: every phase window shows all its rows, or, where the
// area is too low for all of them, the phase windows reach down to its bottom edge.
TEST(ExampleResultsLayout, PhaseWindowsShowTheirRowsUpToTheFreeHeight) {
  ForEachOpenedExample(".eql", [] {
    const TEqlMainWnd* main = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets())
      if (auto* found = qobject_cast<TEqlMainWnd*>(widget)) main = found;
    ASSERT_NE(main, nullptr);
    const QWidget* area = main->MdiArea->viewport();
    int lowest = 0;
    std::string hidden;
    int windows = 0;
    for (QWidget* widget : QApplication::allWidgets()) {
      auto* phase = qobject_cast<TPhaseWnd*>(widget);
      if (!phase || !phase->isVisible() || phase->isMinimized()) continue;
      ++windows;
      lowest = std::max(lowest, phase->geometry().bottom() + 1);
      const QTableView* grid = phase->SGPhase;
      const int last = grid->model()->rowCount() - 1;
      const int shown = grid->rowViewportPosition(last) + grid->rowHeight(last);
      if (shown > grid->viewport()->height())
        hidden += phase->windowTitle().toStdString() + " hides rows below " +
                  std::to_string(grid->rowAt(grid->viewport()->height() - 1)) + " of " +
                  std::to_string(last) + "\n";
    }
    EXPECT_GT(windows, 0);
    // Rows out of view only where the phase windows take the whole height.
    if (!hidden.empty()) {
      EXPECT_GE(lowest, area->height()) << hidden << "while the area below stays empty";
    }
  });
}

// The lowest and highest number of the grid's column headed Title, NaN for none.
std::pair<double, double> ColumnRange(const QTableView* grid, const std::string& title) {
  const QAbstractItemModel* model = grid->model();
  const QString header = QString::fromStdString(title).trimmed();
  int column = -1;
  for (int col = 0; col < model->columnCount() && column < 0; ++col) {
    if (model->headerData(col, Qt::Horizontal).toString().trimmed() == header) column = col;
    for (int row = 0; row < std::min(3, model->rowCount()) && column < 0; ++row)
      if (model->index(row, col).data().toString().trimmed() == header) column = col;
  }
  double low = std::numeric_limits<double>::quiet_NaN();
  double high = low;
  if (column < 0) return {low, high};
  for (int row = 0; row < model->rowCount(); ++row) {
    bool number = false;
    const double value = model->index(row, column).data().toString().trimmed().toDouble(&number);
    if (!number) continue;
    low = std::isnan(low) ? value : std::min(low, value);
    high = std::isnan(high) ? value : std::max(high, value);
  }
  return {low, high};
}

// The program's chart, shown in front; null when it has none.
TGrfWnd* ShownChart() {
  TGrfWnd* chart = nullptr;
  for (QWidget* widget : QApplication::allWidgets())
    if (auto* found = qobject_cast<TGrfWnd*>(widget)) chart = found;
  if (chart == nullptr) return nullptr;
  ShowInFront(chart);
  QCoreApplication::processEvents();
  return chart;
}

// Check on the chart of Vindral's and Ridovero's examples as calculated and drawn once.
void ForEachTableChart(const std::function<void(const Calculated&, TGrfWnd&)>& check) {
  TestApplication();
  ScriptedDialogs dialogs;  // no question is expected
  ForEachCalculatedExample({"Vindral", "Ridovero"}, [&](const Calculated& calculated) {
    TGrfWnd* chart = ShownChart();
    ASSERT_NE(chart, nullptr);
    chart->RenderNow();
    check(calculated, *chart);
  });
}

// Vindral's and Ridovero's examples calculated: the first drawing's X axis spans the
// temperatures of the table, neither more nor less.
TEST(ExampleResultsLayout, TheChartsXAxisSpansTheTablesTemperatures) {
  ForEachTableChart([](const Calculated& calculated, TGrfWnd& chart) {
    const auto [low, high] = ColumnRange(calculated.grid, chart.Axes[0].Title);
    ASSERT_FALSE(std::isnan(low)) << "no column \"" << chart.Axes[0].Title << "\"";
    EXPECT_LT(low, high);
    EXPECT_DOUBLE_EQ(chart.Axes[0].From, low);
    EXPECT_DOUBLE_EQ(chart.Axes[0].To, high);
  });
}

// Vindral's and Ridovero's examples calculated: the curves shown differ each from every
// other in colour or line, so that the list tells which is which.
TEST(ExampleResultsLayout, NoTwoCurvesShownShareColourAndLine) {
  ForEachTableChart([](const Calculated&, TGrfWnd& chart) {
    std::set<std::pair<int32_t, int>> pens;
    int shown = 0;
    for (int curve = 1; curve <= kCurveCount; ++curve) {
      const TGrfCurveAttr& attr = chart.Curves[static_cast<size_t>(curve)];
      if (!attr.Visible) continue;
      ++shown;
      EXPECT_TRUE(pens.insert({attr.Color, attr.Dash}).second)
          << "curve " << curve << " repeats colour " << std::hex << attr.Color << std::dec
          << " with dash " << attr.Dash;
    }
    EXPECT_GT(shown, 1);
  });
}

// The chart of every example document after the program's calculation (or as opened,
// where the chart waits for one), at the size the program gives it and at a small one:
// every text the renderer placed whole and apart from the others.
TEST(ExampleResultsLayout, EveryExampleChartReadsAtEverySize) {
  TestApplication();
  Dialogs().Ask = [](QWidget*, const QString&, const QString&, bool) { return false; };
  Dialogs().Inform = [](QWidget*, const QString&, const QString&, BoxKind) {};
  ForEachCalculatedExample({}, [](const Calculated&) {
    QCoreApplication::processEvents();
    TGrfWnd* chart = ShownChart();
    ASSERT_NE(chart, nullptr);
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
  });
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
