// Real-gas models: compressibility factor and residual enthalpy, entropy and Gibbs
// energy of a substance from its critical temperature, critical pressure and acentric
// factor. Models 1 to 3 give gas residuals only (second-virial form around the model's
// own Z); models 4 to 6 are cubic equations with a vapour and a liquid root.
//
// A call leaves its results in the RealGasModels object it ran on; the caller reads
// them right after the call (the next call overwrites them). Temperatures in K,
// pressures in bar; inside, pressures are in Pa.
#pragma once

#include <optional>
#include <string_view>

#include "common/data/database.h"

namespace kelmor {

// The item index of "Behaviour of Fluids".
enum TFluidModel : int {
  fmIdealGas = 0,
  fmVanDerWaals = 1,
  fmRedlichKwong = 2,
  fmGeneralizedRK = 3,
  fmRedlichKwongVLE = 4,
  fmSoaveRK = 5,
  fmPengRobinson = 6,
};
constexpr int kFluidModelCount = 7;
constexpr TFluidModel kDefaultFluidModel = fmGeneralizedRK;

// Item text of a model ("Ideal Gas - Clapeyron, 1834" ...); empty outside 0 to 6.
std::string_view FluidModelText(int model);

// Which root of the cubic equation is wanted.
enum TRootMode : int { rmGas = 1, rmLiquid = 2 };

// Message numbers of a real-gas solution that did not converge.
constexpr int kMsgStateFunctionsNotConverged = 527;
constexpr int kMsgCompressibilityNotConverged = 528;

class RealGasModels {
 public:
  // Without a database the gas constant is the default 8.3143 J/(mol K).
  explicit RealGasModels(const KelmorDatabase* database = nullptr) : database_(database) {}

  // R [J/(mol K)]: the database's replaceable gas constant.
  double GasConstant() const {
    return database_ ? database_->DatabaseGasConstant : kDefaultGasConstant;
  }

  // Models 1 to 3: true when the Z iteration converged; Z holds the result (or the
  // best iterate), 1 for other models and non-positive critical data.
  bool CompressibilityZ(TFluidModel model, double t, double tc, double p, double pc);
  // Models 1 to 3: Z and the residuals. False for non-positive input and when Z did
  // not converge (residuals 0 then). True with zero residuals for model 0.
  bool VirialResiduals(TFluidModel model, double t, double tc, double p, double pc);
  // Models 4 to 6 on the root chosen by Mode (models 5 and 6 use Omega). False for
  // non-positive input, other models, and a root that did not converge (residuals 0
  // then, the root field holds the best iterate). True with zero residuals for model 0.
  bool CubicResiduals(TFluidModel model, double t, double tc, double p, double pc);
  // From Beta, Q, Epsilon, Sigma; true when converged (VaporRoot is the best iterate
  // otherwise).
  bool CubicVaporRoot();
  // From start; gives up (LiquidRoot 0) when an iterate exceeds limit.
  bool CubicLiquidRoot(double start, double limit);

  // Gas Z for the volume of a gas: models 4 to 6 the vapour root, 1 to 3 the virial
  // model's Z. Without a given acentric factor, models 5 and 6 fall back to model 3,
  // as for the state functions. 1 when the model does not apply (no critical data,
  // model 0) or did not converge (reported as warning 528).
  double CompressibilityFactor(TFluidModel model, double t, double tc, double p, double pc,
                               std::optional<double> omega);

  // Set by the caller before a cubic call.
  double Omega = 0;         // acentric factor
  bool OmegaGiven = false;  // the dataset has one
  TRootMode Mode = rmGas;

  // Results.
  double Z = 1;                  // gas compressibility factor of models 1 to 3
  double VaporRoot = 0;          // Z of the cubic's vapour root
  double LiquidRoot = 0;         // Z of the cubic's liquid root
  double HRes = 0;               // residual enthalpy [J/mol]
  double SRes = 0;               // residual entropy [J/(mol K)]
  double GRes = 0;               // residual Gibbs energy [J/mol]
  double LiquidMolarVolume = 0;  // of the last liquid root [m³/mol]; 0 after a failed one
  double Tr = 0, Pr = 0;         // reduced temperature and pressure

  // The cubic's constants and parameters.
  double Epsilon = 0, Sigma = 0, EosOmega = 0, EosPsi = 0;
  double Alpha = 0;
  double DLnAlpha = 0;  // d ln(alpha) / d ln(T)
  double Beta = 0, Q = 0;

 private:
  void ClearResiduals() { HRes = SRes = GRes = 0; }
  double CubicAlpha(TFluidModel model, double t, double tc) const;
  // (dZ/dT)_P [1/K] of the converged Z of models 1 to 3.
  double VirialZSlope(TFluidModel model, double t, double tc, double p, double pc) const;

  const KelmorDatabase* database_;
};

// Starting values of the liquid root (corresponding-states correlations).
double LiquidZSimple(double tr, double pr);
double LiquidZDeviation(double tr, double pr);
double LiquidZEstimate(double omega, double tr, double pr);

// The real-gas state of the running program, bound to Database().
RealGasModels& RealGas();

}  // namespace kelmor
