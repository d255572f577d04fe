/*
 * Builds the window of three stacked phase grids, holds their data and routes mouse, keys and
 * pop-up to the commands that change it. A press, a key or a pop-up request sets CurrentPhase, and
 * the menu commands then act on that grid, the pastes at the cell kept in SelCol and SelRow.
 * Changes to the data are reported through OnChanged, while compound selection and state functions
 * are handed to callbacks. Phases count from 1, but the arrays and the splitter count from 0,
 * hence the repeated phase - 1.
 */
#include "inverse/phases_wnd.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

#include "common/data/grid_clipboard.h"
#include "common/ui/number_cell_delegate.h"
#include "common/ui/system_clipboard.h"
#include "common/ui/user_dialogs.h"
#include "inverse/core/ref_phase_commands.h"
#include "inverse/core/ref_phases.h"

namespace kelmor {

namespace {

// One width per column, 454 px together, which sizeHint adds up again from the grid. A missing
// entry would still compile and give its column width 0.
constexpr std::array<int, kRefPhaseColumns> kColumnWidths = {64, 70, 57, 55, 60, 148};  // [px]
constexpr int kRowHeight = 18;                                                          // [px]
constexpr int kGridMinimumHeight = 32;                                                  // [px]
constexpr int kStatusPanelWidth = 128;                                                  // [px]
constexpr int kDefaultHeight = 420;                                                     // [px]

// The reference mark drawn as a check box: ticked when the cell holds text.
class MarkDelegate : public NumberCellDelegate {
 public:
  using NumberCellDelegate::NumberCellDelegate;

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    // The header cell of the mark column and the other columns keep the ordinary number painting.
    if (index.column() != kRefMarkColumn || index.row() < 1) {
      NumberCellDelegate::paint(painter, option, index);
      return;
    }
    QStyleOptionViewItem background = option;
    initStyleOption(&background, index);
    // The cell is drawn without its text first, so selection and background still show but the "1"
    // or "x" does not appear under the box.
    background.text.clear();
    QStyle* style = option.widget ? option.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &background, painter, option.widget);
    QStyleOptionButton box;
    // Just the size of this rectangle matters, since the next line centres it in the cell.
    box.rect = style->subElementRect(QStyle::SE_CheckBoxIndicator, &box, option.widget);
    box.rect.moveCenter(option.rect.center());
    // What the text says is not examined: "1", "x" and "X" all look ticked.
    box.state = QStyle::State_Enabled |
                (index.data().toString().isEmpty() ? QStyle::State_Off : QStyle::State_On);
    style->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, painter, option.widget);
  }
};

}  // namespace

RefPhaseView::RefPhaseView(StringGrid& grid, int phase, QWidget* parent)
    : GridView(grid, parent), phase_(phase) {}

bool RefPhaseView::CellEditable(int col, int row) const {
  // Marks change by click or Ctrl+X instead. The base class is asked first, so cells it refuses
  // stay closed here too.
  return GridView::CellEditable(col, row) && col != kRefNameColumn && col != kRefMarkColumn;
}

void RefPhaseView::keyPressEvent(QKeyEvent* event) {
  // A key the window has used must not reach GridView as well, or it would be handled twice.
  if (OwnKeys && OwnKeys(event)) return;
  GridView::keyPressEvent(event);
}

