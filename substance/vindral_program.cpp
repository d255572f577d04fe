#include "substance/vindral_program.h"

namespace kelmor {

VindralProgram::VindralProgram(const QStringList& arguments) {
  StartProgram(QStringLiteral("Kelmor Pure Substance"), "Vindral");
  MdiMainWnd = std::make_unique<TMdiMainWnd>();
  MdiMainWnd->resize(kFirstFrameSize);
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
  // "Table", "Save Now" and close query, the substance dialog and the chart.
  PSubstWnd = std::make_unique<TPSubstWnd>();
  PSubstSubWindow = MdiMainWnd->AddChild(PSubstWnd.get());
  PSubstWnd->Setup(*this, arguments);
  PSubstSubWindow->show();
  MdiMainWnd->show();
  ArrangeWindows(PSubstSubWindow, PSubstWnd->width());
}

VindralProgram::~VindralProgram() = default;

}  // namespace kelmor
