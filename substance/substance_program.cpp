#include "substance/substance_program.h"

#include <QLabel>
#include <QMdiArea>
#include <algorithm>

#include "common/data/behaviour_of_system.h"
#include "common/data/settings_file.h"

namespace kelmor {

SubstanceProgram::~SubstanceProgram() = default;

void SubstanceProgram::CreateWindows(const QString& title, std::string_view program_name) {
  StartProgram(title, program_name);
  MdiMainWnd = std::make_unique<TMdiMainWnd>();
  MdiMainWnd->resize(kFirstFrameSize);
  Shared = std::make_unique<SharedWindows>();
  UnitCnvDlg = std::make_unique<TUnitCnvDlg>();
  TablOprtWnd = std::make_unique<TTablOprtWnd>();
  SubstSelDlg = std::make_unique<TSubstSelDlg>();
  ElementsDlg = std::make_unique<TElementsDlg>();
  CreateChartWindows();
  Setup();
}

void SubstanceProgram::CreateChartWindows() {
  Charts = std::make_unique<ChartWindows>(TablOprtWnd.get());
  GrfSubWindow = MdiMainWnd->AddChild(Charts->GrfWnd.get());
}

void SubstanceProgram::ArrangeWindows(QMdiSubWindow* calculator, int calculator_width) {
  const QSize area = MdiMainWnd->MdiArea->size();
  if (area.width() < 200 || area.height() < 200) return;
  const int table_height = area.height() * 2 / 5;
  calculator->setGeometry(0, 0, std::min(calculator_width, area.width()), table_height);
  const int chart_width = area.width() - 128 >= 400 ? area.width() - 128 : area.width();
  if (GrfSubWindow)
    GrfSubWindow->setGeometry(0, table_height, chart_width, area.height() - table_height);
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
  GrfSubWindow->show();
}

}  // namespace kelmor
