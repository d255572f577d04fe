// The record definition: an ordered list of record variables, each a description and a
// record address, kept in a grid of three columns ("ID", "Variable", "Adr."). Record
// variable n fills column n of the record table; after every successful calculation the
// program evaluates the parsed addresses into one new record row.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/data/settings_file.h"
#include "common/data/string_grid.h"
#include "equilibrium/document/record_address.h"

namespace kelmor {

enum RecordDefinitionColumn : int {
  rdIdColumn = 0,
  rdVariableColumn = 1,
  rdAddressColumn = 2,
};
inline constexpr int kRecordDefinitionColumns = 3;
// Rows beyond are never parsed: their record columns get "!".
inline constexpr int kMaxParsedAddresses = 80;

// The headers and one empty row.
StringGrid NewRecordDefinitionGrid();

// What the substance-address check sees of one phase slot.
struct RecordPhase {
  const StringGrid* Grid = nullptr;  // none without a phase window
  std::string Caption;
};

class RecordDefinition {
 public:
  RecordDefinition();

  // Data rows, but 0 for a single row whose ID cell is empty.
  int RecordVariableCount() const;
  // Appends a variable after the last one; its row.
  int AddVariable(std::string_view description, std::string_view address);
  // A single variable has its cells emptied; otherwise the row goes and the IDs follow.
  void DeleteVariable(int row);
  // Every cell from row 1 emptied, two rows left; nothing parsed.
  void Clear();

  // The address of every row 1..80 decoded anew (rows without a fourteen-character
  // address have none); element values are asked for when any address is of kind 02.
  void ParseAddresses();
  // The address of definition row Row as the last parse found it.
  std::optional<TRecordAddress> ParsedAddress(int row) const;
  int AddressCount() const { return address_count_; }
  bool ElementValuesRecorded() const { return element_values_; }

  // The definition row whose address equals the trimmed text; -1 when none or blank.
  int FindAddressRow(std::string_view text) const;
  // Column "Adr." of every row, row 0 included.
  std::vector<std::string> AddressColumn() const;

  // After "Accept": the record table gets one column per definition row plus column 0,
  // headed by the descriptions; recorded values stay with their variables, matched by
  // header text (column 0 keeps the record numbers). Cell (0, 0) keeps its text, "C"
  // when it was blank.
  void RebuildRecordTable(StringGrid& records) const;

  // Substance addresses whose row no longer holds the substance named in the description
  // are moved to the row that does (message 224) or reported (229); the addresses are
  // parsed anew when any moved. True when any moved.
  bool CheckSubstanceAddresses(const std::function<RecordPhase(int slot)>& phase_of);
  // The new grid row of definition row Row's substance, 0 when it is not found.
  int RelocateSubstanceAddress(int row, int slot, int column, const RecordPhase& phase);

  StringGrid Grid;  // "ID", "Variable", "Adr."

 private:
  std::array<std::optional<TRecordAddress>, kMaxParsedAddresses + 1> addresses_{};
  int address_count_ = 0;
  bool element_values_ = true;
};

// One record row after a successful calculation: the row after the last record (an empty
// table's row 1), its number in column 0 and the value of definition row n's address in
// column n; "!" for a row whose address was not parsed. The new row.
int AppendRecordRow(StringGrid& records, const RecordDefinition& definition,
                    const std::function<std::string(const TRecordAddress&)>& value);

// The definition from the older section RecordVariables of the loaded settings text
// ("RC" and one key "R01".. per variable: description;S:slot;R:row;C:column); nothing
// when the section is missing.
std::optional<StringGrid> ReadRecordVariablesSection(SettingsFile& settings);

}  // namespace kelmor
