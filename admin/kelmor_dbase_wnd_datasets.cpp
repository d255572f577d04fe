// The database window's dataset commands: choosing the dataset to show, add, delete,
// replace, sort, renumber, copy and paste, and the chart's auto size from the dataset.
#include <QApplication>
#include <QCheckBox>
#include <QLabel>

#include "admin/database/graphic_fit.h"
#include "admin/kelmor_dbase_wnd.h"
#include "common/chart/grf_para_dlg.h"
#include "common/chart/grf_wnd.h"
#include "common/data/behaviour_of_system.h"
#include "common/data/grid_clipboard.h"
#include "common/ui/grid_view.h"
#include "common/ui/system_clipboard.h"
#include "common/ui/user_dialogs.h"

namespace kelmor {

namespace {

constexpr int kMinColumnWidth = 8;  // [px]

// Marks a command that reshapes the table, and shows the hourglass meanwhile.
class Command {
 public:
  explicit Command(bool& commanding) : commanding_(commanding) {
    commanding_ = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
  }
  ~Command() {
    QApplication::restoreOverrideCursor();
    // Resets to false, not to the earlier value, so Commands must not be nested: the inner one
    // would lift the outer one's guard.
    commanding_ = false;
  }
  // A copy would restore the cursor twice, and each restore takes one entry off Qt's stack of
  // override cursors.
  Command(const Command&) = delete;
  Command& operator=(const Command&) = delete;

