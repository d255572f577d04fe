// The rules by which a phase-grid row becomes kernel input, shared by both drivers.
#include "equilibrium/kernel/kernel_input.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "common/data/behaviour_of_system.h"
#include "common/data/database.h"
#include "common/data/testing/example_database_test.h"
#include "equilibrium/kernel/eql_kernel.h"

namespace kelmor {
namespace {

TEST(KernelInput, GibbsEnergyCarriesThePressureOnlyInGasSlotsWithTheKernelsConstant) {
  const long double t = 1000, p = 10, g = -50000;
  const double r_database = 8.3148;  // a user gas constant of the reference file
  const long double ln_p = std::log(p);
  struct Case {
    const char* phase;
    int slot;
    long double expected;
  };
  // The state functions hold R_database T ln P in every gas dataset.
  const std::vector<Case> cases = {
      {"(g)", 1, g - r_database * t * ln_p + kKernelGasConstant * t * ln_p},
      {"(g)", 3, g - r_database * t * ln_p},  // a gas dataset in a liquid slot: at 1 bar
      {"(l)", 2, g + kKernelGasConstant * t * ln_p},
      {"(s)", 6, g},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.phase) + " in slot " + std::to_string(c.slot));
    EXPECT_NEAR(static_cast<double>(KernelGibbsEnergy(g, c.phase, c.slot, t, p, r_database)),
                static_cast<double>(c.expected), 1e-9);
    // At 1 bar nothing changes.
    EXPECT_EQ(KernelGibbsEnergy(g, c.phase, c.slot, t, 1, r_database), g);
  }
}

TEST(KernelInput, StateFunctionsWithoutPropertiesKeepASubstanceOut) {
  TStateFnRec rec;
  rec.Status = sfFailed;
  EXPECT_FALSE(HasStateProperties(rec));  // nothing computed
  rec.G = -1000;
  EXPECT_TRUE(HasStateProperties(rec));  // an unconverged model left the ideal values
  rec.Status = sfAboveCritical;
  EXPECT_FALSE(HasStateProperties(rec));
  rec.Status = sfIdeal;
  EXPECT_TRUE(HasStateProperties(rec));
}

class KernelInputAmounts : public ExampleDatabaseTest {};

TEST_F(KernelInputAmounts, AmountTexts) {
  const int co2 = TDynOprt().FindDatasetAnyPhase("CO2", "(g)", 1000);
  ASSERT_GT(co2, 0);
  const double m = Periodica().MolarMass("C1O2");
  const double r = kDefaultGasConstant, t = 1000, p = 10;
  const double ideal = p * 1e5 / (r * t);          // [mol/m³] at T and P
  const double normal = 1.01325e5 / (r * 273.15);  // [mol/Nm³]
  struct Case {
    const char* text;
    TAmountUnit unit;
    bool gas;
    bool ok;
    double mol;
  };
  const std::vector<Case> cases = {
      {"2", auMol, true, true, 2},
      {"44 g", auMol, false, true, 44 / m},
      {"2 l", auMol, true, true, 2e-3 * ideal},
      {"5 Nm3", auMol, true, true, 5 * normal},  // normal conditions, whatever P
      {"5Nm³", auMol, true, true, 5 * normal},
      {"44", auGram, false, true, 44 / m},
      {"1", auPound, false, true, 453.59 / m},
      {"1", auCubicMetre, true, true, ideal},
      {"1", auNormalCubicMetre, true, true, normal},
      // Refused: a volume of a condensed phase, what no conversion reads, a negative amount.
      {"2 l", auMol, false, false, 0},
      {"1", auLitre, false, false, 0},
      {"5 Nmx", auMol, true, false, 0},
      {"abc", auMol, true, false, 0},
      {"4 g", auGram, true, false, 0},  // a unit of its own where the column has one
      {"-1", auMol, true, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " unit " + std::to_string(c.unit) + (c.gas ? " gas" : ""));
    double n = -7;
    EXPECT_EQ(InputAmountToMol(c.text, c.unit, c.gas, "C1O2", co2, t, p, 1, n), c.ok);
    if (c.ok) {
      EXPECT_NEAR(n, c.mol, 1e-9 * c.mol);
    }
  }
  // The real-gas factor Z of the row turns the volume into fewer or more mol.
  double n = 0;
  ASSERT_TRUE(InputAmountToMol("1 m3", auMol, true, "C1O2", co2, t, p, 2, n));
  EXPECT_NEAR(n, ideal / 2, 1e-9 * ideal);
}

TEST_F(KernelInputAmounts, CompressibilityOfADataset) {
  EXPECT_DOUBLE_EQ(DatasetCompressibility("CO2", "(g)", 300, 50).value_or(0), 1);
  FluidModel = fmGeneralizedRK;
  const double z = DatasetCompressibility("CO2", "(g)", 300, 50).value_or(0);
  EXPECT_GT(z, 0.5);
  EXPECT_LT(z, 0.95);  // CO2 near its critical point is far from ideal
  EXPECT_FALSE(DatasetCompressibility("Xyz", "(g)", 300, 1).has_value());
}

}  // namespace
}  // namespace kelmor
