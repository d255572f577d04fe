/*
 * Checks the settings engine, which works in three stages: a file is loaded into Lines, one
 * section at a time is copied into SectionLines for reading and writing keys, and WriteSection
 * merges it back before SaveSettingsFile writes Lines to disk. A change to a key is lost to the
 * file if either of the last two steps is left out. Both the loaded file and the current section
 * are cached, so several tests depend on when a reread happens. Text is UTF-8 in memory and
 * Latin-1 with CR LF on disk. Further tests cover layout, font and window settings and the file
 * locations.
 */
#include "common/data/settings_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <utility>

#include "common/data/message_log.h"
#include "common/data/testing/crlf_text.h"
#include "common/data/testing/file_size_limit.h"
#include "common/data/testing/temporary_folder.h"
#include "common/data/text_encoding.h"
#include "common/data/text_tools.h"

namespace kelmor {
namespace {

namespace fs = std::filesystem;
using Strings = std::vector<std::string>;

// Each test gets its own folder and engine, but the message log is shared by the program and has
// to be cleared here.
class SettingsFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder_.Valid());
    AplMsg().Clear();
  }
  std::string Path(const std::string& name) const { return folder_.File(name); }
  void Put(const std::string& name, const std::string& bytes) const { folder_.Put(name, bytes); }
  std::string Get(const std::string& name) const { return folder_.Get(name); }
  // Error 241 with Text was reported.
  static bool Reported241(const std::string& text) {
    for (const auto& e : AplMsg().Entries())
      if (e.Id == "E:241" && e.Event == text) return true;
    return false;
  }
  Strings Entries() const { return folder_.Entries(); }
  // Loads Text as the settings file Name.
  void Load(const std::string& name, const std::string& text) {
    engine_.ResetSettings();  // rewrites within one clock tick keep the modification time
    Put(name, text);
    // A fatal assertion in a helper leaves only the helper, so after a failed load the calling
    // test still runs on.
    ASSERT_EQ(engine_.LoadSettingsFile(Path(name)), 1);
  }

  TemporaryFolder folder_;
  SettingsFile engine_;
};

TEST_F(SettingsFileTest, HandEditedFileKeepsForeignLinesWhenOwnKeysAreSaved) {
  // LF and CR LF mixed, blank lines, comments, a foreign section, a Latin-1 character.
  const std::string original =
      "; Kelmor settings, edited by hand\n"
      "\n"
      "[Information]\r\n"
      "  Created by Kelmor Equilibrium:\r\n"
      "[MainWnd]\n"
      "; window of the last session\n"
      "T=350\n"
      "   P = 1\n"
      "Temp=T[ K ]\n"
      "Left=10\n"
      "[Tools]\n"
      "Owner=J\xF6rg\n"
      "\t# own note\n"
      "[History]\n"
      "../docs/a.eql";
  Load("Brantel.usr", original);

  // The count includes the header: [MainWnd], one comment and four keys make 6.
  ASSERT_EQ(engine_.ReadSection("MainWnd"), 6);
  // The result is the index in SectionLines of the replaced line: header 0, comment 1, T=350 at 2.
  // An appended key gives 0, an index that belongs to the header.
  EXPECT_EQ(engine_.WriteValue("T", "400"), 2);
  engine_.WriteValue("Left", "20");
  EXPECT_EQ(engine_.WriteValue("MsgFilter", "4"), 0);  // new key: end of its section
  // Has to come before the next ReadSection, which replaces SectionLines with another section.
  engine_.WriteSection("MainWnd");
  ASSERT_EQ(engine_.ReadSection("Graphic"), 0);  // new section: end of the file
  engine_.WriteValue("Style", "1");
  engine_.WriteSection("Graphic");
  ASSERT_EQ(engine_.SaveSettingsFile(Path("Brantel.usr")), 1);

  // Lines of the written sections get an indent of two blanks unless they have one, as "   P = 1"
  // does. The other sections keep their text, while blank lines vanish and line ends become CR LF
  // throughout.
  EXPECT_EQ(Get("Brantel.usr"),
            CrLfText({"; Kelmor settings, edited by hand", "[Information]",
                      "  Created by Kelmor Equilibrium:", "[MainWnd]",
                      "  ; window of the last session", "  T=400", "   P = 1", "  Temp=T[ K ]",
                      "  Left=20", "  MsgFilter=4", "[Tools]", "Owner=J\xF6rg", "\t# own note",
                      "[History]", "../docs/a.eql", "[Graphic]", "  Style=1"}));
  // The backup is a byte copy of the old file, with its mixed line ends and blank lines.
  EXPECT_EQ(Get("Brantel.~usr"), original);
  EXPECT_EQ(Entries(), (Strings{"Brantel.usr", "Brantel.~usr"}));
}

