// The chart of Brantel: an MDI child of the main window fed from the record table.
#include <QAction>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <algorithm>

#include "common/chart/core/chart_assignment.h"
#include "common/data/settings_file.h"
#include "equilibrium/program/brantel_program.h"
#include "equilibrium/program/eql_monitoring.h"

namespace kelmor {

void EqlMonitoring::BindChart() {
  TEqlMainWnd& main = *program_.EqlMainWnd;
  TGrfWnd& chart = *program_.Charts->GrfWnd;
  program_.TablOprtWnd->OnTableChanged = [this](int row) { UpdateGraphicFromRecords(row); };
  chart.OnAutoSizeChanged = [&main](bool auto_size) { main.GraphicAutoFitHook(auto_size); };
  for (QAction* item : {chart.MnuVarDef, chart.PopVarDef}) {
    item->setVisible(true);
    QObject::connect(item, &QAction::triggered, &main, &TEqlMainWnd::BtnGrfVarClick);
  }
  chart.ShowAbout = [&main] { main.MnuAboutClick(); };
  chart.ShowMessages = [&main] { main.BtnMsgClick(); };
  chart.PictureFont = QFont(QStringLiteral("Arial"), 10);
  main.MdiArea->addSubWindow(&chart);

  EqlEntryPoints& entries = main.Entries;
  entries.GraphicVariables = [this] { GraphicVariables(); };
  entries.ShowGraphic = [this] { ShowGraphic(); };
  entries.GraphicFromRecords = [this](int row) { UpdateGraphicFromRecords(row); };
  entries.GraphicAutoFit = [this](bool auto_size) {
    if (auto_size) program_.Charts->GrfVarDlg->AutoScaleFromTable();
  };
  entries.RemapChartColumns = [this] { RemapChartColumns(); };
  entries.LoadGraphicSettings = [this] { LoadGraphicSettings(); };
  entries.SaveGraphicSettings = [this] { SaveGraphicSettings(); };
  entries.ShowGraphicToolBar = [&chart](bool shown) { chart.LayoutSwitchClick(0, shown); };
  entries.FitGraphicToArea = [this] { FitChartToArea(); };
  // The state variable "P" holds the pressure, or at a constant volume the volume.
  program_.Charts->GrfVarDlg->Definition.ProgramQuantityTitle =
      [&main](std::string_view quantity) -> std::string {
    return quantity == "P" ? main.InputBar.LabelPV() : std::string();
  };
  entries.TitleGraphicAxes = [this, &chart] {
    program_.Charts->GrfVarDlg->Definition.TitleAxes(chart);
    chart.MnuUpdateClick(false);
  };
  entries.ResetGraphDefinition = [this] { program_.Charts->GrfVarDlg->ResetDefinition(); };
  entries.InitGraphic = [&chart] {
    chart.InitGraphic();
    chart.Shown = true;
    chart.Dirty = true;
    chart.FormResize();
  };
}

void EqlMonitoring::FitChartToArea() {
  auto* frame = qobject_cast<QMdiSubWindow*>(program_.Charts->GrfWnd->parentWidget());
  // An area not shown yet has no size of its own.
  if (!frame || !frame->mdiArea() || !frame->mdiArea()->isVisible() || frame->isMaximized() ||
      frame->isMinimized())
    return;
  if (chart_place_ && frame->geometry() != *chart_place_) return;  // the user's place
  const QSize area = frame->mdiArea()->viewport()->size();
  const int width = std::min(area.width(), std::max(600, area.width() * 3 / 5));
  const int height = std::min(area.height(), std::max(300, area.height() / 2));
  frame->setGeometry(area.width() - width, area.height() - height, width, height);
  chart_place_ = frame->geometry();
}

void EqlMonitoring::ShowGraphic() {
  TGrfWnd& chart = *program_.Charts->GrfWnd;
  auto* frame = qobject_cast<QMdiSubWindow*>(chart.parentWidget());
  QWidget* shown = frame ? static_cast<QWidget*>(frame) : &chart;
  if (shown->isMinimized()) shown->showNormal();
  chart.show();
  shown->show();
  if (frame && frame->mdiArea()) frame->mdiArea()->setActiveSubWindow(frame);
  shown->raise();
  chart.MnuUpdateClick(true);
}

void EqlMonitoring::GraphicVariables() {
  TGrfVarDlg& dialog = *program_.Charts->GrfVarDlg;
  if (dialog.isMinimized()) dialog.showNormal();
  dialog.show();
  dialog.raise();
  dialog.activateWindow();
}

void EqlMonitoring::UpdateGraphicFromRecords(int row) {
  program_.Charts->GrfWnd->UpdateFromRecords(program_.TablOprtWnd->SGT, row);
}

void EqlMonitoring::RemapChartColumns() {
  TGrfVarDlg& variables = *program_.Charts->GrfVarDlg;
  std::vector<std::string>& snapshot = program_.EqlMainWnd->State.RecordAddressSnapshot;
  variables.LoadColumnNames();
  const std::vector<std::string> now = program_.RcrdDefDlg->Definition.AddressColumn();
  variables.RemapRecordColumns(snapshot, now);
  snapshot = now;
}

void EqlMonitoring::LoadGraphicSettings() {
  TGrfWnd& chart = *program_.Charts->GrfWnd;
  chart.SettingsFileName = AplStgs().UserFile;
  chart.SettingsSection = "Graphic";
  chart.LoadGraphicSettings();
  const int width = program_.EqlMainWnd->width();
  if (width < chart.width()) chart.resize(width - width / 10, chart.height());
}

void EqlMonitoring::SaveGraphicSettings() {
  TGrfWnd& chart = *program_.Charts->GrfWnd;
  chart.SettingsFileName = AplStgs().UserFile;
  chart.SettingsSection = "Graphic";
  chart.MnuSaveNowClick(false);
}

}  // namespace kelmor
