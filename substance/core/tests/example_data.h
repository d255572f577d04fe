// The example database and its reference file in a test's program folder, as a started
// program finds them.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "common/data/behaviour_of_system.h"
#include "common/data/database.h"
#include "common/data/real_gas_models.h"
#include "common/data/testing/program_folder.h"
#include "common/data/text_encoding.h"

namespace kelmor {

inline void WriteExampleData(const ProgramFolder& folder) {
  folder.Write("data/Kelmor.tdb", ReadFileBytes(KELMOR_SOURCE_DIR "/data/Kelmor.tdb").value_or(""));
  folder.Write("data/Kelmor.ref", ReadFileBytes(KELMOR_SOURCE_DIR "/data/Kelmor.ref").value_or(""));
}

// A started core on the example data; the fluid model and the extrapolation switch are
// put back afterwards.
class ExampleDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder_.Valid());
    WriteExampleData(folder_);
    TDynOprt().Startup();
    ASSERT_GT(Database().DatasetCount(), 500);
    saved_model_ = FluidModel;
  }
  void TearDown() override {
    FluidModel = saved_model_;
    TDynOprt().Extrapolation = true;
  }

  ProgramFolder folder_;
  TFluidModel saved_model_ = kDefaultFluidModel;
};

}  // namespace kelmor
