/*
 * Creates the chart window and its dialogs and links them by raw pointers, which own nothing. The
 * three unique_ptr members keep the targets alive until the destructor, while the table window
 * belongs to the caller and is only pointed to.
 */
#include "common/chart/chart_windows.h"

#include "common/ui/tabl_oprt_wnd.h"

namespace kelmor {

ChartWindows::ChartWindows(TTablOprtWnd* table_window, QWidget* parent)
    : GrfVarDlg(std::make_unique<TGrfVarDlg>(parent)),
      GrfParaDlg(std::make_unique<TGrfParaDlg>(parent)),
      GrfWnd(std::make_unique<TGrfWnd>(parent)) {
  GrfWnd->GrfParaDlg = GrfParaDlg.get();
  GrfWnd->GrfVarDlg = GrfVarDlg.get();
  GrfParaDlg->GrfWnd = GrfWnd.get();
  GrfVarDlg->GrfWnd = GrfWnd.get();
  GrfVarDlg->GrfParaDlg = GrfParaDlg.get();
  GrfVarDlg->TablOprtWnd = table_window;
  GrfWnd->FormatAxisClick(false);
}

// The chart first: the dialogs outlive every call it makes into them.
ChartWindows::~ChartWindows() {
  GrfWnd.reset();
  GrfParaDlg.reset();
  GrfVarDlg.reset();
}

}  // namespace kelmor
