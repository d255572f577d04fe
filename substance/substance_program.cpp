/*
 * Builds the windows a substance program needs before its calculator window, connects them and
 * lays out the frame's MDI area. CreateWindows ends in Setup, which hands raw pointers between
 * windows that must therefore all exist by then. ArrangeWindows works only after StartCalculator
 * has set CalculatorSubWindow, and runs again from the frame's OnAreaResized.
 */
#include "substance/substance_program.h"

#include <QCoreApplication>
#include <QLabel>
#include <QMdiArea>
#include <algorithm>

#include "common/data/behaviour_of_system.h"
#include "common/data/settings_file.h"
#include "common/data/window_arrangement.h"
#include "substance/calculator_wnd.h"

namespace kelmor {

SubstanceProgram::~SubstanceProgram() = default;

void SubstanceProgram::CreateWindows(const QString& title, std::string_view program_name) {
  StartProgram(title, program_name);
  MdiMainWnd = std::make_unique<TMdiMainWnd>();
  Shared = std::make_unique<SharedWindows>();
  UnitCnvDlg = std::make_unique<TUnitCnvDlg>();
  TablOprtWnd = std::make_unique<TTablOprtWnd>();
  SubstSelDlg = std::make_unique<TSubstSelDlg>();
  ElementsDlg = std::make_unique<TElementsDlg>();
  CreateChartWindows();
  Setup();
}

void SubstanceProgram::CreateChartWindows() {
  // The chart dialogs keep a pointer to the record table, so TablOprtWnd must be created before
  // this.
  Charts = std::make_unique<ChartWindows>(TablOprtWnd.get());
  GrfSubWindow = MdiMainWnd->AddChild(Charts->GrfWnd.get());
}

void SubstanceProgram::ArrangeWindows() {
  QMdiArea* area = MdiMainWnd->MdiArea;
  QMdiSubWindow* calculator = CalculatorSubWindow;
  // An area not shown yet has no size of its own; a maximized child is the user's view.
  if (!area->isVisible() || !calculator || calculator->isMaximized() ||
      calculator->isMinimized() || (GrfSubWindow && GrfSubWindow->isMaximized()))
    return;
  auto* window = qobject_cast<TCalculatorWnd*>(calculator->widget());
  if (!window) return;
  // Qt posts layout changes instead of applying them at once; delivering them now lets the sizes
  // read below reflect the current contents.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
  AreaRequest request;
  request.Area = {area->viewport()->width(), area->viewport()->height()};
  // The sub-window's border and title bar are its size less its widget's: 420x330 around 410x300
  // adds 10x30, so a wanted 500x400 becomes 510x430.
  const QSize wanted = calculator->size() - window->size() + window->WantedSize();
  request.Column = {{wanted.width(), wanted.height()}};
  if (GrfSubWindow) request.LeastChartWidth = GrfSubWindow->minimumSizeHint().width();
  const AreaArrangement placed = ArrangeArea(request);
  placed_.Place(calculator, placed.Column.front());
  if (GrfSubWindow && GrfSubWindow->isVisible() && !GrfSubWindow->isMinimized())
    placed_.Place(GrfSubWindow, placed.Chart);
}

void SubstanceProgram::Setup() {
  TMdiMainWnd& frame = *MdiMainWnd;
  TGrfWnd& chart = *Charts->GrfWnd;
  frame.SubstSelDlg = SubstSelDlg.get();
  frame.GrfWnd = &chart;
  frame.InfoDlg = Shared->InfoDlg.get();
  frame.StatusPanel(2)->setText(QString::fromStdString(TDynOprt().DatabaseFileName));

  ElementsDlg->RefreshButtons();
  SubstSelDlg->LinkElementsDlg(ElementsDlg.get());

  // Neither program has time-based charts; axis selection leaves the axes alone.
  chart.SelectSetsAxis = false;
  Charts->GrfVarDlg->SetTimeVisible(false);
  // Capturing the frame by reference holds because Charts, declared after MdiMainWnd, is destroyed
  // before it.
  chart.ShowAbout = [&frame] { frame.About1Click(); };
  chart.SettingsFileName = AplStgs().UserFile;
  chart.SettingsSection = "Graphic";
  GrfSubWindow->show();
}

}  // namespace kelmor
