/*
 * Turns an edited dataset grid into a record for the chart, decides at which temperatures it is
 * drawn, and computes its curve values there. ChartDatasetOfGrid settles RealFluid once, and
 * DatasetCurvesAt relies on that flag, so the record has to be built again when the grid or the
 * model changes.
 */
#include "admin/database/dataset_curves.h"

#include "common/data/database.h"
#include "common/data/physical_constants.h"
#include "common/data/text_tools.h"
#include "common/reaction/dataset_state_functions.h"

namespace kelmor {

namespace {

constexpr double kPressure = 1;  // [bar]

}  // namespace

int DatasetCurveAxis(int curve) {
  // Entry 0 is a filler so that curve numbers index directly; curve 8, the entropy residual,
  // shares axis 3 with S.
  static constexpr int kAxes[kDatasetCurveCount + 1] = {0, 1, 2, 3, 4, 5, 6, 2, 3, 4};
  return curve >= 1 && curve <= kDatasetCurveCount ? kAxes[curve] : 0;
}

ChartDataset ChartDatasetOfGrid(const StringGrid& dataset_grid, TFluidModel model) {
  ChartDataset chart;
  chart.Record = DatasetRecordOfGrid(dataset_grid);
  TDS& d = chart.Record.Dataset;
  // The record takes its texts from the grid as they stand, and a phase with a stray blank would
  // fail the comparisons below.
  d.Formula = Trim(d.Formula);
  d.Phase = Trim(d.Phase);
  chart.RealFluid = d.Phase == "(g)" || (d.Phase == "(l)" && chart.Record.OmegaGiven && d.Tc > 0 &&
                                         d.Pc > 0 && model > fmGeneralizedRK);
  return chart;
}

bool DatabaseDatasetDrawn(const ChartDataset& dataset, double t, bool extrapolation) {
  const TDS& d = dataset.Record.Dataset;
  return d.TRef > 0 && (extrapolation || (d.TMin <= t && t <= d.TMax));
}

bool CorrelationDatasetDrawn(const ChartDataset& dataset, double t) {
  const TDS& d = dataset.Record.Dataset;
  // A bound of 0 or less is open: with TMin 0 and TMax 500, 100 K is drawn and 600 K is not.
  return d.TRef > 0 && (d.TMin <= 0 || t >= d.TMin) && (d.TMax <= 0 || t <= d.TMax);
}

bool DatasetCurvesAt(const ChartDataset& dataset, TFluidModel model, double t,
                     DatasetCurveValues& values) {
  // Cleared first, so a failed call leaves zeros instead of the values of an earlier temperature.
  values = DatasetCurveValues{};
  RealGasModels& gas = RealGas();
  // The gas models object is shared, so the flag must be set for this dataset before the
  // computation.
  gas.OmegaGiven = dataset.Record.OmegaGiven;
  TStateFnRec rec;
  if (!RecordStateFunctions(gas, dataset.Record.Dataset, model, rec, t, kPressure)) return false;
  values.Value[kCurveCp] = rec.Cp;
  values.Value[kCurveH] = rec.H;
  values.Value[kCurveS] = rec.S;
  values.Value[kCurveG] = rec.G;
  values.RealFluid = dataset.RealFluid;
  if (dataset.RealFluid) {
    values.Value[kCurveZ] = rec.Z;
    // V = Z R T / p, with the pressure converted from bar to pascal: Z = 1, R about 8.314 and 300
    // K at 1 bar give about 0.025 m3/mol.
    values.Value[kCurveV] = rec.Z * Database().DatabaseGasConstant * t / kPressure / kPascalPerBar;
    values.Value[kCurveHRes] = rec.HRes;
    values.Value[kCurveSRes] = rec.SRes;
    values.Value[kCurveGRes] = rec.GRes;
  }
  return true;
}

}  // namespace kelmor
