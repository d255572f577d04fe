/*
 * Builds the two tables of the suite, one for starting the programs and one for bringing up their
 * windows. Each is made on the first call and kept in a function-local static, so later callers
 * get a reference to the same vector. The rows hold functions that receive a running program. Most
 * just pick out a widget, while others first run the command that fills the dialog, with its modal
 * answer replaced. Both tables keep the programs in the same order, which is why the Tavrix and
 * Morvane rows are added between the others.
 */
#include "suite/program_windows.h"

#include "common/chart/chart_windows.h"
#include "common/chart/grf_para_dlg.h"
#include "common/chart/grf_var_dlg.h"
#include "common/chart/grf_wnd.h"
#include "equilibrium/inverse_solver_window/l_solver_wnd.h"
#include "equilibrium/kernel_window/compounds_dlg.h"
#include "equilibrium/kernel_window/eql_kernel_wnd.h"
#include "equilibrium/program/afc_wnd.h"
#include "equilibrium/program/brantel_program.h"
#include "equilibrium/program/eql_main_wnd.h"
#include "inverse/phases_wnd.h"
#include "inverse/zentrov_program.h"
#include "inverse/zentrov_records.h"
#include "substance/ridovero_program.h"
#include "substance/vindral_program.h"
#include "suite/window_table.h"

