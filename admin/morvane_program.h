// The windows of Morvane, each created once in start-up order and kept until the
// program ends; they reach each other through this object.
#pragma once

#include <QStringList>
#include <memory>

#include "admin/adm_main_wnd.h"
#include "admin/correl_wnd.h"
#include "admin/kelmor_dbase_wnd.h"
#include "admin/kft_wnd.h"
#include "admin/search_dataset_dlg.h"
#include "admin/syntax_chk_dlg.h"
#include "common/chart/chart_windows.h"
#include "common/ui/shared_windows.h"
#include "common/ui/tabl_oprt_wnd.h"
#include "common/ui/unit_cnv_dlg.h"

namespace kelmor {

class MorvaneProgram {
 public:
  // Sets the application title, creates the windows, runs the main window's set-up with
  // the command line (Arguments without the program's own name) and shows it.
  explicit MorvaneProgram(const QStringList& arguments = {});
  ~MorvaneProgram();
  MorvaneProgram(const MorvaneProgram&) = delete;
  MorvaneProgram& operator=(const MorvaneProgram&) = delete;

  // Declared in creation order; destroyed the other way round, the main window last.
  std::unique_ptr<TAdmMainWnd> AdmMainWnd;
  std::unique_ptr<SharedWindows> Shared;
  std::unique_ptr<TTablOprtWnd> TablOprtWnd;
  std::unique_ptr<TUnitCnvDlg> UnitCnvDlg;
  // GrfParaDlg, GrfVarDlg and GrfWnd; the chart is a child of the main window's area.
  std::unique_ptr<ChartWindows> Charts;
  std::unique_ptr<TSyntaxChkDlg> SyntaxChkDlg;
  std::unique_ptr<TSearchDatasetDlg> SearchDSDlg;
  std::unique_ptr<TKftWnd> KftWnd;
  std::unique_ptr<TCorrelWnd> CorrelWnd;
  std::unique_ptr<TKelmorDBaseWnd> KelmorDBaseWnd;
};

}  // namespace kelmor
