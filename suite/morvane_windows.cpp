/*
 * Supplies Morvane's start entry and appends its windows to a table owned by the caller. Each row
 * pairs a name with a small function that picks the widget out of a program handed to it later, so
 * a row holds no window pointer of its own.
 */
#include "admin/morvane_program.h"
#include "suite/window_table.h"

namespace kelmor {

SuiteProgram MorvaneEntry() {
  return Entry<MorvaneProgram>("Morvane", [](MorvaneProgram& p) { return p.AdmMainWnd.get(); });
}

void AddMorvaneWindows(std::vector<SuiteWindow>& w) {
  using M = MorvaneProgram;
  w.push_back(
      Window<M>("Morvane", "Database Administration", [](M& p) { return p.AdmMainWnd.get(); }));
  w.push_back(Window<M>("Morvane", "Syntax Check", [](M& p) { return p.SyntaxChkDlg.get(); }));
  w.push_back(Window<M>("Morvane", "Search Dataset", [](M& p) { return p.SearchDSDlg.get(); }));
  w.push_back(
      Window<M>("Morvane", "Kelmor Database", [](M& p) { return p.KelmorDBaseWnd.get(); }));
  w.push_back(Window<M>("Morvane", "Correlation", [](M& p) { return p.CorrelWnd.get(); }));
  w.push_back(
      Window<M>("Morvane", "State Functions from Ridovero", [](M& p) { return p.KftWnd.get(); }));
  w.push_back(Window<M>("Morvane", "Record Table", [](M& p) { return p.TablOprtWnd.get(); }));
  w.push_back(Window<M>("Morvane", "Unit Conversion", [](M& p) { return p.UnitCnvDlg.get(); }));
  // The program type has to be named here, since neither the vector nor the string reveals it.
  AddChartWindows<M>(w, "Morvane");
  AddSharedWindows<M>(w, "Morvane");
}

}  // namespace kelmor
