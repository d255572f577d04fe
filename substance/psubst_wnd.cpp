/*
 * Joins the window's widgets to PureSubstanceTable, which holds the inputs and does the
 * calculation. A command takes the widgets over into Table, lets it work and copies the resulting
 * texts back to captions, status panels and history. Setup connects the table's callbacks to the
 * chart before it reads the user settings, so later updates reach the chart by themselves. Frame
 * and chart exist for this window only once a program is bound, which is why several methods test
 * program_ first. Documents pass through the same Table, by way of VindralDocument and
 * ReadVindralDocument.
 */
#include "substance/psubst_wnd.h"

#include <QAction>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QResizeEvent>
#include <QStatusBar>

#include "common/chart/grf_var_dlg.h"
#include "common/chart/grf_wnd.h"
#include "common/data/behaviour_of_system.h"
#include "common/data/text_tools.h"
#include "common/data/grid_clipboard.h"
#include "common/data/grid_operations.h"
#include "common/data/real_gas_models.h"
#include "common/ui/grid_view.h"
#include "common/ui/menu_items.h"
#include "common/ui/program_shell.h"
#include "common/ui/system_clipboard.h"
#include "common/ui/user_dialogs.h"
#include "common/ui/wait_cursor.h"
#include "substance/core/table_export.h"
#include "substance/core/vindral_document.h"
#include "substance/substance_program.h"