TPhasesWnd::TPhasesWnd(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("PhasesWnd"));
  setWindowTitle(QStringLiteral("References and Calculation"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  splitter_ = new QSplitter(Qt::Vertical, this);
  layout->addWidget(splitter_, 1);

  const char* names[] = {"SGGas", "SGLiq", "SGSol"};
  for (int phase = kGasPhase; phase <= kSolidPhase; ++phase) {
    StringGrid& grid = grids_[static_cast<size_t>(phase - 1)];
    grid.SetColCount(kRefPhaseColumns);
    // A header and one blank row, so that the initial SelRow of 1 names an existing row.
    grid.SetRowCount(2);
    grid.DefaultRowHeight = kRowHeight;
    for (int col = 0; col < kRefPhaseColumns; ++col)
      grid.SetColWidth(col, kColumnWidths[static_cast<size_t>(col)]);
    auto* view = new RefPhaseView(grid, phase, splitter_);
    view->setObjectName(QString::fromLatin1(names[phase - 1]));
    GridOptions options;
    options.Editing = true;
    options.FixedCols = 1;
    view->SetOptions(options);
    view->setItemDelegate(new MarkDelegate(view));
    view->setMinimumHeight(kGridMinimumHeight);
    view->ApplyLayout();
    // Adding in phase order puts each view at splitter index phase - 1, which View() relies on.
    splitter_->addWidget(view);
    ConnectView(view);
  }
  // These need the finished splitter; before the loop View() would return null.
  SGGas = View(kGasPhase);
  SGLiq = View(kLiquidPhase);
  SGSol = View(kSolidPhase);
  // The solid grid takes the room that is left.
  splitter_->setStretchFactor(2, 1);

  auto* status = new QStatusBar(this);
  status->setObjectName(QStringLiteral("StBar"));
  status->setSizeGripEnabled(false);
  for (size_t i = 0; i < StatusPanels.size(); ++i) {
    auto* panel = new QLabel;
    panel->setObjectName(QStringLiteral("StBarPanel%1").arg(i));
    panel->setFixedWidth(kStatusPanelWidth);
    // The status bar takes ownership of the label; StatusPanels just keeps a pointer for
    // UpdateStatus.
    status->addWidget(panel);
    StatusPanels[i] = panel;
  }
  layout->addWidget(status);
  BuildPopup();
  // Has to come after the views are built, because sizeHint falls back to the plain widget hint
  // without the gas view.
  resize(sizeHint());
}

QSize TPhasesWnd::sizeHint() const {
  const RefPhaseView* view = View(kGasPhase);
  if (!view) return QWidget::sizeHint();  // still being built
  // The gas grid stands for all three, as the constructor gives them the same widths.
  const StringGrid& grid = grids_[0];
  int columns = 0;
  for (int col = 0; col < grid.ColCount(); ++col) columns += grid.ColWidth(col);
  const int scroll_bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view);
  return {columns + 2 * view->frameWidth() + scroll_bar, kDefaultHeight};
}

// The views let go of the grids before the grids go.
TPhasesWnd::~TPhasesWnd() {
  // Members are destroyed before QWidget deletes its children, so without this line the views
  // would outlive grids_, which they refer to. Deleting the splitter also takes it off the child
  // list, so it is not deleted twice.
  delete splitter_;
}

RefPhaseView* TPhasesWnd::View(int phase) const {
  // Null for a phase outside 1 to 3 or before the splitter exists, whereas Grid() clamps.
  if (phase < kGasPhase || phase > kSolidPhase || !splitter_) return nullptr;
  return static_cast<RefPhaseView*>(splitter_->widget(phase - 1));
}

StringGrid& TPhasesWnd::Grid(int phase) {
  // Clamping keeps the reference valid for any number: 0 gives the gas grid, 7 the solid one.
  return grids_[static_cast<size_t>(std::clamp(phase, kGasPhase, kSolidPhase) - 1)];
}

