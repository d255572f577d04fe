/*
 * Ties the widgets of the reaction window to Table, which does the calculating. An update copies
 * the widget contents into Table, lets it work, and copies the resulting texts back through
 * ShowTableTexts and ShowInputs. The constructor builds what needs no program; Setup then binds
 * the program, installs the table's callbacks and reads the user settings. Documents use the same
 * state: CurrentDocument gathers Table, view and graph definition, and ReadDocument fills them
 * before it refreshes the widgets and the chart.
 */
#include "substance/react_wnd.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>

#include "common/chart/grf_var_dlg.h"
#include "common/chart/grf_wnd.h"
#include "common/data/behaviour_of_system.h"
#include "common/data/real_gas_models.h"
#include "common/data/text_tools.h"
#include "common/ui/grid_view.h"
#include "common/ui/menu_items.h"
#include "common/ui/program_shell.h"
#include "common/ui/wait_cursor.h"
#include "substance/core/ridovero_document.h"
#include "substance/core/table_export.h"
#include "substance/substance_program.h"

namespace kelmor {

namespace {

QString Q(const std::string& text) {
  return QString::fromStdString(text);
}

CalculatorDocumentKind RidoveroKind() {
  CalculatorDocumentKind kind;
  kind.Caption = QStringLiteral("Ridovero");
  kind.SaveFilter = QStringLiteral("Ridovero System (*.req)|*.req|All Files (*)|*.*");
  kind.OpenFilter = QStringLiteral("Ridovero System (*.req)|*.req|  All Files (*)|*.*");
  kind.OpenTitle = QStringLiteral("Open Ridovero System");
  kind.MissingCaption = QStringLiteral("Open Ridovero File");
  kind.Extension = kRidoveroExtension;
  kind.Fallback = "Ridovero";
  kind.MissingId = 1600;
  return kind;
}

}  // namespace

TReactWnd::TReactWnd(QWidget* parent) : TCalculatorWnd(Table, RidoveroKind(), parent) {
  setObjectName(QStringLiteral("ReactWnd"));
  setWindowTitle(QStringLiteral("Table"));
  BuildToolBar();
  CbxRef = new QComboBox(this);
  CbxRef->setObjectName(QStringLiteral("CbxRef"));
  CbxRef->setMinimumWidth(120);
  BuildInputPanel(CbxRef);
  BuildStatusBar();
  MainBox->setObjectName(QStringLiteral("CbxRidovero"));
  MainBox->setMinimumWidth(260);
  MainBox->setEditText(Q(Table.CbxRidovero));
  InsertTref->setText(QStringLiteral("Insert 25C (298 K)"));
  MnuColor->setText(QStringLiteral("Color"));
  MnuSave->setText(QStringLiteral("Save Ridovero"));
  MnuOpen->setText(QStringLiteral("Open Ridovero"));
  status_copy_caption_ = QStringLiteral("Copy Ridovero");
  status_copy_fixed_ = 3;
  MnuCopy->setToolTip(QStringLiteral("Copy reaction equation and table"));
  PopCopy->setToolTip(QStringLiteral("Copy only table without reaction equation"));
  BuildMenus();
  Table.ErrorCode = reNone;
  // ShowOwnInputs dereferences CbxRef and the K actions, so both must have been created before the
  // inputs are shown.
  ShowInputs();
  // In Qt, activated reports only a choice made by the user. The refill of CbxRef in ShowOwnInputs
  // therefore does not come back here as a change.
  connect(CbxRef, &QComboBox::activated, this, [this](int index) { CbxRefChange(index); });
  // A dragged column changes which quantity stands where. ColumnMap is rebuilt from the headers so
  // that TPColumn, the curve titles and the scaling find their columns again.
  connect(SGTView, &GridView::ColumnMoved, this, [this](int, int) {
    if (!isMinimized()) Table.MapColumnsFromHeaders();
  });
}

TReactWnd::~TReactWnd() = default;

void TReactWnd::BuildMenus() {
  BuildCommonMenus();
  QMenu* k_values = MenuSystem->addMenu(QStringLiteral("K - Values"));
  MnuK = NewCheck(this, "MnuK", QStringLiteral("K"), true);
  MnuLnK = NewCheck(this, "MnuLnK", QStringLiteral("ln K"), false);
  MnuLogK = NewCheck(this, "MnuLogK", QStringLiteral("log K"), false);
  const std::pair<QAction*, int> modes[] = {{MnuK, kmK}, {MnuLnK, kmLnK}, {MnuLogK, kmLogK}};
  for (const auto& [action, mode] : modes) {
    // The mode is captured by value, because the modes array is gone by the time an action is
    // triggered.
    connect(action, &QAction::triggered, this, [this, mode] { MnuKClick(mode); });
    k_values->addAction(action);
  }
  ReversRidovero1 = MenuSystem->addAction(QStringLiteral("Revers Ridovero"));
  ReversRidovero1->setObjectName(QStringLiteral("ReversRidovero1"));
  connect(ReversRidovero1, &QAction::triggered, this, [this] { ReversRidovero1Click(); });
  MnuEquationHistory = NewCheck(this, "MnuEquationHistory", QStringLiteral("Save Equations"), true);
  // Setting the check mark from code, as ShowOwnInputs does, emits no triggered signal, so showing
  // the state does not write it back.
  connect(MnuEquationHistory, &QAction::triggered, this,
          [this](bool on) { Table.SaveEquations = on; });
  MenuSettings->insertAction(MnuColMove, MnuEquationHistory);

  PopupSG->addAction(PopSelectAll);
  PopupSG->addAction(PopCopy);
}

// ---------------------------------------------------------------- set-up

void TReactWnd::Setup(SubstanceProgram& program, const QStringList& arguments) {
  program.Shared->AplMsgWnd->setWindowTitle(QStringLiteral("Ridovero - Messages"));
  program.Shared->InfoDlg->setWindowTitle(QStringLiteral("About Ridovero"));
  program.MdiMainWnd->setWindowTitle(QStringLiteral("Ridovero"));
  BindProgram(program, false);
  program.TablOprtWnd->OnTableChanged = [this](int row) { TableToGraphic(row); };
  Table.ChartTitles = [this] { ChartTitles(); };
  Table.OnTableBuilt = [this] {
    // The mode item passed is that of the other kind: a pressure table passes cmTemperatureTable,
    // any other table cmPressureTable.
    ChartAfterUpdate(Table.ChartCaption,
                     Table.ModeItem(Table.PressureTable() ? cmTemperatureTable : cmPressureTable));
  };
  Table.OnErrorFinished = [this] {
    if (!program_) return;
    Chart().Caption = Table.ChartCaption;
    Chart().MnuUpdateClick(false);
  };

  // The user settings go through the same reader as a saved document. Headers and inputs are
  // written afterwards so that they show the restored state.
  ReadDocument(AplStgs().UserFile);
  ChartSetup(false, {1, 2, 3, 4, 5, 6, 7});
  Chart().MnuGrfSrc->setText(QStringLiteral("User Defined"));
  WriteHeaders();
  ShowInputs();

  FinishSetup(arguments, 64);
}

// ---------------------------------------------------------------- the table

void TReactWnd::ButtonUpdateClick() {
  ReadWidgets();
  Table.CbxRidovero = MainBox->currentText().toStdString();
  // A combo box without a current item reports -1, which becomes 0 here; an index of 2 stays 2.
  Table.CbxRef = std::max(0, CbxRef->currentIndex());
  {
    // The cursor object lives for this block only, so it is gone before the results are shown.
    const WaitCursor wait;
    Table.ButtonUpdateClick();
  }
  ShowTableTexts();
  WidenTableColumns();
}

void TReactWnd::ShowTableTexts() {
  ShowHistory();
  // Set after ShowHistory, so that the equation held by Table is the text that remains in the box.
  MainBox->setEditText(Q(Table.CbxRidovero));
  MainBox->setToolTip(Q(Table.EquationText));
  StatusPanels[3]->setText(Q(Table.StatusEquation));
  if (program_) {
    TMdiMainWnd& frame = *program_->MdiMainWnd;
    frame.setWindowTitle(Q(OneLineForDisplay(Table.FrameCaption)));
    // After an error the panel keeps the text it had.
    if (Table.ErrorCode == reNone) frame.StatusPanel(2)->setText(Q(Table.FrameModel));
  }
  SetApplicationTitle(Q(Table.ApplicationTitle));
  ShowInputs();
}

void TReactWnd::ShowOwnInputs() {
  // The earlier value is restored instead of plain false, so that a caller that has already set
  // showing_ keeps it set after this refill.
  const bool was = showing_;
  showing_ = true;
  CbxRef->clear();
  for (const std::string& item : Table.RefItems) CbxRef->addItem(Q(item));
  CbxRef->setCurrentIndex(Table.CbxRef);
  showing_ = was;
  MnuMg->setEnabled(Table.MassEnabled);
  MnuMkg->setEnabled(Table.MassEnabled);
  MenuMass->setEnabled(Table.ErrorCode == reNone);
  // The marks are derived from KMode each time, because a click toggles a checkable action by
  // itself. Clicking "K" while it is active would untick it; MnuKClick calls ShowInputs, which
  // ticks it again.
  MnuK->setChecked(Table.KMode == kmK);
  MnuLnK->setChecked(Table.KMode == kmLnK);
  MnuLogK->setChecked(Table.KMode == kmLogK);
  MnuEquationHistory->setChecked(Table.SaveEquations);
}

void TReactWnd::WriteHeaders() {
  Table.WriteHeaders(true);
}

void TReactWnd::CbxTPChange(bool sender) {
  Table.CbxTPChange(sender);
}

// The argument is the unit in force before the change, which both the table and the chart axis
// need for their step. The headers follow once the table has taken the change.
void TReactWnd::TemperatureChanged(bool celsius_before) {
  Table.TemperatureUnitChanged(celsius_before);
  ShiftChartTemperatureAxis(celsius_before);
  WriteHeaders();
}

void TReactWnd::CbxRefChange(int index) {
  Table.CbxRefChange(index);
  ShowInputs();
}

void TReactWnd::MnuKClick(int mode) {
  // Read first, so that typed entries not yet applied are in Table before ShowInputs writes the
  // inputs back.
  ReadWidgets();
  Table.MnuKClick(mode, true);
  ShowInputs();
  // While Table is in an error state only the mode and its check marks change; there is no new
  // calculation.
  if (Table.ErrorCode == reNone) ButtonUpdateClick();
}

// Works on the text in the box, even if it was never tabulated. The result only replaces that
// text; no update is started from here.
void TReactWnd::ReversRidovero1Click() {
  Table.CbxRidovero = MainBox->currentText().toStdString();
  Table.ReversRidovero();
  MainBox->setEditText(Q(Table.CbxRidovero));
}

void TReactWnd::PastedByShiftInsert() {
  TableToGraphic(0);
}

void TReactWnd::ResetColumnMap() {
  // Identity map: quantity q stands in column q, the order before any column is moved.
  for (int q = 0; q < kReactionColumnCount; ++q) Table.ColumnMap[q] = q;
}

int TReactWnd::TPColumn() const {
  return Table.ColumnMap[rqTP];
}

// ---------------------------------------------------------------- copy, export, files

std::vector<std::string> TReactWnd::HeadingLine(int line) const {
  switch (line) {
    case 0:
      return {"Ridovero: ", StatusPanels[3]->text().toStdString()};
    case 1:
      return {Table.CbxTPText() + ": ", Table.ETP};
    case 2:
      return {Trim(Table.CbxRidovero)};
    default:
      return {Table.CbxTPText(), Table.ETP};
  }
}

std::string TReactWnd::ExportSheet() const {
  // The whole equation as understood: its left side alone names other reactions as well.
  const std::string& understood = Table.StatusEquation;
  // A text such as "A + B" has no equals sign and gets the fixed name; "A = B" goes on to
  // ExportSheetName.
  if (understood.find('=') == std::string::npos) return "ridovero";
  return ExportSheetName(understood, "ridovero");
}

std::string TReactWnd::DocumentNameText() const {
  return MainBox->currentText().toStdString();
}

// Takes the equation as typed, without recalculating, so the stored text can be newer than the
// last table. Without a bound program the graph definition stays empty.
CalculatorDocument TReactWnd::CurrentDocument() {
  ReadWidgets();
  Table.CbxRidovero = MainBox->currentText().toStdString();
  std::vector<std::string> graph_lines;
  if (program_) Variables().WriteGraphDefinition(graph_lines);
  return RidoveroDocument(Table, View(), std::move(graph_lines));
}

bool TReactWnd::WriteDocument(const std::string& file_name) {
  const bool written =
      WriteCalculatorDocument(AplStgs(), file_name, CurrentDocument(), OpenedFor(file_name));
  // Done whether or not the write succeeded: the chart's settings file is the user file, not the
  // document just written.
  if (program_) Chart().SettingsFileName = AplStgs().UserFile;
  return written;
}

void TReactWnd::ReadDocument(const std::string& file_name) {
  // A copy of the present view is handed to the reader and applied only if the file has a table
  // window part; otherwise the window keeps its view.
  CalculatorView view = View();
  const RidoveroFileRead read = ReadRidoveroDocument(AplStgs(), file_name, Table, view);
  if (!read.File.Loaded) return;
  // Copied before the chart step and moved into TookDocument at the end. For a file that is no
  // document the list stays empty and is not used.
  std::vector<std::string> file_lines = read.File.IsDocument ? AplStgs().Lines : std::vector<std::string>{};
  if (read.File.HasTableWnd) {
    ApplyView(view);
    ShowHistory();
    MainBox->setEditText(Q(Table.CbxRidovero));
  }
  StatusPanels[3]->setText(Q(Table.StatusEquation));
  ShowInputs();
  ApplyDocumentChart(read.File, read.Source, file_name);
  if (read.File.IsDocument) TookDocument(file_name, std::move(file_lines));
}

}  // namespace kelmor
