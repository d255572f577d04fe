// The rules of a phase grid and of the slot registry, without widgets.
#include "equilibrium/calculation/phase_grid.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "equilibrium/document/phase_slots.h"

namespace kelmor {
namespace {

// Row 0 is read over the full column count, so comparing the result with a list checks the number
// of columns as well as their texts.
std::vector<std::string> Headers(const PhaseGrid& phase) {
  std::vector<std::string> headers;
  for (int col = 0; col < phase.Grid.ColCount(); ++col) headers.push_back(phase.Grid.Cell(col, 0));
  return headers;
}

// Names in column 0 from row 1, amounts in column 1.
PhaseGrid WithRows(int slot, const std::vector<std::pair<std::string, std::string>>& rows) {
  PhaseGrid phase(slot);
  // One row more than the pairs given, because row 0 carries the headers: four substances make
  // five rows.
  phase.Grid.SetRowCount(static_cast<int>(rows.size()) + 1);
  for (size_t i = 0; i < rows.size(); ++i) {
    phase.Grid.SetCell(pcSubstance, static_cast<int>(i) + 1, rows[i].first);
    phase.Grid.SetCell(pcIn, static_cast<int>(i) + 1, rows[i].second);
  }
  return phase;
}

// Starts below the headers, so an expected list also fixes how many data rows are left, blank ones
// included.
std::vector<std::string> Column(const PhaseGrid& phase, int col) {
  std::vector<std::string> cells;
  for (int row = 1; row < phase.Grid.RowCount(); ++row) cells.push_back(phase.Grid.Cell(col, row));
  return cells;
}

TEST(PhaseGrid, NewAndDocumentHeadersByKind) {
  const std::vector<std::string> gas = {"",     "in",   "out",  "x",     "f",
                                        "f.c.", "Rel.", "Inf.", "T(in)", "Comment"};
  const std::vector<std::string> liquid = {"",     "in",   "out",  "x",     "a",
                                           "a.c.", "Rel.", "Inf.", "T(in)", "Comment"};
  EXPECT_EQ(Headers(PhaseGrid(1)), gas);
  EXPECT_EQ(Headers(PhaseGrid(3)), liquid);
  EXPECT_EQ(Headers(PhaseGrid(8)), liquid);
  // A new grid has its headers and one blank data row.
  EXPECT_EQ(PhaseGrid(1).Grid.RowCount(), 2);

  // After a document: mol leaves a blank after the word, other units follow it.
  PhaseGrid phase(2);
  // The units are set as plain fields here, which leaves the header texts alone until
  // SetPhaseHeaders writes them.
  phase.InputUnit = auMol;
  phase.OutputUnit = auNormalCubicMetre;
  phase.ConcUnit = cuMassPercent;
  phase.SetPhaseHeaders();
  // The comparison is exact to the blank: "in " and "T (in)" belong to a document's headers, while
  // a new grid has "in" and "T(in)".
  const std::vector<std::string> document = {"",     "in ",  "out [Nm³]", "w%",     "f",
                                             "f.c.", "Rel.", "Inf.",      "T (in)", "Comment"};
  EXPECT_EQ(Headers(phase), document);
}

TEST(PhaseGrid, AGridHeadedFromASheetTakesTheUnitsItsHeadersName) {
  PhaseGrid phase(1, kPropertyPhaseColumnCount);
  EXPECT_EQ(Headers(phase), std::vector<std::string>(kPropertyPhaseColumnCount))
      << "unheaded until its sheet is read";
  // Starts from a unit that the first case must change, so a header that was not read would show
  // up as a mass fraction.
  phase.ConcUnit = cuMassFraction;
  struct Case {
    std::string in, out, conc;
    TAmountUnit input, output;
    TConcUnit conc_unit;
  };
  // A header without a unit in brackets means mol: in the last case "Out" takes the output from
  // pounds back to mol.
  const Case cases[] = {
      {"In [kg]", "Out [Nm3]", "w%", auKilogram, auNormalCubicMetre, cuMassPercent},
      {"In [mol]", "Out [lb]", "x [mol/mol]", auMol, auPound, cuMoleFraction},
      // A header that names no concentration keeps the one before.
      {"", "Out", "Info", auMol, auMol, cuMoleFraction},
  };
  // All cases run on the same grid in this order. The last one expects the mole fraction that the
  // case before it left behind, so it cannot be moved or run alone.
  for (const Case& c : cases) {
    phase.Grid.SetCell(pcIn, 0, c.in);
    phase.Grid.SetCell(pcOut, 0, c.out);
    phase.Grid.SetCell(pcConc, 0, c.conc);
    phase.TakeUnitsOfHeaders();
    EXPECT_EQ(phase.InputUnit, c.input) << c.in;
    EXPECT_EQ(phase.OutputUnit, c.output) << c.out;
    EXPECT_EQ(phase.ConcUnit, c.conc_unit) << c.conc;
  }
}

TEST(PhaseGrid, UnitsOfferedAndSteppedByKind) {
  PhaseGrid liquid(4);
  PhaseGrid gas(2);
  // In [dim] steps 0 1 2 3 and back to mol for a liquid, through the volumes for a gas.
  std::vector<int> liquid_steps, gas_steps;
  // The unit is recorded before each step, so five entries cover four steps, the last of them back
  // to mol. The gas needs nine entries for its eight units.
  for (int unit = auMol, i = 0; i < 5; ++i, unit = liquid.NextUnit(unit))
    liquid_steps.push_back(unit);
  for (int unit = auMol, i = 0; i < 9; ++i, unit = gas.NextUnit(unit)) gas_steps.push_back(unit);
  EXPECT_EQ(liquid_steps, (std::vector<int>{0, 1, 2, 3, 0}));
  EXPECT_EQ(gas_steps, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 0}));

