// The unit, editing, clipboard and sort commands of a phase window.
#include <QAction>
#include <QMenu>
#include <QToolButton>

#include "common/data/grid_clipboard.h"
#include "common/ui/grid_view.h"
#include "common/data/message_log.h"
#include "equilibrium/document/phase_slots.h"
#include "common/ui/system_clipboard.h"
#include "common/ui/user_dialogs.h"
#include "equilibrium/program/brantel_program.h"
#include "equilibrium/program/eql_main_wnd.h"
#include "equilibrium/program/phase_wnd.h"

namespace kelmor {

namespace {

// Carries out the commands of a phase window by letting Core change the grid or its units and then
// telling the main window what follows from it. Changes of the input mark the document as
// modified. Adding, removing or sorting rows also stops earlier results from being rewritten,
// since these go back by row position. Several handlers set Slots.CurrentSlot before anything
// else, so that code working on the current slot meets this window's phase.
constexpr int kFontRowHeightExtra = 4;  // [px] above the font height of a chosen font

}  // namespace

void TPhaseWnd::PopDimInClick(int unit) {
  main_.Slots.CurrentSlot = Slot();
  if (Core.SetInputUnit(unit)) main_.State.MarkModified();
}

void TPhaseWnd::ToolBtnInDimClick() {
  PopDimInClick(Core.NextUnit(Core.InputUnit));
}

void TPhaseWnd::PopDimOutClick(int unit) {
  main_.Slots.CurrentSlot = Slot();
  if (!Core.UnitOffered(unit)) return;
  ResultUnitChanged(Core.SetOutputUnit(unit));
}

void TPhaseWnd::ToolBtnOutDimClick() {
  PopDimOutClick(Core.NextUnit(Core.OutputUnit));
}

void TPhaseWnd::PopupConcClick(int conc_unit) {
  main_.Slots.CurrentSlot = Slot();
  ResultUnitChanged(Core.SetConcUnit(conc_unit));
}

void TPhaseWnd::ToolBtnCDimClick() {
  // Steps through the units 0, 1 and 2; from 2, (2 + 1) % 3 leads back to 0.
  PopupConcClick((Core.ConcUnit + 1) % 3);
}

// The results stand in kernel order only until the rows are sorted; then a new unit
// shows in the header alone until the next calculation.
void TPhaseWnd::ResultUnitChanged(bool changed) {
  if (!changed) return;
  main_.State.MarkModified();
  BrantelProgram* program = main_.Program();
  const bool reordered = program && program->CompoundsDlg->Compounds.Changed;
  if (main_.State.CalcSuccess && !reordered && main_.Entries.WritePhaseResults)
    main_.Entries.WritePhaseResults(Slot());
}

void TPhaseWnd::ToolBtnIOClick() {
  Core.SwapInOut();
  // After the exchange the columns are no longer the input and outcome of one calculation. Without
  // CalcSuccess, a later change of unit does not write the old results over them.
  main_.State.CalcSuccess = false;
  main_.State.MarkModified();
  ShowColumnSum(pcIn);
  ShowColumnSum(pcOut);
}

void TPhaseWnd::ToolBtnEmptyClick() {
  if (!Dialogs().Ask(this, Caption(), QStringLiteral("Empty input ") + Caption() + " ?", false))
    return;
  Core.EmptyInput();
  main_.State.MarkModified();
  ShowColumnSum(pcIn);
}

void TPhaseWnd::AddRow() {
  if (!EditMode) return;
  const std::string problem = PhaseSizeProblem(Caption().toStdString(), Core.Grid.RowCount());
  if (!problem.empty()) {
    AplMsg().AddMessage(mlError, kMsgTooManySubstances, problem);
    return;
  }
  const int row = Core.AddRow(SelRow);
  // Results are rewritten row by row in kernel order: a new row in between would
  // shift them.
  main_.State.CalcSuccess = false;
  SubstancesChanged();
  SGPhase->SelectCell(0, row);
}

void TPhaseWnd::Remove1Click() {
  main_.Slots.CurrentSlot = Slot();
  const GridRect selection = SGPhase->Selection();
  const GridRect rows = Core.DataRows(selection.Top, selection.Bottom);
  const QString question = QString::fromStdString(Core.RemoveQuestion(rows.Top, rows.Bottom));
  if (!Dialogs().Ask(this, QStringLiteral("Equilibrium"), question, false)) return;
  Core.RemoveRows(rows.Top, rows.Bottom);
  main_.State.CalcSuccess = false;
  SubstancesChanged();
  ShowSums();
}

void TPhaseWnd::PopupSelectAll1Click() {
  SGPhase->SelectAllCells();
}

void TPhaseWnd::PopupCopy1Click() {
  CopyRangeToClipboard(Core.Grid, SGPhase->Selection());
}

void TPhaseWnd::PopupDelete1Click() {
  Core.ClearCells(SGPhase->Selection());
  main_.State.MarkModified();
  ShowSums();
}

void TPhaseWnd::PopupCut1Click() {
  // Copying comes first because the second call empties the selected cells.
  PopupCopy1Click();
  PopupDelete1Click();
}

void TPhaseWnd::PopupPaste1Click() {
  const std::optional<std::string> text = ClipboardText();
  if (!text) return;
  const bool fixed = SGPhase->Options().FixedCols > 0;
  if (!Core.PasteFirstCell(*text, SelCol, SelRow, fixed)) return;
  // A fixed first column cannot take the edit, so column 0 counts as 1, and the header row 0
  // counts as row 1. With the column fixed, a cursor at (0, 0) reports an edit of (1, 1).
  const int col = fixed ? std::max(SelCol, 1) : SelCol;
  CellEdited(col, std::max(SelRow, 1));
}

void TPhaseWnd::ToolBtnColorClick() {
  if (std::optional<QColor> color = Dialogs().ChooseColor(this, GridColor())) SetGridColor(*color);
}

void TPhaseWnd::ToolBtnFontClick() {
  if (!main_.ChooseFont) return;
  if (std::optional<QFont> font = main_.ChooseFont(this, GridFont()))
    SetGridFont(*font, kFontRowHeightExtra);
}

void TPhaseWnd::ToExcel1Click() {
  BrantelProgram* program = main_.Program();
  if (program && program->TablOprtWnd->ExportToWorkbook)
    program->TablOprtWnd->ExportToWorkbook(Core.Grid);
}

void TPhaseWnd::SortbyClick(int col) {
  main_.Slots.CurrentSlot = Slot();
  Core.SortBy(col);
  // The rows no longer follow the kernel's order.
  if (BrantelProgram* program = main_.Program()) program->CompoundsDlg->Compounds.Changed = true;
  // Undo is offered while the list is as long as the grid has rows. Sorting keeps that length, so
  // a list left in place would still be offered and its entries would meet other substances.
  UndoList.clear();
  SubstancesChanged();
}

void TPhaseWnd::PMPhasePopup() {
  main_.Slots.CurrentSlot = Slot();
  // These headers can carry a unit, so the sort items copy their current text.
  for (int col = pcIn; col <= pcActivity; ++col)
    SortItems[static_cast<size_t>(col)]->setText(QString::fromStdString(Core.Grid.Cell(col, 0)));
  PopupFixCol->setChecked(SGPhase->Options().FixedCols > 0);
}

}  // namespace kelmor
