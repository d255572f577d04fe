// A phase grid's rows read into the kernel, one loop for Brantel's and Tavrix's
// calculations. Each program passes its rules: its messages for a missing dataset and for
// states that failed, its coefficient and fraction syntax, and what it does with a row
// once taken (inlet temperatures, property columns).
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "common/data/database.h"
#include "common/data/element_table.h"
#include "common/data/string_grid.h"
#include "equilibrium/calculation/phase_grid_input.h"

namespace kelmor {

class GasFugacities;
class TEqlKernel;

enum class MissingRowStep {
  ReadOn,   // the later rows are still checked; no solve follows
  Stop,     // the input stops here
  EndRows,  // the phase's rows end here
};

struct RowCoefficient {
  double Gamma = 1;     // fugacity or activity coefficient
  bool Forces = false;  // a condensed substance kept present (a pure phase)
};

// One row as it went into the kernel.
struct TakenRow {
  int Row = 0;
  std::string Formula;
  std::string Phase;  // the phase tag as read ("(u)" made the slot's where the rules say)
  const TDS& Dataset;
  const RowState& State;
  double N = 0;  // input amount [mol]
};

struct PhaseRowRules {
  std::string Caption;  // the phase as messages name it
  TAmountUnit InputUnit = auMol;
  bool UnknownTagIsSlots = false;  // "(u)" stands for the slot's phase
  // The database lacks the row's substance: the rule reports it and says how to go on.
  std::function<MissingRowStep(int row, const std::string& name)> MissingDataset;
  // A state that failed or lies above the critical point, reported as the program does.
  std::function<void(const TDS& dataset, const TStateFnRec& rec)> ReportState;
  // The row's coefficient; none stops the input (the rule reported why).
  std::function<std::optional<RowCoefficient>(int row, const TDS& dataset)> Coefficient;
  std::function<double(int row)> Fraction;  // the reacting fraction 0 to 1
  std::function<void(const TakenRow& row)> Taken;
  // The note 2134 when a condensed phase's only row is taken as a pure substance.
  std::function<std::string(const std::string& name_cell)> PureNote;
};

struct PhaseRowsRead {
  bool Go = true;                          // false: the input stops
  bool Valid = true;                       // false: no solve follows
  int Rows = 0;                            // rows counted
  std::optional<std::string> BreakReason;  // the reason to show, where the input gave one
};

// The rows of the phase in Slot into the kernel at T [K] and P [bar].
PhaseRowsRead ReadPhaseRows(TEqlKernel& kernel, GasFugacities& fugacities, GivenRows& given,
                            int slot, StringGrid& grid, long double t, long double p,
                            const PhaseRowRules& rules);

}  // namespace kelmor
