// Process workbooks in the fake office: written as the exports write them and read back as
// a run reads them; run results written and read again; lists, "EOT" and messages.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>

#include "common/data/testing/grid_rows.h"
#include "common/sheet/spreadsheet_session.h"
#include "common/sheet/tests/fake_fixture.h"
#include "common/sheet/workbook_writer.h"
#include "equilibrium/workbook/condition_sheet.h"
#include "equilibrium/workbook/phase_sheet.h"
#include "equilibrium/workbook/sheet_lists.h"

namespace kelmor {
namespace {

using Strings = std::vector<std::string>;

using testing::GridOf;

// Fixture for a sheet-reading session attached to the fake office. The base class is built first,
// so its office already exists when xls takes a factory on it; whatever a test puts in that office
// is what the session sees.
class ProcessWorkbookTest : public testing::FakeOfficeTest {
 protected:
  // P.xls with a condition sheet "System" and the sheets named, attached and current.
  void OpenProcessBook(const Strings& sheets) {
    // "System" always comes first, so the condition sheet is worksheet 1 and the sheets passed in
    // count from 2. Tests use these fixed numbers.
    Strings all = {"System"};
    all.insert(all.end(), sheets.begin(), sheets.end());
    office->Running = true;
    office->AddBook("P.xls", "/w/P.xls", all);
    ASSERT_TRUE(xls.Attach(false));
    // Books are selected by a number counting from 1, so the size of the list picks the book just
    // added, and success returns the same number.
    ASSERT_EQ(xls.SelectWorkbook(office->Books.size()), int(office->Books.size()));
    // Attaching and selecting may leave messages and logged accesses behind. Both are dropped so
    // that a test sees only what its own calls cause.
    ClearMessages();
    office->ClearLog();
  }
  // Cells of one column from Row down.
  void PutColumn(int sheet, int col, int row, const Strings& cells) {
    for (const std::string& cell : cells) office->Put("P.xls", sheet, row++, col, cell);
  }
  // Runs along a row as PutColumn runs down a column: PutRow(1, 4, 2, {"gas.1", "x", "y"}) fills
  // B4, C4 and D4. Empty strings are put too, so they also overwrite.
  void PutRow(int sheet, int row, int col, const Strings& cells) {
    for (const std::string& cell : cells) office->Put("P.xls", sheet, row, col++, cell);
  }
  // Counts the single-cell reads of one sheet since the log was last cleared. Tests use it to
  // bound the work of a list read, so clear the log just before the call to be measured.
  int CellReads(int sheet) const {
    int reads = 0;
    for (const FakeAccess& a : office->Log)
      if ((a.Op == "CellValue" || a.Op == "CellText") && a.Sheet == sheet) ++reads;
    return reads;
  }

