// Where Brantel puts its windows: the phase windows, the chart and the record table share
// the main window's area so that each shows its menus, tool bars and rows.
#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>

#include "common/data/window_arrangement.h"
#include "common/ui/apl_msg_wnd.h"
#include "common/ui/shared_windows.h"
#include "equilibrium/program/brantel_program.h"
#include "equilibrium/program/phase_wnd.h"

namespace kelmor {

namespace {

constexpr int kChartPercent = 60;  // of the height beside the phase windows; records below
// Of the height for the phase windows above the chart, where the chart has no room beside
// them: a gas and two condensed phases with a few rows each.
constexpr int kStackedPhasesPercent = 62;

bool Arrangeable(const QMdiSubWindow* window) {
  return window && window->isVisible() && !window->isMinimized() && !window->isMaximized();
}

}  // namespace

void TEqlMainWnd::ArrangeWindows() {
  // An area not shown yet has no size of its own.
  if (!program_ || !MdiArea->isVisible()) return;
  for (QMdiSubWindow* window : MdiArea->subWindowList())
    if (window->isMaximized()) return;  // the user looks at one window alone
  // The windows' tool bars and status bars laid out, so that their sizes are known.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
  AreaRequest request;
  request.Area = {MdiArea->viewport()->width(), MdiArea->viewport()->height()};
  request.ChartPercent = kChartPercent;
  request.StackedColumnPercent = kStackedPhasesPercent;
  std::vector<TPhaseWnd*> phases;
  for (int slot = kFirstPhaseSlot; slot <= kLastPhaseSlot; ++slot) {
    TPhaseWnd* window = PhaseWindow(slot);
    if (!Arrangeable(window)) continue;
    phases.push_back(window);
    const QSize wanted = window->WantedSize();
    request.Column.push_back({wanted.width(), wanted.height()});
  }
  auto* chart = qobject_cast<QMdiSubWindow*>(program_->Charts->GrfWnd->parentWidget());
  // The chart's tool bar whole.
  if (chart) request.LeastChartWidth = chart->minimumSizeHint().width();
  const AreaArrangement placed = ArrangeArea(request);
  for (size_t i = 0; i < phases.size(); ++i) placed_.Place(phases[i], placed.Column[i]);
  if (Arrangeable(chart)) placed_.Place(chart, placed.Chart);
  // A record table wider than its place (its tool bar whole) reaches over the chart's
  // plot, below the chart's menu and tool bar.
  WindowBox records = placed.Records;
  QWidget* table = program_->TablOprtWnd.get();
  const int missing = table->minimumSizeHint().width() - records.Width;
  if (missing > 0 && chart) {
    const int bars = program_->Charts->GrfWnd->FBox()->mapTo(chart, QPoint(0, 0)).y();
    records.Left -= missing;
    records.Width += missing;
    records.Top += bars;
    records.Height -= bars;
  }
  placed_.PlaceOnScreen(table, records, MdiArea->viewport()->mapToGlobal(QPoint(0, 0)), this);
  // A message of the start showed the message window over the windows placed now.
  program_->Shared->AplMsgWnd->PlaceAgainUnlessMoved();
}

}  // namespace kelmor
