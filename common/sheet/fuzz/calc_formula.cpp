// Formulas as the suite writes them for a spreadsheet (A1 references to sheets and
// workbooks, "," between arguments) turned into the office's formula grammar.
#include "common/sheet/calc_formula.h"
#include "fuzz/fuzz_support.h"

using namespace kelmor;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view formula = fuzz::Text(data, size);
  const std::string plain = ExcelFormulaToCalc(formula);
  if (!formula.starts_with('=')) fuzz::Require(plain == formula, "text that is no formula stays");
  ExcelFormulaToCalc(formula, [](std::string_view folder, std::string_view book) {
    return "file:///work/" + std::string(folder) + std::string(book);
  });
  ExcelFormulaToCalc(formula, [](std::string_view, std::string_view) { return std::string(); });
  return 0;
}
