/*
 * Checks the list of recently used documents: its order in memory, its form in the settings file
 * and the refresh of the menu that shows it. Changes go through a DocumentHistory, which calls
 * ReopenMenu with the new list. SaveHistory writes the paths into section History of the shared
 * settings, relative to the program's folder, and AddToHistory with an empty path reads them back.
 * Without a ReopenMenu callback the object neither takes paths nor saves them, so binding it comes
 * first.
 */
#include "common/data/document_history.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/data/message_log.h"
#include "common/data/settings_file.h"
#include "common/data/testing/program_folder.h"
#include "common/data/text_tools.h"

namespace kelmor {
namespace {

namespace fs = std::filesystem;
using Strings = std::vector<std::string>;

class DocumentHistoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder_.Valid());
    // Stands in for the menu: it counts the calls and keeps the last list it was given.
    history_.ReopenMenu = [this](const Strings& paths) {
      ++refreshes_;
      menu_ = paths;
    };
  }
  std::string Path(const std::string& relative) const { return folder_.Path(relative); }
  // Section History as saving writes it into an empty settings text.
  Strings SavedLines() {
    // Clears the shared settings, so that the section read back holds just what SaveHistory wrote.
    AplStgs().ResetSettings();
    history_.SaveHistory();
    AplStgs().ReadSection("History");
    // The header "[History]" is the first of these lines, so there is one more line than saved
    // paths.
    return AplStgs().SectionLines;
  }

  ProgramFolder folder_;
  DocumentHistory history_;
  Strings menu_;
  int refreshes_ = 0;
};

// Adding a known path again moves it to the front. The menu is refreshed on each call, even when
// "*" or an unknown path leaves the list unchanged.
TEST_F(DocumentHistoryTest, NewestFirstEachPathOnce) {
  history_.AddToHistory("/d/a.eql");
  history_.AddToHistory("/d/b.eql");
  history_.AddToHistory("/d/a.eql");
  EXPECT_EQ(history_.Paths, (Strings{"/d/a.eql", "/d/b.eql"}));
  EXPECT_EQ(menu_, history_.Paths);
  EXPECT_EQ(refreshes_, 3);

  history_.AddToHistory("*");
  EXPECT_EQ(history_.Paths.size(), 2u);
  EXPECT_EQ(refreshes_, 4);

  history_.RemoveFromHistory("/d/none.eql");
  EXPECT_EQ(history_.Paths.size(), 2u);
  EXPECT_EQ(refreshes_, 5);
  // Set directly, the list can hold a path twice. Removing it takes away the last occurrence: a,
  // b, a becomes a, b.
  history_.Paths = {"/d/a.eql", "/d/b.eql", "/d/a.eql"};
  history_.RemoveFromHistory("/d/a.eql");
  EXPECT_EQ(history_.Paths, (Strings{"/d/a.eql", "/d/b.eql"}));
  EXPECT_EQ(menu_, history_.Paths);
}

TEST_F(DocumentHistoryTest, WithoutAMenuNothingHappens) {
  history_.ReopenMenu = nullptr;
  history_.AddToHistory("/d/a.eql");
  EXPECT_TRUE(history_.Paths.empty());
  // An unbound program must not write an empty list over the stored one.
  AplStgs().Lines = {"[History]", "  ../x.eql"};
  history_.SaveHistory();
  EXPECT_EQ(AplStgs().Lines, (Strings{"[History]", "  ../x.eql"}));
}

TEST_F(DocumentHistoryTest, StoredRelativeToTheProgramFolderAndReadBackUnchanged) {
  const Strings paths = {
      Path("docs/a.eql"),           // a sibling of the program's folder
      Path("bin/examples/b.eql"),   // below it
      Path("R&D/Tom & Jerry.eql"),  // "&" belongs to the name
      "/&lead/x.eql",
      "C:\\Kelmor\\old.eql",  // from a Windows machine: kept as it is
  };
  // Each addition goes to the front, so adding in reverse order gives the order of the list above.
  for (auto it = paths.rbegin(); it != paths.rend(); ++it) history_.AddToHistory(*it);
  ASSERT_EQ(history_.Paths, paths);

  // This also leaves the section in the shared settings, where the empty path further down reads
  // it from.
  const Strings lines = SavedLines();
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[0], "[History]");
  EXPECT_EQ(Trim(lines[1]), "../docs/a.eql");
  EXPECT_EQ(Trim(lines[2]), "examples/b.eql");
  EXPECT_EQ(Trim(lines[3]), "../R&D/Tom & Jerry.eql");
  EXPECT_EQ(Trim(lines[5]), "C:\\Kelmor\\old.eql");

  history_.Paths.clear();
  // An empty path adds nothing itself; it loads the stored list, makes the paths absolute again
  // and refreshes the menu.
  history_.AddToHistory("");
  EXPECT_EQ(history_.Paths, paths);
  EXPECT_EQ(menu_, paths);

  // Lines written on Windows, with "\" and blank lines.
  AplStgs().ResetSettings();
  // Backslashes are read as separators in a relative path, the blank line is skipped, and reading
  // ends at the next section.
  AplStgs().Lines = {"[History]", "  ..\\docs\\a.eql", "   ", "[Other]", "  x"};
  history_.AddToHistory("");
  EXPECT_EQ(history_.Paths, Strings{Path("docs/a.eql")});
}

