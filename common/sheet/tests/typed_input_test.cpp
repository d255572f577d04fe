/*
 * Checks how typed text is sorted into empty, formula, number or text, and how a cell's number
 * turns back into text.
 */
#include "common/sheet/typed_input.h"

#include <gtest/gtest.h>

namespace kelmor {
namespace {

TEST(ClassifyTypedInput, FormulaNumberTextOrEmpty) {
  struct Case {
    const char* input;
    TypedInput::Kind kind;
    double number;
  } cases[] = {
      {"", TypedInput::Empty, 0},
      {"=B2", TypedInput::Formula, 0},
      {"=", TypedInput::Text, 0},
      {"12", TypedInput::Number, 12},
      {" -1.5E-3 ", TypedInput::Number, -1.5e-3},
      {".5", TypedInput::Number, 0.5},
      {"1,5", TypedInput::Text, 0},
      {"EOT", TypedInput::Text, 0},
      {"12 kg", TypedInput::Text, 0},
      {"inf", TypedInput::Text, 0},
      {" ", TypedInput::Text, 0},
  };
  // Kinds other than Number leave the number at its default 0, so one comparison serves every row.
  for (const Case& c : cases) {
    TypedInput t = ClassifyTypedInput(c.input);
    EXPECT_EQ(t.kind, c.kind) << '"' << c.input << '"';
    EXPECT_DOUBLE_EQ(t.number, c.number) << '"' << c.input << '"';
  }
}

TEST(CellNumberText, FifteenDigitsWithPoint) {
  EXPECT_EQ(CellNumberText(42), "42");
  // 0.1 + 0.2 is stored as 0.30000000000000004; fifteen digits round that tail away.
  EXPECT_EQ(CellNumberText(0.1 + 0.2), "0.3");
  EXPECT_EQ(CellNumberText(1.0 / 3), "0.333333333333333");
}

}  // namespace
}  // namespace kelmor
