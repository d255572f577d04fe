// A test on the example database, loaded into a fresh program folder, with ideal gases
// (exact comparisons with the kernel's and the solver's readers need them) and
// extrapolation on. The fluid model and the extrapolation switch are put back after.
// A fixture that adds its own set-up calls this one first, under ASSERT_NO_FATAL_FAILURE.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "common/data/behaviour_of_system.h"
#include "common/data/database.h"
#include "common/data/testing/program_folder.h"

namespace kelmor {

class ExampleDatabaseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_model_ = FluidModel;
    saved_extrapolation_ = TDynOprt().Extrapolation;
    ASSERT_TRUE(folder_.Valid());
    Database().InitDatabase();
    ASSERT_GT(TDynOprt().SetDatabase(std::string(KELMOR_SOURCE_DIR) + "/data/Kelmor.tdb"), 0);
    FluidModel = fmIdealGas;
    TDynOprt().Extrapolation = true;
  }
  void TearDown() override {
    FluidModel = saved_model_;
    TDynOprt().Extrapolation = saved_extrapolation_;
  }

  ProgramFolder folder_;

 private:
  TFluidModel saved_model_ = fmIdealGas;
  bool saved_extrapolation_ = true;
};

}  // namespace kelmor
