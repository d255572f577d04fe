#include "suite/program_windows.h"

#include "admin/morvane_program.h"
#include "common/chart/chart_windows.h"
#include "common/chart/grf_para_dlg.h"
#include "common/chart/grf_var_dlg.h"
#include "common/chart/grf_wnd.h"
#include "equilibrium/kernel_window/eql_kernel_wnd.h"
#include "equilibrium/program/afc_wnd.h"
#include "equilibrium/program/brantel_program.h"
#include "equilibrium/program/compounds_dlg.h"
#include "equilibrium/program/eql_main_wnd.h"
#include "inverse/zentrov_program.h"
#include "substance/ridovero_program.h"
#include "substance/vindral_program.h"

namespace kelmor {

namespace {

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

template <typename S>
void AddSubstanceWindows(std::vector<SuiteWindow>& w, const char* name) {
  w.push_back(Window<S>(name, "Main Window", [](S& p) { return p.MdiMainWnd.get(); }));
  w.push_back(Window<S>(name, "Record Table", [](S& p) { return p.TablOprtWnd.get(); }));
  w.push_back(Window<S>(name, "Select Substance", [](S& p) { return p.SubstSelDlg.get(); }));
  w.push_back(Window<S>(name, "Elements", [](S& p) { return p.ElementsDlg.get(); }));
  w.push_back(Window<S>(name, "Unit Conversion", [](S& p) { return p.UnitCnvDlg.get(); }));
  w.push_back(Window<S>(name, "Graphic Format", [](S& p) { return p.Charts->GrfParaDlg.get(); }));
  w.push_back(Window<S>(name, "Graphic Variables", [](S& p) { return p.Charts->GrfVarDlg.get(); }));
  AddSharedWindows<S>(w, name);
}

}  // namespace

const std::vector<SuiteProgram>& SuitePrograms() {
  static const std::vector<SuiteProgram> programs = {
      Entry<BrantelProgram>("Brantel", [](BrantelProgram& p) { return p.EqlMainWnd.get(); }),
      TavrixEntry(),
      Entry<ZentrovProgram>("Zentrov", [](ZentrovProgram& p) { return p.ZentrovMainWnd.get(); }),
      Entry<MorvaneProgram>("Morvane", [](MorvaneProgram& p) { return p.AdmMainWnd.get(); }),
      Entry<VindralProgram>("Vindral", [](VindralProgram& p) { return p.MdiMainWnd.get(); }),
      Entry<RidoveroProgram>("Ridovero", [](RidoveroProgram& p) { return p.MdiMainWnd.get(); }),
  };
  return programs;
}

const std::vector<SuiteWindow>& SuiteWindows() {
  static const std::vector<SuiteWindow> windows = [] {
    std::vector<SuiteWindow> w;

    using B = BrantelProgram;
    w.push_back(Window<B>("Brantel", "Equilibrium", [](B& p) { return p.EqlMainWnd.get(); }));
    w.push_back(Window<B>("Brantel", "Record Table", [](B& p) { return p.TablOprtWnd.get(); }));
    w.push_back(Window<B>("Brantel", "Activity Coefficients", [](B& p) { return p.AfcWnd.get(); }));
    w.push_back(Window<B>("Brantel", "Elements", [](B& p) { return p.ElementsDlg.get(); }));
    w.push_back(Window<B>("Brantel", "Compounds", [](B& p) { return p.CompoundsDlg.get(); }));
    w.push_back(Window<B>("Brantel", "Unit Conversion", [](B& p) { return p.UnitCnvDlg.get(); }));
    w.push_back(Window<B>("Brantel", "Search", [](B& p) { return p.SearchDsDlg.get(); }));
    w.push_back(
        Window<B>("Brantel", "Calculation Criteria", [](B& p) { return p.EqlKernelWnd.get(); }));
    AddSharedWindows<B>(w, "Brantel");

    AddTavrixWindows(w);

    using Z = ZentrovProgram;
    w.push_back(
        Window<Z>("Zentrov", "Inverse Calculation", [](Z& p) { return p.ZentrovMainWnd.get(); }));
    w.push_back(Window<Z>("Zentrov", "Record Table", [](Z& p) { return p.TablOprtWnd.get(); }));
    w.push_back(Window<Z>("Zentrov", "Elements", [](Z& p) { return p.ElementsDlg.get(); }));
    w.push_back(Window<Z>("Zentrov", "Compounds", [](Z& p) { return p.CompoundsDlg.get(); }));
    w.push_back(Window<Z>("Zentrov", "Unit Conversion", [](Z& p) { return p.UnitCnvDlg.get(); }));
    w.push_back(Window<Z>("Zentrov", "Search", [](Z& p) { return p.SearchDsDlg.get(); }));
    AddChartWindows<Z>(w, "Zentrov");
    AddSharedWindows<Z>(w, "Zentrov");

    using M = MorvaneProgram;
    w.push_back(
        Window<M>("Morvane", "Database Administration", [](M& p) { return p.AdmMainWnd.get(); }));
    w.push_back(Window<M>("Morvane", "Syntax Check", [](M& p) { return p.SyntaxChkDlg.get(); }));
    w.push_back(Window<M>("Morvane", "Search Dataset", [](M& p) { return p.SearchDSDlg.get(); }));
    AddSharedWindows<M>(w, "Morvane");

    // Their calculator windows are children of the main window and are checked with it.
    AddSubstanceWindows<VindralProgram>(w, "Vindral");
    AddSubstanceWindows<RidoveroProgram>(w, "Ridovero");
    return w;
  }();
  return windows;
}

}  // namespace kelmor
