/*
 * Evaluates thermodynamic state functions of a dataset at temperature t and pressure p:
 * IdealProperties gives the ideal part, and a RealGasModels object supplies residuals for gases
 * and liquids. DatasetGibbsEnergy returns G alone for a database index, while RecordStateFunctions
 * fills a whole record from a TDS. The fluid object carries inputs and results in its fields, so
 * Omega, Mode and zeroed residuals must be set before a residual routine runs, and the overloads
 * without a fluid argument overwrite the object that RealGas() returns.
 */
#include "common/reaction/dataset_state_functions.h"

#include <optional>
#include <string>

namespace kelmor {
namespace {

// Both range tests rest on the order of the TFluidModel items, so a new item placed inside a range
// joins that family.
bool IsCubic(TFluidModel model) {
  return model >= fmRedlichKwongVLE && model <= fmPengRobinson;
}
bool IsVirial(TFluidModel model) {
  return model >= fmVanDerWaals && model <= fmGeneralizedRK;
}

}  // namespace

bool DatasetGibbsEnergyDefined(const KelmorDatabase& database, int index, double t, double p) {
  // Index 0 and DatasetCount() itself are refused, and the negated comparison also turns away a
  // NaN temperature.
  if (index < 1 || index >= database.DatasetCount() || !(t > 0)) return false;
  const auto i = static_cast<size_t>(index);
  if (IsEmpiricalDataset(database.DatabaseColumns[dfRef][i])) return true;
  // ln(T/TRef), 1/TRef and ln P have no value otherwise.
  if (!(database.DatabaseNumbers[dfTRef][i] > 0)) return false;
  return database.DatabaseColumns[dfPhase][i] != "(g)" || p > 0;
}

double DatasetGibbsEnergy(const KelmorDatabase& database, RealGasModels& fluid, int index,
                          TFluidModel model, double t, double p) {
  // The 0 returned here looks like a real energy; a caller that must tell them apart asks
  // DatasetGibbsEnergyDefined.
  if (!DatasetGibbsEnergyDefined(database, index, t, p)) return 0;
  const auto i = static_cast<size_t>(index);
  const std::string& phase = database.DatabaseColumns[dfPhase][i];
  const bool gas = phase == "(g)";
  const bool empirical = IsEmpiricalDataset(database.DatabaseColumns[dfRef][i]);
  TStateFnRec rec;
  IdealProperties(CpPolynomial::Of(database, index), empirical, gas, t, p,
                  database.DatabaseGasConstant, rec);
  // An empirical dataset's G is complete as it stands: no residual.
  if (empirical) return rec.G;
  const double tc = database.DatabaseNumbers[dfTc][i];
  const double pc = database.DatabaseNumbers[dfPc][i];

  const std::optional<double> omega = AcentricFactor(database, index);
  fluid.Omega = omega.value_or(0);
  fluid.OmegaGiven = omega.has_value();
  // Cleared because the fluid may still hold another substance's residuals, and GRes is added
  // below even when no routine runs.
  fluid.HRes = fluid.SRes = fluid.GRes = 0;
  // Both residual routines give none for a model 0 or non-positive critical data.
  if (gas && IsVirial(model)) {
    fluid.VirialResiduals(model, t, tc, p, pc);
  } else if ((gas || phase == "(l)") && IsCubic(model)) {
    fluid.Mode = gas ? rmGas : rmLiquid;
    fluid.CubicResiduals(model, t, tc, p, pc);
  }
  return rec.G + fluid.GRes;
}

double DatasetGibbsEnergy(int index, TFluidModel model, double t, double p) {
  return DatasetGibbsEnergy(Database(), RealGas(), index, model, t, p);
}

bool RecordStateFunctions(RealGasModels& fluid, const TDS& dataset, TFluidModel model,
                          TStateFnRec& rec, double t, double p) {
  rec = TStateFnRec{};
  rec.Status = sfIdeal;
  // OmegaGiven is read below but not set here, so it has to match this dataset before the call.
  fluid.Omega = dataset.Omega;
  fluid.HRes = fluid.SRes = fluid.GRes = 0;
  // A condensed phase or an empirical dataset needs p above 0 here too, unlike in
  // DatasetGibbsEnergyDefined.
  if (!(t > 0) || !(dataset.TRef > 0) || !(p > 0)) {
    rec.Status = sfFailed;
    return false;
  }

  const bool critical_data = dataset.Tc > 0 && dataset.Pc > 0;
  if (dataset.Phase == "(g)" && critical_data && model > fmIdealGas) {
    if (!fluid.OmegaGiven && model > fmRedlichKwongVLE) model = fmGeneralizedRK;
    if (IsCubic(model)) {
      fluid.Mode = rmGas;
      if (fluid.CubicResiduals(model, t, dataset.Tc, p, dataset.Pc)) {
        rec.Status = sfGasEquation;
        rec.Z = fluid.VaporRoot;
      }
    } else if (IsVirial(model)) {
      if (fluid.VirialResiduals(model, t, dataset.Tc, p, dataset.Pc)) {
        rec.Status = sfGasEquation;
        rec.Z = fluid.Z;
      }
    }
  } else if (dataset.Phase == "(l)" && critical_data && IsCubic(model)) {
    fluid.Mode = rmLiquid;
    if (fluid.CubicResiduals(model, t, dataset.Tc, p, dataset.Pc)) {
      rec.Status = sfLiquidRoot;
      rec.Z = fluid.LiquidRoot;
    }
  }
  // A model that did not converge has left its residuals at 0.
  rec.HRes = fluid.HRes;
  rec.SRes = fluid.SRes;
  rec.GRes = fluid.GRes;

  const bool empirical = IsEmpiricalDataset(dataset.Ref);
  IdealProperties(CpPolynomial::Of(dataset), empirical, dataset.Phase == "(g)", t, p,
                  fluid.GasConstant(), rec);
  // H, S and G stay without residuals, and Z becomes 1 even where an equation above has set a
  // root.
  if (empirical) {
    rec.Z = 1;
    return true;
  }
  rec.H += rec.HRes;
  rec.S += rec.SRes;
  rec.G += rec.GRes;
  return true;
}

bool RecordStateFunctions(const TDS& dataset, TFluidModel model, TStateFnRec& rec, double t,
                          double p) {
  return RecordStateFunctions(RealGas(), dataset, model, rec, t, p);
}

}  // namespace kelmor
