// The chart of the pure-substance window: its set-up for the substance's curves, the plot
// hooks that draw them column by column, the scaling from the table, and "Source" mode, in
// which chosen table columns are plotted instead.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <cmath>

#include "common/chart/core/chart_assignment.h"
#include "common/chart/grf_para_dlg.h"
#include "common/chart/grf_var_dlg.h"
#include "common/chart/grf_wnd.h"
#include "common/data/behaviour_of_system.h"
#include "common/data/settings_file.h"
#include "common/data/text_tools.h"
#include "substance/psubst_wnd.h"
#include "substance/substance_program.h"

namespace kelmor {

namespace {

constexpr const char* kCurveNames[9] = {" Cp", " H", " S", " G", " Z", " V", " Hr", " Sr", " Gr"};
// Curves shown when the chart starts without saved marks: Cp, H, S and G of every phase.
constexpr int kFirstShownCurves[] = {1, 2, 3, 4, 11, 12, 13, 14, 21, 22, 23, 24};

}  // namespace

bool TPSubstWnd::SourceMode() const {
  return program_ && Chart().MnuGrfSrc->isChecked();
}

void TPSubstWnd::ChartSetup() {
  TGrfWnd& chart = Chart();
  TGrfVarDlg& variables = Variables();
  chart.ResetAxisScales();
  chart.OnAutoSizeChanged = [this](bool auto_size) {
    if (!auto_size) return;
    AutoFitGraphic();
    Chart().MnuUpdateClick(false);
  };
  chart.PictureFont = QFont(QStringLiteral("Arial"), 10);
  chart.SelectSetsAxis = false;
  variables.SetTimeVisible(false);
  variables.CBxTime->setChecked(false);
  variables.LabelCaption->hide();
  variables.EditCaption->hide();
  chart.MnuGrfSrc->setChecked(false);
  for (QAction* item : {chart.MnuVarDef, chart.PopVarDef}) {
    item->setVisible(true);
    item->setEnabled(false);
    connect(item, &QAction::triggered, this, [this] { MnuGrafVarsClick(true); });
  }
  for (QAction* item : {chart.MnuFollowTime, chart.FollowTimeSeparator, chart.MnuSaveNow,
                        chart.MnuSaveByExit})
    item->setVisible(false);
  chart.SettingsFileName = AplStgs().UserFile;
  variables.SourceGrid = &Table.SGT;

  SetupGraphic(true);
  // A first start scales the chart to every table; saved settings decide from then on.
  chart.BtnGraFit->setChecked(true);
  chart.BtnGraFitClick(false);
  for (int curve : kFirstShownCurves)
    if (QCheckBox* box = chart.CheckBox(curve)) box->setChecked(true);
  chart.ReadCurveChecks();
  AplStgs().LoadSettingsFile(AplStgs().UserFile);
  variables.ReadGraphDefinition();
  chart.LoadGraphicSettings();
  SetupGraphic(false);
  GrfAssign().GrfAssignCount = 0;
  chart.MnuStyle->setEnabled(false);
  chart.MnuStyle->setVisible(false);
}

void TPSubstWnd::SetupGraphic(bool with_defaults) {
  TGrfWnd& chart = Chart();
  TGrfParaDlg& format = Format();
  MnuColMove->setEnabled(true);
  chart.SettingsFileName = AplStgs().UserFile;
  chart.SettingsSection = "Graphic";
  const bool source = SourceMode();
  chart.MnuStyle->setVisible(source);
  chart.PopStyle->setVisible(source);
  chart.SetSelectorItems({QStringLiteral("[all]"), QStringLiteral("Cp"), QStringLiteral("H"),
                          QStringLiteral("S"), QStringLiteral("G"), QStringLiteral("Z"),
                          QStringLiteral("V")});
  for (int k = 0; k < 9; ++k) {
    chart.DefineCurve(kGasCurves + k, kCurveNames[k]);
    chart.DefineCurve(kLiquidCurves + k, kCurveNames[k]);
    if (k < 4) chart.DefineCurve(kSolidCurves + k, kCurveNames[k]);
  }
  chart.AxisBox(1)->setTitle(QStringLiteral("Gas"));
  chart.AxisBox(2)->setTitle(QStringLiteral("Liquid"));
  chart.AxisBox(3)->setTitle(QStringLiteral("Solid"));
  chart.Axes[7].Include = false;
  chart.Axes[8].Include = false;
  for (int a = 1; a <= 6; ++a) format.CreateAxisTab(a);
  if (with_defaults) {
    struct Default {
      const char* title;
      double from, to;
    };
    const Default defaults[7] = {{"T [ C ]", 0, 1},     {"Cp[J/mol K]", 0, 100},
                                 {"H[J/mol]", -1000, 1000}, {"S[J/mol K]", 0, 100},
                                 {"G[J/mol]", -1000, 1000}, {"Z [-]", 0, 2},
                                 {"", 0, 2}};
    for (int a = 0; a <= 6; ++a) {
      TGrfAxis& axis = chart.Axes[a];
      axis.Include = true;
      axis.Log = false;
      axis.Tiles = a == 0 ? 5 : 10;
      axis.From = defaults[a].from;
      axis.To = defaults[a].to;
      axis.Title = a == 6 ? Table.SGT.Cell(Table.ColumnMap[pqV], 0) : defaults[a].title;
    }
    chart.RecomputeRanges();
  }
  chart.OnBeforePlot = [this] { PSubstBeforePlot(); };
  chart.OnPlotColumn = [this](QImage* bitmap, double x) { PSubstPlotColumn(bitmap, x); };
  chart.OnAfterPlot = {};
  chart.InitGraphic();
  for (int a = 1; a <= 8; ++a) format.SetTabVisible(a, a <= 6);
  // The boxes of Y1 to Y3 hold the curves of the gas, the liquid and the solid.
  chart.ArrangeAxisBoxes(7, false);
}

void TPSubstWnd::EnableCurveBoxes(int first, int last, int index) {
  if (!program_) return;
  TGrfWnd& chart = Chart();
  if (first == 0) {
    chart.ReadCurveChecks();
    return;
  }
  for (int curve = first; curve <= last; ++curve) {
    QCheckBox* box = chart.CheckBox(curve);
    // Without a real-fluid model a liquid has no Z, volume or residuals of its own.
    const bool enabled =
        index > 0 && !(first == kLiquidCurves && curve >= kLiquidCurves + 4 && FluidModel <= 3);
    if (box) box->setEnabled(enabled);
    if (!enabled) chart.Curves[curve].Visible = false;
  }
}

void TPSubstWnd::ChartTitles() {
  if (!program_) return;
  TGrfWnd& chart = Chart();
  if (SourceMode()) {
    MnuGrafVarsClick(false);
    Variables().RefreshCurveNames();
    return;
  }
  chart.Axes[0].Title = Table.TPHeader();
  constexpr int kQuantities[6] = {pqCp, pqH, pqS, pqG, pqZ, pqV};
  for (int a = 1; a <= 6; ++a)
    chart.Axes[a].Title = Table.SGT.Cell(Table.ColumnMap[kQuantities[a - 1]], 0);
  chart.FormatAxisClick(false);
  chart.MnuUpdateClick(false);
}

void TPSubstWnd::AutoFitGraphic() {
  if (!program_) return;
  TGrfWnd& chart = Chart();
  TGrfParaDlg& format = Format();
  if (!chart.AutoSize || Table.SGT.RowCount() < 3) return;
  TGrfAssignTables& tables = GrfAssign();
  if (SourceMode()) {
    format.SkipAutoRange = false;
    format.AutoScaleFromGrid(Table.SGT);
    return;
  }
  // The scaling borrows the assignment tables; the variables dialog's stay as defined, so
  // that documents keep them.
  const TGrfAssignTables defined = tables;
  const auto& map = Table.ColumnMap;
  auto visible = [&chart](std::initializer_list<int> curves) {
    for (int curve : curves)
      if (chart.Curves[curve].Visible) return true;
    return false;
  };
  // A residual column takes part only when its curves show and its values differ (all
  // zero with the ideal-gas model, for example).
  std::array<int, 3> residual_entry = {-1, -1, -1};
  for (int i = 0; i < 3; ++i) {
    if (!visible({7 + i, 17 + i})) continue;
    const int column = map[pqHr + i];
    tables.GrfAssignCount = 0;
    tables.SetColumnAxis(column, 2 + i);
    tables.GrfAssignColumn[0] = column;
    format.SkipAutoRange = true;
    format.AutoScaleFromGrid(Table.SGT);
    const AxisExtremes& extremes = format.Extremes[2 + i];
    if (extremes.Found && extremes.Min != extremes.Max) residual_entry[i] = column;
  }
  tables.GrfAssignCount = 9;
  tables.SetColumnAxis(map[pqPhase], -1);
  tables.SetColumnAxis(map[pqTP], 0);
  const int axis_of[7] = {0, 1, 2, 3, 4, 5, 6};  // T or P, Cp, H, S, G, Z, V
  for (int q = pqTP; q <= pqV; ++q) {
    tables.GrfAssignColumn[q - pqTP] = map[q];
    tables.SetColumnAxis(map[q], axis_of[q - pqTP]);
  }
  if (!visible({2, 12, 22})) tables.SetColumnAxis(map[pqH], -1);
  if (!visible({3, 13, 23})) tables.SetColumnAxis(map[pqS], -1);
  if (!visible({4, 14, 24})) tables.SetColumnAxis(map[pqG], -1);
  for (int i = 0; i < 3; ++i) {
    tables.GrfAssignColumn[7 + i] = residual_entry[i];
    tables.SetColumnAxis(map[pqHr + i], residual_entry[i] < 0 ? -1 : 2 + i);
  }
  format.SkipAutoRange = false;
  format.AutoScaleFromGrid(Table.SGT);
  tables = defined;
}

void TPSubstWnd::ChartAfterUpdate() {
  if (!program_) return;
  TGrfWnd& chart = Chart();
  chart.Caption = Table.ChartCaption;
  Variables().EditCaption->setText(QString::fromStdString(Table.ChartCaption));
  if (!SourceMode()) {
    chart.Axes[0].Title = Table.ModeItem(Table.PressureTable() ? psTemperatureTable : psPressureTable);
    AutoFitGraphic();
  }
  chart.MnuUpdateClick(false);
  if (SourceMode()) PSubstTableToGraphic(0);
}

// ---------------------------------------------------------------- plot hooks

void TPSubstWnd::PSubstBeforePlot() {
  if (SourceMode()) return;
  Curves.BeforePlot(Table);
}

void TPSubstWnd::PSubstPlotColumn(QImage* bitmap, double x) {
  if (!bitmap || SourceMode()) return;
  TGrfWnd& chart = Chart();
  if (chart.Axes[0].Log) x = std::exp(x);
  std::array<bool, kPSubstCurveSlots + 1> shown{};
  for (int curve = 1; curve <= kPSubstCurveSlots; ++curve)
    shown[curve] = chart.CheckBox(curve) && chart.Curves[curve].Visible;
  for (const CurveSegment& segment : Curves.PlotColumn(x, shown)) {
    const TGrfCurveAttr& curve = chart.Curves[segment.Curve];
    chart.PlotPenWidth = curve.PenWidth;
    chart.DrawSegment(segment.Axis, curve.Color, segment.X0, segment.Y0, segment.X1, segment.Y1,
                      bitmap);
  }
}

void TPSubstWnd::PSubstTableToGraphic(int row) {
  if (!program_) return;
  TGrfWnd& chart = Chart();
  chart.ClearData();
  if (row >= 0 && SourceMode()) {
    const StringGrid& grid = Table.SGT;
    const TGrfAssignTables& tables = GrfAssign();
    const int tp = Table.ColumnMap[pqTP];
    const int count = std::min(tables.GrfAssignCount, TGrfAssignTables::kEntries - 1);
    const double offset = !Table.PressureTable() && Table.MnuTempC ? 273.15 : 0;
    for (int r = 1; r < grid.RowCount(); ++r) {
      if (Trim(grid.Cell(tp, r)).empty()) continue;
      for (int k = 0; k <= count; ++k) {
        const int column = tables.GrfAssignColumn[static_cast<size_t>(k)];
        const int curve = k == 0 ? 0 : tables.GrfAssignCurve[static_cast<size_t>(k)];
        double value = 0;
        if (column == 0) {
          // The phase column stands for 1/T (or 1/P) of the row.
          const double x = TextToFloat(Trim(grid.Cell(1, r))) + offset;
          value = x > 0 ? 1 / x : 0;
        } else if (column >= 1 && column < grid.ColCount()) {
          // An empty cell (a phase without that quantity) is no point at 0.
          if (!TryTextToFloat(Trim(grid.Cell(column, r)), value)) continue;
        } else {
          continue;
        }
        chart.AddValue(curve, value);
      }
    }
  }
  chart.MnuUpdateClick(false);
}

// ---------------------------------------------------------------- "Source" mode

void TPSubstWnd::MnuGrfDefsClick(bool toggle) {
  if (!program_) return;
  TGrfWnd& chart = Chart();
  if (toggle) chart.MnuGrfSrc->setChecked(!chart.MnuGrfSrc->isChecked());
  const bool source = SourceMode();
  chart.MnuVarDef->setEnabled(source);
  chart.PopVarDef->setEnabled(source);
  chart.MnuStyle->setVisible(source);
  chart.PopStyle->setVisible(source);
  chart.SelectSetsAxis = source;
  SourceLayout();
  if (source) {
    for (int q = 0; q < kPSubstColumnCount; ++q) Table.ColumnMap[q] = q;
    WriteHeaders();
    if (GrfAssign().GrfAssignCount > 0) Variables().ButtonOKClick(false);
  } else {
    SetupGraphic(false);
    WriteHeaders();
    PSubstTableToGraphic(-1);
  }
  chart.ReadCurveChecks();
  chart.MnuUpdateClick(false);
}

void TPSubstWnd::MnuGrafVarsClick(bool show) {
  if (!program_) return;
  TGrfVarDlg& variables = Variables();
  const int remembered = variables.CBX->count() > 0 ? variables.CBX->currentIndex() : 1;
  // The phase column offers 1/T (or 1/P) to the chart.
  const std::string header = Table.SGT.Cell(0, 0);
  Table.SGT.SetCell(0, 0, Table.PressureTable() ? "1/P" : "1/T");
  variables.LoadColumnNames();
  Table.SGT.SetCell(0, 0, header);
  if (variables.CBX->count() > 1) {
    variables.CBX->setCurrentIndex(remembered >= 0 && remembered < variables.CBX->count()
                                       ? remembered
                                       : 1);
    variables.CBY->setCurrentIndex(1);
  }
  if (show) {
    variables.show();
    variables.raise();
  }
}

void TPSubstWnd::SourceLayout() {
  TGrfWnd& chart = Chart();
  chart.HideCurve(0);
  for (int a = 2; a <= 8; ++a) chart.AxisBox(a)->hide();
  chart.ArrangeAxisBoxes(1, false);
  MnuColMove->setChecked(false);
  MnuColMoveClick();
  MnuColMove->setEnabled(false);
}

}  // namespace kelmor
