/*
 * Reads one phase's grid from top to bottom and gives each row to the kernel, leaving to the
 * callbacks in the rules what differs between programs. A stop clears both Go and Valid, while a
 * missing dataset may clear Valid alone so that later rows are still checked. Substances added
 * before a stop stay in the kernel.
 */
#include "equilibrium/calculation/phase_rows.h"

#include "common/data/behaviour_of_system.h"
#include "common/data/message_log.h"
#include "common/data/text_tools.h"
#include "equilibrium/document/phase_columns.h"
#include "equilibrium/document/phase_slots.h"
#include "equilibrium/kernel/eql_kernel.h"
#include "equilibrium/kernel/kernel_input.h"

namespace kelmor {

PhaseRowsRead ReadPhaseRows(TEqlKernel& kernel, GasFugacities& fugacities, GivenRows& given,
                            int slot, StringGrid& grid, long double t, long double p,
                            const PhaseRowRules& rules) {
  PhaseRowsRead read;
  // A grid without a phase is no error: Go and Valid stay true with no rows.
  if (HoldsNoPhase(grid)) return read;
  const bool gas = IsGasSlot(slot);
  const auto stop = [&read] {
    read.Go = false;
    read.Valid = false;
    return read;
  };
  int added = 0;
  int last_index = 0;
  for (int r = 1; r < grid.RowCount(); ++r) {
    const std::string name = Trim(grid.Cell(pcSubstance, r));
    if (name.empty()) {
      ReportBlankName(r, rules.Caption);
      return stop();
    }
    // Counted before the lookup, so a row without a dataset also keeps the phase from passing as
    // pure below.
    ++read.Rows;
    std::string formula, phase;
    SplitFormulaPhase(name, formula, phase);
    if (rules.UnknownTagIsSlots && phase == "(u)") phase = PhaseTag(slot);

    const int index = TDynOprt().FindDatasetAnyPhase(formula, phase, static_cast<double>(t));
    if (index < 1) {
      read.Valid = false;
      const MissingRowStep step = rules.MissingDataset(r, name);
      if (step == MissingRowStep::Stop) return stop();
      if (step == MissingRowStep::EndRows) break;
      continue;
    }
    // A copy, because CurrentDataset belongs to the shared database and may change with a later
    // lookup.
    const TDS dataset = Database().CurrentDataset;
    const RowState row = RowStateAt(index, t, p);
    if (row.Rec.Status == sfFailed || row.Rec.Status == sfAboveCritical)
      rules.ReportState(dataset, row.Rec);

    double n = 0;
    const std::string amount = Trim(grid.Cell(pcIn, r));
    // An empty cell means 0 mol.
    if (!amount.empty() &&
        !InputAmountToMol(amount, rules.InputUnit, gas, dataset.MolDef, index,
                          static_cast<double>(t), static_cast<double>(p), row.Rec.Z, n)) {
      read.BreakReason = ReportIrregularInput(dataset);
      return stop();
    }
    const std::optional<RowCoefficient> coefficient = rules.Coefficient(r, dataset);
    if (!coefficient) return stop();

    // Replaces the whole cell, and with it any status digit of an earlier calculation.
    grid.SetCell(pcInfo, r, RangeInfo(dataset));
    const int kernel_index =
        AddRowSubstance(kernel, fugacities, given, slot, dataset, row, t, p, n, coefficient->Gamma,
                        RowStatus(dataset, row, t), rules.Fraction(r));
    if (kernel_index < 1) {
      read.BreakReason = KernelBreakReason(kernel.Result());
      return stop();
    }
    ++added;
    last_index = kernel_index;
    // Only Taken may be left empty; the other rules are called unchecked.
    if (rules.Taken) rules.Taken({r, formula, phase, dataset, row, n});
    if (!gas && coefficient->Forces) kernel.ForceSubstance(kernel_index);
  }

  // One row counted and added must be row 1, so its cells are read directly. A coefficient entered
  // there leaves the choice to the Coefficient rule.
  if (read.Rows == 1 && added == 1 && !gas && TrimView(grid.Cell(pcCoefficient, 1)).empty()) {
    AplMsg().AddMessage(mlInformation, 2134, rules.PureNote(grid.Cell(pcSubstance, 1)));
    kernel.ForceSubstance(last_index);
  }
  return read;
}

}  // namespace kelmor
