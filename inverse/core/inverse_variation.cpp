/*
 * Reads the variation grid into variables and works out, for a given step, the value of each.
 * ReadInverseVariables comes first and its Error must be checked, since Vars then holds just the
 * rows before the bad one. InverseStepCount gives the number of steps, and InverseStepValues is
 * called with a step from 1 up to it; it keeps no state between calls.
 */
#include "inverse/core/inverse_variation.h"

#include <algorithm>
#include <cmath>

#include "common/data/text_tools.h"
#include "equilibrium/document/eql_variation.h"

namespace kelmor {

InverseVariationRead ReadInverseVariables(const StringGrid& grid) {
  InverseVariationRead read;
  const int last = std::min(grid.RowCount() - 1, kMaxVariationVars);
  // A single row with neither an address nor a begin counts as an empty grid: no variables and no
  // error.
  if (last == 1 && Trim(grid.Cell(vcId, 1)).empty() && Trim(grid.Cell(vcBegin, 1)).empty())
    return read;
  for (int row = 1; row <= last; ++row) {
    InverseVariationVar v;
    v.Begin = TextToFloat(grid.Cell(vcBegin, row));
    v.Step = TextToFloat(grid.Cell(vcStep, row));
    v.Limit = TextToFloat(grid.Cell(vcLimit, row));
    const std::string dependence = Trim(grid.Cell(vcDependence, row));
    if (dependence == "dlogX") {
      v.Decade = true;
      // Powers of ten need a positive first decade and a positive limit.
      if (!(v.Step > 0) || !(v.Limit > 0) || !(v.Begin > 0)) {
        read.Error = "Row " + std::to_string(row) + ": dlogX needs Begin, Step and Limit above 0";
        return read;
      }
      v.Log = static_cast<int>(std::lround(std::log10(v.Step)));
    } else {
      v.Dependence = TextToInt(dependence);
      // A row may follow an earlier row only, because the values are worked out in one pass from
      // the top. Any other number makes it independent.
      if (v.Dependence >= row || v.Dependence < 0) v.Dependence = 0;
    }
    v.Factor = TextToFloat(grid.Cell(vcFactor, row));
    const std::string address = Trim(grid.Cell(vcAllocation, row));
    if (address.size() == 14) {
      v.WW = HexToInt(address.substr(6, 2));
      v.CC = HexToInt(address.substr(9, 2));
      v.RR = HexToInt(address.substr(12, 2));
    }
    read.Vars.push_back(v);
  }
  return read;
}

// The longest independent variable sets the count. Begin 300, Step 50, Limit 500 gives 200 / 50 +
// 1 = 5 steps; a decade row with Step 0.01 and Limit 10 gives 3 + 1 = 4.
int InverseStepCount(const std::vector<InverseVariationVar>& vars) {
  long count = 1;
  for (const InverseVariationVar& v : vars) {
    if (v.Dependence != 0) continue;
    long n = 0;
    if (v.Decade)
      n = std::labs(std::lround(std::log10(v.Limit / v.Step))) + 1;
    else if (v.Step != 0)
      n = std::labs(std::lround((v.Limit - v.Begin) / v.Step)) + 1;
    count = std::max(count, n);
  }
  return static_cast<int>(count);
}

std::vector<double> InverseStepValues(const std::vector<InverseVariationVar>& vars, int step) {
  std::vector<double> values(vars.size(), 0);
  for (size_t i = 0; i < vars.size(); ++i) {
    const InverseVariationVar& v = vars[i];
    double value = v.Begin + (step - 1) * v.Step;
    // With Step 0.01, Log is -2, so steps 2, 3 and 4 give 0.1, 1 and 10.
    if (v.Decade) value = step == 1 ? v.Begin : std::pow(10.0, v.Log + step - 1);
    if (v.Dependence > 0 && static_cast<size_t>(v.Dependence) <= i) {
      // The followed value is already limited, so a dependent row stops rising when its leader
      // reaches the limit.
      value = values[static_cast<size_t>(v.Dependence - 1)] * v.Factor;
    } else if (!v.Decade && v.Step > 0 && v.Limit > 0 && value > v.Limit) {
      value = v.Limit;
    }
    if (!(value >= 0) && !v.IsTemperature()) value = 0;
    values[i] = value;
  }
  return values;
}

}  // namespace kelmor
