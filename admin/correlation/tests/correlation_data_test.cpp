/*
 * Drives a CorrelationData object through its public commands and checks the grids, the Changed
 * flag and the logged messages afterwards. Pasted text comes from a small clipboard helper, and
 * the fixture's base class empties the message log before each test, so counts of messages hold
 * for one test only. Within a test the steps build on each other: a command works on the current
 * row and column and on the cells that earlier steps left, so moving a step changes what later
 * checks see.
 */
#include "admin/correlation/correlation_data.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "admin/correlation/tests/correlation_fixture.h"

namespace kelmor {
namespace {

using Strings = std::vector<std::string>;

class CorrelationDataTest : public testing::CorrelationTest {
 protected:
  // Builds a clipboard of equal lines whose cells are separated by tabs, so a paste fills one grid
  // row per line.
  GridClipboard Lines(int count, const std::string& line) {
    GridClipboard buffer;
    for (int i = 0; i < count; ++i) buffer.BufferAddLine(line);
    return buffer;
  }
  CorrelationData data_;
};

// Every command that changes the data leaves them marked changed, so that the question
// before they are dropped comes.
TEST_F(CorrelationDataTest, EveryChangeMarksTheDataChanged) {
  // The commands run in this order on the same data_, each on the state the previous one left.
  const std::vector<std::pair<const char*, std::function<void()>>> commands = {
      {"typing", [&] { data_.SetCellByUser(kDataCp, 1, "30"); }},
      {"paste", [&] { data_.Paste(Lines(1, "300\t30")); }},
      {"add row", [&] { data_.AddRow(); }},
      {"delete row", [&] { data_.DeleteCurrentRow(); }},
      {"row button", [&] { data_.AddOrDeleteRow(-1); }},
      {"clear column", [&] { data_.Clear(0); }},
      {"clear table", [&] { data_.Clear(2); }},
      {"reference", [&] { data_.TakeReference(); }},
      {"sort", [&] { data_.SortByCurrentColumn(); }},
      {"fit", [&] { data_.Correlate(); }},
      {"paste dataset", [&] { data_.PasteDataset(Lines(2, "x")); }},
      {"clear dataset", [&] { data_.ClearDataset(); }},
  };
  for (const auto& [name, command] : commands) {
    // Reset before each command, as otherwise the first one to set the flag would hide a later one
    // that does not.
    data_.Changed = false;
    command();
    EXPECT_TRUE(data_.Changed) << name;
  }
  data_.NewCorrelation();
  EXPECT_FALSE(data_.Changed);
}

TEST_F(CorrelationDataTest, TheTableHoldsAtMost2048DataRows) {
  // 100 lines from row 2000 would reach row 2099. Only 49 fit, in rows 2000 to 2048, which with
  // the header makes 2049 grid rows.
  data_.CurrentRow = 2000;
  data_.CurrentColumn = 1;
  data_.Paste(Lines(100, "500\t40"));
  EXPECT_EQ(data_.SGCData.RowCount(), 2049);
  EXPECT_EQ(data_.SGCData.Cell(kDataCp, 2048), "40");
  EXPECT_EQ(Logged("E:738"), Strings{"Max data row of a correlation is 2048"});
  EXPECT_FALSE(data_.AddRow());
  EXPECT_FALSE(data_.AddOrDeleteRow(1));
  EXPECT_EQ(data_.SGCData.RowCount(), 2049);
  EXPECT_EQ(Logged("E:636").size(), 1u);
  EXPECT_EQ(Logged("E:1239").size(), 1u);
  // Deleting one row makes room for exactly one new row, so the count ends at 2049 again.
  EXPECT_TRUE(data_.AddOrDeleteRow(-1));
  EXPECT_TRUE(data_.AddRow());
  EXPECT_EQ(data_.SGCData.RowCount(), 2049);
}

TEST_F(CorrelationDataTest, ClearsByTagAndTheReferenceRow) {
  data_.CurrentColumn = 0;
  // The line has a cell for each of the seven columns, so the paste has to start at column 0 to
  // put 300 under T.
  data_.Paste(Lines(3, "#\t300\t29\t-1000\t200\t-61000\tnote"));
  data_.CurrentRow = 2;
  data_.CurrentColumn = kDataCp;
  data_.TakeReference();
  EXPECT_EQ(data_.ReferenceRow, 2);
  EXPECT_EQ(data_.SGCDataSet.Cell(1, dfTRef), "300");
  EXPECT_EQ(data_.SGCDataSet.Cell(1, dfHRef), "-1000");
  EXPECT_EQ(data_.SGCDataSet.Cell(1, dfSRef), "200");
  // The tag picks the extent: 0 clears the current column, 1 the current row and 2 the whole
  // table, which also returns to its initial row count but keeps its headers.
  data_.Clear(0);
  EXPECT_EQ(data_.SGCData.Cell(kDataCp, 1), "");
  EXPECT_EQ(data_.SGCData.Cell(kDataH, 1), "-1000");
  data_.Clear(1);
  EXPECT_EQ(data_.SGCData.Cell(kDataT, 2), "");
  EXPECT_EQ(data_.SGCData.Cell(kDataT, 3), "300");
  data_.Clear(2);
  EXPECT_EQ(data_.SGCData.Cell(kDataT, 3), "");
  EXPECT_EQ(data_.SGCData.RowCount(), CorrelationData::kInitialRows);
  EXPECT_EQ(data_.SGCData.Cell(kDataT, 0), "T [K]");
  EXPECT_EQ(data_.RowNote(kDataT, 3), "3") << "no T: the row";
  data_.SGCData.SetCell(kDataT, 3, "300");
  // 300 - 273.15 = 26.85.
  EXPECT_EQ(data_.RowNote(kDataT, 3), "26.85 [C]");
}

// Without "All" only the fields the correlation filled reach the database window's
// dataset; the others keep what it showed.
TEST_F(CorrelationDataTest, TransferToTheDatabaseWindowsDataset) {
  StringGrid target(2, kDatasetFieldCount);
  target.SetCell(1, dfDescr, "Carbon dioxide");
  target.SetCell(1, dfCpA, "1");
  // No target grid is known until SetupGrids has received one.
  EXPECT_EQ(data_.TransferDataset(false, {}), CorrelationData::TransferResult::NoTarget);
  data_.SetupGrids(&target);
  data_.SGCDataSet.SetCell(1, dfCpA, " 29.41 ");
  data_.SGCDataSet.SetCell(1, dfSubstance, "CO2");
  EXPECT_EQ(data_.TransferDataset(false, {}), CorrelationData::TransferResult::Done);
  // The transfer of filled fields trims the value, while the full transfer below copies it with
  // its blanks and also copies empty fields over filled ones.
  EXPECT_EQ(target.Cell(1, dfCpA), "29.41");
  EXPECT_EQ(target.Cell(1, dfDescr), "Carbon dioxide");
  EXPECT_EQ(data_.TransferDataset(true, {}), CorrelationData::TransferResult::Done);
  EXPECT_EQ(target.Cell(1, dfDescr), "");
  EXPECT_EQ(target.Cell(1, dfCpA), " 29.41 ");

  // CheckChars captures status by reference, so the later assignment changes its answer: -1
  // refuses without a question, 1 asks first.
  int status = -1;
  data_.CheckChars = [&](const StringGrid&) { return status; };
  EXPECT_EQ(data_.TransferDataset(true, {}), CorrelationData::TransferResult::Refused);
  EXPECT_EQ(Logged("E:730"), Strings{"Dataset can is not correct"});
  status = 1;
  Strings asked;
  // yes is captured by value because the inner function outlives this call; asked is shared so
  // that both questions are collected.
  auto answer = [&](bool yes) {
    return [&asked, yes](const std::string& text) {
      asked.push_back(text);
      return yes;
    };
  };
  // A value different from the source shows whether the declined transfer left the target alone.
  target.SetCell(1, dfCpA, "1");
  EXPECT_EQ(data_.TransferDataset(true, answer(false)), CorrelationData::TransferResult::Declined);
  EXPECT_EQ(target.Cell(1, dfCpA), "1");
  EXPECT_EQ(data_.TransferDataset(true, answer(true)), CorrelationData::TransferResult::Done);
  EXPECT_EQ(asked, Strings(2, "Dataset can cause errors in database !, continue ?"));
}

}  // namespace
}  // namespace kelmor