  // A volume is refused for a liquid: the call returns false, and both the unit and the header
  // keep what they had.
  EXPECT_FALSE(liquid.SetInputUnit(auLitre));
  EXPECT_EQ(liquid.InputUnit, auMol);
  EXPECT_EQ(liquid.Grid.Cell(pcIn, 0), "in");
  EXPECT_TRUE(liquid.SetInputUnit(auPound));
  EXPECT_EQ(liquid.Grid.Cell(pcIn, 0), "in [lb]");
  EXPECT_TRUE(gas.SetInputUnit(auCubicMetre));
  EXPECT_EQ(gas.Grid.Cell(pcIn, 0), "in [m³]");
  // Going back to mol drops the bracket altogether instead of naming the unit.
  EXPECT_TRUE(gas.SetInputUnit(auMol));
  EXPECT_EQ(gas.Grid.Cell(pcIn, 0), "in");

  // Only a real change of a result unit asks for the results anew.
  EXPECT_TRUE(gas.SetOutputUnit(auGram));
  EXPECT_EQ(gas.Grid.Cell(pcOut, 0), "out [g]");
  EXPECT_FALSE(gas.SetOutputUnit(auGram));
  EXPECT_FALSE(liquid.SetOutputUnit(auNormalCubicMetre));
  EXPECT_TRUE(gas.SetConcUnit(cuMassFraction));
  EXPECT_EQ(gas.Grid.Cell(pcConc, 0), "w");
  EXPECT_FALSE(gas.SetConcUnit(cuMassFraction));
}

TEST(PhaseGrid, InOutSwapExchangesTextsAndUnitsAndNamesMol) {
  // The second amount is blank on purpose, to show that an empty cell changes sides like a filled
  // one.
  PhaseGrid phase = WithRows(3, {{"H2O", "5"}, {"NaCl", ""}});
  phase.Grid.SetCell(pcOut, 1, "4.5");
  phase.Grid.SetCell(pcOut, 2, "0.25");
  // The two sides need different units, mol in and kilograms out, or the exchange of units would
  // not be seen.
  phase.SetOutputUnit(auKilogram);
  phase.SwapInOut();
  EXPECT_EQ(Column(phase, pcIn), (std::vector<std::string>{"4.5", "0.25"}));
  EXPECT_EQ(Column(phase, pcOut), (std::vector<std::string>{"5", ""}));
  EXPECT_EQ(phase.InputUnit, auKilogram);
  EXPECT_EQ(phase.OutputUnit, auMol);
  EXPECT_EQ(phase.Grid.Cell(pcIn, 0), "in [kg]");
  // After a swap mol is written out in the header, unlike after SetInputUnit, which leaves the
  // bare word.
  EXPECT_EQ(phase.Grid.Cell(pcOut, 0), "out [mol]");
}

TEST(PhaseGrid, ColumnSumsAndCellStatus) {
  // A decimal comma counts like a point and a text adds nothing, so the input sum is 1.5 + 2.5 =
  // 4. The names column gives the number of names instead, here 3.
  PhaseGrid phase = WithRows(1, {{"H2 (g)", "1.5"}, {"O2 (g)", "2,5"}, {"N2 (g)", "text"}});
  EXPECT_EQ(phase.ColumnSumText(pcSubstance), "3");
  EXPECT_EQ(phase.ColumnSumText(pcIn), "S(in)=4");
  EXPECT_EQ(phase.ColumnSumText(pcOut), "S(out)=0");
  EXPECT_EQ(phase.ColumnSumText(pcRel), "");
  // The column comes before the row in the brackets. The header follows the name after a colon,
  // which is dropped for column 0, whose header is empty.
  EXPECT_EQ(phase.CellStatus(1, 2), "[1;2]O2 (g):in");
  EXPECT_EQ(phase.CellStatus(0, 3), "[0;3]N2 (g)");
}

