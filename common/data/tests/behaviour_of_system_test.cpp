/*
 * Checks how the program finds, loads, reloads and replaces its database, and what it takes from
 * the reference and system files, using small files in a temporary program folder. A typical test
 * writes its files first, calls TDynOprt().Startup() or a narrower call, and then reads the
 * outcome from Database(), Periodica(), AplStgs() and the message log. These objects outlive a
 * test, so the fixture's ProgramFolder resets them before and after each one. Dataset numbers
 * start at 1 because entry 0 is the header line, which DatasetCount includes: the four datasets of
 * kSmall give 5.
 */
#include "common/data/behaviour_of_system.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "common/data/element_table.h"
#include "common/data/file_backup.h"
#include "common/data/message_log.h"
#include "common/data/settings_file.h"
#include "common/data/state_functions.h"
#include "common/data/testing/program_folder.h"
#include "common/data/text_tools.h"

namespace kelmor {
namespace {

namespace fs = std::filesystem;
using Strings = std::vector<std::string>;

// 22 column names separated by TAB. The lines DatabaseText writes must have the same 22 fields in
// the same order, so a column added here needs a field there too.
const char kHeader[] =
    "n\tSubstance\tPhase\tT[K]>\tT[K]<\tTo [K]\tHo [J/mol]\tSo [J/mol K]\ta\tb\tc\td\te\tf\t"
    "Tc [K]\tPc [bar]\tw\tMol-Definition\tDescr.\tRef.\tTime\tComment";

// The fields in which the test datasets differ, kept as text so that a case can also leave one
// empty; DatabaseText fills the other columns with constants.
struct Dataset {
  std::string formula, phase, t_min, t_max, critical, mol_def, ref;
};

// A database file's text: the header and one line per dataset; Critical holds the
// three TAB-joined fields Tc, Pc and w.
std::string DatabaseText(const std::vector<Dataset>& datasets) {
  std::string text = std::string(kHeader) + "\r\n";
  int n = 1;
  for (const Dataset& d : datasets) {
    // From To to f the values are fixed: 298.15, 0, 130, then a = 29 and five zeros. With the
    // three fields inside Critical the line comes to 22, the last one (Comment) being empty, hence
    // the TAB just before CR LF.
    text += std::to_string(n++) + "\t" + d.formula + "\t" + d.phase + "\t" + d.t_min + "\t" +
            d.t_max + "\t298.15\t0\t130\t29\t0\t0\t0\t0\t0\t" + d.critical + "\t" + d.mol_def +
            "\tdescription\t" + d.ref + "\t2024.03.07  09:05:00\t\r\n";
  }
  return text;
}

// The tests refer to these by position: 1 and 2 are H2 gas in two ranges that meet at 1000 K, 3 is
// liquid water, 4 is argon. Only the H2 lines have critical data, and the reference fields cover a
// repeated, an unknown and the zero reference, so reordering or editing a line changes
// expectations in several tests.
const std::vector<Dataset> kSmall = {
    {"H2", "(g)", "298.15", "1000", "33.19\t13.13\t-0.216", "H2", "[1][x][1]"},
    {"H2", "(g)", "1000", "3000", "33.19\t13.13\t-0.216", "H2", "[Lit7]"},
    {"H2O", "(l)", "273.15", "373.15", "\t\t", "H2O1", "[0]"},
    {"Ar", "(g)", "298.15", "6000", "\t\t", "Ar1", "[9]"},
};

// GoogleTest builds a new fixture for each test, so folder_ has already made the program folder
// and reset the shared objects when SetUp runs.
class BehaviourTest : public ::testing::Test {
 protected:
  // A fatal failure in SetUp keeps the test body from running, so no test goes on without its
  // temporary folder.
  void SetUp() override { ASSERT_TRUE(folder_.Valid()); }

  std::string Bin() const { return folder_.Bin(); }
  std::string Path(const std::string& relative) const { return folder_.Path(relative); }
  void Write(const std::string& relative, const std::string& bytes) const {
    folder_.Write(relative, bytes);
  }
  static Strings Logged(const std::string& id) { return ProgramFolder::Logged(id); }
  // Goes by the "E:" prefix of the IDs and sees only listed messages, so the answer also depends
  // on the log's Filter; Restart sets it to mlDetail.
  static bool AnyError() {
    for (const auto& e : AplMsg().Entries())
      if (e.Id.starts_with("E:")) return true;
    return false;
  }

