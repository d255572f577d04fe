// Brantel's rules for the record and variation dialogs: the state list of the system,
// the phase quantities and substance values of its eight phase slots, the element values,
// and the inputs of a substance's row that a variation may vary.
#pragma once

#include "equilibrium/record_window/record_dialog_rules.h"

namespace kelmor {

class EqlRecordRules : public RecordDialogRules {
 public:
  int PhaseCount() const override;
  std::vector<std::string> StateLabels() const override;
  std::vector<std::string> ElementValueLabels() const override;
  std::vector<RecordRowItem> RowItems(const RecordPhase& phase) const override;
  std::vector<std::string> PhaseTotalLabels(int slot) const override;
  std::vector<std::string> CompoundLabels(const StringGrid& phase_grid) const override;
  RecordVariable PhaseVariable(int slot, int quantity, const std::string& label,
                               const std::string& row_item,
                               const std::string& caption) const override;
  RecordVariable CompoundVariable(int slot, int grid_row, int value, const std::string& substance,
                                  const std::string& label,
                                  const std::string& caption) const override;
  RecordVariable ElementVariable(int slot, int element, int value, const std::string& symbol,
                                 const std::string& label,
                                 const std::string& caption) const override;
  std::string Describe(const TRecordAddress& address,
                       const std::function<RecordPhase(int slot)>& phase_of,
                       const std::string& temperature_label) const override;
};

VariationChoices EqlVariationChoices();

}  // namespace kelmor
