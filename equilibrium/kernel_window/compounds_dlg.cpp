/*
 * Lets the user move substances between a database list and the list chosen for a phase, with the
 * substance data kept in Compounds and the widgets only showing it. OpenForPhase loads Compounds
 * and fills both lists. Each later move, sort or element choice changes Compounds first and then
 * rebuilds the lists it affects through ShowList. Handlers pass plain row numbers to Compounds, so
 * the rows of a tree must stand in the order of Compounds.Lists for the same side. OK and Cancel
 * leave their outcome in Compounds for the caller to read.
 */
#include "equilibrium/kernel_window/compounds_dlg.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStatusBar>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <array>

#include "common/data/element_selection.h"
#include "common/data/message_log.h"
#include "common/data/text_tools.h"
#include "common/ui/centred_row.h"
#include "common/ui/info_dlg.h"
#include "common/ui/status_panel.h"
#include "common/ui/window_front.h"

namespace kelmor {

namespace {

using ListSide = CompoundSelection::ListSide;
// Both values index Compounds.Lists and tell a handler shared by the two trees which one it
// serves.
constexpr ListSide kSource = CompoundSelection::SourceList;
constexpr ListSide kSelection = CompoundSelection::SelectionList;

constexpr int kPhaseGroupWidth = 168;  // [px]

QTreeWidget* MakeList(const char* name) {
  auto* list = new QTreeWidget;
  list->setObjectName(QString::fromLatin1(name));
  list->setHeaderLabels({QStringLiteral("Substance"), QStringLiteral("Desc."),
                         QStringLiteral("Comment"), QStringLiteral("n ->")});
  list->setRootIsDecorated(false);
  list->setUniformRowHeights(true);
  list->setSelectionMode(QAbstractItemView::ExtendedSelection);
  list->setSortingEnabled(false);  // sorted by the core, direction per column
  // The header reports sectionClicked only for clickable sections; ColumnClick depends on that
  // signal because the tree's own sorting is off.
  list->header()->setSectionsClickable(true);
  return list;
}

QPushButton* MakeButton(const QString& text, const char* name) {
  auto* button = new QPushButton(text);
  button->setObjectName(QString::fromLatin1(name));
  // In a QDialog an auto-default button is pressed by Enter from another field. With this off,
  // Enter in the name field does not set off a move or close the dialog.
  button->setAutoDefault(false);
  return button;
}

}  // namespace

// Builds the widgets without parents; the layouts and the status bar hand them to their group or
// to the dialog, which then deletes them. The signals are connected last, when all widgets the
// handlers touch exist.
TCompoundsDlg::TCompoundsDlg(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("CompoundsDlg"));
  setWindowTitle(QStringLiteral("Compounds"));

  LVSrc = MakeList("LVSrc");
  LVDst = MakeList("LVDst");
  IncludeBtn = MakeButton(QStringLiteral("Select - >"), "IncludeBtn");
  ExcludeBtn = MakeButton(QStringLiteral("< - Deselect"), "ExcludeBtn");
  GroupSrc = new QGroupBox(QStringLiteral("Substances"));
  GroupSrc->setObjectName(QStringLiteral("GroupSrc"));
  GroupDst = new QGroupBox(QStringLiteral("Selections for System"));
  GroupDst->setObjectName(QStringLiteral("GroupDst"));
  auto* source = new QVBoxLayout(GroupSrc);
  source->addWidget(LVSrc, 1);
  source->addLayout(CentredRow(IncludeBtn));
  auto* chosen = new QVBoxLayout(GroupDst);
  chosen->addWidget(LVDst, 1);
  chosen->addLayout(CentredRow(ExcludeBtn));

  EditName = new QLineEdit;
  EditName->setObjectName(QStringLiteral("EditName"));
  CbxEl = new QComboBox;
  CbxEl->setObjectName(QStringLiteral("CbxEl"));
  LabelT = new QLabel(QStringLiteral("< T [K] <"));
  LabelT->setObjectName(QStringLiteral("LabelT"));
  // Without inputs of a range beside it the label offers nothing: it stays out of view.
  LabelT->hide();
  ButtonOk = MakeButton(QStringLiteral("OK"), "ButtonOk");
  ButtonCancel = MakeButton(QStringLiteral("Cancel"), "ButtonCancel");
  ButtonHelp = MakeButton(QStringLiteral("Help"), "ButtonHelp");
  auto* phase_group = new QGroupBox(QStringLiteral("Phase"));
  phase_group->setObjectName(QStringLiteral("GroupPhase"));
  phase_group->setFixedWidth(kPhaseGroupWidth);
  auto* phase = new QVBoxLayout(phase_group);
  phase->addWidget(EditName);
  phase->addWidget(new QLabel(QStringLiteral("Containing Element")));
  phase->addWidget(CbxEl);
  phase->addWidget(LabelT);
  phase->addStretch(1);
  phase->addWidget(ButtonOk);
  phase->addWidget(ButtonCancel);
  phase->addWidget(ButtonHelp);

