/*
 * Keeps the dialog's widgets in step with one graph definition and carries that definition to the
 * chart, the format dialog and the table window. Edits by the user go from the widgets into the
 * definition through the lambdas connected in the constructor; in the other direction
 * ShowDefinition and ShowChoices fill the widgets while showing_ holds those lambdas off.
 * ApplyDefinition turns the definition into check boxes, axis boxes and format tabs, and
 * ButtonOKClick adds the table callback and the redraw. The chart, the format dialog and the table
 * window may be absent, so their pointers are tested before use.
 */
#include "common/chart/grf_var_dlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "common/chart/core/record_chart_link.h"
#include "common/chart/grf_para_dlg.h"
#include "common/chart/grf_wnd.h"
#include "common/data/settings_file.h"
#include "common/ui/grid_view.h"
#include "common/ui/tabl_oprt_wnd.h"
#include "common/ui/user_dialogs.h"

namespace kelmor {

namespace {

// Decodes UTF-8, the counterpart of the toStdString calls that store the edits.
QString Text(const std::string& s) {
  return QString::fromStdString(s);
}

}  // namespace

TGrfVarDlg::TGrfVarDlg(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("GrfVarDlg"));
  setWindowTitle(QStringLiteral("Graphic Variables"));
  setModal(false);
  auto* layout = new QVBoxLayout(this);
  auto* top = new QGridLayout();
  LabelCaption = new QLabel(QStringLiteral("Graphic Title"), this);
  EditCaption = new QLineEdit(this);
  top->addWidget(LabelCaption, 0, 0);
  top->addWidget(EditCaption, 0, 1, 1, 3);
  CBY = new QComboBox(this);
  CBY->setObjectName(QStringLiteral("CBY"));
  // The filter lets Enter in this list act like "Add  ->".
  CBY->installEventFilter(this);
  BtnAdd = new QPushButton(QStringLiteral("Add  ->"), this);
  BtnAssign = new QPushButton(QStringLiteral("Assign <-"), this);
  top->addWidget(CBY, 1, 0, 1, 2);
  top->addWidget(BtnAdd, 1, 2);
  top->addWidget(BtnAssign, 1, 3);
  top->addWidget(new QLabel(QStringLiteral("X-Coordinate"), this), 2, 0);
  CBX = new QComboBox(this);
  CBX->setObjectName(QStringLiteral("CBX"));
  top->addWidget(CBX, 2, 1, 1, 2);
  CBxTime = new QCheckBox(QStringLiteral("[Time]"), this);
  top->addWidget(CBxTime, 2, 3);
  top->addWidget(new QLabel(QStringLiteral("X-Description"), this), 3, 0);
  EditXvar = new QLineEdit(this);
  top->addWidget(EditXvar, 3, 1, 1, 3);
  layout->addLayout(top);

  PageControl = new QTabWidget(this);
  // Tabs count from 1 as in the definition, so entry 0 of NameEdits and Grids stays null and the
  // page index is n - 1.
  for (int n = 1; n <= kGraphTabCount; ++n) {
    auto* page = new QWidget(PageControl);
    auto* page_layout = new QVBoxLayout(page);
    auto* name_row = new QHBoxLayout();
    name_row->addWidget(new QLabel(QStringLiteral("Name"), page));
    NameEdits[n] = new QLineEdit(Text(Definition.Tab(n).Name), page);
    NameEdits[n]->setObjectName(QStringLiteral("Edit%1").arg(n));
    name_row->addWidget(NameEdits[n]);
    page_layout->addLayout(name_row);
    // The view works on the definition's own grid, so ShowDefinition has no cells to copy.
    Grids[n] = new GridView(Definition.Tab(n).Grid, page);
    Grids[n]->setObjectName(QStringLiteral("StringGrid%1").arg(n));
    GridOptions options = Grids[n]->Options();
    options.RangeSelect = false;
    options.FixedCols = 1;
    Grids[n]->SetOptions(options);
    page_layout->addWidget(Grids[n]);
    PageControl->addTab(page, Text(Definition.Tab(n).Name));
    // The tab title follows the edit in both cases; the name is stored only when the user typed
    // it.
    connect(NameEdits[n], &QLineEdit::textChanged, this, [this, n](const QString& text) {
      PageControl->setTabText(n - 1, text);
      if (!showing_) Definition.Tab(n).Name = text.toStdString();
    });
    connect(Grids[n], &GridView::CellSelected, this,
            [this, n](int col, int row) { SelectCell(n, col, row); });
    connect(Grids[n], &GridView::CellPressed, this,
            [this, n](int col, int row, Qt::MouseButton, Qt::KeyboardModifiers) {
              SelectCell(n, col, row);
            });
  }
  layout->addWidget(PageControl);