  SpreadsheetSession xls{FakeSpreadsheetFactory(office)};
};

// ---- written by the exports, read by a run ----

TEST_F(ProcessWorkbookTest, AnEquilibriumExportReadsBackAsTheRunSeesIt) {
  office->Running = true;
  WorkbookWriter writer{FakeSpreadsheetFactory(office)};
  // A document named like one of its phase windows: both sheets must still be written.
  ProcessSheetNames names =
      PlanSheetNames(ConditionSheetName("/docs/Gas 1.eql"), {"Gas 1", "Liquid 1", "Solid 1"});
  // The six texts are the temperature label and value, the pressure label and value, the precision
  // and the iteration limit. The checks after reading find 1200, 1.5, 0.001 and 5000 in those
  // rows.
  ConditionSheet condition =
      EquilibriumExportSheet({"T[ C ]", "1200", "P [bar]", "1.5", "0.001", "5000"}, names);
  // CH4 already carries its "(g)" and O2 does not, so the read must add the tag to one name
  // without doubling it on the other.
  StringGrid gas = GridOf({{"Gas 1", "in [mol]", "out [mol]", "x [mol/mol]", "f", "f.c.", "Rel.",
                            "Inf.", "T (in)", "Comment"},
                           {"CH4 (g)", "1", "", "", "", "", "", "", "", ""},
                           {"O2", "2.5", "", "", "", "1.1", "0.5", "", "", "air"}});
  StringGrid liquid(10, 2);  // a new phase window: one empty data row
  StringGrid solid = GridOf(
      {{"Solid 1", "in [g]", "out [g]", "w", "a", "a.c.", "Rel.", "Inf.", "T (in)", "Comment"},
       {"C (s)", "12", "", "", "", "(1)", "", "", "", ""}});

  // Four sheets follow: the conditions at position 1 and the phases at 2 to 4, in the order of
  // names.Phases.
  ASSERT_GT(writer.ExcelOpenWorkbook(4), 0);
  EXPECT_EQ(writer.ExcelWriteGrid(condition.Cells, 1, condition.Name), 1);
  EXPECT_EQ(writer.ExcelWriteGrid(PhaseSheetGrid(gas, PhaseKind::Gas), 2, names.Phases[0]), 1);
  EXPECT_EQ(writer.ExcelWriteGrid(PhaseSheetGrid(liquid, PhaseKind::Liquid), 3, names.Phases[1]),
            1);
  EXPECT_EQ(writer.ExcelWriteGrid(PhaseSheetGrid(solid, PhaseKind::Solid), 4, names.Phases[2]), 1);
  EXPECT_EQ(gas.RowCount(), 3);  // the exported grid is left as it was
  EXPECT_EQ(gas.Cell(0, 0), "Gas 1");
  EXPECT_TRUE(Messages().empty());

  // A second session, independent of the writer, reads the book, so the checks rest on the cells
  // alone and not on anything the writer remembers.
  ASSERT_TRUE(xls.Attach(false));
  ASSERT_EQ(xls.SelectWorkbook(1), 1);
  ClearMessages();
  // The document is also called "Gas 1", but the phase sheet keeps that name and the condition
  // sheet falls back to "Conditions".
  int sheet = xls.FindWorksheet("Conditions");
  ASSERT_EQ(sheet, 1);
  ConditionSheet read;
  ASSERT_TRUE(ReadConditionSheet(xls, sheet, read));
  EXPECT_EQ(read.Name, "Conditions");
  EXPECT_EQ(read.Kind(), ConditionKind::Equilibrium);
  EXPECT_FALSE(read.ReadOnly());
  EXPECT_TRUE(read.Celsius());
  EXPECT_FALSE(read.ConstantVolume());
  EXPECT_EQ(read.Cell(kTemperatureRow, kValueColumn), "1200");
  EXPECT_EQ(read.Cell(kPressureRow, kValueColumn), "1.5");
  EXPECT_EQ(read.Cell(kPrecisionRow, kValueColumn), "0.001");
  EXPECT_EQ(read.Cell(kIterationRow, kValueColumn), "5000");
  EXPECT_EQ(read.Counter(), 0);
  EXPECT_EQ(read.RecorderLastRow(), 0);
  // With no last row given, the recorder list starts with the single label "V1" and is closed by
  // "EOT" in the next row.
  EXPECT_EQ(read.Cell(kFirstRecordRow, kLabelColumn), "V1");
  EXPECT_EQ(read.Cell(kFirstRecordRow + 1, kLabelColumn), "EOT");
  ASSERT_EQ(read.PhaseSheetNames(), (Strings{"Gas 1", "Liquid 1", "Solid 1"}));

  // One PhaseSlots object serves the whole loop because it has to remember what it has handed out.
  // Slots depend on the kind and not on the position in row 4: the second sheet, a liquid, gets 3
  // and the third, a solid, gets 6.
  PhaseSlots slots;
  std::map<std::string, int> slot_of;
  std::map<std::string, PhaseSheet> phases;
  for (const std::string& name : read.PhaseSheetNames()) {
    PhaseSheet phase;
    ASSERT_TRUE(ReadPhaseSheet(xls, xls.FindWorksheet(name), phase)) << name;
    slot_of[name] = slots.Assign(phase.Kind);
    phases[name] = phase;
  }
  EXPECT_EQ(slot_of, (std::map<std::string, int>{{"Gas 1", 1}, {"Liquid 1", 3}, {"Solid 1", 6}}));
  const PhaseSheet& g = phases["Gas 1"];
  // The export replaced the window title "Gas 1" in A1 with the kind mark "(g)". The reader takes
  // the kind from that cell, so a title left there could not be relied on to give it.
  EXPECT_EQ(g.Headers[0], "(g)");
  EXPECT_EQ(g.Headers[1], "in [mol]");
  EXPECT_EQ(g.TaggedNames(), (Strings{"CH4 (g)", "O2 (g)"}));
  EXPECT_TRUE(g.EndMarked);
  EXPECT_EQ(g.Amounts, (Strings{"1", "2.5"}));
  EXPECT_EQ(g.Coefficients, (Strings{"", "1.1"}));
  EXPECT_EQ(g.Relations, (Strings{"", "0.5"}));
  EXPECT_EQ(AmountUnitOfHeader(g.Headers[1]), auMol);
  EXPECT_EQ(PropertyColumnOfHeader(g.Headers[8]).Kind, pkNone);  // "T (in)"
  // The empty phase window's sheet: "EOT" right below the header, where the names begin.
  EXPECT_TRUE(phases["Liquid 1"].Names.empty());
  EXPECT_TRUE(phases["Liquid 1"].EndMarked);
  EXPECT_EQ(phases["Liquid 1"].Kind, PhaseKind::Liquid);
  const PhaseSheet& s = phases["Solid 1"];
  EXPECT_EQ(s.TaggedNames(), Strings{"C (s)"});
  EXPECT_EQ(AmountUnitOfHeader(s.Headers[1]), auGram);
  // The brackets of "(1)" have to survive the trip as text, since they are what sets Forces when
  // the cell is interpreted.
  EXPECT_TRUE(CoefficientOfCell(s.Coefficients[0]).Forces);
  // Also proves that each phase sheet was closed by "EOT", because reading a list without it
  // leaves a message.
  EXPECT_TRUE(Messages().empty());
}

TEST_F(ProcessWorkbookTest, AnInverseExportNamesTheColumnsOfEveryPhaseSheet) {
  office->Running = true;
  WorkbookWriter writer{FakeSpreadsheetFactory(office)};
  ProcessSheetNames names = PlanSheetNames(ConditionSheetName("/docs/run.zvr"), {"Gas", "Solid"});
  ConditionSheet condition =
      InverseExportSheet({"T[ K ]", "1273.15", "P [bar]", "1", "", ""}, names);
  // Only the condition sheet is written here. The phase names are still found afterwards, so
  // reading them from row 4 does not need the phase sheets to exist.
  ASSERT_GT(writer.ExcelOpenWorkbook(1), 0);
  ASSERT_EQ(writer.ExcelWriteGrid(condition.Cells, 1, condition.Name), 1);

  ASSERT_TRUE(xls.Attach(false));
  ASSERT_EQ(xls.SelectWorkbook(1), 1);
  ConditionSheet read;
  ASSERT_TRUE(ReadConditionSheet(xls, xls.FindWorksheet("run"), read));
  EXPECT_EQ(read.Kind(), ConditionKind::Inverse);
  EXPECT_FALSE(read.Celsius());
  EXPECT_EQ(read.PhaseSheetNames(), (Strings{"Gas", "Solid"}));
  // Measurement takes the place of the phase in row 4, counted from 1. Both phases share columns 2
  // to 5 of their own sheets, so one set of numbers is checked for both.
  for (int k : {1, 2}) {
    MeasurementColumns columns = read.Measurement(k);
    EXPECT_EQ(columns.Measured, 2);
    EXPECT_EQ(columns.Reference, 3);
    EXPECT_EQ(columns.Computed, 4);
    EXPECT_EQ(columns.Info, 5);
  }
  EXPECT_EQ(read.Measurement(3).Measured, 5);  // no third phase: the defaults
  RecorderLists recorder = ReadRecorderLists(xls, 1, read.RecorderLastRow());
  // LabelRow returns the labels framed for output: "Records" in front and "EOT" behind, with the
  // exported "V1" between them.
  EXPECT_EQ(recorder.LabelRow(), (Strings{"Records", "V1", "EOT"}));
}

// ---- a run's own writes, read again ----

TEST_F(ProcessWorkbookTest, ResultsOfARunReadBackAndKeepTheUsersLabels) {
  OpenProcessBook({"gas.1"});
  PutColumn(1, 1, 1, {"eql", "T [C]", "P [bar]", "Phases"});
  // B1 stays empty, B2 holds 25 and B3 holds 2. The calculated conditions go to column C later, so
  // these inputs are not overwritten.
  PutColumn(1, 2, 1, {"", "25", "2"});
  office->Put("P.xls", 1, 4, 2, "gas.1");
  // The last two headers stand in sheet columns 9 and 10, the property columns. "comment" names no
  // property while "z" is read as compressibility, which covers both outcomes in one sheet.
  PutRow(2, 1, 1, {"(g)", "In [mol]", "Out [g]", "x", "f", "f.c.", "rel.", "inf.", "comment", "z"});
  PutColumn(2, 1, 2, {"N2", "H2O (g)", "EOT"});
  PutColumn(2, 2, 2, {"3", "1"});

  ConditionSheet condition;
  ASSERT_TRUE(ReadConditionSheet(xls, 1, condition));
  PhaseSheet phase;
  ASSERT_TRUE(ReadPhaseSheet(xls, 2, phase));
  std::array<PropertyColumn, 2> properties = {PropertyColumnOfHeader(phase.Headers[8]),
                                              PropertyColumnOfHeader(phase.Headers[9])};
  EXPECT_EQ(properties[0].Kind, pkNone);
  EXPECT_EQ(properties[1].Kind, pkCompressibility);

  // The grid as the calculation leaves it.
  StringGrid grid(kPropertyPhaseColumnCount, 3);
  // The grid has one column more than the sheet: index 8 is blank and the properties sit at 9 and
  // 10. The first eight columns therefore go to sheet column index + 1, but the properties to
  // columns 9 and 10 themselves, so "0.998" at grid index 10 lands in J3.
  const Strings headers = {"(g)", "In [mol]",       "Out [g]",       "x [mol/mol]",
                           "f",   "f.c.",           "rel.",          "inf.",
                           "",    phase.Headers[8], phase.Headers[9]};
  for (int c = 0; c < kPropertyPhaseColumnCount; ++c) grid.SetCell(c, 0, headers[c]);
  const std::vector<Strings> rows = {
      {"N2 (g)", "3", "84.04", "0.75", "1.5", "", "", "1", "", "", "1.0001"},
      {"H2O (g)", "1", "18.02", "0.25", "0.5", "", "", "1", "", "", "0.998"}};
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < kPropertyPhaseColumnCount; ++c) grid.SetCell(c, r + 1, rows[r][c]);

