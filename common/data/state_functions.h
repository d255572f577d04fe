// State functions of one dataset of the database at a temperature and pressure: the
// ideal properties from the dataset's heat-capacity polynomial plus the residual parts
// of the chosen real-gas model.
#pragma once

#include <optional>
#include <string_view>

#include "common/data/database.h"
#include "common/data/real_gas_models.h"

namespace kelmor {

enum TStateFnStatus : int {
  sfAboveCritical = -2,  // liquid or solid dataset above its critical temperature
  sfFailed = -1,         // invalid input, or the real-gas model did not converge
  sfIdeal = 0,
  sfGasEquation = 1,  // a gas equation of state was applied
  sfLiquidRoot = 2,   // the liquid root of a cubic equation was applied
};

struct TStateFnRec {
  double Z = 1;     // compressibility factor; 1 unless an equation of state ran
  double Cp = 0;    // heat capacity [J/(mol K)]
  double H = 0;     // enthalpy [J/mol], residual included
  double S = 0;     // entropy [J/(mol K)], pressure term and residual included
  double G = 0;     // Gibbs energy [J/mol], residual included
  double HRes = 0;  // residual enthalpy of the fluid model [J/mol]
  double SRes = 0;  // [J/(mol K)]
  double GRes = 0;  // [J/mol]
  int Status = sfFailed;
};

// The numbers of a dataset that give its ideal properties.
struct CpPolynomial {
  double TRef = 0;  // [K]
  double HRef = 0;  // [J/mol]
  double SRef = 0;  // [J/(mol K)]
  double A = 0, B = 0, C = 0, D = 0, E = 0, F = 0;  // as the database holds them
  static CpPolynomial Of(const TDS& dataset);
  static CpPolynomial Of(const KelmorDatabase& database, int index);
};

// A "Ref." text beginning "[<hgt>]" marks a dataset whose coefficients give H and G
// directly.
bool IsEmpiricalDataset(std::string_view ref);

// Cp, H, S and G without residuals at T [K]; a gas's S carries -R ln P [bar]. Needs T > 0,
// and unless empirical TRef > 0 and for a gas P > 0.
void IdealProperties(const CpPolynomial& cp, bool empirical, bool gas, double t, double p,
                     double gas_constant, TStateFnRec& rec);

// The acentric factor of a dataset; none when its "w" field is no number.
std::optional<double> AcentricFactor(const KelmorDatabase& database, int index);

// True when the properties were computed (Status 0, 1 or 2). T [K], P [bar]. A
// real-gas model that does not converge gives Status -1 with the ideal properties
// (residuals 0, Z 1) and warning 527. The working values of the model stay in fluid.
bool StateFunctions(const KelmorDatabase& database, RealGasModels& fluid, int index,
                    TFluidModel model, TStateFnRec& rec, double t, double p);
// The same on Database() and RealGas().
bool StateFunctions(int index, TFluidModel model, TStateFnRec& rec, double t, double p);

// The residual Gibbs energy [J/mol] that Rec.G of dataset Index holds: the fluid model's,
// none for an empirical dataset, whose G takes none. For a gas R T ln phi, phi its
// fugacity coefficient, so a solver whose G holds it finds the partial pressure x P as
// the gas's activity, and its fugacity is phi x P.
double ResidualInGibbs(const KelmorDatabase& database, int index, const TStateFnRec& rec);

}  // namespace kelmor
