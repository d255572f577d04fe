/*
 * Runs SpeciesRecordsToRelocate on small grids and compares the definition rows it returns. Both
 * helpers leave row 0 to the header and put their first item in row 1, so a row number in an
 * address or a result is the item's place in its list, counted from 1.
 */
#include "inverse/core/species_records.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kelmor {
namespace {

// A record definition grid of (description, address) rows.
StringGrid Definition(const std::vector<std::pair<std::string, std::string>>& rows) {
  StringGrid grid(3, static_cast<int>(rows.size()) + 1);
  grid.SetCell(0, 0, "ID");
  for (size_t i = 0; i < rows.size(); ++i) {
    const int r = static_cast<int>(i) + 1;
    grid.SetCell(0, r, std::to_string(r));
    grid.SetCell(1, r, rows[i].first);
    grid.SetCell(2, r, rows[i].second);
  }
  return grid;
}

StringGrid Phase(const std::vector<std::string>& names) {
  StringGrid grid(6, static_cast<int>(names.size()) + 1);
  for (size_t i = 0; i < names.size(); ++i) grid.SetCell(0, static_cast<int>(i) + 1, names[i]);
  return grid;
}

TEST(SpeciesRecords, OnlyCompoundValuesThatLostTheirCompoundAreRelocated) {
  const StringGrid gas = Phase({"CO2", "CO", "O2"});
  const StringGrid liquid = Phase({"H2O"});
  // Rows 1, 3 and 9 still match their compound; 4 to 8, 10 and 12 fail a check on the address or
  // the grid. That leaves 2, where the prefix is "O2 | " but the text begins with "CO | ", and 11.
  const StringGrid definition = Definition({
      {"CO2 | f (c) - Gas", "0x 01 01 03 01"},     // 1 still CO2 in row 1
      {"CO | f (c) - Gas", "0x 01 01 03 03"},      // 2 row 3 now holds O2
      {"H2O | a (c) - Liquid", "0x 01 02 03 01"},  // 3 in place
      {"a(ph) | (all) - Gas", "0x 01 01 00 00"},   // 4 phase total: no row
      {"T ", "0x 00 00 00 00"},                    // 5 state
      {"C | Lagrange -", "0x 02 01 06 00"},        // 6 Lagrange
      {"O2 | f (c) - Gas", "0x 01 01 03 05"},      // 7 beyond the grid
      {"X | f (c) - Solid", "0x 01 03 03 01"},     // 8 no solid grid
      {"CO | H - Gas", "0x 01 01 0C 02"},          // 9 column 12 (H), row 2 is CO
      {"CO2 | f (c) - Gas", "0x 01 01 03 1"},      // 10 not 14 characters
      {"CO2 f (c) - Gas", "0x 01 01 03 01"},       // 11 no " | " after the name
      {"CO2 | f (c) - Gas", "0x 01 04 03 01"},     // 12 phase 4 does not exist
  });
  // The place in the array fixes the phase: gas is 1, liquid 2, and the null stands for phase 3.
  const std::vector<SpeciesRecord> found =
      SpeciesRecordsToRelocate(definition, {&gas, &liquid, nullptr});
  std::vector<int> rows;
  for (const SpeciesRecord& r : found) rows.push_back(r.DefinitionRow);
  EXPECT_EQ(rows, (std::vector<int>{2, 11}));
  // Fatal, so that found[0] is not read from an empty vector.
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0].Kind, 1);
  EXPECT_EQ(found[0].Phase, 1);
  EXPECT_EQ(found[0].Column, 3);
  EXPECT_EQ(found[0].Row, 3);
}

TEST(SpeciesRecords, HexadecimalFieldsAddressRowsAbove9) {
  std::vector<std::string> names(17, "N2");
  // Index 16 is grid row 17, hexadecimal 11. Taken as decimal, the address would point at row 11,
  // which holds N2, and the record would seem to be in place.
  names[16] = "Ar";
  const StringGrid gas = Phase(names);
  const StringGrid definition = Definition({{"N2 | f (c) - Gas", "0x 01 01 03 11"}});
  const std::vector<SpeciesRecord> found =
      SpeciesRecordsToRelocate(definition, {&gas, nullptr, nullptr});
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].Row, 17);
}

}  // namespace
}  // namespace kelmor