  // The temperature is passed in kelvin and written in the unit of the sheet: 298.15 - 273.15
  // gives the "25" expected in C2. The pressure 2 goes to C3.
  ASSERT_TRUE(WriteCalculationConditions(xls, 1, 298.15L, condition.Celsius(), 2));
  // Here the temperature is already in the unit of the sheet. It only completes the property
  // header, giving "z [-] (25°C)".
  ASSERT_TRUE(WritePhaseResults(xls, 2, grid, properties, 25, condition.Celsius()));
  EXPECT_TRUE(Messages().empty());

  EXPECT_EQ(office->Value("P.xls", 1, 2, 3), "25");
  EXPECT_EQ(office->Value("P.xls", 1, 3, 3), "2");
  EXPECT_EQ(office->Value("P.xls", 2, 1, 9), "comment");  // names no property: kept
  EXPECT_EQ(office->Value("P.xls", 2, 1, 10), "z [-] (25°C)");
  EXPECT_EQ(office->Value("P.xls", 2, 3, 10), "0.998");
  EXPECT_EQ(office->Value("P.xls", 2, 2, 3), "84.04");
  EXPECT_EQ(office->Value("P.xls", 2, 1, 4), "x [mol/mol]");
  EXPECT_EQ(office->Value("P.xls", 2, 4, 1), "EOT");  // column A is the user's

