/*
 * Lets the user put together the list of inputs to vary and hands it over as read values.
 * PrepareVariation has to run before each showing, since it fills the boxes and the maps that lead
 * from box items back to phase slots and grid rows. The Add buttons turn the chosen items into an
 * address text, refuse one that is already listed and append a row to Variation, the grid that the
 * view edits directly. Start reads that grid into Read, and a complaint about the rows keeps the
 * dialog open. Addresses identify the rows; descriptions are derived from them and renewed.
 */
#include "equilibrium/record_window/calc_var_dlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

#include "common/data/message_log.h"
#include "common/data/text_tools.h"
#include "common/ui/grid_view.h"
#include "common/ui/user_dialogs.h"

namespace kelmor {

namespace {

constexpr int kWidth = 64;  // [px] of the columns after the first
constexpr std::string_view kCaption = "Calculation by Variation";

QString Text(const std::string& s) {
  return QString::fromStdString(s);
}

// Only begin, step, limit, dependence and factor of data rows are typed.
class VariationGridView : public GridView {
 public:
  using GridView::GridView;

 protected:
  // Refuses the editor whatever the trigger, be it a key, a double click or a call from code, so
  // the columns outside the range keep what the dialog wrote there. An invalid index is left to
  // the base class.
  bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override {
    if (index.isValid() && (index.column() < vcBegin || index.column() > vcFactor)) return false;
    return GridView::edit(index, trigger, event);
  }
};

}  // namespace

// The parameter is moved into choices_, so the body has to read choices_ and not choices.
TCalcVarDlg::TCalcVarDlg(VariationChoices choices, QWidget* parent)
    : QDialog(parent), choices_(std::move(choices)) {
  setObjectName(QStringLiteral("CalcVarDlg"));
  setWindowTitle(Text(std::string(kCaption)));
  for (int c = 1; c < kVariationColumns; ++c) Variation.SetColWidth(c, kWidth);
  auto* layout = new QVBoxLayout(this);

  auto* variables = new QGroupBox(QStringLiteral("Variables"), this);
  auto* grid = new QGridLayout(variables);
  CBState = new QComboBox(variables);
  CBState->setObjectName(QStringLiteral("CBState"));
  ButtonAdd0 = new QPushButton(QStringLiteral("Add"), variables);
  ButtonAdd0->setObjectName(QStringLiteral("ButtonAdd0"));
  grid->addWidget(new QLabel(QStringLiteral("State"), variables), 0, 0);
  grid->addWidget(CBState, 0, 1);
  grid->addWidget(ButtonAdd0, 0, 4);
  CBWnd = new QComboBox(variables);
  CBWnd->setObjectName(QStringLiteral("CBWnd"));
  CBRow = new QComboBox(variables);
  CBRow->setObjectName(QStringLiteral("CBRow"));
  CBCol = new QComboBox(variables);
  CBCol->setObjectName(QStringLiteral("CBCol"));
  // Items are added in the order of choices_.Columns, and ButtonAdd1Click uses the item's index
  // directly as an index into that vector.
  for (const VariedColumn& column : choices_.Columns) CBCol->addItem(Text(column.Label));
  // One column needs no choice.
  CBCol->setVisible(choices_.Columns.size() > 1);
  ButtonAdd1 = new QPushButton(QStringLiteral("Add"), variables);
  ButtonAdd1->setObjectName(QStringLiteral("ButtonAdd1"));
  grid->addWidget(new QLabel(QStringLiteral("Substances"), variables), 1, 0);
  grid->addWidget(CBWnd, 1, 1);
  grid->addWidget(CBRow, 1, 2);
  grid->addWidget(CBCol, 1, 3);
  grid->addWidget(ButtonAdd1, 1, 4);
  CbxXax = new QCheckBox(QStringLiteral("Set as X in Graphics"), variables);
  CbxXax->setObjectName(QStringLiteral("CbxXax"));
  grid->addWidget(CbxXax, 2, 1, 1, 3);
  layout->addWidget(variables);

  auto* parameters = new QGroupBox(QStringLiteral("Calculation Parameters"), this);
  auto* parameters_layout = new QVBoxLayout(parameters);
  SGV = new VariationGridView(Variation, parameters);
  SGV->setObjectName(QStringLiteral("SGV"));
  // The options are read, changed and set back as a whole, so those not named here keep the view's
  // own values.
  GridOptions options = SGV->Options();
  options.Editing = true;
  options.FixedCols = 1;
  options.RowMoving = true;
  SGV->SetOptions(options);
  parameters_layout->addWidget(SGV, 1);
  auto* grid_buttons = new QHBoxLayout();
  ButtonDel = new QPushButton(QStringLiteral("Del"), parameters);
  ButtonClear = new QPushButton(QStringLiteral("Clear"), parameters);
  grid_buttons->addWidget(ButtonDel);
  grid_buttons->addWidget(ButtonClear);
  grid_buttons->addStretch(1);
  parameters_layout->addLayout(grid_buttons);
  layout->addWidget(parameters, 1);

  auto* bottom = new QHBoxLayout();
  ButtonStart = new QPushButton(QStringLiteral("Start"), this);
  ButtonStart->setObjectName(QStringLiteral("ButtonStart"));
  ButtonExit = new QPushButton(QStringLiteral("Exit"), this);
  ButtonExit->setObjectName(QStringLiteral("ButtonExit"));
  bottom->addStretch(1);
  bottom->addWidget(ButtonStart);
  bottom->addWidget(ButtonExit);
  bottom->addStretch(1);
  layout->addLayout(bottom);
  auto* status = new QHBoxLayout();
  StatusAddress = new QLabel(this);
  StatusAddress->setFixedWidth(128);
  StatusDescription = new QLabel(this);
  status->addWidget(StatusAddress);
  status->addWidget(StatusDescription, 1);
  layout->addLayout(status);
  // Buttons in a QDialog are auto-default unless told otherwise, so Enter could press Add or Start
  // while the user is only typing values.
  for (QPushButton* b : {ButtonAdd0, ButtonAdd1, ButtonDel, ButtonClear, ButtonStart, ButtonExit})
    b->setAutoDefault(false);
  resize(720, 420);

  connect(ButtonAdd0, &QPushButton::clicked, this, &TCalcVarDlg::ButtonAdd0Click);
  connect(ButtonAdd1, &QPushButton::clicked, this, &TCalcVarDlg::ButtonAdd1Click);
  connect(ButtonDel, &QPushButton::clicked, this, &TCalcVarDlg::ButtonDelClick);
  // The lambda matters: connected directly, the signal's checked flag, false for a plain button,
  // would arrive as `ask` and the grid would be cleared without a question.
  connect(ButtonClear, &QPushButton::clicked, this, [this] { ButtonClearClick(); });
  connect(ButtonStart, &QPushButton::clicked, this, &TCalcVarDlg::ButtonStartClick);
  connect(ButtonExit, &QPushButton::clicked, this, &TCalcVarDlg::ButtonExitClick);
  // activated fires only on a choice by the user, not on setCurrentIndex, which is why
  // PrepareVariation calls CBWndChange itself.
  connect(CBWnd, &QComboBox::activated, this, [this] { CBWndChange(); });
  connect(SGV, &GridView::CellSelected, this, &TCalcVarDlg::SGVSelectCell);
}

// The view lets go of the grid before the grid goes.
TCalcVarDlg::~TCalcVarDlg() {
  // Members are destroyed before the QWidget base deletes its children, so without this line the
  // view would outlive Variation. Deleting it here also takes it off its parent's list, so it is
  // not deleted twice.
  delete SGV;
}

// Returns 0 when no phase is chosen. That covers the "-" placeholder: it is item 0, but slot_map_
// is empty then.
int TCalcVarDlg::ChosenSlot() const {
  const int item = CBWnd->currentIndex();
  if (item < 0 || item >= static_cast<int>(slot_map_.size())) return 0;
  return slot_map_[static_cast<size_t>(item)];
}

// A caption of blanks counts as none. The choices' own naming is asked only then, and without it
// the name stays empty.
std::string TCalcVarDlg::PhaseName(int slot, const RecordPhase& phase) const {
  const std::string caption = Trim(phase.Caption);
  if (!caption.empty() || !choices_.UnnamedPhase) return caption;
  return choices_.UnnamedPhase(slot);
}

// The order matters: CBState is filled before the rows are described, because DescribeAllocation
// takes the state labels from it, and slot_map_ is complete before CBWndChange looks up the slot.
void TCalcVarDlg::PrepareVariation(const QString& temperature_label, const QString& pv_label) {
  CBState->clear();
  CBState->addItems({temperature_label, pv_label});
  CBState->setCurrentIndex(0);
  CBWnd->clear();
  slot_map_.clear();
  for (int slot = 1; slot <= choices_.PhaseCount; ++slot) {
    const RecordPhase phase = PhaseOf ? PhaseOf(slot) : RecordPhase{};
    // Slots without a grid are left out, so item and slot numbers drift apart. With grids in slots
    // 1 and 3 the map is {1, 3}, and item 1 means slot 3.
    if (!phase.Grid) continue;
    slot_map_.push_back(slot);
    CBWnd->addItem(Text(PhaseName(slot, phase)));
  }
  ButtonAdd1->setEnabled(CBWnd->count() > 0);
  // The count is tested before the "-" is added, since the placeholder would make an empty list
  // look filled.
  if (CBWnd->count() > 0)
    CBWnd->setCurrentIndex(0);
  else
    CBWnd->addItem(QStringLiteral("-"));
  CBWndChange();
  // Descriptions follow renamed phase windows and moved substances.
  for (int r = Variation.RowCount() - 1; r >= 1; --r)
    if (const std::optional<TRecordAddress> a = ParseRecordAddress(Variation.Cell(vcAllocation, r)))
      Variation.SetCell(vcVariable, r, DescribeAllocation(*a));
  SGV->SelectCell(vcBegin, 1);
}

// Rebuilds the substance list for the chosen phase and lets Add work only if there is something to
// add.
void TCalcVarDlg::CBWndChange() {
  CBRow->clear();
  row_map_.clear();
  const int slot = ChosenSlot();
  const bool known = slot >= 1 && slot <= choices_.PhaseCount;
  // The lookup is skipped for slot 0 and when no PhaseOf is set; the empty phase then leads to the
  // placeholder.
  const RecordPhase phase = known && PhaseOf ? PhaseOf(slot) : RecordPhase{};
  if (phase.Grid) {
    for (int r = 1; r < phase.Grid->RowCount(); ++r) {
      const std::string name = Trim(phase.Grid->Cell(0, r));
      // Rows without a name are skipped, so row_map_ keeps the real row. Names in rows 1 and 3
      // give {1, 3}, and the second item stands for grid row 3.
      if (name.empty()) continue;
      CBRow->addItem(Text(name));
      row_map_.push_back(r);
    }
  }
  ButtonAdd1->setEnabled(!row_map_.empty());
  if (row_map_.empty())
    CBRow->addItem(QStringLiteral("-"));
  else
    CBRow->setCurrentIndex(0);
}

bool TCalcVarDlg::IsNewAddress(const std::string& allocation) {
  const int row = FindAllocationRow(Variation, allocation);
  // Row 0 is the header and can hold no variable, so it serves as "not found".
  if (row == 0) return true;
  Dialogs().Inform(this, QStringLiteral("Process Calculator"),
                   QStringLiteral("Variable already exists, See ID: %1").arg(row),
                   BoxKind::Information);
  return false;
}

void TCalcVarDlg::ButtonAdd0Click() {
  // An empty box reports -1, which is raised to 0, the temperature.
  const int index = std::max(0, CBState->currentIndex());
  // For a state address only the last field carries a value, the item's index; phase and column
  // are 0. DescribeAllocation recognises it by this form.
  const std::string allocation = RecordAddressText({rkState, 0, 0, index});
  if (!IsNewAddress(allocation)) return;
  const int row = AddVariationRow(Variation, CBState->currentText().toStdString(), allocation);
  // Leaves the user on the new row's begin cell, the first one to be typed.
  SGV->SelectCell(vcBegin, row);
}

void TCalcVarDlg::ButtonAdd1Click() {
  const int slot = ChosenSlot();
  const int item = CBRow->currentIndex();
  const int col = CBCol->currentIndex();
  // The "-" item is caught here as well: it has index 0 while row_map_ is empty.
  if (slot == 0 || item < 0 || item >= static_cast<int>(row_map_.size()) || col < 0 ||
      col >= static_cast<int>(choices_.Columns.size()))
    return;
  // The grid row behind the item: rows without a name are not listed.
  const int grid_row = row_map_[static_cast<size_t>(item)];
  const VariedColumn& varied = choices_.Columns[static_cast<size_t>(col)];
  const std::string allocation = RecordAddressText({rkPhase, slot, varied.Column, grid_row});
  if (!IsNewAddress(allocation)) return;
  // Built in the same layout as DescribeAllocation, whose text replaces this one at the next
  // PrepareVariation.
  const std::string description = CBRow->currentText().toStdString() + " | " +
                                  CBWnd->currentText().toStdString() + choices_.Separator +
                                  varied.Label;
  const int row = AddVariationRow(Variation, description, allocation);
  SGV->SelectCell(vcBegin, row);
}

std::string TCalcVarDlg::DescribeAllocation(const TRecordAddress& a) const {
  // The row of a state address is an index into CBState: 0 gives the temperature label and 1 the
  // pressure or volume label.
  if (a.Kind == rkState && a.Phase == 0 && a.Column == 0 && a.Row >= 0 && a.Row < CBState->count())
    return CBState->itemText(a.Row).toStdString();
  if (a.Kind != rkPhase || a.Phase < 1 || a.Phase > choices_.PhaseCount || !PhaseOf) return "!";
  const RecordPhase phase = PhaseOf(a.Phase);
  // Column 0 holds names and row 0 headers, so neither can be varied. The upper limits catch
  // addresses whose row or column has gone since they were stored.
  if (!phase.Grid || a.Column <= 0 || a.Row <= 0 || a.Column >= phase.Grid->ColCount() ||
      a.Row >= phase.Grid->RowCount())
    return "!";
  // The grid's header names the column unless the choices want their own labels. A column that is
  // not among the choices keeps its header even then.
  std::string column = phase.Grid->Cell(a.Column, 0);
  if (!choices_.HeaderDescribes)
    for (const VariedColumn& varied : choices_.Columns)
      if (varied.Column == a.Column) column = varied.Label;
  return Trim(phase.Grid->Cell(0, a.Row)) + " | " + PhaseName(a.Phase, phase) + choices_.Separator +
         column;
}

// A click on the header counts as row 1, so SelectedRow points below the header for a later Del.
void TCalcVarDlg::SGVSelectCell(int col, int row) {
  SelectedRow = row > 0 ? row : 1;
  const std::optional<TRecordAddress> a =
      ParseRecordAddress(Variation.Cell(vcAllocation, SelectedRow));
  if (a) {
    StatusAddress->setText(Text(RecordAddressText(*a)));
    StatusDescription->setText(Text(DescribeAllocation(*a)));
  }
  // Comes last so that the hint wins over the row's description while the cursor is in the
  // dependence column.
  if (col == vcDependence && row > 0 && !choices_.DependenceHint.empty())
    StatusDescription->setText(Text(choices_.DependenceHint));
}

void TCalcVarDlg::ButtonDelClick() {
  DeleteVariationRow(Variation, SelectedRow);
  // Keeps the selection on a row that exists. If row 3 was selected and three rows are left,
  // header included, it becomes 2.
  SelectedRow = std::min(SelectedRow, Variation.RowCount() - 1);
}

void TCalcVarDlg::ButtonClearClick(bool ask) {
  if (ask && !Dialogs().Ask(this, QStringLiteral("Equilibrium"),
                            QStringLiteral("Delete all variables"), false))
    return;
  ClearVariationGrid(Variation);
  // The old number could lie beyond the cleared grid.
  SelectedRow = 1;
}

void TCalcVarDlg::ButtonStartClick() {
  Read = ReadVariables(Variation);
  // CheckRows, where given, decides alone, and Read.Error is then not looked at. Read is filled in
  // both cases.
  const std::string error = choices_.CheckRows ? choices_.CheckRows(Variation) : Read.Error;
  if (!error.empty()) {
    AplMsg().AddMessage(mlError, 2171, error);
    Dialogs().Inform(this, windowTitle(), Text(error), BoxKind::Warning);
    return;
  }
  // An empty list is no error: the dialog closes as accepted, and Started is false to tell that
  // there is nothing to run.
  Started = Read.VariableCount != 0;
  accept();
}

void TCalcVarDlg::ButtonExitClick() {
  reject();
}

}  // namespace kelmor