namespace kelmor {

namespace {

// The main window's modal dialogs return at once without an answer, so that a command
// leaves its dialog prepared and open for the check.
template <typename Main>
Main& Unanswered(Main& main) {
  // The answer 0 equals QDialog::Rejected. Nothing puts the former function back, so later dialogs
  // of the same main window are answered this way too.
  main.ExecDialog = [](QDialog&) { return 0; };
  return main;
}

// One list serves both substance programs: a row added here appears for each of them, under the
// name passed in.
template <typename S>
void AddSubstanceWindows(std::vector<SuiteWindow>& w, const char* name) {
  w.push_back(Window<S>(name, "Main Window", [](S& p) { return p.MdiMainWnd.get(); }));
  w.push_back(Window<S>(name, "Record Table", [](S& p) { return p.TablOprtWnd.get(); }));
  w.push_back(Window<S>(name, "Select Substance", [](S& p) { return p.SubstSelDlg.get(); }));
  w.push_back(Window<S>(name, "Elements", [](S& p) { return p.ElementsDlg.get(); }));
  w.push_back(Window<S>(name, "Unit Conversion", [](S& p) { return p.UnitCnvDlg.get(); }));
  // The chart dialogs are reached through Charts, which therefore has to exist when the row is
  // opened.
  w.push_back(Window<S>(name, "Graphic Format", [](S& p) { return p.Charts->GrfParaDlg.get(); }));
  w.push_back(Window<S>(name, "Graphic Variables", [](S& p) { return p.Charts->GrfVarDlg.get(); }));
  AddSharedWindows<S>(w, name);
}

}  // namespace

// Each Name is spelled like the Program field of that program's windows; the two tables share
// nothing but this string.
const std::vector<SuiteProgram>& SuitePrograms() {
  static const std::vector<SuiteProgram> programs = {
      Entry<BrantelProgram>("Brantel", [](BrantelProgram& p) { return p.EqlMainWnd.get(); }),
      TavrixEntry(),
      Entry<ZentrovProgram>("Zentrov", [](ZentrovProgram& p) { return p.ZentrovMainWnd.get(); }),
      MorvaneEntry(),
      Entry<VindralProgram>("Vindral", [](VindralProgram& p) { return p.MdiMainWnd.get(); }),
      Entry<RidoveroProgram>("Ridovero", [](RidoveroProgram& p) { return p.MdiMainWnd.get(); }),
  };
  return programs;
}

const std::vector<SuiteWindow>& SuiteWindows() {
  // The lambda is called on the spot, so the vector is filled by push_back and is constant from
  // then on.
  static const std::vector<SuiteWindow> windows = [] {
    std::vector<SuiteWindow> w;

    using B = BrantelProgram;
    w.push_back(Window<B>("Brantel", "Equilibrium", [](B& p) { return p.EqlMainWnd.get(); }));
    w.push_back(Window<B>("Brantel", "Record Table", [](B& p) { return p.TablOprtWnd.get(); }));
    w.push_back(Window<B>("Brantel", "Activity Coefficients", [](B& p) { return p.AfcWnd.get(); }));
    w.push_back(Window<B>("Brantel", "Elements", [](B& p) { return p.ElementsDlg.get(); }));
    w.push_back(Window<B>("Brantel", "Compounds", [](B& p) { return p.CompoundsDlg.get(); }));
    w.push_back(Window<B>("Brantel", "Unit Conversion", [](B& p) { return p.UnitCnvDlg.get(); }));
    w.push_back(Window<B>("Brantel", "Search", [](B& p) { return p.SearchRecordDlg.get(); }));
    w.push_back(
        Window<B>("Brantel", "Calculation Criteria", [](B& p) { return p.EqlKernelWnd.get(); }));
    // Opening this row sets the replacement answer, runs the command, which gets 0 back instead of
    // waiting for a user, and then returns the dialog as the command left it.
    w.push_back(Window<B>("Brantel", "Record Variables", [](B& p) {
      Unanswered(*p.EqlMainWnd).BtnRecordVarClick();
      return p.RcrdDefDlg.get();
    }));
    w.push_back(Window<B>("Brantel", "Calculation by Variation", [](B& p) {
      Unanswered(*p.EqlMainWnd).MnuCalcVarClick();
      return p.CalcVarDlg.get();
    }));
    AddSharedWindows<B>(w, "Brantel");

    AddTavrixWindows(w);

    using Z = ZentrovProgram;
    w.push_back(
        Window<Z>("Zentrov", "Inverse Calculation", [](Z& p) { return p.ZentrovMainWnd.get(); }));
    // The reference phases window is a child of the main window: checked in it, brought
    // forward by Window > Table.
    w.push_back(Window<Z>("Zentrov", "References and Calculation", [](Z& p) {
      // This row and the one before return the same widget; only the command run first sets them
      // apart.
      p.ZentrovMainWnd->MnuTableClick();
      return p.ZentrovMainWnd.get();
    }));
    w.push_back(Window<Z>("Zentrov", "System Matrix", [](Z& p) {
      // Run without Unanswered, so this command relies on not waiting for a modal dialog.
      p.ZentrovMainWnd->MnuSystemMatrixClick();
      return p.LSolverWnd.get();
    }));
    w.push_back(Window<Z>("Zentrov", "Record Table", [](Z& p) { return p.TablOprtWnd.get(); }));
    w.push_back(Window<Z>("Zentrov", "Elements", [](Z& p) { return p.ElementsDlg.get(); }));
    // As Comp. opens it for the gas, its lists filled.
    w.push_back(Window<Z>("Zentrov", "Compounds", [](Z& p) {
      Unanswered(*p.ZentrovMainWnd).MnuCompoundsClick(1);
      return p.CompoundsDlg.get();
    }));
    w.push_back(Window<Z>("Zentrov", "Record Variables", [](Z& p) {
      Unanswered(*p.ZentrovMainWnd).MnuRecordVarClick();
      // Zentrov holds its two record dialogs in Records, whereas Brantel has them directly in the
      // program object.
      return p.Records->RcrdDefDlg.get();
    }));
    w.push_back(Window<Z>("Zentrov", "Calculation by Variation", [](Z& p) {
      Unanswered(*p.ZentrovMainWnd).MnuCalcVarClick();
      return p.Records->CalcVarDlg.get();
    }));
    w.push_back(Window<Z>("Zentrov", "Unit Conversion", [](Z& p) { return p.UnitCnvDlg.get(); }));
    w.push_back(Window<Z>("Zentrov", "Search", [](Z& p) { return p.SearchRecordDlg.get(); }));
    AddChartWindows<Z>(w, "Zentrov");
    AddSharedWindows<Z>(w, "Zentrov");

    AddMorvaneWindows(w);

    // Their calculator windows are children of the main window and are checked with it.
    AddSubstanceWindows<VindralProgram>(w, "Vindral");
    // The type decides whose members are read, the string only labels the rows, and the compiler
    // cannot notice when the two disagree. ProgramOf casts without a check, so a row must be
    // opened with a program of its own type.
    AddSubstanceWindows<RidoveroProgram>(w, "Ridovero");
    return w;
  }();
  return windows;
}

}  // namespace kelmor
