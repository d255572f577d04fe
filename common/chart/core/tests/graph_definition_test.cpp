/*
 * Checks how TGrfDefinition turns record columns, picked as variables on eight axis tabs, into
 * curve assignments and axis titles, and how that choice survives a save and a load. The fixture
 * loads the column names first, because the tests pick variables by their index in that list. A
 * test then adds rows, ApplyDefinition carries them into a TGrfAssignTables and a TGrfChart, and
 * the save tests pass the state through settings text in a temporary file. Curves are numbered ten
 * to a tab: row r of tab n is curve (n - 1) * 10 + r, so row 1 of tab 3 is curve 21.
 */
#include "common/chart/core/graph_definition.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/data/message_log.h"
#include "common/data/testing/crlf_text.h"
#include "common/data/testing/temporary_folder.h"

namespace kelmor {
namespace {

using Lines = std::vector<std::string>;

// Record table headers: column 0 "n", then T, p, x(H2O), x(CO2), G.
StringGrid Records() {
  // Only the header row is filled, as the tests need column names and no values. The blank header
  // of column 5 must come out as "[undef]", and the spaces around " p [bar] " must be gone in the
  // choices.
  StringGrid grid(6, 3);
  const char* headers[] = {"", "T [K]", " p [bar] ", "x(H2O)", "x(CO2)", ""};
  for (int c = 0; c < 6; ++c) grid.SetCell(c, 0, headers[c]);
  return grid;
}

// The framework builds a new fixture object for each test, so definition, tables and chart start
// fresh; only the message log outlives a test.
class GraphDefinitionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure here keeps the test body from running, so no test goes on without its
    // folder.
    ASSERT_TRUE(folder_.Valid());
    AplMsg().Clear();
    AplMsg().Filter = mlDetail;
    AplMsg().TimeUpwards = true;
    // Has to come before the first Add, which picks its variable by index from the list filled
    // here.
    def_.LoadColumnNames(records_, chart_);
  }
  void TearDown() override {
    // The log is shared by the tests of the process, so entries and settings left here would show
    // up in the next test.
    AplMsg().Clear();
    AplMsg().Filter = mlInformation;
    AplMsg().TimeUpwards = false;
  }
  void Add(int tab, int column) {
    // An index in YItems equals the record column, so the index set here also becomes the field
    // number of the new row.
    def_.YIndex = column;
    // A failed ASSERT leaves only this helper; the calling test still runs on.
    ASSERT_EQ(def_.AddVariable(tab), TGrfDefinition::AddResult::Added);
  }
  // Axis 1 alone defined, named `name`, with one curve per variable on fields from `first_field`.
  void DefineAxis1(const std::string& name, const std::vector<std::string>& variables,
                   int first_field = 1) {
    // Rows of an earlier call must go first, since the title tests call this in a loop and a
    // leftover curve could change the shared quantity.
    def_.EmptyGrids();
    TGrfVarTab& tab = def_.Tab(1);
    tab.Name = name;
    int row = 0;
    for (const std::string& variable : variables) {
      ++row;
      // Row 0 holds the headings, so variable number `row` needs row + 1 rows. The grid only grows
      // here and is not cut.
      if (tab.Grid.RowCount() <= row) tab.Grid.SetRowCount(row + 1);
      tab.Grid.SetCell(TGrfDefinition::VariableColumn, row, variable);
      // Fields count up from first_field: with 2, row 1 gets "2" and row 2 gets "3".
      tab.Grid.SetCell(TGrfDefinition::FieldColumn, row, std::to_string(first_field + row - 1));
    }
  }
  // The definition's sections written into a file and loaded into a fresh engine.
  SettingsFile& WriteAndLoad() {
    Lines lines;
    def_.WriteGraphDefinition(tables_, chart_, {}, {}, lines);
    return Load(CrLfText(lines));
  }
  SettingsFile& Load(const std::string& text) {
    folder_.Put("doc.eql", text);
    // Starts from an empty engine, so that no key of an earlier load can answer for one the new
    // text lacks. The returned reference is to this member and shows the newest load.
    settings_ = SettingsFile();
    // EXPECT rather than ASSERT, because ASSERT can only be used in a function that returns void.
    EXPECT_EQ(settings_.LoadSettingsFile(folder_.File("doc.eql")), 1);
    return settings_;
  }
  // Keeps the order of the log, so comparing the result with a list checks the number and the
  // order of the messages as well as their text.
  std::vector<std::string> Logged(const std::string& id) const {
    std::vector<std::string> texts;
    for (const auto& e : AplMsg().Entries())
      if (e.Id == id) texts.push_back(e.Event);
    return texts;
  }

