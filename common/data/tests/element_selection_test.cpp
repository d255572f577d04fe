/*
 * Drives an ElementSelection through mark, accept and show cycles against a real ElementTable and
 * reads the results from its public fields, its buttons and the shared message log. Toggle changes
 * only marks; AcceptSelection turns them into flags, symbols and a count, and logs the difference
 * from the previous selection. ShowSelection goes the other way, from flags to marks. Whenever a
 * test changes the table, it calls RefreshButtons before relying on the new buttons. The log is
 * shared by the whole process, so the fixture clears it around each test.
 */
#include "common/data/element_selection.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/data/message_log.h"
#include "common/data/text_tools.h"

namespace kelmor {
namespace {

using Strings = std::vector<std::string>;

class ElementSelectionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AplMsg().Clear();
    // The tests read messages back from the log, so the filter is opened to detail level here and
    // set to information again in TearDown.
    AplMsg().Filter = mlDetail;
    // Without this call the electron is still captioned "e" and HighestShown is -1.
    selection_.RefreshButtons();
  }
  void TearDown() override {
    AplMsg().Filter = mlInformation;
    AplMsg().Clear();
  }

  // Toggles, so naming an element that is already marked takes its mark away. A failed ASSERT
  // leaves only this helper, not the calling test.
  void Mark(const Strings& symbols) {
    for (const std::string& symbol : symbols)
      ASSERT_TRUE(selection_.Toggle(table_.ElementIndex(symbol))) << symbol;
  }
  // The texts of the listed messages with this ID ("I:234").
  static Strings Logged(const std::string& id) {
    Strings texts;
    for (const auto& e : AplMsg().Entries())
      if (e.Id == id) texts.push_back(e.Event);
    return texts;
  }

  ElementTable table_;
  // Must stay declared after table_, which it is constructed from.
  ElementSelection selection_{table_};
};

TEST_F(ElementSelectionTest, AcceptTurnsTheMarksIntoTheSelectionAndReportsWhatChanged) {
  Mark({"O", "H"});
  selection_.AcceptSelection();
  // The symbols are sorted by name and carry a trailing blank, while the messages list bare
  // captions in index order.
  EXPECT_EQ(selection_.SelectedSymbols, (Strings{"H ", "O "}));
  EXPECT_EQ(selection_.SelectedCount, 2);
  EXPECT_EQ(selection_.SelectedFlags[1], 1);
  EXPECT_EQ(selection_.SelectedFlags[8], 1);
  EXPECT_EQ(Logged("I:234"), Strings{"Elements Selection: H, O."});  // captions in index order
  EXPECT_EQ(Logged("I:230"), Strings{"Elements added: H, O."});
  EXPECT_TRUE(Logged("I:225").empty());

  // Unchanged: only the selection is reported again.
  AplMsg().Clear();
  selection_.AcceptSelection();
  EXPECT_TRUE(Logged("I:230").empty());
  EXPECT_TRUE(Logged("I:225").empty());
  EXPECT_EQ(Logged("I:234"), Strings{"Elements Selection: H, O."});

  AplMsg().Clear();
  // O is already marked, so this second toggle unmarks it, while Fe becomes marked; H is untouched
  // and appears in neither change message.
  Mark({"O", "Fe"});
  selection_.AcceptSelection();
  // Removed and added elements are reported under separate IDs, so one accept can log both.
  EXPECT_EQ(Logged("I:225"), Strings{"Elements deselected: O."});
  EXPECT_EQ(Logged("I:230"), Strings{"Elements added: Fe."});
  EXPECT_EQ(selection_.SelectedSymbols, (Strings{"Fe ", "H "}));
  EXPECT_EQ(selection_.SelectedFlags[8], 0);

  // Nothing selected: no selection message at all.
  AplMsg().Clear();
  Mark({"Fe", "H"});
  selection_.AcceptSelection();
  EXPECT_EQ(selection_.SelectedCount, 0);
  EXPECT_TRUE(selection_.SelectedSymbols.empty());
  EXPECT_TRUE(Logged("I:234").empty());
  EXPECT_EQ(Logged("I:225"), Strings{"Elements deselected: H, Fe."});
}

TEST_F(ElementSelectionTest, SymbolsAreSortedWithoutRegardToCase) {
  Mark({"Cl", "E", "Ca", "C"});
  // D takes index 106, after every built-in element, yet must sort between Cl and E. The four
  // marks set earlier have to survive the refresh that gives D its button.
  table_.DefineElement("D", "Deuterium", 1, 2.01410175, "");
  selection_.RefreshButtons();
  Mark({"D"});
  selection_.AcceptSelection();
  EXPECT_EQ(selection_.SelectedSymbols, (Strings{"C ", "Ca ", "Cl ", "D ", "E "}));
}