void TPhasesWnd::BuildPopup() {
  PMPhase = new QMenu(this);
  PMPhase->setObjectName(QStringLiteral("PMPhase"));
  MnuCompounds = PMPhase->addAction(QStringLiteral("&Compounds"));
  MnuCompounds->setObjectName(QStringLiteral("PopCompounds"));
  connect(MnuCompounds, &QAction::triggered, this, [this] {
    // CurrentPhase is read when the item is chosen, not when the menu is built, which lets one
    // menu serve all three grids.
    if (OnCompounds) OnCompounds(CurrentPhase);
  });
  PMPhase->addSeparator();
  QMenu* sort = PMPhase->addMenu(QStringLiteral("Sort by"));
  sort->setObjectName(QStringLiteral("PopSortBy"));
  const char* sort_items[] = {"Substance", "&In", "&Out", "&X", "&Activity"};
  // The position of an item is also the sort tag passed to SortRefRows, so the captions cannot be
  // reordered on their own.
  for (int tag = 0; tag <= 4; ++tag) {
    QAction* item = sort->addAction(QString::fromLatin1(sort_items[tag]));
    item->setObjectName(QStringLiteral("PopSort%1").arg(tag));
    connect(item, &QAction::triggered, this, [this, tag] { SortClick(tag); });
  }
  QMenu* last_column = PMPhase->addMenu(QStringLiteral("Set in last column ->"));
  last_column->setObjectName(QStringLiteral("PopLastColumn"));
  const std::pair<const char*, int> quantities[] = {
      {"MW [g/mol]", 1}, {"Cp [J/mol K]", 2}, {"H [kJ/mol]", 3},          {"S [J/mol K]", 4},
      {"G [kJ/mol]", 5}, {"Description", 18}, {"Comment in Database", 21}};
  for (const auto& [caption, tag] : quantities) {
    QAction* item = last_column->addAction(QString::fromLatin1(caption));
    item->setObjectName(QStringLiteral("PopState%1").arg(tag));
    // The tag is copied into the lambda because the array it comes from is gone by the time the
    // menu is used.
    connect(item, &QAction::triggered, this, [this, tag = tag] {
      if (OnStateProperties) OnStateProperties(tag);
    });
  }
  PMPhase->addSeparator();
  const std::pair<const char*, void (TPhasesWnd::*)()> edits[] = {
      {"&Select all", &TPhasesWnd::SelectAllClick},
      {"&Copy", &TPhasesWnd::CopyClick},
      {"&Paste", &TPhasesWnd::PopupPaste1Click},
      {"Remove", &TPhasesWnd::Remove1Click},
      {"Paste Table", &TPhasesWnd::PasteTableClick}};
  for (const auto& [caption, handler] : edits) {
    QAction* item = PMPhase->addAction(QString::fromLatin1(caption));
    // The object name comes from the caption, "Paste Table" giving "PopPasteTable", so a new
    // caption also changes the name findChild needs.
    item->setObjectName(QStringLiteral("Pop") +
                        QString::fromLatin1(caption).remove('&').remove(' '));
    connect(item, &QAction::triggered, this, handler);
  }
}

void TPhasesWnd::ConnectView(RefPhaseView* view) {
  const int phase = view->Phase();
  const size_t k = static_cast<size_t>(phase - 1);
  // Catches selection moves that involve no mouse press, so a paste goes to the cell the user has
  // reached with the keys.
  connect(view, &GridView::CellSelected, this, [this, k](int col, int row) {
    SelCol[k] = col;
    SelRow[k] = row;
  });
  connect(view, &GridView::CellPressed, this,
          [this, view](int col, int row, Qt::MouseButton button, Qt::KeyboardModifiers) {
            CellPressed(view, col, row, button);
          });
  connect(view, &GridView::CellEdited, this, [this] { Changed(); });
  view->OwnKeys = [this, view](QKeyEvent* event) { return OwnKeys(view, event); };
  // Without this policy Qt does not emit customContextMenuRequested.
  view->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(view, &QWidget::customContextMenuRequested, this, [this, view](const QPoint& position) {
    // Set before popup(), which returns at once; the chosen command reads it later. A request from
    // the keyboard involves no cell press that would have set it.
    CurrentPhase = view->Phase();
    PMPhase->popup(view->viewport()->mapToGlobal(position));
  });
}

void TPhasesWnd::CellPressed(RefPhaseView* view, int col, int row, Qt::MouseButton button) {
  const int phase = view->Phase();
  CurrentPhase = phase;
  SelCol[static_cast<size_t>(phase - 1)] = col;
  SelRow[static_cast<size_t>(phase - 1)] = row;
  if (row == 0) UpdateStatus(phase, col);
  // Limited to the left button, so that a right click for the pop-up does not flip the mark, and
  // to rows below the header.
  if (button == Qt::LeftButton && col == kRefMarkColumn && row > 0) {
    ClickReferenceMark(Grid(phase), row);
    Changed();
  }
}