  TemporaryFolder folder_;
  StringGrid records_ = Records();
  TGrfDefinition def_;
  TGrfAssignTables tables_;
  TGrfChart chart_;
  SettingsFile settings_;
};

TEST_F(GraphDefinitionTest, ColumnNamesFillBothChoices) {
  // Column 0 has an empty header too, but is offered as "C" and not as "[undef]".
  EXPECT_EQ(def_.XItems,
            (std::vector<std::string>{"C", "T [K]", "p [bar]", "x(H2O)", "x(CO2)", "[undef]"}));
  EXPECT_EQ(def_.YItems, def_.XItems);
  EXPECT_EQ(def_.XIndex, 0);
  EXPECT_EQ(def_.YIndex, 1);
  // With six names the index 4 is still valid after a reload and stays, while 9 is past the end
  // and falls back to 1.
  def_.XIndex = 4;
  def_.YIndex = 9;
  def_.LoadColumnNames(records_, chart_);
  EXPECT_EQ(def_.XIndex, 4);
  EXPECT_EQ(def_.YIndex, 1);
}

TEST_F(GraphDefinitionTest, CurvesOnlyOnTabThreeGiveOneAxis) {
  def_.XIndex = 1;
  Add(3, 3);
  Add(3, 4);
  EXPECT_EQ(def_.Tab(3).Name, "Y3");  // named already, so not "G3"
  const AppliedDefinition applied = def_.ApplyDefinition(tables_, chart_);
  // Tab n sets bit n - 1, so tab 3 alone gives binary 100.
  EXPECT_EQ(applied.Mask, 1 << 2);
  for (int n = 1; n <= 8; ++n) {
    EXPECT_EQ(applied.TabHasRows[n], n == 3) << n;
    EXPECT_EQ(chart_.Axes[n].Include, n == 3) << n;
  }
  EXPECT_EQ(chart_.Axes[3].Title, "Y3");
  EXPECT_EQ(chart_.Axes[0].Title, "T [K]");
  EXPECT_EQ(tables_.GrfXColumnName, "T [K]");
  EXPECT_EQ(tables_.GrfXColumn(), 1);
  // The assignment arrays count from 1 in curve order: entry 1 pairs column 3 with curve 21, entry
  // 2 pairs column 4 with curve 22.
  EXPECT_EQ(tables_.GrfAssignCount, 2);
  EXPECT_EQ(tables_.GrfAssignColumn[1], 3);
  EXPECT_EQ(tables_.GrfAssignCurve[1], 21);
  EXPECT_EQ(tables_.GrfAssignColumn[2], 4);
  EXPECT_EQ(tables_.GrfAssignCurve[2], 22);
  // The entry after the last used one holds -1.
  EXPECT_EQ(tables_.GrfAssignColumn[3], -1);
  // The X column belongs to axis 0, while a curve's column belongs to the axis of its tab.
  EXPECT_EQ(tables_.ColumnAxis(1), 0);
  EXPECT_EQ(tables_.ColumnAxis(4), 3);
  using Curve = std::pair<int, std::string>;
  EXPECT_EQ(applied.DefinedCurves, (std::vector<Curve>{{21, "x(H2O)"}, {22, "x(CO2)"}}));
  // Eight tabs of ten curves make 80, and the two defined ones are not hidden.
  EXPECT_EQ(applied.HiddenCurves.size(), 78u);
}

