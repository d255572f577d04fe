/*
 * Keeps the newest main input first in its history, without its older duplicate, and writes the
 * range labels and edits for the current table mode.
 */
#include "substance/core/calculator_inputs.h"

#include "common/data/text_tools.h"

namespace kelmor {

void CalculatorInputs::AddToHistory(const std::string& item) {
  History.insert(History.begin(), item);
  // Index 0 is the item just inserted, so the search ends at 1, and a one-item list skips the
  // loop.
  for (size_t i = History.size() - 1; i >= 1; --i) {
    if (History[i] == item) {
      History.erase(History.begin() + static_cast<std::ptrdiff_t>(i));
      break;
    }
  }
}

void CalculatorInputs::SetRangeLabels(const std::string& unit_label) {
  if (PressureTable()) {
    Label1 = "P1 [bar]";
    Labeld = "dP [bar]";
    Label2 = "P2 [bar]";
  } else {
    Label1 = "T1" + unit_label;
    Labeld = "dT" + unit_label;
    Label2 = "T2" + unit_label;
  }
}

void CalculatorInputs::ShowRange(double first, double step, double last) {
  EditV1 = FloatToText8(first);
  EditdV = FloatToText8(step);
  EditV2 = FloatToText8(last);
}

}  // namespace kelmor
