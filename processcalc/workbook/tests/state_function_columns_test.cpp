// A property into a spare column of every phase sheet, on the fake office; the values are
// checked against published figures.
#include "processcalc/workbook/state_function_columns.h"

#include <gtest/gtest.h>

#include <string>

#include "processcalc/workbook/property_column.h"
#include "processcalc/workbook/tests/workbook_run_fixture.h"

namespace kelmor {
namespace {

using testing::CellSet;
using testing::Strings;

class StateFunctionColumnsTest : public testing::WorkbookRunFixture {
 public:
  // Water vapour and nitrogen in "Gas", liquid water in "Water".
  void Process(const std::string& t_label, const std::string& t) {
    Open({"System", "Gas", "Water"});
    Conditions(t_label, t, "1", {"Gas", "Water"});
    Phase("Gas", "(g)", {}, {"H2O", "N2", "Xyz"}, {});
    Phase("Water", "(l)", {}, {"H2O"}, {});
    office_->ClearLog();
    AplMsg().Clear();
  }
};

TEST_F(StateFunctionColumnsTest, EveryPhaseSheetGetsTheColumnWithItsHeader) {
  // Cp of nitrogen at 25 °C: 29.12 J/(mol K); of liquid water 75.3 J/(mol K).
  Process("T [C]", "25");
  ASSERT_TRUE(WriteStateFunctionColumns(run_, "System", pfHeatCapacity, false, 11));
  EXPECT_EQ(At("Gas", "K1"), "Cp [J/mol K] (25[°C])");
  EXPECT_NEAR(Number(At("Gas", "K3")), 29.12, 0.05);
  EXPECT_EQ(At("Gas", "K4"), "");  // no dataset
  EXPECT_EQ(At("Gas", "K5"), "");  // the "EOT" row
  EXPECT_EQ(At("Water", "K1"), "Cp [J/mol K] (25[°C])");
  EXPECT_NEAR(Number(At("Water", "K2")), 75.3, 0.3);

  // Water vapour at 1000 K per kilogram: 41.27 J/(mol K) / 18.015 g/mol.
  Process("T [K]", "1000");
  ASSERT_TRUE(WriteStateFunctionColumns(run_, "System", pfHeatCapacity, true, 26));
  EXPECT_EQ(At("Gas", "Z1"), "Cp [kJ/kg K] (1000[K])");
  EXPECT_NEAR(Number(At("Gas", "Z2")), 41.27 / 18.015, 3e-3);

  // Kinds that do not depend on the temperature carry none in the header.
  ASSERT_TRUE(WriteStateFunctionColumns(run_, "System", pfMolarMass, false, 9));
  EXPECT_EQ(At("Gas", "I1"), "MW [g/mol]");
  EXPECT_NEAR(Number(At("Gas", "I2")), 18.015, 2e-3);
}

TEST_F(StateFunctionColumnsTest, NothingIsWrittenWhenTheProcessOrItsConditionsAreIrregular) {
  // The grids still hold the molar masses of the first fill; an irregular temperature
  // must not put them under the second header.
  Process("T [C]", "25");
  ASSERT_TRUE(WriteStateFunctionColumns(run_, "System", pfMolarMass, false, 9));
  for (const char* t : {"hot", "-300"}) {
    SCOPED_TRACE(t);
    Put("System", "B2", t);
    office_->ClearLog();
    EXPECT_FALSE(WriteStateFunctionColumns(run_, "System", pfEnthalpy, false, 10));
    EXPECT_EQ(Written(), CellSet{});
  }
  Put("System", "B2", "25");
  PutAcross("System", "B4", {"", ""});
  EXPECT_FALSE(WriteStateFunctionColumns(run_, "System", pfMolarMass, false, 10));
  EXPECT_FALSE(WriteStateFunctionColumns(run_, "NoSuchSheet", pfMolarMass, false, 10));
  EXPECT_EQ(Written(), CellSet{});
}

}  // namespace
}  // namespace kelmor
