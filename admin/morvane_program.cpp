#include "admin/morvane_program.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace kelmor {

namespace {

// The program owns the window: closing its frame must not delete it.
void AddChild(QMdiArea* area, QWidget* window) {
  QMdiSubWindow* frame = area->addSubWindow(window);
  frame->setAttribute(Qt::WA_DeleteOnClose, false);
}

}  // namespace

MorvaneProgram::MorvaneProgram(const QStringList& arguments) {
  StartProgram(QStringLiteral("Kelmor Thermodynamic Database"), "Morvane");
  AdmMainWnd = std::make_unique<TAdmMainWnd>();
  Shared = std::make_unique<SharedWindows>(SharedWindows::DatabaseAtStart::LeaveToProgram);
  TablOprtWnd = std::make_unique<TTablOprtWnd>();
  UnitCnvDlg = std::make_unique<TUnitCnvDlg>();
  Charts = std::make_unique<ChartWindows>(TablOprtWnd.get());
  SyntaxChkDlg = std::make_unique<TSyntaxChkDlg>();
  SearchDSDlg = std::make_unique<TSearchDatasetDlg>();
  KftWnd = std::make_unique<TKftWnd>();
  CorrelWnd = std::make_unique<TCorrelWnd>();
  KelmorDBaseWnd = std::make_unique<TKelmorDBaseWnd>();
  QMdiArea* area = AdmMainWnd->MdiArea;
  AddChild(area, Charts->GrfWnd.get());
  AddChild(area, CorrelWnd.get());
  AddChild(area, KelmorDBaseWnd.get());
  AdmMainWnd->SetupMainWindow(*this, arguments);
}

// The hooks into the windows go first: they reach windows destroyed before the ones
// that call them.
MorvaneProgram::~MorvaneProgram() {
  if (Charts) {
    TGrfWnd& chart = *Charts->GrfWnd;
    chart.OnAutoSizeChanged = nullptr;
    chart.OnBeforePlot = nullptr;
    chart.OnPlotColumn = nullptr;
    chart.OnAfterPlot = nullptr;
  }
}

}  // namespace kelmor
