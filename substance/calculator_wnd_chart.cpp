// The chart coupling Vindral and Ridovero share: the chart's set-up around the program's
// own curves, "Source" mode with its layout, variables and points from the table, and
// what follows an update.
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
#include "common/data/settings_file.h"
#include "common/data/text_tools.h"
#include "substance/calculator_wnd.h"
#include "substance/substance_program.h"

namespace kelmor {

TGrfWnd& TCalculatorWnd::Chart() const {
  return *program_->Charts->GrfWnd;
}

TGrfVarDlg& TCalculatorWnd::Variables() const {
  return *program_->Charts->GrfVarDlg;
}

TGrfParaDlg& TCalculatorWnd::Format() const {
  return *program_->Charts->GrfParaDlg;
}

// program_ is tested first because Chart() dereferences it without a check. The check mark of
// MnuGrfSrc is the mode itself, so code that sets the mark must then run MnuGrfDefsClick(false) to
// bring menus, layout and points in line with it.
bool TCalculatorWnd::SourceMode() const {
  return program_ && Chart().MnuGrfSrc->isChecked();
}

// Entry a of the list goes to axis a of the chart, so the list may not be longer than the chart's
// axes; axes beyond its end keep what they had. The ranges are recomputed once, after the last
// axis is set.
void TCalculatorWnd::SetDefaultAxes(const std::vector<AxisDefault>& axes) {
  TGrfWnd& chart = Chart();
  for (size_t a = 0; a < axes.size(); ++a) {
    TGrfAxis& axis = chart.Axes[a];
    axis.Include = true;
    axis.Log = false;
    axis.Tiles = a == 0 ? 5 : 10;
    axis.From = axes[a].From;
    axis.To = axes[a].To;
    axis.Title = axes[a].Title;
  }
  chart.RecomputeRanges();
}

// The order matters: built-in defaults come first, then the user settings file is loaded over
// them. program_ must already exist, since nothing here tests it.
void TCalculatorWnd::ChartSetup(bool variable_definition_shown,
                                const std::vector<int>& first_curves) {
  TGrfWnd& chart = Chart();
  TGrfVarDlg& variables = Variables();
  chart.ResetAxisScales();
  // Switching automatic size off leaves the axes as they stand; switching it on fits them at once
  // and redraws.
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
  chart.MnuVarDef->setVisible(variable_definition_shown);
  chart.PopVarDef->setVisible(true);
  // Both entries start disabled because the chart starts with its computed curves; MnuGrfDefsClick
  // enables them in Source mode.
  for (QAction* item : {chart.MnuVarDef, chart.PopVarDef}) {
    item->setEnabled(false);
    connect(item, &QAction::triggered, this, [this] { MnuGrafVarsClick(true); });
  }
  for (QAction* item : {chart.MnuFollowTime, chart.FollowTimeSeparator, chart.MnuSaveNow,
                        chart.MnuSaveByExit})
    item->setVisible(false);
  chart.SettingsFileName = AplStgs().UserFile;
  // The dialog keeps the address of the grid, not a copy, so inputs_ has to stay in place as long
  // as the dialog uses it.
  variables.SourceGrid = &inputs_.SGT;
  // The table runs from T1 to T2 as typed: the curves span exactly that.
  Format().XFitsData = true;

  SetupGraphic(true);
  // A first start scales the chart to every table and shows the main curves; saved
  // settings decide from then on.
  chart.BtnGraFit->setChecked(true);
  chart.BtnGraFitClick(false);
  // A curve without a check box is skipped, so the list may name curves that offer none.
  for (int curve : first_curves)
    if (QCheckBox* box = chart.CheckBox(curve)) box->setChecked(true);
  chart.ReadCurveChecks();
  AplStgs().LoadSettingsFile(AplStgs().UserFile);
  variables.ReadGraphDefinition();
  chart.LoadGraphicSettings();
  SetupGraphic(false);
  // While the count is 0, MnuGrfDefsClick enters Source mode without confirming the variables
  // dialog, so no curves are drawn from assignments that nobody made.
  GrfAssign().GrfAssignCount = 0;
  chart.MnuStyle->setEnabled(false);
  chart.MnuStyle->setVisible(false);
}

// The chart part of a loaded file. For the user settings file only the settings name is set again;
// a document may first switch the mode and then bring its own chart sections. An absent source
// value keeps the current mode.
void TCalculatorWnd::ApplyDocumentChart(const CalculatorFile& file, std::optional<bool> source,
                                        const std::string& file_name) {
  if (!program_) return;
  TGrfWnd& chart = Chart();
  const std::string user_file = AplStgs().UserFile;
  if (file.IsDocument) {
    if (source && *source != SourceMode()) {
      // The mark is set directly, so the handler is called with false; with true it would flip the
      // mark back.
      chart.MnuGrfSrc->setChecked(*source);
      MnuGrfDefsClick(false);
    }
    if (file.HasTableWnd) {
      // The mode switch may have read other files: the document again for its sections.
      AplStgs().LoadSettingsFile(file_name);
      Variables().ReadGraphDefinition();
      if (SourceMode()) Variables().ButtonOKClick(false);
      // The document's name stands here only while its graphic settings load. The last line puts
      // the user file back, so that later chart settings do not go to the document.
      chart.SettingsFileName = file_name;
      chart.LoadGraphicSettings();
    }
  }
  chart.SettingsFileName = user_file;
}

// Runs once the table is rebuilt. With computed curves it renews titles and scales before the
// redraw; in Source mode the titles stay and the points are taken from the new table afterwards.
void TCalculatorWnd::ChartAfterUpdate(const std::string& caption, const std::string& x_title) {
  if (!program_) return;
  TGrfWnd& chart = Chart();
  chart.Caption = caption;
  Variables().EditCaption->setText(QString::fromStdString(caption));
  if (!SourceMode()) {
    // The units of the table as built, whatever a document's chart section said.
    ChartTitles();
    chart.Axes[0].Title = x_title;
    AutoFitGraphic();
  }
  chart.MnuUpdateClick(false);
  // Any row from 0 up means "fill from the whole table"; the 0 selects no particular row.
  if (SourceMode()) TableToGraphic(0);
}

// Fits the axes to the table, provided automatic size is on. Fewer than 3 rows means the header
// and at most one row of values, which spans no range.
void TCalculatorWnd::AutoFitGraphic() {
  if (!program_ || !Chart().AutoSize || inputs_.SGT.RowCount() < 3) return;
  TGrfParaDlg& format = Format();
  if (SourceMode()) {
    // The assignments of the variables dialog.
    format.SkipAutoRange = false;
    format.AutoScaleFromGrid(inputs_.SGT);
    return;
  }
  // ScalingAssignment receives the shared assignments by reference, so they are copied before and
  // restored after scaling. Without that, the user's choice for Source mode could be lost to the
  // temporary one.
  TGrfAssignTables& tables = GrfAssign();
  const TGrfAssignTables defined = tables;
  const StringGrid grid = ScalingAssignment(tables);
  format.SkipAutoRange = false;
  format.AutoScaleFromGrid(grid);
  tables = defined;
}

bool TCalculatorWnd::CurveShown(int curve) const {
  const TGrfWnd& chart = Chart();
  return chart.CheckBox(curve) && chart.Curves[curve].Visible;
}

// On a logarithmic axis the plotted position is a natural logarithm: 6.908 gives back about 1000.
// On a linear axis it is the value itself.
double TCalculatorWnd::ValueOfPlotX(double x) const {
  return Chart().Axes[0].Log ? std::exp(x) : x;
}

// Titles must hold an entry for each axis below kAxisCount. An empty title hides the axis's tab
// and leaves it out of the selector, but numbers are kept: with titles only for axes 1 and 3, the
// selector carries 0, 1 and 3.
void TCalculatorWnd::ShowUnitAxes(const UnitAxes& axes) {
  TGrfWnd& chart = Chart();
  TGrfParaDlg& format = Format();
  std::vector<std::pair<QString, int>> items = {{QStringLiteral("[all]"), 0}};
  for (int a = 1; a < kAxisCount; ++a) {
    const std::string& title = axes.Titles[static_cast<size_t>(a)];
    format.SetTabVisible(a, !title.empty());
    if (title.empty()) continue;
    chart.Axes[static_cast<size_t>(a)].Title = title;
    items.emplace_back(QString::fromStdString(title), a);
  }
  chart.SetSelectorItems(items);
}

void TCalculatorWnd::DrawSegments(const std::vector<CurveSegment>& segments, QImage* bitmap) {
  TGrfWnd& chart = Chart();
  for (const CurveSegment& segment : segments) {
    const TGrfCurveAttr& curve = chart.Curves[segment.Curve];
    // The pen is set for each segment because neighbours in the list may belong to different
    // curves.
    chart.UseCurvePen(segment.Curve);
    chart.DrawSegment(segment.Axis, curve.Color, segment.X0, segment.Y0, segment.X1, segment.Y1,
                      bitmap);
  }
}

// The column is checked here because an assignment may name one the present table lacks. The row
// is not, so the caller keeps it within the grid.
std::optional<double> TCalculatorWnd::SourceValue(int column, int row) const {
  const StringGrid& grid = inputs_.SGT;
  double value = 0;
  if (column < 0 || column >= grid.ColCount()) return std::nullopt;
  // An empty cell (a quantity a row has not) is no point at 0.
  if (!TryTextToFloat(Trim(grid.Cell(column, row)), value)) return std::nullopt;
  return value;
}

std::string TCalculatorWnd::VariableHeader0() const {
  return inputs_.SGT.Cell(0, 0);
}

// False means that the chart shows computed curves and nothing was done; true means that the
// titles now follow the table's columns.
bool TCalculatorWnd::SourceModeTitles() {
  if (!SourceMode()) return false;
  MnuGrafVarsClick(false);
  Variables().RefreshCurveNames();
  return true;
}

// Replaces the chart's points. A negative row, or computed mode, only clears them.
void TCalculatorWnd::TableToGraphic(int row) {
  if (!program_) return;
  TGrfWnd& chart = Chart();
  chart.ClearData();
  if (row >= 0 && SourceMode()) {
    const StringGrid& grid = inputs_.SGT;
    const TGrfAssignTables& tables = GrfAssign();
    // Entry 0 of the assignments is the x column, so curves use entries 1 to kEntries - 1 and the
    // count is cut to that.
    const int count = std::min(tables.GrfAssignCount, TGrfAssignTables::kEntries - 1);
    for (int r = 1; r < grid.RowCount(); ++r) {
      // Marks and change rows hold no number where T or P stands: they are no points.
      const std::optional<double> x = SourceValue(tables.GrfAssignColumn[0], r);
      if (Trim(grid.Cell(TPColumn(), r)).empty() || !x) continue;
      chart.AddValue(0, *x);
      for (int k = 1; k <= count; ++k)
        if (const std::optional<double> value =
                SourceValue(tables.GrfAssignColumn[static_cast<size_t>(k)], r))
          chart.AddValue(tables.GrfAssignCurve[static_cast<size_t>(k)], *value);
    }
  }
  chart.MnuUpdateClick(false);
}

// With toggle false the check mark already holds the wanted mode. The mark is settled first
// because SourceMode(), and through it the calls below, read it.
void TCalculatorWnd::MnuGrfDefsClick(bool toggle) {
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
    ResetColumnMap();
    WriteHeaders();
    if (GrfAssign().GrfAssignCount > 0) Variables().ButtonOKClick(false);
  } else {
    SetupGraphic(false);
    WriteHeaders();
    // Row -1 removes the points left from the table columns.
    TableToGraphic(-1);
  }
  chart.ReadCurveChecks();
  chart.MnuUpdateClick(false);
}