TEST_F(SettingsFileTest, KeysMatchByPrefixWithEqualsSign) {
  Load("s.usr", "[S]\nTemp=5\nKey = value\n  Te=2\n");
  // Leading blanks of a line are skipped, then it must open with the key and "=" directly after
  // it. So "T" does not find "Temp=5", and "Key " with its blank finds "Key = value", whose value
  // keeps the blank after the sign.
  ASSERT_EQ(engine_.ReadSection("S"), 4);
  struct Case {
    const char* key;
    const char* value;
  } reads[] = {{"T", ""}, {"Te", "2"}, {"Temp", "5"}, {"Key", ""}, {"Key ", " value"}};
  for (const auto& c : reads) EXPECT_EQ(engine_.ReadValue(c.key), c.value) << c.key;

  EXPECT_EQ(engine_.WriteValue(" Temp ", "6"), 1);  // matched by the trimmed key
  EXPECT_EQ(engine_.SectionLines[1], "Temp=6");
  EXPECT_EQ(engine_.WriteValue("Key", "x"), 0);  // 'Key = value' is another key
  // The replaced line keeps its place; the new key goes to the end of the section.
  EXPECT_EQ(engine_.SectionLines, (Strings{"[S]", "Temp=6", "Key = value", "  Te=2", "Key=x"}));
}

TEST_F(SettingsFileTest, SectionNamesMatchWholeAndCaseSensitive) {
  // [GB10] stands before [GB1], so a search by prefix would stop at the wrong section.
  Load("a.usr", "[GB10]\nA=10\n[GB1]\nA=1\n[mainwnd]\nA=m\n");
  EXPECT_EQ(engine_.ReadSection("GB1"), 2);
  EXPECT_EQ(engine_.ReadValue("A"), "1");
  EXPECT_EQ(engine_.ReadSection("GB10"), 2);
  EXPECT_EQ(engine_.ReadValue("A"), "10");
  EXPECT_EQ(engine_.ReadSection("GB"), 0);
  EXPECT_EQ(engine_.ReadSection("MainWnd"), 0);
  EXPECT_EQ(engine_.SectionLines, (Strings{"[MainWnd]"}));  // ready for writing
  // The reverse direction: a longer name must not be satisfied by a shorter header.
  Load("b.usr", "[GB1]\nA=1\n");
  EXPECT_EQ(engine_.ReadSection("GB10"), 0);
}

TEST_F(SettingsFileTest, BodyLineOpeningWithBracketNeitherEndsReadingNorWriteBack) {
  Load("doc.eql", "[Notes]\nCount=1\n[1]: Smith, 1999\nTail=old\n[Other]\nK=1\n");
  // Text follows the closing bracket in "[1]: ...", so the line counts as body, and the section
  // has its header and three more lines.
  ASSERT_EQ(engine_.ReadSection("Notes"), 4);
  EXPECT_EQ(engine_.ReadValue("Tail"), "old");
  int first = 0, last = 0;
  // True means that another header closes the section. False covers both the end of the file and a
  // missing name; first tells these apart, being -1 for the missing one.
  EXPECT_TRUE(engine_.FindSection("Notes", first, last));
  EXPECT_EQ(first, 0);
  EXPECT_EQ(last, 3);  // the same lines that reading took

  engine_.WriteValue("Tail", "new");
  engine_.WriteSection("Notes");
  EXPECT_EQ(engine_.Lines, (Strings{"[Notes]", "  Count=1", "  [1]: Smith, 1999", "  Tail=new",
                                    "[Other]", "K=1"}));
  EXPECT_FALSE(engine_.FindSection("Other", first, last));  // closed by the end of file
  EXPECT_EQ(first, 4);
  EXPECT_EQ(last, 5);
  EXPECT_FALSE(engine_.FindSection("None", first, last));
  EXPECT_EQ(first, -1);
  EXPECT_EQ(last, -1);
}