// A document saves an unnamed axis as its placeholder ("Y1"); after the load the axis is
// titled with its quantity again, and a title the user wrote stays.
TEST_F(GraphDefinitionTest, ALoadedPlaceholderTitleGivesWayToTheQuantity) {
  // The quantity is the part between "|" and " - ", here "f", which is titled with its unit as "f
  // [bar]".
  DefineAxis1("Y1", {"CO2 (g) | f - Argon and carbon dioxide"}, 2);
  def_.ApplyDefinition(tables_, chart_);
  // The first pair spells out its type, which the bare braces after it need for the list to be
  // deduced. An empty title counts as a placeholder too.
  for (const auto& [loaded, shown] : {std::pair<std::string, std::string>{"Y1", "f [bar]"},
                                      {"", "f [bar]"},
                                      {"CO2 pressure [bar]", "CO2 pressure [bar]"}}) {
    chart_.Axes[1].Title = loaded;
    def_.TitleAxes(chart_);
    EXPECT_EQ(chart_.Axes[1].Title, shown) << loaded;
  }
}

// A quantity whose meaning only the program knows is titled by the program as it is at
// each titling; a title derived before without that meaning (a document's "P") follows.
TEST_F(GraphDefinitionTest, AProgramsQuantityIsTitledByItsMeaningAtEachTitling) {
  DefineAxis1("Y1", {"P"}, 2);
  std::string meaning = "P [bar]";
  // The lambda holds `meaning` by reference, so the assignment further down changes the next
  // titling without setting the function again. An empty answer means the program has no title for
  // that quantity.
  def_.ProgramQuantityTitle = [&meaning](std::string_view quantity) {
    return quantity == "P" ? meaning : std::string();
  };
  def_.ApplyDefinition(tables_, chart_);
  EXPECT_EQ(chart_.Axes[1].Title, "P [bar]");
  meaning = "V [m3]";
  // The axis holds "P [bar]" from ApplyDefinition here and gives it up for the new meaning. In the
  // loop below the same text arrives as a loaded title and is kept.
  def_.TitleAxes(chart_);
  EXPECT_EQ(chart_.Axes[1].Title, "V [m3]");
  for (const auto& [loaded, shown] : {std::pair<std::string, std::string>{"P", "V [m3]"},
                                      {"Y1", "V [m3]"},
                                      {"P [bar]", "P [bar]"},
                                      {"Chamber", "Chamber"}}) {
    chart_.Axes[1].Title = loaded;
    def_.TitleAxes(chart_);
    EXPECT_EQ(chart_.Axes[1].Title, shown) << loaded;
  }
}

