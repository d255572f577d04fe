// The table window's record and editing commands. Every command that changes SGT
// ends with OnTableChanged; those that can be undone first copy SGT to UndoGrid.
#include <QApplication>
#include <algorithm>

#include "common/data/grid_operations.h"
#include "common/data/grid_sorts.h"
#include "common/data/record_table.h"
#include "common/ui/string_grid_model.h"
#include "common/ui/system_clipboard.h"
#include "common/ui/tabl_oprt_wnd.h"
#include "common/ui/user_dialogs.h"

namespace kelmor {

// One level of undo: each call overwrites the copy before, so it must come just before the change
// and after any question to the user.
void TTablOprtWnd::SaveUndo() {
  CopyGrid(SGT, UndoGrid);
}

void TTablOprtWnd::BrowseClick(int tag) {
  // A reference into the view, so the cases move the view's own current row and GotoRecord reads
  // it from there.
  int& row = SGTView->CurRow;
  const int last = SGT.RowCount() - 1;
  switch (tag) {
    case 1:
      row = 1;
      break;
    case 2:
      if (row > 1) --row;
      break;
    case 3:
      if (row < last) ++row;
      break;
    case 4:
      row = last;
      break;
    default:
      return;
  }
  GotoRecord();
}

void TTablOprtWnd::GotoRecord() {
  const int row = SGTView->CurRow;
  // Row 0 holds the headers. With no record in the table the row count is 1, and every browse
  // command ends here.
  if (row <= 0 || row >= SGT.RowCount()) return;
  SGTView->ShowRow(row, GridView::RowPlacement::KeepInside);
  // Selecting in the leftmost scrolled column keeps the view from moving sideways.
  SGTView->SelectCell(SGTView->LeftCol(), row);
}

void TTablOprtWnd::DeleteRecordClick() {
  const int row = SGTView->CurRow;
  // After a click on the headers the current row is 0: there is no record to delete.
  if (row < 1 || row >= SGT.RowCount()) return;
  if (!Ask(QStringLiteral("Kelmor"), QStringLiteral("Delete Datasets in ") +
                                         QString::fromStdString(SGT.Cell(0, row)) +
                                         QStringLiteral(" ?")))
    return;
  SaveUndo();
  DeleteRow(row, SGT);
  TableChanged();
}

void TTablOprtWnd::DeleteRangeClick() {
  const GridRect selection = SGTView->Selection();
  // The header row is left out: a selection of rows 0 to 3 deletes records 1 to 3. A selection of
  // the headers alone gives top 1 and bottom 0, so nothing is asked or deleted.
  const int top = std::max(selection.Top, 1);
  const int bottom = std::min(selection.Bottom, SGT.RowCount() - 1);
  if (top > bottom) return;
  if (!Ask(QStringLiteral("Table"),
           QStringLiteral("Delete records from %1 to %2 ?").arg(top).arg(bottom)))
    return;
  // The undo copy only once the user agreed, so a No keeps the undo of the command before.
  SaveUndo();
  DeleteRowRange(SGT, top, bottom);
  TableChanged();
}

void TTablOprtWnd::DeleteAllClick() {
  if (!Ask(QStringLiteral("Process Data"), QStringLiteral("Clear Data?"))) return;
  // UndoGrid is not written here, so it still holds the table saved by an earlier command.
  DeleteAllRecords(SGT);
  TableChanged();
}

void TTablOprtWnd::RenewIndexClick() {
  RenewIndex(SGT);
  TableChanged();
}

void TTablOprtWnd::SortBy(void (*sort)(StringGrid&, int)) {
  const int col = SGTView->CurCol;
  // Checked before the cursor is changed, because each override cursor needs its matching restore.
  if (col < 0 || col >= SGT.ColCount()) return;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  sort(SGT, col);
  QApplication::restoreOverrideCursor();
  TableChanged();
}

void TTablOprtWnd::SortAsStringClick() {
  SortBy(&SortByText);
}

void TTablOprtWnd::SortUpwardsClick() {
  SortBy(&SortByValueUp);
}

void TTablOprtWnd::SortDownwardsClick() {
  SortBy(&SortByValueDown);
}

void TTablOprtWnd::CopyClick() {
  CopyRangeToClipboard(SGT, SGTView->Selection());
}

void TTablOprtWnd::SelectAllClick() {
  SGTView->SelectAllCells();
}

void TTablOprtWnd::ClearClick() {
  GridRect range = SGTView->Selection();
  // Fixed cells and the header row keep their texts. With one fixed column and no fixed row, a
  // selection from column 0, row 0 is cleared from column 1, row 1 on.
  range.Left = std::max(range.Left, SGTView->Options().FixedCols);
  range.Top = std::max(range.Top, std::max(SGTView->Options().FixedRows, 1));
  if (range.Left > range.Right || range.Top > range.Bottom) return;
  SaveUndo();
  ClearRange(SGT, range);
  TableChanged();
}

void TTablOprtWnd::UndoClick() {
  if (!GridToolkit().EditMode) return;
  // Exchanging rather than copying makes a second Undo bring the change back.
  SwapGrids(UndoGrid, SGT);
  TableChanged();
}

bool TTablOprtWnd::PasteAt(int col, int row, bool empty_first) {
  // Read before SaveUndo, so a clipboard without text costs neither the table nor the undo copy.
  std::optional<std::string> text = ClipboardText();
  if (!text) return false;
  SaveUndo();
  {
    // The block ends the update before TableChanged calls the program's handler.
    GridUpdate update(SGT);
    if (empty_first) ClearCellsFrom(0, 0, SGT);
    kelmor::PasteClipboardToGrid(*text, col, row, SGT);
  }
  TableChanged();
  return true;
}

void TTablOprtWnd::InsertDataClick() {
  // Replaces the whole table, headers and record numbers included.
  PasteAt(0, 0, true);
}

void TTablOprtWnd::InsertColDataClick() {
  // Starts in row 0, so the first pasted line supplies the column headers.
  PasteAt(SGTView->Selection().Left, 0, false);
}

void TTablOprtWnd::PasteClick() {
  if (GridToolkit().EditMode) PasteAt(SGTView->CurCol, SGTView->CurRow, false);
}

void TTablOprtWnd::InsertColumClick() {
  SaveUndo();
  InsertColumn(SGTView->CurCol, SGT);
  TableChanged();
}

void TTablOprtWnd::DelColumnClick() {
  const int col = SGTView->CurCol;
  if (col < 0 || col >= SGT.ColCount()) return;
  if (!Ask(QStringLiteral("Kelmor"), QStringLiteral("Delete Column ") +
                                         QString::fromStdString(SGT.Cell(col, 0)) +
                                         QStringLiteral(" ?")))
    return;
  SaveUndo();
  DeleteColumn(col, SGT);
  TableChanged();
}

void TTablOprtWnd::SortManClick() {
  // Switches between none and one: any other number of fixed columns also goes to 0.
  SGTView->SetFixedCols(SGTView->Options().FixedCols == 0 ? 1 : 0);
}

void TTablOprtWnd::TransponClick() {
  SaveUndo();
  TransposeGrid(SGT);
  TableChanged();
}

void TTablOprtWnd::FixColumnClick() {
  GridOptions options = SGTView->Options();
  // Fixes the columns up to the selection's left one: column 2 gives 3 fixed columns. At least one
  // column stays free, so in a table of 5 the last column gives 4.
  int fixed = std::min(SGTView->Selection().Left + 1, SGT.ColCount() - 1);
  // The same choice again releases the columns.
  if (fixed == options.FixedCols) fixed = 0;
  options.FixedCols = fixed;
  options.Editing = false;
  options.RowSelect = false;
  options.RangeSelect = true;
  options.ColSizing = true;
  // Rows can be dragged only while column 0 alone is fixed.
  options.RowMoving = fixed == 1;
  options.ColMoving = false;
  SGTView->SetOptions(options);
}

std::optional<QColor> TTablOprtWnd::PickColor() {
  // Both positions move to the current cell before the dialog opens, whichever colour is being
  // chosen and even if the user cancels.
  HighlightCol = SGTView->CurCol;
  HighlightRow = SGTView->CurRow;
  return Dialogs().ChooseColor(this, ColColor);
}

void TTablOprtWnd::ColColorClick() {
  if (auto color = PickColor()) ColColor = *color;
  // Needed after a cancel too, since PickColor has moved the highlight by then. Choosing white
  // turns it off.
  Repaint();
}

void TTablOprtWnd::RowColorClick() {
  if (auto color = PickColor()) RowColor = *color;
  Repaint();
}

// The fixed parts of the view show the highlight too.
void TTablOprtWnd::Repaint() {
  StringGridModel* model = SGTView->GridModel();
  // The window listens to this signal as well, so a repaint also queues a pass of
  // WidenColumnsSoon.
  emit model->dataChanged(model->index(0, 0),
                          model->index(model->rowCount() - 1, model->columnCount() - 1));
}

}  // namespace kelmor
