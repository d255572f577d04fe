/*
 * Checks the acentric factor estimate against known values of water and against inputs for which
 * it has to fail. The fixture starts the core on a copy of the example database with the ideal gas
 * model set, and each test runs its cases through one estimate object that is reset before every
 * case.
 */
#include "substance/core/acentric_factor_estimate.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "common/data/behaviour_of_system.h"
#include "common/data/testing/program_folder.h"
#include "common/data/text_encoding.h"

namespace kelmor {
namespace {

class AcentricFactorEstimateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder_.Valid());
    // An unreadable source file is written as an empty one, so the dataset count below is what
    // reports it.
    folder_.Write("data/Kelmor.tdb",
                  ReadFileBytes(KELMOR_SOURCE_DIR "/data/Kelmor.tdb").value_or(""));
    TDynOprt().Startup();
    ASSERT_GT(Database().DatasetCount(), 500);
    saved_model_ = FluidModel;
    FluidModel = fmIdealGas;
  }
  void TearDown() override { FluidModel = saved_model_; }

  ProgramFolder folder_;
  AcentricFactorEstimate estimate_;
  // GoogleTest runs TearDown even when an assertion ends SetUp early; this default is then what
  // gets restored.
  TFluidModel saved_model_ = kDefaultFluidModel;
};

constexpr double kWaterPc = 220.64;  // [bar]

TEST_F(AcentricFactorEstimateTest, WaterBoilsNear373KelvinWithItsTabulatedAcentricFactor) {
  struct Case {
    const char* name;
    double t_start, t_end;  // [K]
  };
  const Case cases[] = {
      {"upwards", 350, 400},
      {"downwards", 400, 350},
      {"from below 0 K", -100, 400},
      {"over a span far beyond the critical point", 300, 1e12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    estimate_ = AcentricFactorEstimate{};
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(estimate_.EstimateAcentricFactor("H2O", kWaterPc, c.t_start, c.t_end));
    // Guards the 1e12 K span: a search in steps of one kelvin would need 1e12 of them.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    EXPECT_NEAR(estimate_.EstimateBoilingPoint, 373, 1);
    EXPECT_NEAR(estimate_.EstimateRoot2, 0.344, 0.02);
    EXPECT_LT(estimate_.EstimateRoot1, 0);  // the other root has no physical meaning
    EXPECT_EQ(estimate_.EstimateDiscriminant, 0);
  }
}

TEST_F(AcentricFactorEstimateTest, NoEstimateWithoutTheDataItNeeds) {
  struct Case {
    const char* name;
    const char* formula;
    double pc;  // [bar]
    double t_start, t_end;
  };
  // Water's critical temperature is about 647 K, so 700 to 800 K holds no boiling point; -50 to 0
  // K holds no temperature above zero.
  const Case cases[] = {
      {"no critical pressure", "H2O", 0, 350, 400},
      {"no liquid dataset", "CO2", 73.74, 150, 250},
      {"liquid without critical temperature", "Fe", 100, 3000, 3200},
      {"no such substance", "Xx", 100, 300, 400},
      {"only above the critical temperature", "H2O", kWaterPc, 700, 800},
      {"only at and below 0 K", "H2O", kWaterPc, -50, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    estimate_ = AcentricFactorEstimate{};
    EXPECT_FALSE(estimate_.EstimateAcentricFactor(c.formula, c.pc, c.t_start, c.t_end));
    // The root has to read 0 after a failure, so that no partial result can pass for an estimate.
    EXPECT_EQ(estimate_.EstimateRoot2, 0);
  }
}

}  // namespace
}  // namespace kelmor
