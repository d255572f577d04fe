/*
 * Follows record variables from the definition grid to the record table. Variables are added to or
 * edited in the grid, ParseAddresses takes a decoded copy of the address column,
 * RebuildRecordTable lays out one column per variable, and AppendRecordRow fills a row from the
 * decoded copy. Because that copy does not follow edits of the grid, parsing has to come after the
 * last change and before a row is appended. The substance check reads phase grids as well and
 * corrects addresses whose substance has moved.
 */
#include "equilibrium/document/record_definition.h"

#include <gtest/gtest.h>

#include "common/data/message_log.h"
#include "common/data/testing/grid_rows.h"

namespace kelmor {
namespace {

using Strings = std::vector<std::string>;

using testing::ColumnOf;

class RecordDefinitionTest : public ::testing::Test {
 protected:
  void SetUp() override { AplMsg().Clear(); }
  RecordDefinition definition_;
};

TEST_F(RecordDefinitionTest, AddDeleteAndCount) {
  // The new grid does have one data row, but its empty ID cell makes it count as none.
  EXPECT_EQ(definition_.RecordVariableCount(), 0);
  EXPECT_EQ(definition_.AddVariable("T [°C ]", "0x 00 00 00 00"), 1);
  EXPECT_EQ(definition_.AddVariable("P [bar]", "0x 00 00 00 01"), 2);
  EXPECT_EQ(definition_.AddVariable("T [°C ]", "0x 00 00 00 00"), 3);  // duplicates allowed
  definition_.DeleteVariable(1);
  EXPECT_EQ(ColumnOf(definition_.Grid, rdIdColumn), (Strings{"ID", "1", "2"}));
  // Deleting row 1 moved this variable up from row 2, and the search ignores the blanks around the
  // text.
  EXPECT_EQ(definition_.FindAddressRow(" 0x 00 00 00 01 "), 1);
  EXPECT_EQ(definition_.FindAddressRow(""), -1);
  // Deleted from the end, because removing row 1 first would renumber row 2.
  definition_.DeleteVariable(2);
  definition_.DeleteVariable(1);  // the last one is emptied, not deleted
  EXPECT_EQ(definition_.Grid.RowCount(), 2);
  EXPECT_EQ(definition_.RecordVariableCount(), 0);
  // The emptied row is filled again, so the new variable gets row 1 and not row 2.
  EXPECT_EQ(definition_.AddVariable("x", "0x 00 00 00 02"), 1);
}

TEST_F(RecordDefinitionTest, ParsingSkipsAddressesThatAreNotFourteenCharacters) {
  definition_.AddVariable("a", "0x 00 00 00 00");
  // 256 is 100 in hexadecimal, one digit more than a field has, which makes the address fifteen
  // characters long.
  definition_.AddVariable("b", "0x 01 03 02 100");  // row 256 of a phase grid
  definition_.AddVariable("c", "0x 02 06 01 07");
  definition_.ParseAddresses();
  // The count covers decoded addresses only, while ParsedAddress goes by grid row: "c" stays at 3
  // although "b" before it has none.
  EXPECT_EQ(definition_.AddressCount(), 2);
  EXPECT_TRUE(definition_.ElementValuesRecorded());
  EXPECT_EQ(definition_.ParsedAddress(2), std::nullopt);
  EXPECT_EQ(definition_.ParsedAddress(3), (TRecordAddress{rkElement, 6, 1, 7}));
  // A stale parse never survives a changed row.
  definition_.Grid.SetCell(rdAddressColumn, 3, "");
  definition_.ParseAddresses();
  EXPECT_EQ(definition_.ParsedAddress(3), std::nullopt);
  // "c" was the only address of kind 02, so without it element values are no longer asked for.
  EXPECT_FALSE(definition_.ElementValuesRecorded());
}

TEST_F(RecordDefinitionTest, AcceptKeepsRecordedValuesWithTheirVariables) {
  definition_.AddVariable("T [°C ]", "0x 00 00 00 00");
  definition_.AddVariable("H (T,P) [J]", "0x 00 00 00 0B");
  StringGrid records(3, 3);
  const Strings old_rows[] = {
      {"", "T [°C ]", "H (T,P) [J]"}, {"1", "25", "-10"}, {"2", "30", "-12"}};
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) records.SetCell(c, r, old_rows[r][static_cast<size_t>(c)]);

