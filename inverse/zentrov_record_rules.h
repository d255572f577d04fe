// Zentrov's rules for the record and variation dialogs: the addresses name the state of
// the inverse calculation, the totals and compounds of the gas, liquid and solid phase
// and the Lagrange coefficients of the elements; a variation varies the measured value
// of a compound.
#pragma once

#include "equilibrium/record_window/record_dialog_rules.h"

namespace kelmor {

class ZentrovRecordRules : public RecordDialogRules {
 public:
  int PhaseCount() const override;
  std::vector<std::string> StateLabels() const override;
  std::vector<std::string> ElementValueLabels() const override;
  // "(all)" and the compounds with a name; a row without one is not offered.
  std::vector<RecordRowItem> RowItems(const RecordPhase& phase) const override;
  std::vector<std::string> PhaseTotalLabels(int phase) const override;
  std::vector<std::string> CompoundLabels(const StringGrid& phase_grid) const override;
  RecordVariable PhaseVariable(int phase, int quantity, const std::string& label,
                               const std::string& row_item,
                               const std::string& caption) const override;
  RecordVariable CompoundVariable(int phase, int grid_row, int value, const std::string& compound,
                                  const std::string& label,
                                  const std::string& caption) const override;
  RecordVariable ElementVariable(int phase, int element, int value, const std::string& symbol,
                                 const std::string& label,
                                 const std::string& caption) const override;
  std::string Describe(const TRecordAddress& address,
                       const std::function<RecordPhase(int phase)>& phase_of,
                       const std::string& temperature_label) const override;
};

VariationChoices ZentrovVariationChoices();

}  // namespace kelmor