  auto* buttons = new QHBoxLayout();
  BtnDelSelection = new QPushButton(QStringLiteral("Del Selection"), this);
  BtnDeleteAll = new QPushButton(QStringLiteral("Delete All"), this);
  ButtonOK = new QPushButton(QStringLiteral("OK"), this);
  ButtonCancel = new QPushButton(QStringLiteral("Cancel"), this);
  // In a QDialog, Enter in an edit would otherwise click an auto-default button, for instance "OK"
  // while a name is being typed.
  for (QPushButton* b : {BtnAdd, BtnAssign, BtnDelSelection, BtnDeleteAll, ButtonOK, ButtonCancel})
    b->setAutoDefault(false);
  buttons->addWidget(BtnDelSelection);
  buttons->addWidget(BtnDeleteAll);
  buttons->addStretch(1);
  buttons->addWidget(ButtonOK);
  buttons->addWidget(ButtonCancel);
  layout->addLayout(buttons);
  StatusText = new QLabel(this);
  StatusText->setObjectName(QStringLiteral("StatusBar"));
  layout->addWidget(StatusText);

  connect(BtnAdd, &QPushButton::clicked, this, &TGrfVarDlg::BtnAddClick);
  connect(BtnAssign, &QPushButton::clicked, this, &TGrfVarDlg::BtnAssignClick);
  connect(BtnDelSelection, &QPushButton::clicked, this, &TGrfVarDlg::BtnDelSelectionClick);
  connect(BtnDeleteAll, &QPushButton::clicked, this, &TGrfVarDlg::BtnDeleteAllClick);
  // The lambda is needed: clicked passes the checked state, false for these buttons, which would
  // arrive as with_sender and leave the dialog open.
  connect(ButtonOK, &QPushButton::clicked, this, [this] { ButtonOKClick(true); });
  connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::close);
  // Connected after the pages are in, because adding the first page already changes the current
  // index and would run TabChanged during the build.
  connect(PageControl, &QTabWidget::currentChanged, this, &TGrfVarDlg::TabChanged);
  connect(CBX, &QComboBox::currentIndexChanged, this, [this](int index) {
    if (!showing_) Definition.XIndex = index;
  });
  connect(CBY, &QComboBox::currentIndexChanged, this, [this](int index) {
    if (!showing_) Definition.YIndex = index;
  });
  connect(CBxTime, &QCheckBox::toggled, this, [this](bool on) {
    if (!showing_) Definition.TimeChecked = on;
  });
  connect(EditCaption, &QLineEdit::textChanged, this, [this](const QString& text) {
    if (!showing_) Definition.CaptionEdit = text.toStdString();
  });
  connect(EditXvar, &QLineEdit::textChanged, this, [this](const QString& text) {
    if (!showing_) Definition.XvarEdit = text.toStdString();
  });
}

// The views go first: they let go of the definition's grids, which die with the members.
TGrfVarDlg::~TGrfVarDlg() {
  // Deleting a view also takes it out of its page, so Qt does not delete it a second time with the
  // page's children.
  for (GridView*& view : Grids) {
    delete view;
    view = nullptr;
  }
}

// SourceGrid wins over the table window's grid. With neither, a static blank grid is returned, so
// callers get a valid reference in every case.
const StringGrid& TGrfVarDlg::Source() const {
  static const StringGrid empty(1, 2);
  if (SourceGrid) return *SourceGrid;
  if (TablOprtWnd) return TablOprtWnd->SGT;
  return empty;
}

int TGrfVarDlg::ActiveTab() const {
  return PageControl->currentIndex() + 1;
}

void TGrfVarDlg::SetTimeVisible(bool visible) {
  CBxTime->setVisible(visible);
  // Kept in the definition as well, because isVisible() of the check box is also false while the
  // whole dialog is hidden; ApplyDefinition reads this flag.
  Definition.TimeVisible = visible;
}

void TGrfVarDlg::ShowChoices() {
  // ShowDefinition calls this with the flag already set. Restoring the old value instead of
  // clearing it keeps its later setText calls from being copied back.
  const bool was = showing_;
  showing_ = true;
  // Clearing reports index -1 and the first item added reports 0. Without the flag both would
  // overwrite XIndex and YIndex before they are read below.
  CBX->clear();
  CBY->clear();
  for (const std::string& item : Definition.XItems) CBX->addItem(Text(item));
  for (const std::string& item : Definition.YItems) CBY->addItem(Text(item));
  CBX->setCurrentIndex(Definition.XIndex);
  CBY->setCurrentIndex(Definition.YIndex);
  showing_ = was;
}

