// The curves that the administration program's chart draws for a dataset being edited
// (the database window's and the correlation window's dataset grids) at one
// temperature: Cp, H, S, G, and for a real fluid Z, the molar volume and the residuals.
#pragma once

#include <array>

#include "admin/database/dataset_fields.h"
#include "common/data/real_gas_models.h"
#include "common/data/string_grid.h"

namespace kelmor {

// Curves 1 to 9 of a dataset, in this order.
enum DatasetCurve : int {
  kCurveCp = 1,
  kCurveH,
  kCurveS,
  kCurveG,
  kCurveZ,
  kCurveV,
  kCurveHRes,
  kCurveSRes,
  kCurveGRes,
  kDatasetCurveCount = 9,
};

// The Y axis (1 Cp, 2 H, 3 S, 4 G, 5 Z, 6 V) of curve 1 to 9: residuals go with their
// property.
int DatasetCurveAxis(int curve);

struct ChartDataset {
  DatasetRecord Record;
  // Z, V and the residuals are drawn: every gas, and a liquid with Tc, Pc, an acentric
  // factor and a model with a liquid root.
  bool RealFluid = false;
};
ChartDataset ChartDatasetOfGrid(const StringGrid& dataset_grid, TFluidModel model);

// Where the dataset is drawn: TRef above 0, and T [K] within the bounds. The database
// window's dataset is held to its range unless extrapolation is on; the correlation's
// only to the bounds that are above 0 (it is still being made).
bool DatabaseDatasetDrawn(const ChartDataset& dataset, double t, bool extrapolation);
bool CorrelationDatasetDrawn(const ChartDataset& dataset, double t);

// Values of curves 1 to 9 at T [K] and 1 bar (entry 0 unused); Z, V [m3/mol] and the
// residuals only with RealFluid. False when the state functions cannot be computed.
struct DatasetCurveValues {
  std::array<double, kDatasetCurveCount + 1> Value{};
  bool RealFluid = false;
};
bool DatasetCurvesAt(const ChartDataset& dataset, TFluidModel model, double t,
                     DatasetCurveValues& values);

}  // namespace kelmor
