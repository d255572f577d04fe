// The chart of the reaction window: seven curves of the reaction quantities, each on its
// own Y axis, the plot hooks that draw them column by column, and the scaling from the
// table.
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

// The quantity of curve 1..7, which is drawn on the Y axis of its number.
constexpr int kQuantityOfCurve[kReactionCurves + 1] = {rqTP,   rqDH,   rqDS,  rqDG,
                                                       rqK,    rqPdVg, rqTdS, rqDCp};

}  // namespace

void TReactWnd::SetupGraphic(bool with_defaults) {
  TGrfWnd& chart = Chart();
  TGrfParaDlg& format = Format();
  chart.MnuVarDef->setEnabled(false);
  chart.SettingsFileName = AplStgs().UserFile;
  chart.SettingsSection = "Graphic";
  chart.MnuStyle->setVisible(false);
  chart.PopStyle->setVisible(false);
  for (int curve = 1; curve <= kReactionCurves; ++curve) {
    const int q = kQuantityOfCurve[curve];
    chart.DefineCurve(curve, q == rqK ? "K" : Table.SGT.Cell(Table.ColumnMap[q], 0));
    format.CreateAxisTab(curve);
  }
  chart.Axes[8].Include = false;
  chart.SetSelectorItems({QStringLiteral("[all]"), QStringLiteral("dH"), QStringLiteral("dS"),
                          QStringLiteral("dG"), QStringLiteral("K"), QStringLiteral("P dVg"),
                          QStringLiteral("T dS"), QStringLiteral("dCp")});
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
  for (int a = 1; a <= 8; ++a) format.SetTabVisible(a, a <= kReactionCurves);
  // All seven curves share the one box.
  chart.ArrangeAxisBoxes(1, false);
}

void TReactWnd::ChartTitles() {
  if (!program_ || SourceModeTitles()) return;
  TGrfWnd& chart = Chart();
  chart.Axes[0].Title = Table.TPHeader();
  for (int curve = 1; curve <= kReactionCurves; ++curve) {
    const int q = kQuantityOfCurve[curve];
    const std::string title = q == rqK ? "K" : Table.SGT.Cell(Table.ColumnMap[q], 0);
    chart.Axes[curve].Title = title;
    if (QCheckBox* box = chart.CheckBox(curve)) box->setText(QString::fromStdString(title));
  }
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
    tables.SetColumnAxis(column, curve);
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