TEST_F(ElementSelectionTest, ShowSelectionMarksByTheFlagsAndLeavesTheCount) {
  // Sets the flags directly, without marks, so that ShowSelection has to derive both marks and
  // symbols from them.
  selection_.SelectedFlags[26] = 1;
  selection_.SelectedFlags[1] = 1;
  selection_.SelectedCount = 2;
  selection_.ShowSelection();
  EXPECT_EQ(selection_.SelectedSymbols, (Strings{"Fe ", "H "}));
  EXPECT_TRUE(selection_.ButtonAt(26).Marked);
  EXPECT_TRUE(selection_.ButtonAt(1).Marked);
  EXPECT_FALSE(selection_.ButtonAt(8).Marked);
  // The count is the caller's business here: ShowSelection neither recounts nor logs anything.
  EXPECT_EQ(selection_.SelectedCount, 2);
  EXPECT_TRUE(AplMsg().Entries().empty());
}

TEST_F(ElementSelectionTest, ElectronIsCaptionedByItsSymbolOnceRefreshed) {
  ElementSelection fresh(table_);
  EXPECT_EQ(fresh.ButtonAt(0).Caption, "e");
  EXPECT_EQ(fresh.HighestShown, -1);
  EXPECT_TRUE(fresh.ButtonAt(105).Shown);
  EXPECT_FALSE(fresh.ButtonAt(106).Shown);
  fresh.RefreshButtons();
  EXPECT_EQ(fresh.ButtonAt(0).Caption, "E");
  EXPECT_EQ(fresh.ButtonAt(0).Hint, "Electron");
  EXPECT_EQ(fresh.HighestShown, 105);
}

TEST_F(ElementSelectionTest, AddedElementsGetButtonsInRowsBelowTheTable) {
  table_.DefineElement("D", "Deuterium", 1, 2.01410175, "");
  table_.DefineElement("Xyz", "Three", 120, 300, "");
  table_.DefineElement("Longer", "Six", 121, 300, "");
  table_.DefineElement("Q", "One", 122, 300, "");
  selection_.RefreshButtons();
  // Four additions after index 105 give 105 + 4 = 109.
  EXPECT_EQ(selection_.HighestShown, 109);
  struct Case {
    int index;
    std::string caption;
    int x, y, width;
  };
  // Each button starts where the one before it ends: 8 + 24 = 32, 32 + 32 = 64, 64 + 48 = 112.
  // Longer captions get wider buttons.
  const Case cases[] = {
      {106, "D", 8, 240, 24},
      {107, "Xyz", 32, 240, 32},
      {108, "Longer", 64, 240, 48},
      {109, "Q", 112, 240, 24},
  };
  for (const Case& c : cases) {
    const ButtonPlace place = selection_.PlaceOf(c.index);
    EXPECT_TRUE(selection_.ButtonAt(c.index).Shown) << c.index;
    EXPECT_EQ(selection_.ButtonAt(c.index).Caption, c.caption) << c.index;
    EXPECT_EQ(place.X, c.x) << c.index;
    EXPECT_EQ(place.Y, c.y) << c.index;
    EXPECT_EQ(place.Width, c.width) << c.index;
  }
  EXPECT_FALSE(selection_.ButtonAt(110).Shown);
  // Places exist for hidden buttons too. Index 119 begins the next added row, at the left edge and
  // 32 below the first row at 240.
  EXPECT_EQ(selection_.PlaceOf(119).X, 8);
  EXPECT_EQ(selection_.PlaceOf(119).Y, 272);
}

TEST_F(ElementSelectionTest, AnElementThatLeftTheTableCanNoLongerBeSelected) {
  table_.DefineElement("D", "Deuterium", 1, 2.01410175, "");
  // D takes 106 and Xx takes 107, the index that later falls empty.
  table_.DefineElement("Xx", "Gone", 120, 300, "");
  selection_.RefreshButtons();
  Mark({"H", "Xx"});
  selection_.AcceptSelection();
  ASSERT_EQ(selection_.SelectedFlags[107], 1);

  // Another database's reference file defines only D.
  table_.FillElementTable();
  table_.DefineElement("D", "Deuterium", 1, 2.01410175, "");
  // The refresh must hide button 107 and drop its mark, otherwise the next accept would select an
  // element without a table entry.
  selection_.RefreshButtons();
  EXPECT_EQ(selection_.HighestShown, 107);  // never lowered
  EXPECT_FALSE(selection_.ButtonAt(107).Shown);
  EXPECT_FALSE(selection_.ButtonAt(107).Marked);
  EXPECT_FALSE(selection_.Toggle(107));

  // Symbols come only from elements still in the table, so the earlier choice of index 107 yields
  // none.
  selection_.ShowSelection();
  EXPECT_EQ(selection_.SelectedSymbols, Strings{"H "});
  // Accepting rebuilds the flags from the marks, which clears the flag of index 107 and leaves H
  // alone in the count.
  selection_.AcceptSelection();
  EXPECT_EQ(selection_.SelectedFlags[107], 0);
  EXPECT_EQ(selection_.SelectedCount, 1);
}