// An axis whose tab has only a placeholder name is titled with the quantity its curves
// share, so the chart names what it shows; a name the user gave stays.
TEST_F(GraphDefinitionTest, AnUnnamedAxisIsTitledWithTheQuantityOfItsCurves) {
  struct TitleCase {
    const char* name;
    std::vector<const char*> variables;
    const char* title;
  };
  // Any "Y" or "G" with a number, or a blank, is a placeholder, even with another tab's number:
  // "Y2" stands on tab 1 here. The quantity may be on either side of "|": "P [bar] | Flame
  // gas(all)" gives the part before it, "C | w. % - Flame gas" the part after it up to " - ". A
  // variable without "|" is taken whole. Where the curves differ in quantity, as with "in" and
  // "out", the tab name remains the title.
  const TitleCase cases[] = {
      {"Y1", {"CO2 (g) | x - Flame gas", "CO (g) | x - Flame gas"}, "x [-]"},
      {"Y2", {"H2O (l) | out [mol] - Liquid water"}, "out [mol]"},
      {"G3", {"T[ K ]"}, "T[ K ]"},
      {" ", {"dH (total)  [kJ]", "dH (total)  [kJ]"}, "dH (total)  [kJ]"},
      {"Y4", {"CO2 (g) | x - Flame gas", "CO2 (g) | f - Flame gas"}, "Y4"},  // two quantities
      {"Mole fractions", {"CO2 (g) | x - Flame gas"}, "Mole fractions"},
      // Every quantity with its unit, also where the variable names none.
      {"Y1", {"CO2 (g) | f - Argon and carbon dioxide"}, "f [bar]"},
      {"Y1", {"CaO (s) | a - Lime"}, "a [-]"},
      {"Y1", {"CH4 (g) | in - Flame gas", "O2 (g) | out - Flame gas"}, "Y1"},
      {"Y1", {"CH4 (g) | out - Flame gas", "O2 (g) | out - Flame gas"}, "out [mol]"},
      {"Y1", {"CH4 (g) | out [g] - Flame gas"}, "out [g]"},
      {"Y1", {"CO2 (g) | w% - Flame gas"}, "w% [%]"},
      {"Y1", {"CO (g) | f/x - Flame gas"}, "f/x [bar]"},
      {"Y1", {"P [bar] | Flame gas(all)"}, "P [bar]"},
      {"Y1", {"Summ Fug. | Flame gas(all)"}, "Summ Fug. [bar]"},
      {"Y1", {"C | w. % - Flame gas"}, "w. % [%]"},
      {"Y1", {"C | n [mol] (in) total"}, "n [mol] (in) total"},
  };
  for (const TitleCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The iterator pair builds a new vector and turns each C string into a std::string.
    DefineAxis1(c.name, {c.variables.begin(), c.variables.end()});
    def_.ApplyDefinition(tables_, chart_);
    EXPECT_EQ(chart_.Axes[1].Title, c.title);
    EXPECT_EQ(def_.Tab(1).Name, c.name);  // the document keeps its alias
  }
}

TEST_F(GraphDefinitionTest, AnEleventhVariableIsRefused) {
  // The columns run 1, 2, 3, 4, 1, 2 and so on, so the same variable may stand on a tab more than
  // once; only the number of rows is limited.
  for (int i = 0; i < 10; ++i) Add(1, 1 + i % 4);
  def_.YIndex = 2;
  EXPECT_EQ(def_.AddVariable(1), TGrfDefinition::AddResult::Full);
  EXPECT_EQ(def_.DefinedRows(1), 10);
  // Ten variables and the heading row; the refused one added no row.
  EXPECT_EQ(def_.Tab(1).Grid.RowCount(), 11);
  // With no variable chosen the tab stays as it is, and the result differs from that of a full
  // tab.
  def_.YIndex = -1;
  EXPECT_EQ(def_.AddVariable(2), TGrfDefinition::AddResult::Nothing);
  // A tab without a name takes "G" and its number with its first variable.
  def_.Tab(2).Name.clear();
  Add(2, 2);
  EXPECT_EQ(def_.Tab(2).Name, "G2");
}

