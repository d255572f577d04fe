// Element lines of a reference file's "[Elements]" section ('Xy = Name; n:120; m:300.5;')
// into the element table, then mol definitions over the grown table.
#include <cmath>
#include <vector>

#include "common/data/element_table.h"
#include "common/data/settings_file.h"
#include "fuzz/fuzz_support.h"

using namespace kelmor;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::ResetGlobals();
  ElementTable table;
  std::vector<std::string> lines;
  std::string_view rest = fuzz::Text(data, size);
  while (!rest.empty()) {
    const auto [line, after] = fuzz::SplitAt(rest, '\n');
    lines.emplace_back(line);
    rest = after;
  }
  for (const std::string& line : lines) table.ParseElementLine(line);
  fuzz::Require(table.LastElementIndex() < kMaxElementCount, "the table keeps its limit");
  table.ParseElementLines(lines);  // again: what is applied already gives no error
  for (int i = 0; i <= table.LastElementIndex(); ++i) {
    const std::string symbol = table.ElementSymbol(i);
    fuzz::Require(table.ElementIndex(symbol) == i, "a symbol names one entry");
    fuzz::Require(std::isfinite(table.MolarMass(symbol + "2")), "a molar mass is finite");
  }
  return 0;
}