namespace kelmor {

namespace {

QString Q(const std::string& text) {
  return QString::fromStdString(text);
}

// Drops spaces only, so "Carbon dioxide" becomes "Carbondioxide"; tabs and other characters stay.
std::string WithoutBlanks(const std::string& text) {
  std::string compact;
  for (char c : text)
    if (c != ' ') compact += c;
  return compact;
}

CalculatorDocumentKind VindralKind() {
  CalculatorDocumentKind kind;
  kind.Caption = QStringLiteral("Pure Substance");
  kind.SaveFilter = QStringLiteral("Substance (*.sub)|*.sub|  All Files (*)|*.*");
  kind.OpenFilter = kind.SaveFilter;
  kind.OpenTitle = QStringLiteral("Open Substance");
  kind.MissingCaption = kind.OpenTitle;
  kind.Extension = kVindralExtension;
  kind.Fallback = "Substance";
  kind.MissingId = 1908;
  return kind;
}

}  // namespace

// Table is a member of this class and is not constructed yet while the base constructor runs, so
// the base may bind the reference there but must not read through it.
TPSubstWnd::TPSubstWnd(QWidget* parent) : TCalculatorWnd(Table, VindralKind(), parent) {
  setObjectName(QStringLiteral("PSubstWnd"));
  setWindowTitle(QStringLiteral("Table"));
  BuildToolBar();
  BuildInputPanel();
  BuildStatusBar();
  MainBox->setObjectName(QStringLiteral("CbxSubst"));
  MainBox->setEditText(Q(Table.CbxSubst));
  BuildMenus();
  Table.ErrorCode = peNone;
  ShowInputs();
  connect(SGTView, &GridView::ColumnMoved, this, [this](int, int) { SGTColumnMoved(); });
  // Remembers the cell where PopPasteClick starts.
  connect(SGTView, &GridView::CellSelected, this, [this](int col, int row) {
    PasteCol = col;
    PasteRow = row;
  });
}

TPSubstWnd::~TPSubstWnd() = default;

void TPSubstWnd::BuildMenus() {
  BuildCommonMenus();
  MnuBatchCalculation =
      NewCheck(this, "MnuBatchCalculation", QStringLiteral("Batch Calculation"), false);
  connect(MnuBatchCalculation, &QAction::triggered, this,
          [this] { MnuBatchCalculationClick(false); });
  MenuTable->insertAction(MnuSave, MnuBatchCalculation);
  QMenu* volume = MenuSystem->addMenu(QStringLiteral("Volume"));
  MnuVol = NewCheck(this, "MnuVol", QStringLiteral("V"), true);
  MnuDens = NewCheck(this, "MnuDens", QStringLiteral("1/V"), false);
  connect(MnuVol, &QAction::triggered, this, [this] { MnuVolClick(0); });
  connect(MnuDens, &QAction::triggered, this, [this] { MnuVolClick(1); });
  volume->addAction(MnuVol);
  volume->addAction(MnuDens);

  PopupSG->addAction(PopCopy);
  PopupSG->addAction(PopSelectAll);
  PopPasteSeparator = PopupSG->addSeparator();
  PopPaste = PopupSG->addAction(QStringLiteral("Paste"));
  PopPaste->setObjectName(QStringLiteral("PopPaste"));
  connect(PopPaste, &QAction::triggered, this, [this] { PopPasteClick(); });
  PopClearTable = PopupSG->addAction(QStringLiteral("Clear Table"));
  PopClearTable->setObjectName(QStringLiteral("PopClearTable"));
  connect(PopClearTable, &QAction::triggered, this, [this] { PopClearTableClick(); });
  // Paste and its separator stay hidden until batch mode is switched on.
  PopPasteSeparator->setVisible(false);
  PopPaste->setVisible(false);
}

// ---------------------------------------------------------------- set-up

void TPSubstWnd::Setup(SubstanceProgram& program, const QStringList& arguments) {
  program.Shared->InfoDlg->setWindowTitle(QStringLiteral("About Pure Substance"));
  program.Shared->AplMsgWnd->setWindowTitle(QStringLiteral("Pure Substance - Messages"));
  program.SubstSelDlg->OnSubstanceAccepted = [this] { ButtonUpdateClick(); };
  program.MdiMainWnd->setWindowTitle(QStringLiteral("Pure Substance"));
  BindProgram(program, true);
  program.TablOprtWnd->OnTableChanged = [this](int row) { TableToGraphic(row); };
  Table.EnableCurveBoxes = [this](int first, int last, int index) {
    EnableCurveBoxes(first, last, index);
  };
  Table.OnTableBuilt = [this] {
    ChartAfterUpdate(Table.ChartCaption,
                     Table.ModeItem(Table.PressureTable() ? psTemperatureTable : psPressureTable));
  };
  Table.OnErrorFinished = [this] {
    Chart().Caption = Table.ChartCaption;
    Chart().MnuUpdateClick(false);
  };
  Table.ChartTitles = [this] { ChartTitles(); };

  // The user settings take the same path as a document. When the file does not load, the table
  // keeps its initial values and set-up goes on.
  ReadDocument(AplStgs().UserFile);
  // Cp, H, S and G of every phase on a first start.
  ChartSetup(true, {1, 2, 3, 4, 11, 12, 13, 14, 21, 22, 23, 24});
  // Repeated here because the reader skips its own mode switch when the file is missing or has no
  // table section.
  Table.CbxTPChange(false);
  WriteHeaders();
  ShowInputs();
  Chart().FormResize();

  // Comes last so that a document named in the arguments is applied on top of the user settings.
  FinishSetup(arguments, 196);
}

// ---------------------------------------------------------------- the table

void TPSubstWnd::ButtonUpdateClick() {
  // The calculation works from Table's fields, so typed inputs and the substance name have to be
  // taken over before it starts.
  ReadWidgets();
  Table.CbxSubst = MainBox->currentText().toStdString();
  {
    // The inner block ends the wait cursor's life right after the calculation, before the results
    // are shown.
    const WaitCursor wait;
    Table.ButtonUpdateClick();
  }
  ShowTableTexts();
  WidenTableColumns();
}

void TPSubstWnd::ShowTableTexts() {
  setWindowTitle(Q(OneLineForDisplay(Table.WindowCaption)));
  for (size_t i = 0; i < StatusPanels.size(); ++i) StatusPanels[i]->setText(Q(Table.WindowStatus[i]));
  if (program_) {
    TMdiMainWnd& frame = *program_->MdiMainWnd;
    frame.setWindowTitle(Q(OneLineForDisplay(Table.FrameCaption)));
    // Only panels 0 and 2 of the frame are filled from the table; panel 1 is left alone.
    frame.StatusPanel(0)->setText(Q(Table.FrameStatus[0]));
    frame.StatusPanel(2)->setText(Q(Table.FrameStatus[2]));
  }
  // An empty title keeps the application title that is already set.
  if (!Table.ApplicationTitle.empty()) SetApplicationTitle(Q(Table.ApplicationTitle));
  ShowHistory();
}

void TPSubstWnd::WriteHeaders() {
  Table.WriteHeaders();
}

void TPSubstWnd::CbxTPChange(bool sender) {
  Table.CbxTPChange(sender);
}

void TPSubstWnd::TemperatureChanged(bool celsius_before) {
  // The table and the chart axis both need the unit that held before the change. The edits and
  // headers are refreshed only afterwards, from the converted state.
  Table.TemperatureUnitChanged(celsius_before);
  ShiftChartTemperatureAxis(celsius_before);
  Table.CbxTPChange(false);
  WriteHeaders();
}

void TPSubstWnd::ShowOwnInputs() {
  MnuVol->setChecked(!Table.MnuDens);
  MnuDens->setChecked(Table.MnuDens);
}

void TPSubstWnd::MnuVolClick(int tag) {
  ReadWidgets();
  Table.MnuDens = tag == 1;
  // Qt toggles just the clicked item, so both marks are set from the flag; clicking V while it is
  // on would otherwise leave neither checked.
  ShowOwnInputs();
  WriteHeaders();
  // Recalculates only if the table stands without an error; after an error just the headers
  // change.
  if (Table.ErrorCode == peNone) ButtonUpdateClick();
}

void TPSubstWnd::MnuBatchCalculationClick(bool with_sender) {
  // A click on the item has already flipped its mark and arrives here with false; a call from code
  // passes true and has the mark flipped here.
  if (with_sender) MnuBatchCalculation->setChecked(!MnuBatchCalculation->isChecked());
  const bool on = MnuBatchCalculation->isChecked();
  GridOptions options = SGTView->Options();
  options.Editing = on;
  SGTView->SetOptions(options);
  if (program_) {
    TGrfWnd& chart = Chart();
    if (on && SourceMode()) {
      // Source mode is left before its item is disabled below, or the user could not switch it off
      // during batch work. Setting the mark from code emits no triggered signal, so the handler is
      // called directly.
      chart.MnuGrfSrc->setChecked(false);
      MnuGrfDefsClick(false);
    }
    chart.MnuGrfSrc->setEnabled(!on);
    if (on) chart.MnuVarDef->setEnabled(false);
    // False keeps the present colours and axis settings instead of bringing back the defaults.
    if (!on) SetupGraphic(false);
  }
  Table.SetBatchMode(on);
  PopPasteSeparator->setVisible(on);
  PopPaste->setVisible(on);
}

void TPSubstWnd::PopPasteClick() {
  const std::optional<std::string> text = ClipboardText();
  if (!text) return;
  StringGrid& grid = Table.SGT;
  // The remembered column may lie outside the grid by now, so it is held within the existing
  // columns. The row below starts at 1 at least, because row 0 holds the headers.
  const int col = std::clamp(PasteCol, 0, grid.ColCount() - 1);
  int row = std::max(PasteRow, 1);
  GridUpdate update(grid);
  size_t start = 0;
  // Takes one line per round. From row 3, "300\r\n350" puts 300 into row 3 and 350 into row 4. A
  // line break at the very end adds no row, but an empty line in between uses one up.
  while (start < text->size()) {
    size_t end = text->find('\n', start);
    if (end == std::string::npos) end = text->size();
    std::string line = text->substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // The grid grows row by row when the clipboard holds more lines than there are rows left.
    if (row >= grid.RowCount()) grid.SetRowCount(row + 1);
    SetRowFromLine(col, row++, line, grid);
    start = end + 1;
  }
}

void TPSubstWnd::PastedByShiftInsert() {
  TableToGraphic(0);
}

void TPSubstWnd::ResetColumnMap() {
  // Restores the plain order, in which quantity q stands in column q; moving a column changes the
  // map.
  for (int q = 0; q < kPSubstColumnCount; ++q) Table.ColumnMap[q] = q;
}

int TPSubstWnd::TPColumn() const {
  return Table.ColumnMap[pqTP];
}

void TPSubstWnd::DeleteHistoryKey() {
  if (!Dialogs().Ask(this, QStringLiteral("Pure Substance"),
                     QStringLiteral("Delete Substance History ?"), false))
    return;
  Table.History.clear();
  ShowHistory();
}

void TPSubstWnd::SGTColumnMoved() {
  Table.MapColumnsFromHeaders();
}

bool TPSubstWnd::eventFilter(QObject* watched, QEvent* event) {
  // An editable combo box passes its typing to an inner line edit, so both are watched. Returning
  // true keeps the line edit from also acting on Ctrl+Delete. The modifiers must match exactly, so
  // Ctrl+Shift+Delete passes through.
  if (event->type() == QEvent::KeyPress &&
      (watched == MainBox || watched == MainBox->lineEdit())) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Delete && key->modifiers() == Qt::ControlModifier) {
      DeleteHistoryKey();
      return true;
    }
  }
  return TCalculatorWnd::eventFilter(watched, event);
}

