#include "substance/substance_program.h"

#include <QLabel>

#include "common/data/behaviour_of_system.h"
#include "common/data/settings_file.h"

namespace kelmor {

SubstanceProgram::~SubstanceProgram() = default;

void SubstanceProgram::CreateChartWindows() {
  Charts = std::make_unique<ChartWindows>(TablOprtWnd.get());
  GrfSubWindow = MdiMainWnd->AddChild(Charts->GrfWnd.get());
}

void SubstanceProgram::Setup() {
  TMdiMainWnd& frame = *MdiMainWnd;
  TGrfWnd& chart = *Charts->GrfWnd;
  frame.SubstSelDlg = SubstSelDlg.get();
  frame.GrfWnd = &chart;
  frame.InfoDlg = Shared->InfoDlg.get();
  frame.StatusPanel(2)->setText(QString::fromStdString(TDynOprt().DatabaseFileName));

  ElementsDlg->RefreshButtons();
  SubstSelDlg->LinkElementsDlg(ElementsDlg.get());

  // Neither program has time-based charts; axis selection leaves the axes alone.
  chart.SelectSetsAxis = false;
  Charts->GrfVarDlg->SetTimeVisible(false);
  chart.ShowAbout = [&frame] { frame.About1Click(); };
  chart.SettingsFileName = AplStgs().UserFile;
  chart.SettingsSection = "Graphic";
  chart.LoadGraphicSettings();
  chart.InitGraphic();
  GrfSubWindow->show();
}

}  // namespace kelmor
