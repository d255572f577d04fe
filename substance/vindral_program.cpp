#include "substance/vindral_program.h"

namespace kelmor {

VindralProgram::VindralProgram() {
  StartProgram(QStringLiteral("Kelmor Pure Substance"), "Vindral");
  MdiMainWnd = std::make_unique<TMdiMainWnd>();
  // The settings, message and About windows and the behaviour, whose start-up loads
  // the element table, the system settings and the database.
  Shared = std::make_unique<SharedWindows>();
  UnitCnvDlg = std::make_unique<TUnitCnvDlg>();
  TablOprtWnd = std::make_unique<TTablOprtWnd>();
  SubstSelDlg = std::make_unique<TSubstSelDlg>();
  ElementsDlg = std::make_unique<TElementsDlg>();
  CreateChartWindows();
  Setup();
  // The pure-substance window comes last; its set-up binds the frame's "Behaviour",
  // "Table" and close query, OnSubstanceAccepted and the substance dialog's target box.
  // The calculator window names the frame once it exists.
  MdiMainWnd->setWindowTitle(QStringLiteral("Pure Substance"));
  MdiMainWnd->show();
}

}  // namespace kelmor
