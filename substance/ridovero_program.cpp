#include "substance/ridovero_program.h"

namespace kelmor {

RidoveroProgram::RidoveroProgram(const QStringList& arguments) {
  StartProgram(QStringLiteral("Kelmor Ridovero"), "Ridovero");
  MdiMainWnd = std::make_unique<TMdiMainWnd>();
  MdiMainWnd->resize(kFirstFrameSize);
  UnitCnvDlg = std::make_unique<TUnitCnvDlg>();
  // The settings, message and About windows and the behaviour, whose start-up loads
  // the element table, the system settings and the database.
  Shared = std::make_unique<SharedWindows>();
  TablOprtWnd = std::make_unique<TTablOprtWnd>();
  SubstSelDlg = std::make_unique<TSubstSelDlg>();
  ElementsDlg = std::make_unique<TElementsDlg>();
  CreateChartWindows();
  Setup();
  // The reaction window comes last; its set-up binds the frame's "Behaviour", "Table",
  // "Save Now" and close query, the substance dialog (append mode) and the chart.
  ReactWnd = std::make_unique<TReactWnd>();
  ReactSubWindow = MdiMainWnd->AddChild(ReactWnd.get());
  ReactWnd->Setup(*this, arguments);
  ReactSubWindow->show();
  MdiMainWnd->show();
  ArrangeWindows(ReactSubWindow, ReactWnd->width());
}

RidoveroProgram::~RidoveroProgram() = default;

}  // namespace kelmor
