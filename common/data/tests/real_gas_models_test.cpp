/*
 * Checks real-gas residuals and compressibility factors in two families: virial models (1 to 3),
 * which take every input as an argument, and cubic models (4 to 6), for which the acentric factor
 * and the wanted root are set on the object first. Each call returns whether it succeeded and
 * leaves its results in fields of the same object, so a value needed later is copied before the
 * next call overwrites it. CompressibilityFactor covers both families and answers 1 where no model
 * gives a result. Expected values come from limits, thermodynamic identities, agreement between
 * models or fixed numbers.
 */
#include "common/data/real_gas_models.h"

#include <gtest/gtest.h>

#include <cmath>

#include "common/data/message_log.h"

namespace kelmor {
namespace {

constexpr double kR = kDefaultGasConstant;

struct Fluid {
  const char* name;
  double tc;     // [K]
  double pc;     // [bar]
  double omega;  // acentric factor
};
constexpr Fluid kCO2 = {"CO2", 304.13, 73.77, 0.224};
constexpr Fluid kWater = {"H2O", 647.14, 220.64, 0.344};
constexpr Fluid kN2 = {"N2", 126.2, 34.0, 0.038};

// Residuals of one model on the gas root (models 1 to 3 or cubic) or the liquid root.
bool Residuals(RealGasModels& m, TFluidModel model, const Fluid& f, double t, double p,
               TRootMode mode = rmGas) {
  // The cubic call has no parameters for these three fields, so they must be set before it; the
  // virial call gets neither omega nor mode.
  if (model >= fmRedlichKwongVLE) {
    m.Omega = f.omega;
    m.OmegaGiven = true;
    m.Mode = mode;
    return m.CubicResiduals(model, t, f.tc, p, f.pc);
  }
  return m.VirialResiduals(model, t, f.tc, p, f.pc);
}

// The cubics leave the gas root in VaporRoot, the virial models in Z; reading the other field
// would give a value that does not belong to this call.
double GasZ(const RealGasModels& m, TFluidModel model) {
  return model >= fmRedlichKwongVLE ? m.VaporRoot : m.Z;
}

TEST(RealGasModels, PengRobinsonRootsOfCarbonDioxideAndWater) {
  RealGasModels m;
  ASSERT_TRUE(Residuals(m, fmPengRobinson, kCO2, 400, 50));
  EXPECT_NEAR(m.VaporRoot, 0.8997, 5e-5);
  EXPECT_LT(m.HRes, 0);  // attraction dominates at Tr = 1.3

  ASSERT_TRUE(Residuals(m, fmPengRobinson, kWater, 298.15, 1, rmLiquid));
  EXPECT_NEAR(m.LiquidMolarVolume * 1e6, 21.2, 0.1);  // [cm³/mol]; measured 18.07
  // Z = pV/(RT) with 1 bar = 1e5 Pa: 21.2e-6 * 1e5 / (8.314 * 298.15) is about 8.6e-4, so root and
  // volume must describe the same liquid.
  EXPECT_NEAR(m.LiquidRoot, m.LiquidMolarVolume * 1e5 / (kR * 298.15), 1e-12);
}

TEST(RealGasModels, IdealModelAndVanishingPressureGiveNoResiduals) {
  RealGasModels m;
  EXPECT_TRUE(m.VirialResiduals(fmIdealGas, 300, kCO2.tc, 10, kCO2.pc));
  EXPECT_TRUE(m.CubicResiduals(fmIdealGas, 300, kCO2.tc, 10, kCO2.pc));
  EXPECT_EQ(m.HRes, 0);
  EXPECT_EQ(m.SRes, 0);
  EXPECT_EQ(m.GRes, 0);
  EXPECT_EQ(m.CompressibilityFactor(fmIdealGas, 300, kCO2.tc, 10, kCO2.pc, kCO2.omega), 1);

  // Counts through the enum as integers, which relies on models 1 to 6 having consecutive values.
  for (int model = fmVanDerWaals; model <= fmPengRobinson; ++model) {
    SCOPED_TRACE(FluidModelText(model));
    // At 1e-6 bar (0.1 Pa) the van der Waals second virial coefficient of CO2, about -1.04e-4
    // m³/mol at 300 K, moves Z by only 4e-9, far inside the tolerance.
    ASSERT_TRUE(Residuals(m, TFluidModel(model), kCO2, 300, 1e-6));
    EXPECT_NEAR(GasZ(m, TFluidModel(model)), 1, 1e-6);
    EXPECT_NEAR(m.HRes, 0, 1e-3);
    EXPECT_NEAR(m.SRes, 0, 1e-6);
    EXPECT_NEAR(m.GRes, 0, 1e-3);
  }
}

TEST(RealGasModels, CubicsWithoutAcentricFactorAgreeOnAlphaAtTheCriticalTemperature) {
  RealGasModels m;
  Fluid simple = kCO2;
  simple.omega = 0;
  for (TFluidModel model : {fmRedlichKwongVLE, fmSoaveRK, fmPengRobinson}) {
    // With T = tc the reduced temperature is 1, so both Tr^-0.5 and (1 + m (1 - sqrt(Tr)))² come
    // to 1.
    ASSERT_TRUE(Residuals(m, model, simple, simple.tc, 10));
    EXPECT_NEAR(m.Alpha, 1, 1e-12) << FluidModelText(model);
  }
  // Redlich-Kwong and Soave differ in alpha only.
  Residuals(m, fmRedlichKwongVLE, simple, simple.tc, 10);
  const double rk = m.VaporRoot;
  Residuals(m, fmSoaveRK, simple, simple.tc, 10);
  EXPECT_DOUBLE_EQ(m.VaporRoot, rk);
}

// At 1.5 K a step of 1 K downwards would reach 0.5 K, so the slope of ln alpha over ln T is
// expected from 1.5 and 2.5 K alone.
TEST(RealGasModels, AlphaSlopeNearAbsoluteZeroUsesTheUpperStepOnly) {
  RealGasModels m;
  const Fluid helium = {"He", 5.19, 2.27, -0.39};
  ASSERT_TRUE(Residuals(m, fmPengRobinson, helium, 1.5, 1e-3));
  // The strongly negative omega makes mm about -0.268, so alpha rises with temperature: 0.768 at
  // 1.5 K, 0.843 at 2.5 K, a logarithmic slope of about 0.183.
  const double mm = 0.37464 + 1.54226 * helium.omega - 0.26992 * helium.omega * helium.omega;
  auto alpha = [&](double t) { return std::pow(1 + mm * (1 - std::sqrt(t / helium.tc)), 2); };
  EXPECT_NEAR(m.DLnAlpha, std::log(alpha(2.5) / alpha(1.5)) / std::log(2.5 / 1.5), 1e-12);
  Residuals(m, fmRedlichKwongVLE, helium, 1.5, 1e-3);
  // Redlich-Kwong has alpha = Tr^-0.5, a pure power law, so the slope is -0.5 whatever step is
  // used.
  EXPECT_NEAR(m.DLnAlpha, -0.5, 1e-12);
}

// The second-virial residuals of models 1 to 3 back-solved an acentric factor by
// dividing by B1, which is 0 at Tr = 1.052: HRes and SRes jumped to huge values of
// either sign for CO2 at 10 bar between 318 and 321 K.
TEST(RealGasModels, VirialResidualsStayFiniteAndSmoothThroughTheB1Zero) {
  RealGasModels m;
  for (TFluidModel model : {fmVanDerWaals, fmRedlichKwong, fmGeneralizedRK}) {
    SCOPED_TRACE(FluidModelText(model));
    double h_last = 0, s_last = 0;
    // Steps of 0.01 K from 315 to 325 K pass the zero of B1 near 319.95 K at about k = 495, close
    // enough to hit a narrow pole.
    for (int k = 0; k <= 1000; ++k) {
      const double t = 315 + 0.01 * k;  // [K], Tr 1.036 to 1.069
      ASSERT_TRUE(m.VirialResiduals(model, t, kCO2.tc, 10, kCO2.pc)) << t;
      ASSERT_TRUE(std::isfinite(m.HRes) && std::isfinite(m.SRes)) << t;
      EXPECT_LT(std::fabs(m.HRes), 600) << t;
      EXPECT_LT(std::fabs(m.SRes), 1.5) << t;
      // The first temperature has no predecessor; from then on the change per step is bounded,
      // which catches a jump that stays inside the absolute limits above.
      if (k > 0) {
        EXPECT_NEAR(m.HRes, h_last, 0.05) << t;
        EXPECT_NEAR(m.SRes, s_last, 1e-4) << t;
      }
      h_last = m.HRes;
      s_last = m.SRes;
    }
  }
}

// HRes = GRes + T SRes and SRes = -dGRes/dT, for the virial models and the cubics.
TEST(RealGasModels, ResidualsAreThermodynamicallyConsistent) {
  struct Case {
    TFluidModel model;
    Fluid fluid;
    double t, p;  // [K], [bar]
  };
  // 319.95 K is Tr = 1.052 for CO2, so each virial model is also checked right where B1 vanishes.
  const Case cases[] = {
      {fmVanDerWaals, kCO2, 319.95, 10}, {fmVanDerWaals, kCO2, 260, 10},
      {fmVanDerWaals, kN2, 300, 100},    {fmRedlichKwong, kCO2, 319.95, 10},
      {fmRedlichKwong, kCO2, 500, 50},   {fmRedlichKwong, kWater, 700, 100},
      {fmGeneralizedRK, kCO2, 300, 10},  {fmGeneralizedRK, kCO2, 319.95, 10},
      {fmGeneralizedRK, kCO2, 1000, 10}, {fmGeneralizedRK, kWater, 500, 1},
      {fmRedlichKwongVLE, kN2, 300, 1},  {fmSoaveRK, kCO2, 600, 5},
      {fmPengRobinson, kWater, 800, 2},
  };
  RealGasModels m;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(FluidModelText(c.model)) + " " + c.fluid.name + " " +
                 std::to_string(c.t) + " K " + std::to_string(c.p) + " bar");
    const double dt = 0.5;
    // The two outer temperatures come first and c.t last, so that HRes, SRes and GRes in m belong
    // to c.t when they are compared.
    ASSERT_TRUE(Residuals(m, c.model, c.fluid, c.t + dt, c.p));
    const double g_up = m.GRes;
    ASSERT_TRUE(Residuals(m, c.model, c.fluid, c.t - dt, c.p));
    const double g_low = m.GRes;
    ASSERT_TRUE(Residuals(m, c.model, c.fluid, c.t, c.p));
    EXPECT_NEAR(m.HRes, m.GRes + c.t * m.SRes, 1e-9 * (1 + std::fabs(m.HRes)));
    // The central difference over 1 K is an approximation, hence a looser tolerance than for the
    // identity above, which holds up to rounding.
    EXPECT_NEAR(m.SRes, -(g_up - g_low) / (2 * dt), 0.002 + 0.005 * std::fabs(m.SRes));
  }
}

