// State functions of datasets outside the index-based StateFunctions: the Gibbs energy of
// a database dataset as the stable-phase selection compares phases by it, and all state
// functions of a TDS record that need not be in the database (a dataset being edited).
// T [K], P [bar]; results in J/mol and J/(mol K).
#pragma once

#include "common/data/database.h"
#include "common/data/real_gas_models.h"
#include "common/data/state_functions.h"

namespace kelmor {

// True when dataset Index has a Gibbs energy at T and P: it is a dataset (not the header,
// not beyond the data), T > 0, and unless it is empirical ("[<hgt>]" Ref.) its TRef > 0
// and, for a gas, P > 0.
bool DatasetGibbsEnergyDefined(const KelmorDatabase& database, int index, double t, double p);

// G of dataset Index, real-fluid residual included: gases with models 0 to 3 through
// VirialResiduals, gases and liquids with models 4 to 6 through CubicResiduals on their own
// root. Unlike StateFunctions, a missing acentric factor does not lower models 5 and 6,
// and a liquid above Tc is evaluated all the same. Silent; 0 where DatasetGibbsEnergyDefined
// is false. The residual's working values stay in Fluid.
double DatasetGibbsEnergy(const KelmorDatabase& database, RealGasModels& fluid, int index,
                          TFluidModel model, double t, double p);
// The same on Database() and RealGas().
double DatasetGibbsEnergy(int index, TFluidModel model, double t, double p);

// All state functions of Dataset. The caller sets Fluid.OmegaGiven (whether the dataset's
// acentric factor is given); without one, models 5 and 6 fall back to model 3 for a gas.
// A real-gas model that does not converge leaves the ideal values (Z 1, residuals 0) with
// Status 0. False, with Status -1 and zero values, when T, P or TRef is not positive.
bool RecordStateFunctions(RealGasModels& fluid, const TDS& dataset, TFluidModel model,
                          TStateFnRec& rec, double t, double p);
// The same on RealGas().
bool RecordStateFunctions(const TDS& dataset, TFluidModel model, TStateFnRec& rec, double t,
                          double p);

}  // namespace kelmor