TEST_F(SettingsFileTest, CurrentSectionIsCachedUntilTheFileChanges) {
  Load("c.usr", "[A]\nk=1\n");
  EXPECT_EQ(engine_.ReadSection("A"), 2);
  engine_.SectionLines.push_back("k=changed in memory");
  // 1 means that the section was already current; it is no line count, since SectionLines holds
  // three lines by now.
  EXPECT_EQ(engine_.ReadSection("A"), 1);  // not reread
  EXPECT_EQ(engine_.SectionLines.size(), 3u);

  // A missing section stays missing when asked again, until it is written.
  EXPECT_EQ(engine_.ReadSection("B"), 0);
  EXPECT_EQ(engine_.ReadSection("B"), 0);
  engine_.WriteValue("x", "1");
  engine_.WriteSection("B");
  EXPECT_EQ(engine_.ReadSection("B"), 1);

  // An unchanged file stays cached with its edits; a changed one is reread.
  EXPECT_EQ(engine_.LoadSettingsFile(Path("c.usr")), 1);
  EXPECT_EQ(engine_.Lines, (Strings{"[A]", "k=1", "[B]", "  x=1"}));
  Put("c.usr", "[A]\nk=2\n");
  // The modification time decides whether the file is reread; two seconds are added because a
  // rewrite within one clock tick could keep the old time.
  fs::last_write_time(Path("c.usr"), fs::last_write_time(Path("c.usr")) + std::chrono::seconds(2));
  EXPECT_EQ(engine_.LoadSettingsFile(Path("c.usr")), 1);
  EXPECT_EQ(engine_.ReadSection("A"), 2);
  EXPECT_EQ(engine_.ReadValue("k"), "2");
}

TEST_F(SettingsFileTest, DeletedAndAppendedSectionsAreNotServedFromTheSectionCache) {
  Load("d.rms", "[A]\nk=1\n[Ridovero]\nEquation=x\n[B]\nj=2\n");
  EXPECT_EQ(engine_.ReadSection("Ridovero"), 2);
  // An empty name, the name for all lines, an unknown name and a mere prefix must all leave the
  // six lines alone.
  for (const char* ignored : {"", "*", "Missing", "Ridover"}) engine_.DeleteSection(ignored);
  EXPECT_EQ(engine_.Lines.size(), 6u);
  engine_.DeleteSection("Ridovero");
  EXPECT_EQ(engine_.Lines, (Strings{"[A]", "k=1", "[B]", "j=2"}));
  // Ridovero was the current section when it was deleted, so a cached answer here would bring its
  // old lines back.
  EXPECT_EQ(engine_.ReadSection("Ridovero"), 0);
  // The caller passes body lines only; the header is added, which makes three lines, and the text
  // goes in without an indent.
  engine_.AppendSection("Ridovero", {"Equation=y", "\tcell"});
  EXPECT_EQ(engine_.ReadSection("Ridovero"), 3);
  EXPECT_EQ(engine_.ReadValue("Equation"), "y");
  engine_.DeleteSection("B");
  EXPECT_EQ(engine_.Lines, (Strings{"[A]", "k=1", "[Ridovero]", "Equation=y", "\tcell"}));
}