// At low pressure the second-virial residuals of the Redlich-Kwong equation (models 2
// and 3) meet the full residuals of the same equation solved as a cubic (model 4).
TEST(RealGasModels, VirialRedlichKwongMeetsTheCubicAtLowPressure) {
  RealGasModels m;
  for (double t : {260.0, 319.95, 500.0, 1000.0}) {
    ASSERT_TRUE(m.CubicResiduals(fmRedlichKwongVLE, t, kCO2.tc, 2, kCO2.pc));
    // Copied now because the virial calls below write to the same fields.
    const double h = m.HRes, s = m.SRes;
    for (TFluidModel model : {fmRedlichKwong, fmGeneralizedRK}) {
      SCOPED_TRACE(std::string(FluidModelText(model)) + " " + std::to_string(t) + " K");
      ASSERT_TRUE(m.VirialResiduals(model, t, kCO2.tc, 2, kCO2.pc));
      // The virial form drops the higher terms in pressure, so at 2 bar the two agree to within 2
      // percent, not exactly.
      EXPECT_NEAR(m.HRes, h, 0.02 * std::fabs(h));
      EXPECT_NEAR(m.SRes, s, 0.02 * std::fabs(s));
    }
  }
}

// A root that does not converge was used as if it had: now the call fails.
TEST(RealGasModels, UnconvergedRootsFailWithoutResiduals) {
  struct Case {
    TFluidModel model;
    Fluid fluid;
    double t, p;
    TRootMode mode;
  };
  // The last case asks for a liquid at 1 bar and 646 K, only 1.14 K below the critical
  // temperature, where the cubic has no liquid root.
  const Case cases[] = {
      {fmGeneralizedRK, kCO2, 250, 50, rmGas},  // above the vapour pressure (18 bar)
      {fmRedlichKwong, kCO2, 200, 50, rmGas},
      {fmPengRobinson, kWater, 400, 50, rmGas},  // no vapour root
      {fmPengRobinson, kWater, 646, 1, rmLiquid},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(FluidModelText(c.model)) + " " + std::to_string(c.t));
    // A new object for each case, so no result of an earlier case can reach the checks.
    RealGasModels m;
    EXPECT_FALSE(Residuals(m, c.model, c.fluid, c.t, c.p, c.mode));
    EXPECT_EQ(m.HRes, 0);
    EXPECT_EQ(m.SRes, 0);
    EXPECT_EQ(m.GRes, 0);
    if (c.mode == rmLiquid) {
      EXPECT_EQ(m.LiquidMolarVolume, 0);
    }
  }
}

