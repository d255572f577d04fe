// The windows of Zentrov, each created once in start-up order and kept until the
// program ends; they reach each other through this object.
#pragma once

#include <QPointer>
#include <QStringList>
#include <memory>

#include "common/chart/chart_windows.h"
#include "common/ui/elements_dlg.h"
#include "common/ui/search_record_dlg.h"
#include "common/ui/shared_windows.h"
#include "common/ui/tabl_oprt_wnd.h"
#include "common/ui/unit_cnv_dlg.h"
#include "equilibrium/inverse_solver_window/l_solver_wnd.h"
#include "equilibrium/kernel_window/compounds_dlg.h"
#include "inverse/phases_wnd.h"
#include "inverse/zentrov_document_io.h"
#include "inverse/zentrov_main_wnd.h"
#include "inverse/zentrov_records.h"

namespace kelmor {

class ZentrovProgram {
 public:
  // Sets the application title, creates the windows, loads the system settings, the
  // database and its references, runs the main window's set-up with the command line
  // (Arguments without the program's own name) and shows the main window.
  explicit ZentrovProgram(const QStringList& arguments = {});
  ~ZentrovProgram();
  ZentrovProgram(const ZentrovProgram&) = delete;
  ZentrovProgram& operator=(const ZentrovProgram&) = delete;

  // Declared in creation order; destroyed the other way round, the main window last.
  std::unique_ptr<TZentrovMainWnd> ZentrovMainWnd;
  // The message, settings and information windows and the behaviour, whose start-up
  // loads the element table, the system settings and the database.
  std::unique_ptr<SharedWindows> Shared;
  std::unique_ptr<TUnitCnvDlg> UnitCnvDlg;
  std::unique_ptr<TTablOprtWnd> TablOprtWnd;
  std::unique_ptr<TElementsDlg> ElementsDlg;
  // GrfParaDlg, GrfVarDlg and GrfWnd, linked to the record table.
  std::unique_ptr<ChartWindows> Charts;
  // The inverse solver's "System Matrix".
  std::unique_ptr<TLSolverWnd> LSolverWnd;
  std::unique_ptr<TSearchRecordDlg> SearchRecordDlg;
  std::unique_ptr<TCompoundsDlg> CompoundsDlg;
  // The reference phases window, a child of the main window's MDI area.
  QPointer<TPhasesWnd> PhasesWnd;
  // The record definition and variation dialogs, the records after each calculation.
  std::unique_ptr<ZentrovRecords> Records;
  // Reads and writes the .zvr document.
  std::unique_ptr<ZentrovDocumentIo> Documents;
};

}  // namespace kelmor