 private:
  bool& commanding_;
};

}  // namespace

void TKelmorDBaseWnd::SelectCurrentRow() {
  if (Table.CurrentRow < 1 || Table.CurrentRow >= Table.SGTable.RowCount()) return;
  // The rectangle is left, top, right, bottom, with both ends included: row 5 of a table with 10
  // columns gives {0, 5, 9, 5}.
  SGTableView->SetSelection({0, Table.CurrentRow, Table.SGTable.ColCount() - 1, Table.CurrentRow});
}

// Brings the views in line with CurrentRow: loads the dataset grid, selects the row, redraws the
// chart and writes panel 2. Callers set CurrentRow first. They pass scroll as true when the row
// was not picked in the table itself and may be out of sight.
void TKelmorDBaseWnd::ShowCurrentRow(bool scroll) {
  if (Table.Busy) return;
  StringGrid& table = Table.SGTable;
  bool widened = false;
  for (int c = 0; c < table.ColCount(); ++c) {
    // Columns narrowed almost to nothing are brought back to 8 pixels; the view is laid out once
    // after the loop, and only if a width changed.
    if (table.ColWidth(c) < kMinColumnWidth) {
      table.SetColWidth(c, kMinColumnWidth);
      widened = true;
    }
  }
  if (widened) SGTableView->ApplyLayout();
  if (scroll) {
    SGTableView->ShowRow(Table.CurrentRow, GridView::RowPlacement::KeepInside);
  } else if (SGTableView->Selection().Top < 1 && SGTableView->CurRow < 1) {
    return;
  }
  // When loading fails, the selection, the chart and panel 2 stay as they were.
  if (!Table.LoadDatasetGrid()) return;
  SelectCurrentRow();
  // FitGraphicToDataset finishes with its own RedrawChart, so calling both would draw twice.
  if (BtnGrfFit->isChecked())
    FitGraphicToDataset();
  else
    RedrawChart();
  SetPanel(2, Table.StatusText);
}

void TKelmorDBaseWnd::SGTableSelectCell(int, int row) {
  if (Table.Busy || commanding_ || MnuSelDblClk->isChecked()) return;
  // A click on header row 0 keeps the former CurrentRow, although panel 0 then shows 0.
  if (row > 0 && row < Table.SGTable.RowCount()) Table.CurrentRow = row;
  ShowCurrentRow(false);
  SetPanel(0, std::to_string(row));
}

void TKelmorDBaseWnd::SGTableDblClick() {
  if (Table.Busy || !MnuSelDblClk->isChecked()) return;
  // Of a selected range only the first row counts: rows 4 to 7 load row 4.
  const int top = SGTableView->Selection().Top;
  if (top <= 0) return;
  Table.CurrentRow = top;
  ShowCurrentRow(false);
}

void TKelmorDBaseWnd::BtnNavClick(int tag) {
  Table.Navigate(tag);
  ShowCurrentRow(true);
}

void TKelmorDBaseWnd::GotoDataset(int row) {
  SetPanel(0, std::to_string(row));
  Table.CurrentRow = row;
  // Tag 0 asks for no step, so this reuses the scrolling and loading of BtnNavClick for the row
  // just set.
  BtnNavClick(0);
}

void TKelmorDBaseWnd::SGTableRowMoved(int from, int to) {
  Table.RowMoved(from, to);
  SelectCurrentRow();
}

void TKelmorDBaseWnd::SGDataSetSelectCell(int, int row) {
  const StringGrid& grid = Table.SGDataSet;
  // The mode comes from the dataset's reference field, whichever row was selected; the reference
  // texts are looked up only when that field is the selected one.
  const std::string& ref = grid.Cell(1, dfRef);
  const bool empirical = IsEmpiricalRef(ref);
  if (Link.EmpiricalModeChanged) Link.EmpiricalModeChanged(empirical);
  const std::string references = row == dfRef ? Table.ReferenceTexts(ref) : std::string();
  SetPanel(2, DatasetFieldHint(row, empirical, references));
  const std::string note = DatasetFieldNote(row, grid.Cell(1, row));
  // The note is appended to the row number in panel 0: row 3 with the note "abc" shows "3 (abc)",
  // without a note just "3".
  Table.StatusText = note.empty() ? std::string() : " (" + note + ")";
  SetPanel(0, std::to_string(row) + Table.StatusText);
}

void TKelmorDBaseWnd::BtnAddClick() {
  const int top = SGTableView->Selection().Top;
  if (top <= 0) return;
  {
    Command command(commanding_);
    Table.AddDataset(top);
  }
  ShowChangeState();
}

void TKelmorDBaseWnd::BtnDelClick() {
  const int top = SGTableView->Selection().Top;
  if (top <= 0 || top >= Table.SGTable.RowCount()) return;
  // The question comes before the Command, so no hourglass lies over the dialog. The row is read
  // once, so the row asked about is the row deleted.
  if (!Dialogs().Ask(this, QStringLiteral("Kelmor Database"),
                     QString::fromStdString(Table.DeleteQuestion(top)), false))
    return;
  {
    // This block ends before SelectCurrentRow, so that commanding_ is false again and a selection
    // signal from there counts as a choice of dataset.
    Command command(commanding_);
    Table.DeleteDataset(top);
  }
  SelectCurrentRow();
  ShowChangeState();
}

void TKelmorDBaseWnd::BtnUpdateClick() {
  const DatabaseTable::ReplaceResult result = Table.ReplaceDataset(CbxTimeStamp->isChecked());
  // If nothing was replaced, the change state and the chart are left alone.
  if (result == DatabaseTable::ReplaceResult::NotDone) return;
  ShowChangeState();
  RedrawChart();
}

void TKelmorDBaseWnd::MnuSortClick(int tag) {
  {
    Command command(commanding_);
    Table.Sort(tag);
  }
  SelectCurrentRow();
}

void TKelmorDBaseWnd::MnuSetIndexClick() {
  Command command(commanding_);
  Table.RenewIndex();
}

void TKelmorDBaseWnd::BtnCopyClick() {
  // Copies the values only, without the header row and the name column: a grid of 20 rows gives
  // {1, 1, 1, 19}.
  CopyRangeToClipboard(Table.SGDataSet, {1, 1, 1, Table.SGDataSet.RowCount() - 1});
}

void TKelmorDBaseWnd::BtnPasteClick() {
  if (!ClipboardToBuffer(this)) return;
  // Pasting fills only the dataset grid; the table row changes when BtnUpdateClick replaces the
  // dataset.
  Table.PasteToDatasetGrid(TableBuffer());
  RedrawChart();
}

void TKelmorDBaseWnd::PopCopyDSetClick() {
  CopyRangeToClipboard(Table.SGTable, SGTableView->Selection());
}

void TKelmorDBaseWnd::RedrawChart() {
  if (GrfWnd) GrfWnd->MnuUpdateClick(false);
}

void TKelmorDBaseWnd::BtnGrfFitClick() {
  if (!GrfWnd) return;
  const bool down = BtnGrfFit->isChecked();
  // The chart's own button is set first, so its click handler runs with both buttons in the same
  // state.
  if (GrfWnd->BtnGraFit) GrfWnd->BtnGraFit->setChecked(down);
  GrfWnd->BtnGraFitClick(false);
  if (down) FitGraphicToDataset();
}

void TKelmorDBaseWnd::FitGraphicToDataset() {
  if (!GrfWnd || !GrfWnd->GrfParaDlg) return;
  TGrfParaDlg& format = *GrfWnd->GrfParaDlg;
  const GraphicFit fit = FitGraphicRanges(Table.SGDataSet, FluidModel);
  format.SetXRange(0, fit.T2, fit.T1);
  // The program's before-plot hook takes the dataset grid into the chart's record.
  if (GrfWnd->OnBeforePlot) GrfWnd->OnBeforePlot();
  // Without an evaluated fit these axes keep their ranges, though the X range above has already
  // been set.
  if (fit.Evaluated) {
    // Axes 1 to 6 are ranged for a gas, otherwise 1 to 4. The axis number is also the index into
    // AtT1 and AtT2, so element 0 is not used here.
    const int last_axis = fit.Gas ? 6 : 4;
    for (int axis = 1; axis <= last_axis; ++axis)
      format.AutoRangeAxis(axis, fit.AtT1[static_cast<size_t>(axis)],
                           fit.AtT2[static_cast<size_t>(axis)]);
  }
  RedrawChart();
}

}  // namespace kelmor
