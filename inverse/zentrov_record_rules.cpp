/*
 * Translates between record addresses and the texts the record and variation dialogs show.
 * PhaseVariable, CompoundVariable and ElementVariable pack a choice into an address of kind,
 * phase, column and row; Describe goes the opposite way and turns a parsed address into a caption.
 * Both directions must agree on the numbering: in a phase address row 0 means the phase's totals
 * and a higher row a compound's grid row. ZentrovVariationChoices separately sets up the variation
 * dialog.
 */
#include "inverse/zentrov_record_rules.h"

#include "common/data/element_table.h"
#include "common/data/text_tools.h"
#include "inverse/core/inverse_record_values.h"
#include "inverse/core/inverse_variation.h"
#include "inverse/core/ref_phases.h"

namespace kelmor {

namespace {

constexpr int kMeasuredColumn = 1;
// Indexed by the column of a total's address, so the order is part of the address format: column 4
// reads as "H [kJ/mol]".
const std::vector<std::string> kTotalStatusLabels = {
    "a/P", "H [J/mol]", "S [J/mol K]", "G [J/mol]", "H [kJ/mol]", "S [kJ/mol K]", "G [kJ/mol]"};

}  // namespace

int ZentrovRecordRules::PhaseCount() const {
  return kRefPhaseCount;
}

std::vector<std::string> ZentrovRecordRules::StateLabels() const {
  return InverseStateLabels();
}

std::vector<std::string> ZentrovRecordRules::ElementValueLabels() const {
  return {};
}

// Each item carries its grid row, not its place in the list, because that row goes into the
// address. With names in rows 1 and 3 and row 2 blank, the items carry 0, 1 and 3. Without a grid
// only "(all)" is offered.
std::vector<RecordRowItem> ZentrovRecordRules::RowItems(const RecordPhase& phase) const {
  std::vector<RecordRowItem> items = {{"(all)", 0}};
  if (!phase.Grid) return items;
  for (int r = 1; r < phase.Grid->RowCount(); ++r) {
    std::string name = Trim(phase.Grid->Cell(0, r));
    if (!name.empty()) items.push_back({std::move(name), r});
  }
  return items;
}

std::vector<std::string> ZentrovRecordRules::PhaseTotalLabels(int phase) const {
  return InversePhaseTotalLabels(phase);
}

std::vector<std::string> ZentrovRecordRules::CompoundLabels(const StringGrid& phase_grid) const {
  return InverseCompoundLabels(phase_grid);
}

RecordVariable ZentrovRecordRules::PhaseVariable(int phase, int quantity, const std::string& label,
                                                 const std::string& row_item,
                                                 const std::string& caption) const {
  return {label + " | " + row_item + " - " + caption,
          RecordAddressText({rkPhase, phase, quantity, 0})};
}

// The value counts from 0 but the address column from 1, so value 0 is stored as column 1;
// Describe takes the 1 off again.
RecordVariable ZentrovRecordRules::CompoundVariable(int phase, int grid_row, int value,
                                                    const std::string& compound,
                                                    const std::string& label,
                                                    const std::string& caption) const {
  return {compound + " | " + label + " - " + caption,
          RecordAddressText({rkPhase, phase, value + 1, grid_row})};
}

// The element index travels in the column field and the row stays 0. The value number and both
// captions are not used, as an element has a single quantity here.
RecordVariable ZentrovRecordRules::ElementVariable(int phase, int element, int,
                                                   const std::string& symbol, const std::string&,
                                                   const std::string&) const {
  return {symbol + " | Lagrange -", RecordAddressText({rkElement, phase, element, 0})};
}

// An address that fits nothing gives " ? " instead of failing, since the grids may have changed
// after it was made. State row 0 takes the caller's temperature label, the other state rows their
// fixed ones.
std::string ZentrovRecordRules::Describe(const TRecordAddress& a,
                                         const std::function<RecordPhase(int phase)>& phase_of,
                                         const std::string& temperature_label) const {
  const std::string unknown = " ? ";
  if (a.Kind == rkState) {
    const std::vector<std::string>& labels = InverseStateLabels();
    if (a.Row < 0 || a.Row >= static_cast<int>(labels.size())) return unknown;
    return a.Row == 0 ? temperature_label : labels[static_cast<size_t>(a.Row)];
  }
  if (a.Phase < kGasPhase || a.Phase > kSolidPhase || !phase_of) return unknown;
  const RecordPhase phase = phase_of(a.Phase);
  // Handled before the grid is tested, because a Lagrange coefficient needs only the phase's
  // caption.
  if (a.Kind == rkElement) {
    if (a.Column < 0 || a.Column > Periodica().LastElementIndex()) return unknown;
    return Periodica().ElementSymbol(a.Column) + "  Lagr. " + phase.Caption;
  }
  if (a.Kind != rkPhase || !phase.Grid) return unknown;
  if (a.Row == 0) {
    if (a.Column < 0 || a.Column >= static_cast<int>(kTotalStatusLabels.size())) return unknown;
    return kTotalStatusLabels[static_cast<size_t>(a.Column)] + " " + phase.Caption;
  }
  if (a.Row >= phase.Grid->RowCount()) return unknown;
  const std::vector<std::string> labels = InverseCompoundLabels(*phase.Grid);
  if (a.Column < 1 || a.Column > static_cast<int>(labels.size())) return unknown;
  return Trim(phase.Grid->Cell(0, a.Row)) + " " + labels[static_cast<size_t>(a.Column - 1)];
}

VariationChoices ZentrovVariationChoices() {
  VariationChoices choices;
  choices.PhaseCount = kRefPhaseCount;
  choices.Columns = {{"f(c)", kMeasuredColumn}};
  choices.Separator = " ";
  choices.HeaderDescribes = false;
  choices.UnnamedPhase = [](int phase) { return "Phase." + std::to_string(phase); };
  // RunVariation reads the rows with the same function, so both go by the same error text; an
  // empty one means the rows are accepted.
  choices.CheckRows = [](const StringGrid& grid) { return ReadInverseVariables(grid).Error; };
  return choices;
}

}  // namespace kelmor