void TCalculatorWnd::MnuGrafVarsClick(bool show) {
  if (!program_) return;
  TGrfVarDlg& variables = Variables();
  // The choice is read before LoadColumnNames renews the names. It is restored only if it still
  // fits: index 4 in a list of 3 falls back to 1.
  const int remembered = variables.CBX->count() > 0 ? variables.CBX->currentIndex() : 1;
  StringGrid& grid = inputs_.SGT;
  const std::string header = grid.Cell(0, 0);
  // The variable's header stands in the cell only while the dialog reads the names; the table's
  // own text is put back at once.
  grid.SetCell(0, 0, VariableHeader0());
  variables.LoadColumnNames();
  grid.SetCell(0, 0, header);
  if (variables.CBX->count() > 1) {
    variables.CBX->setCurrentIndex(
        remembered >= 0 && remembered < variables.CBX->count() ? remembered : 1);
    variables.CBY->setCurrentIndex(1);
  }
  if (show) {
    variables.show();
    variables.raise();
  }
}

// Runs on a switch to either mode; for computed curves SetupGraphic(false) follows it. Curve 0 is
// hidden because it carries the x values.
void TCalculatorWnd::SourceLayout() {
  TGrfWnd& chart = Chart();
  chart.HideCurve(0);
  for (int a = 2; a <= 8; ++a) chart.AxisBox(a)->hide();
  chart.ArrangeAxisBoxes(1, false);
  MnuColMove->setChecked(false);
  // Clearing the mark does not itself run the handler here, so it is called to apply the cleared
  // state before the item is disabled.
  MnuColMoveClick();
  MnuColMove->setEnabled(false);
}

}  // namespace kelmor