TEST(PhaseGrid, ASubstanceAnywhereKeepsThePhase) {
  struct Case {
    std::vector<std::pair<std::string, std::string>> rows;
    bool holds;
  };
  // Only names decide: a blank name or "0" is no substance even with an amount beside it, and a
  // name without an amount is one.
  const Case cases[] = {
      {{{"", ""}}, false},
      {{{"  ", "5"}}, false},
      {{{"0", ""}}, false},
      {{{"H2O", ""}}, true},
      // The first name was emptied by hand; the substance below must not be lost.
      {{{"", ""}, {"CO2 (g)", "3"}}, true},
      {{{"0", ""}, {" ", ""}}, false},
  };
  for (const Case& c : cases) {
    const PhaseGrid phase = WithRows(3, c.rows);
    EXPECT_EQ(phase.HoldsSubstances(), c.holds) << "first row '" << c.rows[0].first << "'";
  }
}

TEST(PhaseGrid, RemoveAsksByNamesAndKeepsTwoRows) {
  PhaseGrid phase = WithRows(6, {{"C", "1"}, {"Fe", "2"}, {"FeO", "3"}, {"Fe2O3", "4"}});
  // One row gives one name, a range gives its first and last name only. The blanks are part of the
  // expected text.
  EXPECT_EQ(phase.RemoveQuestion(2, 2), "Remove from system  Fe ?");
  EXPECT_EQ(phase.RemoveQuestion(2, 4), "Remove from system  Fe  .. Fe2O3 ?");
  // A selection reaching into the headers or beyond the grid is clamped to data rows.
  EXPECT_EQ(phase.RemoveQuestion(0, 9), "Remove from system  C  .. Fe2O3 ?");
  // Both ends are removed, here Fe and FeO, and the rows below move up.
  phase.RemoveRows(2, 3);
  EXPECT_EQ(Column(phase, pcSubstance), (std::vector<std::string>{"C", "Fe2O3"}));
  // Removing everything still leaves the headers and one blank row, so the grid can be typed into
  // again.
  phase.RemoveRows(0, 9);
  EXPECT_EQ(phase.Grid.RowCount(), 2);
  EXPECT_EQ(Column(phase, pcSubstance), (std::vector<std::string>{""}));
  EXPECT_EQ(phase.Grid.Cell(pcIn, 0), "in");
}

TEST(PhaseGrid, AddRowClearPasteAndClose) {
  PhaseGrid phase = WithRows(6, {{"C", "1"}, {"Fe", "2"}});
  // The new row goes in at the place asked for and its index is returned, with Fe moving from row
  // 2 to row 3.
  EXPECT_EQ(phase.AddRow(2), 2);
  EXPECT_EQ(Column(phase, pcSubstance), (std::vector<std::string>{"C", "", "Fe"}));
  EXPECT_EQ(phase.AddRow(0), 1);
  // A place beyond the end is taken as the last row, not as one after it: Fe stands in row 4, the
  // blank row takes that index and Fe moves to row 5.
  EXPECT_EQ(phase.AddRow(99), 4);
  EXPECT_EQ(Column(phase, pcSubstance), (std::vector<std::string>{"", "C", "", "", "Fe"}));

  // Clear spares the names and the headers.
  phase.ClearCells({0, 0, kPhaseColumnCount - 1, phase.Grid.RowCount() - 1});
  EXPECT_EQ(Column(phase, pcSubstance), (std::vector<std::string>{"", "C", "", "", "Fe"}));
  EXPECT_EQ(Column(phase, pcIn), (std::vector<std::string>{"", "", "", "", ""}));
  EXPECT_EQ(phase.Grid.Cell(pcIn, 0), "in");

  // Only the first cell of the clipboard's first line; row 0 and, with a fixed first
  // column, column 0 are never pasted into.
  EXPECT_TRUE(phase.PasteFirstCell(" 12.5 \t7\r\n8\t9\r\n", 1, 2, false));
  EXPECT_EQ(phase.Grid.Cell(pcIn, 2), "12.5");
  EXPECT_EQ(phase.Grid.Cell(pcOut, 2), "");
  // With the first column fixed, a paste at column 0, row 0 is moved to column 1, row 1. Without
  // that flag column 0 takes the text, as the paste of "Ar" shows.
  EXPECT_TRUE(phase.PasteFirstCell("3\n", 0, 0, true));
  EXPECT_EQ(phase.Grid.Cell(pcIn, 1), "3");
  EXPECT_EQ(phase.Grid.Cell(pcSubstance, 1), "");
  EXPECT_TRUE(phase.PasteFirstCell("Ar", 0, 1, false));
  EXPECT_EQ(phase.Grid.Cell(pcSubstance, 1), "Ar");

  phase.SetInputUnit(auGram);
  // Clearing empties the rows but keeps the chosen unit, so the header still names grams.
  phase.Clear();
  EXPECT_EQ(phase.Grid.RowCount(), 2);
  EXPECT_EQ(phase.Grid.Cell(pcSubstance, 1), "");
  EXPECT_EQ(phase.Grid.Cell(pcIn, 0), "in [g]");
}

