// A test on the example database, loaded into a fresh program folder, with ideal gases
// (exact comparisons with the kernel's and the solver's readers need them) and
// extrapolation on. The fluid model and the extrapolation switch are put back after.
// A fixture that adds its own set-up calls this one first, under ASSERT_NO_FATAL_FAILURE.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/data/behaviour_of_system.h"
#include "common/data/database.h"
#include "common/data/state_functions.h"
#include "common/data/string_grid.h"
#include "common/data/testing/program_folder.h"
#include "common/data/text_tools.h"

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

  // The ideal-gas state functions of a dataset at T [K] and 1 bar.
  static TStateFnRec StandardState(const std::string& formula, const std::string& phase, double t) {
    const int index = TDynOprt().FindDatasetAnyPhase(formula, phase, t);
    TStateFnRec rec;
    EXPECT_TRUE(StateFunctions(index, fmIdealGas, rec, t, 1)) << formula;
    return rec;
  }
  // Its Gibbs energy [J/mol], in the kernel's precision.
  static long double StandardG(const std::string& formula, const std::string& phase, double t) {
    return StandardState(formula, phase, t).G;
  }
  static double Cell(const StringGrid& grid, int col, int row) {
    return TextToFloat(grid.Cell(col, row));
  }
  static std::vector<std::string> Logged(const std::string& id) {
    return ProgramFolder::Logged(id);
  }

  ProgramFolder folder_;

 private:
  TFluidModel saved_model_ = fmIdealGas;
  bool saved_extrapolation_ = true;
};

}  // namespace kelmor