TEST_F(SettingsFileTest, MissingOrUnreadableFileLeavesNoTextOfTheFileBefore) {
  Load("Kelmor.sys", "[General]\nDatabase=../data/Kelmor.tdb\n");
  ASSERT_EQ(engine_.ReadSection("General"), 2);

  // LoadSettingsFile gives 1 for success, 0 for a missing file and -1 for one that cannot be read.
  // After 0 and -1 the section cache must be empty too, or General of the earlier file would still
  // answer.
  EXPECT_EQ(engine_.LoadSettingsFile(Path("Kelmor.ref")), 0);
  EXPECT_EQ(engine_.FileAge, 0);
  EXPECT_TRUE(engine_.Lines.empty());
  EXPECT_EQ(engine_.ReadSection("General"), 0);
  EXPECT_EQ(engine_.ReadValue("Database"), "");

  Load("Kelmor.sys", "[General]\nDatabase=../data/Kelmor.tdb\n");
  ASSERT_EQ(engine_.ReadSection("General"), 2);
  fs::create_directory(Path("folder.ref"));
  EXPECT_EQ(engine_.LoadSettingsFile(Path("folder.ref")), -1);
  EXPECT_TRUE(Reported241(Path("folder.ref") +
                          " can not be opened ! It is no file but a folder, a device or a pipe."));
  EXPECT_EQ(engine_.ReadSection("General"), 0);

  // A NUL byte makes a settings file binary, as it makes a document one: refused whole,
  // never read round it.
  Load("Kelmor.sys", "[General]\nDatabase=../data/Kelmor.tdb\n");
  // The NUL is added as a single character because a string literal converted to std::string would
  // end at it.
  Put("Brantel.usr", std::string("[MainWnd]\n  T=25") + '\0' + "\n  P=1\n");
  EXPECT_EQ(engine_.LoadSettingsFile(Path("Brantel.usr")), -1);
  EXPECT_TRUE(Reported241(Path("Brantel.usr") + " can not be opened ! " +
                          std::string(kBinaryDataText)));
  EXPECT_EQ(engine_.ReadSection("MainWnd"), 0);
}

TEST_F(SettingsFileTest, ReadsAnyLineEndAndWritesLatin1WithCrLf) {
  // Mixes CR, LF and CR LF with two blank lines; the blank lines are dropped on loading.
  Put("in.usr", "[A]\rx=1\n\n\r\n  y=2\r\n[B]\nz=caf\xE9");  // last line without an end
  ASSERT_EQ(engine_.LoadSettingsFile(Path("in.usr")), 1);
  EXPECT_EQ(engine_.Lines, (Strings{"[A]", "x=1", "  y=2", "[B]", "z=caf\u00e9"}));
  ASSERT_EQ(engine_.ReadSection("A"), 3);
  EXPECT_EQ(engine_.ReadValue("y"), "2");
  ASSERT_EQ(engine_.SaveSettingsFile(Path("out.usr")), 1);
  // x=1 stays without an indent because no section was written back before saving.
  EXPECT_EQ(Get("out.usr"), "[A]\r\nx=1\r\n  y=2\r\n[B]\r\nz=caf\xE9\r\n");
}

// A value goes on one line: "x\n[Other]\n" added a section to the file. And a value whose
// Latin-1 bytes form UTF-8 ("Â°C") read back as another text ("°C").
TEST_F(SettingsFileTest, ValuesReadBackAsWritten) {
  engine_.ResetSettings();
  // Reading a section that does not exist prepares SectionLines with its header, so that values
  // can be written at once.
  engine_.ReadSection("A");
  engine_.WriteValue("Broken", "x\n[Other]\n");
  engine_.WriteValue("CrLf", "first\r\nsecond\rthird");
  engine_.WriteValue("Unit", "Â°C");
  engine_.WriteSection("A");
  ASSERT_EQ(engine_.SaveSettingsFile(Path("v.usr")), 1);

  // A second engine has nothing cached, so the values really come from the file.
  SettingsFile reader;
  ASSERT_EQ(reader.LoadSettingsFile(Path("v.usr")), 1);
  EXPECT_EQ(reader.Lines.size(), 4u);
  EXPECT_EQ(reader.ReadSection("Other"), 0);
  ASSERT_EQ(reader.ReadSection("A"), 4);
  // Each line break inside a value becomes one blank, CR LF counting as a single break, and a
  // break at the end leaves nothing behind.
  EXPECT_EQ(reader.ReadValue("Broken"), "x [Other]");
  EXPECT_EQ(reader.ReadValue("CrLf"), "first second third");
  EXPECT_EQ(reader.ReadValue("Unit"), "Â°C");
}