TEST(RealGasModels, CompressibilityFactorTakesTheAcentricFactorItIsGiven) {
  RealGasModels fresh, used;
  // A call for another substance leaves its acentric factor in the state.
  used.Omega = kWater.omega;
  // The liquid mode is left behind as well; the result of 0.8997 further down is the gas root, so
  // CompressibilityFactor must not take over this setting either.
  used.Mode = rmLiquid;
  used.CubicResiduals(fmPengRobinson, 298.15, kWater.tc, 1, kWater.pc);
  for (TFluidModel model : {fmSoaveRK, fmPengRobinson}) {
    const double z = used.CompressibilityFactor(model, 400, kCO2.tc, 50, kCO2.pc, kCO2.omega);
    EXPECT_EQ(z, fresh.CompressibilityFactor(model, 400, kCO2.tc, 50, kCO2.pc, kCO2.omega));
    // The fallback value is 1, so a result below 0.95 shows that the cubic was really solved.
    EXPECT_LT(z, 0.95);
  }
  EXPECT_NEAR(used.CompressibilityFactor(fmPengRobinson, 400, kCO2.tc, 50, kCO2.pc, kCO2.omega),
              0.8997, 5e-5);
  // Without an acentric factor models 5 and 6 fall back to model 3.
  const double z3 =
      fresh.CompressibilityFactor(fmGeneralizedRK, 400, kCO2.tc, 50, kCO2.pc, std::nullopt);
  EXPECT_EQ(used.CompressibilityFactor(fmPengRobinson, 400, kCO2.tc, 50, kCO2.pc, std::nullopt),
            z3);
  EXPECT_EQ(used.CompressibilityFactor(fmSoaveRK, 400, kCO2.tc, 50, kCO2.pc, std::nullopt), z3);
  // Model 4 needs none.
  EXPECT_LT(used.CompressibilityFactor(fmRedlichKwongVLE, 400, kCO2.tc, 50, kCO2.pc, {}), 0.95);
}

