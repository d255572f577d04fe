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

  static constexpr QSize kFirstFrameSize{1000, 740};  // [px] before user settings exist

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
    calculator.Setup(*this, arguments);
    sub_window->show();
    MdiMainWnd->show();
    ArrangeWindows(sub_window, calculator.width());
  }
  // The chart window and its two dialogs, the chart in the frame.
  void CreateChartWindows();
  // The shown frame's calculator window on top, CalculatorWidth [px] wide as far as the
  // frame allows, and the chart below it, 128 px narrower than the frame.
  void ArrangeWindows(QMdiSubWindow* calculator, int calculator_width);
  // What both programs do before their calculator window's set-up: the frame reaches
  // the shared windows and shows the database file, the element dialog shows the
  // element table and its "Accept" feeds the substance dialog, and the chart keeps its
  // settings in the user settings file. The calculator window sets the chart up.
  void Setup();
};

}  // namespace kelmor
