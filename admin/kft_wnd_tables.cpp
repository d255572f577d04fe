// The pop-up commands on the tables of the reaction window: selection, clipboard, rows,
// clearing and restoring, the row count, unit conversion and sorting.
#include <QAction>
#include <QMenu>
#include <QTabWidget>

#include "admin/kft_wnd.h"
#include "common/data/grid_operations.h"
#include "common/data/grid_sorts.h"
#include "common/data/message_log.h"
#include "common/data/text_tools.h"
#include "common/ui/grid_view.h"
#include "common/ui/menu_items.h"
#include "common/ui/system_clipboard.h"
#include "common/ui/unit_cnv_dlg.h"
#include "common/ui/user_dialogs.h"

namespace kelmor {

namespace {

const QString kTitle = QStringLiteral("State Functions from Ridovero");

}  // namespace

// One menu serves all the tables, because each command looks up the active page when it runs. The
// views must exist already, since the shortcut actions are added to them at the end.
void TKftWnd::BuildPopup() {
  PopupSGs = new QMenu(this);
  PopupSGs->setObjectName(QStringLiteral("PopupSGs"));
  PopupSelectAll = AddItem(
      PopupSGs, "Select All", this, [this] { PopupSelectAllClick(); }, "PopupSelectAll");
  Copy1 = AddItem(
      PopupSGs, "Copy", this, [this] { Copy1Click(); }, "Copy1");
  Cut1 = AddItem(
      PopupSGs, "Cut", this, [this] { Cut1Click(); }, "Cut1");
  Paste1 = AddItem(
      PopupSGs, "Paste", this, [this] { Paste1Click(); }, "Paste1");
  PopupSGs->addSeparator();
  PopupInsertRow1 = AddItem(
      PopupSGs, "Insert Row", this, [this] { PopupInsertRow1Click(); }, "PopupInsertRow1");
  PopupDeleteRow1 = AddItem(
      PopupSGs, "Delete Row", this, [this] { PopupDeleteRow1Click(); }, "PopupDeleteRow1");
  RowCount1 = AddItem(
      PopupSGs, "Row Count", this, [this] { RowCount1Click(); }, "RowCount1");
  MnuClear = AddItem(
      PopupSGs, "Clear", this, [this] { MnuClearClick(); }, "MnuClear");
  Restore1 = AddItem(
      PopupSGs, "Restore", this, [this] { Restore1Click(); }, "Restore1");
  PopupSGs->addSeparator();
  PopupConvers = AddItem(
      PopupSGs, "Conversion", this, [this] { PopupConversClick(); }, "PopupConvers");
  SortbyValues1 = AddItem(
      PopupSGs, "Sort by Values", this, [this] { SortbyValues1Click(); }, "SortbyValues1");
  // The keys work on the tables only.
  Cut1->setShortcut(QKeySequence(QStringLiteral("Ctrl+X")));
  // Ctrl+A inserts a row here and does not select everything; "Select All" gets no shortcut.
  PopupInsertRow1->setShortcut(QKeySequence(QStringLiteral("Ctrl+A")));
  for (QAction* item : {Cut1, PopupInsertRow1})
    item->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  // With this shortcut context a key counts only while the focus is in a widget that owns the
  // action. Being in the pop-up menu alone would not make the keys work in the tables, and in the
  // text fields Ctrl+X keeps its usual meaning.
  for (GridView* view : views_) view->addActions({Cut1, PopupInsertRow1});
}

void TKftWnd::PopupSelectAllClick() {
  views_[static_cast<size_t>(ActivePage())]->SelectAllCells();
}

void TKftWnd::Copy1Click() {
  CopyRangeToClipboard(ActiveTable(), ActiveSelection());
}

void TKftWnd::Cut1Click() {
  const GridRect range = ActiveSelection();
  // The copy has to come before the clearing, and both use the one range read above.
  CopyRangeToClipboard(ActiveTable(), range);
  ClearRange(ActiveTable(), range);
  Reaction.Changed = true;
  RefreshTables();
}

void TKftWnd::Paste1Click() {
  GridClipboard buffer;
  if (!ClipboardToBuffer(this, buffer)) return;
  const GridRect at = ActiveSelection();
  // The paste starts at the top left of the selection, but never above row 1: with the header row
  // selected, Top = 0 becomes 1 and the headers stay. Column 0 may be pasted into.
  buffer.PasteBufferToGrid(std::max(0, at.Left), std::max(1, at.Top), ActiveTable());
  Reaction.Changed = true;
  RefreshTables();
}

void TKftWnd::PopupInsertRow1Click() {
  Reaction.InsertTableRow(ActivePage(), ActiveSelection().Top);
  Reaction.Changed = true;
  RefreshTables();
}

void TKftWnd::PopupDeleteRow1Click() {
  Reaction.DeleteTableRow(ActivePage(), ActiveSelection().Top);
  Reaction.Changed = true;
  RefreshTables();
}

// The user counts data rows, the grid counts the header too: a grid of 11 rows is offered as 10. A
// cancelled box or a text that is no whole number ends the command silently, a number out of range
// with a message.
void TKftWnd::RowCount1Click() {
  const int page = ActivePage();
  StringGrid& table = ActiveTable();
  const std::optional<QString> text =
      AskText(this, QStringLiteral("Row Count"), QStringLiteral("Enter Row Count (n<1024) "),
              QString::number(table.RowCount() - 1));
  int n = 0;
  if (!text || !TryTextToInt(Trim(text->toStdString()), n)) return;
  if (!ReactionData::ValidRowCount(n)) {
    AplMsg().AddMessage(mlError, 1241,
                        "Row Count must be below 1024: " + std::to_string(n));
    return;
  }
  // Total rows with the header, at least one data row included: n = 5 gives 6, and n = 0 gives 2.
  const int rows = n >= 1 ? n + 1 : 2;
  // Asks only if the table shrinks and the rows to be lost hold data. The new total is also the
  // index of the first lost row: going from 10 data rows to 5 gives rows = 6, and the question
  // names rows 6 - 10.
  if (rows < table.RowCount() && Reaction.RowsHoldData(page, rows) &&
      !Dialogs().Ask(this, kTitle,
                     QStringLiteral("The table contains Data\nDellete Rows %1 - %2 ?")
                         .arg(rows)
                         .arg(table.RowCount() - 1),
                     false))
    return;
  // Takes the number of data rows as entered, not the total computed above.
  Reaction.SetDataRowCount(page, n);
  Reaction.Changed = true;
  RefreshTables();
}

void TKftWnd::MnuClearClick() {
  // The question names the tab, so that the user sees which table is about to be emptied.
  const QString caption = PageControl1->tabText(ActivePage());
  if (!Dialogs().Ask(this, kTitle,
                     QStringLiteral("Clear Table \"") + caption + QStringLiteral("\" ?"), false))
    return;
  Reaction.ClearTable(ActivePage());
  Reaction.Changed = true;
  RefreshTables();
}

void TKftWnd::Restore1Click() {
  Reaction.RestoreTable(ActivePage());
  Reaction.Changed = true;
  RefreshTables();
}

// Converts a single cell, the top left one of the selection, and writes the result back as text.
void TKftWnd::PopupConversClick() {
  StringGrid& table = ActiveTable();
  const std::string header = Trim(table.Cell(1, 0));
  // The first character of this header tells the dialog what to convert, and front() must not be
  // called on an empty string.
  if (header.empty()) {
    AplMsg().AddMessage(mlError, 284, "dimension undefined in the table");
    return;
  }
  if (!UnitCnvDlg) return;
  const GridRect at = ActiveSelection();
  const int col = std::max(0, at.Left), row = std::max(1, at.Top);
  TUnitCnvDlg& dialog = *UnitCnvDlg;
  // Set before Prepare and the dialog's run. Celsius is the target only on the K over T page, and
  // only while that unit is chosen.
  dialog.Conversion().CelsiusTarget = ActivePage() == ReactionData::kKfT && Reaction.Celsius;
  dialog.Prepare(header.front(), QString::fromStdString(table.Cell(col, row)));
  ExecDialog(dialog);
  // The conversion's own flag decides, not the return value of the dialog; without it the cell and
  // Changed stay untouched.
  if (!dialog.Conversion().UnitConversionDone) return;
  table.SetCell(col, row, FloatToText8(dialog.Conversion().Value));
  Reaction.Changed = true;
  RefreshTables();
}

void TKftWnd::SortbyValues1Click() {
  // Sorts by the leftmost selected column; a negative one is taken as column 0.
  SortByValueUp(ActiveTable(), std::max(0, ActiveSelection().Left));
  Reaction.Changed = true;
  RefreshTables();
}

}  // namespace kelmor
