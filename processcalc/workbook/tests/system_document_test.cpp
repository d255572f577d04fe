// The system of a workbook run as an equilibrium document, read back by the document
// reader that Brantel uses.
#include "processcalc/workbook/system_document.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "common/data/settings_file.h"
#include "common/data/unit_headers.h"
#include "equilibrium/kernel/eql_kernel.h"
#include "processcalc/workbook/tests/workbook_run_fixture.h"

namespace kelmor {
namespace {

using testing::Strings;

// A calculated system is written to a text document and checked twice: as raw lines, for the order
// of sections and the exact text, and through the document reader, for the settings and grids. The
// run comes first because it fills the slots that the writer takes the phases from.
class SystemDocumentTest : public testing::WorkbookRunFixture {};

TEST_F(SystemDocumentTest, AGasAndASolidSheetGiveTheirTwoSectionsOfElevenCells) {
  Open({"System", "Gas", "Calcite"});
  // 876.85 °C is 1150 K; the document must keep the number and unit of the sheet, not the kelvin
  // value.
  Conditions("T [C]", "876.85", "1", {"Gas", "Calcite"});
  Phase("Gas", "(g)", {"In [mol]", "Out [mol]", "w%"}, {"N2", "CO2"}, {"0.2"});
  // The amount is given in grams, about 2 mol of CaCO3, so that the two phases differ in their
  // units.
  Phase("Calcite", "(s)", {"in [g]"}, {"CaCO3", "CaO"}, {"200.18"});
  ASSERT_EQ(run_.RunEqlCalculation(), 0) << calc_.BreakReason;

  const std::string path = folder_.Path("runs/Proc.System.eql");
  std::filesystem::create_directories(folder_.Path("runs"));
  // The numbers 6 and 8 are the elements carbon and oxygen. They come back as "6,8." and, as
  // symbols, in the line "Elements=C,O ".
  SystemDocumentSettings settings{
      "5000", "0.001", "0.9", false, true, true, {6, 8}, TDynOprt().DatabaseFileName, "About line"};
  ASSERT_EQ(WriteSystemFile(AplStgs(), path, calc_, settings), 1);

  std::vector<std::string> lines;
  std::ifstream file(path);
  for (std::string line; std::getline(file, line);) {
    // std::getline cuts at the line feed only, so a carriage return before it would spoil the
    // comparisons of whole lines.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  // The comparison below reads lines[3], so a shorter file has to stop the test here.
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ((Strings{lines[0], lines[1], lines[3]}),
            (Strings{"[Information]", "  Created by:", "  About line"}));
  Strings sections;
  for (const std::string& line : lines)
    if (line.starts_with("[")) sections.push_back(line);
  // Only phases in use get a section; the other slots leave no trace in the file.
  EXPECT_EQ(sections, (Strings{"[Information]", "[System]", "[Gas1]", "[Solid1]"}));

  EqlDocument read;
  ASSERT_EQ(LoadEqlDocument(AplStgs(), path, read), 1);
  const EqlSystemSection& s = read.System;
  // The stored database path is resolved against the document's own folder and must lead back to
  // the configured file.
  EXPECT_EQ(ExpandAppPath(folder_.Path("runs"), *s.Database), TDynOprt().DatabaseFileName);
  EXPECT_EQ(*s.ne, "6,8.");
  // The symbols end in a blank, which the reader trims away.
  EXPECT_NE(std::find(lines.begin(), lines.end(), "  Elements=C,O "), lines.end());
  EXPECT_EQ(*s.T, "876.85 ;°C");
  // With the pressure given, P is present and V is absent.
  EXPECT_EQ(*s.PVCont, "0");
  EXPECT_EQ(*s.P, "1");
  EXPECT_FALSE(s.V);
  EXPECT_EQ((Strings{*s.CalcEnv, *s.IterStep, *s.Precision, *s.IFa, *s.Extrapolation, *s.MaxEntropy,
                     *s.AutoCorr}),
            (Strings{"0", "5000", "0.001", "0.9", "0", "1", "1"}));
  EXPECT_FALSE(s.nZero);
  EXPECT_FALSE(s.FastIteration);
  EXPECT_FALSE(read.Records);
  ASSERT_EQ(read.Phases.size(), 2u);
  EXPECT_EQ(read.Phases[0].Slot, 1);
  EXPECT_EQ(read.Phases[0].Caption, "Gas");
  // The first solid phase sits in slot 6, although its section is numbered 1.
  EXPECT_EQ(read.Phases[1].Slot, 6);
  for (const EqlPhaseSection& phase : read.Phases) {
    const StringGrid& grid = calc_.Slots[static_cast<size_t>(phase.Slot)].Grid;
    ASSERT_EQ(phase.Grid.ColCount(), 11);
    ASSERT_EQ(phase.Grid.RowCount(), grid.RowCount());
    // Row 0 is compared too, since it holds the headers.
    for (int r = 0; r < grid.RowCount(); ++r)
      for (int c = 0; c < 11; ++c) EXPECT_EQ(phase.Grid.Cell(c, r), grid.Cell(c, r)) << c << r;
  }
  // The units travel in the headers as well.
  EXPECT_EQ(AmountUnitOfHeader(read.Phases[1].Grid.Cell(1, 0)), auGram);
}

}  // namespace
}  // namespace kelmor
