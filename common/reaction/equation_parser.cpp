/*
 * Cuts a typed equation into term texts and reads a term into coefficient, formula and phase tag.
 * SplitEquation fills two lists that live as long as the program; LeftTerm and RightTerm then pick
 * a text by position and hand it to ParseEquationTerm, which keeps no state and can also be called
 * alone. A split must therefore come before the positional calls, and the next split replaces the
 * terms of the last one.
 */
#include "common/reaction/equation_parser.h"

#include <cmath>

#include "common/data/element_table.h"
#include "common/data/text_tools.h"

namespace kelmor {
namespace {

std::vector<std::string>& LeftList() {
  static std::vector<std::string> terms;
  return terms;
}

std::vector<std::string>& RightList() {
  static std::vector<std::string> terms;
  return terms;
}

// Each bracket kind moves the depth by its own step; "+" and "=" separate terms only at
// depth 0.
long long DepthStep(char c) {
  // The steps differ by kind so that a mismatched pair does not close: '(g]' ends at 1 - 10 = -9,
  // not at 0.
  switch (c) {
    case '(':
      return 1;
    case ')':
      return -1;
    case '[':
      return 10;
    case ']':
      return -10;
    case '<':
      return 100;
    case '>':
      return -100;
    case '{':
      return 1000;
    case '}':
      return -1000;
    default:
      return 0;
  }
}

bool IsPhaseTag(std::string_view tag) {
  if (tag.size() != 3) return false;
  const bool pair = (tag[0] == '(' && tag[2] == ')') || (tag[0] == '[' && tag[2] == ']') ||
                    (tag[0] == '{' && tag[2] == '}');
  return pair && std::string_view("gls*u").find(tag[1]) != std::string_view::npos;
}

// The comma and the signs count too, so '2,5H2' fails as a bad number instead of passing with the
// formula ',5H2'.
bool IsCoefficientChar(char c) {
  return (c >= '0' && c <= '9') || c == '+' || c == ',' || c == '-' || c == '.' || c == '/';
}

// Empty text gives the default; a text that does not read, or reads beyond the count
// limit, gives false.
bool ReadCoefficientNumber(std::string_view text, double& x) {
  // The default is whatever the caller put into x beforehand; empty text leaves it untouched.
  return text.empty() || ReadCount(text, x);
}

bool TermOf(const std::vector<std::string>& terms, int i, double& coefficient, std::string& formula,
            std::string& phase) {
  // Tested before i - 1 is formed, so zero, negative and too large positions never become an
  // offset.
  if (i < 1 || i > static_cast<int>(terms.size())) {
    coefficient = 0;
    formula.clear();
    phase.clear();
    return false;
  }
  return ParseEquationTerm(terms[static_cast<size_t>(i - 1)], coefficient, formula, phase);
}

}  // namespace

bool SplitEquation(std::string_view equation, int& left_count, int& right_count) {
  std::vector<std::string>& left = LeftList();
  std::vector<std::string>& right = RightList();
  // Cleared even for an empty equation: LeftTerm must never hand out an earlier
  // equation's terms.
  left.clear();
  right.clear();
  left_count = right_count = 0;

  std::string text;
  text.reserve(equation.size());
  // Joins '2 H2' to '2H2' and lets the loop below know the last character by its position alone.
  for (char c : equation)
    if (c != ' ') text += c;
  if (text.empty()) return false;

  bool right_side = false;
  long long depth = 0;
  std::string term;
  for (size_t k = 0; k < text.size(); ++k) {
    const char c = text[k];
    depth += DepthStep(c);
    const bool separator = depth == 0 && (c == '+' || c == '=');
    if (!separator) term += c;
    if (!right_side) {
      if (separator) {
        left.push_back(term);
        term.clear();
      }
    } else if (separator || k + 1 == text.size()) {
      // One push serves both a separator and the end of the text: 'A=B+' stores B once, with no
      // empty term after it. The left side has no end test, which is why 'A+B' keeps only A.
      right.push_back(term);
      term.clear();
    }
    // Switched after the push, because this "=" still closes the last left term.
    if (separator && c == '=') right_side = true;
  }
  left_count = static_cast<int>(left.size());
  right_count = static_cast<int>(right.size());
  return left_count >= 1 && right_count >= 1;
}

bool ParseEquationTerm(std::string_view term, double& coefficient, std::string& formula,
                       std::string& phase) {
  coefficient = 1;
  formula.clear();
  phase = "(u)";
  std::string_view text = TrimView(term);
  if (text.empty()) return false;

  // The size test comes first: size() - 3 is unsigned and would wrap for a shorter text.
  if (text.size() > 2 && IsPhaseTag(text.substr(text.size() - 3))) {
    phase = std::string(text.substr(text.size() - 3));
    text = TrimView(text.substr(0, text.size() - 3));
  }

  size_t end = 0;
  while (end < text.size() && IsCoefficientChar(text[end])) ++end;
  const std::string_view prefix = text.substr(0, end);
  // A text made only of coefficient characters stays whole as the formula.
  formula = end == text.size() ? std::string(text) : Trim(text.substr(end));

  // Only the first slash divides. Later ones are dropped, so '2/3/4H2' reads as 2/34.
  const size_t slash = prefix.find('/');
  const std::string_view numerator_text = prefix.substr(0, slash);
  std::string denominator_text;
  if (slash != std::string_view::npos)
    for (char c : prefix.substr(slash + 1))
      if (c != '/') denominator_text += c;

  // Each number falls back on its own: a bad numerator gives 0, a bad denominator 1, so '2/,H2'
  // fails but still returns 2.
  bool failed = false;
  double numerator = 1;
  if (!ReadCoefficientNumber(numerator_text, numerator)) {
    numerator = 0;
    failed = true;
  }
  double denominator = 1;
  if (!ReadCoefficientNumber(denominator_text, denominator)) {
    denominator = 1;
    failed = true;
  }
  if (denominator > 0) {
    // An empty numerator is still 1 here: '/4H2' gives 0.25.
    coefficient = numerator / denominator;
    // '1/0.0...01' with enough zeros overflows, or nearly so.
    if (!(std::fabs(coefficient) <= kCountLimit)) failed = true;
  } else {
    // '1/0H2' or '1/-2H2' has no coefficient; the numerator is returned for the message.
    coefficient = numerator;
    failed = true;
  }
  return !failed && !formula.empty();
}

bool LeftTerm(int i, double& coefficient, std::string& formula, std::string& phase) {
  return TermOf(LeftList(), i, coefficient, formula, phase);
}

bool RightTerm(int i, double& coefficient, std::string& formula, std::string& phase) {
  return TermOf(RightList(), i, coefficient, formula, phase);
}

// A reference to the live list, not a snapshot: copy it to keep the terms beyond the next split.
const std::vector<std::string>& LeftTerms() {
  return LeftList();
}
const std::vector<std::string>& RightTerms() {
  return RightList();
}

}  // namespace kelmor