TEST_F(ElementSelectionTest, ForgettingClearsTheWholeSelectionButKeepsTheButtonsShown) {
  Mark({"H", "O"});
  selection_.AcceptSelection();
  selection_.ForgetSelection();
  EXPECT_EQ(selection_.SelectedCount, 0);
  EXPECT_TRUE(selection_.SelectedSymbols.empty());
  EXPECT_EQ(selection_.SelectedFlags[1], 0);
  EXPECT_FALSE(selection_.ButtonAt(1).Marked);
  // Bounds the copy of a kernel's automatic element choice into the flags.
  EXPECT_EQ(selection_.HighestShown, 105);
}

TEST_F(ElementSelectionTest, DescribesTheClickedElementOrAnIndexBeyondTheTable) {
  const ElementDescription iron = selection_.Describe(26);
  EXPECT_EQ(iron.Number, "26");
  EXPECT_EQ(iron.SymbolName, "Fe           Ferrum Iron");
  EXPECT_EQ(iron.Mass, FloatToText8(55.847));
  // 106 is the first index after the built-in elements, as no element was added here; 131 lies
  // further out and -1 is what a failed symbol lookup returns.
  for (int index : {106, 131, -1}) {
    const ElementDescription none = selection_.Describe(index);
    EXPECT_EQ(none.Number, "-") << index;
    EXPECT_EQ(none.SymbolName, "Error") << index;
    EXPECT_EQ(none.Mass, "-") << index;
  }
}

TEST_F(ElementSelectionTest, ElementIndexIsExact) {
  // Case and blanks count: "fe" is not found, and neither is "Fe ", the form with a trailing blank
  // that SelectedSymbols uses.
  const std::pair<std::string, int> cases[] = {{"Fe", 26}, {"fe", -1},  {"", -1},
                                               {"E", 0},   {"Db", 105}, {"Fe ", -1}};
  for (const auto& [symbol, index] : cases)
    EXPECT_EQ(selection_.ElementIndex(symbol), index) << symbol;
}

TEST_F(ElementSelectionTest, PeriodicTableButtonsStandApartInTheirGroups) {
  struct Case {
    const char* symbol;
    int group, row;  // rows 8 and 9: lanthanides and actinides
  };
  const Case cases[] = {{"H", 1, 1},   {"He", 18, 1}, {"B", 13, 2},  {"Ar", 18, 3},
                        {"Fe", 8, 4},  {"Xe", 18, 5}, {"La", 3, 6},  {"Ce", 4, 8},
                        {"Lu", 17, 8}, {"Hf", 4, 6},  {"Rn", 18, 6}, {"Ac", 3, 7},
                        {"Th", 4, 9},  {"Lr", 17, 9}, {"Rf", 4, 7},  {"Db", 5, 7}};
  for (const Case& c : cases) {
    const ButtonPlace place = selection_.PlaceOf(table_.ElementIndex(c.symbol));
    // Cells are 24 apart from an origin of 8, and rows 8 and 9 sit 8 lower. Ce in group 4, row 8
    // is at X = 8 + 3 * 24 = 80 and Y = 8 + 7 * 24 + 8 = 184.
    EXPECT_EQ(place.X, 8 + (c.group - 1) * 24) << c.symbol;
    EXPECT_EQ(place.Y, 8 + (c.row - 1) * 24 + (c.row > 7 ? 8 : 0)) << c.symbol;
  }
  // No two buttons of the table overlap, and all lie above the added rows.
  for (int a = 0; a < kPeriodicTableButtonCount; ++a) {
    const ButtonPlace p = selection_.PlaceOf(a);
    // 240 is where the first row of added elements starts.
    EXPECT_LE(p.Y + p.Height, 240) << a;
    for (int b = a + 1; b < kPeriodicTableButtonCount; ++b) {
      const ButtonPlace q = selection_.PlaceOf(b);
      EXPECT_FALSE(p.X == q.X && p.Y == q.Y) << a << " and " << b;
    }
  }
}

}  // namespace
}  // namespace kelmor
