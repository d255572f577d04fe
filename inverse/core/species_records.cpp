/*
 * Goes through the record definition grid once and collects the rows whose description no longer
 * starts with the compound their address points at. The checks build on each other: the length
 * before the fields are cut out, the phase before it indexes the array, the row before the grid
 * cell is read.
 */
#include "inverse/core/species_records.h"

#include <string>
#include <string_view>

#include "common/data/text_tools.h"

namespace kelmor {

namespace {

constexpr int kDescriptionColumn = 1;
constexpr int kAddressColumn = 2;
constexpr size_t kAddressLength = 14;

// The two hex digits of a field that starts at Position (from 0).
int AddressField(std::string_view address, size_t position) {
  return HexToInt(address.substr(position, 2));
}

}  // namespace

std::vector<SpeciesRecord> SpeciesRecordsToRelocate(
    const StringGrid& definition, const std::array<const StringGrid*, 3>& phases) {
  std::vector<SpeciesRecord> found;
  for (int r = 1; r < definition.RowCount(); ++r) {
    const std::string& address = definition.Cell(kAddressColumn, r);
    if (address.size() != kAddressLength) continue;
    SpeciesRecord record;
    record.DefinitionRow = r;
    record.Kind = AddressField(address, 3);
    record.Phase = AddressField(address, 6);
    record.Column = AddressField(address, 9);
    record.Row = AddressField(address, 12);
    if (record.Kind != 1 || record.Phase < 1 || record.Phase > 3 || record.Column <= 0 ||
        record.Row <= 0)
      continue;
    // Phases count from 1 and the array from 0; the range check above keeps the index within 0..2.
    const StringGrid* grid = phases[static_cast<size_t>(record.Phase - 1)];
    if (!grid || record.Row >= grid->RowCount()) continue;
    // With the separator in the prefix, a row describing CO2 does not pass for CO.
    const std::string prefix = grid->Cell(0, record.Row) + " | ";
    if (!definition.Cell(kDescriptionColumn, r).starts_with(prefix)) found.push_back(record);
  }
  return found;
}

}  // namespace kelmor
