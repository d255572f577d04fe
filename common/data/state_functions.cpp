/*
 * Computes Cp, H, S and G of one dataset in two parts, ideal and residual. StateFunctions checks
 * the input, picks an equation of state from phase, critical data and model, and lets the
 * RealGasModels object leave its residuals in fluid. IdealProperties then fills the record from
 * the dataset's coefficients, and the residuals are added last, since it assigns rather than adds.
 * An empirical dataset takes another set of formulas and no residuals in H, S or G.
 */
#include "common/data/state_functions.h"

#include <cmath>
#include <string>

#include "common/data/message_log.h"
#include "common/data/text_tools.h"

namespace kelmor {
namespace {

// Resets the whole record, so no value of an earlier call survives a refusal; the false result
// lets callers return it directly.
bool Refuse(TStateFnRec& rec, int status) {
  rec = TStateFnRec{};
  rec.Status = status;
  return false;
}

void ReportNotConverged(const KelmorDatabase& database, int index, TFluidModel model, double t,
                        double p) {
  AplMsg().AddMessage(mlWarning, kMsgStateFunctionsNotConverged,
                      database.DatabaseColumns[dfSubstance][index] + " " +
                          database.DatabaseColumns[dfPhase][index] + ": [" +
                          std::string(FluidModelText(model)) + "] does not converge at T[K]:" +
                          FloatToText8(t) + "; P[bar]:" + FloatToText8(p) + ", ideal values used");
}

}  // namespace

CpPolynomial CpPolynomial::Of(const TDS& d) {
  return {d.TRef, d.HRef, d.SRef, d.CpA, d.CpB, d.CpC, d.CpD, d.CpE, d.CpF};
}

// Index is not checked here; StateFunctions tests its range before calling.
CpPolynomial CpPolynomial::Of(const KelmorDatabase& database, int index) {
  const auto& n = database.DatabaseNumbers;
  const auto i = static_cast<size_t>(index);
  return {n[dfTRef][i], n[dfHRef][i], n[dfSRef][i], n[dfCpA][i], n[dfCpB][i],
          n[dfCpC][i],  n[dfCpD][i],  n[dfCpE][i],  n[dfCpF][i]};
}

bool IsEmpiricalDataset(std::string_view ref) { return ref.starts_with("[<hgt>]"); }

void IdealProperties(const CpPolynomial& cp, bool empirical, bool gas, double t, double p,
                     double gas_constant, TStateFnRec& rec) {
  // Here A, B, C give H and D, E, F give G; Cp is dH/dT and S follows from G = H - T S. With A =
  // 1000, B = 20, C = 0.01 at 300 K, H = 1000 + 6000 + 900 = 7900 and Cp = 20 + 6 = 26. Pressure,
  // gas and TRef play no part.
  if (empirical) {
    rec.Cp = cp.B + 2 * cp.C * t;
    rec.H = cp.A + cp.B * t + cp.C * t * t;
    rec.G = cp.D + cp.E * t + cp.F * t * t;
    rec.S = (rec.H - rec.G) / t;
    return;
  }
  // Cp = a + b t + c/t^2 + d t^2 + e/t^3 + f t^3 with t = T/1000, in terms of T.
  const double to = cp.TRef;
  const double a = cp.A;
  // The powers of 1000 move from t into the coefficients: at 500 K a stored B of 10 adds 0.01 *
  // 500 = 5 to Cp, and a stored C of 0.1 adds 1e5 / 250000 = 0.4.
  const double b = cp.B * 1e-3;
  const double c = cp.C * 1e6;
  const double d = cp.D * 1e-6;
  const double e = cp.E * 1e9;
  const double f = cp.F * 1e-9;
  const double t2 = t * t, t3 = t2 * t;
  const double to2 = to * to, to3 = to2 * to;
  const double inv = 1 / t, inv2 = inv * inv, inv_o = 1 / to, inv_o2 = inv_o * inv_o;
  rec.Cp = a + b * t + c * inv2 + d * t2 + e * inv2 * inv + f * t3;
  // Integral of Cp from TRef to T, so H equals HRef at T = TRef; the negative powers change sign
  // when integrated.
  rec.H = cp.HRef + a * (t - to) + b / 2 * (t2 - to2) - c * (inv - inv_o) + d / 3 * (t3 - to3) -
          e / 2 * (inv2 - inv_o2) + f / 4 * (t3 * t - to3 * to);
  // Integral of Cp/T over the same range.
  rec.S = cp.SRef + a * std::log(t / to) + b * (t - to) - c / 2 * (inv2 - inv_o2) +
          d / 2 * (t2 - to2) - e / 3 * (inv2 * inv - inv_o2 * inv_o) + f / 3 * (t3 - to3);
  // Zero at 1 bar; at 10 bar with R = 8.314 it lowers S by 19.14. It must come before G is formed,
  // which thereby gains R T ln P.
  if (gas) rec.S -= gas_constant * std::log(p);
  rec.G = rec.H - t * rec.S;
}

// A field that reads as 0 is a value and differs from none; callers pass the difference on in
// OmegaGiven.
std::optional<double> AcentricFactor(const KelmorDatabase& database, int index) {
  double omega;
  if (!TryFieldToFloat(database.DatabaseColumns[dfOmega][index], omega)) return std::nullopt;
  return omega;
}

bool StateFunctions(const KelmorDatabase& database, RealGasModels& fluid, int index,
                    TFluidModel model, TStateFnRec& rec, double t, double p) {
  // Paths that run no equation never set these, yet they are copied into rec below; without the
  // reset they would carry the previous dataset's residuals.
  fluid.HRes = fluid.SRes = fluid.GRes = 0;
  // Written as !(t > 0) so that NaN is refused too.
  if (index < 0 || index >= database.DatasetCount() || !(t > 0) || !(p > 0))
    return Refuse(rec, sfFailed);

  const auto& number = database.DatabaseNumbers;
  const std::string& phase = database.DatabaseColumns[dfPhase][index];
  const bool gas = phase == "(g)";
  const double tc = number[dfTc][index];
  const double pc = number[dfPc][index];

  rec.Status = sfIdeal;
  rec.Z = 1;
  bool converged = true;
  if (tc > 0 && pc > 0) {
    // The range tests on model rely on the order of the TFluidModel values.
    if (gas && model > fmIdealGas && model <= fmPengRobinson) {
      const std::optional<double> omega = AcentricFactor(database, index);
      fluid.Omega = omega.value_or(0);
      fluid.OmegaGiven = omega.has_value();
      // Both equations need the acentric factor. The replacement also decides the branch below and
      // the model named in the warning.
      if (!omega && (model == fmSoaveRK || model == fmPengRobinson)) model = fmGeneralizedRK;
      if (model >= fmRedlichKwongVLE) {
        fluid.Mode = rmGas;
        converged = fluid.CubicResiduals(model, t, tc, p, pc);
        if (converged) rec.Z = fluid.VaporRoot;
      } else {
        converged = fluid.VirialResiduals(model, t, tc, p, pc);
        if (converged) rec.Z = fluid.Z;
      }
      if (converged) rec.Status = sfGasEquation;
    } else if (phase == "(l)" || phase == "(s)") {
      // Applies whatever the model, even the ideal one; T equal to Tc still passes. A solid gets
      // only this test and keeps its ideal values.
      if (t > tc) return Refuse(rec, sfAboveCritical);
      if (phase == "(l)" && model >= fmRedlichKwongVLE && model <= fmPengRobinson) {
        const std::optional<double> omega = AcentricFactor(database, index);
        fluid.Omega = omega.value_or(0);
        fluid.OmegaGiven = omega.has_value();
        fluid.Mode = rmLiquid;
        converged = fluid.CubicResiduals(model, t, tc, p, pc);
        if (converged) {
          rec.Status = sfLiquidRoot;
          rec.Z = fluid.LiquidRoot;
        }
      }
    }
  }
  if (!converged) {
    // An unconverged root is no result: report it and keep the ideal values.
    ReportNotConverged(database, index, model, t, p);
    // Clears whatever the failed run left, so the ideal values computed below stay unmixed; rec.Z
    // is still 1, being set only on convergence.
    fluid.HRes = fluid.SRes = fluid.GRes = 0;
    rec.Status = sfFailed;
  }
  rec.HRes = fluid.HRes;
  rec.SRes = fluid.SRes;
  rec.GRes = fluid.GRes;

  const bool empirical = IsEmpiricalDataset(database.DatabaseColumns[dfRef][index]);
  const CpPolynomial cp = CpPolynomial::Of(database, index);
  // A dataset without reference temperature has no defined integral.
  if (!empirical && !(cp.TRef > 0)) return Refuse(rec, sfFailed);
  IdealProperties(cp, empirical, gas, t, p, database.DatabaseGasConstant, rec);
  // rec.GRes may hold a model value that rec.G does not, which is why ResidualInGibbs gives 0 for
  // these datasets.
  if (empirical) return converged;
  rec.H += rec.HRes;
  rec.S += rec.SRes;
  rec.G += rec.GRes;
  return converged;
}

bool StateFunctions(int index, TFluidModel model, TStateFnRec& rec, double t, double p) {
  return StateFunctions(Database(), RealGas(), index, model, rec, t, p);
}

double ResidualInGibbs(const KelmorDatabase& database, int index, const TStateFnRec& rec) {
  if (index < 0 || index >= database.DatasetCount()) return 0;
  return IsEmpiricalDataset(database.DatabaseColumns[dfRef][index]) ? 0 : rec.GRes;
}

}  // namespace kelmor
