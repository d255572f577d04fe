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

// Must run after the main window has built MdiArea. The lambdas hold the chart and main window by
// reference, so both must outlive the bindings.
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
  // Wraps the chart in a QMdiSubWindow, which becomes its parent; ShowGraphic and
  // ShowGraphicWithCurves find the frame through parentWidget().
  main.MdiArea->addSubWindow(&chart);

  EqlEntryPoints& entries = main.Entries;
  entries.GraphicVariables = [this] { GraphicVariables(); };
  entries.ShowGraphic = [this] { ShowGraphic(); };
  entries.ShowGraphicWithCurves = [this](bool hide_empty) { ShowGraphicWithCurves(hide_empty); };
  entries.GraphicFromRecords = [this](int row) { UpdateGraphicFromRecords(row); };
  entries.GraphicAutoFit = [this](bool auto_size) {
    // Turning auto-size off changes nothing here, so the present scale stays.
    if (auto_size) program_.Charts->GrfVarDlg->AutoScaleFromTable();
  };
  entries.RemapChartColumns = [this] { RemapChartColumns(); };
  entries.LoadGraphicSettings = [this] { LoadGraphicSettings(); };
  entries.SaveGraphicSettings = [this] { SaveGraphicSettings(); };
  entries.ShowGraphicToolBar = [&chart](bool shown) { chart.LayoutSwitchClick(0, shown); };
  // The state variable "P" holds the pressure, or at a constant volume the volume.
  program_.Charts->GrfVarDlg->Definition.ProgramQuantityTitle =
      [&main](std::string_view quantity) -> std::string {
    // Asked at each titling, so a switch between pressure and volume is picked up; other
    // quantities get an empty string.
    return quantity == "P" ? main.InputBar.LabelPV() : std::string();
  };
  entries.TitleGraphicAxes = [this, &chart] {
    // The titles are set before the update, so that the redraw uses them.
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


void EqlMonitoring::ShowGraphic() {
  TGrfWnd& chart = *program_.Charts->GrfWnd;
  auto* frame = qobject_cast<QMdiSubWindow*>(chart.parentWidget());
  // Without a frame the chart itself is treated as the window to restore and raise.
  QWidget* shown = frame ? static_cast<QWidget*>(frame) : &chart;
  // Restored first, since show() alone leaves a minimized window minimized.
  if (shown->isMinimized()) shown->showNormal();
  // Chart and frame have separate visibility, and ShowGraphicWithCurves may have hidden the frame,
  // so both are shown.
  chart.show();
  shown->show();
  if (frame && frame->mdiArea()) frame->mdiArea()->setActiveSubWindow(frame);
  shown->raise();
  chart.MnuUpdateClick(true);
}

void EqlMonitoring::ShowGraphicWithCurves(bool hide_empty) {
  auto* frame = qobject_cast<QMdiSubWindow*>(program_.Charts->GrfWnd->parentWidget());
  if (!frame) return;
  // With 2 curves assigned the frame is shown. With none it is hidden if hide_empty is true, and
  // otherwise keeps its present visibility.
  if (GrfAssign().GrfAssignCount > 0)
    frame->show();
  else if (hide_empty)
    frame->hide();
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
  // Old and new address lists go in together because a record's column can move while its address
  // stays: if A and B were recorded and A is removed, B takes an earlier place.
  variables.RemapRecordColumns(snapshot, now);
  // The snapshot is a reference into State, so this makes the present addresses the base for the
  // next comparison; overwriting it before the remap would lose the old places.
  snapshot = now;
}

void EqlMonitoring::LoadGraphicSettings() {
  TGrfWnd& chart = *program_.Charts->GrfWnd;
  chart.SettingsFileName = AplStgs().UserFile;
  chart.SettingsSection = "Graphic";
  chart.LoadGraphicSettings();
  const int width = program_.EqlMainWnd->width();
  // A chart wider than the main window is cut to about nine tenths of it: at a main width of 805,
  // a chart of 900 becomes 805 - 80 = 725, as the division drops the remainder. Narrower charts
  // keep their saved width.
  if (width < chart.width()) chart.resize(width - width / 10, chart.height());
}

void EqlMonitoring::SaveGraphicSettings() {
  TGrfWnd& chart = *program_.Charts->GrfWnd;
  // File and section must match those in LoadGraphicSettings, or the next start would not find the
  // values. The main window's "Save Now" calls this between beginning and finishing the rebuild of
  // that same file.
  chart.SettingsFileName = AplStgs().UserFile;
  chart.SettingsSection = "Graphic";
  chart.MnuSaveNowClick(false);
}

}  // namespace kelmor