void TGrfVarDlg::ShowDefinition() {
  showing_ = true;
  ShowChoices();
  for (int n = 1; n <= kGraphTabCount; ++n) {
    NameEdits[n]->setText(Text(Definition.Tab(n).Name));
    PageControl->setTabText(n - 1, Text(Definition.Tab(n).Name));
  }
  CBxTime->setChecked(Definition.TimeChecked);
  EditCaption->setText(Text(Definition.CaptionEdit));
  EditXvar->setText(Text(Definition.XvarEdit));
  showing_ = false;
}

void TGrfVarDlg::ButtonOKClick(bool with_sender) {
  ApplyDefinition();
  // Runs after ApplyDefinition, so the callback finds the new assignment already in place.
  if (TablOprtWnd && TablOprtWnd->OnTableChanged) TablOprtWnd->OnTableChanged(0);
  if (GrfWnd) {
    GrfWnd->FormatAxisClick(false);
    GrfWnd->MnuUpdateClick(false);
    if (with_sender) GrfWnd->DefinitionChanged = true;
  }
  if (with_sender) close();
}

// Leaves the chart marked for drawing but requests no repaint; ButtonOKClick does that with
// MnuUpdateClick.
void TGrfVarDlg::ApplyDefinition() {
  if (!GrfWnd) return;
  TGrfWnd& chart = *GrfWnd;
  // While this is set, a click on a curve's check box changes nothing in the chart.
  chart.Updating = true;
  const AppliedDefinition applied = Definition.ApplyDefinition(GrfAssign(), chart);
  chart.Updating = true;
  for (const auto& [curve, caption] : applied.DefinedCurves) chart.DefineCurve(curve, caption);
  for (int n = 1; n <= kGraphTabCount; ++n) {
    if (GrfParaDlg) GrfParaDlg->CreateAxisTab(n);
    // A tab without rows loses its format tab here; its axis box is hidden or shown later by the
    // mask.
    if (!applied.TabHasRows[n]) {
      if (GrfParaDlg) GrfParaDlg->SetTabVisible(n, false);
      continue;
    }
    const QString name = Text(Definition.Tab(n).Name);
    // The edit's signal still renames this dialog's tab; the flag only stops the name from being
    // copied back to where it came from.
    showing_ = true;
    NameEdits[n]->setText(name);
    showing_ = false;
    if (GrfParaDlg) {
      GrfParaDlg->SetTabVisible(n, true);
      GrfParaDlg->PageControl->setTabText(n - 1, name);
    }
    chart.AxisBox(n)->setTitle(name);
  }
  // HideCurve clears Updating when it returns, so after one hidden curve the flag is already off.
  for (int curve : applied.HiddenCurves) chart.HideCurve(curve);
  chart.Updating = false;
  // Must follow the setTitle calls, because the axis selector takes its entries from the box
  // titles.
  chart.ArrangeAxisBoxes(applied.Mask, true);

  if (GrfParaDlg) {
    const bool time_choice = Definition.TimeVisible && Definition.TimeChecked;
    GrfParaDlg->SetTimeChoiceVisible(time_choice);
    QCheckBox* x_log = GrfParaDlg->Controls(0).CBlg;
    x_log->setVisible(!time_choice);
    // A time axis is not logarithmic. The check box and the axis are both cleared, so the hidden
    // box keeps no setting that the user cannot see.
    if (time_choice) {
      x_log->setChecked(false);
      chart.Axes[0].Log = false;
    }
  }
  // Comes after Log may have changed.
  chart.RecomputeRanges();
  chart.UpdateTimeMode();
}

// Without a chart, a default one that lives only for this call takes its place, so the dialog can
// be filled before GrfWnd is set.
void TGrfVarDlg::LoadColumnNames() {
  if (GrfWnd)
    Definition.LoadColumnNames(Source(), *GrfWnd);
  else
    Definition.LoadColumnNames(Source(), TGrfChart());
  ShowDefinition();
}

void TGrfVarDlg::ResetDefinition() {
  if (!GrfWnd) return;
  Definition.ResetDefinition(GrfAssign(), *GrfWnd);
  // Curve 0 means all: the check boxes are hidden and unchecked but kept for the next definition.
  // Mask 1 then leaves only the first axis box.
  GrfWnd->HideCurve(0);
  GrfWnd->ArrangeAxisBoxes(1, false);
  ShowDefinition();
  GrfWnd->MnuUpdateClick(false);
}

void TGrfVarDlg::WriteGraphDefinition(std::vector<std::string>& list) {
  if (!GrfWnd) return;
  Definition.WriteGraphDefinition(GrfAssign(), *GrfWnd, GrfWnd->ViewSettings(),
                                  GrfWnd->SectionScope(), list);
}

void TGrfVarDlg::SaveDefinition() {
  WriteGraphDefinition(AplStgs().Lines);
}

