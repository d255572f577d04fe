// Result amounts and the readers of a solved system.
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "common/data/message_log.h"
#include "equilibrium/kernel/eql_kernel.h"

namespace kelmor {
namespace {

constexpr long double kR = 8.3143L;

// Ca = Ca++ + 2 e- in the gas at 1 bar with K = x(Ca++) x(e-)^2 / x(Ca) = 1/4 (G of Ca++
// is R T ln 4, the others 0): the charge balance x(e-) = 2 x(Ca++) gives half the calcium
// ionised, 0.5 mol Ca, 0.5 mol Ca++ and 1 mol of electrons, mole fractions 1/4, 1/4, 1/2.
class KernelResults : public ::testing::Test {
 protected:
  void SetUp() override {
    AplMsg().Clear();
    const std::array<unsigned char, kMaxElementCount> none{};
    kernel.ResetSystem(none);
    kernel.Options.Precision = 1e-8;
    kernel.Options.ZeroLimit = 0.75;
    kernel.SetConditions(cmConstantPressure, kT, 1, 0);
    kernel.AddSubstance(1, "e-", "(g)", "E1", 0, 0, 0, 1, 1, 1);
    kernel.AddSubstance(1, "Ca", "(g)", "Ca1", 0, 100, 1, 1, 1, 1);
    kernel.AddSubstance(1, "Ca++", "(g)", "Ca1E-2", kR * kT * std::log(4.0L), 200, 0, 1, 1, 1);
    kernel.AddSubstance(3, "Ca", "(l)", "Ca1", -1e5, 50, 0, 0, 1, 1);  // switched off
  }

  static constexpr long double kT = 1000;
  TEqlKernel kernel;
};

TEST_F(KernelResults, AmountsFractionsAndSums) {
  ASSERT_TRUE(kernel.Calculate().Succeeded()) << kernel.Result().Reason;
  EXPECT_NEAR(static_cast<double>(kernel.Moles(2)), 0.5, 1e-9);
  EXPECT_NEAR(static_cast<double>(kernel.Moles(3)), 0.5, 1e-9);
  EXPECT_NEAR(static_cast<double>(kernel.Moles(1)), 1, 1e-9);
  EXPECT_EQ(kernel.SubstanceStatus(1), 1);
  EXPECT_NEAR(static_cast<double>(kernel.PhaseMoles(1)), 2, 1e-9);
  EXPECT_NEAR(static_cast<double>(kernel.MoleFraction(1)), 0.5, 1e-9);
  EXPECT_NEAR(static_cast<double>(kernel.MoleFraction(3)), 0.25, 1e-9);
  // Fugacities [bar] at 1 bar.
  EXPECT_NEAR(static_cast<double>(kernel.SubstanceActivity(1)), 0.5, 1e-9);
  EXPECT_NEAR(static_cast<double>(kernel.PhaseActivitySum(1)), 1, 1e-9);

  // Below the ignore limit (0.75 mol) the mass is 0, the amount stays.
  EXPECT_EQ(kernel.SubstanceMass(2), 0);
  EXPECT_NEAR(static_cast<double>(kernel.SubstanceMass(1)), Periodica().MolarMass("E1"), 1e-12);

  // A slot whose substances hold nothing.
  EXPECT_EQ(kernel.PhaseMoles(3), 0);
  EXPECT_EQ(kernel.MoleFraction(4), 0);
  EXPECT_EQ(kernel.SubstanceStatus(4), 0);
  EXPECT_EQ(kernel.PhaseGibbs(3), 0);

  EXPECT_NEAR(static_cast<double>(kernel.PhaseEnthalpy(1)), 0.5 * 100 + 0.5 * 200, 1e-6);
  EXPECT_NEAR(static_cast<double>(kernel.ReactionEnthalpy()), 0.5 * 100 + 0.5 * 200 - 100, 1e-6);
  EXPECT_NEAR(static_cast<double>(kernel.PhaseEntropy(1)),
              static_cast<double>((kernel.PhaseEnthalpy(1) - kernel.PhaseGibbs(1)) / kT), 1e-9);
  EXPECT_EQ(kernel.PressureNote(3), "-");
  EXPECT_EQ(kernel.ElementColumn(Periodica().ElementIndex("Ca")), 1);
  EXPECT_EQ(kernel.ElementColumn(Periodica().ElementIndex("O")), 0);

  kernel.ComputeTotals();
  const TEqlTotals totals = kernel.Totals();
  EXPECT_TRUE(totals.TotalsValid);
  EXPECT_NEAR(static_cast<double>(totals.TotalMoles), 2, 1e-9);
  EXPECT_NEAR(static_cast<double>(totals.MolarH), static_cast<double>(totals.TotalH / 2), 1e-9);
  EXPECT_NEAR(static_cast<double>(totals.TotalS),
              static_cast<double>((totals.TotalH - totals.TotalG) / kT), 1e-9);

  // A reset clears the flag; a system without amounts keeps the old totals.
  const std::array<unsigned char, kMaxElementCount> none{};
  kernel.ResetSystem(none);
  kernel.ComputeTotals();
  EXPECT_EQ(kernel.Totals().TotalH, totals.TotalH);
  EXPECT_FALSE(kernel.Totals().TotalsValid);
}

TEST_F(KernelResults, ReadersWithoutTemperatureGiveZero) {
  ASSERT_TRUE(kernel.Calculate().Succeeded());
  kernel.SetConditions(cmConstantPressure, 0, 1, 0);
  EXPECT_EQ(kernel.PhaseGibbs(1), 0);
  EXPECT_EQ(kernel.PhaseEntropy(1), 0);
  EXPECT_EQ(kernel.ReactionEntropy(), 0);
}

}  // namespace
}  // namespace kelmor
