#include "inverse/zentrov_program.h"

#include "equilibrium/inverse_solver/l_solver.h"

namespace kelmor {

ZentrovProgram::ZentrovProgram(const QStringList& arguments) {
  StartProgram(QStringLiteral("Kelmor Zentrov"), "Zentrov");
  ZentrovMainWnd = std::make_unique<TZentrovMainWnd>();
  Shared = std::make_unique<SharedWindows>();
  UnitCnvDlg = std::make_unique<TUnitCnvDlg>();
  TablOprtWnd = std::make_unique<TTablOprtWnd>();
  ElementsDlg = std::make_unique<TElementsDlg>();
  Charts = std::make_unique<ChartWindows>(TablOprtWnd.get());
  LSolverWnd = std::make_unique<TLSolverWnd>(LSolver());
  SearchRecordDlg = std::make_unique<TSearchRecordDlg>();
  CompoundsDlg = std::make_unique<TCompoundsDlg>();
  PhasesWnd = new TPhasesWnd;
  ZentrovMainWnd->AddPhasesWindow(PhasesWnd);
  Records = std::make_unique<ZentrovRecords>(*this);
  Documents = std::make_unique<ZentrovDocumentIo>(*this);
  ZentrovMainWnd->SetupMainWnd(*this, arguments);
  ZentrovMainWnd->show();
}

// The main window goes last. The hooks into it go first: they reach windows that are
// destroyed before the ones that call them.
ZentrovProgram::~ZentrovProgram() {
  if (TablOprtWnd) TablOprtWnd->OnTableChanged = nullptr;
  if (Charts) Charts->GrfWnd->OnAutoSizeChanged = nullptr;
}

}  // namespace kelmor