  // The two list groups share the width left of the phase group.
  auto* groups = new QHBoxLayout;
  groups->addWidget(GroupSrc, 1);
  groups->addWidget(GroupDst, 1);
  groups->addWidget(phase_group);

  auto* status = new QStatusBar;
  status->setSizeGripEnabled(false);
  for (int k = 0; k < 3; ++k) {
    // A long reference or range is cut with its whole text as tooltip: the dialog never
    // grows beyond the screen for it.
    StatusPanels[k] =
        new StatusPanel(k >= 1 ? StatusPanel::Overflow::Elide : StatusPanel::Overflow::Widen);
    StatusPanels[k]->setObjectName(QStringLiteral("StatusPanel%1").arg(k));
    // The last panel alone stretches, so it takes the width the first two leave.
    status->addWidget(StatusPanels[k], k == 2 ? 1 : 0);
  }

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(groups, 1);
  layout->addWidget(status);
  resize(760, 460);

  for (ListSide side : {kSource, kSelection}) {
    QTreeWidget* list = List(side);
    list->installEventFilter(this);
    // Both signals are needed: arrow keys change the current row without a click, while a click on
    // the row that is already current changes nothing but must bring its status back after the
    // other list was used.
    connect(list, &QTreeWidget::itemClicked, this, [this, side] { LVsClick(side); });
    connect(list, &QTreeWidget::currentItemChanged, this, [this, side] { LVsClick(side); });
    connect(list, &QTreeWidget::itemDoubleClicked, this, [this, side, list](QTreeWidgetItem* item) {
      LVsDblClick(side, list->indexOfTopLevelItem(item));
    });
    connect(list->header(), &QHeaderView::sectionClicked, this,
            [this, side](int column) { ColumnClick(side, column); });
  }
  connect(IncludeBtn, &QPushButton::clicked, this, &TCompoundsDlg::IncludeBtnClick);
  connect(ExcludeBtn, &QPushButton::clicked, this, &TCompoundsDlg::ExcludeBtnClick);
  connect(CbxEl, &QComboBox::currentIndexChanged, this, &TCompoundsDlg::CbxElChange);
  connect(ButtonOk, &QPushButton::clicked, this, &TCompoundsDlg::ButtonOkClick);
  connect(ButtonCancel, &QPushButton::clicked, this, &TCompoundsDlg::ButtonCancelClick);
  connect(ButtonHelp, &QPushButton::clicked, this, [this] { TInfoDlg::ShowHelp(this); });
}

// Returns whether Compounds could open the phase. On failure OK is disabled, the name and element
// fields keep their contents, and the lists still show what Compounds then holds; the notes reach
// the message log in both cases.
bool TCompoundsDlg::OpenForPhase(std::string_view phase_name, const StringGrid* grid,
                                 std::string_view kind_letter) {
  const bool opened =
      Compounds.OpenForPhase(phase_name, grid, kind_letter, ElementsSelection().SelectedSymbols);
  AplMsg().AddNotes(Compounds.TakeNotes());
  ButtonOk->setEnabled(opened);
  for (QLabel* panel : StatusPanels) panel->clear();
  if (opened) {
    LabelT->setText(QString::fromStdString(Compounds.TemperatureLabel()));
    // A string_view need not end in a null character, so the length is passed along.
    EditName->setText(QString::fromUtf8(phase_name.data(), static_cast<int>(phase_name.size())));
    // Filling the box would emit currentIndexChanged and run CbxElChange in the middle of loading.
    // The items keep the order of ElementChoices, since their index is what ChooseElement
    // receives.
    const QSignalBlocker blocker(CbxEl);
    CbxEl->clear();
    for (const std::string& choice : Compounds.ElementChoices)
      CbxEl->addItem(QString::fromStdString(Trim(choice)));
    CbxEl->setCurrentIndex(0);
  }
  ShowList(kSource);
  ShowList(kSelection);
  if (opened) {
    // The sum of both lists does not change when a row moves: 40 and 2 give 42, and so do 39 and
    // 3. The title is therefore set only here, while the system count is renewed after each move.
    const size_t all = Compounds.Lists[kSource].size() + Compounds.Lists[kSelection].size();
    GroupSrc->setTitle(QStringLiteral("In Database: %1").arg(all));
    ShowSystemCount();
    // Making the first row current runs LVsClick, which fills the status panels cleared above.
    if (LVSrc->topLevelItemCount() > 0) LVSrc->setCurrentItem(LVSrc->topLevelItem(0));
  }
  return opened;
}

