/*
 * Turns one dataset into axis limits by evaluating its state functions at the two rounded ends of
 * its temperature range. Values between the ends are not looked at.
 */
#include "admin/database/graphic_fit.h"

#include <cmath>

#include "admin/database/dataset_fields.h"
#include "common/data/database.h"
#include "common/data/physical_constants.h"
#include "common/data/text_tools.h"
#include "common/reaction/dataset_state_functions.h"

namespace kelmor {

namespace {

constexpr double kPressure = 1;           // [bar]
constexpr double kMinimumT = 0.001;       // [K]

// Raises the larger end and so keeps the curve's direction: with span 10, 105 and 100 become 115
// and 100. Equal values take the first branch, and the second then no longer applies.
void Widen(double& y1, double& y2, double span) {
  if (y1 >= y2 && y1 - y2 < span) y1 += span;
  if (y2 > y1 && y2 - y1 < span) y2 += span;
}

}  // namespace

GraphicFit FitGraphicRanges(const StringGrid& dataset_grid, TFluidModel model) {
  GraphicFit fit;
  fit.T1 = std::floor(TextToFloat(dataset_grid.Cell(1, dfTMin)));
  if (fit.T1 >= 298 && fit.T1 <= 300) fit.T1 = 300;
  fit.T2 = std::ceil(TextToFloat(dataset_grid.Cell(1, dfTMax)));

  const DatasetRecord record = DatasetRecordOfGrid(dataset_grid);
  RealGas().OmegaGiven = record.OmegaGiven;
  // A TMin of 0.5 K is floored to 0 and ends here, with Evaluated still false.
  if (fit.T1 <= kMinimumT || fit.T2 <= kMinimumT) return fit;

  TStateFnRec low, high;
  RecordStateFunctions(record.Dataset, model, low, fit.T1, kPressure);
  RecordStateFunctions(record.Dataset, model, high, fit.T2, kPressure);
  fit.Evaluated = true;
  const double at_t1[] = {0, low.Cp, low.H, low.S, low.G};
  const double at_t2[] = {0, high.Cp, high.H, high.S, high.G};
  for (int axis = 1; axis <= 4; ++axis) {
    fit.AtT1[axis] = at_t1[axis];
    fit.AtT2[axis] = at_t2[axis];
    Widen(fit.AtT1[axis], fit.AtT2[axis], 10);
  }

  fit.Gas = record.Dataset.Phase.find('g') != std::string::npos;
  if (fit.Gas) {
    const double r = Database().DatabaseGasConstant;
    fit.AtT1[5] = low.Z;
    fit.AtT2[5] = high.Z;
    Widen(fit.AtT1[5], fit.AtT2[5], 1);
    // V = Z R T / p at 1 bar, in pascal: with R = 8.314 and Z = 1, 300 K gives about 0.025 m3/mol.
    fit.AtT1[6] = fit.T1 * low.Z * r / kPascalPerBar;
    fit.AtT2[6] = fit.T2 * high.Z * r / kPascalPerBar;
    Widen(fit.AtT1[6], fit.AtT2[6], 1);
  }
  return fit;
}

}  // namespace kelmor
