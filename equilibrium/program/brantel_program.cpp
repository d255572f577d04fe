#include "equilibrium/program/brantel_program.h"

#include "equilibrium/kernel/eql_kernel.h"

namespace kelmor {

BrantelProgram::BrantelProgram(const QStringList& arguments) {
  StartProgram(QStringLiteral("Kelmor Equilibrium"), "Brantel");
  EqlMainWnd = std::make_unique<TEqlMainWnd>();
  // The settings, information and message windows and the behaviour, whose start-up
  // loads the element table, the system settings and the database.
  Shared = std::make_unique<SharedWindows>();
  TablOprtWnd = std::make_unique<TTablOprtWnd>();
  ElBalanceDlg = std::make_unique<TElBalanceDlg>();
  AfcWnd = std::make_unique<TAfcWnd>(AfcRelations);
  ElementsDlg = std::make_unique<TElementsDlg>();
  UnitCnvDlg = std::make_unique<TUnitCnvDlg>();
  SearchDsDlg = std::make_unique<TSearchDsDlg>();
  CompoundsDlg = std::make_unique<TCompoundsDlg>();
  EqlKernelWnd = std::make_unique<TEqlKernelWnd>(EqlKernel());
  Calculation = std::make_unique<EqlCalculationControl>(*this, AfcRelations);
  DataCommands = std::make_unique<EqlDataCommands>(*this);
  EqlMainWnd->Entries.ActivityCoefficients = [this] {
    if (AfcWnd->isMinimized()) AfcWnd->showNormal();
    AfcWnd->show();
    AfcWnd->raise();
    AfcWnd->activateWindow();
  };
  EqlMainWnd->RefreshEntryPoints();
  EqlMainWnd->Startup(*this, arguments);
  EqlMainWnd->show();
}

// The main window goes last: its phase windows are the grids others may point at.
BrantelProgram::~BrantelProgram() = default;

}  // namespace kelmor