// Sizes the columns to their texts, widens the dialog if a list is too narrow, then gives the
// comment column what is left. It never narrows the dialog.
void TCompoundsDlg::WidenForTexts() {
  // A comment may run long: it takes what the other columns leave, this much at most, and
  // reads whole in its tool tip.
  constexpr int kCommentWidth = 220;  // [px]
  constexpr int kComment = 2;
  std::array<int, 2> comments{};  // [px] each list's comments at their whole width
  int wanted = 0;                 // [px] the width a list lacks for its columns
  const std::array<QTreeWidget*, 2> lists{LVSrc, LVDst};
  for (size_t side = 0; side < lists.size(); ++side) {
    QTreeWidget* list = lists[side];
    // The scroll bar and the frame take width from the columns, so they count as needed from the
    // start.
    int columns = list->verticalScrollBar()->sizeHint().width() + 2 * list->frameWidth();
    for (int column = 0; column < list->columnCount(); ++column) {
      list->resizeColumnToContents(column);
      if (column == kComment)
        comments[side] = std::min(list->columnWidth(column), kCommentWidth);
      columns += column == kComment ? comments[side] : list->columnWidth(column);
    }
    wanted = std::max(wanted, columns - list->width());
  }
  // Both lists share the width: each gains what the narrower one lacks, as far as the
  // screen allows.
  if (wanted > 0 && screen()) {
    // The phase group is fixed and the lists share the rest equally, so half of any growth reaches
    // each. If one list lacks 60 px and the other 10, wanted is 60 and a dialog of 760 px asks for
    // 880.
    const int width = std::min(this->width() + 2 * wanted,
                               screen()->availableGeometry().width() - 40);
    if (width > this->width()) {
      // Centred where it was, inside the screen.
      move(x() - (width - this->width()) / 2, y());
      resize(width, height());
      KeepOnScreen(*this);
      // The layouts are applied at once, because the viewport widths read below must be those of
      // the new size.
      layout()->activate();
      for (QWidget* group : {static_cast<QWidget*>(GroupSrc), static_cast<QWidget*>(GroupDst)})
        group->layout()->activate();
    }
  }
  for (size_t side = 0; side < lists.size(); ++side) {
    QTreeWidget* list = lists[side];
    int others = 0;
    for (int column = 0; column < list->columnCount(); ++column)
      if (column != kComment) others += list->columnWidth(column);
    // With a viewport of 300 px, other columns of 180 and comments of 220, the column gets 120.
    // With others of 280 it gets the minimum of 40, and the list scrolls sideways.
    list->setColumnWidth(kComment,
                         std::clamp(list->viewport()->width() - others, 40, comments[side]));
  }
}

QTreeWidget* TCompoundsDlg::List(ListSide side) const {
  return side == kSource ? LVSrc : LVDst;
}

// Rebuilds one tree from Compounds. The old items are deleted, so item pointers, the selection and
// the current row do not survive a call; callers keep row numbers instead. Signals are blocked so
// that LVsClick does not run on a half-filled list.
void TCompoundsDlg::ShowList(ListSide side) {
  QTreeWidget* list = List(side);
  const QSignalBlocker blocker(list);
  // The rows stay where they were on the screen, so that what is under the pointer is
  // what the next click acts on.
  const int scrolled = list->verticalScrollBar()->value();
  list->clear();
  QList<QTreeWidgetItem*> items;
  for (const CompoundRow& row : Compounds.Lists[side]) {
    auto* item = new QTreeWidgetItem(
        QStringList{QString::fromStdString(row.Caption), QString::fromStdString(row.Descr),
                    QString::fromStdString(row.Comment), QString::fromStdString(row.Index)});
    item->setTextAlignment(3, Qt::AlignRight | Qt::AlignVCenter);
    // A text the column cuts is read whole here.
    for (int column : {1, 2}) item->setToolTip(column, item->text(column));
    items.append(item);
  }
  list->addTopLevelItems(items);
  list->verticalScrollBar()->setValue(scrolled);
  // The substances moved in are shown whole too.
  if (isVisible()) WidenForTexts();
}

