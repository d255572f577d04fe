/*
 * Tests the choice of substances for a phase, mostly against a database of twelve datasets written
 * to a program folder. Opening for a phase fills a source and a selection list from the database,
 * the selected elements and the grid of the phase; moves shift rows between the lists, and writing
 * back turns the selection into grid rows that keep their amounts. The database is shared by the
 * whole program, so it has to be initialised and set before a selection is opened.
 */
#include "equilibrium/kernel/compound_selection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "common/data/behaviour_of_system.h"
#include "common/data/database.h"
#include "common/data/element_table.h"
#include "common/data/message_log.h"
#include "common/data/testing/program_folder.h"

namespace kelmor {
namespace {

using Strings = std::vector<std::string>;
using ListSide = CompoundSelection::ListSide;
constexpr ListSide kSource = CompoundSelection::SourceList;
constexpr ListSide kSelection = CompoundSelection::SelectionList;

// Fields are texts because they go into the database file as they stand. The position in the
// table, counted from 1, is the dataset index that the tests expect.
struct Dataset {
  std::string formula, phase, t_min, t_max, mol_def, descr, comment;
};

// Solids first, so that the gases have one- and two-digit indices.
const std::vector<Dataset> kDatasets = {
    {"CaCO3", "(s)", "298.15", "1200", "Ca1C1O3", "Calcite", ""},           // 1
    {"C", "(s)", "298.15", "4000", "C1", "Graphite", ""},                   // 2
    {"NaCl", "(s)", "298.15", "1073", "Na1Cl1", "Halite", ""},              // 3
    {"H2O", "(l)", "273.15", "373.15", "H2O1", "Water", ""},                // 4
    {"H2O", "(g)", "298.15", "1000", "H2O1", "Water vapour", "low range"},  // 5
    {"H2O", "(g)", "1000", "6000", "H2O1", "Water vapour", "high range"},   // 6
    {"H2", "(g)", "298.15", "6000", "H2", "Hydrogen", ""},                  // 7
    {"O2", "(g)", "298.15", "6000", "O2", "Oxygen", ""},                    // 8
    {"CO2", "(g)", "298.15", "6000", "C1O2", "Carbon dioxide", ""},         // 9
    {"CO", "(g)", "298.15", "6000", "C1O1", "Carbon monoxide", ""},         // 10
    {"Cl2", "(g)", "298.15", "6000", "Cl2", "Chlorine", ""},                // 11
    {"HCl", "(g)", "298.15", "6000", "H1Cl1", "Hydrogen chloride", ""},     // 12
};

// Writes the table in the tab-separated form of a database file, title line first. The heat and
// entropy figures are the same throughout, since these tests look only at names, phases, elements
// and temperature ranges.
std::string DatabaseText(const std::vector<Dataset>& datasets) {
  std::string text =
      "n\tSubstance\tPhase\tT[K]>\tT[K]<\tTo [K]\tHo [J/mol]\tSo [J/mol K]\ta\tb\tc\td\te\tf\t"
      "Tc [K]\tPc [bar]\tw\tMol-Definition\tDescr.\tRef.\tTime\tComment\r\n";
  int n = 1;
  for (const Dataset& d : datasets) {
    // The four tabs before the mol definition leave Tc, Pc and w empty; dropping one would shift
    // the later columns to the left.
    text += std::to_string(n++) + "\t" + d.formula + "\t" + d.phase + "\t" + d.t_min + "\t" +
            d.t_max + "\t298.15\t0\t130\t29\t0\t0\t0\t0\t0\t\t\t\t" + d.mol_def + "\t" + d.descr +
            "\t[1]\t2024.03.07  09:05:00\t" + d.comment + "\r\n";
  }
  return text;
}

// A phase grid: column 0 the names, column 1 the amounts.
StringGrid PhaseGrid(const std::vector<std::pair<std::string, std::string>>& rows) {
  // One row is added for the titles, and a third column is there for text besides the amount. For
  // an empty list the tests below still find a blank row 1, so the grid does not shrink to its
  // title row.
  StringGrid grid(3, static_cast<int>(rows.size()) + 1);
  grid.SetCell(0, 0, "Substance");
  grid.SetCell(1, 0, "in");
  for (size_t k = 0; k < rows.size(); ++k) {
    grid.SetCell(0, static_cast<int>(k) + 1, rows[k].first);
    grid.SetCell(1, static_cast<int>(k) + 1, rows[k].second);
  }
  return grid;
}

// Leaves out the title row and the third column; tests that care about those read the cells
// directly.
std::vector<std::pair<std::string, std::string>> GridRows(const StringGrid& grid) {
  std::vector<std::pair<std::string, std::string>> rows;
  for (int r = 1; r < grid.RowCount(); ++r) rows.emplace_back(grid.Cell(0, r), grid.Cell(1, r));
  return rows;
}

Strings Captions(const std::vector<CompoundRow>& rows) {
  Strings captions;
  for (const CompoundRow& row : rows) captions.push_back(row.Caption);
  return captions;
}

class CompoundSelectionTest : public ::testing::Test {
 protected:
  // The files must exist before the database is set, and InitDatabase comes first so that nothing
  // of an earlier test's database remains.
  void SetUp() override {
    ASSERT_TRUE(folder_.Valid());
    folder_.Write("bin/Kelmor.tdb", DatabaseText(kDatasets));
    // Lies next to the database under the same base name and resolves the \"[1]\" that the
    // datasets carry as their reference.
    folder_.Write("bin/Kelmor.ref", CrLfText({"[Reference]", "1: Book One; p 3"}));
    Database().InitDatabase();
    ASSERT_GT(TDynOprt().SetDatabase(folder_.Path("bin/Kelmor.tdb")), 0);
  }

