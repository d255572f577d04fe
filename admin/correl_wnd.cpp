/*
 * Shows the measured data and the fitted dataset side by side and turns the user's commands into
 * calls on the Data object, which owns both tables. The usual path of a command is to take the
 * grid's current cell into Data, ask if something would be lost, change Data and then refresh the
 * grid and the chart. The two grid views show Data's tables directly, so they need a repaint but
 * no copying. The chart and the reaction window are linked from outside, and most steps that use
 * the chart test its pointer first.
 */
#include "admin/correl_wnd.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QSplitter>
#include <QVBoxLayout>

#include "admin/correlation/cp_forms.h"
#include "admin/window_commands.h"
#include "admin/database/dataset_fields.h"
#include "admin/kft_wnd.h"
#include "common/chart/grf_para_dlg.h"
#include "common/chart/grf_wnd.h"
#include "common/chart/core/chart_assignment.h"
#include "common/data/behaviour_of_system.h"
#include "common/data/message_log.h"
#include "common/data/text_tools.h"
#include "common/ui/apl_msg_wnd.h"
#include "common/ui/grid_view.h"
#include "common/ui/show_in_front.h"
#include "common/ui/system_clipboard.h"
#include "common/ui/unit_cnv_dlg.h"
#include "common/ui/user_dialogs.h"