TEST_F(SettingsFileTest, NamelessSectionAndAllLines) {
  Load("n.usr", "; c1\n;c2\n[A]\nk=1\n");
  // The empty name stands for the lines before the first header, so the count has no header in it;
  // "*" stands for the whole file.
  EXPECT_EQ(engine_.ReadSection(""), 2);
  EXPECT_EQ(engine_.SectionLines, (Strings{"; c1", ";c2"}));
  EXPECT_EQ(engine_.ReadSection("*"), 4);

  // A nameless section is written before the first section, never into the last one.
  Load("m.usr", "[A]\nk=1\n");
  EXPECT_EQ(engine_.ReadSection(""), 0);
  engine_.SectionLines.push_back("; note");
  engine_.WriteSection("");
  EXPECT_EQ(engine_.Lines, (Strings{"  ; note", "[A]", "k=1"}));
  // Inserting the note moved [A] down by one line, and it must still be found at its new place.
  EXPECT_EQ(engine_.ReadSection("A"), 2);
}

TEST_F(SettingsFileTest, FailedSaveReportsFailureAndLeavesTargetIntact) {
  Put("plain", "x");
  engine_.Lines = {"[A]", "  k=1"};
  // The message says why: no such folder, or a file where the folder should be.
  const std::pair<std::string, int> targets[] = {{Path("missing/x.usr"), ENOENT},
                                                 {Path("plain/x.usr"), ENOTDIR}};
  for (const auto& [target, error] : targets) {
    EXPECT_EQ(engine_.SaveSettingsFile(target), -1) << target;
    EXPECT_TRUE(Reported241(target + " can not be saved ! " +
                            std::generic_category().message(error) + "."))
        << target;
  }

  // The disk fills up in the middle of the write: the old file stays whole.
  Put("Brantel.usr", "[A]\r\n  k=old\r\n");
  // 2000 lines of 16 characters plus CR LF make 36000 bytes, well beyond the limit of 4096, so the
  // write breaks off partway.
  engine_.Lines.assign(2000, "  Row=0123456789");
  int result = 0;
  {
    // The limit is confined to this block; the checks after it run once the object is gone.
    FileSizeLimit disk(4096);
    ASSERT_TRUE(disk.Valid());
    result = engine_.SaveSettingsFile(Path("Brantel.usr"));
  }
  EXPECT_EQ(result, -1);
  EXPECT_EQ(Get("Brantel.usr"), "[A]\r\n  k=old\r\n");
  EXPECT_EQ(Get("Brantel.~usr"), "[A]\r\n  k=old\r\n");
  // The backup was made before the failing write, and no partly written file is left in the
  // folder.
  EXPECT_EQ(Entries(), (Strings{"Brantel.usr", "Brantel.~usr", "plain"}));
}

TEST_F(SettingsFileTest, NoBackupOnlySuppressesTheCopy) {
  Put("d.eql", "old\r\n");
  engine_.Lines = {"new"};
  engine_.NoBackup = true;
  EXPECT_EQ(engine_.BackupFile(Path("d.eql")), 0);
  ASSERT_EQ(engine_.SaveSettingsFile(Path("d.eql")), 1);
  EXPECT_EQ(Entries(), (Strings{"d.eql"}));
  engine_.NoBackup = false;
  engine_.Lines = {"newer"};
  ASSERT_EQ(engine_.SaveSettingsFile(Path("d.eql")), 1);
  // The backup holds the text that this save replaced, not the "old" of the save without backup.
  EXPECT_EQ(Get("d.~eql"), "new\r\n");
  EXPECT_EQ(Get("d.eql"), "newer\r\n");
}

