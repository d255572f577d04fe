// The windows that Vindral and Ridovero both have besides their calculator window, each
// created once in the program's start-up order and kept until the program ends, and the
// start-up steps the two programs share.
#pragma once

#include <QMdiSubWindow>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QStringList>
#include <memory>
#include <string_view>

#include "common/chart/chart_windows.h"
#include "common/ui/elements_dlg.h"
#include "common/ui/placed_windows.h"
#include "common/ui/shared_windows.h"
#include "common/ui/tabl_oprt_wnd.h"
#include "common/ui/unit_cnv_dlg.h"
#include "substance/mdi_main_wnd.h"
#include "substance/subst_sel_dlg.h"

namespace kelmor {

class SubstanceProgram {
 public:
  ~SubstanceProgram();
  SubstanceProgram(const SubstanceProgram&) = delete;
  SubstanceProgram& operator=(const SubstanceProgram&) = delete;

  // Declared in the order the windows depend on each other; destroyed the other way
  // round, the frame last, so that its MDI area never outlives a child it holds.
  std::unique_ptr<TMdiMainWnd> MdiMainWnd;
  std::unique_ptr<SharedWindows> Shared;
  std::unique_ptr<TUnitCnvDlg> UnitCnvDlg;
  std::unique_ptr<TTablOprtWnd> TablOprtWnd;
  std::unique_ptr<TSubstSelDlg> SubstSelDlg;
  std::unique_ptr<TElementsDlg> ElementsDlg;
  // GrfParaDlg, GrfVarDlg and GrfWnd; the chart window lives in the frame's MDI area.
  std::unique_ptr<ChartWindows> Charts;
  QPointer<QMdiSubWindow> GrfSubWindow;
  QPointer<QMdiSubWindow> CalculatorSubWindow;

  // The calculator window at the top left, as wide as its tool bar and its columns and as
  // tall as its rows as far as the chart leaves room; the chart beside it where the frame
  // is wide enough, else below it. A window the user moved or sized keeps its place.
  void ArrangeWindows();

 protected:
  SubstanceProgram() = default;

  // The start-up up to the calculator window: the application title, the frame, the
  // shared windows (whose start-up loads the element table, the system settings and the
  // database), the record table, the substance and element dialogs, the chart, Setup.
  void CreateWindows(const QString& title, std::string_view program_name);
  // The calculator window comes last: into the frame, its set-up (which binds the
  // frame's "Behaviour", "Table", "Save Now" and close query, the substance dialog and
  // the chart) with the command line, then the frame shown and arranged.
  template <typename Calculator>
  void StartCalculator(Calculator& calculator, QPointer<QMdiSubWindow>& sub_window,
                       const QStringList& arguments) {
    sub_window = MdiMainWnd->AddChild(&calculator);
    CalculatorSubWindow = sub_window;
    calculator.Setup(*this, arguments);
    sub_window->show();
    MdiMainWnd->OnAreaResized = [this] { ArrangeWindows(); };
    // The screen is the frame's unless user settings or a document placed it.
    if (!MdiMainWnd->testAttribute(Qt::WA_Resized) && !MdiMainWnd->isMaximized())
      MdiMainWnd->setWindowState(Qt::WindowMaximized);
    MdiMainWnd->show();
    ArrangeWindows();
  }
  // The chart window and its two dialogs, the chart in the frame.
  void CreateChartWindows();
  // What both programs do before their calculator window's set-up: the frame reaches
  // the shared windows and shows the database file, the element dialog shows the
  // element table and its "Accept" feeds the substance dialog, and the chart keeps its
  // settings in the user settings file. The calculator window sets the chart up.
  void Setup();

 private:
  PlacedWindows placed_;
};

}  // namespace kelmor