namespace kelmor {

namespace {

// The least width that resizeEvent gives a column, so that a column drawn shut can still be
// grasped.
constexpr int kMinColumnWidth = 8;  // [px]
constexpr int kMarkColumnWidth = 16;

// The curve of the data table's column 2 to 5 (Cp, H, S, G) on the chart.
constexpr int kDataCurve = 21;

}  // namespace

// The grids and their panels come first, since the tool bars are placed into the panels. The
// dialogs are held as replaceable functions, so a caller can answer them without a box on the
// screen.
TCorrelWnd::TCorrelWnd(QWidget* parent) : QMainWindow(parent), AskSave(AskSaveBox) {
  setObjectName(QStringLiteral("CorrelWnd"));
  ExecDialog = [](QDialog& dialog) { return dialog.exec(); };
  CorrHistory.HistorySection = "CorrHistory";
  CorrHistory.ReopenMenu = [this](const std::vector<std::string>& paths) {
    RefreshHistoryPopup(paths);
  };

  auto* splitter = new QSplitter(Qt::Horizontal, this);
  splitter->setObjectName(QStringLiteral("Splitter"));
  // The view refers to the table inside Data. A change made in code is visible only after a
  // repaint, which is why the commands below update the viewport.
  SGCDataView = new GridView(Data.SGCData, splitter);
  SGCDataView->setObjectName(QStringLiteral("SGCData"));
  GridOptions data_options;
  data_options.Editing = true;
  SGCDataView->SetOptions(data_options);
  SGCDataSetView = new GridView(Data.SGCDataSet, splitter);
  SGCDataSetView->setObjectName(QStringLiteral("SGCDataSet"));
  GridOptions dataset_options;
  dataset_options.FixedCols = 1;
  dataset_options.Editing = true;
  SGCDataSetView->SetOptions(dataset_options);
  QWidget* data_panel = ContentPanel(splitter, SGCDataView);
  data_panel->setObjectName(QStringLiteral("GbxData"));
  QWidget* dataset_panel = ContentPanel(splitter, SGCDataSetView);
  dataset_panel->setObjectName(QStringLiteral("GbxDataset"));
  splitter->addWidget(data_panel);
  splitter->addWidget(dataset_panel);
  splitter->setStretchFactor(0, 3);
  splitter->setStretchFactor(1, 2);
  setCentralWidget(splitter);

  BuildCommands();
  BuildMenus();
  BuildToolBars(data_panel, dataset_panel);
  BuildPopup();
  BuildStatusBar();

  SGCDataView->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(SGCDataView, &QWidget::customContextMenuRequested, this,
          [this] { PopupSGC->popup(QCursor::pos()); });
  connect(SGCDataView, &GridView::CellSelected, this, &TCorrelWnd::SGCDataSelectCell);
  // The two selection handlers differ: the data grid's stores the current cell in Data, the
  // dataset grid's only shows hints and sets EmpiricalMode.
  connect(SGCDataSetView, &GridView::CellSelected, this, &TCorrelWnd::SGCDataSetSelectCell);
  // A typed value makes the data differ from the document.
  connect(SGCDataView, &GridView::CellEdited, this, [this] { Data.Changed = true; });
  connect(SGCDataSetView, &GridView::CellEdited, this, [this] { Data.Changed = true; });
  // Lets eventFilter see the grid's keys before the grid does.
  SGCDataView->installEventFilter(this);

  // The width belongs to the table; ApplyLayout then carries it to the view.
  Data.SGCData.SetColWidth(0, kMarkColumnWidth);
  SGCDataView->ApplyLayout();
  ShowCaption();
}

TCorrelWnd::~TCorrelWnd() = default;

void TCorrelWnd::ShowCaption() {
  setWindowTitle(Data.FileName.empty()
                     ? QStringLiteral("Correlation")
                     : QStringLiteral("Correlation [") + QString::fromStdString(Data.FileName) + "]");
}

// To be called after Data was replaced as a whole, for instance by a loaded document. It brings
// the fit bar, both grids and the caption in line with it.
void TCorrelWnd::ShowData() {
  ShowFitBar();
  SGCDataView->ApplyLayout();
  SGCDataSetView->ApplyLayout();
  SGCDataView->viewport()->update();
  SGCDataSetView->viewport()->update();
  ShowCaption();
}

void TCorrelWnd::SetPanel(int index, const QString& text) {
  panels_[static_cast<size_t>(index)]->setText(text);
}

// The counterpart of ShowFitBar. The check boxes don't write to the parameters in this code when
// clicked, so they have to be read before a fit.
void TCorrelWnd::ReadFitBar() {
  CorrelationParameters& p = Data.Parameters;
  p.UseCp = CBCp->isChecked();
  p.UseH = CBH->isChecked();
  p.UseS = CBS->isChecked();
  p.UseG = CBG->isChecked();
  p.Form = CBoxCp->currentIndex();
}

void TCorrelWnd::ShowFitBar() {
  const CorrelationParameters& p = Data.Parameters;
  CBCp->setChecked(p.UseCp);
  CBH->setChecked(p.UseH);
  CBS->setChecked(p.UseS);
  CBG->setChecked(p.UseG);
  CBoxCp->setCurrentIndex(p.Form);
}

// Row 0 holds the headers, so the row is at least 1; with no selection, a CurRow of -1 gives row 1
// and a CurCol of -1 gives column 0. Commands that act on the current cell call this first.
void TCorrelWnd::TakeCurrentCell() {
  Data.CurrentRow = std::max(1, SGCDataView->CurRow);
  Data.CurrentColumn = std::max(0, SGCDataView->CurCol);
}

void TCorrelWnd::AfterTableChange() {
  SGCDataView->ApplyLayout();
  RedrawChart();
}

// Reads the fit bar, runs the fit and shows the number of equations it used. The X axis moves only
// after a successful fit, but the chart is redrawn in either case.
void TCorrelWnd::BtnCorrelationClick() {
  ReadFitBar();
  const HeatCapacityFitResult result = Data.Correlate();
  SetPanel(0, QStringLiteral("mp:%1").arg(result.Equations));
  SGCDataSetView->viewport()->update();
  // The fitted curve is drawn over the temperatures it was fitted to.
  if (result.Done && GrfWnd && GrfWnd->GrfParaDlg)
    GrfWnd->GrfParaDlg->FitXToData(result.TMax, result.TMin);
  RedrawChart();
}

// Without a chart this does nothing, so the commands can call it without a test.
void TCorrelWnd::RedrawChart() {
  if (GrfWnd) GrfWnd->MnuUpdateClick(false);
}

void TCorrelWnd::BtnCopyClick() {
  CopyRangeToClipboard(Data.SGCData, SGCDataView->Selection());
}

void TCorrelWnd::BtnPasteClick() {
  TakeCurrentCell();
  GridClipboard buffer;
  // A clipboard that can't be read leads to a cleared buffer, and Paste still runs with it.
  // BtnPasteDSClick stops in that case instead.
  if (!ClipboardToBuffer(this, buffer)) buffer.BufferClear();
  Data.Paste(buffer);
  AfterTableChange();
}

void TCorrelWnd::MnuAddClick() {
  TakeCurrentCell();
  if (Data.AddRow()) AfterTableChange();
}

void TCorrelWnd::PopDeleteRowClick() {
  // The cell is taken before the question, so the row that gets deleted is the one current when
  // the command was given.
  TakeCurrentCell();
  if (!Dialogs().Ask(this, QStringLiteral("Correlation Table"), QStringLiteral("Delete Row ?"),
                     false))
    return;
  Data.DeleteCurrentRow();
  AfterTableChange();
}

// The tag goes through to Data unchanged, and the view is refreshed only if Data reports a change.
void TCorrelWnd::BtnAddDelRowClick(int tag) {
  if (Data.AddOrDeleteRow(tag)) AfterTableChange();
}

void TCorrelWnd::BtnClearClick(int tag) {
  TakeCurrentCell();
  QString question;
  // The tag chooses the extent: 0 clears the current column, 1 the current row and any other value
  // the whole table. The question names the same extent that Data.Clear gets afterwards.
  switch (tag) {
    case 0:
      question = QString::fromStdString(Data.SGCData.Cell(Data.CurrentColumn, 0)) +
                 QStringLiteral(": Clear Column-Data ? ");
      break;
    case 1:
      question = QStringLiteral("Row: %1, Clear Row-Data ?").arg(Data.CurrentRow);
      break;
    default:
      question = QStringLiteral("Clear Table?");
      break;
  }
  if (!Dialogs().Ask(this, QStringLiteral("Correlation Data"), question, false)) return;
  Data.Clear(tag);
  AfterTableChange();
}

// The current data cell goes in and the result appears in the dataset grid, so that grid alone is
// repainted.
void TCorrelWnd::MnuRefClick() {
  TakeCurrentCell();
  Data.TakeReference();
  SGCDataSetView->viewport()->update();
}

void TCorrelWnd::MnuSortClick() {
  TakeCurrentCell();
  Data.SortByCurrentColumn();
  AfterTableChange();
}

void TCorrelWnd::PopMnuConversClick() {
  TakeCurrentCell();
  // The quantity is known by the first letter of the column header: " Cp" is trimmed and gives
  // 'C'. A blank header has no first letter, hence the error message and the early end.
  const std::string header = Trim(Data.SGCData.Cell(Data.CurrentColumn, 0));
  if (header.empty()) {
    AplMsg().AddMessage(mlError, 284, "dimension undefined in the table");
    return;
  }
  if (!UnitCnvDlg) return;
  TUnitCnvDlg& dialog = *UnitCnvDlg;
  // Set before Prepare, so that the dialog is prepared with Celsius already ruled out as the
  // target.
  dialog.Conversion().CelsiusTarget = false;
  dialog.Prepare(header.front(),
                 QString::fromStdString(Data.SGCData.Cell(Data.CurrentColumn, Data.CurrentRow)));
  ExecDialog(dialog);
  // Closing the dialog without a conversion leaves the cell as it was.
  if (!dialog.Conversion().UnitConversionDone) return;
  Data.SetCellByUser(Data.CurrentColumn, Data.CurrentRow,
                     FloatToText8(dialog.Conversion().Value));
  AfterTableChange();
}

void TCorrelWnd::MnuSelAllClick() {
  SGCDataView->SelectAllCells();
}

void TCorrelWnd::MnuFixColClick() {
  // Starts from the present options, so that only the fixed column and the moving of rows change.
  // Both follow the same menu entry.
  GridOptions options = SGCDataView->Options();
  options.FixedCols = MnuFixCol->isChecked() ? 1 : 0;
  options.RowMoving = MnuFixCol->isChecked();
  SGCDataView->SetOptions(options);
}

void TCorrelWnd::BtnCopyDSClick() {
  // Copies column 1 from row 1 to the last row and leaves out the field names in column 0: a grid
  // of 40 rows gives rows 1 to 39.
  CopyRangeToClipboard(Data.SGCDataSet, {1, 1, 1, Data.SGCDataSet.RowCount() - 1});
}

void TCorrelWnd::BtnPasteDSClick() {
  GridClipboard buffer;
  if (!ClipboardToBuffer(this, buffer)) return;
  Data.PasteDataset(buffer);
  SGCDataSetView->viewport()->update();
  RedrawChart();
}

void TCorrelWnd::BtnClearDSClick() {
  if (!Dialogs().Ask(this, QStringLiteral("Correlation Dataset "), QStringLiteral("Clear Dataset ?"),
                     false))
    return;
  Data.ClearDataset();
  SGCDataSetView->viewport()->update();
  RedrawChart();
}

void TCorrelWnd::BtnTransDSClick() {
  // Data asks its questions through the function passed in and so needs no knowledge of windows.
  // Any result other than Done ends the command without a refresh.
  const auto result = Data.TransferDataset(CbxAll->isChecked(), [this](const std::string& text) {
    return Dialogs().Ask(this, QStringLiteral("Kelmor Database"), QString::fromStdString(text),
                         false);
  });
  if (result != CorrelationData::TransferResult::Done) return;
  SGCDataSetView->ApplyLayout();
  RedrawChart();
}

void TCorrelWnd::BtnRidoveroClick() {
  ShowInFront(KftWnd);
}

void TCorrelWnd::BtnMsgClick() {
  ShowInFront(AplMsgWnd);
}

void TCorrelWnd::BtnUpdateGrfClick() {
  // The range is checked before the redraw, so that a message about it belongs to the plot that
  // follows.
  CheckChartRange(Data.SGCDataSet);
  RedrawChart();
}

// Scales the axes to the measured points. It builds a column assignment for the data table, lets
// the format dialog scale from it with the boxes of axes 1 to 6 ticked, and then puts the boxes
// back.
void TCorrelWnd::BtnGrfFitClick() {
  if (!GrfWnd || !GrfWnd->GrfParaDlg) return;
  TGrfWnd& chart = *GrfWnd;
  TGrfParaDlg& format = *chart.GrfParaDlg;
  // The database window's auto size follows the chart's button through the hook.
  if (chart.BtnGraFit) chart.BtnGraFit->setChecked(false);
  chart.BtnGraFitClick(true);
  struct Saved {
    bool checked, visible;
  };
  // Indexed by the axis number, so entry 0 stays unused and seven entries serve axes 1 to 6.
  std::array<Saved, 7> saved{};
  for (int axis = 1; axis <= 6; ++axis) {
    QCheckBox* box = format.Controls(axis).CBas;
    saved[static_cast<size_t>(axis)] = {box->isChecked(), box->isVisible()};
    box->setChecked(true);
    box->setVisible(true);
  }
  // A reference to tables that live outside this method. They are reset as a whole, so no
  // assignment of an earlier plot takes part in the scaling.
  TGrfAssignTables& assign = GrfAssign();
  assign = TGrfAssignTables();
  assign.SetXColumn(kDataT);
  assign.SetColumnAxis(kDataT, 0);
  assign.GrfAssignCount = 4;
  // Column, curve and axis run in step: k = 1 joins the first column after the temperature to
  // curve 21 and axis 1, k = 4 the fourth to curve 24 and axis 4.
  for (int k = 1; k <= 4; ++k) {
    assign.GrfAssignColumn[static_cast<size_t>(k)] = kDataT + k;
    assign.GrfAssignCurve[static_cast<size_t>(k)] = kDataCurve + k - 1;
    assign.SetColumnAxis(kDataT + k, k);
  }
  // Has to run while all six boxes are ticked, so before the loop that restores them.
  format.AutoScaleFromGrid(Data.SGCData);
  // The X axis spans the data's temperatures, whatever its own auto-size box says.
  if (format.Extremes[0].Found) format.FitXToData(format.Extremes[0].Max, format.Extremes[0].Min);
  for (int axis = 1; axis <= 6; ++axis) {
    QCheckBox* box = format.Controls(axis).CBas;
    box->setChecked(saved[static_cast<size_t>(axis)].checked);
    box->setVisible(saved[static_cast<size_t>(axis)].visible);
  }
  RedrawChart();
}

// Keeps the current cell in Data up to date for methods that don't call TakeCurrentCell, such as
// BtnAddDelRowClick.
void TCorrelWnd::SGCDataSelectCell(int col, int row) {
  Data.CurrentRow = row;
  Data.CurrentColumn = col;
  SetPanel(0, QString::fromStdString(Data.SGCData.Cell(col, 0)));
  SetPanel(1, QString::fromStdString(Data.RowNote(col, row)));
  SetPanel(2, QString::fromStdString(CorrelationData::ColumnHint(col)));
}

void TCorrelWnd::SGCDataSetSelectCell(int, int row) {
  const std::string ref = Data.SGCDataSet.Cell(1, dfRef);
  // Derived again from the reference field at each selection, and done before the hint below,
  // which depends on it.
  EmpiricalMode = IsEmpiricalRef(ref);
  std::string references;
  if (row == dfRef) {
    // The reference texts as the behaviour finds them for dataset 0.
    KelmorDatabase& database = Database();
    auto& refs = database.DatabaseColumns[dfRef];
    // The reference is written to entry 0 because ReferenceText works by dataset number. With no
    // entries there is nowhere to put it, and the hint goes without reference texts.
    if (!refs.empty()) {
      refs[0] = ref;
      references = TDynOprt().ReferenceText(0);
    }
  }
  SetPanel(2, QString::fromStdString(DatasetFieldHint(row, EmpiricalMode, references)));
  SetPanel(1, QString::fromStdString(DatasetFieldNote(row, Data.SGCDataSet.Cell(1, row))));
  SetPanel(0, QString::number(row));
}

void TCorrelWnd::CBoxCpChange(int index) {
  // Only the form is stored at once; the choice of quantities waits for ReadFitBar.
  Data.Parameters.Form = index;
  SetPanel(2, QString::fromStdString(CpFormText(index)));
}

// Called by the main window after the curves are drawn. It reads the table anew at each plot, so
// typed values show up without a further step.
void TCorrelWnd::PlotDataPoints() {
  if (!GrfWnd) return;
  TGrfWnd& chart = *GrfWnd;
  const StringGrid& data = Data.SGCData;
  for (int row = 1; row < data.RowCount(); ++row) {
    double t = 0;
    // A row without a readable temperature has no place on the X axis and is skipped whole, while
    // an unreadable value drops just its own point.
    if (!TryTextToFloat(Trim(data.Cell(kDataT, row)), t)) continue;
    for (int k = 0; k < 4; ++k) {
      const int curve = kDataCurve + k;
      double value = 0;
      if (!chart.Curves[curve].Visible ||
          !TryTextToFloat(Trim(data.Cell(kDataCp + k, row)), value))
        continue;
      chart.UseCurvePen(curve);
      // Axis and curve come from the same k: for H, k = 1 gives axis 2 and curve 22.
      chart.DrawPoint(k + 1, chart.Curves[curve].Color, t, value);
    }
  }
  // The reaction results are drawn last and lie over the data points.
  if (KftWnd) KftWnd->PlotResultPoints(chart);
}

bool TCorrelWnd::eventFilter(QObject* watched, QEvent* event) {
  // The type is tested before the cast, because only a key event may be treated as a QKeyEvent.
  if (watched == SGCDataView && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->matches(QKeySequence::Paste)) {
    BtnPasteClick();
    // Returning true ends the handling here, so the grid doesn't get the key as well and paste a
    // second time.
    return true;
  }
  return QMainWindow::eventFilter(watched, event);
}

// Hides the surrounding frame where there is one; hiding the content alone would leave an empty
// frame in the area.
void TCorrelWnd::closeEvent(QCloseEvent* event) {
  // The window lives until the program ends; closing only hides it.
  event->ignore();
  (parentWidget() ? parentWidget() : static_cast<QWidget*>(this))->hide();
}

void TCorrelWnd::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  // The first two panels follow the window's width: at 800 px they get 80 and 100 px. They are
  // made in the constructor, before the window can be shown and resized.
  panels_[0]->setFixedWidth(width() / 10);
  panels_[1]->setFixedWidth(width() / 8);
  for (int c = 0; c < Data.SGCData.ColCount(); ++c)
    if (Data.SGCData.ColWidth(c) < kMinColumnWidth) Data.SGCData.SetColWidth(c, kMinColumnWidth);
}

}  // namespace kelmor