TEST_F(GraphDefinitionTest, SelectAssignAndDeleteRows) {
  Add(1, 1);
  Add(1, 2);
  Add(1, 3);
  // Selecting gives the name of the row's column and also sets the row that AssignVariable and
  // DeleteSelection work on next.
  EXPECT_EQ(def_.SelectRow(1, 2), "p [bar]");
  def_.YIndex = 4;
  EXPECT_EQ(def_.AssignVariable(1), "x(CO2)");
  EXPECT_EQ(def_.Tab(1).Grid.Cell(TGrfDefinition::FieldColumn, 2), "4");
  EXPECT_EQ(def_.Tab(1).Grid.Cell(TGrfDefinition::VariableColumn, 2), "x(CO2)");
  // Field 17 lies beyond the six known columns, so the row can be selected but its name reads "?".
  def_.Tab(1).Grid.SetCell(TGrfDefinition::FieldColumn, 3, "17");
  EXPECT_EQ(def_.SelectRow(1, 3), "?");
  // The result is the number of the deleted row, not the count of the rows left.
  EXPECT_EQ(def_.DeleteSelection(1), 3);
  EXPECT_EQ(def_.DefinedRows(1), 2);
  def_.SelectRow(1, 1);
  EXPECT_EQ(def_.DeleteSelection(1), 1);
  // The former row 2 moved up, and its number was rewritten from 2 to 1 to match its new place.
  EXPECT_EQ(def_.Tab(1).Grid.Cell(TGrfDefinition::IdColumn, 1), "1");
  EXPECT_EQ(def_.Tab(1).Grid.Cell(TGrfDefinition::VariableColumn, 1), "x(CO2)");
  def_.DeleteAll(1);
  // The heading and one empty row stay, so a cleared tab has two grid rows but no defined ones.
  EXPECT_EQ(def_.Tab(1).Grid.RowCount(), 2);
  EXPECT_EQ(def_.DefinedRows(1), 0);
  EXPECT_EQ(def_.Tab(1).Grid.Cell(TGrfDefinition::IdColumn, 1), "");
  EXPECT_EQ(def_.Tab(1).Grid.Cell(TGrfDefinition::VariableColumn, 0), "Variable");
}

TEST_F(GraphDefinitionTest, SectionsRoundTripThroughTheSettingsEngine) {
  def_.XIndex = 1;
  def_.TimeVisible = true;
  def_.TimeChecked = false;
  Add(1, 2);
  Add(1, 3);
  Add(1, 4);
  // Column 5 has no header, so this row must be saved and read back under the name "[undef]".
  Add(2, 5);
  Add(2, 3);
  def_.Tab(2).Name = "Energy";
  def_.CaptionEdit = "Run";
  def_.XvarEdit = "Temperature";
  // Must run before the write, which also takes the tables and the chart that this call fills.
  def_.ApplyDefinition(tables_, chart_);

  Lines lines;
  def_.WriteGraphDefinition(tables_, chart_, {}, {}, lines);
  // The first 27 lines end with the "[GB8]" heading. All eight tabs are written, the empty ones
  // with OC=0.
  const Lines head(lines.begin(), lines.begin() + 27);
  const Lines expected = {
      "[GB1]",      "  Alias=Y1",     "  OC=3", "  Y1=p [bar]", "  Y2=x(H2O)", "  Y3=x(CO2)",
      "[GB2]",      "  Alias=Energy", "  OC=2", "  Y1=[undef]", "  Y2=x(H2O)", "[GB3]",
      "  Alias=Y3", "  OC=0",         "[GB4]",  "  Alias=Y4",   "  OC=0",      "[GB5]",
      "  Alias=Y5", "  OC=0",         "[GB6]",  "  Alias=Y6",   "  OC=0",      "[GB7]",
      "  Alias=Y7", "  OC=0",         "[GB8]",
  };
  EXPECT_EQ(head, expected);
  // Eleven lines from the "[X]" heading on. In "[Assign]", 00 is the X column and the other
  // two-digit keys are curve numbers, so 11=5 puts column 5 on row 1 of tab 2.
  const Lines tail(lines.begin() + 29, lines.begin() + 40);
  const Lines expected_tail = {"[X]",       "  Alias=T [K]", "  xTime=0", "[Assign]",
                               "  Style=1", "  00=1",        "  01=2",    "  02=3",
                               "  03=4",    "  11=5",        "  12=3"};
  EXPECT_EQ(tail, expected_tail);
  EXPECT_EQ(lines[40], "[Graphic]");
  EXPECT_EQ(chart_.TimeUnit, 0);

  SettingsFile& settings = Load(CrLfText(lines));
  TGrfDefinition read;
  // Set against the expected result, so that the check below can only pass if the read really
  // changes it.
  read.TimeChecked = true;
  TGrfAssignTables tables;
  TGrfChart chart;
  read.ReadGraphDefinition(settings, records_, tables, chart);
  EXPECT_FALSE(read.TimeChecked);  // "xTime=0" leaves "[Time]" unchecked
  EXPECT_EQ(read.CaptionEdit, "Run");
  EXPECT_EQ(chart.Caption, "Run");
  EXPECT_EQ(read.XvarEdit, "Temperature");
  EXPECT_EQ(read.XIndex, 1);
  EXPECT_EQ(read.Tab(2).Name, "Energy");
  EXPECT_EQ(read.Tab(3).Name, "Y3");
  for (int n = 1; n <= 2; ++n)
    for (int r = 0; r < def_.Tab(n).Grid.RowCount(); ++r)
      for (int c = 0; c < 3; ++c)
        EXPECT_EQ(read.Tab(n).Grid.Cell(c, r), def_.Tab(n).Grid.Cell(c, r)) << n << r << c;
  read.ApplyDefinition(tables, chart);
  EXPECT_EQ(tables.GrfAssignCount, 5);
  // Compares the whole arrays, so entries past the fifth must agree as well.
  EXPECT_EQ(tables.GrfAssignColumn, tables_.GrfAssignColumn);
  EXPECT_EQ(tables.GrfAssignCurve, tables_.GrfAssignCurve);
  EXPECT_EQ(chart.Axes[2].Title, "Energy");
}

