// The windows of Tavrix, each created once in start-up order and kept until the program
// ends, and the system they share: the calculation of the "Thermodynamic System", the
// workbook run and the run loop.
#pragma once

#include <QStringList>
#include <memory>

#include "common/ui/elements_dlg.h"
#include "common/ui/screen_pace.h"
#include "common/ui/shared_windows.h"
#include "common/ui/tabl_oprt_wnd.h"
#include "equilibrium/inverse_solver_window/l_solver_wnd.h"
#include "equilibrium/kernel_window/compounds_dlg.h"
#include "equilibrium/kernel_window/eql_kernel_wnd.h"
#include "processcalc/calc_start_wnd.h"
#include "processcalc/eql_calc_wnd.h"
#include "processcalc/pres_view_wnd.h"
#include "processcalc/set_st_fn_dlg.h"
#include "processcalc/sheet_compounds_menus.h"
#include "processcalc/start_show_wnd.h"
#include "processcalc/workbook/eql_calculation.h"
#include "processcalc/workbook/eql_workbook_run.h"
#include "processcalc/workbook/inverse_workbook_run.h"
#include "processcalc/workbook/process_run_loop.h"
#include "processcalc/xel_bal_dlg.h"

namespace kelmor {

class TavrixProgram {
 public:
  // Sets the application title, creates the windows, loads the system settings, the
  // database and its references, and runs the start-up with the command line (Arguments
  // without the program's own name): with arguments an unattended run, else the main
  // window is shown.
  explicit TavrixProgram(const QStringList& arguments = {});
  ~TavrixProgram();
  TavrixProgram(const TavrixProgram&) = delete;
  TavrixProgram& operator=(const TavrixProgram&) = delete;

  EqlCalculation Calc;
  EqlWorkbookRun Run;
  ProcessRunLoop Loop;
  InverseWorkbookRun InverseRun;  // "zvr" condition sheets

  // Windows declared in creation order; destroyed the other way round.
  std::unique_ptr<TCalcStartWnd> CalcStartWnd;
  std::unique_ptr<TStartShowWnd> StartShowWnd;
  std::unique_ptr<SharedWindows> Shared;
  std::unique_ptr<TEqlCalcWnd> EqlCalcWnd;
  std::unique_ptr<TElementsDlg> ElementsDlg;
  std::unique_ptr<TEqlKernelWnd> EqlKernelWnd;
  std::unique_ptr<TLSolverWnd> LSolverWnd;
  std::unique_ptr<TTablOprtWnd> TablOprtWnd;
  std::unique_ptr<TSetStFnDlg> SetStFnDlg;
  std::unique_ptr<TXelBalDlg> XelBalDlg;
  std::unique_ptr<TCompoundsDlg> CompoundsDlg;
  TSheetCompounds* SheetCompounds = nullptr;  // owned by the main window
  std::unique_ptr<TPresViewWnd> PresViewWnd;

 private:
  // Pending events at most once per interval; true once the user broke the run.
  bool Pump();
  // "Visualisation", "Setup View": shown, and refreshed unless a run is busy.
  void ShowVisualisation();
  RunPump pump_;
  bool quiet_qt_ = false;  // Qt's own notes kept off stderr
};

}  // namespace kelmor