  ProgramFolder folder_;
  CompoundSelection compounds_;
};

TEST_F(CompoundSelectionTest, SourceListHoldsThePhaseKindMadeOfSelectedElementsOncePerSubstance) {
  struct Case {
    const char* kind;
    Strings selected;
    int element_choice;
    Strings captions;
  };
  // Symbols carry a trailing blank that marks where they end, so \"C \" is not the beginning of
  // \"Cl \".
  const Strings chon = {"C ", "Cl ", "H ", "O "};
  // A substance is offered only if the selected elements cover all of its own. Choice 0 takes the
  // whole selection, and choice k narrows it to substances containing the k-th symbol: with C, Cl,
  // H, O, choice 1 leaves CO2 and CO. Steam has two datasets, 5 and 6, but gets one row.
  const Case cases[] = {
      {"g", {"H ", "O "}, 0, {"H2O (g)", "H2 (g)", "O2 (g)"}},
      {"l", {"H ", "O "}, 0, {"H2O (l)"}},
      {"g", chon, 0, {"H2O (g)", "H2 (g)", "O2 (g)", "CO2 (g)", "CO (g)", "Cl2 (g)", "HCl (g)"}},
      // "C" must not bring the chlorides along.
      {"g", chon, 1, {"CO2 (g)", "CO (g)"}},
      {"g", chon, 2, {"Cl2 (g)", "HCl (g)"}},
      {"s", {"C ", "Ca ", "O "}, 1, {"CaCO3 (s)", "C (s)"}},
      {"s", {"C ", "Ca ", "O "}, 2, {"CaCO3 (s)"}},
      {"g", {}, 0, {}},
  };
  for (const Case& c : cases) {
    // Without a grid nothing is chosen beforehand, so the selection list must be empty after each
    // opening.
    ASSERT_TRUE(compounds_.OpenForPhase("Gas 1", nullptr, c.kind, c.selected));
    compounds_.ChooseElement(c.element_choice);
    EXPECT_EQ(Captions(compounds_.Lists[kSource]), c.captions)
        << c.kind << " choice " << c.element_choice;
    EXPECT_TRUE(compounds_.Lists[kSelection].empty());
  }
  // State left by the last case, which had no selected elements: only the entry for the whole
  // selection remains.
  EXPECT_EQ(compounds_.ElementChoices, Strings{"[All Selection]"});

  ASSERT_TRUE(compounds_.OpenForPhase("Gas 1", nullptr, "g", {"H ", "O "}));
  EXPECT_EQ(compounds_.ElementChoices, (Strings{"[All Selection]", "H ", "O "}));
  const CompoundRow& steam = compounds_.Lists[kSource][0];
  EXPECT_EQ(steam.Descr, "Water vapour");
  EXPECT_EQ(steam.Comment, "low range");
  // The first of the two steam datasets describes the row. The index is padded to four characters,
  // so that sorting it as text gives the numeric order.
  EXPECT_EQ(steam.Index, "   5");
  // The database's own filter is left as it was.
  EXPECT_EQ(Database().SelectedElements, nullptr);
}

// The element filter refills the source list only, and leaves out what already stands in the
// selection.
TEST_F(CompoundSelectionTest, ChoosingAnElementLeavesTheSelectionAsItWas) {
  StringGrid grid = PhaseGrid({{"H2O (g)", "1"}});
  ASSERT_TRUE(compounds_.OpenForPhase("Gas 1", &grid, "g", {"C ", "H ", "O "}));
  compounds_.ChooseElement(1);
  EXPECT_EQ(Captions(compounds_.Lists[kSource]), (Strings{"CO2 (g)", "CO (g)"}));
  compounds_.ChooseElement(2);  // "H": water stays on the right only
  EXPECT_EQ(Captions(compounds_.Lists[kSource]), (Strings{"H2 (g)"}));
  EXPECT_EQ(Captions(compounds_.Lists[kSelection]), Strings{"H2O (g)"});
}

TEST_F(CompoundSelectionTest, GridRowsAreSelectedAndKeepTheirColumnsOnOk) {
  // The awkward rows a grid can hold: a substance the database lacks, a name without the blank
  // before the phase, a blank name, a name without a phase, and a repeated substance.
  StringGrid grid = PhaseGrid({{"H2O (g)", "5"},
                               {"Xy (g)", "2"},
                               {"CO2(g)", "3"},
                               {"  ", "7"},
                               {"H2O", "4"},
                               {"H2O (g)", "6"}});
  grid.SetCell(2, 1, "note");
  ASSERT_TRUE(compounds_.OpenForPhase("Gas 1", &grid, "g", {"H ", "O "}));

  const auto& chosen = compounds_.Lists[kSelection];
  // Names are brought to one form, CO2(g) becoming CO2 (g), and a missing phase is shown as (u).
  // The blank row is dropped, while the unknown and the repeated substance stay, so no input of
  // the user is lost.
  EXPECT_EQ(Captions(chosen), (Strings{"H2O (g)", "Xy (g)", "CO2 (g)", "H2O (u)", "H2O (g)"}));
  EXPECT_EQ(Captions(compounds_.Lists[kSource]), (Strings{"H2 (g)", "O2 (g)"}));
  EXPECT_EQ(chosen[1].Descr, " not found !");
  EXPECT_EQ(chosen[1].Comment, " does not exist in database");
  EXPECT_EQ(chosen[1].Index, "-1");
  EXPECT_EQ(chosen[2].Index, "   9");  // found by name although C is not selected

  // The amounts belong to the rows and are not looked up by name. Steam occurs twice and must get
  // back 5 and 6, which a look-up by name would mix up.
  compounds_.WriteSelectionToGrid(grid);
  // Every substance keeps its own amount, also where the name was written differently or
  // the substance is listed twice; the nameless row goes.
  EXPECT_EQ(GridRows(grid), (std::vector<std::pair<std::string, std::string>>{{"H2O (g)", "5"},
                                                                              {"Xy (g)", "2"},
                                                                              {"CO2 (g)", "3"},
                                                                              {"H2O (u)", "4"},
                                                                              {"H2O (g)", "6"}}));
  EXPECT_EQ(grid.Cell(2, 1), "note");
  EXPECT_EQ(grid.Cell(1, 0), "in");
}

TEST_F(CompoundSelectionTest, MovedSubstancesComeAndGoInTheGrid) {
  StringGrid grid = PhaseGrid({{"H2O (g)", "5"}, {"H2 (g)", "1"}});
  ASSERT_TRUE(compounds_.OpenForPhase("Gas 1", &grid, "g", {"H ", "O "}));
  // Cleared here so that the moves alone can set it again.
  compounds_.Changed = false;
  // Steam and hydrogen are already chosen, so oxygen is the only source row, at index 0. It goes
  // to the end of the selection.
  compounds_.MoveRows(kSource, {0});  // O2 (g)
  compounds_.MoveRow(kSelection, 0);  // H2O (g) out
  EXPECT_TRUE(compounds_.Changed);
  compounds_.MoveRow(kSource, 0);  // H2O (g) back, at the end
  EXPECT_EQ(Captions(compounds_.Lists[kSelection]), (Strings{"H2 (g)", "O2 (g)", "H2O (g)"}));
  compounds_.WriteSelectionToGrid(grid);
  // Steam returns with its amount 5 although it was out of the selection for a while; oxygen was
  // never in the grid and starts without an amount.
  EXPECT_EQ(GridRows(grid), (std::vector<std::pair<std::string, std::string>>{
                                {"H2 (g)", "1"}, {"O2 (g)", ""}, {"H2O (g)", "5"}}));

  ASSERT_TRUE(compounds_.OpenForPhase("Gas 1", &grid, "g", {"H ", "O "}));
  // Indices may be unordered and repeated, and they refer to the list before the move. Taking them
  // one after another from a shrinking list would miss a row: after 2 and 0 are gone, index 1 no
  // longer exists.
  compounds_.MoveRows(kSelection, {2, 0, 1, 0});
  EXPECT_TRUE(compounds_.Lists[kSelection].empty());
  compounds_.WriteSelectionToGrid(grid);
  // An empty selection leaves the title row and one blank row.
  EXPECT_EQ(grid.RowCount(), 2);
  EXPECT_EQ(GridRows(grid), (std::vector<std::pair<std::string, std::string>>{{"", ""}}));
}

TEST_F(CompoundSelectionTest, AnOpeningWithoutGridLendsNoColumnsOfAnEarlierOne) {
  StringGrid gas = PhaseGrid({{"H2O (g)", "5"}});
  ASSERT_TRUE(compounds_.OpenForPhase("Gas 1", &gas, "g", {"H ", "O "}));
  // The second opening must forget the columns remembered from the first grid; otherwise the steam
  // moved next would bring the amount 5 into another phase.
  ASSERT_TRUE(compounds_.OpenForPhase("Gas 2", nullptr, "g", {"H ", "O "}));
  compounds_.MoveRow(kSource, 0);
  StringGrid other = PhaseGrid({});
  compounds_.WriteSelectionToGrid(other);
  EXPECT_EQ(GridRows(other), (std::vector<std::pair<std::string, std::string>>{{"H2O (g)", ""}}));
}

TEST_F(CompoundSelectionTest, WithoutDatabaseNothingIsOfferedAndTheGridStays) {
  StringGrid grid = PhaseGrid({{"H2O (g)", "5"}});
  ASSERT_TRUE(compounds_.OpenForPhase("Gas 1", &grid, "g", {"H ", "O "}));
  // Set by hand, so the failed opening below has to clear it for the later check to pass.
  compounds_.Accepted = true;
  TDynOprt().Shutdown();  // no database any more
  EXPECT_FALSE(compounds_.OpenForPhase("Gas 1", &grid, "g", {"H ", "O "}));
  const std::vector<MessageNote> notes = compounds_.TakeNotes();
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_EQ(notes[0].Level, mlError);
  EXPECT_EQ(notes[0].Number, 281);
  EXPECT_EQ(notes[0].Text, "Database is not defined !");
  // Taking the notes also empties the list, so a message is not shown twice.
  EXPECT_TRUE(compounds_.TakeNotes().empty());
  EXPECT_FALSE(compounds_.Accepted);
  EXPECT_TRUE(compounds_.Lists[kSource].empty());
  EXPECT_TRUE(compounds_.Lists[kSelection].empty());
  StringGrid other = PhaseGrid({{"CO (g)", "1"}});
  // After a failed opening the empty selection does not mean that the user removed everything.
  // Writing must leave the grid alone, unlike the emptied selection after a successful opening.
  compounds_.WriteSelectionToGrid(other);
  EXPECT_EQ(GridRows(other), (std::vector<std::pair<std::string, std::string>>{{"CO (g)", "1"}}));
}

TEST_F(CompoundSelectionTest, ColumnsSortAscendingThenDescendingWithoutRegardToCase) {
  ASSERT_TRUE(compounds_.OpenForPhase("Gas 1", nullptr, "g", {"C ", "Cl ", "H ", "O "}));
  // Returns the sort column as shown in the source list: the index for column 3, otherwise the
  // caption.
  auto column = [this](int c) {
    Strings texts;
    for (const CompoundRow& row : compounds_.Lists[kSource])
      texts.push_back(c == 3 ? row.Index : row.Caption);
    return texts;
  };
  compounds_.SortList(kSource, 0);
  // Ignoring case puts Cl2 before CO, as l comes before o; by plain character codes the capital O
  // would come first. The blank in CO (g) sorts before the 2 of CO2.
  EXPECT_EQ(column(0),
            (Strings{"Cl2 (g)", "CO (g)", "CO2 (g)", "H2 (g)", "H2O (g)", "HCl (g)", "O2 (g)"}));
  compounds_.SortList(kSource, 3);
  EXPECT_EQ(column(3), (Strings{"   5", "   7", "   8", "   9", "  10", "  11", "  12"}));
  // Sorting the same column again reverses it, and a third time restores it. The direction is kept
  // per list and column, so sorting column 0 before did not affect column 3.
  compounds_.SortList(kSource, 3);
  EXPECT_EQ(column(3), (Strings{"  12", "  11", "  10", "   9", "   8", "   7", "   5"}));
  compounds_.SortList(kSource, 3);
  EXPECT_EQ(column(3).front(), "   5");
  // Each list keeps its own directions.
  EXPECT_TRUE(compounds_.SortAscending[kSelection][3]);
}

TEST_F(CompoundSelectionTest, StatusShowsIndexReferencesAndTheRangeOfAllDatasets) {
  StringGrid grid = PhaseGrid({{"H2O (g)", "5"}, {"Xy (g)", "1"}});
  ASSERT_TRUE(compounds_.OpenForPhase("Gas 1", &grid, "g", {"H ", "O "}));
  EXPECT_EQ(compounds_.TemperatureLabel(), "< T [K] <");
  // Status shows the index without its padding and the reference only up to its first semicolon.
  // The range joins both steam datasets: 298.15 to 1000 and 1000 to 6000 give 298.15 to 6000.
  CompoundStatus steam = compounds_.StatusOf(compounds_.Lists[kSelection][0]);
  EXPECT_EQ(steam.Index, "5");
  EXPECT_EQ(steam.Reference, "[1]: Book One; ");
  EXPECT_EQ(steam.Range, "298.15< T [K] <6000");

  compounds_.ShowCelsius = true;
  steam = compounds_.StatusOf(compounds_.Lists[kSelection][0]);
  // Both limits less 273.15: 298.15 becomes 25 and 6000 becomes 5726.85.
  EXPECT_EQ(steam.Range, "25< T [C] <5726.85");

  const CompoundStatus missing = compounds_.StatusOf(compounds_.Lists[kSelection][1]);
  EXPECT_EQ(missing.Index, "-1");
  EXPECT_EQ(missing.Reference, "");
  EXPECT_EQ(missing.Range, "");  // no datasets, no range
  // A row without an index, as when nothing is marked, gives an empty text instead of a number.
  EXPECT_EQ(compounds_.StatusOf(CompoundRow{}).Index, "");
}

TEST_F(CompoundSelectionTest, FindSubstanceTakesTheFirstDatasetOfFormulaAndPhase) {
  // An empty phase accepts any, so H2O alone finds the liquid, dataset 4, before the steam. Case
  // matters, and the titles of the columns must not be found as if they were a substance.
  const std::tuple<std::string, std::string, int> cases[] = {
      {"H2O", "(l)", 4}, {"H2O", "(g)", 5},          {"H2O", "", 4}, {"H2O", "(s)", -1},
      {"h2o", "", -1},   {"Substance", "Phase", -1}, {"", "", -1},   {"HCl", "(g)", 12},
  };
  for (const auto& [formula, phase, index] : cases)
    EXPECT_EQ(CompoundSelection::FindSubstance(formula, phase), index) << formula << phase;
}

TEST_F(CompoundSelectionTest, AddSubstanceRowInsertsOnlyWhatTheGridLacks) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> before;
    std::vector<std::pair<std::string, std::string>> after;
  };
  // A formula already present in any phase blocks the insertion. A blank row is filled only when
  // it is the sole row, and then its amount 9 stays; otherwise the substance is appended and a
  // blank row before it is left as it is.
  const Case cases[] = {
      {"only row blank", {{" ", "9"}}, {{"CO2 (g)", "9"}}},
      {"same formula", {{"CO2 (s)", "1"}}, {{"CO2 (s)", "1"}}},
      {"appended", {{"H2O (g)", "1"}}, {{"H2O (g)", "1"}, {"CO2 (g)", ""}}},
      {"past a blank row",
       {{"", ""}, {"H2O (g)", "1"}},
       {{"", ""}, {"H2O (g)", "1"}, {"CO2 (g)", ""}}},
      {"formula after a blank row", {{"", ""}, {"CO2 (g)", "1"}}, {{"", ""}, {"CO2 (g)", "1"}}},
  };
  for (const Case& c : cases) {
    StringGrid grid = PhaseGrid(c.before);
    const bool inserted = CompoundSelection::AddSubstanceRow("CO2", "(g)", grid);
    EXPECT_EQ(GridRows(grid), c.after) << c.name;
    // The result must say whether the grid changed, so it is derived from the table instead of
    // being listed there.
    EXPECT_EQ(inserted, c.before != c.after) << c.name;
  }
}