TEST(RealGasModels, CompressibilityFactorIsOneWhereNoModelApplies) {
  RealGasModels m;
  // The log is shared by the whole program, so entries of earlier tests must go before they are
  // counted.
  AplMsg().Clear();
  for (int model = fmIdealGas; model <= fmPengRobinson; ++model) {
    // A zero critical pressure, with or without a critical temperature, gives 1 for each model and
    // no message, unlike the failed iterations below.
    EXPECT_EQ(m.CompressibilityFactor(TFluidModel(model), 300, 0, 10, 0, 0.1), 1) << model;
    EXPECT_EQ(m.CompressibilityFactor(TFluidModel(model), 300, 304, 10, 0, 0.1), 1) << model;
  }
  EXPECT_TRUE(AplMsg().Entries().empty());
  // Not converged: the ideal volume, and a warning.
  EXPECT_EQ(m.CompressibilityFactor(fmPengRobinson, 400, kWater.tc, 50, kWater.pc, kWater.omega),
            1);
  EXPECT_EQ(m.CompressibilityFactor(fmGeneralizedRK, 250, kCO2.tc, 50, kCO2.pc, kCO2.omega), 1);
  ASSERT_EQ(AplMsg().Entries().size(), 2u);
  EXPECT_EQ(AplMsg().Entries()[0].Id, "E:" + std::to_string(kMsgCompressibilityNotConverged));
  EXPECT_TRUE(AplMsg().Contains("[Generalized Redlich Kwong, 1949] does not converge"));
  AplMsg().Clear();
}

TEST(RealGasModels, GasConstantFollowsTheDatabase) {
  KelmorDatabase database;
  RealGasModels m(&database);
  // The constant is changed after m was built, so the model has to follow the database through its
  // pointer; database is declared first and thus outlives m.
  ASSERT_TRUE(m.CubicResiduals(fmRedlichKwongVLE, 400, kCO2.tc, 50, kCO2.pc));
  const double h = m.HRes;
  database.SetGasConstant(8.3145);
  ASSERT_TRUE(m.CubicResiduals(fmRedlichKwongVLE, 400, kCO2.tc, 50, kCO2.pc));
  // At fixed reduced temperature and pressure HRes/(RT) is a fixed number for this equation, so
  // HRes scales exactly with R.
  EXPECT_NEAR(m.HRes / h, 8.3145 / kR, 1e-12);
}

}  // namespace
}  // namespace kelmor