  // The next run finds the same sheet: same names, same property column.
  PhaseSheet again;
  ASSERT_TRUE(ReadPhaseSheet(xls, 2, again));
  EXPECT_EQ(again.TaggedNames(), (Strings{"N2 (g)", "H2O (g)"}));
  // The rewritten header "z [-] (25°C)" must parse to the same property as the plain "z".
  // Otherwise a second run on the same book would lose the column.
  EXPECT_EQ(PropertyColumnOfHeader(again.Headers[9]), properties[1]);
  EXPECT_EQ(again.Amounts, (Strings{"3", "1"}));
}

TEST_F(ProcessWorkbookTest, TheEndOfARunMarksB1UnlessTheSheetIsReadOnly) {
  struct Case {
    std::string b1;
    bool success;
    std::string after;
  };
  // The second case replaces the mark of an earlier run. "RO" protects B1 in either letter case
  // and whatever the outcome, and the write still reports true, since leaving the cell alone is no
  // failure.
  const std::vector<Case> cases = {
      {"", true, "success"}, {"success", false, "error"}, {"RO", true, "RO"}, {"ro", false, "ro"}};
  OpenProcessBook({});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.b1);
    office->Put("P.xls", 1, 1, 1, "eql");
    office->Put("P.xls", 1, 1, 2, c.b1);
    EXPECT_TRUE(WriteRunEndMark(xls, 1, c.success));
    EXPECT_EQ(office->Value("P.xls", 1, 1, 2), c.after);
  }
}

