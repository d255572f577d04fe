// What a text written into a cell becomes, the same for every backend: the rule of
// typing into a spreadsheet cell, kept to what the suite writes.
#pragma once

#include <string>
#include <string_view>

namespace kelmor {

struct TypedInput {
  enum Kind { Empty, Number, Formula, Text };
  Kind kind = Empty;
  double number = 0;  // for Number
};

// "" Empty; "=" followed by anything a Formula; a decimal number ("." separator, optional
// exponent, surrounding blanks allowed) a Number; everything else Text.
TypedInput ClassifyTypedInput(std::string_view input);

// A cell value as the wrapper reads it: 15 significant digits, "." separator.
std::string CellNumberText(double value);

}  // namespace kelmor