// ---------------------------------------------------------------- copy, export, files

std::vector<std::string> TPSubstWnd::HeadingLine(int line) const {
  const std::string model(FluidModelText(FluidModel));
  // Taken from the status panel, so the heading names the mass text shown with the results, even
  // if the unit was changed since.
  const std::string mass = StatusPanels[1]->text().toStdString();
  switch (line) {
    case 0:
      return {WithoutBlanks(Table.CbxSubst), mass, model};
    case 1:
      return {Table.CbxTPText() + ": ", Table.ETP};
    case 2:
      return {Table.CbxSubst, mass, model};
    default:
      return {Table.CbxTPText(), Table.ETP};
  }
}

std::string TPSubstWnd::ExportSheet() const {
  return ExportSheetName(Table.CbxSubst, "Substance");
}

std::string TPSubstWnd::DocumentNameText() const {
  return Table.CbxSubst;
}

CalculatorDocument TPSubstWnd::CurrentDocument() {
  // Takes over what is typed at this moment, so a document can hold inputs that have not been
  // calculated yet.
  ReadWidgets();
  Table.CbxSubst = MainBox->currentText().toStdString();
  std::vector<std::string> graph_lines;
  if (program_) Variables().WriteGraphDefinition(graph_lines);
  return VindralDocument(Table, View(), std::move(graph_lines));
}

bool TPSubstWnd::WriteDocument(const std::string& file_name) {
  return WriteCalculatorDocument(AplStgs(), file_name, CurrentDocument(), OpenedFor(file_name));
}

void TPSubstWnd::ReadDocument(const std::string& file_name) {
  // The reader works on a copy of the view, which is applied only if the file has a table section.
  // Table, in contrast, is changed directly.
  CalculatorView view = View();
  const VindralFileRead read = ReadVindralDocument(AplStgs(), file_name, Table, view);
  if (!read.File.Loaded) return;
  // Copied at once, because the settings object is shared and the steps below may use it again.
  std::vector<std::string> file_lines = read.File.IsDocument ? AplStgs().Lines : std::vector<std::string>{};
  if (read.File.HasTableWnd) {
    ApplyView(view);
    ShowHistory();
    MainBox->setEditText(Q(Table.CbxSubst));
  }
  ShowInputs();
  ApplyDocumentChart(read.File, read.Source, file_name);
  // Only a document is recorded as opened; reading the user settings must not make that file the
  // current document.
  if (read.File.IsDocument) TookDocument(file_name, std::move(file_lines));
}

}  // namespace kelmor