// ---- lists and "EOT" ----

TEST_F(ProcessWorkbookTest, PhaseNamesEndAtEotOrAtTheFirstEmptyCell) {
  struct Case {
    std::string title;
    Strings column_a;  // from A1
    Strings names;
    bool end_marked;
    PhaseKind kind;
    int blank_row = 0;  // a gap with names below it
  };
  // Names end at the first empty cell, so an "EOT" below a gap does not count as the end mark.
  // BlankRow is the sheet row of that gap, set only if a name follows before "EOT": with A3 empty
  // and NaCl in A4 it is 3, with nothing but blanks before "EOT" it stays 0. Blanks around "EOT"
  // are ignored, but its letter case matters. The names give the kind only when A1 is empty;
  // "Substance" there yields None.
  const std::vector<Case> cases = {
      {"proper list", {"(g)", "CH4", "O2", "EOT"}, {"CH4", "O2"}, true, PhaseKind::Gas},
      {"gap before EOT",
       {"(l)", "H2O (l)", "", "NaCl (l)", "EOT"},
       {"H2O (l)"},
       false,
       PhaseKind::Liquid,
       3},
      {"gap, names, no EOT", {"(g)", "", "", "CO"}, {}, false, PhaseKind::Gas, 2},
      {"only blanks before EOT", {"(l)", "", "", "EOT", "H2O (l)"}, {}, false, PhaseKind::Liquid},
      {"empty A1, kind from the names",
       {"", "Fe (s)", "C (s)", "EOT"},
       {"Fe (s)", "C (s)"},
       true,
       PhaseKind::Solid},
      {"no EOT, nothing below", {"Gaseous", "CH4", "N2"}, {"CH4", "N2"}, false, PhaseKind::Gas},
      {"header and EOT only", {"(l)", "EOT"}, {}, true, PhaseKind::Liquid},
      {"EOT in A1", {"EOT", "CH4"}, {}, true, PhaseKind::None},
      {"blanks around EOT", {"(s)", "C", " EOT "}, {"C"}, true, PhaseKind::Solid},
      {"eot is a name", {"(s)", "C", "eot"}, {"C", "eot"}, false, PhaseKind::Solid},
      {"no kind", {"Substance", "CO (g)", "EOT"}, {"CO (g)"}, true, PhaseKind::None},
  };
  Strings sheets;
  for (size_t i = 0; i < cases.size(); ++i) sheets.push_back("p" + std::to_string(i + 1));
  OpenProcessBook(sheets);
  for (size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.title);
    // Case 0 uses sheet "p1", which is worksheet 2 because "System" is worksheet 1.
    int sheet = static_cast<int>(i) + 2;
    PutColumn(sheet, 1, 1, c.column_a);
    ClearMessages();
    PhaseSheet phase;
    ASSERT_TRUE(ReadPhaseSheet(xls, sheet, phase));
    EXPECT_EQ(phase.Names, c.names);
    EXPECT_EQ(phase.EndMarked, c.end_marked);
    EXPECT_EQ(phase.Kind, c.kind);
    EXPECT_EQ(phase.BlankRow, c.blank_row);
    // Column B was never filled, yet there is one amount for each name, so both lists can be
    // walked with one index.
    EXPECT_EQ(phase.Amounts.size(), c.names.size());
    // Comparing the whole list checks both sides: one message naming the sheet when the end mark
    // is missing, and none at all when it is there.
    Strings expected_messages;
    if (!c.end_marked)
      expected_messages.push_back("E:482 " + sheets[i] +
                                  " EOT is not defined, An error is possible !");
    EXPECT_EQ(Messages(), expected_messages);
  }
}

