/*
 * Turns the choices of the record and variation dialogs into captions and address texts. The label
 * lists and descriptions are delegated to the record value functions, so a choice's position in a
 * list must match the number those functions evaluate. Addresses are built as kind, slot, column
 * and row, and the meaning of the last two depends on the kind.
 */
#include "equilibrium/program/eql_record_rules.h"

#include "equilibrium/calculation/phase_grid.h"
#include "equilibrium/document/phase_slots.h"
#include "equilibrium/program/eql_record_values.h"

namespace kelmor {

int EqlRecordRules::PhaseCount() const {
  return kLastPhaseSlot;
}

std::vector<std::string> EqlRecordRules::StateLabels() const {
  return StateQuantityLabels();
}

// The namespace must be written out: inside the member the bare name would find the member itself
// and recurse without end.
std::vector<std::string> EqlRecordRules::ElementValueLabels() const {
  return kelmor::ElementValueLabels();
}

// Every grid row is an item, so the item index is the grid row.
std::vector<RecordRowItem> EqlRecordRules::RowItems(const RecordPhase& phase) const {
  // Row 0 stands for the phase as a whole, which RecordValue answers with phase totals. Without a
  // grid it is the only item.
  std::vector<RecordRowItem> items = {{phase.Caption + "(all)", 0}};
  if (phase.Grid)
    for (int r = 1; r < phase.Grid->RowCount(); ++r) items.push_back({phase.Grid->Cell(0, r), r});
  return items;
}

std::vector<std::string> EqlRecordRules::PhaseTotalLabels(int slot) const {
  return PhaseQuantityLabels(slot);
}

std::vector<std::string> EqlRecordRules::CompoundLabels(const StringGrid& phase_grid) const {
  return SubstanceValueLabels(phase_grid);
}

// The last parameter stays unused because the "(all)" item from RowItems already carries the
// caption.
RecordVariable EqlRecordRules::PhaseVariable(int slot, int quantity, const std::string& label,
                                             const std::string& row_item,
                                             const std::string&) const {
  return {label + " | " + row_item, RecordAddressText({rkPhase, slot, quantity, 0})};
}

RecordVariable EqlRecordRules::CompoundVariable(int slot, int grid_row, int value,
                                                const std::string& substance,
                                                const std::string& label,
                                                const std::string& caption) const {
  // Choice 0 is grid column 1, since column 0 holds the substance name. In a grid of 10 columns,
  // choice 9 becomes column 10, the first computed value past the grid.
  return {substance + " | " + label + " - " + caption,
          RecordAddressText({rkPhase, slot, value + 1, grid_row})};
}

RecordVariable EqlRecordRules::ElementVariable(int slot, int element, int value,
                                               const std::string& symbol, const std::string& label,
                                               const std::string& caption) const {
  if (value < kSlotElementValues)
    return {symbol + " | " + label + " - " + caption,
            RecordAddressText({rkElement, slot, element, value})};
  // These values belong to the whole system, so slot 0 is written whichever phase was chosen.
  return {symbol + " | " + label, RecordAddressText({rkElement, 0, element, value})};
}

std::string EqlRecordRules::Describe(const TRecordAddress& address,
                                     const std::function<RecordPhase(int slot)>& phase_of,
                                     const std::string& temperature_label) const {
  return DescribeRecordAddress(address, phase_of, temperature_label);
}

// Lists the grid columns a variation may change, each with the name shown for it.
VariationChoices EqlVariationChoices() {
  VariationChoices choices;
  choices.PhaseCount = kLastPhaseSlot;
  choices.Columns = {{"In", pcIn}, {"a.c./f.c.", pcCoefficient}, {"Rel.", pcRel}, {"T(in)", pcTin}};
  choices.UnnamedPhase = [](int slot) { return std::string(SlotInfo(slot).GridName); };
  choices.DependenceHint = "when dependence is dlogx, logaritmic step should be:10";
  return choices;
}

}  // namespace kelmor