TEST_F(GraphDefinitionTest, ReadingIrregularSections) {
  // Key 12 is row 2 of tab 2. "[GB10]" begins like "[GB1]" and must not replace the alias "First".
  SettingsFile& settings = Load(
      "[Assign]\r\n  00=2\r\n  03=4\r\n  05=-1\r\n  07=x\r\n  12=3\r\n  81=2\r\n"
      "[GB1]\r\n  Alias=First\r\n  OC=3\r\n  Y1=a\r\n  Y2=b\r\n  Y3=c\r\n"
      "[GB2]\r\n  Alias=Second\r\n  OC=12\r\n  Y1=a\r\n  Y2=b\r\n"
      "[GB10]\r\n  Alias=Wrong\r\n"
      "[X]\r\n  Alias=Time\r\n  xTime=60\r\n");
  def_.ReadGraphDefinition(settings, records_, tables_, chart_);
  EXPECT_EQ(tables_.GrfXColumn(), 2);
  EXPECT_EQ(def_.XIndex, 2);
  EXPECT_EQ(tables_.GrfAssignCount, 2);  // 05=-1, 07=x and 81 define nothing
  // OC=3 gives three rows below the heading, although only row 3 has a column assigned.
  EXPECT_EQ(def_.Tab(1).Grid.RowCount(), 4);
  EXPECT_EQ(def_.Tab(1).Grid.Cell(TGrfDefinition::FieldColumn, 3), "4");
  EXPECT_EQ(def_.Tab(1).Grid.Cell(TGrfDefinition::VariableColumn, 3), "c");
  // Row 5 is past the four rows of this grid, and reading such a cell gives an empty text.
  EXPECT_EQ(def_.Tab(1).Grid.Cell(TGrfDefinition::FieldColumn, 5), "");
  EXPECT_EQ(def_.Tab(2).Grid.RowCount(), 3);  // OC 12 names only the rows there are
  EXPECT_EQ(def_.Tab(2).Grid.Cell(TGrfDefinition::VariableColumn, 2), "b");
  EXPECT_EQ(def_.Tab(3).Name, " ");  // no section
  EXPECT_EQ(chart_.Axes[0].Title, "Time");
  EXPECT_EQ(chart_.TimeUnit, 60);
  EXPECT_TRUE(def_.TimeChecked);

  // Curve 3 without curves 1 and 2 is drawn; the empty rows before it hide theirs.
  const AppliedDefinition applied = def_.ApplyDefinition(tables_, chart_);
  ASSERT_EQ(applied.DefinedCurves.size(), 2u);
  EXPECT_EQ(applied.DefinedCurves[0].first, 3);
  EXPECT_EQ(applied.DefinedCurves[1].first, 12);
  const auto& hidden = applied.HiddenCurves;
  // Curves 1 and 5 are both hidden: row 1 has a name but no column, and the column of row 5 was
  // -1.
  EXPECT_NE(std::find(hidden.begin(), hidden.end(), 1), hidden.end());
  EXPECT_EQ(std::find(hidden.begin(), hidden.end(), 3), hidden.end());
  EXPECT_NE(std::find(hidden.begin(), hidden.end(), 5), hidden.end());
  EXPECT_EQ(chart_.Axes[1].Title, "First");
  EXPECT_EQ(chart_.TimeUnit, 60);  // "[Time]" checked keeps a unit above 0
}

