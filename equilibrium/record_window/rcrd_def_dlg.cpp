/*
 * Lets the user choose which quantities are recorded and edits the definition's grid in place.
 * PrepareForEdit has to run before each showing: it keeps a copy of the grid, sets EditState to 0
 * and fills the boxes. A choice of phase refills the rows and a choice of row refills the columns,
 * with rules_ supplying the labels and building the addresses. Accept rebuilds the record table
 * and parses the addresses anew, while closing without it copies the kept grid back.
 */
#include "equilibrium/record_window/rcrd_def_dlg.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "common/data/element_table.h"
#include "common/data/grid_operations.h"
#include "common/ui/grid_view.h"
#include "common/ui/user_dialogs.h"

namespace kelmor {

namespace {

QString Text(const std::string& s) {
  return QString::fromStdString(s);
}

// Keeps the order of the list, so an item's index is also the position of its label in the rules.
// Refilling does not emit activated, so no change handler runs from here.
void Fill(QComboBox* box, const std::vector<std::string>& items) {
  box->clear();
  for (const std::string& item : items) box->addItem(Text(item));
}

}  // namespace

TRcrdDefDlg::TRcrdDefDlg(const RecordDialogRules& rules, QWidget* parent)
    : QDialog(parent), rules_(rules) {
  setObjectName(QStringLiteral("RcrdDefDlg"));
  setWindowTitle(QStringLiteral("Record Variables"));
  auto* layout = new QVBoxLayout(this);

  auto* choices = new QGroupBox(QStringLiteral("Variables"), this);
  auto* grid = new QGridLayout(choices);
  CBState = new QComboBox(choices);
  CBState->setObjectName(QStringLiteral("CBState"));
  Fill(CBState, rules_.StateLabels());
  ButtonAdd0 = new QPushButton(QStringLiteral("Add"), choices);
  ButtonAdd0->setObjectName(QStringLiteral("ButtonAdd0"));
  grid->addWidget(new QLabel(QStringLiteral("State"), choices), 0, 0);
  grid->addWidget(CBState, 0, 1, 1, 3);
  grid->addWidget(ButtonAdd0, 0, 4);
  CBWnd = new QComboBox(choices);
  CBWnd->setObjectName(QStringLiteral("CBWnd"));
  CBRow = new QComboBox(choices);
  CBRow->setObjectName(QStringLiteral("CBRow"));
  CBCol = new QComboBox(choices);
  CBCol->setObjectName(QStringLiteral("CBCol"));
  ButtonAdd1 = new QPushButton(QStringLiteral("Add"), choices);
  ButtonAdd1->setObjectName(QStringLiteral("ButtonAdd1"));
  grid->addWidget(new QLabel(QStringLiteral("Phase"), choices), 1, 0);
  grid->addWidget(CBWnd, 1, 1);
  grid->addWidget(CBRow, 1, 2);
  grid->addWidget(CBCol, 1, 3);
  grid->addWidget(ButtonAdd1, 1, 4);
  CBElements = new QComboBox(choices);
  CBElements->setObjectName(QStringLiteral("CBElements"));
  CBElValues = new QComboBox(choices);
  CBElValues->setObjectName(QStringLiteral("CBElValues"));
  Fill(CBElValues, rules_.ElementValueLabels());
  // Without element value labels the box stays empty and hidden; ButtonAddClick then passes index
  // -1 and an empty label to the rules.
  CBElValues->setVisible(CBElValues->count() > 0);
  ButtonAdd2 = new QPushButton(QStringLiteral("Add"), choices);
  ButtonAdd2->setObjectName(QStringLiteral("ButtonAdd2"));
  grid->addWidget(new QLabel(QStringLiteral("Element"), choices), 2, 0);
  grid->addWidget(CBElements, 2, 1);
  grid->addWidget(CBElValues, 2, 2, 1, 2);
  grid->addWidget(ButtonAdd2, 2, 4);
  layout->addWidget(choices);

  SGR = new GridView(Definition.Grid, this);
  SGR->setObjectName(QStringLiteral("SGR"));
  GridOptions options = SGR->Options();
  options.RangeSelect = false;
  // Deleting and the status line work on a whole row, so one row at a time is selected.
  options.RowSelect = true;
  SGR->SetOptions(options);
  layout->addWidget(SGR, 1);

  auto* buttons = new QHBoxLayout();
  ButtonDel = new QPushButton(QStringLiteral("Del Selection"), this);
  ButtonClear = new QPushButton(QStringLiteral("Clear Fields"), this);
  ButtonAccept = new QPushButton(QStringLiteral("Accept"), this);
  ButtonAccept->setObjectName(QStringLiteral("ButtonAccept"));
  ButtonCancel = new QPushButton(QStringLiteral("Close"), this);
  ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
  // Enter belongs to the boxes' event filter and must not press a button of the dialog as its
  // default.
  for (QPushButton* b :
       {ButtonAdd0, ButtonAdd1, ButtonAdd2, ButtonDel, ButtonClear, ButtonAccept, ButtonCancel})
    b->setAutoDefault(false);
  buttons->addWidget(ButtonDel);
  buttons->addWidget(ButtonClear);
  buttons->addStretch(1);
  buttons->addWidget(ButtonAccept);
  buttons->addWidget(ButtonCancel);
  layout->addLayout(buttons);
  StatusBar = new QLabel(QStringLiteral(" ? "), this);
  StatusBar->setObjectName(QStringLiteral("StatusBar"));
  layout->addWidget(StatusBar);
  resize(640, 420);

  connect(ButtonAdd0, &QPushButton::clicked, this, [this] { ButtonAddClick(0); });
  connect(ButtonAdd1, &QPushButton::clicked, this, [this] { ButtonAddClick(1); });
  connect(ButtonAdd2, &QPushButton::clicked, this, [this] { ButtonAddClick(2); });
  // The lambda keeps the signal's checked flag away from `close`; passed on as false, it would
  // leave the dialog open. The same holds for `ask` of ButtonClearClick below.
  connect(ButtonAccept, &QPushButton::clicked, this, [this] { ButtonAcceptClick(); });
  connect(ButtonCancel, &QPushButton::clicked, this, &TRcrdDefDlg::ButtonCancelClick);
  connect(ButtonClear, &QPushButton::clicked, this, [this] { ButtonClearClick(); });
  connect(ButtonDel, &QPushButton::clicked, this, &TRcrdDefDlg::ButtonDelClick);
  connect(CBWnd, &QComboBox::activated, this, [this] { CBWndChange(); });
  connect(CBRow, &QComboBox::activated, this, [this](int index) {
    // Picking the same row again changes nothing, so the column list and the choice in it are left
    // alone.
    if (index != row_index_) CBRowChange();
  });
  connect(SGR, &GridView::CellSelected, this, [this](int, int row) { SGRSelectCell(row); });
  for (QComboBox* box : {CBState, CBWnd, CBRow, CBCol, CBElements, CBElValues})
    box->installEventFilter(this);
}

// The view lets go of the grid before the definition goes.
TRcrdDefDlg::~TRcrdDefDlg() {
  // Definition is a member and is destroyed before the QWidget base deletes the children, so the
  // view has to go first.
  delete SGR;
}

// Gives 0 when no phase is chosen, also for a placeholder item, because slot_of_item_ is empty
// while one is shown.
int TRcrdDefDlg::ChosenSlot() const {
  const int item = CBWnd->currentIndex();
  if (item < 0 || item >= static_cast<int>(slot_of_item_.size())) return 0;
  return slot_of_item_[static_cast<size_t>(item)];
}

// Gives 0 when there is no choice. Callers treat 0 and below as the phase as a whole and a
// positive number as a substance's row in the phase grid.
int TRcrdDefDlg::ChosenRow() const {
  const int item = CBRow->currentIndex();
  if (item < 0 || item >= static_cast<int>(row_of_item_.size())) return 0;
  return row_of_item_[static_cast<size_t>(item)];
}

// Shows a placeholder. For CBWnd and CBRow the matching map must be empty as well, or the item
// would lead to an old slot or row.
void TRcrdDefDlg::SetSingleItem(QComboBox* box, const QString& item) {
  box->clear();
  box->addItem(item);
  box->setCurrentIndex(0);
}

void TRcrdDefDlg::PrepareForEdit(const QString& temperature_label) {
  // Only the first label changes between showings; the other state labels stay as the constructor
  // filled them.
  CBState->setItemText(0, temperature_label);
  CBState->setCurrentIndex(0);
  // Taken before any editing; reject puts it back as long as EditState is still 0.
  backup_ = Definition.Grid;
  EditState = 0;
  SelectedRow = 1;
  CBWnd->clear();
  CBElements->clear();
  slot_of_item_.clear();
  for (int slot = 1; slot <= rules_.PhaseCount(); ++slot) {
    const RecordPhase phase = PhaseOf ? PhaseOf(slot) : RecordPhase{};
    // Phases without a grid get no item, so the map is needed to find the slot: with grids in
    // slots 2 and 5, item 1 stands for slot 5.
    if (!phase.Grid) continue;
    CBWnd->addItem(Text(phase.Caption));
    slot_of_item_.push_back(slot);
  }
  const bool phases = CBWnd->count() > 0;
  ButtonAdd1->setEnabled(phases);
  ButtonAdd2->setEnabled(phases);
  if (!phases) {
    SetSingleItem(CBWnd, QStringLiteral(" undefined "));
    SetSingleItem(CBElements, QStringLiteral("-"));
    // No slot can be found now, so this call puts "!" into the row and column boxes and leaves the
    // Add buttons for phase and element disabled.
    CBWndChange();
    return;
  }
  CBWnd->setCurrentIndex(0);
  CBWndChange();
  std::vector<std::string> symbols;
  if (SelectedElements)
    for (int index : SelectedElements()) symbols.push_back(Periodica().ElementSymbol(index));
  // Sorted by symbol, so an item's index says nothing about the element; ButtonAddClick looks it
  // up by its text.
  std::sort(symbols.begin(), symbols.end());
  Fill(CBElements, symbols);
  ButtonAdd2->setEnabled(!symbols.empty());
  if (symbols.empty()) CBElements->addItem(QStringLiteral("-"));
  CBElements->setCurrentIndex(0);
  SGR->SelectCell(1, 1);
}

// Refills the rows for the chosen phase and tries to stay at the same position in the list, which
// helps when the same item is wanted from several phases.
void TRcrdDefDlg::CBWndChange() {
  const int slot = ChosenSlot();
  const RecordPhase phase = slot > 0 && PhaseOf ? PhaseOf(slot) : RecordPhase{};
  const int previous = row_index_;
  if (!phase.Grid) {
    ButtonAdd1->setEnabled(false);
    ButtonAdd2->setEnabled(false);
    row_of_item_.clear();
    SetSingleItem(CBRow, QStringLiteral("!"));
    SetSingleItem(CBCol, QStringLiteral("!"));
    return;
  }
  CBRow->clear();
  row_of_item_.clear();
  for (const RecordRowItem& item : rules_.RowItems(phase)) {
    CBRow->addItem(Text(item.Text));
    row_of_item_.push_back(item.GridRow);
  }
  // The old position is kept if the new list reaches that far: position 3 stays 3 among five items
  // and becomes 0 among two. With no earlier position the second item is taken if there is one.
  int index = previous >= 0 && previous < CBRow->count() ? previous : 0;
  if (previous < 0 && CBRow->count() > 1) index = 1;
  CBRow->setCurrentIndex(index);
  row_index_ = -2;  // the column choice is refilled in any case
  CBRowChange();
}

// Offers the totals for a row standing for the whole phase and the substance columns for a real
// one. The position set at the last refill is used again where the new list is long enough.
void TRcrdDefDlg::CBRowChange() {
  const int slot = ChosenSlot();
  const RecordPhase phase = slot > 0 && PhaseOf ? PhaseOf(slot) : RecordPhase{};
  row_index_ = CBRow->currentIndex();
  if (!phase.Grid) return;
  const int previous = col_index_;
  if (ChosenRow() <= 0) {
    Fill(CBCol, rules_.PhaseTotalLabels(slot));
    CBCol->setCurrentIndex(previous >= 0 && previous < CBCol->count() ? previous : 0);
  } else {
    Fill(CBCol, rules_.CompoundLabels(*phase.Grid));
    // The fallback differs from the one for totals: a substance starts at the second label, a
    // phase at the first.
    CBCol->setCurrentIndex(previous >= 0 && previous < CBCol->count() ? previous : 1);
  }
  col_index_ = CBCol->currentIndex();
}

// The tag says which group of boxes is read: 0 for state, 1 for phase and 2 for element. The rules
// turn the choice into a description and an address, and nothing is added if the choice is
// incomplete.
void TRcrdDefDlg::ButtonAddClick(int tag) {
  const int slot = ChosenSlot();
  const RecordPhase phase = slot > 0 && PhaseOf ? PhaseOf(slot) : RecordPhase{};
  RecordVariable variable;
  if (tag == 0) {
    variable = rules_.StateVariable(CBState->currentIndex(), CBState->currentText().toStdString());
  } else if (tag == 1) {
    if (!phase.Grid || CBCol->currentIndex() < 0) return;
    const int row = ChosenRow();
    const std::string label = CBCol->currentText().toStdString();
    // Row 0 or below records a quantity of the whole phase, described with the text of the first
    // row item; otherwise the substance's grid row goes into the variable.
    variable = row <= 0 ? rules_.PhaseVariable(slot, CBCol->currentIndex(), label,
                                               CBRow->itemText(0).toStdString(), phase.Caption)
                        : rules_.CompoundVariable(slot, row, CBCol->currentIndex(),
                                                  CBRow->currentText().toStdString(), label,
                                                  phase.Caption);
  } else if (tag == 2) {
    const int element = Periodica().ElementIndex(CBElements->currentText().toStdString());
    // An element value belongs to the phase chosen in CBWnd too, so it needs both a known symbol
    // and a phase with a grid.
    if (element < 0 || !phase.Grid) return;
    variable = rules_.ElementVariable(slot, element, CBElValues->currentIndex(),
                                      CBElements->currentText().toStdString(),
                                      CBElValues->currentText().toStdString(), phase.Caption);
  } else {
    return;
  }
  const int row = Definition.AddVariable(variable.Description, variable.Address);
  SGR->SelectCell(1, row);
}

void TRcrdDefDlg::ButtonAcceptClick(bool close) {
  // Marks the edit as accepted. If the dialog stays open because `close` is false, closing it
  // later no longer restores the old grid.
  EditState = 1;
  if (Records) Definition.RebuildRecordTable(*Records);
  Definition.ParseAddresses();
  if (close) accept();
}

void TRcrdDefDlg::ButtonCancelClick() {
  reject();
}

// "Close", Escape and the window's close button alike: the editing is dropped.
void TRcrdDefDlg::reject() {
  if (EditState == 0) RestoreDefinition();
  // Set before the base class call, which emits the rejected signal, so whoever listens finds the
  // edit already ended.
  EditState = -1;
  QDialog::reject();
}

void TRcrdDefDlg::RestoreDefinition() {
  CopyGrid(backup_, Definition.Grid);
  // The parsed addresses still belong to the dropped edit and have to be read again from the
  // restored grid.
  Definition.ParseAddresses();
}

// Changes only the definition, not the kept copy, so closing without Accept still brings the
// variables back.
void TRcrdDefDlg::ButtonClearClick(bool ask) {
  if (ask && !Dialogs().Ask(this, QStringLiteral("Equilibrium"),
                            QStringLiteral("Delete all record variable"), false))
    return;
  Definition.Clear();
}

void TRcrdDefDlg::ButtonDelClick() {
  Definition.DeleteVariable(SelectedRow);
  // After the last row is deleted the selection moves to the new last one: row 3 becomes 2 when
  // three rows are left, header included.
  SelectedRow = std::min(SelectedRow, Definition.Grid.RowCount() - 1);
}

void TRcrdDefDlg::SGRSelectCell(int row) {
  // The header is ignored, so SelectedRow keeps its value and Del cannot be aimed at row 0.
  if (row < 1) return;
  SelectedRow = row;
  const std::optional<TRecordAddress> address =
      ParseRecordAddress(Definition.Grid.Cell(rdAddressColumn, row));
  // The first state label is passed along because it can differ from showing to showing. An
  // address that cannot be parsed shows as " ? ".
  StatusBar->setText(
      address ? Text(rules_.Describe(*address, PhaseOf, CBState->itemText(0).toStdString()))
              : QStringLiteral(" ? "));
}

void TRcrdDefDlg::ResetRecords() {
  Definition.Clear();
  if (Records) {
    GridUpdate update(*Records);
    // The cells are emptied before the table shrinks to two rows, so the two that remain hold no
    // old texts.
    ClearCellsFrom(0, 0, *Records);
    Records->SetRowCount(2);
  }
  for (QComboBox* box : {CBWnd, CBRow, CBCol, CBElements})
    SetSingleItem(box, QStringLiteral("[-]"));
  // Cleared together with the boxes, so that the "[-]" items lead to slot 0 and row 0 and not to a
  // former phase.
  slot_of_item_.clear();
  row_of_item_.clear();
}

// Enter in a box acts as the Add button of its group. The key is then swallowed so that the dialog
// does not handle it as well; in CBWnd, where there is nothing to add yet, it goes on to the box.
bool TRcrdDefDlg::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      if (watched == CBState) ButtonAddClick(0);
      if (watched == CBRow || watched == CBCol) ButtonAddClick(1);
      if (watched == CBElements || watched == CBElValues) ButtonAddClick(2);
      return watched != CBWnd;
    }
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace kelmor
