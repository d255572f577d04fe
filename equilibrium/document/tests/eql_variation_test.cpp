/*
 * Checks how rows of a variation grid turn into a series of input values. Cell texts go into a
 * grid, ReadVariables turns them into variables or an error naming the row, and the step count and
 * step values are computed from those variables. Other tests hand the same kind of grid to the
 * record definition, or run the steps with callbacks that record what would be set and calculated.
 * Steps are counted from 1, and step 1 yields the Begin value.
 */
#include "equilibrium/document/eql_variation.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kelmor {
namespace {

using Values = std::vector<long double>;

// One grid row as it would be typed. The dependence cell has two uses: "dlogx" makes Step a ratio,
// a number names the row this one depends on. The defaults give a linear, independent row that
// varies the temperature.
struct Row {
  const char* begin;
  const char* step;
  const char* limit;
  const char* dependence = "";
  const char* factor = "";
  const char* allocation = "0x 00 00 00 00";
};

// Every row gets the description "v", which later appears as the header of its record column.
StringGrid VariationGrid(const std::vector<Row>& rows) {
  StringGrid grid = NewVariationGrid();
  for (const Row& row : rows) {
    const int r = AddVariationRow(grid, "v", row.allocation);
    grid.SetCell(vcBegin, r, row.begin);
    grid.SetCell(vcStep, r, row.step);
    grid.SetCell(vcLimit, r, row.limit);
    grid.SetCell(vcDependence, r, row.dependence);
    grid.SetCell(vcFactor, r, row.factor);
  }
  return grid;
}

// The values of every row over the whole run.
std::vector<Values> ValuesOfRun(const std::vector<Row>& rows) {
  const VariationRead read = ReadVariables(VariationGrid(rows));
  EXPECT_EQ(read.Error, "");
  std::vector<Values> by_row(read.Vars.size());
  const int steps = VariationStepCount(read.Vars);
  for (int s = 1; s <= steps; ++s) {
    const Values values = VariationStepValues(read.Vars, s);
    // Rounded to nine decimals because powers and products such as those behind 0.01 to 100 are
    // not exact in binary, while the expected values are compared for equality.
    for (size_t k = 0; k < values.size(); ++k)
      by_row[k].push_back(std::round(values[k] * 1e9L) / 1e9L);
  }
  return by_row;
}

TEST(VariationTest, StepsAndValues) {
  struct Case {
    const char* what;
    std::vector<Row> rows;
    std::vector<Values> values;
  };
  // The number of values is the distance divided by the step, rounded half to even, plus one for
  // the start. From 0 to 100 by 40 gives 2.5, so 2 steps and the values 0, 40, 80; by 60 it gives
  // 1.67, so 2 steps, and the last value of 120 is held at 100. With dlogx the distance is
  // logarithmic: 1 to 1000 by 10 gives 3 steps. A dependent row is the factor times the other
  // row's value, so 0.5 times 50 gives 25.
  const Case cases[] = {
      {"linear", {{"0", "10", "100"}}, {{0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100}}},
      {"2.5 rounds to 2", {{"0", "40", "100"}}, {{0, 40, 80}}},
      {"held at the limit", {{"0", "60", "100"}}, {{0, 60, 100}}},
      {"falling, never held", {{"100", "-10", "0"}}, {{100, 90, 80, 70, 60, 50, 40, 30, 20, 10, 0}}},
      {"away from the limit", {{"0", "-10", "100"}}, {{0, -10, -20, -30, -40, -50, -60, -70, -80, -90, -100}}},
      {"dlogx", {{"1", "10", "1000", "dlogx"}}, {{1, 10, 100, 1000}}},
      {"DLOGX falling", {{"1000", "0.1", "1", "DLOGX"}}, {{1000, 100, 10, 1}}},
      {"dlogx 0.01 to 100", {{"0.01", "10", "100", "dlogx"}}, {{0.01L, 0.1L, 1, 10, 100}}},
      {"second row stays at its limit",
       {{"0", "10", "100"}, {"1", "1", "3"}},
       {{0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100}, {1, 2, 3, 3, 3, 3, 3, 3, 3, 3, 3}}},
      {"a limit of 0 holds nothing",
       {{"0", "10", "100"}, {"1", "1", "0"}},
       {{0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}}},
      {"step 0 keeps its begin", {{"0", "50", "100"}, {"7", "0", "7"}}, {{0, 50, 100}, {7, 7, 7}}},
      {"dependent on row 1, its limit ignored",
       {{"0", "50", "100"}, {"5", "5", "1", "1", "0.5"}},
       {{0, 50, 100}, {0, 25, 50}}},
      {"dependence on itself is none", {{"0", "50", "100"}, {"1", "1", "2", "2", "9"}}, {{0, 50, 100}, {1, 2, 2}}},
  };
  for (const Case& c : cases) EXPECT_EQ(ValuesOfRun(c.rows), c.values) << c.what;
}

TEST(VariationTest, RowsThatCannotRunAreNamed) {
  // A linear step away from the limit runs, as the table above shows, but a dlogx ratio in the
  // wrong direction is refused. A step of 0 is refused only when Begin and Limit differ, and an
  // empty step counts as 0.
  const std::pair<Row, const char*> bad[] = {
      {{"0", "10", "100", "dlogx"}, "Variation row 1: dlogx needs Begin, Step and Limit above 0"},
      {{"1", "-10", "100", "dlogx"}, "Variation row 1: dlogx needs Begin, Step and Limit above 0"},
      {{"1", "1", "100", "dlogx"}, "Variation row 1: dlogx needs a Step (ratio) other than 1"},
      {{"1", "0.1", "100", "dlogx"}, "Variation row 1: the Step (ratio) leads away from the Limit"},
      {{"1", "0", "5"}, "Variation row 1: a Step of 0 never reaches the Limit"},
      {{"1", "", "5"}, "Variation row 1: a Step of 0 never reaches the Limit"},
  };
  for (const auto& [row, error] : bad) {
    const VariationRead read = ReadVariables(VariationGrid({{"0", "1", "2"}, row}));
    // The first row is fine; the message names the second.
    std::string expected = error;
    // Replaces the first "1" in the text, which is the row number; a later one, as in "other than
    // 1", has to stay.
    expected.replace(expected.find('1'), 1, "2");
    EXPECT_EQ(read.Error, expected);
  }
  EXPECT_EQ(ReadVariables(NewVariationGrid()).VariableCount, 0);
  // Halves go to the even neighbour, which is why 2.5 steps become 2 and not 3.
  EXPECT_EQ(RoundHalfEven(2.5L), 2);
  EXPECT_EQ(RoundHalfEven(3.5L), 4);
  EXPECT_EQ(RoundHalfEven(-2.5L), -2);
}

TEST(VariationTest, NinthRowIsNotReadButStillRecorded) {
  std::vector<Row> rows(9, Row{"1", "1", "2"});
  // Index 8 is the ninth row. Its address differs from the others so that it can be recognised in
  // the definition.
  rows[8].allocation = "0x 01 03 01 01";
  const StringGrid grid = VariationGrid(rows);
  // Reading stops at eight variables, but AddToRecordDefinition walks the grid itself and is not
  // bound by that.
  EXPECT_EQ(ReadVariables(grid).Vars.size(), 8u);

  RecordDefinition definition;
  StringGrid records(1, 2);
  EXPECT_TRUE(AddToRecordDefinition(grid, definition, records));
  // The temperature rows add one variable each, the ninth row its own.
  EXPECT_EQ(definition.Grid.Cell(rdAddressColumn, definition.Grid.RowCount() - 1),
            "0x 01 03 01 01");
  // The definition's header row corresponds to column 0 of the records, so both counts are the
  // number of variables plus one.
  EXPECT_EQ(records.ColCount(), definition.Grid.RowCount());
  EXPECT_EQ(records.Cell(0, 0), "C");
}

TEST(VariationTest, PressureIsNeverAddedAndTemperatureOnlyWithoutIt) {
  const StringGrid grid =
      VariationGrid({{"1", "1", "2", "", "", "0x 00 00 00 00"}, {"1", "1", "2", "", "", "0x 00 00 00 01"}});
  RecordDefinition with_pressure;
  with_pressure.AddVariable("P [bar]", "0x 00 00 00 01");
  StringGrid records(2, 2);
  // The definition already holds the pressure, so neither row is added and the result is false.
  EXPECT_FALSE(AddToRecordDefinition(grid, with_pressure, records));
  EXPECT_EQ(with_pressure.RecordVariableCount(), 1);

  RecordDefinition empty;
  // The grid still has its pressure row, yet the temperature is added now: what blocks it is
  // pressure in the definition, not in the grid.
  EXPECT_TRUE(AddToRecordDefinition(grid, empty, records));
  EXPECT_EQ(empty.RecordVariableCount(), 1);
  EXPECT_EQ(empty.Grid.Cell(rdAddressColumn, 1), "0x 00 00 00 00");
  EXPECT_EQ(records.Cell(1, 0), "v");
}

TEST(VariationTest, RunStopsAtTheFirstFailureAndWhenCancelled) {
  const VariationRead read = ReadVariables(VariationGrid({{"1", "1", "5"}}));
  std::vector<std::string> inputs;
  // More than the five steps of this run can reach, so it stands for no cancelling. The callbacks
  // capture by reference and see later changes.
  int cancel_after = 99;
  VariationRun run;
  run.SetInput = [&](const TVariationVar&, const std::string& text) { inputs.push_back(text); };
  run.Calculate = [](int step) { return step != 3; };
  run.Cancelled = [&] { return static_cast<int>(inputs.size()) >= cancel_after; };
  // Step 3 has its input set before its calculation fails, so three inputs are recorded but only
  // two steps count as done.
  EXPECT_EQ(RunVariationSteps(read.Vars, run), 2);
  EXPECT_EQ(inputs, (std::vector<std::string>{"1", "2", "3"}));

  inputs.clear();
  cancel_after = 2;
  run.Calculate = [](int) { return true; };
  EXPECT_EQ(RunVariationSteps(read.Vars, run), 2);

  // An allocation that is not fourteen characters sets nothing.
  StringGrid grid = VariationGrid({{"1", "1", "2", "", "", "0x 01 03 01 100"}});
  inputs.clear();
  cancel_after = 99;
  // Both steps are still calculated and counted, though no input is set for them.
  EXPECT_EQ(RunVariationSteps(ReadVariables(grid).Vars, run), 2);
  EXPECT_TRUE(inputs.empty());
}

}  // namespace
}  // namespace kelmor
