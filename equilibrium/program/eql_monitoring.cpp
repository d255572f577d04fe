/*
 * Turns calculation results into rows of the record table and points of the chart. The constructor
 * fills the main window's entries and the driver's callbacks, and later work arrives through them.
 * AppendRecord writes one row and passes its number to the chart, while SortRecordsAndRedraw
 * reorders the rows and passes 0 for a full redraw. The callbacks keep this object and the
 * program's windows by address, so these must live as long as the callbacks can be called.
 */
#include "equilibrium/program/eql_monitoring.h"

#include <QLabel>

#include "common/chart/core/chart_assignment.h"
#include "common/data/database.h"
#include "common/data/grid_sorts.h"
#include "equilibrium/program/brantel_program.h"
#include "equilibrium/program/phase_wnd.h"

namespace kelmor {

EqlMonitoring::EqlMonitoring(BrantelProgram& program) : program_(program) {
  TEqlMainWnd& main = *program.EqlMainWnd;
  TRcrdDefDlg& records = *program.RcrdDefDlg;
  records.Records = &program.TablOprtWnd->SGT;
  records.PhaseOf = [this](int slot) { return PhaseOf(slot); };
  records.SelectedElements = [&program] {
    return program.ElementsDlg->Selection().SelectedIndices();
  };
  program.CalcVarDlg->PhaseOf = [this](int slot) { return PhaseOf(slot); };

  EqlEntryPoints& entries = main.Entries;
  entries.RecordVariables = [this] { return RecordVariables(); };
  entries.RecordsElementValues = [&records] { return records.Definition.ElementValuesRecorded(); };
  entries.CheckSubstanceAddresses = [this, &records] {
    records.Definition.CheckSubstanceAddresses([this](int slot) { return PhaseOf(slot); });
  };
  entries.ResetRecords = [&program] {
    program.RcrdDefDlg->ResetRecords();
    ClearVariationGrid(program.CalcVarDlg->Variation);
    // Notified last, so that the chart is redrawn from the state after both resets.
    if (program.TablOprtWnd->OnTableChanged) program.TablOprtWnd->OnTableChanged(0);
  };
  entries.CalculationByVariation = [this] { MnuCalcVarClick(); };

  EqlCalculationDriver& driver = program.Calculation->Driver;
  driver.AppendRecord = [this] { AppendRecord(); };
  driver.AfterCalculation = [this] { SortRecordsAndRedraw(); };

  // BindChart fills further entries, so the refresh has to follow it or their commands would not
  // be enabled.
  BindChart();
  main.RefreshEntryPoints();
}

RecordPhase EqlMonitoring::PhaseOf(int slot) const {
  TPhaseWnd* window = program_.EqlMainWnd->PhaseWindow(slot);
  // An unopened slot gives an empty RecordPhase. Otherwise the result points at the window's own
  // grid and must not be used after that window is gone.
  if (!window) return {};
  return {&window->Grid(), window->Caption().toStdString()};
}

bool EqlMonitoring::RecordVariables() {
  TEqlMainWnd& main = *program_.EqlMainWnd;
  TRcrdDefDlg& dialog = *program_.RcrdDefDlg;
  dialog.PrepareForEdit(main.LabelT->text());
  // Taken before the dialog can change the definition; RemapChartColumns later compares these old
  // addresses with the new ones.
  main.State.RecordAddressSnapshot = dialog.Definition.AddressColumn();
  main.ExecDialog(dialog);
  return dialog.EditState > 0;
}

RecordSources EqlMonitoring::Sources() const {
  const TEqlMainWnd& main = *program_.EqlMainWnd;
  RecordSources sources;
  sources.Kernel = &EqlKernel();
  sources.Driver = &program_.Calculation->Driver;
  sources.Phase = [this](int slot) { return PhaseOf(slot); };
  // Read from InputBar, not from the edits: during a variation SetVariationInput changes InputBar
  // at once, while the edits follow in a deferred update.
  sources.TemperatureText = main.InputBar.TemperatureText;
  sources.PVText = main.InputBar.PVText;
  sources.GasConstant = Database().DatabaseGasConstant;
  sources.CalcSeconds = program_.Calculation->Driver.CalcSeconds;
  return sources;
}

void EqlMonitoring::AppendRecord() {
  const RecordDefinition& definition = program_.RcrdDefDlg->Definition;
  if (definition.AddressCount() == 0) return;
  // The qualifier selects the free function; without it the name would find this member.
  const int row = kelmor::AppendRecord(program_.TablOprtWnd->SGT, definition, Sources());
  UpdateGraphicFromRecords(row);
}

void EqlMonitoring::SortRecordsAndRedraw() {
  StringGrid& records = program_.TablOprtWnd->SGT;
  const int x = GrfAssign().GrfXColumn();
  // Column 0 and columns outside the table are refused: with 5 columns, x may be 1 to 4.
  if (x <= 0 || x >= records.ColCount()) return;
  SortByValueUp(records, x);
  UpdateGraphicFromRecords(0);
}

}  // namespace kelmor