// Of the paths 0 to 39 the newest 32 are saved, which are 39 down to 8, plus the header line. The
// list in memory keeps all 40.
TEST_F(DocumentHistoryTest, AtMost32EntriesAreSaved) {
  for (int i = 0; i < 40; ++i) history_.AddToHistory("/d/" + std::to_string(i) + ".eql");
  const Strings lines = SavedLines();
  ASSERT_EQ(lines.size(), 33u);
  EXPECT_TRUE(lines[1].ends_with("/d/39.eql"));
  EXPECT_TRUE(lines[32].ends_with("/d/8.eql"));
  EXPECT_EQ(history_.Paths.size(), 40u);
}

// The way a program writes its own keys into a user settings file that the user edited
// by hand: sections it does not know, comments and keys of other programs survive.
TEST_F(DocumentHistoryTest, HandEditedUserFileKeepsEverythingButTheProgramsOwnKeys) {
  const std::string user = Path("bin/Test.usr");
  const std::string original = CrLfText({
      "; my settings",
      "[Information]",
      "  Created by Kelmor Equilibrium:",
      "[MainWnd]",
      "  ; window of the last session",
      "  Left=5",
      "  Colour=red",
      "[History]",
      "  ../old.eql",
      "[Tools]",
      "  Editor=vi",
  });
  folder_.Write("bin/Test.usr", original);

  // The program: its main window's placement and the history, then the file.
  auto save_user_settings = [&]() {
    SettingsFile& settings = AplStgs();
    if (settings.LoadSettingsFile(user) != 1) return -1;
    settings.WriteFormPlacement(FormPlacement{"MainWnd", false, 40, 30, 640, 480}, "");
    // Without a callback SaveHistory would leave the old section as it is.
    History().ReopenMenu = [](const Strings&) {};
    History().Paths = {Path("docs/new.eql")};
    History().SaveHistory();
    // Puts the shared history back to its unbound, empty state for later tests.
    History() = DocumentHistory();
    return settings.SaveSettingsFile(user);
  };
  ASSERT_EQ(save_user_settings(), 1);

  // Left changes in place, and the missing keys follow the last line of their section, so the
  // comment and Colour stay where they were. Section History is different: its old lines are
  // replaced as a whole.
  EXPECT_EQ(folder_.Read("bin/Test.usr"), CrLfText({
                                              "; my settings",
                                              "[Information]",
                                              "  Created by Kelmor Equilibrium:",
                                              "[MainWnd]",
                                              "  ; window of the last session",
                                              "  Left=40",
                                              "  Colour=red",
                                              "  Maximized=0",
                                              "  Top=30",
                                              "  Width=640",
                                              "  Height=480",
                                              "[History]",
                                              "  ../docs/new.eql",
                                              "[Tools]",
                                              "  Editor=vi",
                                          }));
  // Saving keeps the previous content under the extension with a tilde, byte for byte.
  EXPECT_EQ(folder_.Read("bin/Test.~usr"), original);
}

// Paths are normalized first: "/a/c/../b/./x.eql" is "/a/b/x.eql", which seen from "/a/c" is
// "../b/x.eql". A slash after the folder makes no difference. Names that are already relative or
// start with a drive letter come back unchanged.
TEST(RelativeToFolder, IsTheCounterpartOfExpandAppPath) {
  struct Case {
    std::string path, folder, relative;
  };
  const std::vector<Case> cases = {
      {"/a/b/x.eql", "/a/c", "../b/x.eql"}, {"/a/b/x.eql", "/a/c/", "../b/x.eql"},
      {"/a/c/x.eql", "/a/c", "x.eql"},      {"/a/c/../b/./x.eql", "/a/c", "../b/x.eql"},
      {"x.eql", "/a/c", "x.eql"},           {"D:\\x.eql", "/a/c", "D:\\x.eql"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RelativeToFolder(c.path, c.folder), c.relative) << c.path;
    // The way back is checked for absolute paths; it yields the normalized form, not the original
    // spelling.
    if (c.path.starts_with("/")) {
      EXPECT_EQ(ExpandAppPath(c.folder, c.relative), fs::path(c.path).lexically_normal().string());
    }
  }
}

}  // namespace
}  // namespace kelmor
