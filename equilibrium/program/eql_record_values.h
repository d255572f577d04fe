// Brantel's record variables: the quantities a record address names (the state list of
// the system, the phase-quantity list, the substance values and the element values),
// their labels as the Record Variables dialog offers them, the descriptions and
// addresses it builds, and the evaluation of an address after a calculation.
//
// Every number is written with 8 significant digits; an address that gives no value
// writes "!" (an element value 0, "n/a" of a substance "0", 1/T at T = 0 "1/0").
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "common/data/string_grid.h"
#include "equilibrium/document/record_address.h"
#include "equilibrium/document/record_definition.h"
#include "equilibrium/program/eql_calculation_driver.h"

namespace kelmor {

inline constexpr int kStateQuantityCount = 26;
inline constexpr int kPhaseQuantityCount = 24;    // 16..23 only for the gas slots
inline constexpr int kGasOnlyPhaseQuantity = 16;  // the first of them
inline constexpr int kElementValueCount = 11;
inline constexpr int kSlotElementValues = 8;  // values 0..7 belong to a phase slot

// Labels of the state list; item 0 ("T ") is replaced by the temperature label.
const std::vector<std::string>& StateQuantityLabels();
// Labels of the phase quantities offered for the slot (the gas list for slots 1, 2).
std::vector<std::string> PhaseQuantityLabels(int slot);
// The shorter labels the status bar shows.
const std::vector<std::string>& PhaseQuantityStatusLabels();
const std::vector<std::string>& ElementValueLabels();
// The substance values offered for a phase grid: its headers of columns 1..C-1, then
// header 4 "/" header 3, "n/" header 4, "w" and "w%". Choice index i is column i + 1.
std::vector<std::string> SubstanceValueLabels(const StringGrid& phase_grid);

// The results a record is made from.
struct RecordSources {
  TEqlKernel* Kernel = nullptr;
  const EqlCalculationDriver* Driver = nullptr;  // sums, slot ranges, duration
  // The slot's grid and caption; no grid without a phase window.
  std::function<RecordPhase(int slot)> Phase;
  std::string TemperatureText;  // as typed
  std::string PVText;
  double GasConstant = 8.31451;  // of the database [J/(mol K)]
  double CalcSeconds = 0;
};

// The value text of one address.
std::string RecordValue(const TRecordAddress& address, const RecordSources& sources);
// One record row after a successful calculation: the row after the last record (an
// empty table's row 1), its number in column 0 and the value of definition row n in
// column n; "!" for a row whose address was not parsed. The new row.
int AppendRecord(StringGrid& records, const RecordDefinition& definition,
                 const RecordSources& sources);

// The status bar's words for an address (" ? " when it names nothing known).
std::string DescribeRecordAddress(const TRecordAddress& address,
                                  const std::function<RecordPhase(int slot)>& phase_of,
                                  const std::string& temperature_label);

}  // namespace kelmor
