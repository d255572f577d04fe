/*
 * Checks the splitting of equations and the parsing of terms with tables of typed input. The split
 * tests compare the stored lists and the counts, also for equations that fail; the term tests
 * compare what is returned beside a false, because callers use it to name the bad term. Both the
 * lists and the outputs are checked for leftovers of an earlier use.
 */
#include "common/reaction/equation_parser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kelmor {
namespace {

using Terms = std::vector<std::string>;

TEST(SplitEquation, SplitsAtPlusAndEqualsOutsideBrackets) {
  struct Case {
    const char* equation;
    bool ok;
    Terms left, right;
  };
  // In '<A+B>' the "+" stands at depth 100 and does not separate. 'A) + B = C' stays at depth -1
  // after the bracket, so no separator is ever seen and both lists end empty.
  const Case cases[] = {
      {"CO + 1/2O2 = CO2(g)", true, {"CO", "1/2O2"}, {"CO2(g)"}},
      {"Fe2(SO4)3(s) + O2 = Fe2O3 + SO3", true, {"Fe2(SO4)3(s)", "O2"}, {"Fe2O3", "SO3"}},
      {"2 H2 + O2 = 2 H2O (l)", true, {"2H2", "O2"}, {"2H2O(l)"}},
      {"<A+B> + {C=D} + [E+F] = G", true, {"<A+B>", "{C=D}", "[E+F]"}, {"G"}},
      // A second "=" only separates terms.
      {"A = B = C", true, {"A"}, {"B", "C"}},
      // An empty term is kept, to fail when parsed.
      {"+H2 = H2", true, {"", "H2"}, {"H2"}},
      {"= B", true, {""}, {"B"}},
      {"A = B +", true, {"A"}, {"B"}},
      {"A = B(g", true, {"A"}, {"B(g"}},
      // Without "=" at depth 0 there is no right side and the last left term is dropped.
      {"A + B", false, {"A"}, {}},
      {"A =", false, {"A"}, {}},
      {"A(g + B = C", false, {}, {}},
      {"A) + B = C", false, {}, {}},
      {"", false, {}, {}},
      {"   ", false, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("'") + c.equation + "'");
    // Values no split can return, so a count left unwritten shows up.
    int left_count = -7, right_count = -7;
    EXPECT_EQ(SplitEquation(c.equation, left_count, right_count), c.ok);
    EXPECT_EQ(LeftTerms(), c.left);
    EXPECT_EQ(RightTerms(), c.right);
    EXPECT_EQ(left_count, static_cast<int>(c.left.size()));
    EXPECT_EQ(right_count, static_cast<int>(c.right.size()));
  }
}

TEST(SplitEquation, EmptyEquationLeavesNoTermOfTheEquationBefore) {
  int left_count = 0, right_count = 0;
  ASSERT_TRUE(SplitEquation("CO + 1/2O2 = CO2", left_count, right_count));
  // Blanks only, right after a good split: the lists must be emptied although there is nothing to
  // split.
  EXPECT_FALSE(SplitEquation("  ", left_count, right_count));
  EXPECT_EQ(left_count, 0);
  EXPECT_EQ(right_count, 0);
  double coefficient = 0;
  std::string formula, phase;
  EXPECT_FALSE(LeftTerm(1, coefficient, formula, phase));
  EXPECT_EQ(formula, "");
  EXPECT_FALSE(RightTerm(1, coefficient, formula, phase));
}

TEST(ParseEquationTerm, ReadsCoefficientFormulaAndPhase) {
  struct Case {
    std::string term;
    bool ok;
    double coefficient;
    const char* formula;
    const char* phase;
  };
  // About 1e400, beyond the range of a double, to try a numerator that cannot be held.
  const std::string many_digits(400, '9');
  // Expected values of failing rows follow the fallbacks: '2,5H2' returns 0 for its unreadable
  // numerator, '1/0H2' returns the numerator 1. 9007199254740992 is 2^53 and just passes, whereas
  // 1/1e-16 is read but its quotient 1e16 is over the limit. In the row with 305 zeros 1000 /
  // 1e-306 would be 1e309, more than a double holds.
  const Case cases[] = {
      {"2/3H2O(g)", true, 2.0 / 3, "H2O", "(g)"},
      {"1/2O2", true, 0.5, "O2", "(u)"},
      {"CO2[s]", true, 1, "CO2", "[s]"},
      {"CO2{l}", true, 1, "CO2", "{l}"},
      {"H2O(*)", true, 1, "H2O", "(*)"},
      {"H2O[u]", true, 1, "H2O", "[u]"},
      {"Fe2(SO4)3(s)", true, 1, "Fe2(SO4)3", "(s)"},
      {"  3 H2 (g) ", true, 3, "H2", "(g)"},
      {"-1H2", true, -1, "H2", "(u)"},
      {"+2H2", true, 2, "H2", "(u)"},
      {"/4H2", true, 0.25, "H2", "(u)"},
      {".5H2", true, 0.5, "H2", "(u)"},
      {"2/3/4H2", true, 2.0 / 34, "H2", "(u)"},
      // No tag: a wrong letter or unmatched brackets stay in the formula.
      {"H2O(x)", true, 1, "H2O(x)", "(u)"},
      {"H2O(g]", true, 1, "H2O(g]", "(u)"},
      {"g)", true, 1, "g)", "(u)"},
      // Only coefficient characters: the text is its own formula.
      {"2", true, 2, "2", "(u)"},
      {"1/2", true, 0.5, "1/2", "(u)"},
      {"2(g)", true, 2, "2", "(g)"},
      // Failures still return what was found.
      {"", false, 1, "", "(u)"},
      {"(g)", false, 1, "", "(g)"},
      {"2,5H2", false, 0, "H2", "(u)"},
      {"1.2.3H2", false, 0, "H2", "(u)"},
      {"-", false, 0, "-", "(u)"},
      {"2/,H2", false, 2, "H2", "(u)"},
      {"1/0H2", false, 1, "H2", "(u)"},
      {"1/-2H2", false, 1, "H2", "(u)"},
      {many_digits + "H2", false, 0, "H2", "(u)"},
      {"1000/0." + std::string(305, '0') + "1H2", false, 0, "H2", "(u)"},
      // Coefficients beyond 2^53 would overflow the element sums of a balance.
      {"9007199254740992H2", true, 9007199254740992.0, "H2", "(u)"},
      {"10000000000000000H2", false, 0, "H2", "(u)"},
      {"1/0.0000000000000001H2", false, 1e16, "H2", "(u)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("'" + c.term.substr(0, 40) + "'");
    double coefficient = -99;
    // Old contents in both strings, because the parser must overwrite them even for an empty term.
    std::string formula = "stale", phase = "stale";
    EXPECT_EQ(ParseEquationTerm(c.term, coefficient, formula, phase), c.ok);
    EXPECT_EQ(formula, c.formula);
    EXPECT_EQ(phase, c.phase);
    // The overflowing quotient has no value worth comparing.
    if (c.term.size() < 100) {
      EXPECT_DOUBLE_EQ(coefficient, c.coefficient);
    }
  }
}

TEST(ParseEquationTerm, TermsOfASplitByPosition) {
  int left_count = 0, right_count = 0;
  // The last term has a comma in its number: the split accepts it, and only parsing turns it down.
  ASSERT_TRUE(SplitEquation("CO + 1/2O2(g) = CO2[g] + 2,5X", left_count, right_count));
  ASSERT_EQ(left_count, 2);
  ASSERT_EQ(right_count, 2);

  struct Case {
    bool right;
    int i;
    bool ok;
    double coefficient;
    const char* formula;
    const char* phase;
  };
  // Positions count from 1. The smallest int is included because subtracting 1 from it would
  // overflow, so the range test has to come first.
  const Case cases[] = {
      {false, 1, true, 1, "CO", "(u)"},
      {false, 2, true, 0.5, "O2", "(g)"},
      {true, 1, true, 1, "CO2", "[g]"},
      {true, 2, false, 0, "X", "(u)"},
      // Beyond either end: nothing is read from outside the lists.
      {false, 3, false, 0, "", ""},
      {false, 0, false, 0, "", ""},
      {false, -1, false, 0, "", ""},
      {true, 3, false, 0, "", ""},
      {true, 0, false, 0, "", ""},
      {true, -2147483647 - 1, false, 0, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE((c.right ? "right " : "left ") + std::to_string(c.i));
    double coefficient = -99;
    std::string formula = "stale", phase = "stale";
    const bool ok = c.right ? RightTerm(c.i, coefficient, formula, phase)
                            : LeftTerm(c.i, coefficient, formula, phase);
    EXPECT_EQ(ok, c.ok);
    // For a position outside the list the coefficient must be 0, unlike an empty term, which
    // returns the default 1.
    EXPECT_DOUBLE_EQ(coefficient, c.coefficient);
    EXPECT_EQ(formula, c.formula);
    EXPECT_EQ(phase, c.phase);
  }
}

}  // namespace
}  // namespace kelmor
