/*
 * Owns the record and variation dialogs and connects them to the main window through its entries.
 * A changed definition goes through ParseAddresses, which also tells the calculation whether phase
 * totals are needed; after a calculation AppendRecord gathers the results from the main window's
 * state and the solver, writes one row and notifies the table's listener. The definition and the
 * variation grid live in the dialogs and are only referenced here, so the dialogs must be created
 * first.
 */
#include "inverse/zentrov_records.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

#include "common/data/record_table.h"
#include "inverse/core/inverse_record_values.h"
#include "inverse/core/ref_phases.h"
#include "inverse/zentrov_program.h"

namespace kelmor {

ZentrovRecords::ZentrovRecords(ZentrovProgram& program)
    : program_(program),
      RcrdDefDlg(std::make_unique<TRcrdDefDlg>(rules_, program.ZentrovMainWnd.get())),
      CalcVarDlg(
          std::make_unique<TCalcVarDlg>(ZentrovVariationChoices(), program.ZentrovMainWnd.get())),
      Definition(RcrdDefDlg->Definition),
      Variation(CalcVarDlg->Variation) {
  RcrdDefDlg->setWindowTitle(QStringLiteral("Record Definitions"));
  RcrdDefDlg->Records = &program.TablOprtWnd->SGT;
  RcrdDefDlg->PhaseOf = [this](int phase) { return PhaseOf(phase); };
  RcrdDefDlg->SelectedElements = [&program] {
    return program.ElementsDlg->Selection().SelectedIndices();
  };
  CalcVarDlg->PhaseOf = [this](int phase) { return PhaseOf(phase); };
  // The chart's X column is chosen in the graphic variables.
  CalcVarDlg->CbxXax->hide();

  ZentrovEntryPoints& entries = program.ZentrovMainWnd->Entries;
  entries.RecordVariables = [this] { return RecordVariables(); };
  entries.CalculationByVariation = [this] { MnuCalcVarClick(); };
  entries.RecordDefinition = [this] { return &Definition.Grid; };
  // The compound's address text changes here, so the addresses are parsed again at once; otherwise
  // records would still use the old row. Without a grid the phase's own name serves as caption.
  entries.RelocateSubstanceAddress = [this](int row, int, int, int column, int phase) {
    TZentrovMainWnd& main = *program_.ZentrovMainWnd;
    const StringGrid* grid = main.PhaseGrid(phase);
    Definition.RelocateSubstanceAddress(
        row, phase, column, {grid, grid ? grid->Cell(0, 0) : std::string(RefPhase(phase).Name)});
    ParseAddresses();
  };
  entries.AppendRecord = [this] { AppendRecord(); };
  entries.ResetRecords = [this] { ResetRecords(); };
  entries.ClearVariation = [this] { ClearVariationGrid(Variation); };
  program.ZentrovMainWnd->RefreshEntryPoints();
}

ZentrovRecords::~ZentrovRecords() = default;

// Without a bound grid the result is empty; the rules then offer only "(all)" and describe phase
// addresses as " ? ".
RecordPhase ZentrovRecords::PhaseOf(int phase) const {
  const StringGrid* grid = program_.ZentrovMainWnd->PhaseGrid(phase);
  if (!grid) return {};
  return {grid, grid->Cell(0, 0)};
}

bool ZentrovRecords::RecordVariables() {
  TZentrovMainWnd& main = *program_.ZentrovMainWnd;
  RcrdDefDlg->PrepareForEdit(main.LabelT->text());
  main.ExecDialog(*RcrdDefDlg);
  // Left without accepting, the dialog gives no new parse, and the parsed addresses stay as they
  // were.
  if (RcrdDefDlg->EditState <= 0) return false;
  ParseAddresses();
  return true;
}

// Row 0 of the definition grid is skipped and rows without a valid address do not count. The test
// looks at the address row alone, whatever its kind, and one hit is enough to set the flag.
void ZentrovRecords::ParseAddresses() {
  Definition.ParseAddresses();
  bool totals = false;
  for (int row = 1; row < Definition.Grid.RowCount(); ++row)
    if (const std::optional<TRecordAddress> address = Definition.ParsedAddress(row))
      totals = totals || address->Row == 0;
  program_.ZentrovMainWnd->State.NeedPhaseTotals = totals;
}

void ZentrovRecords::AppendRecord() {
  // Without a record variable a row would hold nothing but its number.
  if (Definition.RecordVariableCount() == 0) return;
  TZentrovMainWnd& main = *program_.ZentrovMainWnd;
  InverseRecordSources sources;
  sources.TemperatureText = main.InputBar.TemperatureText;
  sources.PressureText = main.EditPsys->text().toStdString();
  sources.T = main.State.T;
  sources.P = main.State.P;
  sources.Corr = main.State.Corr;
  sources.PhaseSum = main.State.PhaseSum;
  sources.PhaseH = main.State.PhaseH;
  sources.PhaseS = main.State.PhaseS;
  sources.PhaseG = main.State.PhaseG;
  // The grids are stored from index 0, unlike the phase sums copied above, which keep the phase
  // number as index: the solid grid goes to Phases[2], its sum is PhaseSum[3].
  for (int phase = kGasPhase; phase <= kSolidPhase; ++phase)
    sources.Phases[static_cast<size_t>(phase - 1)] = main.PhaseGrid(phase);
  sources.Solver = &LSolver();
  TTablOprtWnd& table = *program_.TablOprtWnd;
  const int row = AppendRecordRow(table.SGT, Definition, [&sources](const TRecordAddress& a) {
    return InverseRecordValue(a, sources);
  });
  // The listener gets the new row's number, as a value above 0 adds that record to the chart while
  // 0 redraws it from all records.
  if (table.OnTableChanged) table.OnTableChanged(row);
}

// The definition is reset first, so that the parse renews NeedPhaseTotals from it and the table is
// rebuilt to match, after its old rows are gone.
void ZentrovRecords::ResetRecords() {
  RcrdDefDlg->ResetRecords();
  ParseAddresses();
  DeleteAllRecords(program_.TablOprtWnd->SGT);
  Definition.RebuildRecordTable(program_.TablOprtWnd->SGT);
}

}  // namespace kelmor
