#include "inverse/zentrov_records.h"

#include <QLineEdit>

#include "common/data/record_table.h"
#include "inverse/core/inverse_record_values.h"
#include "inverse/core/ref_phases.h"
#include "inverse/zentrov_program.h"

namespace kelmor {

ZentrovRecords::ZentrovRecords(ZentrovProgram& program) : program_(program) {
  ZentrovEntryPoints& entries = program.ZentrovMainWnd->Entries;
  entries.RecordDefinition = [this] { return &Definition.Grid; };
  entries.RelocateSubstanceAddress = [this](int row, int, int, int column, int phase) {
    TZentrovMainWnd& main = *program_.ZentrovMainWnd;
    const StringGrid* grid = main.PhaseGrid(phase);
    Definition.RelocateSubstanceAddress(
        row, phase, column, {grid, grid ? grid->Cell(0, 0) : std::string(RefPhase(phase).Name)});
    ParseAddresses();
  };
  entries.AppendRecord = [this] { AppendRecord(); };
  entries.ResetRecords = [this] { ResetRecords(); };
  entries.ClearVariation = [this] { Variation = NewVariationGrid(); };
  program.ZentrovMainWnd->RefreshEntryPoints();
}

void ZentrovRecords::ParseAddresses() {
  Definition.ParseAddresses();
  bool totals = false;
  for (int row = 1; row < Definition.Grid.RowCount(); ++row)
    if (const std::optional<TRecordAddress> address = Definition.ParsedAddress(row))
      totals = totals || address->Row == 0;
  program_.ZentrovMainWnd->NeedPhaseTotals = totals;
}

void ZentrovRecords::AppendRecord() {
  // Without a record variable a row would hold nothing but its number.
  if (Definition.RecordVariableCount() == 0) return;
  TZentrovMainWnd& main = *program_.ZentrovMainWnd;
  InverseRecordSources sources;
  sources.TemperatureText = main.EditTsys->text().toStdString();
  sources.PressureText = main.EditPsys->text().toStdString();
  sources.T = main.T;
  sources.P = main.P;
  sources.Corr = main.Corr;
  sources.PhaseSum = main.PhaseSum;
  sources.PhaseH = main.PhaseH;
  sources.PhaseS = main.PhaseS;
  sources.PhaseG = main.PhaseG;
  for (int phase = kGasPhase; phase <= kSolidPhase; ++phase)
    sources.Phases[static_cast<size_t>(phase - 1)] = main.PhaseGrid(phase);
  sources.Solver = &LSolver();
  TTablOprtWnd& table = *program_.TablOprtWnd;
  const int row = AppendRecordRow(table.SGT, Definition, [&sources](const TRecordAddress& a) {
    return InverseRecordValue(a, sources);
  });
  if (table.OnTableChanged) table.OnTableChanged(row);
}

void ZentrovRecords::ResetRecords() {
  Definition.Clear();
  ParseAddresses();
  DeleteAllRecords(program_.TablOprtWnd->SGT);
  Definition.RebuildRecordTable(program_.TablOprtWnd->SGT);
}

}  // namespace kelmor