TEST_F(CompoundSelectionTest, ImportAddsWhatTheDatabaseHoldsInTheTargetPhase) {
  const StringGrid source =
      PhaseGrid({{"H2O (g)", "1"}, {"CaCO3 (s)", "2"}, {"Xy (s)", "3"}, {"NaCl", "4"}, {"", ""}});
  // Slot 7 takes solids. Of the source only CaCO3 is added: H2O has no solid dataset, Xy is
  // unknown, and NaCl, given without a phase, is already there.
  StringGrid solids = PhaseGrid({{"C (s)", "1"}, {"NaCl (s)", "2"}});
  const std::vector<MessageNote> inserted =
      CompoundSelection::ImportSubstancesFromGrid(source, &solids, 7);
  EXPECT_EQ(GridRows(solids), (std::vector<std::pair<std::string, std::string>>{
                                  {"C (s)", "1"}, {"NaCl (s)", "2"}, {"CaCO3 (s)", ""}}));
  // Only what was added is named, as details.
  ASSERT_EQ(inserted.size(), 1u);
  EXPECT_EQ(inserted[0].Level, mlDetail);
  EXPECT_EQ(inserted[0].Number, 458);
  EXPECT_EQ(inserted[0].Text, "inserting CaCO3 (s)");

  StringGrid liquids = PhaseGrid({});
  // The phase comes from the target and not from the source: H2O (g) enters slot 3 as H2O (l),
  // without its amount.
  CompoundSelection::ImportSubstancesFromGrid(source, &liquids, 3);
  EXPECT_EQ(GridRows(liquids), (std::vector<std::pair<std::string, std::string>>{{"H2O (l)", ""}}));

  StringGrid untouched = PhaseGrid({});
  // Slot numbers just outside the valid ones must change nothing, and the missing target grid
  // below must be tolerated.
  for (int slot : {0, 9}) CompoundSelection::ImportSubstancesFromGrid(source, &untouched, slot);
  EXPECT_EQ(GridRows(untouched), (std::vector<std::pair<std::string, std::string>>{{"", ""}}));
  CompoundSelection::ImportSubstancesFromGrid(source, nullptr, 1);
}