void TCompoundsDlg::ShowSystemCount() {
  GroupDst->setTitle(QStringLiteral("In System: %1").arg(Compounds.Lists[kSelection].size()));
}

// Shows the status of the current row. Without a current item the row is -1, and the panels keep
// their text.
void TCompoundsDlg::LVsClick(ListSide side) {
  QTreeWidget* list = List(side);
  const int row = list->indexOfTopLevelItem(list->currentItem());
  const auto& rows = Compounds.Lists[side];
  if (row < 0 || row >= static_cast<int>(rows.size())) return;
  const CompoundStatus status = Compounds.StatusOf(rows[static_cast<size_t>(row)]);
  StatusPanels[0]->setText(QString::fromStdString(status.Index));
  StatusPanels[1]->setText(QString::fromStdString(status.Reference));
  StatusPanels[2]->setText(QString::fromStdString(status.Range));
}

// Moves one row and rebuilds both lists; a double click and the Enter key both end here.
void TCompoundsDlg::LVsDblClick(ListSide side, int row) {
  if (row < 0) return;
  Compounds.MoveRow(side, row);
  ShowList(kSource);
  ShowList(kSelection);
  ShowSystemCount();
  // The substance moved to the end of the other list: the selection goes with it.
  QTreeWidget* other = List(side == kSource ? kSelection : kSource);
  if (QTreeWidgetItem* moved = other->topLevelItem(other->topLevelItemCount() - 1)) {
    other->setCurrentItem(moved);
    other->scrollToItem(moved);
  }
}

// Moves the current row and makes its successor current, so that repeated Enter presses work down
// the list. Of five rows, moving row 2 leaves the former row 3 at 2; moving row 4 leaves four
// rows, and min(4, 3) picks the new last one.
void TCompoundsDlg::MoveCurrentRow(ListSide from) {
  QTreeWidget* list = List(from);
  const int row = list->indexOfTopLevelItem(list->currentItem());
  if (row < 0) return;
  LVsDblClick(from, row);
  const int count = list->topLevelItemCount();
  if (count == 0) return;
  QTreeWidgetItem* next = list->topLevelItem(std::min(row, count - 1));
  list->setCurrentItem(next);
  LVsClick(from);
}

// Collects all row numbers before anything moves and passes them in one call. Moved one by one
// they would shift: once row 1 is gone, row 3 is row 2. They come in the order of selectedItems,
// which need not run from top to bottom.
void TCompoundsDlg::MoveSelectedRows(ListSide from) {
  QTreeWidget* list = List(from);
  std::vector<int> rows;
  for (QTreeWidgetItem* item : list->selectedItems())
    rows.push_back(list->indexOfTopLevelItem(item));
  if (rows.empty()) return;
  Compounds.MoveRows(from, rows);
  ShowList(kSource);
  ShowList(kSelection);
  ShowSystemCount();
}

void TCompoundsDlg::IncludeBtnClick() {
  MoveSelectedRows(kSource);
}

void TCompoundsDlg::ExcludeBtnClick() {
  MoveSelectedRows(kSelection);
}

void TCompoundsDlg::ColumnClick(ListSide side, int column) {
  Compounds.SortList(side, column);
  ShowList(side);
}

void TCompoundsDlg::CbxElChange(int item) {
  Compounds.ChooseElement(item);
  ShowList(kSource);
}

// The flag and the edited name are stored before accept() closes the dialog, so whoever reacts to
// the closing finds them set. Until then an edited name exists only in the field.
void TCompoundsDlg::ButtonOkClick() {
  Compounds.Accepted = true;
  Compounds.PhaseName = EditName->text().toStdString();
  accept();
}

void TCompoundsDlg::ButtonCancelClick() {
  reject();
  Compounds.Accepted = false;
  Compounds.Changed = false;
}

// Sees the keys of both lists before the lists do. Returning true ends the handling, so neither
// the list nor the dialog acts on the same key again.
bool TCompoundsDlg::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress && (watched == LVSrc || watched == LVDst)) {
    const ListSide side = watched == LVSrc ? kSource : kSelection;
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      MoveCurrentRow(side);
      return true;
    }
    if (key == Qt::Key_Escape) {
      reject();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

// ShowList leaves the widths alone while the dialog is hidden, so rows loaded before it opens are
// fitted here.
void TCompoundsDlg::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  WidenForTexts();
}

void TCompoundsDlg::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  // The index is a few digits: the reference and the range share the rest.
  SetPanelWidth(StatusPanels[0], width() / 10);
  SetPanelWidth(StatusPanels[1], width() / 2);
}

}  // namespace kelmor
