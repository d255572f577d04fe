// The chart of Morvane: its set-up, and the hooks that draw the dataset of the database
// window (curves 1 to 9) and of the correlation window (11 to 19) pixel column by pixel
// column, and the correlation data and reaction results as markers (21 to 24, 32 to 34).
#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QMdiSubWindow>
#include <cmath>

#include "admin/adm_main_wnd.h"
#include "admin/morvane_program.h"
#include "common/chart/grf_para_dlg.h"
#include "common/chart/grf_wnd.h"
#include "common/data/behaviour_of_system.h"
#include "common/data/text_tools.h"

namespace kelmor {

namespace {

// The curve numbers leave a step of ten between the two datasets: the same quantity is curve k in
// one and curve 10 + k in the other.
constexpr int kDatabaseCurves = 1;      // curves 1 to 9
constexpr int kCorrelationCurves = 11;  // curves 11 to 19
// PlotColumnHandler leaves out columns at or below this temperature, so the curve formulas are not
// evaluated at zero or below.
constexpr double kLowestT = 0.001;      // [K]
const char* const kCurveNames[] = {" Cp", " H", " S", " G", " Z", " V", " Hr", " Sr", " Gr"};

// Writes the start values of the axes. The table covers axes 0 to 6; those from 7 up only lose
// their Log and Include flags and keep their other values.
void DefaultAxes(TGrfWnd& chart) {
  struct Axis {
    const char* title;
    double from, to;
    int tiles;
  };
  const Axis axes[] = {{"T [K]", 250, 750, 5},          {"Cp[J/mol K]", 0, 100, 10},
                       {"H[J/mol]", -1e6, 1e6, 10},     {"S[J/mol K]", 0, 1000, 10},
                       {"G[J/mol]", -1e6, 1e6, 10},     {"Z [-]", 0, 2, 10},
                       {"V[m3/mol]", 0, 2, 10}};
  for (int a = 0; a < kAxisCount; ++a) {
    TGrfAxis& axis = chart.Axes[static_cast<size_t>(a)];
    axis.Log = false;
    if (a < 7) {
      const Axis& d = axes[a];
      axis = {true, false, d.tiles, d.from, d.to, d.title};
    } else {
      axis.Include = false;
    }
  }
  // Comes after the loop because the limits of all axes have to be in place first.
  chart.RecomputeRanges();
}

}  // namespace

// Works in a fixed order: curves and default axes first, then the hooks, then the stored settings,
// which can so replace the defaults. It returns at once without a program, so SetupMainWindow sets
// program_ before calling it.
void TAdmMainWnd::SetupGraphic() {
  if (!program_) return;
  TGrfWnd& chart = *program_->Charts->GrfWnd;
  TGrfParaDlg& format = *program_->Charts->GrfParaDlg;
  chart.ResetAxisScales();
  chart.SettingsFileName = AplStgs().UserFile;
  chart.SettingsSection = "Graphic";
  if (chart.MnuStyle) chart.MnuStyle->setVisible(false);
  if (chart.PopStyle) chart.PopStyle->setVisible(true);
  chart.PictureFont = QFont(QStringLiteral("Arial"), 10);

  chart.ArrangeAxisBoxes(15, false);
  // The first two titles are placeholders; BeforePlotHandler replaces them with the substance and
  // phase at each plot.
  const char* const boxes[] = {"Database", "Correlation", "Correl.Data", "From Ridovero"};
  for (int a = 1; a <= 4; ++a) chart.AxisBox(a)->setTitle(QString::fromLatin1(boxes[a - 1]));
  // Every curve starts shown; the chart's own settings may hide some.
  auto define = [&chart](int curve, const char* name) {
    chart.Curves[static_cast<size_t>(curve)].Visible = true;
    chart.DefineCurve(curve, name);
  };
  // A quantity keeps its colour for both datasets and the data points; the dataset shows
  // in the line. The points from Ridovero keep colours of their own.
  ColorByQuantity(chart, kDatabaseCurves, kDatasetCurveCount, cdSolid);
  ColorByQuantity(chart, kCorrelationCurves, kDatasetCurveCount, cdDashed);
  ColorByQuantity(chart, 21, 4, cdSolid);
  // With k = 0 this names curves 1 and 11, both " Cp"; with k = 5 it names 6 and 16, both "
  // H"-style pairs sharing one entry of the name table.
  for (int k = 0; k < kDatasetCurveCount; ++k) {
    define(kDatabaseCurves + k, kCurveNames[k]);
    define(kCorrelationCurves + k, kCurveNames[k]);
  }
  for (int k = 0; k < 4; ++k) define(21 + k, kCurveNames[k]);
  // The offset of one skips " Cp", so curves 32, 33 and 34 become " H", " S" and " G".
  for (int k = 0; k < 3; ++k) define(32 + k, kCurveNames[k + 1]);

  DefaultAxes(chart);
  for (int a = 1; a <= 6; ++a) format.CreateAxisTab(a);
  chart.InitGraphic();
  chart.ArrangeAxisBoxes(15, false);

  // The hooks capture this window, so it has to exist for as long as the chart can plot.
  chart.OnAutoSizeChanged = [this](bool auto_size) { AutoSizeChangedHandler(auto_size); };
  chart.OnBeforePlot = [this] { BeforePlotHandler(); };
  chart.OnPlotColumn = [this](QImage* bitmap, double x) { PlotColumnHandler(bitmap, x); };
  chart.OnAfterPlot = [this] { AfterPlotHandler(); };

  for (int a = 1; a <= 6; ++a) format.SetTabVisible(a, true);
  // Narrows a chart frame that is wider than the main window to nine tenths of it: a frame of 900
  // px in a window of 800 px becomes 720 px wide.
  if (auto* frame = qobject_cast<QMdiSubWindow*>(chart.parentWidget()))
    if (width() < frame->width()) frame->resize(width() - width() / 10, frame->height());
  chart.LoadGraphicSettings();
  chart.SetSelectorItems({QStringLiteral("[all]"), QStringLiteral("Cp"), QStringLiteral("H"),
                          QStringLiteral("S"), QStringLiteral("G"), QStringLiteral("Z"),
                          QStringLiteral("V")});
  // These are the axes that DefaultAxes excluded. Their tabs are hidden after the settings were
  // loaded.
  for (int a = 7; a < kAxisCount; ++a) format.SetTabVisible(a, false);
}

// Copies the chart's auto-size state to the button of the database window. The refit runs only
// when auto size goes on; switching it off leaves the axes as they are.
void TAdmMainWnd::AutoSizeChangedHandler(bool auto_size) {
  if (!program_) return;
  TKelmorDBaseWnd& database = *program_->KelmorDBaseWnd;
  database.BtnGrfFit->setChecked(auto_size);
  if (auto_size) database.FitGraphicToDataset();
}

// Converts both grids once per plot. The column hook then works from these two datasets and
// doesn't read the grids again until the next plot.
void TAdmMainWnd::BeforePlotHandler() {
  if (!program_) return;
  TGrfWnd& chart = *program_->Charts->GrfWnd;
  const StringGrid& database = program_->KelmorDBaseWnd->Table.SGDataSet;
  const StringGrid& correlation = program_->CorrelWnd->Data.SGCDataSet;
  chart.AxisBox(1)->setTitle(QString::fromStdString(
      "Database: " + Trim(database.Cell(1, dfSubstance)) + Trim(database.Cell(1, dfPhase))));
  chart.AxisBox(2)->setTitle(QString::fromStdString("Correlation: " +
                                                    Trim(correlation.Cell(1, dfSubstance)) +
                                                    Trim(correlation.Cell(1, dfPhase))));
  plot_.Database = ChartDatasetOfGrid(database, FluidModel);
  plot_.Correlation = ChartDatasetOfGrid(correlation, FluidModel);
  // These resets cut the link to the last plot: no curve may be joined to a value left over from
  // its last column.
  plot_.FirstPoint.fill(true);
  plot_.Draw.fill(false);
  plot_.FirstColumn = true;
}

// Writes the values of one dataset to its block of curve numbers: with first = 11, the quantity k
// = 6 goes to curve 16. Values are stored for curves that are not drawn too; Draw decides what
// reaches the bitmap.
void TAdmMainWnd::ComputeCurves(const ChartDataset& dataset, bool drawn, int first) {
  DatasetCurveValues values;
  // A dataset that is out already is not computed. Otherwise the result of the computation has the
  // last word.
  if (drawn) drawn = DatasetCurvesAt(dataset, FluidModel, plot_.T, values);
  const TGrfWnd& chart = *program_->Charts->GrfWnd;
  for (int k = 1; k <= kDatasetCurveCount; ++k) {
    const int curve = first + k - 1;
    // The curves from kCurveZ on need RealFluid as well, which DatasetCurvesAt reports with the
    // values.
    const bool real_fluid_curve = k >= kCurveZ;
    plot_.Draw[static_cast<size_t>(curve)] =
        drawn && chart.Curves[static_cast<size_t>(curve)].Visible && (!real_fluid_curve || values.RealFluid);
    plot_.Value[static_cast<size_t>(curve)] = values.Value[static_cast<size_t>(k)];
    // In the first column Previous holds what the last plot left, so it is replaced by the present
    // value.
    if (plot_.FirstColumn) plot_.Previous[static_cast<size_t>(curve)] = plot_.Value[static_cast<size_t>(curve)];
  }
}

// Moves the state on by one column, computes both datasets at its temperature and joins each shown
// curve to its last point. Columns have to arrive in drawing order, since each segment starts
// where the column before ended.
void TAdmMainWnd::PlotColumnHandler(QImage* bitmap, double x) {
  if (!program_) return;
  TGrfWnd& chart = *program_->Charts->GrfWnd;
  // Has to come before ComputeCurves, which overwrites Value.
  plot_.Previous = plot_.Value;
  // On a logarithmic axis x is the natural logarithm of the temperature: x = 5.704 gives about 300
  // K.
  const double t = chart.Axes[0].Log ? std::exp(x) : x;
  plot_.PreviousT = plot_.FirstColumn ? t : plot_.T;
  plot_.T = t;
  // FirstColumn stays true here, so the first column above the limit still counts as the start.
  if (t <= kLowestT) return;
  ComputeCurves(plot_.Database, DatabaseDatasetDrawn(plot_.Database, t, TDynOprt().Extrapolation),
                kDatabaseCurves);
  // Without a bitmap only the database curves are computed. The correlation curves and the start
  // marks in FirstPoint stay untouched.
  if (!bitmap) {
    plot_.FirstColumn = false;
    return;
  }
  ComputeCurves(plot_.Correlation, CorrelationDatasetDrawn(plot_.Correlation, t),
                kCorrelationCurves);
  plot_.FirstColumn = false;
  for (int curve = 1; curve < static_cast<int>(plot_.Draw.size()); ++curve) {
    const size_t c = static_cast<size_t>(curve);
    QCheckBox* box = chart.CheckBox(curve);
    // isHidden tells only whether the box itself was hidden. isVisible would also be false while
    // the chart window is not shown, and no curve would be drawn then.
    const bool drawn = box && !box->isHidden() && box->isChecked() && plot_.Draw[c];
    if (drawn) {
      // Brings both blocks to the same quantity: curve 6 and curve 16 both give k = 6 and so the
      // same axis.
      const int k = (curve - 1) % 10 + 1;
      // A curve that was not drawn in the column before starts as a point.
      const double previous_t = plot_.FirstPoint[c] ? t : plot_.PreviousT;
      const double previous = plot_.FirstPoint[c] ? plot_.Value[c] : plot_.Previous[c];
      chart.UseCurvePen(curve);
      chart.DrawSegment(DatasetCurveAxis(k), chart.Curves[c].Color, previous_t, previous, t,
                        plot_.Value[c], bitmap);
    }
    // A gap ends the line: the next drawn column starts a new one instead of bridging the gap.
    plot_.FirstPoint[c] = !drawn;
  }
}

// The markers come after the last column, so they lie over the curves.
void TAdmMainWnd::AfterPlotHandler() {
  if (program_) program_->CorrelWnd->PlotDataPoints();
}

}  // namespace kelmor
