// Activity-coefficient relations: evaluation of the ten equation types, references and
// relations that cannot be evaluated, and the document section through the settings
// engine.
#include "equilibrium/kernel/activity_relations.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "common/data/message_log.h"
#include "common/data/settings_file.h"
#include "common/data/testing/temporary_folder.h"
#include "common/data/text_tools.h"

namespace kelmor {
namespace {

using Strings = std::vector<std::string>;

// Tests go through these helpers so that warnings from loading and from evaluating end up in one
// list. GoogleTest builds a new fixture for each test, so the list starts empty there; tests that
// loop over rows clear it themselves.
class ActivityRelationsTest : public ::testing::Test {
 protected:
  // The coefficient; its warning is kept with the others the test was given.
  double Evaluate(ActivityRelations& relations, std::string_view ref, std::string_view x,
                  double t) {
    const AfcValue value = relations.EvaluateRelation(ref, x, t);
    // The coefficient is usable even when a warning comes with it, so both are taken from the same
    // result.
    if (value.Warning) notes_.push_back(*value.Warning);
    return value.Gamma;
  }
  void Load(ActivityRelations& relations, SettingsFile& settings) {
    // The notes come back by value and belong to this loop, so their texts can be moved out.
    for (MessageNote& note : relations.LoadRelations(settings)) notes_.push_back(std::move(note));
  }
  // The warnings given under message Number.
  Strings Messages(int number) const {
    Strings events;
    for (const MessageNote& note : notes_) {
      // Checked before the number is compared, so a note of another level fails the test even when
      // its number was not asked for.
      EXPECT_EQ(note.Level, mlWarning) << note.Text;
      if (note.Number == number) events.push_back(note.Text);
    }
    return events;
  }
  // Counts notes of any number, so 0 means that nothing at all was reported, not just that one
  // message is absent.
  size_t MessageCount() const { return notes_.size(); }

  // Text as a settings file, read into Engine.
  void LoadDocument(const std::string& text) {
    // ASSERT macros return from the enclosing function, which must therefore be void; here they
    // leave this helper and not the test that called it.
    ASSERT_TRUE(folder_.Valid());
    folder_.Put("system.eql", text);
    // Tests load several documents in turn into the same engine, so the sections of the one before
    // are dropped first.
    engine_.ResetSettings();
    ASSERT_EQ(engine_.LoadSettingsFile(folder_.File("system.eql")), 1);
  }