  ProgramFolder folder_;
};

TEST_F(BehaviourTest, DefaultDatabaseIsBesideTheProgramWithoutSystemFileAndDataFolder) {
  Write("bin/Kelmor.tdb", DatabaseText(kSmall));
  TDynOprt().Startup();
  EXPECT_EQ(TDynOprt().DatabaseFileName, Bin() + "/Kelmor.tdb");
  // The four datasets and the header line.
  EXPECT_EQ(Database().DatasetCount(), 5);
  EXPECT_TRUE(TDynOprt().Started);
  EXPECT_EQ(TDynOprt().DatabaseAge, FileModificationTime(Bin() + "/Kelmor.tdb"));
  // The name is derived from the database's folder and set even though this test writes no such
  // file.
  EXPECT_EQ(TDynOprt().ReferenceFileName, Bin() + "/Kelmor.ref");
  // The element table is built, with deuterium.
  EXPECT_EQ(Periodica().ElementIndex("D"), kBuiltInElementCount);
  EXPECT_EQ(Periodica().ElementSourceName, "Kelmor.ref");
  EXPECT_FALSE(AnyError());
}

TEST_F(BehaviourTest, DataFolderBesideTheProgramFolderComesFirst) {
  Write("bin/Kelmor.tdb", DatabaseText(kSmall));
  Write("data/Kelmor.tdb", DatabaseText({kSmall[0]}));
  std::string shown;
  TDynOprt().OnDatabaseShown = [&shown](const std::string& file) { shown = file; };
  TDynOprt().Startup();
  EXPECT_EQ(TDynOprt().DatabaseFileName, Path("data/Kelmor.tdb"));
  EXPECT_EQ(shown, Path("data/Kelmor.tdb"));
  // The file in bin/ would give 5 and the one in data/ gives 2, so the count confirms which of
  // them was read, not just which name was stored.
  EXPECT_EQ(Database().DatasetCount(), 2);
}

// Runs one start per system file and compares the database chosen, the complaint and the help
// path.
TEST_F(BehaviourTest, SystemSettingsSectionGeneral) {
  Write("bin/Kelmor.tdb", DatabaseText(kSmall));
  Write("other/Mine.tdb", DatabaseText({kSmall[3]}));
  Write("bin/help/Index.html", "<html/>");
  struct Case {
    std::string general;   // body of [General]
    std::string database;  // expected database file
    std::string error180;  // expected message 180, or empty
    std::string help;      // expected HelpIndexPath
  };
  const std::string fallback = Bin() + "/Kelmor.tdb";
  // Relative paths count from the program's folder, with either slash. An empty Database gives way
  // to ActDataBase, but one that names a missing file does not: message 180 is logged and the
  // default database is used. A web address for the help is kept in lower case without looking for
  // a file, while a missing help file leaves the path empty.
  const std::vector<Case> cases = {
      {"Database=..\\other\\Mine.tdb", Path("other/Mine.tdb"), "", ""},
      {"Database=" + Path("other/Mine.tdb"), Path("other/Mine.tdb"), "", ""},
      {"Database=\r\n  ActDataBase=../other/Mine.tdb", Path("other/Mine.tdb"), "", ""},
      {"Database=nowhere/x.tdb\r\n  ActDataBase=../other/Mine.tdb", fallback,
       Bin() + "/nowhere/x.tdb :Database does not exists, given in \"Kelmor.sys\"", ""},
      {"HelpIndex=HTTP://Example.ORG/Kelmor/Index.HTML", fallback, "",
       "http://example.org/kelmor/index.html"},
      {"HelpIndex=https://example.org/help", fallback, "", "https://example.org/help"},
      {"HelpIndex=help/Index.html", fallback, "", Bin() + "/help/Index.html"},
      {"HelpIndex=help/missing.html", fallback, "", ""},
      {"HTHelpIndex=help/Index.html", fallback, "", Bin() + "/help/Index.html"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.general);
    // Each case needs a fresh start, because a second Startup keeps the database already loaded
    // and the log would still hold the previous case's message 180.
    folder_.Restart();
    Write("bin/Kelmor.sys", CrLfText({"[General]", "  " + c.general}));
    TDynOprt().Startup();
    EXPECT_EQ(TDynOprt().DatabaseFileName, c.database);
    EXPECT_EQ(Logged("E:180"), c.error180.empty() ? Strings{} : Strings{c.error180});
    EXPECT_EQ(AplStgs().HelpIndexPath, c.help);
    // Mine.tdb holds one dataset, so 2 means it was really loaded and 5 means the fallback was.
    EXPECT_EQ(Database().DatasetCount(), c.database == fallback ? 5 : 2);
  }

  Write("bin/Kelmor.sys", CrLfText({"[General]", "  PrjDir=../projects/"}));
  TDynOprt().Shutdown();
  TDynOprt().Startup();
  // "../projects/" is resolved from bin/ and keeps its closing slash. The folder is not created
  // here, so the setting is taken without it.
  EXPECT_EQ(ProjectFolder, Path("projects/"));
}

TEST_F(BehaviourTest, AdministrationStartsWithoutTheDatabaseButWithItsReferences) {
  Write("bin/Kelmor.tdb", DatabaseText(kSmall));
  Write("bin/Kelmor.ref", CrLfText({"[Reference]", "  Lit7: Some Book, 1999; page 3", "[Elements]",
                                    "  Xy = Xylium; n:120; m:300.5;"}));
  // Must be set before Startup, which would otherwise load the database found in bin/.
  TDynOprt().LoadOnStartup = false;
  TDynOprt().Startup();
  EXPECT_TRUE(TDynOprt().Started);
  EXPECT_EQ(Database().DatasetCount(), 0);
  // An age of 0 stands for no database loaded.
  EXPECT_EQ(TDynOprt().DatabaseAge, 0);
  TDynOprt().LoadReferences();
  // The built-in zero reference comes first, and "; page 3" is gone because a reference text ends
  // at its semicolon.
  EXPECT_EQ(TDynOprt().References,
            (Strings{std::string(kReferenceZero), "[Lit7]: Some Book, 1999"}));
  EXPECT_GT(Periodica().ElementIndex("Xy"), 0);
}

TEST_F(BehaviourTest, ReferenceLinesAndReferenceTexts) {
  Write("bin/Kelmor.tdb", DatabaseText(kSmall));
  Write("bin/Kelmor.ref",
        CrLfText({"[Reference]", "  Lit7: Some Book, 1999; page 3", "  1: First Paper, 2001;",
                  "no colon here", "  Lit8 :   Trimmed text   ", "[Other]",
                  "  Lit9: not a reference"}));
  TDynOprt().Startup();
  // A text ended by a semicolon keeps the blank after its colon ("[Lit7]: Some"), one without a
  // semicolon is trimmed ("[Lit8]:Trimmed"). The line without a colon and the line of another
  // section add nothing.
  EXPECT_EQ(TDynOprt().References, (Strings{std::string(kReferenceZero), "[Lit7]: Some Book, 1999",
                                            "[1]: First Paper, 2001", "[Lit8]:Trimmed text"}));
  struct Case {
    int index;
    std::string text;
  };
  // Each reference found adds its text and "; ". In '[1][x][1]' the unknown x is passed over and 1
  // is given twice. Indices outside the datasets, the header's 0 included, give empty text.
  const std::vector<Case> cases = {
      {1, "[1]: First Paper, 2001; [1]: First Paper, 2001; "},  // '[1][x][1]'
      {2, "[Lit7]: Some Book, 1999; "},
      {3, std::string(kReferenceZero) + "; "},
      {4, ""},  // '[9]' has no reference line
      {0, ""},  // the header line
      {5, ""},
      {-1, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TDynOprt().ReferenceText(c.index), c.text) << c.index;
    // The last text follows each query, empty results too, so it does not keep the text of an
    // earlier dataset.
    EXPECT_EQ(TDynOprt().LastReferenceText, c.text) << c.index;
  }
}

TEST_F(BehaviourTest, UserGasConstantFromTheReferenceFile) {
  Write("bin/Kelmor.tdb", DatabaseText(kSmall));
  double before = 0;
  // Taken before Startup, while the default gas constant still applies, as the base for the ratio
  // checked below.
  ASSERT_TRUE(Periodica().AmountToMol("1 m3", "", before, 300, 1));

  Write("bin/Kelmor.ref", CrLfText({"[Constants]", "  R=8.3145"}));
  TDynOprt().Startup();
  EXPECT_EQ(Logged("I:126"), Strings{"user defined  R=8.3145"});
  EXPECT_DOUBLE_EQ(Periodica().AmountGasConstant(), 8.3145);
  EXPECT_DOUBLE_EQ(Database().DatabaseGasConstant, 8.3145);
  double after = 0;
  ASSERT_TRUE(Periodica().AmountToMol("1 m3", "", after, 300, 1));
  EXPECT_DOUBLE_EQ(after, before * kDefaultGasConstant / 8.3145);
  // n = pV/(RT) for 1 m3 at 1 bar (100000 Pa) and 300 K: 100000 / 2494.35, about 40.09 mol.
  EXPECT_DOUBLE_EQ(after, 100000.0 / (8.3145 * 300));

  // Values that are refused with message 128, the neighbours 8.314 and 8.315 of the accepted
  // 8.3145 among them.
  for (const std::string value : {"8.314", "8.315", "8,3145x", ""}) {
    SCOPED_TRACE(value);
    TDynOprt().Shutdown();
    // Without this the note 126 of the accepted value could still be listed and the check for its
    // absence would fail.
    AplMsg().Clear();
    Write("bin/Kelmor.ref", CrLfText({"[Constants]", "  R=" + value}));
    TDynOprt().Startup();
    EXPECT_EQ(Logged("E:128"), Strings{"R=" + value + " my be incorrect"});
    EXPECT_TRUE(Logged("I:126").empty());
    // A refused value means the default constant, not the 8.3145 in force before.
    EXPECT_DOUBLE_EQ(Periodica().AmountGasConstant(), kDefaultGasConstant);
    EXPECT_DOUBLE_EQ(Database().DatabaseGasConstant, kDefaultGasConstant);
  }
}

TEST_F(BehaviourTest, WithoutReferenceFileElementsAndConstantsComeFromTheSystemFile) {
  Write("bin/Kelmor.tdb", DatabaseText(kSmall));
  Write("bin/Kelmor.sys",
        CrLfText({"[General]", "  Database=Kelmor.tdb", "[Elements]",
                  "  Xy = Xylium; n:120; m:300.5;", "  bad line", "[Constants]", "  R=8.3145"}));
  TDynOprt().Startup();
  const int xy = Periodica().ElementIndex("Xy");
  ASSERT_GT(xy, 0);
  EXPECT_DOUBLE_EQ(Periodica().ElementWeight(xy), 300.5);
  EXPECT_EQ(Logged("I:211"), Strings{"New element Xy: Xylium is given in Kelmor.ref"});
  // "bad line" costs one message and does not stop the reading: the constant in the section after
  // it is still taken.
  EXPECT_EQ(Logged("E:214").size(), 1u);
  EXPECT_DOUBLE_EQ(Database().DatabaseGasConstant, 8.3145);
  EXPECT_EQ(TDynOprt().References, Strings{std::string(kReferenceZero)});

  // A reference file, even one without those sections, stands alone.
  TDynOprt().Shutdown();
  // This file has neither elements nor constants, and the system file still gives both. They must
  // not be merged in: Xy disappears and the gas constant is the default again.
  Write("bin/Kelmor.ref", CrLfText({"[Reference]", "  A: B"}));
  TDynOprt().Startup();
  EXPECT_LT(Periodica().ElementIndex("Xy"), 0);
  EXPECT_DOUBLE_EQ(Database().DatabaseGasConstant, kDefaultGasConstant);
}

TEST_F(BehaviourTest, ChangedDatabaseFileIsReloadedBeforeItsNextUse) {
  const std::string file = Bin() + "/Kelmor.tdb";
  Write("bin/Kelmor.tdb", DatabaseText(kSmall));
  TDynOprt().Startup();
  ASSERT_EQ(Database().DatasetCount(), 5);
  // Kept to make sure below that the rewritten file really has another time; with equal times the
  // reload would not be put to the test.
  const int64_t loaded = TDynOprt().DatabaseAge;

  // Unchanged: no reload (a change made in memory stays).
  Database().DatabaseColumns[dfDescr][1] = "in memory";
  // False means the database file is in place, whether or not it had to be read again; true is the
  // answer when the file has gone. The text put in memory serves as a marker that a reload would
  // overwrite.
  EXPECT_FALSE(TDynOprt().CheckDatabase());
  EXPECT_EQ(Database().DatabaseColumns[dfDescr][1], "in memory");

  // Replaced on disk within the same clock tick, so the time is set explicitly.
  Write("bin/Kelmor.tdb", DatabaseText({kSmall[3], kSmall[2]}));
  fs::last_write_time(file, fs::file_time_type::clock::now() + std::chrono::seconds(10));
  ASSERT_NE(FileModificationTime(file), loaded);
  EXPECT_FALSE(TDynOprt().CheckDatabase());
  // Two datasets and the header, with argon now first: the new content replaced the old rather
  // than being added to it.
  EXPECT_EQ(Database().DatasetCount(), 3);
  EXPECT_EQ(Database().DatabaseColumns[dfSubstance][1], "Ar");
  EXPECT_EQ(TDynOprt().DatabaseAge, FileModificationTime(file));

  // Deleted: the database in memory stays, and the check says so.
  fs::remove(file);
  AplMsg().Clear();
  EXPECT_TRUE(TDynOprt().CheckDatabase());
  EXPECT_EQ(Database().DatasetCount(), 3);
  EXPECT_EQ(Logged("I:437"), Strings{file + " is using as database "});
}

// A file put in place with its modification time kept (a copy that keeps times, a
// restore from a backup) is another database all the same: rewritten with another size,
// or of the same size written to another file and moved over the old one.
TEST_F(BehaviourTest, ADatabaseReplacedWithItsTimeKeptIsReloaded) {
  const std::string file = Bin() + "/Kelmor.tdb";
  struct Case {
    const char* how;
    std::vector<Dataset> datasets;
    bool moved_over;
    const char* first;  // the substance of the first dataset afterwards
  };
  for (const Case& c : {Case{"rewritten, other size", {kSmall[0]}, false, "H2"},
                        Case{"moved over, same size", {kSmall[3], kSmall[2]}, true, "Ar"}}) {
    SCOPED_TRACE(c.how);
    // Both cases start from water, then argon, so the first substance afterwards tells whether the
    // new file was read.
    Write("bin/Kelmor.tdb", DatabaseText({kSmall[2], kSmall[3]}));
    // Loads the starting file explicitly, so that the second case does not begin with what the
    // first one left in memory.
    TDynOprt().SetDatabase(file);
    ASSERT_EQ(Database().DatasetCount(), 3);
    const auto time = fs::last_write_time(file);
    const std::string text = DatabaseText(c.datasets);
    if (c.moved_over) {
      Write("bin/new.tdb", text);
      fs::last_write_time(Bin() + "/new.tdb", time);
      // The rename keeps the time set on new.tdb but puts another file under the old name, which
      // is the one difference left to notice.
      fs::rename(Bin() + "/new.tdb", file);
      // The same two datasets in the other order have the same length, so neither time nor size
      // can give the change away here.
      ASSERT_EQ(fs::file_size(file), DatabaseText({kSmall[2], kSmall[3]}).size());
    } else {
      Write("bin/Kelmor.tdb", text);
      fs::last_write_time(file, time);
    }
    // Guards the premise of both cases: with a changed time an ordinary reload would pass the
    // test.
    ASSERT_EQ(fs::last_write_time(file), time);
    TDynOprt().CheckDatabase();
    EXPECT_EQ(Database().DatasetCount(), static_cast<int>(c.datasets.size()) + 1);
    EXPECT_EQ(Database().DatabaseColumns[dfSubstance][1], c.first);
  }
}

TEST_F(BehaviourTest, SetAndChooseDatabaseReportEveryOutcome) {
  Write("bin/Kelmor.tdb", DatabaseText(kSmall));
  TDynOprt().Startup();
  Write("empty.tdb", "");
  Write("header.tdb", std::string(kHeader) + "\r\n");
  AplMsg().Clear();
  const std::string empty = Path("empty.tdb"), header = Path("header.tdb");
  // A file that exists is accepted and its modification time returned even when it holds no
  // dataset; the lack is reported as message 240, worded differently for an empty file and for a
  // header alone.
  EXPECT_EQ(TDynOprt().SetDatabase(empty), FileModificationTime(empty));
  EXPECT_EQ(TDynOprt().SetDatabase(header), FileModificationTime(header));
  EXPECT_EQ(Logged("E:240"), (Strings{"No dataset in database " + empty,
                                      "Irregular database or no dataset in database " + header}));
  EXPECT_EQ(TDynOprt().DatabaseFileName, header);

  AplMsg().Clear();
  const std::string missing = Path("missing.tdb");
  // 0 means nothing was set: the previous database, here the one with only a header, stays in use
  // and is named in the log.
  EXPECT_EQ(TDynOprt().SetDatabase(missing), 0);
  EXPECT_EQ(TDynOprt().DatabaseFileName, header);
  EXPECT_EQ(Logged("I:437"), Strings{header + " is using as database "});

  // An empty name returns 0, a name that cannot be opened returns -1 and an error is logged.
  EXPECT_EQ(TDynOprt().ChooseDatabase(""), 0);
  EXPECT_EQ(TDynOprt().ChooseDatabase(missing), -1);
  EXPECT_EQ(Logged("E:189"), Strings{"Open Datasource " + missing + " does not exist"});
  const std::string chosen = Bin() + "/Kelmor.tdb";
  EXPECT_EQ(TDynOprt().ChooseDatabase(chosen), FileModificationTime(chosen));
  EXPECT_EQ(Logged("I:194"), Strings{"Curent Database: " + chosen});
  // back() is the newest note, as the log is listed in time order here; message 437 also serves
  // for "is using as database".
  EXPECT_EQ(Logged("I:437").back(), "Setting database :" + chosen);
  EXPECT_EQ(Database().DatasetCount(), 5);
  // The reference file stays the one of the database in use at the first load.
  EXPECT_EQ(TDynOprt().ReferenceFileName, Bin() + "/Kelmor.ref");

  // A folder is no database: the one in use stays, as for a missing file.
  AplMsg().Clear();
  EXPECT_EQ(TDynOprt().SetDatabase(Bin()), 0);
  EXPECT_EQ(TDynOprt().ChooseDatabase(Bin()), -1);
  EXPECT_EQ(TDynOprt().DatabaseFileName, chosen);
  EXPECT_EQ(Database().DatasetCount(), 5);
}

TEST_F(BehaviourTest, SavedReferenceFileIsReadAgain) {
  Write("bin/Kelmor.tdb", DatabaseText(kSmall));
  Write("bin/Kelmor.ref", CrLfText({"[Reference]", "  1: Old"}));
  TDynOprt().Startup();
  // Startup installs this handler; the test calls it directly, in place of saving through the
  // settings.
  ASSERT_TRUE(AplStgs().OnSettingsSaved);
  Write("bin/Kelmor.ref", CrLfText({"[Reference]", "  1: New;", "[Elements]", "  Xy = Xylium;"}));
  // The file is rewritten soon after it was read, so its time is moved on by 10 s to make it
  // differ for certain.
  fs::last_write_time(Bin() + "/Kelmor.ref",
                      fs::file_time_type::clock::now() + std::chrono::seconds(10));

  // Saving another file must not trigger a reading: the old text stays although Kelmor.ref on disk
  // has already changed.
  AplStgs().OnSettingsSaved(Bin() + "/other.ref");
  EXPECT_EQ(TDynOprt().References.back(), "[1]:Old");
  AplStgs().OnSettingsSaved(Bin() + "/KELMOR.REF");  // names compare ignoring case
  EXPECT_EQ(TDynOprt().References.back(), "[1]: New");
  EXPECT_GT(Periodica().ElementIndex("Xy"), 0);
}

TEST_F(BehaviourTest, SecondStartupKeepsTheDatabaseAndUserElements) {
  Write("bin/Kelmor.tdb", DatabaseText(kSmall));
  Write("data/Kelmor.tdb", DatabaseText({kSmall[3]}));
  // Names the database in bin/ on purpose: the one in data/ comes first by default, so a second
  // start that searched again without the setting would show by switching to it.
  Write("bin/Kelmor.sys",
        CrLfText({"[General]", "  Database=Kelmor.tdb", "[Elements]", "  Xy = Xylium;"}));
  TDynOprt().Startup();
  ASSERT_EQ(TDynOprt().DatabaseFileName, Bin() + "/Kelmor.tdb");
  // Cleared to prove that the second Startup installs the handler again.
  AplStgs().OnSettingsSaved = nullptr;
  TDynOprt().Startup();
  EXPECT_TRUE(AplStgs().OnSettingsSaved);
  EXPECT_EQ(TDynOprt().DatabaseFileName, Bin() + "/Kelmor.tdb");
  EXPECT_GT(Periodica().ElementIndex("Xy"), 0);
  EXPECT_FALSE(TDynOprt().CheckDatabase());
  EXPECT_EQ(Database().DatasetCount(), 5);
}

TEST_F(BehaviourTest, DatasetQueries) {
  Write("bin/Kelmor.tdb", DatabaseText(kSmall));
  TDynOprt().Startup();
  BehaviourOfSystem& b = TDynOprt();

  double t_min = 0, t_max = 0;
  // The result is the number of datasets found, and the range spans them: 298.15 to 1000 and 1000
  // to 3000 give 298.15 to 3000. When none is found both limits are set to -1.
  EXPECT_EQ(b.TemperatureRange("H2", "(g)", t_min, t_max), 2);
  EXPECT_EQ(t_min, 298.15);
  EXPECT_EQ(t_max, 3000);
  EXPECT_EQ(b.TemperatureRange("H2", "(l)", t_min, t_max), 0);
  EXPECT_EQ(t_min, -1);
  EXPECT_EQ(t_max, -1);

  struct Case {
    std::string name;
    TDatasetField column;
    std::string text;
  };
  // A well-formed name without a dataset gives " not exist" with its leading blank and logs
  // nothing; a name without a formula gives "Error" and message 519.
  const std::vector<Case> cases = {
      {"H2(g)", dfMolDef, "H2"},
      {"H2O(l)", dfTMax, "373.15"},
      {"H2O(g)", dfMolDef, " not exist"},
      {"Ar", dfMolDef, " not exist"},  // without a phase it is "(u)"
      {"(g)", dfMolDef, "Error"},
      {"  ", dfMolDef, "Error"},
  };
  for (const Case& c : cases) EXPECT_EQ(b.DatasetColumn(c.name, c.column), c.text) << c.name;
  EXPECT_EQ(Logged("E:519"),
            (Strings{"Substance (g) does not exists", "Substance    does not exists"}));

  // Without collected candidates the first search finds nothing; the second collects.
  Database().ClearCandidates();
  // 1500 K lies in the second H2 range, 1000 to 3000 K, hence dataset 2; a phase that has no
  // dataset gives -1.
  EXPECT_EQ(b.FindDatasetAnyPhase("H2", "(g)", 1500), 2);
  EXPECT_EQ(b.FindDatasetAnyPhase("H2", "(l)", 1500), -1);
}

TEST_F(BehaviourTest, NormalAmountUsesTheRealGasFactor) {
  Write("bin/Kelmor.tdb", DatabaseText(kSmall));
  TDynOprt().Startup();
  // Moles in one cubic metre of ideal gas at 273.15 K and 101325 Pa, about 44.6.
  const double ideal = 101325.0 / (kDefaultGasConstant * 273.15);
  EXPECT_NEAR(TDynOprt().NormalAmountToMol("1 Nm3", 4), ideal, 1e-9);  // Ar: no critical data

  TStateFnRec state;
  ASSERT_TRUE(StateFunctions(1, FluidModel, state, 273.15, 1.01325));
  // With Z equal to 1 the real and the ideal result would coincide and the next check would prove
  // nothing.
  ASSERT_NE(state.Z, 1);
  EXPECT_NEAR(TDynOprt().NormalAmountToMol("2 Nm3", 1), 2 * ideal / state.Z, 1e-9);
  FluidModel = fmIdealGas;
  // The same dataset under the ideal model loses the division by Z, so the factor follows the
  // model in use and not just the critical data.
  EXPECT_NEAR(TDynOprt().NormalAmountToMol("2 Nm3", 1), 2 * ideal, 1e-9);
  EXPECT_EQ(TDynOprt().NormalAmountToMol("2 kg", 1), 0);  // StableDataset has no mol definition
  // Text that is no amount gives 0 rather than an error.
  EXPECT_EQ(TDynOprt().NormalAmountToMol("x", 1), 0);
}

TEST_F(BehaviourTest, FluidModelChoice) {
  AplMsg().AddMessage(mlError, 1, "earlier");
  TDynOprt().SetFluidModel(fmIdealGas);
  EXPECT_EQ(FluidModel, fmIdealGas);
  EXPECT_EQ(TDynOprt().ModelIndex, 0);
  EXPECT_EQ(AplMsg().Entries().size(), 1u);

  AplMsg().Filter = mlError;  // the notes are listed whatever the filter
  TDynOprt().SetFluidModel(fmSoaveRK);
  EXPECT_EQ(FluidModel, fmSoaveRK);
  EXPECT_EQ(TDynOprt().ModelIndex, 5);
  // Just the two notes: the "earlier" error is no longer listed.
  ASSERT_EQ(AplMsg().Entries().size(), 2u);
  // The first note names the model chosen (index 5), the second the one advised for mixtures
  // (index 3).
  EXPECT_EQ(AplMsg().Entries()[0].Event,
            "The algoritm of [" + std::string(FluidModelText(5)) +
                "] should only be used for equilibrium of pure substances");
  EXPECT_EQ(AplMsg().Entries()[0].Id, "I:267");
  EXPECT_EQ(AplMsg().Entries()[1].Event,
            "The algoritm of [" + std::string(FluidModelText(3)) +
                "] should be used for systems with multiple compounds");
  EXPECT_EQ(AplMsg().Entries()[1].Id, "I:269");

  // 7 names no model, so the call changes nothing.
  TDynOprt().SetFluidModel(7);
  EXPECT_EQ(FluidModel, fmSoaveRK);
}

// A document's stored model: taken and said when it differs; an older document without
// the key, or one with a value that names no model, leaves the model in use.
TEST_F(BehaviourTest, ADocumentsFluidModelComesBackWithIt) {
  // Blanks around the number are allowed; a fraction, a word, empty text or a number outside the
  // models gives no value.
  const std::pair<const char*, std::optional<TFluidModel>> values[] = {
      {"0", fmIdealGas}, {" 6 ", fmPengRobinson}, {"3", fmGeneralizedRK}, {"7", std::nullopt},
      {"-1", std::nullopt}, {"ideal", std::nullopt}, {"", std::nullopt}, {"1.5", std::nullopt}};
  for (const auto& [text, model] : values) EXPECT_EQ(FluidModelOfText(text), model) << text;

  TDynOprt().SetFluidModel(fmGeneralizedRK);
  AplMsg().Clear();
  // No value stands for a document without the key, "9" for one whose value names no model.
  for (const std::optional<std::string>& older : {std::optional<std::string>{},
                                                  std::optional<std::string>{"9"}}) {
    TDynOprt().TakeDocumentFluidModel(older, "/home/u/old.eql");
    EXPECT_EQ(FluidModel, fmGeneralizedRK);
  }
  TDynOprt().TakeDocumentFluidModel("3", "/home/u/same.eql");
  // Covers the three calls above: neither an unusable value nor the model already in use is worth
  // a message.
  EXPECT_TRUE(AplMsg().Entries().empty());

  TDynOprt().TakeDocumentFluidModel("0", "/home/u/ideal.zvr");
  EXPECT_EQ(FluidModel, fmIdealGas);
  EXPECT_EQ(TDynOprt().ModelIndex, 0);
  // The message gives the file name without its folder, then the new model and the one it
  // replaced.
  EXPECT_EQ(Logged("I:271"),
            Strings{"ideal.zvr: fluid model [Ideal Gas - Clapeyron, 1834] in use in place of "
                    "[Generalized Redlich Kwong, 1949]"});
  // The model is a global that outlives this fixture, so the default is put back for what runs
  // next.
  TDynOprt().SetFluidModel(kDefaultFluidModel);
}

// Closing a document brings back the model the user had before documents replaced it, a
// model the user chose since stays.
TEST_F(BehaviourTest, AClosedDocumentTakesItsFluidModelAlong) {
  TDynOprt().SetFluidModel(kDefaultFluidModel);
  TDynOprt().TakeDocumentFluidModel("0", "/home/u/a.eql");
  // A second document on top of the first: the model to return to must remain the user's, not the
  // ideal gas that the first document brought.
  TDynOprt().TakeDocumentFluidModel("6", "/home/u/b.eql");
  AplMsg().Clear();
  TDynOprt().RestoreFluidModel();
  EXPECT_EQ(FluidModel, kDefaultFluidModel);
  EXPECT_EQ(Logged("I:272"), Strings{"fluid model [Generalized Redlich Kwong, 1949] in use again "
                                     "in place of [Peng-Robinson, Vap. Liq. Eql., 1976] of the "
                                     "document closed"});
  AplMsg().Clear();
  // The first call used up the remembered model, so a repeated one does nothing and stays silent.
  TDynOprt().RestoreFluidModel();
  EXPECT_TRUE(AplMsg().Entries().empty());

  TDynOprt().TakeDocumentFluidModel("0", "/home/u/a.eql");
  // A choice by the user drops the remembered model; otherwise closing the document would undo it.
  TDynOprt().SetFluidModel(fmVanDerWaals);
  TDynOprt().RestoreFluidModel();
  EXPECT_EQ(FluidModel, fmVanDerWaals);
  TDynOprt().SetFluidModel(kDefaultFluidModel);
}

// The example files as the build lays them out: programs in bin/, Kelmor.sys beside
// them, the database and its reference file in data/.
TEST_F(BehaviourTest, ExampleFilesLoadWithoutComplaint) {
  const fs::path source = fs::path(KELMOR_SOURCE_DIR) / "data";
  fs::create_directories(Path("data"));
  fs::copy_file(source / "Kelmor.sys", Path("bin/Kelmor.sys"));
  fs::copy_file(source / "Kelmor.tdb", Path("data/Kelmor.tdb"));
  fs::copy_file(source / "Kelmor.ref", Path("data/Kelmor.ref"));
  // Checks that each LF in these files follows a CR and that the last line is closed too. The test
  // i > 0 comes first because a file could begin with LF.
  for (const char* name : {"bin/Kelmor.sys", "data/Kelmor.ref"}) {
    const std::string bytes = folder_.Read(name);
    for (size_t i = 0; i < bytes.size(); ++i) {
      if (bytes[i] != '\n') continue;
      ASSERT_TRUE(i > 0 && bytes[i - 1] == '\r') << name;
    }
    EXPECT_TRUE(bytes.ends_with("\r\n")) << name;
  }

  // Has to come before Startup, since it decides which of the loading messages are listed for
  // AnyError to look at.
  AplMsg().Filter = mlInformation;
  TDynOprt().Startup();
  EXPECT_EQ(TDynOprt().DatabaseFileName, Path("data/Kelmor.tdb"));
  EXPECT_GT(Database().DatasetCount(), 500);
  EXPECT_FALSE(AnyError());
  EXPECT_DOUBLE_EQ(Database().DatabaseGasConstant, kDefaultGasConstant);
  EXPECT_EQ(Periodica().LastElementIndex(), kBuiltInElementCount);  // deuterium only

  const int h2 = Database().FirstDataset("H2", "(g)");
  // Index 0 is the header line, so a dataset that was found has a number above it.
  ASSERT_GT(h2, 0);
  EXPECT_NE(TDynOprt().ReferenceText(h2).find("[PPO2001 crit.]: "), std::string::npos);
}

}  // namespace
}  // namespace kelmor
