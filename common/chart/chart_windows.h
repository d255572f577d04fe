// The chart window and its two dialogs, created once by a program after the table window
// and linked to each other and to the record table.
#pragma once

#include <memory>

#include "common/chart/grf_para_dlg.h"
#include "common/chart/grf_var_dlg.h"
#include "common/chart/grf_wnd.h"

namespace kelmor {

class TTablOprtWnd;

struct ChartWindows {
  // TableWindow gives the variables dialog its source table and OnTableChanged; it may be
  // null in programs that set a source grid of their own.
  explicit ChartWindows(TTablOprtWnd* table_window, QWidget* parent = nullptr);
  ~ChartWindows();
  ChartWindows(const ChartWindows&) = delete;
  ChartWindows& operator=(const ChartWindows&) = delete;

  std::unique_ptr<TGrfVarDlg> GrfVarDlg;
  std::unique_ptr<TGrfParaDlg> GrfParaDlg;
  std::unique_ptr<TGrfWnd> GrfWnd;
};

}  // namespace kelmor