bool TPhasesWnd::OwnKeys(RefPhaseView* view, QKeyEvent* event) {
  CurrentPhase = view->Phase();
  // The keypad flag is removed so that Shift+Insert and Ctrl+Enter work from the number pad too.
  const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
  const int key = event->key();
  if (key == Qt::Key_Insert && modifiers == Qt::ShiftModifier) {
    PopupPaste1Click();
    return true;
  }
  // Used up without any action, which keeps it from GridView.
  if ((key == Qt::Key_Return || key == Qt::Key_Enter) && modifiers == Qt::ControlModifier)
    return true;
  if (key == Qt::Key_X && modifiers == Qt::ControlModifier) {
    // Ctrl+X marks rather than cuts here: an "x" becomes "1", and the next press empties the cell.
    ToggleReferenceMark(view->Grid(), view->CurRow);
    Changed();
    return true;
  }
  return false;
}

void TPhasesWnd::Changed() {
  if (OnChanged) OnChanged();
}

void TPhasesWnd::UpdateStatus(int phase, int col) {
  const PanelText status = ColumnStatus(Grid(phase), col);
  // A negative panel means the column has nothing to show. For measured values 0.25 and 0.5, a
  // press on that header puts 0.75 in panel 1. Nothing in this class renews the text after an
  // edit.
  if (status.Panel >= 0)
    StatusPanels[static_cast<size_t>(status.Panel)]->setText(QString::fromStdString(status.Text));
}

void TPhasesWnd::SortClick(int tag) {
  // With tag 3 the computed values 0.5, "n/a" and 2 sort as 2, 0.5, "n/a", since text counts as 0.
  // SelRow keeps its number and may then point at another compound.
  SortRefRows(Grid(CurrentPhase), tag);
  Changed();
}

void TPhasesWnd::SelectAllClick() {
  // CurrentPhase must be 1 to 3 here and in the copy and remove commands, because View() returns
  // null otherwise.
  View(CurrentPhase)->SelectAllCells();
}

void TPhasesWnd::CopyClick() {
  RefPhaseView* view = View(CurrentPhase);
  CopyRangeToClipboard(view->Grid(), view->Selection());
}

void TPhasesWnd::PopupPaste1Click() {
  const std::optional<std::string> text = ClipboardText();
  if (!text) return;
  const size_t k = static_cast<size_t>(CurrentPhase - 1);
  // Takes the first cell of the clipboard, trimmed: " 0.25 " beside "7" enters "0.25". A paste
  // that PasteRefCell turns down is not reported as a change.
  if (PasteRefCell(Grid(CurrentPhase), SelCol[k], SelRow[k], *text)) Changed();
}

void TPhasesWnd::Remove1Click() {
  StringGrid& grid = Grid(CurrentPhase);
  const GridRect selection = View(CurrentPhase)->Selection();
  // Limits the selection to data rows, so rows 0 to 2 become 1 to 2. Question and removal share
  // this range, so what is removed is what the user confirmed.
  const GridRect rows = RefDataRows(grid, selection.Top, selection.Bottom);
  if (!Dialogs().Ask(this, QStringLiteral("Zentrov"),
                     QString::fromStdString(RefRemoveQuestion(grid, rows)), false))
    return;
  RemoveRefRows(grid, rows);
  Changed();
}

void TPhasesWnd::PasteTableClick() {
  // Fills the table buffer that is pasted below; if that fails, the grid stays untouched and no
  // change is reported.
  if (!ClipboardToBuffer(this)) return;
  const size_t k = static_cast<size_t>(CurrentPhase - 1);
  // The block is placed by the last selected or pressed cell, not by the view's selection range.
  TableBuffer().PasteBufferToGrid(SelCol[k], SelRow[k], Grid(CurrentPhase));
  Changed();
}

}  // namespace kelmor
