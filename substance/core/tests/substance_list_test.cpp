/*
 * Loads small tab-separated databases from text and checks how their datasets become the entries a
 * user can pick. A fill walks the datasets, keeps those that pass the phase, element and selection
 * filters, and merges datasets of one substance and phase into a single entry with a common
 * interval. The list works on the database it was constructed with, so a load must come before the
 * fill that is to show it. Filling adds to the entries already there, which is why the helper
 * clears first. Further tests cover sorting, the texts for the equation box and the element box,
 * and the log line of a dataset.
 */
#include "substance/core/substance_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/data/message_log.h"

namespace kelmor {
namespace {

using Strings = std::vector<std::string>;

// The column names are separated by tabs in the order in which Row writes its fields. This line
// takes index 0 in the database, so datasets count from 1.
const char kHeader[] =
    "n\tSubstance\tPhase\tT[K]>\tT[K]<\tTo [K]\tHo [J/mol]\tSo [J/mol K]\ta\tb\tc\td\te\tf\t"
    "Tc [K]\tPc [bar]\tw\tMol-Definition\tDescr.\tRef.\tTime\tComment\r\n";

// One dataset line with its range, mol definition, description, reference and comment.
std::string Row(const std::string& formula, const std::string& phase, const std::string& t_min,
                const std::string& t_max, const std::string& mol_def,
                const std::string& descr = "descr", const std::string& comment = "",
                const std::string& ref = "[1]") {
  // The run of tabs leaves the columns from To to w empty and puts the definition under
  // Mol-Definition. The first field is 0 in each row, so the dataset numbers expected below can
  // come only from the position in the text. The comment precedes the reference among the
  // parameters, but follows it in the line.
  return "0\t" + formula + "\t" + phase + "\t" + t_min + "\t" + t_max +
         "\t\t\t\t\t\t\t\t\t\t\t\t\t" + mol_def + "\t" + descr + "\t" + ref +
         "\t2024.03.07  09:05:00\t" + comment + "\r\n";
}

// Element symbols carry a trailing blank, here and in the filters. This pair is the default
// selection of Fill.
const Strings kHO = {"H ", "O "};

Strings Captions(const SubstanceList& list) {
  Strings captions;
  for (const SubstanceEntry& entry : list.Entries()) captions.push_back(entry.Caption);
  return captions;
}

// Holds one database and one list per test. The message log is shared by the whole program, so it
// is emptied before and after each test.
class SubstanceListTest : public ::testing::Test {
 protected:
  void SetUp() override { AplMsg().Clear(); }
  void TearDown() override { AplMsg().Clear(); }

  void Load(const std::string& rows) {
    // The count includes the header line, so more than 1 means that at least one dataset was read.
    // A failed ASSERT leaves only this helper; the test itself goes on.
    ASSERT_GT(db_.ReadDatabaseText(std::string(kHeader) + rows), 1);
  }
  // The list as the dialog fills it after a filter change.
  Strings Fill(int phase_item, const std::string& element_filter, const Strings& selected = kHO) {
    // Without this the entries of the previous fill would stay, and a narrower filter would seem
    // to have no effect.
    list_.Clear();
    list_.FillList(SubstanceList::PhaseLetter(phase_item), element_filter, selected);
    return Captions(list_);
  }

