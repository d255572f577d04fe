#include "admin/database/dataset_search.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "admin/database/dataset_fields.h"
#include "common/data/database.h"

namespace kelmor {
namespace {

using Rows = std::vector<int>;

struct Row {
  const char *number, *substance, *phase, *t_min, *t_max, *mol_def, *descr, *ref, *comment;
};

// Gases in rows 1, 5 and 7; row 8 is unnumbered and empty but for its mol definition.
StringGrid SearchTable() {
  const Row rows[] = {
      {"1", "H2O", "(g)", "298.15", "1000", "H2O1", "Water vapour", "[NASA]", ""},
      {"2", "H2O", "(l)", "273.15", "373.15", "H2O1", "Water", "[0]", ""},
      {"3", "Fe2O3", "(s)", "298.15", "950", "Fe2O3", "Hematite", "[0]", ""},
      {"4", "FeO", "(s)", "298.15", "1650", "Fe1O1", "Wustite", "[0]", ""},
      {"5", "Ar", "(g)", "298.15", "6000", "Ar1", "Argon", "[0]", ""},
      {"6", "FeCO3", "(s)", "298.15", "700", "Fe1O1C1", "Siderite", "[0]", ""},
      {"7", "CO2", "(g)", "298.15", "1000", "C1O2", " ", "[0]", "check me"},
      {"", "", "", "", "", "N2", "", "", ""},
  };
  StringGrid table(kDatasetFieldCount, 9);
  for (int c = 0; c < kDatasetFieldCount; ++c)
    table.SetCell(c, 0, DatasetHeaders()[static_cast<size_t>(c)]);
  int r = 1;
  for (const Row& row : rows) {
    table.SetCell(dfNumber, r, row.number);
    table.SetCell(dfSubstance, r, row.substance);
    table.SetCell(dfPhase, r, row.phase);
    table.SetCell(dfTMin, r, row.t_min);
    table.SetCell(dfTMax, r, row.t_max);
    table.SetCell(dfMolDef, r, row.mol_def);
    table.SetCell(dfDescr, r, row.descr);
    table.SetCell(dfRef, r, row.ref);
    table.SetCell(dfTime, r, *row.number ? "2024.03.07  09:05:00" : "");
    table.SetCell(dfComment, r, row.comment);
    ++r;
  }
  return table;
}

// Every row found by "Search ->" from the dialog's first use on row 1 until EOF, the
// shown row following each find as the database window does.
Rows AllFound(const StringGrid& table, const DatasetSearchCriteria& criteria) {
  DatasetSearch search;
  Rows found;
  int current = 1;
  for (int step = 0; step < 20; ++step) {
    const DatasetSearch::Result result = search.Search(table, current, 1, criteria);
    if (result.Kind != DatasetSearch::Outcome::Found) break;
    found.push_back(current = result.Row);
  }
  return found;
}

TEST(DatasetSearch, FieldsAndTheirComparisons) {
  const StringGrid table = SearchTable();
  struct Case {
    const char* name;
    DatasetSearchCriteria criteria;
    Rows rows;
  };
  auto with = [](auto set) {
    DatasetSearchCriteria c;
    set(c);
    return c;
  };
  using C = DatasetSearchCriteria;
  const std::vector<Case> cases = {
      {"ID", with([](C& c) { c.Id = " 4 "; }), {4}},
      {"ID that is no integer finds no unnumbered row", with([](C& c) { c.Id = "abc"; }), {}},
      {"substance contained, case-sensitive", with([](C& c) { c.Substance = "O2"; }), {7}},
      {"substance in other case", with([](C& c) { c.Substance = "h2o"; }), {}},
      {"exact substance", with([](C& c) { c.Substance = "FeO", c.SubstanceExact = true; }), {4}},
      {"exact empty substance", with([](C& c) { c.SubstanceExact = true; }), {8}},
      {"phase", with([](C& c) { c.Phase = "(s)"; }), {3, 4, 6}},
      {"phase in other case", with([](C& c) { c.Phase = "(S)"; }), {}},
      {"T with the bounds included", with([](C& c) { c.T = "1000"; }), {1, 4, 5, 7}},
      {"T at a lower bound, comma", with([](C& c) { c.T = "273,15"; }), {2}},
      {"T that is no number finds no row without a range", with([](C& c) { c.T = "hot"; }), {}},
      {"mol definition: the elements", with([](C& c) { c.MolDef = "Fe1O1"; }), {3, 4, 6}},
      {"mol definition: the elements and their mol",
       with([](C& c) { c.MolDef = "Fe1O1", c.MolDefMode = 1; }),
       {4, 6}},
      {"mol definition: exact", with([](C& c) { c.MolDef = "O1 Fe1", c.MolDefMode = 2; }), {4}},
      {"mol definition of no element", with([](C& c) { c.MolDef = "Xx1"; }), {}},
      {"description contained, any case", with([](C& c) { c.Descr = "WATER"; }), {1, 2}},
      {"exact description", with([](C& c) { c.Descr = "Water", c.DescrExact = true; }), {2}},
      {"exact empty description, cell trimmed", with([](C& c) { c.DescrExact = true; }), {7, 8}},
      {"reference", with([](C& c) { c.Ref = "nasa"; }), {1}},
      {"time", with([](C& c) { c.Time = "2024.03.07"; }), {1, 2, 3, 4, 5, 6, 7}},
      {"comment", with([](C& c) { c.Comment = "CHECK"; }), {7}},
      {"or", with([](C& c) { c.Substance = "H2O", c.Phase = "(g)"; }), {1, 2, 5, 7}},
      {"and", with([](C& c) { c.Substance = "H2O", c.Phase = "(g)", c.And = true; }), {1}},
      {"and with a bad T", with([](C& c) { c.Substance = "H2O", c.T = "x", c.And = true; }), {}},
      {"or with a bad T", with([](C& c) { c.Substance = "H2O", c.T = "x"; }), {1, 2}},
  };
  for (const Case& c : cases) EXPECT_EQ(AllFound(table, c.criteria), c.rows) << c.name;
}

TEST(DatasetSearch, StepsForwardAndBackwardRunOffAtTheEndsAndStartAgainAtTheShownRow) {
  const StringGrid table = SearchTable();
  DatasetSearchCriteria gas;
  gas.Phase = "(g)";
  DatasetSearch search;
  using O = DatasetSearch::Outcome;
  auto step = [&](int& current, int direction) {
    const DatasetSearch::Result r = search.Search(table, current, direction, gas);
    if (r.Kind == O::Found) current = r.Row;
    return r.Kind == O::Found ? std::to_string(r.Row) : r.Kind == O::Bof ? "BOF" : "EOF";
  };
  int current = 5;
  // The first step can find the shown row itself; the next ones go on from it.
  EXPECT_EQ(step(current, 1), "5");
  EXPECT_EQ(step(current, 1), "7");
  EXPECT_EQ(step(current, 1), "EOF");
  EXPECT_EQ(step(current, 1), "7");
  EXPECT_EQ(step(current, -1), "5");
  EXPECT_EQ(step(current, -1), "1");
  EXPECT_EQ(step(current, -1), "BOF");
  EXPECT_EQ(step(current, -1), "1");

  // The header row is no dataset: 'Sub' is in its "Substance" only.
  DatasetSearchCriteria header;
  header.Substance = "Sub";
  current = 1;
  EXPECT_EQ(search.Search(table, current, -1, header).Kind, O::Bof);
  // A step past a find on the last row ends at EOF.
  DatasetSearchCriteria last;
  last.Substance = "";
  last.SubstanceExact = true;
  search.Restart();
  EXPECT_EQ(search.Search(table, 8, 1, last).Row, 8);
  EXPECT_EQ(search.Search(table, 8, 1, last).Kind, O::Eof);

  // Without a criterion the next row is shown, kept within the datasets.
  const DatasetSearchCriteria none;
  EXPECT_EQ(search.Search(table, 3, 1, none).Row, 4);
  EXPECT_EQ(search.Search(table, 8, 1, none).Row, 8);
  EXPECT_EQ(search.Search(table, 1, -1, none).Row, 1);
  EXPECT_EQ(search.Search(table, 0, -1, none).Row, 1);
}

TEST(DatasetSearch, ARowShownMeanwhileIsExaminedItselfNeitherSkippedNorRepeated) {
  StringGrid table = SearchTable();
  DatasetSearchCriteria gas;
  gas.Phase = "(g)";
  DatasetSearch search;
  EXPECT_EQ(search.Search(table, 1, 1, gas).Row, 1);
  EXPECT_EQ(search.Search(table, 1, 1, gas).Row, 5);
  // The user chose row 7 in the table: it is found, not passed over.
  EXPECT_EQ(search.Search(table, 7, 1, gas).Row, 7);
  EXPECT_EQ(search.Search(table, 7, -1, gas).Row, 5);
  // A sort exchanged Ar, found last, and CO2. Shown where it went, Ar is not found
  // again; CO2, sorted into the shown row, has not been examined there yet.
  table.SwapRows(5, 7);
  EXPECT_EQ(search.Search(table, 7, -1, gas).Row, 5);
  EXPECT_EQ(table.Cell(dfSubstance, 5), "CO2");
  table.SwapRows(5, 7);
  search.Search(table, 7, -1, gas);  // Ar, shown on row 5
  table.SwapRows(5, 7);
  EXPECT_EQ(search.Search(table, 5, 1, gas).Row, 5);
  EXPECT_EQ(table.Cell(dfSubstance, 5), "CO2");
  EXPECT_EQ(search.Search(table, 5, 1, gas).Row, 7);
  // Opening the dialog again starts at the shown row.
  search.Restart();
  EXPECT_EQ(search.Search(table, 7, 1, gas).Row, 7);
}

TEST(DatasetSearch, TypedMolDefinition) {
  DatasetSearch search;
  EXPECT_FALSE(search.PrepareMolDef("   "));
  ASSERT_TRUE(search.PrepareMolDef(" 2Fe2 O3 "));
  EXPECT_EQ(search.SearchSymbols, (std::vector<std::string>{"Fe", "O"}));
  EXPECT_EQ(search.SearchAmounts, (std::vector<double>{2, 3}));
  EXPECT_TRUE(search.MolDefMatches("Fe2O3", 2));
  EXPECT_EQ(search.RowPieces, (std::vector<std::string>{"Fe2", "O3"}));
  EXPECT_TRUE(search.MolDefMatches("O3.02Fe2", 1));  // within 1 %
  EXPECT_FALSE(search.MolDefMatches("O3.1Fe2", 1));
  EXPECT_FALSE(search.MolDefMatches("", 0));
  // An ion's electron count is signed.
  ASSERT_TRUE(search.PrepareMolDef("Na1E-1"));
  EXPECT_TRUE(search.MolDefMatches("Na1E-1", 2));
  EXPECT_FALSE(search.MolDefMatches("Na1E1", 1));
  // A count typed as 0 finds the element written with a 0 count.
  ASSERT_TRUE(search.PrepareMolDef("C0"));
  EXPECT_TRUE(search.MolDefMatches("Fe1C0", 1));
  EXPECT_FALSE(search.MolDefMatches("Fe1", 0));
}

}  // namespace
}  // namespace kelmor
