// The chart of the reaction window: seven curves of the reaction quantities, those of one
// unit on one Y axis, the plot hooks that draw them column by column, and the scaling from
// the table.
#include <QAction>
#include <QCheckBox>
#include <QGroupBox>

#include "common/chart/core/chart_assignment.h"
#include "common/chart/grf_para_dlg.h"
#include "common/chart/grf_var_dlg.h"
#include "common/chart/grf_wnd.h"
#include "common/data/settings_file.h"
#include "substance/react_wnd.h"
#include "substance/substance_program.h"

namespace kelmor {

namespace {

// The quantity of curve 1..7, whose own Y axis is that of its number.
constexpr int kQuantityOfCurve[kReactionCurves + 1] = {rqTP,   rqDH,   rqDS,  rqDG,
                                                       rqK,    rqPdVg, rqTdS, rqDCp};

}  // namespace

std::string TReactWnd::CurveTitle(int curve) const {
  const int q = kQuantityOfCurve[curve];
  return q == rqK ? "K" : Table.SGT.Cell(Table.ColumnMap[q], 0);
}

void TReactWnd::ApplyReactionAxes() {
  std::vector<AxisQuantity> quantities;
  for (int curve = 1; curve <= kReactionCurves; ++curve)
    quantities.push_back({CurveTitle(curve), curve});
  const UnitAxes axes = AxesSharingUnits(quantities);
  for (int curve = 1; curve <= kReactionCurves; ++curve)
    Curves.AxisOfCurve[static_cast<size_t>(curve)] = axes.Axis[static_cast<size_t>(curve - 1)];
  ShowUnitAxes(axes);
}

void TReactWnd::SetupGraphic(bool with_defaults) {
  TGrfWnd& chart = Chart();
  TGrfParaDlg& format = Format();
  chart.MnuVarDef->setEnabled(false);
  chart.SettingsFileName = AplStgs().UserFile;
  chart.SettingsSection = "Graphic";
  chart.MnuStyle->setVisible(false);
  chart.PopStyle->setVisible(false);
  for (int curve = 1; curve <= kReactionCurves; ++curve) {
    chart.DefineCurve(curve, CurveTitle(curve));
    format.CreateAxisTab(curve);
  }
  chart.Axes[8].Include = false;
  chart.AxisBox(1)->setTitle(QStringLiteral("State Changes"));
  if (with_defaults)
    SetDefaultAxes({{"X [-]", 0, 100},
                    {"dH [J/mol]", -1000, 1000},
                    {"dS[J/mol K]", 0, 100},
                    {"dG [J/mol]", 0, 2},
                    {"K [-]", -1000, 1000},
                    {"P dVg [J/mol]", 0, 100},
                    {"T dS [J/mol]", 0, 2},
                    {"dCp [J/mol K]", 0, 2}});
  chart.OnBeforePlot = [this] { ReactBeforePlot(); };
  chart.OnPlotColumn = [this](QImage* bitmap, double x) { ReactPlotColumn(bitmap, x); };
  chart.OnAfterPlot = {};
  chart.InitGraphic();
  ApplyReactionAxes();
  // All seven curves share the one box.
  chart.ArrangeAxisBoxes(1, false);
}

void TReactWnd::ChartTitles() {
  if (!program_ || SourceModeTitles()) return;
  TGrfWnd& chart = Chart();
  chart.Axes[0].Title = Table.TPHeader();
  for (int curve = 1; curve <= kReactionCurves; ++curve)
    if (QCheckBox* box = chart.CheckBox(curve)) box->setText(QString::fromStdString(CurveTitle(curve)));
  ApplyReactionAxes();
  chart.FormatAxisClick(false);
  chart.MnuUpdateClick(false);
}

StringGrid TReactWnd::ScalingAssignment(TGrfAssignTables& tables) {
  tables.GrfAssignCount = kReactionCurves;
  tables.GrfAssignColumn[0] = Table.ColumnMap[rqTP];
  tables.SetColumnAxis(Table.ColumnMap[rqTP], 0);
  for (int curve = 1; curve <= kReactionCurves; ++curve) {
    const int column = Table.ColumnMap[kQuantityOfCurve[curve]];
    tables.GrfAssignColumn[static_cast<size_t>(curve)] = column;
    tables.SetColumnAxis(column, Curves.AxisOfCurve[static_cast<size_t>(curve)]);
  }
  // The K axis is scaled for K, which the curve draws, whatever the table shows.
  return Table.ScalingGrid();
}

void TReactWnd::ReactBeforePlot() {
  if (!SourceMode()) Curves.BeforePlot(Table);
}

void TReactWnd::ReactPlotColumn(QImage* bitmap, double x) {
  PlotCurvesColumn<kReactionCurves>(Curves, bitmap, x);
}

}  // namespace kelmor