// Columns come from a file that may be damaged: 01=2147483647 overflowed the column table
// and 01=2000000000 sized it at 8 GB. A record table holds values up to column 80.
TEST_F(GraphDefinitionTest, AssignColumnsBeyondTheRecordColumnsAreLeftOut) {
  // The values lie on both sides of the limit: 80 is the last column accepted and 81 the first
  // refused. Column 0 is valid for a curve.
  SettingsFile& settings = Load(
      "[Assign]\r\n  00=2147483647\r\n  01=2147483647\r\n  02=2000000000\r\n  03=80\r\n"
      "  04=81\r\n  05=-2147483648\r\n  06=0\r\n");
  def_.ReadGraphDefinition(settings, records_, tables_, chart_);
  EXPECT_EQ(Logged("E:246"),
            (Lines{"[Assign] 00=2147483647: column outside 0..80, X column kept",
                   "[Assign] 01=2147483647: column outside 0..80, curve left undefined",
                   "[Assign] 02=2000000000: column outside 0..80, curve left undefined",
                   "[Assign] 04=81: column outside 0..80, curve left undefined"}));
  // The refused 00 leaves the X column at 0, where it stood before the read.
  EXPECT_EQ(tables_.GrfXColumn(), 0);
  ASSERT_EQ(tables_.GrfAssignCount, 2);  // 03 and 06; a negative column defines nothing
  EXPECT_EQ(tables_.GrfAssignColumn[1], 80);
  EXPECT_EQ(tables_.GrfAssignCurve[1], 3);

  const AppliedDefinition applied = def_.ApplyDefinition(tables_, chart_);
  // No "[GB]" section was loaded, yet both curves are applied: an assignment alone is enough to
  // define a row.
  EXPECT_EQ(applied.DefinedCurves.size(), 2u);
  EXPECT_EQ(tables_.ColumnAxis(80), 1);
  // A column that no table can hold never gets an axis.
  tables_.SetColumnAxis(2147483647, 1);
  EXPECT_EQ(tables_.ColumnAxis(2147483647), -1);
}

