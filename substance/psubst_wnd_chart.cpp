// The chart of the pure-substance window: the substance's curves per phase, those of one
// unit on one Y axis, the plot hooks that draw them column by column, and the scaling from
// the table.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include "common/chart/core/chart_assignment.h"
#include "common/chart/grf_para_dlg.h"
#include "common/chart/grf_var_dlg.h"
#include "common/chart/grf_wnd.h"
#include "common/data/behaviour_of_system.h"
#include "common/data/physical_constants.h"
#include "common/data/settings_file.h"
#include "common/data/text_tools.h"
#include "substance/psubst_wnd.h"
#include "substance/substance_program.h"

namespace kelmor {

namespace {

constexpr const char* kCurveNames[9] = {" Cp", " H", " S", " G", " Z", " V", " Hr", " Sr", " Gr"};

}  // namespace

void TPSubstWnd::SetupGraphic(bool with_defaults) {
  TGrfWnd& chart = Chart();
  TGrfParaDlg& format = Format();
  MnuColMove->setEnabled(true);
  chart.SettingsFileName = AplStgs().UserFile;
  chart.SettingsSection = "Graphic";
  const bool source = SourceMode();
  chart.MnuStyle->setVisible(source);
  chart.PopStyle->setVisible(source);
  if (with_defaults) {
    // A quantity keeps its colour in every phase; the phase shows in the line.
    ColorByQuantity(chart, kGasCurves, 9, cdSolid);
    ColorByQuantity(chart, kLiquidCurves, 9, cdDashed);
    ColorByQuantity(chart, kSolidCurves, 4, cdDotted);
  }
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
  if (with_defaults)
    SetDefaultAxes({{"T [ C ]", 0, 1},
                    {"Cp[J/mol K]", 0, 100},
                    {"H[J/mol]", -1000, 1000},
                    {"S[J/mol K]", 0, 100},
                    {"G[J/mol]", -1000, 1000},
                    {"Z [-]", 0, 2},
                    {Table.SGT.Cell(Table.ColumnMap[pqV], 0), 0, 2}});
  chart.OnBeforePlot = [this] { PSubstBeforePlot(); };
  chart.OnPlotColumn = [this](QImage* bitmap, double x) { PSubstPlotColumn(bitmap, x); };
  chart.OnAfterPlot = {};
  chart.InitGraphic();
  ApplyQuantityAxes();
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

void TPSubstWnd::ApplyQuantityAxes() {
  std::vector<AxisQuantity> quantities;
  for (int q = 0; q < kPSubstQuantities; ++q)
    quantities.push_back({Table.SGT.Cell(Table.ColumnMap[pqCp + q], 0), PSubstQuantityAxis(q)});
  const UnitAxes axes = AxesSharingUnits(quantities);
  std::array<int, kPSubstQuantities> by_quantity{};
  std::copy(axes.Axis.begin(), axes.Axis.end(), by_quantity.begin());
  Curves.SetQuantityAxes(by_quantity);
  ShowUnitAxes(axes);
}

void TPSubstWnd::ChartTitles() {
  if (!program_ || SourceModeTitles()) return;
  TGrfWnd& chart = Chart();
  chart.Axes[0].Title = Table.TPHeader();
  ApplyQuantityAxes();
  chart.FormatAxisClick(false);
  chart.MnuUpdateClick(false);
}

StringGrid TPSubstWnd::ScalingAssignment(TGrfAssignTables& tables) {
  TGrfWnd& chart = Chart();
  TGrfParaDlg& format = Format();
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
  // T or P on X, Cp to V on the axes of their curves.
  auto axis_of = [this](int quantity) {
    return Curves.AxisOfCurve[static_cast<size_t>(kGasCurves + quantity - pqCp)];
  };
  tables.GrfAssignColumn[0] = map[pqTP];
  tables.SetColumnAxis(map[pqTP], 0);
  for (int q = pqCp; q <= pqV; ++q) {
    tables.GrfAssignColumn[q - pqTP] = map[q];
    tables.SetColumnAxis(map[q], axis_of(q));
  }
  if (!visible({2, 12, 22})) tables.SetColumnAxis(map[pqH], -1);
  if (!visible({3, 13, 23})) tables.SetColumnAxis(map[pqS], -1);
  if (!visible({4, 14, 24})) tables.SetColumnAxis(map[pqG], -1);
  for (int i = 0; i < 3; ++i) {
    tables.GrfAssignColumn[7 + i] = residual_entry[i];
    tables.SetColumnAxis(map[pqHr + i], residual_entry[i] < 0 ? -1 : axis_of(pqHr + i));
  }
  return Table.SGT;
}

// ---------------------------------------------------------------- plot hooks

void TPSubstWnd::PSubstBeforePlot() {
  if (SourceMode()) return;
  Curves.BeforePlot(Table);
}

void TPSubstWnd::PSubstPlotColumn(QImage* bitmap, double x) {
  PlotCurvesColumn<kPSubstCurveSlots>(Curves, bitmap, x);
}

std::optional<double> TPSubstWnd::SourceValue(int column, int row) const {
  if (column != 0) return TCalculatorWnd::SourceValue(column, row);
  const double offset = !Table.PressureTable() && Table.MnuTempC ? kCelsiusOffset : 0;
  const double x = TextToFloat(Trim(Table.SGT.Cell(1, row))) + offset;
  return x > 0 ? 1 / x : 0;
}

std::string TPSubstWnd::VariableHeader0() const {
  return Table.PressureTable() ? "1/P" : "1/T";
}

}  // namespace kelmor
