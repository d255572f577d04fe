/*
 * Supplies Tavrix's start entry and its window rows; the process calculator serves as main window
 * and as the first row.
 */
#include "processcalc/tavrix_program.h"
#include "suite/window_table.h"

namespace kelmor {

SuiteProgram TavrixEntry() {
  return Entry<TavrixProgram>("Tavrix", [](TavrixProgram& p) { return p.CalcStartWnd.get(); });
}

void AddTavrixWindows(std::vector<SuiteWindow>& w) {
  using T = TavrixProgram;
  w.push_back(
      Window<T>("Tavrix", "Process Calculator", [](T& p) { return p.CalcStartWnd.get(); }));
  AddSharedWindows<T>(w, "Tavrix");
}

}  // namespace kelmor
