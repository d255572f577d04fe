// How the table of windows is written: a program's entry, a window of it, and the windows
// every program (or every program with charts) has. Each program's part lives in a unit
// of its own where its headers and another program's name different things alike.
#pragma once

#include <functional>
#include <vector>

#include "common/chart/chart_windows.h"
#include "common/ui/shared_windows.h"
#include "suite/program_windows.h"

namespace kelmor {

template <typename Program>
SuiteProgram Entry(const char* name, std::function<QWidget*(Program&)> main_window) {
  return {
      QString::fromLatin1(name),
      [] { return std::unique_ptr<StartedProgram>(new Started<Program>()); },
      [main_window](StartedProgram& started) { return main_window(ProgramOf<Program>(started)); }};
}

// A window of a program: Get gives the widget, which is then shown.
template <typename Program>
SuiteWindow Window(const char* program, const char* name, std::function<QWidget*(Program&)> get) {
  return {QString::fromLatin1(program), QString::fromLatin1(name),
          [get](StartedProgram& started) {
            return ShownWindow(get(ProgramOf<Program>(started)));
          }};
}

// The windows of the common library that every program has.
template <typename Program>
void AddSharedWindows(std::vector<SuiteWindow>& windows, const char* program) {
  windows.push_back(
      Window<Program>(program, "Messages", [](Program& p) { return p.Shared->AplMsgWnd.get(); }));
  windows.push_back(Window<Program>(program, "System Settings",
                                    [](Program& p) { return p.Shared->AplStgsWnd.get(); }));
  windows.push_back(
      Window<Program>(program, "About", [](Program& p) { return p.Shared->InfoDlg.get(); }));
  windows.push_back(Window<Program>(program, "Behaviour of System",
                                    [](Program& p) { return p.Shared->TDynOprtWnd.get(); }));
}

template <typename Program>
void AddChartWindows(std::vector<SuiteWindow>& windows, const char* program) {
  windows.push_back(
      Window<Program>(program, "Graphic", [](Program& p) { return p.Charts->GrfWnd.get(); }));
  windows.push_back(Window<Program>(program, "Graphic Format",
                                    [](Program& p) { return p.Charts->GrfParaDlg.get(); }));
  windows.push_back(Window<Program>(program, "Graphic Variables",
                                    [](Program& p) { return p.Charts->GrfVarDlg.get(); }));
}

}  // namespace kelmor
