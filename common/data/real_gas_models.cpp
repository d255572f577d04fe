/*
 * Solves equations of state by successive substitution for the compressibility factor of a gas or
 * liquid and derives residual enthalpy, entropy and Gibbs energy from it. Models 1 to 3 go through
 * CompressibilityZ, whose Z and Tr VirialZSlope then differentiates; models 4 to 6 go through
 * CubicResiduals, which sets Beta, Q, Epsilon and Sigma before it calls a root search that reads
 * them. CompressibilityFactor picks between the two paths and turns failure into Z = 1 with a
 * warning. Inputs such as Omega and Mode and all results are fields of one object, so calls on it
 * must not interleave.
 */
#include "common/data/real_gas_models.h"

#include <array>
#include <cmath>
#include <limits>
#include <string>

#include "common/data/message_log.h"
#include "common/data/physical_constants.h"
#include "common/data/text_tools.h"

namespace kelmor {
namespace {
// Shared by Iterate and both cubic root searches; rejected steps and restarts count against it
// too.
constexpr int kMaxSteps = 255;
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// Indexed by the TFluidModel value, so the order here must follow the enum.
constexpr std::array<std::string_view, kFluidModelCount> kFluidModelTexts = {
    "Ideal Gas - Clapeyron, 1834",
    "van der Waals, 1873",
    "Redlich Kwong, 1949",
    "Generalized Redlich Kwong, 1949",
    "Redlich-Kwong, Vap.Liq.Eql., 1949",
    "Soave-Redlich-Kwong, Vap. Liq. Eql., 1972",
    "Peng-Robinson, Vap. Liq. Eql., 1976",
};

// Redlich-Kwong constants: b = 0.08664 R Tc/Pc, a = 0.42748 R^2 Tc^2.5/Pc.
constexpr double kRkOmega = 0.08664;
constexpr double kRkPsi = 0.42748;
constexpr double kGeneralizedRkA = 4.934;  // kRkPsi / kRkOmega, rounded as published

// Change of one iteration step, symmetric in old and new value.
double StepChange(double x_new, double x) {
  // Near convergence the measure is about twice the relative change: from 1 to 1.01 it gives 1.01
  // - 0.9901 = 0.0199. A zero on either side would divide by zero; infinity instead can neither
  // pass a tolerance nor become the best change.
  if (x == 0 || x_new == 0) return kInfinity;
  return std::fabs(x_new / x - x / x_new);
}

// NaN fails the first comparison, so it is rejected along with zero, negative numbers and
// infinity.
bool IsPositive(double x) {
  return x > 0 && std::isfinite(x);
}

// Fixed-point iteration from x. A step that leaves the positive numbers starts again from
// ten times the value. False when it did not settle: the result is then the value of the
// smallest change.
template <typename Step>
bool Iterate(double x, Step step, double& result) {
  // The start value stands as the best until a positive step improves on it, so it is also the
  // result when no step is usable.
  double best = x, best_change = kInfinity;
  for (int k = 1; k <= kMaxSteps; ++k) {
    const double x_new = step(x);
    if (!IsPositive(x_new)) {
      x *= 10;
      continue;
    }
    const double change = StepChange(x_new, x);
    if (change < best_change) best_change = change, best = x_new;
    x = x_new;
    if (change < 1e-4) {
      result = x;
      return true;
    }
  }
  result = best;
  return false;
}

// Coefficients from Tr^6 down to the constant term.
using Polynomial = std::array<double, 7>;

double Horner(const Polynomial& c, double x) {
  double y = 0;
  for (double k : c) y = y * x + k;
  return y;
}

// A quadratic in Pr whose three coefficients are sixth-degree polynomials in Tr. Only the constant
// term changes its coefficient set at Tr = 0.7; exactly 0.7 still takes c_low.
struct LiquidCorrelation {
  Polynomial a, b, c_low, c_high;  // c_low for Tr <= 0.7
  double operator()(double tr, double pr) const {
    const double c = Horner(tr <= 0.7 ? c_low : c_high, tr);
    return Horner(a, tr) * pr * pr + Horner(b, tr) * pr + c;
  }
};

constexpr LiquidCorrelation kLiquidSimple = {
    {0.4724261, -1.66662, 2.39284, -1.78767, 0.73108, -0.15645, 0.01328},
    {-5.35298, 17.31992, -21.48531, 11.93849, -1.78693, -1.09225, 0.59151},
    {-1.204726, 4.8322682, -7.233893, 5.402399, -2.156026, 0.440211, -0.036081},
    {436.710923, -2188.583871, 4578.032676, -5111.97261, 3211.601025, -1075.72875, 150.005467},
};

constexpr LiquidCorrelation kLiquidDeviation = {
    {-0.330207, -1.192037, -1.767846, 1.373018, -0.590785, 0.136914, -0.01316},
    {9.990764, -40.974414, 69.858536, -63.326464, 32.195426, -8.6097, 0.840869},
    {-0.338157, -0.153932, 1.395387, -1.595365, 0.793372, -0.18786, 0.017328},
    {18.369248, -56.228952, 47.366183, 18.265648, -50.968889, 28.46784, -5.304318},
};

}  // namespace

std::string_view FluidModelText(int model) {
  if (model < 0 || model >= kFluidModelCount) return {};
  return kFluidModelTexts[model];
}

double LiquidZSimple(double tr, double pr) {
  return kLiquidSimple(tr, pr);
}
double LiquidZDeviation(double tr, double pr) {
  return kLiquidDeviation(tr, pr);
}
double LiquidZEstimate(double omega, double tr, double pr) {
  return LiquidZSimple(tr, pr) + omega * LiquidZDeviation(tr, pr);
}

bool RealGasModels::CompressibilityZ(TFluidModel model, double t, double tc, double p, double pc) {
  // Set before the checks, so that a refused call leaves 1 and not the Z of the call before.
  Z = 1;
  if (pc <= 0 || tc <= 0) return false;
  Tr = t / tc;
  Pr = p / pc;
  if (model < fmVanDerWaals || model > fmGeneralizedRK || !(t > 0) || !(p > 0)) return false;
  const double r = GasConstant();
  const double p_pa = p * kPascalPerBar;
  const double pc_pa = pc * kPascalPerBar;

  // This form needs only Tr and Pr and iterates on Z itself, from the ideal gas value 1. At Tr =
  // Pr = 1 the first step has h = 0.08664 and gives 1.0949 - 0.3934 = 0.7015.
  if (model == fmGeneralizedRK) {
    const double attraction = kGeneralizedRkA / (Tr * std::sqrt(Tr));
    return Iterate(
        1,
        [&](double z) {
          const double h = kRkOmega * Pr / (z * Tr);
          return 1 / (1 - h) - attraction * h / (1 + h);
        },
        Z);
  }

  // Molar volume [m³/mol] of van der Waals or Redlich-Kwong.
  double a, b;
  if (model == fmVanDerWaals) {
    b = r * tc / (8 * pc_pa);
    a = 27 * r * r * tc * tc / (64 * pc_pa);
  } else {
    b = kRkOmega * r * tc / pc_pa;
    a = kRkPsi * r * r * tc * tc * std::sqrt(tc) / pc_pa;
  }
  const double sqrt_t = std::sqrt(t);
  double v = 0;
  // Starts at the ideal gas volume. Each step is the pressure equation solved for the volume in
  // its repulsion term, with the old volume left in the attraction term. When it does not settle,
  // v is the best iterate, and Z below is made from that.
  const bool settled = Iterate(
      r * t / p_pa,
      [&](double x) {
        return model == fmVanDerWaals
                   ? b + r * t / (p_pa + a / (x * x))
                   : b + r * t / p_pa - a * (x - b) / (x * p_pa * sqrt_t * (x + b));
      },
      v);
  Z = p_pa * v / (r * t);
  return settled;
}

// The slope of the model's own Z(T) at constant P, by implicit differentiation of the
// equation that the iteration solved.
double RealGasModels::VirialZSlope(TFluidModel model, double t, double tc, double p,
                                   double pc) const {
  // Relies on Z and Tr as CompressibilityZ left them for the same arguments; after another call
  // the slope would belong to a different state.
  const double r = GasConstant();
  if (model == fmGeneralizedRK) {
    const double attraction = kGeneralizedRkA / (Tr * std::sqrt(Tr));
    const double h = kRkOmega * Pr / (Z * Tr);
    // f(Z, Tr) = Z - 1/(1-h) + attraction h/(1+h) = 0, h = 0.08664 Pr/(Z Tr)
    const double dfdh = -1 / ((1 - h) * (1 - h)) + attraction / ((1 + h) * (1 + h));
    // Both derivatives use the chain rule through h, with dh/dZ = -h/Z and dh/dTr = -h/Tr; the
    // attraction adds its own -1.5/Tr. The final division by tc turns a slope per Tr into one per
    // kelvin.
    const double dfdz = 1 - dfdh * h / Z;
    const double dfdtr = -dfdh * h / Tr - 1.5 * attraction / Tr * h / (1 + h);
    return -dfdtr / dfdz / tc;
  }
  const double p_pa = p * kPascalPerBar;
  const double pc_pa = pc * kPascalPerBar;
  const double v = Z * r * t / p_pa;
  double dpdt, dpdv;  // of P(V, T) of the equation of state
  // a and b must stay the same expressions as in CompressibilityZ, or the slope is not that of the
  // equation that gave Z.
  if (model == fmVanDerWaals) {
    const double b = r * tc / (8 * pc_pa);
    const double a = 27 * r * r * tc * tc / (64 * pc_pa);
    dpdt = r / (v - b);
    dpdv = -r * t / ((v - b) * (v - b)) + 2 * a / (v * v * v);
  } else {
    const double b = kRkOmega * r * tc / pc_pa;
    const double a = kRkPsi * r * r * tc * tc * std::sqrt(tc) / pc_pa;
    const double sqrt_t = std::sqrt(t);
    dpdt = r / (v - b) + a / (2 * t * sqrt_t * v * (v + b));
    dpdv = -r * t / ((v - b) * (v - b)) + a * (2 * v + b) / (sqrt_t * v * v * (v + b) * (v + b));
  }
  // At constant P the changes from T and V cancel, which gives dV/dT; the return line is then the
  // product rule on Z = PV/(RT).
  const double dvdt = -dpdt / dpdv;
  return p_pa / (r * t) * dvdt - Z / t;
}

bool RealGasModels::VirialResiduals(TFluidModel model, double t, double tc, double p, double pc) {
  ClearResiduals();
  const bool converged = CompressibilityZ(model, t, tc, p, pc);
  // Comes before the test of converged, because CompressibilityZ returns false for the ideal gas
  // although Z = 1 is right for it.
  if (model <= fmIdealGas) return true;
  if (!(pc > 0 && p > 0 && tc > 0 && t > 0)) return false;
  if (!converged) return false;
  // Residuals of the model's own Z(T): GRes = R T (Z - 1) as for the second virial
  // coefficient, and its temperature derivative from the model rather than from a
  // back-solved acentric factor, which has a pole where B1 = 0 (Tr = 1.052).
  const double slope = VirialZSlope(model, t, tc, p, pc);
  if (!std::isfinite(slope)) return false;
  const double r = GasConstant();
  // With R = 8.3143, T = 300, Z = 0.9 and a slope of 0.001, HRes = -748.3, SRes = -1.663 and GRes
  // = -249.4, which equals R T (Z - 1).
  HRes = -r * t * t * slope;
  SRes = -r * (Z - 1) - r * t * slope;
  GRes = HRes - t * SRes;
  return true;
}

// Temperature factor of the attraction, 1 at T = Tc in each model. For model 5 with Omega 0 and Tr
// = 0.81 the root is 1 + 0.48508 * 0.1 = 1.0485 and alpha 1.0994.
double RealGasModels::CubicAlpha(TFluidModel model, double t, double tc) const {
  const double tr = t / tc;
  if (model == fmRedlichKwongVLE) return 1 / std::sqrt(tr);
  const double m = model == fmSoaveRK ? 0.48508 + 1.55171 * Omega - 0.15613 * Omega * Omega
                                      : 0.37464 + 1.54226 * Omega - 0.26992 * Omega * Omega;
  const double root = 1 + m * (1 - std::sqrt(tr));
  return root * root;
}

bool RealGasModels::CubicResiduals(TFluidModel model, double t, double tc, double p, double pc) {
  ClearResiduals();
  if (model < fmVanDerWaals) return true;
  if (model < fmRedlichKwongVLE || model > fmPengRobinson) return false;
  if (!(pc > 0 && tc > 0 && p > 0 && t > 0)) return false;
  Tr = t / tc;
  Pr = p / pc;
  if (model == fmPengRobinson) {
    Epsilon = 1 - std::sqrt(2.0);
    Sigma = 1 + std::sqrt(2.0);
    EosOmega = 0.077796;
    EosPsi = 0.457235;
  } else {
    Epsilon = 0;
    Sigma = 1;
    EosOmega = kRkOmega;
    EosPsi = kRkPsi;
  }
  Alpha = CubicAlpha(model, t, tc);
  // The slope of ln(alpha) is a difference quotient over 1 K to each side, 299 to 301 at 300 K.
  // Below 2 K the lower point is t itself, which keeps the logarithm of t_low away from zero and
  // negative numbers.
  const double t_up = t + 1;
  const double t_low = t - 1 < 1 ? t : t - 1;
  DLnAlpha = (std::log(CubicAlpha(model, t_up, tc)) - std::log(CubicAlpha(model, t_low, tc))) /
             (std::log(t_up) - std::log(t_low));
  // Beta is b P/(R T) and Q is a/(b R T) in reduced form; both root searches read them, so they
  // must be set first.
  Beta = EosOmega * Pr / Tr;
  Q = EosPsi * Alpha / (EosOmega * Tr);

  const double r = GasConstant();
  double z;
  if (Mode == rmLiquid) {
    // At low reduced pressure the correlation is not used. The test below also replaces an
    // estimate that is zero, negative or NaN.
    double start = Pr <= 0.29 ? 0.001 : LiquidZEstimate(Omega, Tr, Pr);
    if (!(start > 0)) start = 0.001;
    if (!CubicLiquidRoot(start, pc * kPascalPerBar)) {
      LiquidMolarVolume = 0;
      return false;
    }
    z = LiquidRoot;
    LiquidMolarVolume = z * r * t / (p * kPascalPerBar);
  } else {
    if (!CubicVaporRoot()) return false;
    z = VaporRoot;
  }
  if (!(z > 0)) return false;

  // Sigma and Epsilon differ in each model, so the division below has a nonzero divisor. With
  // Epsilon 0 the ratio is simply (z + Beta)/z.
  const double ratio = (z + Sigma * Beta) / (z + Epsilon * Beta);
  const double integral = ratio > 0 ? std::log(ratio) / (Sigma - Epsilon) : 0;
  HRes = r * t * (z - 1 + (DLnAlpha - 1) * Q * integral);
  SRes = z > Beta ? r * (std::log(z - Beta) + DLnAlpha * Q * integral) : 0;
  GRes = HRes - t * SRes;
  return true;
}

// Substitution from the ideal gas value 1 with a tolerance of 0.01, about half a percent in Z and
// coarser than the liquid search. A negative iterate is not recorded as best, but the search goes
// on from it.
bool RealGasModels::CubicVaporRoot() {
  double z = 1, best = z, best_change = kInfinity;
  for (int step = 1; step <= kMaxSteps; ++step) {
    const double z_new =
        1 + Beta - Q * Beta * (z - Beta) / ((z + Epsilon * Beta) * (z + Sigma * Beta));
    if (!std::isfinite(z_new)) break;
    if (z_new > 0) {
      const double change = StepChange(z_new, z);
      if (change < best_change) best_change = change, best = z_new;
      if (change < 0.01) {
        VaporRoot = z_new;
        return true;
      }
    }
    z = z_new;
  }
  VaporRoot = best;
  return false;
}

// Solves the same cubic as CubicVaporRoot, rearranged for the Z in the attraction term, so that it
// is drawn to the small root.
bool RealGasModels::CubicLiquidRoot(double start, double limit) {
  double z = start, best = z, best_change = kInfinity;
  for (int step = 1; step <= kMaxSteps; ++step) {
    const double z_new =
        Beta + (z + Epsilon * Beta) * (z + Sigma * Beta) * (1 + Beta - z) / (Q * Beta);
    if (z_new > limit) {
      LiquidRoot = 0;
      return false;
    }
    if (IsPositive(z_new)) {
      const double change = StepChange(z_new, z);
      if (change < best_change) best_change = change, best = z_new;
      if (change < 1e-4) {
        LiquidRoot = z_new;
        return true;
      }
      z = z_new;
    } else {
      // Restarts from 1, 1/2, 1/3 and so on by step number, so that a later restart does not
      // repeat an earlier one.
      z = 1.0 / step;
    }
  }
  LiquidRoot = best;
  return false;
}

// Overwrites Omega, OmegaGiven and Mode for models 4 to 6, so a caller that wants the liquid root
// afterwards must set them again.
double RealGasModels::CompressibilityFactor(TFluidModel model, double t, double tc, double p,
                                            double pc, std::optional<double> omega) {
  if (!(tc > 0 && pc > 0 && t > 0 && p > 0)) return 1;
  // Changes the local model, so a warning below names model 3 and not the one asked for. Model 4
  // needs no acentric factor and stays.
  if ((model == fmSoaveRK || model == fmPengRobinson) && !omega) model = fmGeneralizedRK;
  if (model >= fmRedlichKwongVLE && model <= fmPengRobinson) {
    Omega = omega.value_or(0);
    OmegaGiven = omega.has_value();
    Mode = rmGas;
    if (CubicResiduals(model, t, tc, p, pc)) return VaporRoot;
  } else if (model >= fmVanDerWaals && model <= fmGeneralizedRK) {
    if (CompressibilityZ(model, t, tc, p, pc)) return Z;
  } else {
    return 1;
  }
  // Reached only when a model that applies has failed; the best iterate stays in its field but is
  // not returned.
  AplMsg().AddMessage(mlWarning, kMsgCompressibilityNotConverged,
                      "Gas compressibility: [" + std::string(FluidModelText(model)) +
                          "] does not converge at T[K]:" + FloatToText8(t) +
                          "; P[bar]:" + FloatToText8(p) + ", Z = 1 used");
  return 1;
}

// One shared state, created at the first call; every user of it overwrites the results of the one
// before.
RealGasModels& RealGas() {
  static RealGasModels state(&Database());
  return state;
}

}  // namespace kelmor
