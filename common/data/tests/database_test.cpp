/*
 * Checks how a tab-separated dataset file becomes columns of text and numbers, and how a dataset
 * is then found by formula, phase and temperature. Row 0 holds the header and counts as a dataset,
 * so the data start at index 1. A search works in two steps: CollectDatasets gathers candidates,
 * then FindDataset picks among them and fills CurrentDataset. Reading problems go to the message
 * log shared by the whole program, which the tests clear before they count its entries.
 */
#include "common/data/database.h"

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "common/data/message_log.h"

namespace kelmor {
namespace {

// Twenty-two columns, numbered 0 to 21. A last line with fewer fields than this is reported as cut
// short.
const char kHeader[] =
    "n\tSubstance\tPhase\tT[K]>\tT[K]<\tTo [K]\tHo [J/mol]\tSo [J/mol K]\ta\tb\tc\td\te\tf\t"
    "Tc [K]\tPc [bar]\tw\tMol-Definition\tDescr.\tRef.\tTime\tComment\r\n";

// One dataset line: index, formula, phase, range and a mol definition; numbers 5-16 empty.
std::string Row(int n, const std::string& formula, const std::string& phase, const std::string& t_min,
                const std::string& t_max, const std::string& mol_def = "H2O1") {
  // The 13 tabs after t_max leave fields 5 to 16 empty and put the mol definition in field 17. The
  // tab before the line end gives the empty comment in field 21, which makes the line complete.
  return std::to_string(n) + "\t" + formula + "\t" + phase + "\t" + t_min + "\t" + t_max +
         "\t\t\t\t\t\t\t\t\t\t\t\t\t" + mol_def + "\tdescription\t[1]\t2024.03.07  09:05:00\t\r\n";
}

class DatabaseTest : public ::testing::Test {
 protected:
  // The log outlives each test, so entries left by an earlier one would spoil the counts below.
  void SetUp() override { AplMsg().Clear(); }
  KelmorDatabase db;
};

// The count of 4 is the header plus three lines, as the empty one gets no row. Fields are trimmed,
// "298,15" reads as 298.15, and text that is no number, such as "abc", reads as 0.
TEST_F(DatabaseTest, SplitsLinesAndFieldsByTheFileRules) {
  std::string text = std::string(kHeader) +
                     "\r\n"  // empty lines do not count
                     "7\t H2O \t(g)\t298,15\t.5\t5.\tabc\r\n"
                     "no tab at all\n"
                     "3\tA\t\tx\t";  // last line without LF, ends in a TAB
  EXPECT_EQ(db.ReadDatabaseText(text), 4);
  EXPECT_EQ(db.DatabaseState.Status, 1);
  EXPECT_EQ(db.DatasetCount(), 4);
  const auto& c = db.DatabaseColumns;
  EXPECT_EQ(c[0][1], "1");  // the file's own number is ignored
  EXPECT_EQ(c[dfSubstance][1], "H2O");
  EXPECT_DOUBLE_EQ(db.DatabaseNumbers[dfTMin][1], 298.15);
  EXPECT_DOUBLE_EQ(db.DatabaseNumbers[dfTMax][1], 0.5);
  EXPECT_DOUBLE_EQ(db.DatabaseNumbers[dfTRef][1], 5);
  EXPECT_DOUBLE_EQ(db.DatabaseNumbers[dfHRef][1], 0);
  EXPECT_EQ(c[dfMolDef][1], "");  // missing fields are empty
  EXPECT_EQ(c[dfSubstance][2], "no tab at all");
  EXPECT_EQ(c[dfSubstance][3], "A");
  EXPECT_EQ(c[dfPhase][3], "");
  EXPECT_EQ(c[dfTMin][3], "x");
  EXPECT_EQ(c[dfTMax][3], "");
  EXPECT_EQ(c[dfTime][0], "Time");
  // Only the last line, cut short, is worth a word; the short lines before it are read.
  ASSERT_EQ(AplMsg().Entries().size(), 1u);
  EXPECT_NE(AplMsg().Entries()[0].Event.find("line 5:"), std::string::npos);
}

// A file cut in the middle of a line reads as far as it goes, and the user learns which
// line was cut.
TEST_F(DatabaseTest, LastLineCutShortIsReportedWithItsNumberAndText) {
  // A last line is reported if its line end is missing, even with all 22 fields there, or if it
  // has too few fields, even with a line end. It still counts as a dataset in both cases. Dropping
  // 2 characters removes just CR LF; dropping 40 ends the text right after the mol definition.
  const std::string full =
      std::string(kHeader) + Row(1, "H2", "(g)", "298.15", "1000") + Row(2, "O2", "(g)", "298.15", "1000");
  struct Case {
    const char* name;
    std::string text;
    int count;
    int line;           // reported line; 0 for no message
    std::string shown;  // the start of its text in the message
  } cases[] = {
      {"whole file", full, 3, 0, ""},
      {"empty lines after the last", full + "\r\n\r\n", 3, 0, ""},
      {"without the last line end", full.substr(0, full.size() - 2), 3, 3, "2\tO2\t(g)"},
      {"cut inside a field", full.substr(0, full.size() - 40), 3, 3, "2\tO2\t(g)"},
      {"fewer fields but a line end", std::string(kHeader) + "1\tH2\t(g)\t298\r\n", 2, 2,
       "1\tH2\t(g)\t298"},
      {"header alone and cut", std::string(kHeader).substr(0, 20), 1, 1, "n\tSubst"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // One database and one log serve all cases, so the log is emptied before each reading.
    AplMsg().Clear();
    EXPECT_EQ(db.ReadDatabaseText(c.text), c.count);
    if (c.line == 0) {
      EXPECT_TRUE(AplMsg().Entries().empty());
      continue;
    }
    ASSERT_EQ(AplMsg().Entries().size(), 1u);
    EXPECT_EQ(AplMsg().Entries()[0].Id, "E:526");
    const std::string& event = AplMsg().Entries()[0].Event;
    EXPECT_NE(event.find("line " + std::to_string(c.line) + ":"), std::string::npos) << event;
    EXPECT_NE(event.find("cut short: " + c.shown), std::string::npos) << event;
  }
}

TEST_F(DatabaseTest, LastLineWithoutLineFeedIsADataset) {
  std::string text = std::string(kHeader) + Row(1, "H2", "(g)", "298.15", "1000");
  text.erase(text.size() - 2);  // drop the final CR LF
  EXPECT_EQ(db.ReadDatabaseText(text), 2);
  // FindDataset looks through collected candidates, so this call has to come first.
  db.CollectDatasets("H2", "(g)");
  EXPECT_EQ(db.FindDataset("H2", "(g)", 500), 1);
}

TEST_F(DatabaseTest, LineWithTooManyFieldsIsReportedAndKeepsItsFirstFields) {
  std::string line = "1";
  // Together with the leading "1" this makes 25 fields, three more than the header has.
  for (int k = 1; k <= 24; ++k) line += "\tf" + std::to_string(k);
  EXPECT_EQ(db.ReadDatabaseText(std::string(kHeader) + line + "\r\n"), 2);
  ASSERT_EQ(AplMsg().Entries().size(), 1u);
  EXPECT_EQ(AplMsg().Entries()[0].Id, "E:526");
  EXPECT_EQ(AplMsg().Entries()[0].Event, "Dataset 3: (1) is possibly irregular  (KelmorDatabase)");
  EXPECT_EQ(db.DatabaseColumns[21][1], "f21");
  EXPECT_EQ(db.DatabaseColumns[22][1], "f22");
}

// An empty text is read successfully, with status 1 and no rows. The header row can be collected
// when its own column titles are asked for, but FindDataset passes over row 0.
TEST_F(DatabaseTest, EmptyAndHeaderOnlyFilesFindNothing) {
  EXPECT_EQ(db.ReadDatabaseText(""), 0);
  EXPECT_EQ(db.DatabaseState.Status, 1);
  db.CollectDatasets("Substance", "Phase");
  EXPECT_EQ(db.FindDataset("Substance", "Phase", 0), -1);
  EXPECT_EQ(db.ReadDatabaseText(kHeader), 1);
  EXPECT_EQ(db.CollectDatasets("Substance", "Phase"), 1);
  EXPECT_EQ(db.FindDataset("Substance", "Phase", 0), -1);  // the header is never found
}

TEST_F(DatabaseTest, ReadsLatin1AndUtf8Alike) {
  // The literal is split before "C" because C is a hex digit and would otherwise be taken into the
  // escape. The single byte B0 is the degree sign in Latin-1; it is stored as the UTF-8 pair C2
  // B0.
  const std::string latin1 = std::string(kHeader) + "1\tX\t(s)\t1\t2\t\t\t\t\t\t\t\t\t\t\t\t\tX1\t\xB0" "C\r\n";
  const std::string utf8 = std::string(kHeader) + "1\tX\t(s)\t1\t2\t\t\t\t\t\t\t\t\t\t\t\t\tX1\t\xC2\xB0" "C\n";
  db.ReadDatabaseText(latin1);
  EXPECT_EQ(db.DatabaseColumns[dfDescr][1], "\xC2\xB0" "C");
  db.ReadDatabaseText(utf8);
  EXPECT_EQ(db.DatabaseColumns[dfDescr][1], "\xC2\xB0" "C");
}

// A missing file gives -1 and one that exists but cannot be read gives -2. After a failure there
// are no datasets, and a search simply finds nothing.
TEST_F(DatabaseTest, MissingAndUnreadableFiles) {
  EXPECT_EQ(db.ReadDatabase("/nonexistent/folder/x.tdb"), -1);
  EXPECT_EQ(db.DatabaseState.Status, -1);
  EXPECT_EQ(db.FindDataset("H2O", "(g)", 300), -1);
  // A folder exists but cannot be read as a file.
  EXPECT_EQ(db.ReadDatabase(std::filesystem::temp_directory_path().string()), -2);
  EXPECT_EQ(db.DatasetCount(), 0);
}

// The two liquid ranges meet at 373.15 K, while those of X leave a gap from 400 to 420 K. The
// tests use both to see how bounds and gaps are decided.
class WaterDatabase : public DatabaseTest {
 protected:
  void SetUp() override {
    DatabaseTest::SetUp();
    db.ReadDatabaseText(std::string(kHeader) + Row(1, "H2O", "(g)", "298.15", "1000") +
                        Row(2, "H2O", "(l)", "273.15", "373.15") +
                        Row(3, "H2O", "(l)", "373.15", "647") +
                        Row(4, "X", "(s)", "300", "400", "X1") +
                        Row(5, "X", "(s)", "420", "500", "X1"));
  }
};

// Both bounds belong to a range, so 373.15 fits rows 2 and 3 and the first wins. Outside all
// ranges the nearest is taken and RangeFlag tells the side: 700 lies above 647 and gives 1, 200
// lies below 273.15 and gives -1.
TEST_F(WaterDatabase, ChoosesTheRangeThatHoldsTOrTheNearest) {
  const struct {
    double t;
    int index;
    int range_flag;
  } cases[] = {{373.15, 2, 0}, {500, 3, 0}, {700, 3, 1}, {200, 2, -1}, {273.15, 2, 0}};
  EXPECT_EQ(db.CollectDatasets("H2O", "(l)"), 2);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.t);
    EXPECT_EQ(db.FindDataset("H2O", "(l)", c.t), c.index);
    EXPECT_EQ(db.CurrentDataset.RangeFlag, c.range_flag);
    EXPECT_EQ(db.CurrentDataset.Formula, "H2O");
    EXPECT_EQ(db.CurrentDataset.Phase, "(l)");
  }
  // The last case loaded row 2, so this line depends on the order of the cases.
  EXPECT_DOUBLE_EQ(db.CurrentDataset.TMin, 273.15);
}

TEST_F(WaterDatabase, EquallyNearCandidatesGoToTheOneCollectedFirst) {
  db.CollectDatasets("X", "(s)");
  // 410 is 10 K away from both 400, the end of row 4, and 420, the start of row 5.
  EXPECT_EQ(db.FindDataset("X", "(s)", 410), 4);
}

TEST_F(WaterDatabase, SearchSeesOnlyCollectedCandidates) {
  EXPECT_EQ(db.FindDataset("H2O", "(g)", 500), -1);
  // A marker: a search that fails must leave the current dataset as it was.
  db.CurrentDataset.Formula = "untouched";
  EXPECT_EQ(db.CollectDatasets("H2O", "(l)"), 2);
  EXPECT_EQ(db.FindDataset("H2O", "(g)", 500), -1);
  EXPECT_EQ(db.CurrentDataset.Formula, "untouched");
  // "(u)" collects every phase; the search still takes the exact phase only.
  EXPECT_EQ(db.CollectDatasets("H2O", "(u)"), 3);
  EXPECT_EQ(db.FindDataset("H2O", "(g)", 500), 1);
  EXPECT_EQ(db.FindDataset("H2O", "(s)", 500), -1);
  EXPECT_EQ(db.FindDataset("h2o", "(g)", 500), -1);  // case-sensitive
}

// Each collection replaces the candidates of the one before, so a hundred repeats still leave rows
// 1, 2 and 3.
TEST_F(WaterDatabase, RepeatedCollectionKeepsEachCandidateOnce) {
  for (int k = 0; k < 100; ++k) EXPECT_EQ(db.CollectDatasets("H2O", "(*)"), 3);
  EXPECT_EQ(db.DatasetCandidates, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(db.CollectDatasets("Y", "(*)"), 0);
  db.ReadDatabaseText(kHeader);
  EXPECT_TRUE(db.DatasetCandidates.empty());
}

// An index outside the rows gives -1, and so does a row whose phase differs from the one asked
// for: row 1 is the gas. On success the index comes back and CurrentDataset is filled.
TEST_F(WaterDatabase, LoadDatasetChecksFormulaPhaseAndIndex) {
  EXPECT_EQ(db.LoadDataset(9, false, "H2O", "(g)", 300), -1);
  EXPECT_EQ(db.LoadDataset(-1, false, "H2O", "(g)", 300), -1);
  EXPECT_EQ(db.LoadDataset(1, false, "H2O", "(l)", 300), -1);
  EXPECT_EQ(db.LoadDataset(1, false, "H2O", "(g)", 300), 1);
  EXPECT_EQ(db.CurrentDataset.MolDef, "H2O1");
  EXPECT_EQ(db.CurrentDataset.Ref, "[1]");
}

TEST_F(WaterDatabase, FirstDatasetAndMolDef) {
  EXPECT_EQ(db.FirstDataset("H2O", "(l)"), 2);
  EXPECT_EQ(db.FirstDataset("H2O", "(*)"), 1);
  // Here "(u)" is matched literally, unlike in CollectDatasets, where it takes in all phases;
  // "(*)" is the wildcard in both.
  EXPECT_EQ(db.FirstDataset("H2O", "(u)"), -1);
  EXPECT_EQ(db.MolDefOf("X", "(s)"), "X1");
  EXPECT_EQ(db.MolDefOf("X", "(g)"), "");
}

// After trimming, each digit, dot or sign turns into one blank, so "Fe0.947O1" has five blanks
// after Fe. A one-letter symbol thus ends in a blank, which lets "C " be told from "Ca".
TEST(MolDefSymbols, BlanksCountsAndSigns) {
  const std::pair<std::string, std::string> cases[] = {
      {"H2O1", "H O "}, {"Na1E-1", "Na E  "}, {" Ca1C1O3 ", "Ca C O "},
      {"Fe0.947O1", "Fe     O "}, {"E1", "E "}, {"", ""},
  };
  for (const auto& [mol_def, symbols] : cases) EXPECT_EQ(MolDefSymbols(mol_def), symbols) << mol_def;
}

// A comma becomes the decimal mark and is no thousands separator, so "1,234.5" has two marks, is
// no number and gives 0.
TEST(FieldToFloat, AcceptsCommasAndBareDots) {
  const std::pair<std::string, double> cases[] = {
      {"1,5", 1.5}, {".5", 0.5}, {"5.", 5}, {"abc", 0}, {"", 0}, {"-2,5E3", -2500}, {"1,234.5", 0},
  };
  for (const auto& [text, value] : cases) EXPECT_DOUBLE_EQ(FieldToFloat(text), value) << text;
  double w = 1;
  EXPECT_TRUE(TryFieldToFloat("0,344", w));
  EXPECT_DOUBLE_EQ(w, 0.344);
  EXPECT_FALSE(TryFieldToFloat("", w));
  // Failure overwrites the earlier 0.344 with 0 instead of keeping it.
  EXPECT_DOUBLE_EQ(w, 0);
}

// A dataset passes when all its elements are among the selected ones, its phase matches, and it
// contains the element named last, if one is named. NaOH fails until sodium is selected.
TEST_F(DatabaseTest, FilterByPhaseElementsAndSelection) {
  db.ReadDatabaseText(std::string(kHeader) + Row(1, "H2O", "(g)", "1", "2", "H2O1") +
                      Row(2, "H2O2", "(l)", "1", "2", "H2O2") +
                      Row(3, "NaOH", "(s)", "1", "2", "Na1O1H1") +
                      Row(4, "CH3COOH", "(l)", "1", "2", "C1H3C1O2H1"));
  std::vector<std::string> selected = {"H ", "O "};
  // The database holds a pointer to the list, so the later push_back calls take effect without
  // setting it again, and the list must outlive its use here.
  db.SelectedElements = &selected;
  EXPECT_TRUE(db.DatasetPassesFilter(1, "*", ""));
  EXPECT_TRUE(db.DatasetPassesFilter(2, "*", ""));
  EXPECT_FALSE(db.DatasetPassesFilter(3, "*", ""));
  EXPECT_TRUE(db.DatasetPassesFilter(1, "g", ""));
  EXPECT_FALSE(db.DatasetPassesFilter(2, "g", ""));
  EXPECT_TRUE(db.DatasetPassesFilter(1, "*", "O "));
  EXPECT_FALSE(db.DatasetPassesFilter(1, "*", "Na"));
  selected.push_back("Na ");
  EXPECT_TRUE(db.DatasetPassesFilter(3, "s", "Na"));
  EXPECT_FALSE(db.DatasetPassesFilter(4, "*", ""));
  selected.push_back("C ");
  EXPECT_TRUE(db.DatasetPassesFilter(4, "*", ""));  // an element named twice
}

TEST(ExampleDatabase, LoadsCleanlyAndFindsSteamInTheFirstRangeHoldingT) {
  AplMsg().Clear();
  KelmorDatabase db;
  int count = db.ReadDatabase(std::string(KELMOR_SOURCE_DIR) + "/data/Kelmor.tdb");
  EXPECT_GT(count, 500);
  EXPECT_TRUE(AplMsg().Entries().empty());
  EXPECT_EQ(db.CollectDatasets("H2O", "(*)"), 7);
  // 1000 K is the bound of two ranges; bounds belong to a range and the first one wins.
  int index = db.FindDataset("H2O", "(g)", 1000);
  ASSERT_GT(index, 0);
  EXPECT_EQ(db.CurrentDataset.RangeFlag, 0);
  EXPECT_DOUBLE_EQ(db.CurrentDataset.TMin, 298.15);
  EXPECT_DOUBLE_EQ(db.CurrentDataset.TMax, 1000);
  EXPECT_EQ(db.CurrentDataset.MolDef, "H2O1");
  // The range that starts at 1000 K stands in the row right after the one that ends there.
  EXPECT_EQ(db.FindDataset("H2O", "(g)", 1500), index + 1);
  EXPECT_DOUBLE_EQ(db.CurrentDataset.TMin, 1000);
}

}  // namespace
}  // namespace kelmor