TEST_F(ProcessWorkbookTest, ListsWithoutEotStopAtTheUsedRange) {
  OpenProcessBook({"gas.1"});
  Strings names;
  // S1 goes to A2 and S40 to A41, below the header in A1.
  for (int i = 1; i <= 40; ++i) names.push_back("S" + std::to_string(i));
  PutColumn(2, 1, 1, {"(g)"});
  PutColumn(2, 1, 2, names);

  PhaseSheet phase;
  ASSERT_TRUE(ReadPhaseSheet(xls, 2, phase));
  EXPECT_EQ(phase.Names.size(), 40u);
  EXPECT_FALSE(phase.EndMarked);

  // A last row far beyond the data reads no more than the cells in use: 41 in column A.
  office->ClearLog();
  // This read starts at row 1, so the header is an entry too: 1 + 40 = 41. The given last row is
  // capped by the used range, at one read for each cell.
  SheetList list = ReadColumnList(xls, 2, 1, 1, 1000000);
  EXPECT_EQ(list.Entries.size(), 41u);
  EXPECT_FALSE(list.EndMarked);
  EXPECT_EQ(CellReads(2), 41);

  // With a last row, empty cells inside the list are part of it; "EOT" still ends it.
  office->Put("P.xls", 2, 5, 1, "");
  // A5 held S4 and is now empty; A9 held S8 and is now the end mark. The bounded read thus gives
  // S1 to S3, an empty entry, then S5 to S7.
  office->Put("P.xls", 2, 9, 1, "EOT");
  list = ReadColumnList(xls, 2, 1, 2, 30);
  EXPECT_EQ(list.Entries, (Strings{"S1", "S2", "S3", "", "S5", "S6", "S7"}));
  EXPECT_TRUE(list.EndMarked);
  // A last row of 0 means that none is given, so the first empty cell, A5, ends the list after S3.
  list = ReadColumnList(xls, 2, 1, 2, 0);
  EXPECT_EQ(list.Entries, (Strings{"S1", "S2", "S3"}));
}

TEST_F(ProcessWorkbookTest, PhaseSheetNamesOfRowFour) {
  struct Case {
    Strings row4;  // from B4
    Strings names;
  };
  // Names are trimmed and gaps skipped, but only the eight cells B4 to I4 are read. In the fifth
  // case "Solid" is in I4 and still counts.
  const std::vector<Case> cases = {
      {{"Gas", "", "Solid"}, {"Gas", "Solid"}},
      {{"Gas", "EOT", "Solid"}, {"Gas"}},
      {{"EOT"}, {}},  // the end mark is never looked up as a sheet
      {{}, {}},
      {{" Gas ", "", "", "", "", "", "", "Solid", "Liquid"}, {"Gas", "Solid"}},  // J4 is past I4
      {{"g1", "g2", "l1", "l2", "l3", "s1", "s2", "s3"},
       {"g1", "g2", "l1", "l2", "l3", "s1", "s2", "s3"}},
  };
  // A sheet really called "EOT" exists, so a lookup of the end mark would succeed and could not be
  // noticed by a failure.
  OpenProcessBook({"EOT"});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row4.empty() ? "" : c.row4[0]);
    // Clears B4 to L4, since a shorter row would otherwise keep names from the case before.
    for (int col = 2; col <= 12; ++col) office->Put("P.xls", 1, 4, col, "");
    PutRow(1, 4, 2, c.row4);
    ConditionSheet condition;
    ASSERT_TRUE(ReadConditionSheet(xls, 1, condition));
    EXPECT_EQ(condition.PhaseSheetNames(), c.names);
  }
}