TEST(PhaseGrid, SortsNumbersDescendingAndTextsAscending) {
  PhaseGrid phase = WithRows(3, {{"b", "1"}, {"C", "3"}, {"a", "2"}});
  // Gives "a" the only high value, found by its input so that the row order does not matter.
  for (int row = 1; row <= 3; ++row)
    phase.Grid.SetCell(pcRel, row, phase.Grid.Cell(pcIn, row) == "2" ? "0.9" : "0.1");
  phase.SortBy(pcIn);
  EXPECT_EQ(Column(phase, pcSubstance), (std::vector<std::string>{"C", "a", "b"}));
  // Case is ignored: a plain comparison of characters would put "C" before "a".
  phase.SortBy(pcSubstance);
  EXPECT_EQ(Column(phase, pcSubstance), (std::vector<std::string>{"a", "b", "C"}));
  // "Rel." sorts like its sister columns.
  phase.SortBy(pcRel);
  // Only the first name is checked, since "b" and "C" tie at 0.1 and their order is not laid down
  // here.
  EXPECT_EQ(Column(phase, pcSubstance).front(), "a");
  EXPECT_EQ(phase.Grid.Cell(pcSubstance, 0), "");
}

TEST(PhaseSlots, NamesAndSectionsBySlot) {
  // Captions, grid names and window names count within a kind, so slot 5 is the third liquid.
  // Layout sections carry the slot number itself, so slot 3, the first liquid, is "Liquid3".
  EXPECT_EQ(SlotInfo(1).Caption, "Gas.1");
  EXPECT_EQ(SlotInfo(5).Caption, "Liq.3");
  EXPECT_EQ(SlotInfo(7).GridName, "Solid2");
  EXPECT_EQ(SlotInfo(4).WindowName, "LiqWnd2");
  EXPECT_EQ(LayoutSectionOfSlot(2), "Gas2");
  EXPECT_EQ(LayoutSectionOfSlot(3), "Liquid3");
  EXPECT_EQ(LayoutSectionOfSlot(8), "Solid8");
  EXPECT_EQ(PhaseTag(5), "(l)");
  EXPECT_EQ(PhaseTag(6), "(s)");
}

TEST(PhaseSlots, NewPhaseTakesTheFirstFreeSlotOfItsKind) {
  PhaseSlotRegistry slots;
  for (int slot : {1, 3, 6}) slots.Opened(slot);
  // The slot opened last is the current one.
  EXPECT_EQ(slots.CurrentSlot, 6);
  EXPECT_EQ(slots.NewPhaseSlot(PhaseKind::Gas), 2);
  EXPECT_EQ(slots.NewPhaseSlot(PhaseKind::Liquid), 4);
  slots.Opened(4);
  EXPECT_EQ(slots.NewPhaseSlot(PhaseKind::Liquid), 5);
  slots.Opened(5);
  // Slots 3 to 5 are the liquids. With all of them open the answer is 0, which is no slot, as they
  // begin at 1.
  EXPECT_EQ(slots.NewPhaseSlot(PhaseKind::Liquid), 0);
  EXPECT_EQ(slots.CountOfKind(PhaseKind::Liquid), 3);
  // A gap left by a closed window is filled first.
  slots.Closed(4);
  // A closed slot is marked by -1, which keeps it apart from an open one with no rows, which has
  // 0.
  EXPECT_EQ(slots.SlotRowCount[4], -1);
  EXPECT_EQ(slots.NewPhaseSlot(PhaseKind::Liquid), 4);
  slots.Opened(4);
  EXPECT_EQ(slots.SlotRowCount[4], 0);

  slots.Closed(1);
  EXPECT_EQ(slots.FirstExistingSlot(), 3);
  EXPECT_FALSE(slots.Exists(1));
  // A number beyond the last slot is simply reported as not existing.
  EXPECT_FALSE(slots.Exists(9));
}

}  // namespace
}  // namespace kelmor