// The way every program rebuilds its user settings file.
TEST_F(SettingsFileTest, RebuiltUserFileIsBackedUpAndHoldsTheBuiltLines) {
  Put("Zentrov.usr", "[MainWnd]\r\n  T=1\r\n[Foreign]\r\n  x=1\r\n");
  engine_.ProgramName = "Zentrov";
  engine_.ResetSettings();
  // Suppresses backups while the lines are built; it must be off again before the save, or the old
  // user file would be lost.
  engine_.NoBackup = true;
  engine_.FileName = Path("Zentrov.usr");
  engine_.AddInformationBlock("Created by Kelmor - Zentrov", "Kelmor 1.0");
  engine_.Lines.push_back("[MainWnd]");
  engine_.Lines.push_back("T=298.15");
  FormPlacement form{"ZvrMainWnd", false, 10, 20, 640, 480};
  // The section name given here replaces the form's own name, which an empty string would select.
  // [MainWnd] is already in Lines, so the keys join it, and T=298.15 gets its indent with them.
  engine_.WriteFormPlacement(form, "MainWnd");
  engine_.NoBackup = false;
  ASSERT_EQ(engine_.SaveSettingsFile(engine_.FileName), 1);
  // Nothing was loaded, so the file holds just the built lines; [Foreign] lives on in the backup
  // alone.
  EXPECT_EQ(Get("Zentrov.usr"),
            CrLfText({"[Information]", "  Created by Kelmor - Zentrov", "  Zentrov", "  Kelmor 1.0",
                      "[MainWnd]", "  T=298.15", "  Maximized=0", "  Left=10", "  Top=20",
                      "  Width=640", "  Height=480"}));
  EXPECT_EQ(Get("Zentrov.~usr"), "[MainWnd]\r\n  T=1\r\n[Foreign]\r\n  x=1\r\n");
}

TEST_F(SettingsFileTest, GridLayoutKeys) {
  // Eleven columns bring in the first key with a two-digit number, CW10, which gets a width of its
  // own to show a mix-up with another column.
  GridLayout grid{"SGDB", std::vector<int>(11, 64), 20};
  grid.ColWidths[10] = 90;
  engine_.WriteGridLayout(grid, "");
  EXPECT_EQ(engine_.Lines, (Strings{"[SGDB]", "  CW00=64", "  CW01=64", "  CW02=64", "  CW03=64",
                                    "  CW04=64", "  CW05=64", "  CW06=64", "  CW07=64", "  CW08=64",
                                    "  CW09=64", "  CW10=90", "  RH=20"}));

  Load("g.usr", "[SGDB]\nCW00=40\nCW01=0\nCW10=77\nRH=1\n");
  GridLayout read{"SGDB", std::vector<int>(11, 64), 20};
  engine_.ReadGridLayout(read, "");
  EXPECT_EQ(read.ColWidths[0], 40);
  EXPECT_EQ(read.ColWidths[1], 64);  // 0 is not applied
  EXPECT_EQ(read.ColWidths[10], 77);
  EXPECT_EQ(read.DefaultRowHeight, 20);  // nor a row height of 1
  GridLayout other{"Other", {64}, 20};
  engine_.ReadGridLayout(other, "");  // no such section: unchanged
  EXPECT_EQ(other.ColWidths[0], 64);
}

// On a screen 1920 wide, Left=5000 becomes 1820, which keeps 100 pixels in view, and Top=-50
// becomes 0. A width of 20 ends as 300 and one of 1600 as 1024. With Maximized=1 the stored
// position is ignored. A missing section moves the form to 0, 0 but leaves its size of 300 by 200.
TEST_F(SettingsFileTest, FormPlacementStaysOnTheScreen) {
  struct Case {
    const char* section;
    FormPlacement expected;
  } cases[] = {
      {"[W]\nMaximized=0\nLeft=5000\nTop=-50\nWidth=20\nHeight=600\n",
       {"W", false, 1820, 0, 300, 600}},
      {"[W]\nLeft=5\nTop=6\nWidth=1600\nHeight=700\n", {"W", false, 5, 6, 1024, 700}},
      {"[W]\nMaximized=1\nLeft=5\n", {"W", true, 100, 100, 300, 200}},
      {"[Other]\n", {"W", false, 0, 0, 300, 200}},  // missing section: still applied
  };
  for (const auto& c : cases) {
    Load("p.usr", c.section);
    FormPlacement form{"W", false, 100, 100, 300, 200};
    engine_.ReadFormPlacement(form, "", 1920, 1080);
    EXPECT_EQ(form.Maximized, c.expected.Maximized) << c.section;
    EXPECT_EQ(form.Left, c.expected.Left) << c.section;
    EXPECT_EQ(form.Top, c.expected.Top) << c.section;
    EXPECT_EQ(form.Width, c.expected.Width) << c.section;
    EXPECT_EQ(form.Height, c.expected.Height) << c.section;
  }
  FormPlacement wide{"W", false, 0, 0, 1500, 200};
  Load("p.usr", "[Other]\n");
  engine_.ReadFormPlacement(wide, "", 1920, 1080);
  EXPECT_EQ(wide.Width, 1024);

  engine_.ResetSettings();
  // A maximized form writes no position or size, since these would describe the screen and not the
  // normal window.
  engine_.WriteFormPlacement({"W", true, 1, 2, 3, 4}, "");
  EXPECT_EQ(engine_.Lines, (Strings{"[W]", "  Maximized=1"}));
}

