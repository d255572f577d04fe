/*
 * Runs the syntax rules on datasets derived from one sound liquid water dataset and compares the
 * exact messages. A single dataset is checked as a grid of two columns and reports to the message
 * log, while a whole table collects its results in Findings and leaves the log empty. The
 * character check adds its result to CharStatus, which the caller sets to 0 before a new series.
 * AplMsg() is shared, so the tests clear it before the call whose messages they compare.
 */
#include "admin/database/syntax_check.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "admin/database/tests/database_fixture.h"
#include "common/data/message_log.h"

namespace kelmor {
namespace {

using Texts = std::vector<std::string>;

// A sound liquid water dataset; each case changes a few fields of it.
std::map<int, std::string> GoodDataset() {
  // Some fields are unusual on purpose and must still pass: b is empty, d has blanks around 1e-3
  // and e uses a decimal comma. The cases below rely on this dataset giving no message of its own.
  return {{dfNumber, "7"},     {dfSubstance, "H2O"}, {dfPhase, "(l)"},
          {dfTMin, "273.15"},  {dfTMax, "373.15"},   {dfTRef, "298.15"},
          {dfHRef, "-285830"}, {dfSRef, "69.95"},    {dfCpA, "75.3"},
          {dfCpB, ""},         {dfCpC, "0"},         {dfCpD, " 1e-3 "},
          {dfCpE, "1,5"},      {dfCpF, "0"},         {dfTc, "647.1"},
          {dfPc, "220.6"},     {dfOmega, "0.344"},   {dfMolDef, "H2O1"},
          {dfDescr, "Water"},  {dfRef, "[0]"},       {dfTime, "2024.03.07  09:05:00"}};
}

// Lays out one dataset vertically, with the headers in column 0 and the texts in column 1.
StringGrid DatasetGrid(const std::map<int, std::string>& changes) {
  StringGrid grid(2, kDatasetFieldCount);
  for (int row = 0; row < kDatasetFieldCount; ++row)
    grid.SetCell(0, row, DatasetHeaders()[static_cast<size_t>(row)]);
  auto fields = GoodDataset();
  // A change replaces the good text or adds a field the good dataset lacks, such as the comment,
  // which otherwise stays empty.
  for (const auto& [field, text] : changes) fields[field] = text;
  for (const auto& [field, text] : fields) grid.SetCell(1, field, text);
  return grid;
}

// "<level>|<number>|<text>" of every message listed.
Texts Messages() {
  Texts texts;
  // An Id without a colon would be taken whole, since npos + 1 is 0.
  for (const MessageEntry& entry : AplMsg().Entries())
    texts.push_back(std::to_string(entry.ImageIndex) + "|" +
                    entry.Id.substr(entry.Id.find(':') + 1) + "|" + entry.Event);
  return texts;
}

// Inside kelmor the name testing means kelmor::testing, where the fixture lives; the GoogleTest
// namespace needs a leading ::. The inherited SetUp starts the system and loads the references
// before each test.
class SyntaxCheckTest : public testing::DatabaseTableTest {};

// One deviation from the good dataset and the messages it must cause; an empty list means that it
// has to pass.
struct RuleCase {
  const char* name;
  std::map<int, std::string> changes;
  Texts messages;  // level|code|text, in the order of the rules
};

TEST_F(SyntaxCheckTest, SingleDatasetFindingsGoToTheMessageLogWithCodeAndLevel) {
  // With the dot, H2O and the slash the name has 1 + 40 + 3 + 1 = 45 characters. The message puts
  // this length directly behind the limit, so >3145 below reads as the limit 31 followed by 45.
  const std::string forty(40, 'C');
  // An unreadable field switches off the checks that depend on it, but a readable wrong value does
  // not. With T1 empty, To = 250 is not compared, whereas T2 = -5 is still a bound and To = 298.15
  // lies above it. Tc = 350 is reported against T2 = 373.15 for the liquid but not for the gas. An
  // empty substance also brings the message on missing element symbols, because H and O are looked
  // up in its text.
  const std::vector<RuleCase> cases = {
      {"sound dataset", {}, {}},
      {"empty substance",
       {{dfSubstance, ""}},
       {"0|100|Substance: Field data fails  ",
        "2|1750|Mol-Definition: Element symbol of \"H, O  \" does not exits in  H2O1"}},
      {"leading sign",
       {{dfSubstance, "-H2O"}},
       {"0|100|Substance: First char must not be one of \"=+,-./\" -H2O"}},
      {"trailing sign",
       {{dfSubstance, "H2O="}},
       {"0|100|Substance: Last char must not be one of \"=+,-./\" H2O="}},
      {"40 characters and both ends",
       {{dfSubstance, "." + forty + "H2O/"}},
       {"4|10|Substance: Number of chars >3145 ." + forty + "H2O/",
        "0|100|Substance: First char must not be one of \"=+,-./\" ." + forty + "H2O/",
        "0|100|Substance: Last char must not be one of \"=+,-./\" ." + forty + "H2O/"}},
      {"31 characters pass", {{dfSubstance, "H2O" + std::string(28, 'x')}}, {}},
      {"capital phase letter", {{dfPhase, "(L)"}}, {"0|200|Phase: Irregular Phase Definition (L)"}},
      {"blank in the phase", {{dfPhase, "(l )"}}, {"0|200|Phase: Irregular Phase Definition (l )"}},
      {"mismatched brackets", {{dfPhase, "(l]"}}, {"0|200|Phase: Irregular Phase Definition (l]"}},
      {"square and curly brackets pass", {{dfPhase, "[s]"}}, {}},
      {"curly brackets pass", {{dfPhase, "{l}"}}, {}},
      {"T1 empty: a warning, and no range test of To",
       {{dfTMin, ""}, {dfTRef, "250"}},
       {"2|300|T[K]>: Field data fails "}},
      {"T1 no number: no range test of To",
       {{dfTMin, "3OO"}, {dfTRef, "250"}},
       {"0|310|T[K]>: Irregular value T1:  3OO"}},
      {"T1 infinite", {{dfTMin, "1e999"}}, {"0|310|T[K]>: Irregular value T1:  1e999"}},
      {"T1 zero", {{dfTMin, "0"}}, {"0|320|T[K]>: Irregular Temperature T1:  0"}},
      {"T2 empty", {{dfTMax, ""}}, {"2|400|T[K]<: Field data fails "}},
      {"T2 no number", {{dfTMax, "1.2.3"}}, {"0|410|T[K]<: Irregular value T2:  1.2.3"}},
      {"T2 negative, still a bound of To",
       {{dfTMax, "-5"}},
       {"0|420|T[K]<: Irregular Temperature T2:  -5",
        "4|54|To [K]: Reference temperature out of the interval,T2 < To :  298.15"}},
      {"To empty", {{dfTRef, ""}}, {"2|500|To [K]: Field data fails  "}},
      {"To no number", {{dfTRef, "abc"}}, {"0|510|To [K]: Irregular value abc"}},
      {"To zero", {{dfTRef, "0"}}, {"0|520|To [K]: Irregular Temperature 0"}},
      {"To below T1",
       {{dfTMin, "300"}, {dfTMax, "500"}, {dfTRef, "250"}},
       {"4|53|To [K]: Reference temperature out of the interval, To< T1 :  250"}},
      {"To above T2",
       {{dfTMin, "300"}, {dfTMax, "500"}, {dfTRef, "600"}},
       {"4|54|To [K]: Reference temperature out of the interval,T2 < To :  600"}},
      {"To on the bounds", {{dfTMin, "300"}, {dfTMax, "500"}, {dfTRef, "300"}}, {}},
      {"Ho empty", {{dfHRef, ""}}, {"2|600|Ho [J/mol]: Field data fails "}},
      {"Ho no number", {{dfHRef, "-2,858,30"}}, {"0|610|Ho [J/mol]: Irregular value  -2,858,30"}},
      {"So empty", {{dfSRef, ""}}, {"2|700|So [J/mol K]: Field data fails "}},
      {"So no number", {{dfSRef, "x"}}, {"0|710|So [J/mol K]: Irregular value x"}},
      {"So zero", {{dfSRef, "0"}}, {"2|720|So [J/mol K]: So<=0 : Entopy may be not correct 0"}},
      {"a empty", {{dfCpA, ""}}, {"2|800|a: Field data fails  "}},
      {"a no number", {{dfCpA, "7 5,3.1"}}, {"0|810|a: Irregular value 7 5,3.1"}},
      {"b to w each in turn, trimmed",
       {{dfCpB, " x "}, {dfCpF, "nan"}, {dfPc, "1e999"}},
       {"0|900|b: Irregular value  x", "0|900|f: Irregular value  nan",
        "0|900|Pc [bar]: Irregular value  1e999"}},
      {"Tc below T2 of a liquid",
       {{dfTc, "350"}},
       {"0|1400|Tc [K]: Tc < T2; temperature data may be not correct:  Tc= 350 < 373.15 =T2"}},
      {"Tc below T2 of a gas", {{dfTc, "350"}, {dfPhase, "(g)"}}, {}},
      {"Tc without a readable T2",
       {{dfTc, "350"}, {dfTMax, "hot"}},
       {"0|410|T[K]<: Irregular value T2:  hot"}},
      {"mol definition empty", {{dfMolDef, "  "}}, {"0|1700|Mol-Definition: Data fails    "}},
      {"mol definition without the last count",
       {{dfMolDef, "H2O"}},
       {"0|1710|Mol-Definition:  is not correct (E282) H2O"}},
      {"mol definition in lower case",
       {{dfMolDef, "h2O1"}},
       {"0|1720|Mol-Definition:  is not correct (E287) h2O1"}},
      {"two symbols without a count between",
       {{dfSubstance, "NaCl"}, {dfMolDef, "NaCl1"}},
       {"0|1730|Mol-Definition:  is not correct (E296) NaCl1"}},
      {"unknown element",
       {{dfSubstance, "Xx"}, {dfMolDef, "Xx1"}},
       {"0|1701|Mol-Definition: undefined element: Xx Xx1"}},
      {"element named twice",
       {{dfMolDef, "H1O1H1"}},
       {"0|1701|Mol-Definition: undefined element: H H1O1H1"}},
      {"symbols missing from the substance",
       {{dfSubstance, "water"}},
       {"2|1750|Mol-Definition: Element symbol of \"H, O  \" does not exits in water H2O1"}},
      {"a comma in a count",
       {{dfSubstance, "CO"}, {dfMolDef, "C1,5O1"}},
       {"0|1740|Mol-Definition: count is not a number: C1,5 C1,5O1"}},
      {"a fraction as count",
       {{dfSubstance, "HO"}, {dfMolDef, "H1/2O1"}},
       {"0|1740|Mol-Definition: count is not a number: H1/2 H1/2O1"}},
      {"a count too large to carry",
       {{dfSubstance, "CO"}, {dfMolDef, "C10000000000000000O1"}},
       {"0|1740|Mol-Definition: count is not a number: C10000000000000000 "
        "C10000000000000000O1"}},
      {"a cation with its electron", {{dfSubstance, "Na"}, {dfMolDef, "Na1E-1"}}, {}},
      {"an ion named with its charge",
       {{dfSubstance, "Na+"}, {dfMolDef, "Na1E-1"}},
       {"0|100|Substance: Last char must not be one of \"=+,-./\" Na+"}},
      {"fractional counts", {{dfSubstance, "Fe0.947O"}, {dfMolDef, "Fe.947O1."}}, {}},
  };
  // One object serves all cases, so anything it carried over from one dataset would show up as a
  // wrong message in the next.
  SyntaxCheck check;
  for (const RuleCase& c : cases) {
    // The log accumulates, so without this the messages of earlier cases would be compared again.
    AplMsg().Clear();
    const bool reported = check.CheckDatasetGrid(DatasetGrid(c.changes));
    EXPECT_EQ(Messages(), c.messages) << c.name;
    // The return value tells whether anything was reported, warnings included.
    EXPECT_EQ(reported, !c.messages.empty()) << c.name;
  }
}

TEST_F(SyntaxCheckTest, TheRangeOfTheDatasetBeforeIsNotUsed) {
  SyntaxCheck check;
  // The range 1000 to 3000 is what the second check must not remember. This dataset itself causes
  // a message, since it is a liquid with Tc = 647.1 below T2 = 3000, hence the clearing that
  // follows.
  check.CheckDatasetGrid(DatasetGrid({{dfTMin, "1000"}, {dfTMax, "3000"}, {dfTRef, "1000"}}));
  AplMsg().Clear();
  // T1 and T2 unreadable: To = 298.15 lies outside 1000 to 3000, which is not this
  // dataset's range, and the Tc of a liquid is not compared with it either.
  check.CheckDatasetGrid(DatasetGrid({{dfTMin, "x"}, {dfTMax, "y"}}));
  EXPECT_EQ(Messages(),
            (Texts{"0|310|T[K]>: Irregular value T1:  x", "0|410|T[K]<: Irregular value T2:  y"}));
}

// The status is 0 for permitted text, 1 for an unusual character and -1 for a forbidden one.
struct CharCase {
  const char* name;
  std::string value;
  int status;
  Texts messages;
};

TEST_F(SyntaxCheckTest, CharacterCheck) {
  // The NUL case passes the length 3, as the string would otherwise end after the first letter.
  // The escape case splits its literal because b is a hex digit and would be read as part of the
  // \x escape. In the last case \x10 alone would give code 196, yet only the forbidden \x1E is
  // reported, and the TAB behind it is no longer reached.
  const std::vector<CharCase> cases = {
      {"plain text", "Water (liquid) 25 \u00B0C, \u00C4", 0, {}},
      {"TAB",
       "a\tb",
       -1,
       {"0|191|Data Field \"Descr.\": given data contains \"file control chars\""}},
      {"NUL",
       std::string("a\0b", 3),
       -1,
       {"0|191|Data Field \"Descr.\": given data contains \"file control chars\""}},
      {"unit separator", "a\x1F", -1, {"0|201|Descr.: given data contains unpermitted chars"}},
      {"escape",
       "a\x1B"
       "b",
       1,
       {"0|196|Descr.: given data contains unusual chars"}},
      {"a character beyond Latin-1",
       "5 \u20AC",
       1,
       {"0|196|Descr.: given data contains unusual chars"}},
      // The first forbidden character ends the check of the value.
      {"unusual, then forbidden",
       "\x10"
       "a\x1E\t",
       -1,
       {"0|201|Descr.: given data contains unpermitted chars"}},
  };
  SyntaxCheck check;
  for (const CharCase& c : cases) {
    AplMsg().Clear();
    // CheckChars does not reset the status itself, so a -1 from one case would hide the result of
    // the next.
    check.CharStatus = 0;
    check.CheckChars("Descr.", c.value);
    EXPECT_EQ(check.CharStatus, c.status) << c.name;
    EXPECT_EQ(Messages(), c.messages) << c.name;
  }
  // The status holds the worst of all values since it was set to 0.
  check.CharStatus = 0;
  // Worst is not the largest number: the order is 0, then 1, then -1. The harmless x leaves the 1
  // standing, and the last \x10 cannot raise -1 back to 1.
  check.CheckChars("a", "\x10");
  check.CheckChars("b", "x");
  EXPECT_EQ(check.CharStatus, 1);
  check.CheckChars("c", "\x1C");
  check.CheckChars("d", "\x10");
  EXPECT_EQ(check.CharStatus, -1);

  // A dataset grid: every field is checked, whatever an earlier one gave.
  AplMsg().Clear();
  StringGrid grid = DatasetGrid({{dfSubstance, "H\x1FO"}, {dfComment, "\x11"}});
  // The unusual character in the comment is still listed but does not change the -1 that the
  // substance caused.
  EXPECT_EQ(check.CheckDatasetChars(grid), -1);
  EXPECT_EQ(Messages(), (Texts{"0|201|Substance: given data contains unpermitted chars",
                               "0|196|Comment: given data contains unusual chars"}));
}

// Rows of a table with the header row and datasets built from the good one.
StringGrid Table(const std::vector<std::map<int, std::string>>& datasets) {
  // One row more than there are datasets, for the header in row 0.
  StringGrid table(kDatasetFieldCount, static_cast<int>(datasets.size()) + 1);
  for (int c = 0; c < kDatasetFieldCount; ++c)
    table.SetCell(c, 0, DatasetHeaders()[static_cast<size_t>(c)]);
  for (size_t i = 0; i < datasets.size(); ++i) {
    const StringGrid grid = DatasetGrid(datasets[i]);
    // Turns the vertical grid into a table row: grid row c becomes table column c.
    for (int c = 0; c < kDatasetFieldCount; ++c)
      table.SetCell(c, static_cast<int>(i) + 1, grid.Cell(1, c));
    // The good dataset has number 7 throughout, so the rows are renumbered from 1 to match their
    // position.
    table.SetCell(dfNumber, static_cast<int>(i) + 1, std::to_string(i + 1));
  }
  return table;
}

// "<row>|<number>|<substance>|<field>|<data>|<message>|E or W" of every finding.
Texts FindingTexts(const SyntaxCheck& check) {
  Texts texts;
  for (const SyntaxFinding& f : check.Findings)
    texts.push_back(std::to_string(f.Dataset) + "|" + f.Number + "|" + f.Substance + "|" +
                    f.FieldName + "|" + f.Data + "|" + f.Message + "|" + (f.IsError ? "E" : "W"));
  return texts;
}

TEST_F(SyntaxCheckTest, WholeTableListsFindingsPerRowAndNothingGoesToTheLog) {
  // Rows 1 and 3 must stay without findings. In row 1 To = 600 equals T2, which is within the
  // range, and Tc = 647.1 lies above it. In row 2 the empty T1 keeps To = 250 from being compared.
  StringGrid table = Table({{{dfTMin, "300"}, {dfTMax, "600"}, {dfTRef, "600"}},
                            {{dfTMin, ""}, {dfTRef, "250"}, {dfSubstance, "H2O="}},
                            {},
                            {{dfDescr, "W\x1B"}, {dfSRef, "-1"}}});
  AplMsg().Clear();
  SyntaxCheck check;
  std::vector<int> pumped;
  // The callback gets the table row number once per dataset; returning false lets the check go on,
  // and CheckTable then returns true.
  EXPECT_TRUE(check.CheckTable(table, [&](int row) {
    pumped.push_back(row);
    return false;
  }));
  EXPECT_EQ(pumped, (std::vector<int>{1, 2, 3, 4}));
  // In row 4 the finding on Descr. precedes the one on So although So is the earlier field,
  // because the characters of a row are checked before its values. Here the field text is kept
  // apart from the message instead of being appended to it as in the log.
  EXPECT_EQ(FindingTexts(check),
            (Texts{"2|2|H2O=|Substance|H2O=|Last char must not be one of \"=+,-./\"|E",
                   "2|2|H2O=|T[K]>||Field data fails|W",
                   "4|4|H2O|Descr.|W\x1B|given data contains unusual chars|W",
                   "4|4|H2O|So [J/mol K]|-1|So<=0 : Entopy may be not correct|W"}));
  EXPECT_TRUE(AplMsg().Entries().empty());

  // A new check empties the list; a stop request ends it after the row in hand.
  pumped.clear();
  // Returning true at row 2 stops the check, and CheckTable reports this with false.
  EXPECT_FALSE(check.CheckTable(table, [&](int row) {
    pumped.push_back(row);
    return row == 2;
  }));
  EXPECT_EQ(pumped, (std::vector<int>{1, 2}));
  // Both findings belong to row 2, which was completed before the stop; had the four old ones been
  // kept, there would be six.
  EXPECT_EQ(check.Findings.size(), 2u);
}

}  // namespace
}  // namespace kelmor