TEST_F(GraphDefinitionTest, RecordMarksRenumberFieldsOnce) {
  Add(1, 2);
  Add(2, 2);
  Add(2, 3);
  // Changes one row for each call, the first whose field is still the plain "2". The "+" keeps a
  // new number apart from the old ones: without it, a field changed from 2 to 3 would be found
  // again when the old 3 is looked up.
  EXPECT_TRUE(def_.MarkRecordField(2, 5));
  EXPECT_TRUE(def_.MarkRecordField(2, 6));  // the marked row no longer matches
  // A row was found, so the result is true, but neither -1 nor 0 is a record number and the field
  // stays "3". The two calls together log one message.
  EXPECT_TRUE(def_.MarkRecordField(3, -1));
  EXPECT_TRUE(def_.MarkRecordField(3, 0));
  // False means that no row has this field.
  EXPECT_FALSE(def_.MarkRecordField(9, 1));
  EXPECT_EQ(def_.Tab(1).Grid.Cell(TGrfDefinition::FieldColumn, 1), "+5");
  EXPECT_EQ(def_.Tab(2).Grid.Cell(TGrfDefinition::FieldColumn, 1), "+6");
  EXPECT_EQ(def_.Tab(2).Grid.Cell(TGrfDefinition::FieldColumn, 2), "3");
  EXPECT_EQ(Logged("I:242"), (std::vector<std::string>{"p [bar] Rec. ID:5", "p [bar] Rec. ID:6"}));
  EXPECT_EQ(Logged("E:245"), (std::vector<std::string>{"No Records for x(H2O)"}));
  // Ends the renumbering by taking off the "+", so the fields are plain column numbers again.
  def_.ClearRecordMarks();
  EXPECT_EQ(def_.Tab(1).Grid.Cell(TGrfDefinition::FieldColumn, 1), "5");
  EXPECT_EQ(def_.Tab(2).Grid.Cell(TGrfDefinition::FieldColumn, 1), "6");

  // The X column is looked up by its name and not by its old number; a name that no column has
  // gives -1 and a message.
  tables_.GrfXColumnName = "x(CO2)";
  def_.SelectXColumn(tables_);
  EXPECT_EQ(tables_.GrfXColumn(), 4);
  EXPECT_EQ(def_.XIndex, 4);
  tables_.GrfXColumnName = "t [h]";
  def_.SelectXColumn(tables_);
  EXPECT_EQ(tables_.GrfXColumn(), -1);
  EXPECT_EQ(Logged("I:265"), (std::vector<std::string>{"No Records for x/t-Coordinate  t [h]"}));
}

TEST_F(GraphDefinitionTest, ResetLeavesNoStaleAssignments) {
  Add(1, 2);
  Add(4, 3);
  def_.ApplyDefinition(tables_, chart_);
  // Gives the chart a value, so that the count of 0 after the reset proves something.
  chart_.AddValue(0, 1);
  def_.ResetDefinition(tables_, chart_);
  EXPECT_EQ(chart_.Count(), 0);
  EXPECT_EQ(tables_.GrfAssignCount, 0);
  // Entries are set to 0 here, unlike the -1 that ApplyDefinition puts behind the last curve.
  EXPECT_EQ(tables_.GrfAssignColumn[1], 0);
  EXPECT_EQ(tables_.GrfAssignCurve[2], 0);
  EXPECT_EQ(def_.DefinedRows(1), 0);
  EXPECT_EQ(def_.Tab(1).Name, "");
  EXPECT_EQ(def_.XItems, (std::vector<std::string>{"C"}));
  // Axis 1 stays included although no curve is left.
  EXPECT_TRUE(chart_.Axes[1].Include);
  EXPECT_FALSE(chart_.Axes[3].Include);
  EXPECT_EQ(chart_.Axes[0].Title, "x");
  EXPECT_EQ(chart_.Axes[1].Title, "y");
  EXPECT_EQ(chart_.Caption, "Graphic");
}

TEST_F(GraphDefinitionTest, CurveNamesFollowTheSourceHeaders) {
  def_.XIndex = 1;
  Add(1, 2);
  Add(3, 4);
  // Changed in the source grid only; the definition still holds the old names until it is
  // refreshed.
  records_.SetCell(2, 0, "P [atm]");
  records_.SetCell(4, 0, "y(CO2)");
  using Curve = std::pair<int, std::string>;
  // Rows find their new names through their field numbers, and the result pairs them with the
  // curve numbers: row 1 of tab 3 is curve 21.
  EXPECT_EQ(def_.RefreshCurveNames(records_, chart_),
            (std::vector<Curve>{{1, "P [atm]"}, {21, "y(CO2)"}}));
  EXPECT_EQ(def_.Tab(3).Grid.Cell(TGrfDefinition::VariableColumn, 1), "y(CO2)");
  // The refresh also titles the X axis from column 1, as ApplyDefinition is not called here.
  EXPECT_EQ(chart_.Axes[0].Title, "T [K]");
}

}  // namespace
}  // namespace kelmor