  // The two variables change places and a third joins.
  definition_.Grid.SetCell(rdVariableColumn, 1, "H (T,P) [J]");
  // Only the descriptions are exchanged, the addresses stay where they are: the record columns are
  // matched by header text alone.
  definition_.Grid.SetCell(rdVariableColumn, 2, "T [°C ]");
  definition_.AddVariable("G (T,P) [J]", "0x 00 00 00 0D");
  definition_.RebuildRecordTable(records);
  EXPECT_EQ(records.ColCount(), 4);
  EXPECT_EQ(ColumnOf(records, 0), (Strings{"C", "1", "2"}));
  EXPECT_EQ(ColumnOf(records, 1), (Strings{"H (T,P) [J]", "-10", "-12"}));
  EXPECT_EQ(ColumnOf(records, 2), (Strings{"T [°C ]", "25", "30"}));
  // A variable that was not recorded before gets its header and empty cells for the old records.
  EXPECT_EQ(ColumnOf(records, 3), (Strings{"G (T,P) [J]", "", ""}));
}

TEST_F(RecordDefinitionTest, ARecordRowFollowsTheLastRecordWithAValuePerVariable) {
  definition_.AddVariable("T", "0x 00 00 00 00");
  // Too short to be decoded, and placed between two good addresses to show that the columns after
  // it do not shift.
  definition_.AddVariable("broken", "0x 00");
  definition_.AddVariable("P", "0x 00 00 00 01");
  definition_.ParseAddresses();
  StringGrid records(1, 2);
  definition_.RebuildRecordTable(records);
  // Answers with the address's row field, so T gives "v0" and P gives "v1", and a value in the
  // wrong column would show.
  const auto value = [](const TRecordAddress& a) { return "v" + std::to_string(a.Row); };
  EXPECT_EQ(AppendRecordRow(records, definition_, value), 1) << "an empty table's row 1";
  EXPECT_EQ(AppendRecordRow(records, definition_, value), 2);
  EXPECT_EQ(records.RowCount(), 3);
  EXPECT_EQ(ColumnOf(records, 0), (Strings{"C", "1", "2"}));
  EXPECT_EQ(ColumnOf(records, 1), (Strings{"T", "v0", "v0"}));
  EXPECT_EQ(ColumnOf(records, 2), (Strings{"broken", "!", "!"}));
  EXPECT_EQ(ColumnOf(records, 3), (Strings{"P", "v1", "v1"}));
}

TEST_F(RecordDefinitionTest, SubstanceAddressesFollowTheirSubstance) {
  StringGrid phase(10, 4);
  phase.SetCell(0, 1, "H2O (l)");
  phase.SetCell(0, 2, "NaCl (l)");
  phase.SetCell(0, 3, "HCl (l)");
  // The name before the separator is what the check looks for in the phase grid. The address names
  // slot 3, column 2 and row 2, where NaCl stands at first.
  definition_.AddVariable("NaCl (l) | out - Water", "0x 01 03 02 02");
  definition_.AddVariable("HCl (l) | out - Water", "0x 01 03 02 03");
  definition_.AddVariable("no separator", "0x 01 03 02 01");
  auto phase_of = [&phase](int slot) {
    // Any other slot gets a phase without a grid, as if it had no window.
    return slot == 3 ? RecordPhase{&phase, "Water"} : RecordPhase{};
  };
  // The result tells whether an address was moved, so a description that is merely reported still
  // gives false.
  EXPECT_FALSE(definition_.CheckSubstanceAddresses(phase_of));
  EXPECT_TRUE(AplMsg().Contains("Possible Error in Record variable:no separator"));

  // Sorted: NaCl moves to row 3, HCl to row 2.
  phase.SetCell(0, 2, "HCl (l)");
  phase.SetCell(0, 3, "NaCl (l)");
  definition_.Grid.SetCell(rdVariableColumn, 3, "H2O (l) | out - Water");
  EXPECT_TRUE(definition_.CheckSubstanceAddresses(phase_of));
  // Only the row field of the two exchanged substances changes; H2O is still in row 1 and keeps
  // its address.
  EXPECT_EQ(ColumnOf(definition_.Grid, rdAddressColumn),
            (Strings{"Adr.", "0x 01 03 02 03", "0x 01 03 02 02", "0x 01 03 02 01"}));
  EXPECT_TRUE(AplMsg().Contains("NaCl (l) | out - Water Variable Address changed"));
  // This test never calls ParseAddresses, so the value can only come from the check parsing anew
  // after a move.
  EXPECT_EQ(definition_.ParsedAddress(1), (TRecordAddress{rkPhase, 3, 2, 3}));

  // Removed from row 2 with a row after it: reported, the address stays.
  phase.SetCell(0, 2, "KCl (l)");
  EXPECT_FALSE(definition_.CheckSubstanceAddresses(phase_of));
  EXPECT_TRUE(
      AplMsg().Contains("HCl (l) | out - Water: variable does not exist in Water {2 RcrdDef}"));
  EXPECT_EQ(definition_.Grid.Cell(rdAddressColumn, 2), "0x 01 03 02 02");
}

}  // namespace
}  // namespace kelmor
