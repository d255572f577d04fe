// What the record and variation dialogs leave to the program that uses them: which
// quantities its record addresses name, how they are worded and where a variation may
// vary a phase grid. The dialogs, the definition grid and the address form are shared.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "common/data/string_grid.h"
#include "equilibrium/document/record_address.h"
#include "equilibrium/document/record_definition.h"

namespace kelmor {

// A record variable as the dialog adds it: its description and its address.
struct RecordVariable {
  std::string Description;
  std::string Address;
};

// An item of the row choice and the grid row behind it (0: the phase as a whole).
struct RecordRowItem {
  std::string Text;
  int GridRow = 0;
};

class RecordDialogRules {
 public:
  virtual ~RecordDialogRules() = default;

  // Phases are numbered 1..PhaseCount().
  virtual int PhaseCount() const = 0;
  // Item 0 is replaced by the temperature label.
  virtual std::vector<std::string> StateLabels() const = 0;
  // The values an element may record; none: the element choice names one value.
  virtual std::vector<std::string> ElementValueLabels() const = 0;
  // Item 0 the phase as a whole, then the substances.
  virtual std::vector<RecordRowItem> RowItems(const RecordPhase& phase) const = 0;
  virtual std::vector<std::string> PhaseTotalLabels(int phase) const = 0;
  virtual std::vector<std::string> CompoundLabels(const StringGrid& phase_grid) const = 0;

  RecordVariable StateVariable(int index, const std::string& label) const {
    return {label, RecordAddressText({rkState, 0, 0, index})};
  }
  // `row_item` is item 0 of the row choice.
  virtual RecordVariable PhaseVariable(int phase, int quantity, const std::string& label,
                                       const std::string& row_item,
                                       const std::string& caption) const = 0;
  // `value` is the index in CompoundLabels.
  virtual RecordVariable CompoundVariable(int phase, int grid_row, int value,
                                          const std::string& compound, const std::string& label,
                                          const std::string& caption) const = 0;
  // `value` is -1 without element values.
  virtual RecordVariable ElementVariable(int phase, int element, int value,
                                         const std::string& symbol, const std::string& label,
                                         const std::string& caption) const = 0;
  // The status bar's words for an address (" ? " when it names nothing known).
  virtual std::string Describe(const TRecordAddress& address,
                               const std::function<RecordPhase(int phase)>& phase_of,
                               const std::string& temperature_label) const = 0;
};

// A column of a phase grid that a variation may vary, with its label in the choice.
struct VariedColumn {
  std::string Label;
  int Column = 0;
};

struct VariationChoices {
  int PhaseCount = 0;
  std::vector<VariedColumn> Columns;
  // Between the phase and the column in a row's description.
  std::string Separator = " , ";
  // A renewed description names the column by its grid header rather than its label.
  bool HeaderDescribes = true;
  // The phase's name while its header is empty.
  std::function<std::string(int phase)> UnnamedPhase;
  // The status text while a dependence cell is selected; none when empty.
  std::string DependenceHint;
  // Reads the rows at "Start": empty when they can run, else which row cannot and why.
  // Unset: the rows are read as the equilibrium program's variables (Read).
  std::function<std::string(const StringGrid& grid)> CheckRows;
};

}  // namespace kelmor