TEST_F(SettingsFileTest, FontKeysAndColourForms) {
  // The style is a sum: 1 for bold, 2 for italic, 3 for both. Bold together with underline is
  // written as 0.
  struct Style {
    bool bold, italic, underline;
    const char* text;
  } styles[] = {{false, false, false, "0"},
                {true, false, false, "1"},
                {false, true, false, "2"},
                {true, true, false, "3"},
                {true, false, true, "0"}};
  for (const auto& s : styles) {
    engine_.ResetSettings();
    FontSettings font{"Arial", 10, 0x0000FF, s.bold, s.italic, s.underline, false};
    engine_.WriteFont(font, "Table");
    EXPECT_EQ(engine_.Lines,
              (Strings{"[Table]", "  FontName=Arial", "  FontSize=10", "  FontColor=0x000000FF",
                       "  FontStyle=" + std::string(s.text)}));
  }

  // Colours are read in decimal and hexadecimal. 0xFF000008 exceeds a signed 32-bit number and
  // wraps to 4278190088 - 4294967296 = -16777208. An empty value keeps the colour 7 that the font
  // had.
  struct Read {
    const char* text;
    int32_t color;
    bool bold, italic;
  } reads[] = {
      {"FontColor=255\nFontStyle=1\n", 255, true, false},
      {"FontColor=0x000000FF\nFontStyle=2\n", 255, false, true},
      {"FontColor=0xFF000008\nFontStyle=3\n", -16777208, true, true},
      {"FontColor=\nFontStyle=0\n", 7, false, false},  // nothing applied
  };
  for (const auto& r : reads) {
    Load("f.usr", "[Table]\nFontName=Courier New\nFontSize=9\n" + std::string(r.text));
    FontSettings font{"Arial", 10, 7, false, false, true, false};
    engine_.ReadFont(font, "Table");
    EXPECT_EQ(font.Name, "Courier New");
    EXPECT_EQ(font.Size, 9);
    EXPECT_EQ(font.Color, r.color) << r.text;
    EXPECT_EQ(font.Bold, r.bold) << r.text;
    EXPECT_EQ(font.Italic, r.italic) << r.text;
  }
  FontSettings untouched{"Arial", 10, 7};
  engine_.ReadFont(untouched, "Missing");
  EXPECT_EQ(untouched.Name, "Arial");
  EXPECT_EQ(untouched.Size, 10);
}

TEST_F(SettingsFileTest, FileLocations) {
  fs::create_directory(Path("bin"));
  // This setting is global to the program, so it is reset at the end of the test.
  SetApplicationFolder(Path("bin"));
  // Neither home nor Documents exists yet, so the whole chain of folders has to be created.
  engine_.SetFileLocations("Brantel", Path("home/Documents"));
  EXPECT_EQ(engine_.AppDir, Path("bin") + "/");
  EXPECT_EQ(engine_.SystemFile, Path("bin/Kelmor.sys"));
  EXPECT_EQ(engine_.AppIniFile, Path("bin/Brantel.ini"));
  EXPECT_EQ(engine_.UserFile, Path("home/Documents/.Kelmor/Brantel.usr"));
  EXPECT_TRUE(fs::is_directory(Path("home/Documents/.Kelmor")));

  Put("docs-file", "x");  // the folder cannot be made: the user file lies beside the program
  engine_.SetFileLocations("Brantel", Path("docs-file"));
  EXPECT_EQ(engine_.UserFile, Path("bin/Brantel.usr"));
  // Without a documents folder the user file also goes beside the program, under the new program
  // name.
  engine_.SetFileLocations("Vindral", "");
  EXPECT_EQ(engine_.UserFile, Path("bin/Vindral.usr"));
  SetApplicationFolder("");
}

}  // namespace
}  // namespace kelmor