  TemporaryFolder folder_;
  SettingsFile engine_;
  std::vector<MessageNote> notes_;
};

// Divides by the expected value, which must not be 0; a negative one is fine, as both parts are
// taken absolute.
double Relative(double value, double expected) {
  return std::fabs(value - expected) / std::fabs(expected);
}

// Compares each type with a value worked out by hand from its formula. Rows with T at or below 0,
// with x above 1, or with type 9 at x = 0 have the defined result 1, unlike a zero divisor, which
// gives 1 with a warning.
TEST_F(ActivityRelationsTest, EveryEquationTypeOverATableOfFractionsAndTemperatures) {
  const double e = std::exp(1.0);
  struct Row {
    int type;
    const char *a, *b, *x;
    double t;  // [K]
    double expected;
    const char* why;
  };
  // A and B are edit texts, as a user would type them. Type 2 with A = B = 0.5 at x = 0.5 has the
  // divisor 0.5 + 0.5*A/B = 1 and the exponent 0.5*0.5*0.5 = 0.125, so the coefficient is 10 to
  // 0.125.
  const std::vector<Row> rows = {
      {0, "1", "300", "0.5", 300, std::exp(0.25), "1 + 1*0.5/0.5 = 2; 300/300/4"},
      {0, "1", "300", "1", 300, 1, "x = 1"},
      {0, "1", "300", "", 300, 1, "empty x reads 1"},
      {0, "1", "300", "0.5", 0, 1, "T = 0"},
      {1, "2", "150", "0.5", 300, std::exp(1.0 / 9), "2 + 0.5/0.5 = 3; 2*150/300/9"},
      {1, "2", "150", "0.5", -10, 1, "T below 0"},
      {1, "2", "150", "1.5", 300, 1, "x above 1"},
      {2, "0.5", "0.5", "0.5", 300, std::pow(10.0, 0.125), "0.5 + 0.5 = 1; 0.5*0.25"},
      {2, "0.3", "0.7", "0", 300, std::pow(10.0, 0.3), "x = 0: 10^A"},
      {2, "0.3", "0.7", "1", 300, 1, "x = 1: 10^0"},
      {3, "1", "0.4", "0.5", 300, std::pow(10.0, 0.1 / 0.49), "0.5 + 0.5*0.4 = 0.7; 0.4*0.25"},
      {4, "1", "0.5", "0.5", 300, std::pow(10.0, 0.25), "0.25*(0.5 + 2*0.5*0.5)"},
      {5, "1", "0.5", "0.5", 300, std::pow(10.0, 0.125), "0.25*(1 + 2*0.5*(-0.5))"},
      {6, "2", "0.5", "", 300, 0.5, "empty x reads 1: B"},
      {6, "2", "0.5", "0.25", 300, 2, "0.75*2 + 0.5"},
      {6, "2", "0.5", " 0,25 ", 300, 2, "comma and blanks in x"},
      {6, "2", "0.5", "abc", 300, 2.5, "x that is no number reads 0"},
      {6, "-4", "1", "0", 300, -3, "a negative value passes through"},
      {7, "600", "2", "0.5", 300, 2 * e, "2 exp(0.5*600/300)"},
      {7, "600", "2", "0.5", 0, 1, "T = 0"},
      {8, "-300", "3", "0.9", 300, 3 / e, "3 exp(-300/300)"},
      {8, "3000", "1", "0.9", 10, std::exp(300.0), "large, still a double"},
      {9, "2", "0", "0.5", 300, 0.25, "exp(2 ln 0.5)"},
      {9, "1", "1", "0.5", 300, 0.5 * e, "exp(ln 0.5 + 1)"},
      {9, "2", "0", "0", 300, 1, "x = 0"},
  };
  ActivityRelations relations;
  // Relations are appended, so row i of the table becomes relation i + 1, which the references in
  // the next loop rely on.
  for (const Row& row : rows) relations.AddRelation(row.type, row.a, row.b, "case");
  for (size_t i = 0; i < rows.size(); ++i) {
    const Row& row = rows[i];
    const double gamma = Evaluate(
        relations, ActivityRelations::ReferenceText(static_cast<int>(i) + 1), row.x, row.t);
    // A tolerance instead of equality, because the expected values take another route through exp
    // and pow and may differ in the last digits.
    EXPECT_LT(Relative(gamma, row.expected), 1e-13)
        << "type " << row.type << ": " << row.why << " gives " << gamma;
    // The temperature of the latest evaluation is kept in the object, also where T = 0 or below
    // leads straight to 1.
    EXPECT_EQ(relations.Temperature, row.t);
  }
  // The rows that fall back to 1 above must do so silently.
  EXPECT_EQ(MessageCount(), 0u);
}

TEST_F(ActivityRelationsTest, ReferenceThatNamesNoRelationGivesOneAndWarns) {
  ActivityRelations relations;
  // With no relation defined the message has its own wording, as there is no range of valid
  // numbers to name.
  EXPECT_EQ(Evaluate(relations, "[1]", "0.5", 300), 1);
  ASSERT_EQ(Messages(kAfcMsgUnknownReference).size(), 1u);
  EXPECT_EQ(Messages(kAfcMsgUnknownReference)[0],
            "Activity coefficient relation \"[1]\" not found (none defined); the coefficient 1 "
            "is used. Correct the reference or add the relation");

  // Type 6 is (1 - x)*A + B, so with A = 0 it returns B whatever x is. The value thus tells which
  // relation was used: 20 can only come from relation 2.
  for (int b : {10, 20, 30}) relations.AddRelation(6, "0", std::to_string(b), "");
  EXPECT_EQ(Evaluate(relations, "[ 2 ]", "0.5", 300), 20);  // the number is trimmed
  // Numbers just outside 1 to 3, missing or wrong brackets, text behind the bracket, a fraction,
  // and a number too large for a 32-bit int. None may be read as a nearby valid relation, such as
  // \"[2.0]\" as 2.
  for (const char* ref : {"[0]", "[4]", "[-1]", "", "[", "]", "[]", "[2", "2]", "(2)", "[2]x",
                          "[abc]", "[2.0]", "[99999999999]"}) {
    // Cleared per reference, so that the count below proves one warning for this reference and not
    // a sum over earlier ones.
    notes_.clear();
    EXPECT_EQ(Evaluate(relations, ref, "0.5", 300), 1) << ref;
    const Strings warnings = Messages(kAfcMsgUnknownReference);
    ASSERT_EQ(warnings.size(), 1u) << ref;
    // The reference is quoted as it was given, so the user can find it again in the document.
    EXPECT_NE(warnings[0].find("\"" + std::string(ref) + "\" not found (defined: [1] to [3])"),
              std::string::npos)
        << warnings[0];
  }
}

TEST_F(ActivityRelationsTest, RelationThatCannotBeEvaluatedGivesOneAndWarns) {
  struct Row {
    int type;
    const char *a, *b, *x;
    double t;
    const char* why;
  };
  // Divisors that become 0 and results outside the range of a double. In type 2 with A = -1 and B
  // = 1 the divisor is 0.5 + 0.5*(-1) = 0. In type 8 the exponent is A/T = 8000/10 = 800, while
  // exp overflows a double near 710; the 3000/10 = 300 of the table before still fits.
  const std::vector<Row> rows = {
      {2, "0.5", "0", "0.5", 300, "type 2 divides by B"},
      {2, "0.5", "0", "0", 300, "B = 0 also at x = 0"},
      {3, "0", "0.5", "0.5", 300, "type 3 divides by A"},
      {2, "-1", "1", "0.5", 300, "denominator 0.5 - 0.5 = 0"},
      {0, "-1", "1", "0.5", 300, "1 + (-1)*1 = 0"},
      {1, "0", "1", "0", 300, "A + 0 = 0"},
      {8, "8000", "1", "0.5", 10, "exp(800) beyond a double"},
      {8, "-8000", "1", "0.5", 10, "exp(-800) underflows to 0"},
      {9, "-1000", "0", "1e-10", 300, "beyond even long double"},
      {4, "1e300", "1e300", "0.5", 300, "10 to a huge power"},
  };
  ActivityRelations relations;
  for (const Row& row : rows) relations.AddRelation(row.type, row.a, row.b, "");
  for (size_t i = 0; i < rows.size(); ++i) {
    const Row& row = rows[i];
    notes_.clear();
    const int k = static_cast<int>(i) + 1;
    // The formula function is asked directly first: it reports failure by a false result and
    // chooses no substitute. Turning that into the coefficient 1 with a warning is left to
    // EvaluateRelation, checked next.
    EXPECT_FALSE(AfcRelationValue(row.type, relations.Relation(k).A, relations.Relation(k).B,
                                  TextToFloat(row.x), row.t))
        << row.why;
    EXPECT_EQ(Evaluate(relations, ActivityRelations::ReferenceText(k), row.x, row.t), 1) << row.why;
    EXPECT_EQ(Messages(kAfcMsgNotEvaluated).size(), 1u) << row.why;
  }
  // The list was cleared at the start of the last pass, so entry 0 belongs to relation 10. The
  // text shows A and B as formatted numbers, 1E300, not as typed.
  EXPECT_EQ(Messages(kAfcMsgNotEvaluated)[0],
            "Activity coefficient relation [10] (Margulex 3 Index 1, A=1E300, B=1E300) can not be "
            "evaluated at x=0.5, T[K]=300: a divisor is 0 or the value is out of range; the "
            "coefficient 1 is used. Check A and B");
}

TEST_F(ActivityRelationsTest, EditsBecomeRelationsAndDeletingRenumbersThoseBehind) {
  ActivityRelations relations;
  // A decimal comma is accepted, text that is no number gives 0, and 1e999, beyond a double, gives
  // 0 as well instead of infinity.
  relations.AddRelation(6, "1,5", "10", "first");
  relations.AddRelation(6, "abc", "20", "second");
  relations.AddRelation(6, "1e999", "30", "third\r\nline");
  // The list shows the edit texts; the values are what parses, 0 otherwise.
  EXPECT_EQ(relations.Relation(1).AText, "1,5");
  EXPECT_EQ(relations.Relation(1).A, 1.5);
  EXPECT_EQ(relations.Relation(2).AText, "abc");
  EXPECT_EQ(relations.Relation(2).A, 0);
  EXPECT_EQ(relations.Relation(3).A, 0);
  // CR and LF become one blank each, hence two blanks. A comment must stay on one line, because
  // the document stores one relation per line.
  EXPECT_EQ(relations.Relation(3).Comment, "third  line");

  ASSERT_TRUE(relations.DeleteRelation(2));
  ASSERT_EQ(relations.Count(), 2);
  EXPECT_EQ(relations.Relation(2).Comment, "third  line");
  // References are plain positions: after the deletion \"[2]\" means what was \"[3]\" before, and
  // whoever holds references has to allow for that.
  EXPECT_EQ(Evaluate(relations, "[2]", "1", 300), 30);  // the former [3]
  EXPECT_EQ(Evaluate(relations, "[3]", "1", 300), 1);
  EXPECT_EQ(Messages(kAfcMsgUnknownReference).size(), 1u);

  // Replacing keeps the position and parses both texts anew, so a reference to relation 1 now
  // yields 3*exp(-300/300).
  EXPECT_TRUE(relations.ReplaceRelation(1, 8, "-300", "3", "now exponential"));
  EXPECT_EQ(relations.Relation(1).Type, 8);
  EXPECT_EQ(relations.Relation(1).BText, "3");
  EXPECT_LT(Relative(Evaluate(relations, "[1]", "", 300), 3 / std::exp(1.0)), 1e-13);

  // Numbers outside 1 to Count are refused with false and change nothing, as the count at the end
  // confirms.
  EXPECT_FALSE(relations.ReplaceRelation(3, 6, "1", "1", ""));
  EXPECT_FALSE(relations.DeleteRelation(0));
  EXPECT_FALSE(relations.DeleteRelation(3));
  EXPECT_EQ(relations.Count(), 2);
}

TEST_F(ActivityRelationsTest, SectionHasTheDocumentLayout) {
  ActivityRelations relations;
  // The document gets the parsed values in one notation, not the edit texts: 0.00001 is written as
  // 1E-5 and the decimal comma as a point. A semicolon within a comment is not escaped, so C has
  // to be the last field of the line.
  relations.AddRelation(6, "2", "0.5", "info text");
  relations.AddRelation(8, "-300", "0.00001", "a;b");
  relations.AddRelation(9, "1.5e20", "-0,125", "x\ny");
  engine_.ResetSettings();
  relations.SaveRelations(engine_);
  EXPECT_EQ(engine_.Lines,
            (Strings{"[ActivityCoefficients]", "  Count=3", "  1=Idx:6;A:2;B:0.5;C:info text;",
                     "  2=Idx:8;A:-300;B:1E-5;C:a;b;", "  3=Idx:9;A:1.5E20;B:-0.125;C:x y;"}));

  // Without relations and without an older section, saving writes nothing, not even a header with
  // Count=0.
  ActivityRelations empty;
  engine_.ResetSettings();
  empty.SaveRelations(engine_);
  EXPECT_TRUE(engine_.Lines.empty());
}

TEST_F(ActivityRelationsTest, DocumentRoundTripKeepsEveryRelationAndTheSectionsAround) {
  ActivityRelations saved;
  // Values and comments that are hard to carry through text: semicolons inside and at the end of a
  // comment, trailing blanks, a sign outside ASCII, and many digits that must read back as the
  // same double.
  saved.AddRelation(0, "0.8", "-1200", "Van Laar; fitted at 1300 K");
  saved.AddRelation(3, "1.25", "0.75", "ends with ;");
  saved.AddRelation(7, "-0.000123456789012345", "6.02214076e23", "Grad ° and blanks  ");
  saved.AddRelation(9, "2", "0", "");

  engine_.ResetSettings();
  // The engine edits one section at a time: ReadSection makes it current, changes go to its lines,
  // and WriteSection puts it back among the others.
  engine_.ReadSection("System");
  engine_.WriteValue("T", "25 ;°C");
  engine_.WriteSection("System");
  saved.SaveRelations(engine_);
  engine_.ReadSection("Memo");
  // Looks like the header of the relations but is a memo line, marked by the leading #. It must
  // not start a second section when the file is read.
  engine_.SectionLines.push_back("#[ActivityCoefficients]");
  engine_.WriteSection("Memo");
  ASSERT_TRUE(folder_.Valid());
  ASSERT_EQ(engine_.SaveSettingsFile(folder_.File("round.eql")), 1);

  // A second engine, so that what is compared can only have come from the file.
  SettingsFile reader;
  ASSERT_EQ(reader.LoadSettingsFile(folder_.File("round.eql")), 1);
  ActivityRelations read;
  // Loading replaces the relations already there. If it appended, Count would be 5 instead of 4.
  read.AddRelation(6, "1", "1", "replaced by the document");
  Load(read, reader);
  ASSERT_EQ(read.Count(), saved.Count());
  for (int k = 1; k <= saved.Count(); ++k) {
    const AfcRelation &a = saved.Relation(k), &b = read.Relation(k);
    EXPECT_EQ(b.Type, a.Type) << k;
    EXPECT_EQ(b.A, a.A) << k;
    EXPECT_EQ(b.B, a.B) << k;
    EXPECT_EQ(b.Comment, a.Comment) << k;
    // The edit text is not stored in the document; after loading it is made from the value.
    EXPECT_EQ(b.AText, FloatToText(a.A)) << k;
    // Exact equality is fair here, since both sides compute with the same A and B.
    EXPECT_EQ(Evaluate(saved, ActivityRelations::ReferenceText(k), "0.3", 1000),
              Evaluate(read, ActivityRelations::ReferenceText(k), "0.3", 1000))
        << k;
  }
  EXPECT_EQ(reader.ReadSection("System"), 2);
  EXPECT_EQ(reader.ReadValue("T"), "25 ;°C");
  EXPECT_EQ(reader.ReadSection("Memo"), 2);
  EXPECT_EQ(MessageCount(), 0u);
}

TEST_F(ActivityRelationsTest, SavingAgainReplacesTheWholeSection) {
  ActivityRelations relations;
  for (const char* b : {"1", "2", "3"}) relations.AddRelation(6, "0", b, b);
  engine_.ResetSettings();
  relations.SaveRelations(engine_);
  engine_.ReadSection("Memo");
  engine_.SectionLines.push_back("#note");
  engine_.WriteSection("Memo");

  relations.DeleteRelation(1);
  relations.SaveRelations(engine_);
  // The section is renewed in its place: it still stands before the memo that was written after
  // it.
  EXPECT_EQ(engine_.Lines, (Strings{"[ActivityCoefficients]", "  Count=2", "  1=Idx:6;A:0;B:2;C:2;",
                                    "  2=Idx:6;A:0;B:3;C:3;", "[Memo]", "  #note"}));

  // Deleted relations must not come back from the section left in the engine.
  relations.Clear();
  relations.SaveRelations(engine_);
  ActivityRelations read;
  Load(read, engine_);
  EXPECT_EQ(read.Count(), 0);
  EXPECT_EQ(MessageCount(), 0u);
}

// Keys of one and two digits stand side by side, so looking up relation 1 or 2 must not hit the
// lines of 10 to 29. B is the number itself, which shows a mix-up at once.
TEST_F(ActivityRelationsTest, ThirtyRelationsAreAllRead) {
  std::string text = "[System]\r\n  T=25 ;°C\r\n[ActivityCoefficients]\r\n  Count=30\r\n";
  for (int k = 1; k <= 30; ++k)
    text += "  " + std::to_string(k) + "=Idx:6;A:0;B:" + std::to_string(k) + ";C:r" +
            std::to_string(k) + ";\r\n";
  text += "[Memo]\r\n#\r\n";
  LoadDocument(text);
  ActivityRelations relations;
  Load(relations, engine_);
  ASSERT_EQ(relations.Count(), 30);
  for (int k = 1; k <= 30; ++k) {
    EXPECT_EQ(Evaluate(relations, ActivityRelations::ReferenceText(k), "", 300), k);
    EXPECT_EQ(relations.Relation(k).Comment, "r" + std::to_string(k));
  }
  EXPECT_EQ(MessageCount(), 0u);
}

TEST_F(ActivityRelationsTest, DamagedSectionsAreReadAsFarAsTheyGo) {
  struct Row {
    const char* body;     // the section's lines after its header
    int count;            // relations read
    const char* warning;  // the warning 2630, empty for none
  };
  // Count is checked against the lines present. If it is too high, reading ends at the last
  // relation found, even for 2000000000. A gap is filled with a relation that gives 1, so relation
  // 3 keeps its number and references to it stay right. A missing or negative Count reads nothing.
  const std::vector<Row> rows = {
      {"  Count=30\n  1=Idx:6;A:0;B:1;C:;\n  2=Idx:6;A:0;B:2;C:;\n", 2,
       "ActivityCoefficients: Count=30, but the last relation found is 2; 2 relations read"},
      {"  Count=2000000000\n  1=Idx:6;A:0;B:1;C:;\n", 1,
       "ActivityCoefficients: Count=2000000000, but the last relation found is 1; 1 relations "
       "read"},
      {"  Count=3\n  1=Idx:6;A:0;B:1;C:;\n  3=Idx:6;A:0;B:3;C:;\n", 3,
       "ActivityCoefficients: relation 2 is missing; read as type 0 with A=0, B=0 "
       "(coefficient 1)"},
      {"  Count=-4\n  1=Idx:6;A:0;B:1;C:;\n", 0,
       "ActivityCoefficients: Count=-4 is no number of relations; no relation read"},
      {"  1=Idx:6;A:0;B:1;C:;\n", 0,
       "ActivityCoefficients: Count= is no number of relations; no relation read"},
      {"  Count=0\n", 0, ""},
      {"", 0, ""},
      {"  Count=1\n  1=nonsense\n", 1, ""},
      {"  Count=1\n  1=Idx:6;A:1e999;B:x;C:old file without closing\n", 1, ""},
  };
  for (const Row& row : rows) {
    notes_.clear();
    LoadDocument(std::string("[ActivityCoefficients]\n") + row.body + "[Memo]\n#\n");
    ActivityRelations relations;
    // Lines that cannot be parsed still count as relations and give no warning at load, as the
    // last two rows show.
    Load(relations, engine_);
    EXPECT_EQ(relations.Count(), row.count) << row.body;
    const Strings warnings = Messages(kAfcMsgSectionIncomplete);
    if (*row.warning) {
      EXPECT_EQ(warnings, Strings{row.warning}) << row.body;
    } else {
      EXPECT_TRUE(warnings.empty()) << row.body;
    }
  }
  // What the last two rows read: unparsable fields are 0, the comment runs to the end.
  ActivityRelations relations;
  // The engine still holds the document of the last row, so loading again gives access to the
  // relation it read.
  Load(relations, engine_);
  EXPECT_EQ(relations.Relation(1).A, 0);
  EXPECT_EQ(relations.Relation(1).B, 0);
  EXPECT_EQ(relations.Relation(1).Comment, "old file without closing");
  EXPECT_EQ(ActivityRelations::ParseRelationLine("nonsense").Type, 0);
  EXPECT_EQ(ActivityRelations::ParseRelationLine("nonsense").Comment, "");
}

TEST_F(ActivityRelationsTest, UnknownEquationTypeFromADocumentGivesOneAndWarns) {
  LoadDocument("[ActivityCoefficients]\r\n  Count=1\r\n  1=Idx:12;A:1;B:2;C:newer type;\r\n");
  ActivityRelations relations;
  Load(relations, engine_);
  ASSERT_EQ(relations.Count(), 1);
  // The unknown type is neither refused nor reset to 0 at loading; the warning comes only when the
  // relation is evaluated.
  EXPECT_EQ(relations.Relation(1).Type, 12);
  EXPECT_EQ(Evaluate(relations, "[1]", "0.5", 300), 1);
  EXPECT_EQ(Messages(kAfcMsgNotEvaluated),
            Strings{"Activity coefficient relation [1] has the unknown equation type 12; the "
                    "coefficient 1 is used. Replace the relation with a type of the list"});
  // Kept as read, so that saving the document does not change it.
  engine_.ResetSettings();
  relations.SaveRelations(engine_);
  EXPECT_EQ(engine_.Lines.back(), "  1=Idx:12;A:1;B:2;C:newer type;");
}

}  // namespace
}  // namespace kelmor
