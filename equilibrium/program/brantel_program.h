// The windows of Brantel, each created once in start-up order and kept until the
// program ends; they reach each other through this object.
#pragma once

#include <QStringList>
#include <memory>

#include "common/chart/chart_windows.h"
#include "common/ui/elements_dlg.h"
#include "common/ui/search_record_dlg.h"
#include "common/ui/shared_windows.h"
#include "common/ui/tabl_oprt_wnd.h"
#include "common/ui/unit_cnv_dlg.h"
#include "equilibrium/kernel/activity_relations.h"
#include "equilibrium/kernel_window/compounds_dlg.h"
#include "equilibrium/kernel_window/el_balance_dlg.h"
#include "equilibrium/kernel_window/eql_kernel_wnd.h"
#include "equilibrium/program/afc_wnd.h"
#include "equilibrium/program/eql_calculation_control.h"
#include "equilibrium/program/eql_data_commands.h"
#include "equilibrium/program/eql_document_io.h"
#include "equilibrium/program/eql_main_wnd.h"
#include "equilibrium/program/eql_monitoring.h"
#include "equilibrium/program/eql_record_rules.h"
#include "equilibrium/record_window/calc_var_dlg.h"
#include "equilibrium/record_window/rcrd_def_dlg.h"

namespace kelmor {

class BrantelProgram {
 public:
  // Sets the application title, creates the windows, loads the system settings, the
  // database and its references, runs the main window's set-up with the command line
  // (Arguments without the program's own name) and shows the main window.
  explicit BrantelProgram(const QStringList& arguments = {});
  ~BrantelProgram();
  BrantelProgram(const BrantelProgram&) = delete;
  BrantelProgram& operator=(const BrantelProgram&) = delete;

  // The activity-coefficient relations of the open system; every window may use them.
  ActivityRelations AfcRelations;
  // What the record and variation dialogs name.
  EqlRecordRules RecordRules;
  // Windows declared in creation order; destroyed the other way round, the main window
  // last.
  std::unique_ptr<TEqlMainWnd> EqlMainWnd;
  std::unique_ptr<SharedWindows> Shared;
  std::unique_ptr<TTablOprtWnd> TablOprtWnd;
  std::unique_ptr<TElBalanceDlg> ElBalanceDlg;
  std::unique_ptr<TRcrdDefDlg> RcrdDefDlg;
  std::unique_ptr<TAfcWnd> AfcWnd;
  std::unique_ptr<TElementsDlg> ElementsDlg;
  std::unique_ptr<TUnitCnvDlg> UnitCnvDlg;
  std::unique_ptr<TSearchRecordDlg> SearchRecordDlg;
  // GrfParaDlg, GrfVarDlg and GrfWnd, linked to the record table.
  std::unique_ptr<ChartWindows> Charts;
  std::unique_ptr<TCalcVarDlg> CalcVarDlg;
  std::unique_ptr<TCompoundsDlg> CompoundsDlg;
  // The options window of the kernel EqlKernel().
  std::unique_ptr<TEqlKernelWnd> EqlKernelWnd;
  // The calculation button and its driver; binds its entries of the main window.
  std::unique_ptr<EqlCalculationControl> Calculation;
  // The element balance, the workbook export and the phase data commands.
  std::unique_ptr<EqlDataCommands> DataCommands;
  // Records, chart and variation; bind their entries of the main window.
  std::unique_ptr<EqlMonitoring> Monitoring;
  // The equilibrium document: binds the entries OpenSystemFile and SaveSystemFile.
  std::unique_ptr<EqlDocumentIo> Document;
};

}  // namespace kelmor