// Refreshes this dialog only; the chart's check boxes and axis boxes follow with ApplyDefinition.
void TGrfVarDlg::ReadGraphDefinition() {
  if (!GrfWnd) return;
  Definition.ReadGraphDefinition(AplStgs(), Source(), GrfAssign(), *GrfWnd);
  ShowDefinition();
}

// Scales from the table window's grid even when SourceGrid is set.
void TGrfVarDlg::AutoScaleFromTable() {
  if (GrfParaDlg && TablOprtWnd) GrfParaDlg->AutoScaleFromGrid(TablOprtWnd->SGT);
}

void TGrfVarDlg::MarkRecordField(int column, int record_id) {
  Definition.MarkRecordField(column, record_id);
}

void TGrfVarDlg::RemapRecordColumns(const std::vector<std::string>& before,
                                    const std::vector<std::string>& now) {
  if (before.empty() || GrfAssign().GrfAssignCount <= 0) return;
  SelectXColumn();
  // A positive row is the record column where the address stands now; otherwise the address is
  // gone and -1 is passed on.
  for (const auto& [column, row] : MovedRecordColumns(before, now)) {
    if (row > 0) {
      // Each call re-marks the next curve still on the old column ("+" marks it done).
      while (Definition.MarkRecordField(column, row)) {
      }
    } else {
      MarkRecordField(column, -1);
    }
  }
  // The marks stay until every move is done. With moves 3 to 5 and 5 to 2, a curve just brought to
  // 5 would otherwise be taken on to 2.
  ClearRecordMarks();
  // The curves take their new columns now, not at the next "OK" of the dialog.
  ButtonOKClick(false);
}

void TGrfVarDlg::ClearRecordMarks() {
  Definition.ClearRecordMarks();
}

void TGrfVarDlg::SelectXColumn() {
  Definition.SelectXColumn(GrfAssign());
  ShowChoices();
}

int TGrfVarDlg::ResequenceRows(int tab) {
  return Definition.ResequenceRows(tab);
}

void TGrfVarDlg::RefreshCurveNames() {
  // From here on Source() returns the table window's grid through SourceGrid, which is not owned.
  if (!SourceGrid && TablOprtWnd) SourceGrid = &TablOprtWnd->SGT;
  if (!GrfWnd) return;
  // Curves without a check box are skipped; their box gets its text in DefineCurve.
  for (const auto& [curve, caption] : Definition.RefreshCurveNames(Source(), *GrfWnd))
    if (QCheckBox* box = GrfWnd->CheckBox(curve)) box->setText(Text(caption));
  GrfWnd->MnuUpdateClick(false);
}

void TGrfVarDlg::BtnAddClick() {
  if (Definition.YItems.empty()) return;
  const int tab = ActiveTab();
  if (Definition.AddVariable(tab) == TGrfDefinition::AddResult::Full) {
    Dialogs().Inform(this, QStringLiteral("Graphic Variables"), QStringLiteral("Maximum is 10 !"),
                     BoxKind::Information);
    return;
  }
  // The name is shown again after the add, without being copied back into the definition.
  showing_ = true;
  NameEdits[tab]->setText(Text(Definition.Tab(tab).Name));
  showing_ = false;
}

void TGrfVarDlg::BtnAssignClick() {
  StatusText->setText(Text(Definition.AssignVariable(ActiveTab())));
}

void TGrfVarDlg::BtnDelSelectionClick() {
  const int row = Definition.DeleteSelection(ActiveTab());
  StatusText->setText(QString::number(row));
}

void TGrfVarDlg::BtnDeleteAllClick() {
  Definition.DeleteAll(ActiveTab());
}

void TGrfVarDlg::SelectCell(int tab, int col, int row) {
  if (row < 1) return;
  // Only the variable cells of data rows are chosen.
  if (col != TGrfDefinition::VariableColumn) {
    // Ends this call. A call with the variable column passes the test above, so the redirection
    // cannot repeat itself.
    Grids[tab]->SelectCell(TGrfDefinition::VariableColumn, row);
    return;
  }
  StatusText->setText(Text(Definition.SelectRow(tab, row)));
}

void TGrfVarDlg::TabChanged(int index) {
  const int tab = index + 1;
  // Without a current page the index is -1, which gives tab 0 and is dropped here.
  if (tab < 1 || tab > kGraphTabCount) return;
  Definition.ResequenceRows(tab);
  Grids[tab]->SelectCell(TGrfDefinition::VariableColumn, 1);
}

bool TGrfVarDlg::eventFilter(QObject* watched, QEvent* event) {
  if (watched == CBY && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      BtnAddClick();
      // Consumed, so that neither the list nor the dialog handles the same Enter again.
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace kelmor