TEST_F(ProcessWorkbookTest, RecorderValuesStayBesideTheirLabels) {
  struct Case {
    std::string title;
    std::string c11;
    Strings labels_a, values_b;  // from row 12
    Strings labels, values;
    bool end_marked;
  };
  // Without a last row in C11 the first empty label ends the list, and the values are cut to the
  // same length. With "14", rows 12 to 14 are taken whole, gap included, and "W" in row 15 is left
  // out. "EOT" ends the list in either mode.
  const std::vector<Case> cases = {
      {"to EOT", "", {"T", "Time", "EOT"}, {"=B2", "t"}, {"T", "Time"}, {"25", "t"}, true},
      {"empty label ends", "", {"T", "", "X"}, {"1", "2", "3"}, {"T"}, {"1"}, false},
      {"empty value inside",
       "",
       {"T", "U", "V", "EOT"},
       {"1", "", "3"},
       {"T", "U", "V"},
       {"1", "", "3"},
       true},
      {"last row 14",
       "14",
       {"T", "", "V", "W"},
       {"1", "", "3", "4"},
       {"T", "", "V"},
       {"1", "", "3"},
       false},
      {"EOT before the last row",
       "20",
       {"T", "U", "EOT", "W"},
       {"1", "2"},
       {"T", "U"},
       {"1", "2"},
       true},
      {"last row far away", "100000", {"T"}, {"1"}, {"T"}, {"1"}, false},
  };
  OpenProcessBook({});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    for (int row = 12; row <= 20; ++row)
      for (int col = 1; col <= 2; ++col) office->Put("P.xls", 1, row, col, "");
    // The first case has the formula "=B2" as a value, and the 25 put here is what it must read
    // as: the result and not the formula text.
    office->Put("P.xls", 1, 2, 2, "25");
    office->Put("P.xls", 1, 11, 3, c.c11);
    PutColumn(1, 1, 12, c.labels_a);
    PutColumn(1, 2, 12, c.values_b);
    office->ClearLog();
    RecorderLists recorder = ReadRecorderLists(xls, 1, RecorderLastRow(c.c11));
    EXPECT_FALSE(recorder.Failed);
    EXPECT_EQ(recorder.Labels, c.labels);
    EXPECT_EQ(recorder.Values, c.values);
    EXPECT_EQ(recorder.EndMarked, c.end_marked);
    // Two columns of the nine rows 12 to 20 are the most that may be read, even when C11 says
    // 100000.
    EXPECT_LE(CellReads(1), 2 * 9);
  }
}

// ---- failures name the cell ----

TEST_F(ProcessWorkbookTest, AFailingCellFailsTheReadOrWriteAndIsNamedInTheMessage) {
  OpenProcessBook({"gas.1"});
  PutColumn(1, 1, 1, {"eql", "T[ K ]", "P [bar]", "Phases"});
  PutRow(1, 4, 2, {"gas.1", "x", "y"});
  PutColumn(2, 1, 1, {"(g)", "CH4", "CO2", "EOT"});
  PutColumn(2, 2, 1, {"In [mol]", "1", "2"});
  StringGrid grid(kPropertyPhaseColumnCount, 3);
  auto read_condition = [&] {
    ConditionSheet condition;
    return ReadConditionSheet(xls, 1, condition);
  };
  auto read_phase = [&] {
    PhaseSheet phase;
    return ReadPhaseSheet(xls, 2, phase);
  };
  auto write_conditions = [&] { return WriteCalculationConditions(xls, 1, 300, false, 1); };
  // The first property column is sheet column 9, so its first data cell is I2, the one made to
  // fail below. The second property keeps its default.
  auto write_results = [&] {
    return WritePhaseResults(xls, 2, grid, {PropertyColumn{pkEnthalpy, 1}}, 25, true);
  };

  struct Case {
    std::string title;
    int sheet, row, col;  // the cell that fails
    std::function<bool()> run;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"condition sheet", 1, 4, 3, read_condition, "E:561 Error while read: [P.xls][System][C 4]"},
      {"phase name", 2, 3, 1, read_phase, "E:638 Error while read: [P.xls][gas.1][A 3]"},
      {"phase amount", 2, 2, 2, read_phase, "E:638 Error while read: [P.xls][gas.1][B 2]"},
      {"conditions", 1, 3, 3, write_conditions, "E:511 Error while write: [P.xls][System][C 3]"},
      {"result column", 2, 2, 9, write_results, "E:763 Error while write:  [P.xls][gas.1][I 2]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    ClearMessages();
    // Makes each access to this one cell fail, read or write, while its neighbours go on working.
    // The message must therefore name exactly this cell.
    office->FailWhen = [&c](const FakeAccess& a) {
      return a.Sheet == c.sheet && a.Row == c.row && a.Col == c.col;
    };
    EXPECT_FALSE(c.run());
    Strings messages = Messages();
    // Searches instead of comparing the whole list, because other messages may accompany the
    // expected one.
    EXPECT_NE(std::find(messages.begin(), messages.end(), c.message), messages.end())
        << ::testing::PrintToString(messages);
  }
  // Must be reset first, so that the last two failures come from the sheet number alone: the book
  // has only two worksheets.
  office->FailWhen = nullptr;
  ConditionSheet condition;
  EXPECT_FALSE(ReadConditionSheet(xls, 5, condition));  // no such worksheet
  PhaseSheet phase;
  EXPECT_FALSE(ReadPhaseSheet(xls, 5, phase));
}

}  // namespace
}  // namespace kelmor
