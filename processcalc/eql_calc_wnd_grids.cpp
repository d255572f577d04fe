// The phase grids' pop-up: units of the input and output columns, sorts, the fixed name
// column, selection, clipboard and the removal of substances.
#include <QAction>
#include <QMenu>
#include <QTabWidget>

#include "common/data/grid_sorts.h"
#include "common/ui/grid_view.h"
#include "common/ui/menu_items.h"
#include "common/ui/system_clipboard.h"
#include "common/ui/user_dialogs.h"
#include "equilibrium/document/phase_columns.h"
#include "processcalc/eql_calc_wnd.h"

namespace kelmor {

namespace {

// The position in this table is the unit's number: BuildPopup hands it to the click methods, which
// cast it to TAmountUnit. The order must therefore follow that enumeration.
constexpr const char* kUnitCaptions[] = {"[mol]", "[g]",  "[kg]",  "[lb]",
                                         "[l]",   "[m3]", "[ft3]", "[Nm3]"};
// Entry k sorts by grid column k + 1. The first four texts are only starting values, because
// PMPhasePopup replaces them with the grid's own headings.
constexpr const char* kSortCaptions[] = {"&In",  "&Out", "&X",    "&Activity", "a.c/f.c",
                                         "Rel.", "Info", "T(in)", "Comment"};

// QString::remove edits in place, so the work is done on a copy and the caller's caption stays
// whole.
QString WithoutAmpersand(const QString& caption) {
  QString text = caption;
  return text.remove('&');
}

}  // namespace

// Builds the menu once for all phase grids. The actions hold no grid: each click method finds its
// target through PopupSlot, so that number must be right before an action fires.
void TEqlCalcWnd::BuildPopup() {
  PMPhase = new QMenu(this);
  PMPhase->setObjectName(QStringLiteral("PMPhase"));
  QMenu* in = PMPhase->addMenu(QStringLiteral("Dimension In"));
  QMenu* out = PMPhase->addMenu(QStringLiteral("Dimension Out"));
  for (int unit = 0; unit < 8; ++unit) {
    AddItem(in, kUnitCaptions[unit], this, [this, unit] { PopDiminClick(unit); });
    AddItem(out, kUnitCaptions[unit], this, [this, unit] { PopDimoutClick(unit); });
  }
  QMenu* sort = PMPhase->addMenu(QStringLiteral("Sort by"));
  AddItem(
      sort, "Substance", this, [this] { SortBySubstanceClick(); }, "SortBySubstance");
  for (int col = 1; col <= 9; ++col) {
    QAction* item =
        AddItem(sort, kSortCaptions[col - 1], this, [this, col] { SortByValuesClick(col); });
    // Only columns 1 to 4 are remembered, since their captions change with the grid; the other
    // five keep their fixed text.
    if (col <= 4) SortItems[static_cast<size_t>(col - 1)] = item;
  }
  MnuFixCol = AddCheckItem(PMPhase, "Fix. Col.", true, "FixCol1");
  MnuFixCol->setShortcut(QKeySequence(QStringLiteral("Ctrl+F")));
  connect(MnuFixCol, &QAction::triggered, this, [this] { FixCol1Click(); });
  AddItem(
      PMPhase, "&Select all", this, [this] { PopupSelectAll1Click(); }, "PopupSelectAll1");
  AddItem(
      PMPhase, "&Copy", this, [this] { PopupCopy1Click(); }, "PopupCopy1")
      ->setShortcut(QKeySequence(QStringLiteral("Ctrl+Ins")));
  AddItem(
      PMPhase, "&Paste", this, [this] { InsertfromClipboard1Click(); }, "InsertfromClipboard1")
      ->setShortcut(QKeySequence(QStringLiteral("Shift+Ins")));
  PMPhase->addSeparator();
  AddItem(
      PMPhase, "Remove from system", this, [this] { Remove1Click(); }, "Remove1");
  // The keys act on the grid of the page in view.
  for (QAction* item : PMPhase->actions()) {
    // Submenu entries and the separator have no shortcut and are passed over. The others are added
    // to the window as well, so that their keys work while the menu is closed.
    if (item->shortcut().isEmpty()) continue;
    addAction(item);
    item->setShortcutContext(Qt::WindowShortcut);
  }
  // Tabs count from 0 and slots from 1: changing to the tab with index 2 makes slot 3 the target
  // of the shortcuts.
  connect(Pages, &QTabWidget::currentChanged, this, [this](int index) { PopupSlot = index + 1; });
}

// Sets the slot first, because PopupGrid() is asked for the grid right after it. The sort captions
// and the check mark are then taken from that grid.
void TEqlCalcWnd::PMPhasePopup(int slot) {
  PopupSlot = slot;
  const StringGrid& grid = PopupGrid()->Grid();
  for (int col = 1; col <= 4; ++col)
    SortItems[static_cast<size_t>(col - 1)]->setText(QString::fromStdString(grid.Cell(col, 0)));
  MnuFixCol->setChecked(PopupGrid()->Options().FixedCols > 0);
}

void TEqlCalcWnd::PopDiminClick(int unit) {
  CalcPhaseSlot& slot = Calc.Slots[static_cast<size_t>(PopupSlot)];
  // The heading becomes for example "In [kg]" for unit 2. Heading and InputUnit must change
  // together; the amounts in the rows are not converted here.
  slot.Grid.SetCell(pcIn, 0, "In " + WithoutAmpersand(kUnitCaptions[unit]).toStdString());
  slot.InputUnit = static_cast<TAmountUnit>(unit);
}

void TEqlCalcWnd::PopDimoutClick(int unit) {
  CalcPhaseSlot& slot = Calc.Slots[static_cast<size_t>(PopupSlot)];
  slot.Grid.SetCell(pcOut, 0, "Out " + WithoutAmpersand(kUnitCaptions[unit]).toStdString());
  slot.OutputUnit = static_cast<TAmountUnit>(unit);
}

void TEqlCalcWnd::SortBySubstanceClick() {
  SortByText(PopupGrid()->Grid(), 0);
}

void TEqlCalcWnd::SortByValuesClick(int col) {
  SortByValueDown(PopupGrid()->Grid(), col);
}

void TEqlCalcWnd::FixCol1Click() {
  GridView* grid = PopupGrid();
  // The new state comes from the grid and not from the menu item, which Qt has already toggled
  // when the click arrives. The check mark is set from the same value at the end, so both agree.
  const bool fixed = grid->Options().FixedCols == 0;
  grid->SetFixedCols(fixed ? 1 : 0);
  // Column 1 lies outside the fixed column in both states, so the cursor never stays on a fixed
  // cell.
  grid->CurCol = 1;
  MnuFixCol->setChecked(fixed);
}

void TEqlCalcWnd::PopupSelectAll1Click() {
  PopupGrid()->SelectAllCells();
}

void TEqlCalcWnd::PopupCopy1Click() {
  CopyRangeToClipboard(PopupGrid()->Grid(), PopupGrid()->Selection());
}

void TEqlCalcWnd::InsertfromClipboard1Click() {
  GridView* grid = PopupGrid();
  // When the clipboard gives nothing usable the grid is left alone. Otherwise the block is laid
  // down from the current cell, and the names are refreshed because pasted cells may have changed
  // them.
  if (!ClipboardToBuffer(this)) return;
  TableBuffer().PasteBufferToGrid(grid->CurCol, grid->CurRow, grid->Grid());
  if (RefreshPhaseNames) RefreshPhaseNames(PopupSlot);
}

void TEqlCalcWnd::Remove1Click() {
  CalcPhaseSlot& slot = Calc.Slots[static_cast<size_t>(PopupSlot)];
  const GridRect selection = PopupGrid()->Selection();
  // The selection is reduced to rows that DataRows accepts; a result with Bottom above Top means
  // that none is left, and no question is asked.
  const GridRect rows = slot.DataRows(selection.Top, selection.Bottom);
  if (rows.Bottom < rows.Top) return;
  const QString question = QString::fromStdString(slot.RemoveQuestion(rows.Top, rows.Bottom));
  // The question and the removal use the same row range, so what the user confirms is what goes.
  if (!Dialogs().Ask(this, QStringLiteral("Equilibrium"), question, false)) return;
  slot.RemoveRows(rows.Top, rows.Bottom);
  if (RefreshPhaseNames) RefreshPhaseNames(PopupSlot);
}

}  // namespace kelmor
