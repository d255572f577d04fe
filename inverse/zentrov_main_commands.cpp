// The commands of the main window that show other windows or hand over to the units
// that do the work, the compound selection, and the chart hooks.
#include <QAbstractButton>
#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>

#include "common/data/behaviour_of_system.h"
#include "common/ui/grid_view.h"
#include "common/ui/screen_pace.h"
#include "common/ui/show_in_front.h"
#include "inverse/core/inverse_workbook_export.h"
#include "inverse/core/ref_phases.h"
#include "inverse/core/species_records.h"
#include "inverse/zentrov_program.h"

namespace kelmor {

namespace {

// Counted from zero: ID is 0, description 1, address 2.
constexpr int kAddressColumn = 2;  // of the record definition grid

}  // namespace

void TZentrovMainWnd::BtnElementsClick() {
  if (!program_) return;
  program_->ElementsDlg->ShowSelection();
  ShowInFront(program_->ElementsDlg.get());
}

// A valid phase number is remembered in BtnCompTag; any other value reuses the one remembered. The
// tool button passes 0, so after the menu has opened phase 2, the button opens phase 2 again.
void TZentrovMainWnd::MnuCompoundsClick(int phase) {
  if (phase >= kGasPhase && phase <= kSolidPhase) BtnCompTag = phase;
  StringGrid* grid = PhaseGrid(BtnCompTag);
  if (!grid || !program_) return;
  TCompoundsDlg& dialog = *program_->CompoundsDlg;
  const RefPhaseInfo& info = RefPhase(BtnCompTag);
  dialog.Compounds.ShowCelsius = InputBar.Celsius;
  dialog.OpenForPhase(info.Title, grid, info.Letter);
  ExecDialog(dialog);
  // Leaving without accepting returns before the grid is written, so the document is not marked as
  // modified.
  if (!dialog.Compounds.Accepted) return;
  State.MarkModified();
  dialog.WriteSelectionToGrid(*grid);
  // If the first row below the header has come out without a name, its cell gets a single blank.
  if (grid->Cell(0, 1).empty()) grid->SetCell(0, 1, " ");
  // Rewriting the grid can move a compound to another row, and record addresses hold rows, so they
  // are renewed once the new rows are in place.
  RenameSpeciesRecords();
}

// Does nothing unless both record entries are bound and a definition grid exists, so compounds can
// be chosen without the records unit.
void TZentrovMainWnd::RenameSpeciesRecords() {
  if (!Entries.RecordDefinition || !Entries.RelocateSubstanceAddress) return;
  const StringGrid* definition = Entries.RecordDefinition();
  if (!definition) return;
  // Found first, relocated after: relocating changes the grid being read.
  const std::vector<SpeciesRecord> records =
      SpeciesRecordsToRelocate(*definition, {PhaseGrid(1), PhaseGrid(2), PhaseGrid(3)});
  for (const SpeciesRecord& r : records)
    Entries.RelocateSubstanceAddress(r.DefinitionRow, r.Kind, r.Row, r.Column, r.Phase);
}

void TZentrovMainWnd::MnuToExcelClick() {
  InverseExportInput input;
  input.DocumentPath = State.Document.Path();
  input.LabelT = LabelT->text().toStdString();
  input.TemperatureText = InputBar.TemperatureText;
  input.LabelPV = LabelPV->text().toStdString();
  input.PressureText = EditPsys->text().toStdString();
  // These are pointers to the live grids, null for a phase without one, so the export reads the
  // cells as they stand when it runs.
  for (int phase = kGasPhase; phase <= kSolidPhase; ++phase)
    input.Phases[static_cast<size_t>(phase - 1)] = PhaseGrid(phase);
  // The message of the start shows before the office is reached.
  QCoreApplication::processEvents();
  // A writer set in ExportWriter takes precedence; otherwise a default one is made for this call.
  ExportInverseSystem(ExportWriter ? *ExportWriter : TableWorkbookWriter(), input);
}

// With a program, the check box in the behaviour window is set and the option itself is not
// written here. Without that window, the option is written directly.
void TZentrovMainWnd::MnuExtrapolationClick() {
  if (program_)
    program_->Shared->TDynOprtWnd->CBExtrapolation->setChecked(MnuExtrapolation->isChecked());
  else
    TDynOprt().Extrapolation = MnuExtrapolation->isChecked();
}

void TZentrovMainWnd::MnuBehaviourClick() {
  if (!program_) return;
  TTDynOprtWnd& behaviour = *program_->Shared->TDynOprtWnd;
  // The model number must be the index of an existing button: with three buttons, 0 to 2 pass.
  // Outside that range the window opens with its former choice.
  if (FluidModel >= 0 && FluidModel < behaviour.RGgrl->buttons().size())
    behaviour.SetItemIndex(FluidModel);
  ShowInFront(&behaviour);
}

void TZentrovMainWnd::BtnCalcClick() {
  // The windows show the results once, when the calculation is done.
  const PaceHold pace;
  // The argument makes the run clear the message log and check the database before it calculates.
  Calculate(true);
}

void TZentrovMainWnd::MnuCalcVarClick() {
  if (Entries.CalculationByVariation) Entries.CalculationByVariation();
}

void TZentrovMainWnd::MnuRecordVarClick() {
  // An unbound entry is never called, and a dialog that was not accepted returns false. Either way
  // the document stays unmarked and the graph columns are left alone.
  if (!Entries.RecordVariables || !Entries.RecordVariables()) return;
  State.MarkModified();
  if (!program_) return;
  program_->Charts->GrfVarDlg->LoadColumnNames();
  RemapGraphColumns();
}

// Keeps the graph's columns in step with the record definition. The dialog is given the address
// list as it was at the last snapshot and as it is now. Row 0 is included, so an index in the list
// equals the row in the definition grid. Without a definition the new list is empty.
void TZentrovMainWnd::RemapGraphColumns() {
  if (!program_) return;
  TGrfVarDlg& variables = *program_->Charts->GrfVarDlg;
  std::vector<std::string> addresses;
  if (Entries.RecordDefinition)
    if (const StringGrid* definition = Entries.RecordDefinition())
      for (int r = 0; r < definition->RowCount(); ++r)
        addresses.push_back(definition->Cell(kAddressColumn, r));
  std::vector<std::string>& before = variables.RecordAddressSnapshot;
  variables.RemapRecordColumns(before, addresses);
  // The reference names the dialog's own snapshot, so it may be overwritten only after the remap
  // has used the old addresses.
  before = addresses;
}

void TZentrovMainWnd::BtnRecordsClick() {
  if (program_) ShowInFront(program_->TablOprtWnd.get());
}

void TZentrovMainWnd::BtnSearchClick() {
  if (!program_) return;
  // The grid to search is set each time before the dialog is shown.
  program_->SearchRecordDlg->SetSearchGrid(program_->TablOprtWnd->SGTView);
  ShowInFront(program_->SearchRecordDlg.get());
}

void TZentrovMainWnd::BtnGrfVarClick() {
  if (program_) ShowInFront(program_->Charts->GrfVarDlg.get());
}

void TZentrovMainWnd::BtnGraphicClick() {
  if (program_) ShowInFront(program_->Charts->GrfWnd.get());
}

void TZentrovMainWnd::MnuSystemMatrixClick() {
  if (!program_) return;
  // Refreshed before it is shown, so the window does not come up with the matrix of an earlier
  // state.
  program_->LSolverWnd->Refresh();
  ShowInFront(program_->LSolverWnd.get());
}

void TZentrovMainWnd::MnuCascadeClick() {
  MdiArea->cascadeSubWindows();
}

void TZentrovMainWnd::MnuTileClick() {
  MdiArea->tileSubWindows();
}

// The window pointer is not tested here; the menu item is enabled only while it is set.
void TZentrovMainWnd::MnuTableClick() {
  ShowInFront(phases_window_);
}

void TZentrovMainWnd::MnuMemoClick() {
  if (!program_) return;
  TAplStgsWnd* memo = program_->Shared->AplStgsWnd.get();
  // The settings window serves as the memo, so its title is set each time it is opened from here.
  memo->setWindowTitle(QStringLiteral("Memo: Zentrov"));
  ShowInFront(memo);
}

void TZentrovMainWnd::MnuFixColClick() {
  const bool fixed = MnuFixCol->isChecked();
  // A QPointer turns null when its view is destroyed, so views already gone are skipped.
  for (const QPointer<GridView>& view : phase_views_) {
    if (!view) continue;
    view->SetFixedCols(fixed ? 1 : 0);
    // The substance column is no longer a cell to stand in.
    if (fixed && view->CurCol == 0) view->SelectCell(1, view->CurRow);
  }
}

void TZentrovMainWnd::MenHelpClick() {
  TInfoDlg::ShowHelp(this);
}

void TZentrovMainWnd::BtnMsgClick() {
  if (program_) ShowInFront(program_->Shared->AplMsgWnd.get());
}

void TZentrovMainWnd::MnuAboutClick() {
  if (program_) ShowInFront(program_->Shared->InfoDlg.get());
}

// Takes the records from the record table's grid. Opening a document calls this with row 0 once
// the table and the chart settings are in place.
void TZentrovMainWnd::UpdateGraphicFromRecords(int row) {
  if (!program_) return;
  program_->Charts->GrfWnd->UpdateFromRecords(program_->TablOprtWnd->SGT, row);
}

void TZentrovMainWnd::GraphicAutoFitHook(bool auto_size) {
  if (auto_size && program_) program_->Charts->GrfVarDlg->AutoScaleFromTable();
}

}  // namespace kelmor