  KelmorDatabase db_;
  // Declared after the database because members are constructed in order and the list needs it.
  // Tests load the data later, and the list still sees it.
  SubstanceList list_{db_};
};

// The trailing numbers are the dataset indices. Water comes in three phases, with other substances
// between them, and must give three entries. NaOH and the ion contain H and O but also something
// outside the default selection.
const std::string kSmallDatabase = Row("H2", "(g)", "298.15", "1000", "H2", "Hydrogen") +      // 1
                                   Row("H2O", "(g)", "298.15", "1000", "H2O1", "Water") +      // 2
                                   Row("H2O", "(l)", "273.15", "373.15", "H2O1", "Water") +    // 3
                                   Row("NaOH", "(s)", "298.15", "572", "Na1O1H1", "Soda") +    // 4
                                   Row("O2", "(g)", "298.15", "1000", "O2", "Oxygen") +        // 5
                                   Row("H2O", "(s)", "200", "273.15", "H2O1", "Ice") +         // 6
                                   Row("He", "(g)", "298.15", "6000", "He1", "Helium") +       // 7
                                   Row("OH-", "(l)", "298.15", "600", "O1H1E1", "Hydroxide");  // 8

TEST_F(SubstanceListTest, PhaseAndElementFiltersChooseTheEntries) {
  Load(kSmallDatabase);
  struct Case {
    int phase_item;
    const char* element_filter;
    Strings selected;
    Strings expected;
  };
  // Two conditions work together: every element of a substance must be selected, and the one in
  // the element filter must be part of it. With "O " and the default selection, H2 drops out for
  // lack of oxygen, NaOH because sodium is not selected, and the ion because of its electron.
  const Case cases[] = {
      {0, "", kHO, {"H2 (g)", "H2O (g)", "H2O (l)", "O2 (g)", "H2O (s)"}},
      {1, "", kHO, {"H2 (g)", "H2O (g)", "O2 (g)"}},
      {2, "", kHO, {"H2O (l)"}},
      {3, "", kHO, {"H2O (s)"}},
      {0, "O ", kHO, {"H2O (g)", "H2O (l)", "O2 (g)", "H2O (s)"}},
      {1, "H ", kHO, {"H2 (g)", "H2O (g)"}},
      // "H " is no part of "He ": helium stays out of the hydrogen filter.
      {0, "H ", {"H ", "He "}, {"H2 (g)"}},
      // The electron must be selected for the ion, sodium for the soda.
      {2, "", {"E ", "H ", "O "}, {"H2O (l)", "OH- (l)"}},
      {3, "", {"H ", "Na ", "O "}, {"NaOH (s)", "H2O (s)"}},
      // Nothing selected: nothing to offer.
      {0, "", {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.phase_item) + " '" + c.element_filter + "'");
    EXPECT_EQ(Fill(c.phase_item, c.element_filter, c.selected), c.expected);
    EXPECT_EQ(list_.ElementFilter, c.element_filter);
  }
  // The fill leaves the database's own element set as it found it.
  EXPECT_EQ(db_.SelectedElements, nullptr);
}

TEST_F(SubstanceListTest, DatasetsOfOneSubstanceAndPhaseShareOneEntryWithTheWholeInterval) {
  // The two gas ranges meet at 1000 K. The two liquid ranges overlap, and each supplies one end of
  // the result: 10 from dataset 5 and 33 from dataset 4.
  Load(Row("O2", "(g)", "298.15", "1000", "O2", "Oxygen") +                  // 1
       Row("H2", "(g)", "298.15", "1000", "H2", "Hydrogen") +                // 2
       Row("H2", "(g)", "1000", "3000", "H2", "Hydrogen 2", "high range") +  // 3
       Row("H2", "(l)", "14", "33", "H2", "Liquid hydrogen", "first") +      // 4
       Row("H2", "(l)", "10", "20", "H2", "Liquid hydrogen", "second"));     // 5
  // Five datasets give three entries, in the order in which each substance and phase first
  // appears.
  ASSERT_EQ(Fill(0, ""), (Strings{"O2 (g)", "H2 (g)", "H2 (l)"}));
  const SubstanceEntry& gas = list_.Entries()[1];
  // The first dataset's description and number; a later comment fills an empty one.
  EXPECT_EQ(gas.SubItems,
            (std::array<std::string, 4>{"Hydrogen", "298.15< T[K] <3000", "high range", "   2"}));
  const SubstanceEntry& liquid = list_.Entries()[2];
  EXPECT_EQ(liquid.Text(slcInterval), "10< T[K] <33");
  EXPECT_EQ(liquid.Text(slcComment), "first");  // a comment is never overwritten
  EXPECT_EQ(liquid.Text(slcFirstDataset), "   4");

  // The unit takes effect with the next fill: 298.15 K becomes 25, 3000 K becomes 2726.85 and 10 K
  // becomes -263.15.
  list_.Celsius = true;
  Fill(0, "");
  // Entries are fetched anew here, since the references taken above belong to the list before it
  // was cleared.
  EXPECT_EQ(list_.Entries()[1].Text(slcInterval), "25< T[C] <2726.85");
  EXPECT_EQ(list_.Entries()[2].Text(slcInterval), "-263.15< T[C] <-240.15");
}

TEST_F(SubstanceListTest, TheHeaderLineIsNeverListed) {
  // A header without a mol definition column would pass every filter as a substance.
  ASSERT_EQ(
      db_.ReadDatabaseText("n\tSubstance\tPhase\r\n" + Row("H2", "(g)", "298.15", "1000", "H2")),
      2);
  // The dataset passes although the short header names no column for its definition, while the
  // header line itself stays out.
  list_.FillList("*", "", kHO);
  EXPECT_EQ(Captions(list_), Strings{"H2 (g)"});
  EXPECT_EQ(LogDatasetText(db_, 0), "");
}

TEST_F(SubstanceListTest, EntriesBeyondTheFirstThirtyTwoKeepTheirIntervals) {
  // 40 substances, then a second dataset of each: every entry widens its own interval,
  // also the one at the last position before the list grew.
  std::string rows;
  // The lower ends differ from entry to entry here, and the upper ends in the second loop, so an
  // interval written to the wrong entry shows as a wrong number. S31 must end up with 331 and
  // 2031.
  for (int k = 0; k < 40; ++k)
    rows += Row("S" + std::to_string(k), "(g)", std::to_string(300 + k), "1000", "H2");
  for (int k = 0; k < 40; ++k)
    rows += Row("S" + std::to_string(k), "(g)", "1000", std::to_string(2000 + k), "H2");
  Load(rows);
  Fill(0, "");
  ASSERT_EQ(list_.Entries().size(), 40u);
  for (int k = 0; k < 40; ++k) {
    const SubstanceEntry& entry = list_.Entries()[static_cast<size_t>(k)];
    EXPECT_EQ(entry.Text(slcInterval),
              std::to_string(300 + k) + "< T[K] <" + std::to_string(2000 + k))
        << entry.Caption;
  }
}

TEST_F(SubstanceListTest, SortsCaseInsensitivelyByTheClickedColumnAndKeepsIntervals) {
  // Substance b has two datasets with another two between them, so its interval of 300 to 450 is
  // right only if both are joined.
  Load(Row("b", "(g)", "300", "400", "H2", "zeta") +   // 1
       Row("A", "(g)", "500", "600", "H2", "Beta") +   // 2
       Row("c", "(g)", "100", "200", "H2", "alpha") +  // 3
       Row("b", "(g)", "400", "450", "H2", "zeta"));   // 4
  Fill(0, "");
  list_.SortByColumn(slcSubstance);
  EXPECT_EQ(Captions(list_), (Strings{"A (g)", "b (g)", "c (g)"}));
  // This order proves that case is ignored: alpha, Beta, zeta. By character code Beta would come
  // first and A (g) would lead the list.
  list_.SortByColumn(slcDescription);
  EXPECT_EQ(Captions(list_), (Strings{"c (g)", "A (g)", "b (g)"}));
  EXPECT_EQ(list_.SubstSortColumn, slcDescription);
  list_.SortByColumn(slcFirstDataset);
  EXPECT_EQ(Captions(list_), (Strings{"b (g)", "A (g)", "c (g)"}));
  // The interval has moved along with its entry.
  EXPECT_EQ(list_.Entries()[0].Text(slcInterval), "300< T[K] <450");

  // A refill without clearing after the sort widens the right entries again.
  list_.FillList("*", "", kHO);
  EXPECT_EQ(Captions(list_), (Strings{"b (g)", "A (g)", "c (g)"}));
  EXPECT_EQ(list_.Entries()[0].Text(slcInterval), "300< T[K] <450");
  EXPECT_EQ(list_.Entries()[2].Text(slcInterval), "100< T[K] <200");
}

TEST_F(SubstanceListTest, KelmorTdbWaterAndHydrogenOxygenSpecies) {
  KelmorDatabase& db = db_;
  // Reads the real database from the source tree, so its path comes from a macro set by the build.
  // The expectations below depend on the contents and order of that file.
  ASSERT_GT(db.ReadDatabase(KELMOR_SOURCE_DIR "/data/Kelmor.tdb"), 500);
  EXPECT_EQ(Fill(0, ""), (Strings{"H (g)", "H2 (g)", "O (g)", "O2 (g)", "O3 (g)", "OH (g)",
                                  "HO2 (g)", "H2O (g)", "H2O (l)", "H2O (s)", "H2O2 (g)"}));
  EXPECT_EQ(Fill(2, ""), Strings{"H2O (l)"});
  // The reference is good only until the next Fill, which clears the list; all its checks
  // therefore stand before that call.
  const SubstanceEntry& water = list_.Entries()[0];
  EXPECT_EQ(water.Text(slcInterval), "273.15< T[K] <600");
  EXPECT_EQ(water.Text(slcFirstDataset), "  25");
  EXPECT_EQ(water.Text(slcDescription), "Water");
  EXPECT_EQ(Fill(1, "H "),
            (Strings{"H (g)", "H2 (g)", "OH (g)", "HO2 (g)", "H2O (g)", "H2O2 (g)"}));
}

TEST(SubstanceListTexts, PhaseLetters) {
  EXPECT_EQ(SubstanceList::PhaseLetter(0), "*");
  EXPECT_EQ(SubstanceList::PhaseLetter(1), "g");
  EXPECT_EQ(SubstanceList::PhaseLetter(2), "l");
  EXPECT_EQ(SubstanceList::PhaseLetter(3), "s");
  // A position outside the box counts as no phase filter.
  EXPECT_EQ(SubstanceList::PhaseLetter(-1), "*");
}

TEST(SubstanceListTexts, AppendTermJoinsTheNameAsAFurtherTerm) {
  struct Case {
    const char* box;
    const char* expected;
  };
  // An empty or blank box takes the name alone. After a closing "=" or "+" one blank and the name
  // follow, and otherwise " + " comes between. The box text is not trimmed, so "= " with its own
  // blank ends up with two.
  const Case cases[] = {
      {"", "H2O (g)"},
      {"   ", "H2O (g)"},
      {"H2 + O2 =", "H2 + O2 = H2O (g)"},
      {"H2 + O2 = ", "H2 + O2 =  H2O (g)"},
      {"H2 +", "H2 + H2O (g)"},
      {"H2", "H2 + H2O (g)"},
      // Text typed after the equals sign stays where it is.
      {"H2 + O2 = H2O2", "H2 + O2 = H2O2 + H2O (g)"},
  };
  for (const Case& c : cases) EXPECT_EQ(AppendTerm(c.box, "H2O (g)"), c.expected) << c.box;
}

TEST(SubstanceListTexts, ElementItemsFallBackToAllWhenTheRememberedOneIsGone) {
  const Strings items = ElementItems({"Fe ", "H ", "O "});
  EXPECT_EQ(items, (Strings{"[all]", "Fe ", "H ", "O "}));
  // Positions count "[all]" as 0, so the third element has index 3.
  EXPECT_EQ(ElementItemIndex(items, "O "), 3);
  EXPECT_EQ(ElementItemIndex(items, "[all]"), 0);
  // A missing element gives 0 as well, so the caller cannot tell it from "[all]" and simply shows
  // everything.
  EXPECT_EQ(ElementItemIndex(items, "C "), 0);
  EXPECT_EQ(ElementItems({}), Strings{"[all]"});
}

TEST_F(SubstanceListTest, LogDatasetListsEachLineOnceAtDetailLevel) {
  Load(Row("H2O", "(g)", "298.15", "1000", "H2O1", "Water", "fit", "[3]"));
  EXPECT_EQ(LogDatasetText(db_, 1), "H2O (g): 298.15<T[K]<1000   Water Ref,[3]  fit");

  // Dataset lines are logged as details, so the filter has to be opened before the calls or
  // nothing would arrive.
  AplMsg().Filter = mlDetail;
  LogDataset(db_, 1, 7);
  // The second call repeats both the text and the number 7, and one entry remains.
  LogDataset(db_, 1, 7);
  ASSERT_EQ(AplMsg().Entries().size(), 1u);
  EXPECT_EQ(AplMsg().Entries()[0].Id, "I:7");
  EXPECT_EQ(AplMsg().Entries()[0].ImageIndex, mlDetail);
  LogDataset(db_, 1, 8);  // another number is another message
  EXPECT_EQ(AplMsg().Entries().size(), 2u);

  // Not a dataset (a search that found nothing): no line at all.
  for (int index : {-1, 0, 2, 1000}) {
    EXPECT_EQ(LogDatasetText(db_, index), "") << index;
    LogDataset(db_, index, 9);
  }
  EXPECT_EQ(AplMsg().Entries().size(), 2u);

  // Details are filtered out at the default level.
  AplMsg().Clear();
  AplMsg().Filter = mlInformation;
  LogDataset(db_, 1, 7);
  EXPECT_TRUE(AplMsg().Entries().empty());
}

}  // namespace
}  // namespace kelmor
