// A typed reaction equation split into terms, every term parsed, and the input also as a
// single term.
#include "common/reaction/equation_parser.h"
#include "fuzz/fuzz_support.h"

using namespace kelmor;

// Called by libFuzzer once per input; a broken rule is reported through fuzz::Require.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view equation = fuzz::Text(data, size);
  int left = 0, right = 0;
  const bool split = SplitEquation(equation, left, right);
  fuzz::Require(split == (left > 0 && right > 0), "a split has terms on both sides");
  fuzz::Require(left == static_cast<int>(LeftTerms().size()) &&
                    right == static_cast<int>(RightTerms().size()),
                "the counts are those of the term lists");
  double coefficient = 0;
  std::string formula, phase;
  // Runs from 0 to one past the count, so both positions outside the list are tried as well.
  for (int i = 0; i <= left + 1; ++i) LeftTerm(i, coefficient, formula, phase);
  for (int i = 0; i <= right + 1; ++i) RightTerm(i, coefficient, formula, phase);
  // The unsplit input can hold blanks, "=" and open brackets, which a split term may not. On
  // success the tag is the default "(u)" or three characters cut from the text.
  if (ParseEquationTerm(equation, coefficient, formula, phase))
    fuzz::Require(!formula.empty() && phase.size() == 3, "a parsed term has a formula and a tag");
  return 0;
}
