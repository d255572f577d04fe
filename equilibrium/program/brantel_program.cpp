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
  RcrdDefDlg = std::make_unique<TRcrdDefDlg>(RecordRules, EqlMainWnd.get());
  AfcWnd = std::make_unique<TAfcWnd>(AfcRelations);
  ElementsDlg = std::make_unique<TElementsDlg>();
  UnitCnvDlg = std::make_unique<TUnitCnvDlg>();
  SearchRecordDlg = std::make_unique<TSearchRecordDlg>();
  Charts = std::make_unique<ChartWindows>(TablOprtWnd.get());
  CalcVarDlg = std::make_unique<TCalcVarDlg>(EqlVariationChoices(), EqlMainWnd.get());
  CompoundsDlg = std::make_unique<TCompoundsDlg>();
  EqlKernelWnd = std::make_unique<TEqlKernelWnd>(EqlKernel());
  Calculation = std::make_unique<EqlCalculationControl>(*this, AfcRelations);
  DataCommands = std::make_unique<EqlDataCommands>(*this);
  Monitoring = std::make_unique<EqlMonitoring>(*this);
  Document = std::make_unique<EqlDocumentIo>(*this);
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

// The main window goes last: its phase windows are the grids others may point at. The
// hooks into it go first: they reach windows that are destroyed before the ones that
// call them.
BrantelProgram::~BrantelProgram() {
  if (TablOprtWnd) TablOprtWnd->OnTableChanged = nullptr;
  if (Charts) Charts->GrfWnd->OnAutoSizeChanged = nullptr;
  if (Calculation) {
    Calculation->Driver.AppendRecord = nullptr;
    Calculation->Driver.AfterCalculation = nullptr;
  }
}

}  // namespace kelmor