TEST(UnitNames, AreTheTextsOfTheAmountUnits) {
  EXPECT_EQ(UnitNames(),
            (Strings{"[mol]", "[g]", "[kg]", "[lb]", "[l]", "[m³]", "[ft³]", "[Nm³]"}));
  // The enumeration indexes this list, so a new unit has to be inserted at the same place in both.
  EXPECT_EQ(UnitNames()[auNormalCubicMetre], "[Nm³]");
}

// The element sets of a mol definition, read independently of the database's filter.
std::set<std::string> Elements(const std::string& mol_def) {
  std::set<std::string> symbols;
  std::string symbol;
  for (char c : mol_def) {
    if (c >= 'A' && c <= 'Z') {
      if (!symbol.empty()) symbols.insert(symbol);
      symbol = c;
    } else if (c >= 'a' && c <= 'z') {
      symbol += c;
    }
  }
  // The last symbol has no capital after it to push it into the set, so it is added here.
  if (!symbol.empty()) symbols.insert(symbol);
  return symbols;
}

// Works out the expected gases straight from the database columns and compares them with the list,
// so the filter is checked on real data by a second method.
TEST(CompoundSelectionExample, GasesOfCarbonHydrogenAndOxygenInTheExampleDatabase) {
  ProgramFolder folder;
  Database().InitDatabase();
  ASSERT_GT(TDynOprt().SetDatabase(std::string(KELMOR_SOURCE_DIR) + "/data/Kelmor.tdb"), 0);
  const std::set<std::string> allowed = {"C", "H", "O"};
  std::set<std::string> expected;
  const auto& columns = Database().DatabaseColumns;
  // Row 0 of the columns holds the titles.
  for (size_t i = 1; i < columns[dfSubstance].size(); ++i) {
    if (columns[dfPhase][i] != "(g)") continue;
    const std::set<std::string> used = Elements(columns[dfMolDef][i]);
    // std::includes needs both ranges sorted, which a std::set guarantees. A gas passes when its
    // elements are a subset of C, H and O.
    if (std::includes(allowed.begin(), allowed.end(), used.begin(), used.end()))
      expected.insert(columns[dfSubstance][i] + " (g)");
  }
  // Guards against an empty expectation, which an empty list would satisfy as well.
  ASSERT_TRUE(expected.count("CO2 (g)"));

  CompoundSelection compounds;
  ASSERT_TRUE(compounds.OpenForPhase("Gas 1", nullptr, "g", {"C ", "H ", "O "}));
  const Strings listed = Captions(compounds.Lists[kSource]);
  EXPECT_EQ(std::set<std::string>(listed.begin(), listed.end()), expected);
  // The comparison of sets hides repeated rows, so the length is compared too.
  EXPECT_EQ(listed.size(), expected.size());  // each substance once
}

}  // namespace
}  // namespace kelmor
