#include "substance/ridovero_program.h"

namespace kelmor {

RidoveroProgram::RidoveroProgram() {
  StartProgram(QStringLiteral("Kelmor Ridovero"), "Ridovero");
  MdiMainWnd = std::make_unique<TMdiMainWnd>();
  UnitCnvDlg = std::make_unique<TUnitCnvDlg>();
  // The settings, message and About windows and the behaviour, whose start-up loads
  // the element table, the system settings and the database.
  Shared = std::make_unique<SharedWindows>();
  TablOprtWnd = std::make_unique<TTablOprtWnd>();
  SubstSelDlg = std::make_unique<TSubstSelDlg>();
  ElementsDlg = std::make_unique<TElementsDlg>();
  CreateChartWindows();
  Setup();
  Charts->GrfWnd->LoadGraphicSettings();
  Charts->GrfWnd->InitGraphic();
  // The reaction window comes last; its set-up binds the frame's "Behaviour", "Table"
  // and close query and the substance dialog's target box (append mode).
  // The calculator window names the frame once it exists.
  MdiMainWnd->setWindowTitle(QStringLiteral("Ridovero"));
  MdiMainWnd->show();
}

}  // namespace kelmor
