// A property of every substance into the last column of the phase grids, checked against
// published figures rather than the state functions that compute it.
#include "processcalc/workbook/property_column.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "processcalc/workbook/tests/workbook_run_fixture.h"

namespace kelmor {
namespace {

using testing::Strings;

class PropertyColumnTest : public testing::WorkbookRunFixture {
 public:
  void SetUp() override {
    WorkbookRunFixture::SetUp();
    for (auto& slot : calc_.Slots) slot.Shown = false;
    Fill(1, "Gas", {"H2O (g)", "N2 (g)", "Xyz"});
    Fill(3, "Water", {"H2O (l)"});
    calc_.EditTsys = "25";
    calc_.MnuTempC = true;
    calc_.EditPVsys = "1";
  }
  void Fill(int slot, const std::string& caption, const Strings& names) {
    CalcPhaseSlot& s = calc_.Slots[static_cast<size_t>(slot)];
    s.Caption = caption;
    s.Shown = true;
    s.Grid.SetRowCount(static_cast<int>(names.size()) + 1);
    for (size_t r = 0; r < names.size(); ++r) s.Grid.SetCell(0, static_cast<int>(r) + 1, names[r]);
  }
  double Value(int slot, int row) const {
    return TextToFloat(calc_.Slots[static_cast<size_t>(slot)].Grid.Cell(10, row));
  }
  std::string Text(int slot, int row) const {
    return calc_.Slots[static_cast<size_t>(slot)].Grid.Cell(10, row);
  }
};

TEST_F(PropertyColumnTest, KindsPerMolAndPerKilogram) {
  // Molar masses of the IUPAC atomic weights [g/mol].
  ASSERT_TRUE(FillPropertyColumn(calc_, 0, pfMolarMass, false));
  EXPECT_EQ(Text(1, 0), "MW [g/mol]");
  EXPECT_NEAR(Value(1, 1), 18.015, 2e-3);
  EXPECT_NEAR(Value(1, 2), 28.013, 2e-3);
  EXPECT_EQ(Text(1, 3), "");
  EXPECT_EQ(Logged("E:2015"), Strings{"[Gas][A4]: Xyz does not exist in the database !"});

  // Enthalpy of formation of water vapour at 25 °C: -241.826 kJ/mol (NASA Glenn).
  ASSERT_TRUE(FillPropertyColumn(calc_, 1, pfEnthalpy, false));
  EXPECT_EQ(Text(1, 0), "H [kJ/mol]");
  EXPECT_NEAR(Value(1, 1), -241.826, 0.05);
  EXPECT_NEAR(Value(1, 2), 0, 0.01);
  EXPECT_EQ(Text(3, 0), "MW [g/mol]");  // slot 1 only
  ASSERT_TRUE(FillPropertyColumn(calc_, 1, pfEnthalpy, true));
  EXPECT_EQ(Text(1, 0), "H [kJ/kg]");
  EXPECT_NEAR(Value(1, 1), -241.826 / 18.015 * 1000, 3);
  // Heat capacity of nitrogen at 25 °C: 29.12 J/(mol K), 1.0396 kJ/(kg K).
  ASSERT_TRUE(FillPropertyColumn(calc_, 1, pfHeatCapacity, true));
  EXPECT_EQ(Text(1, 0), "Cp [kJ/kg K]");
  EXPECT_NEAR(Value(1, 2), 29.12 / 28.013, 2e-3);

  // A row's own temperature in T(in): water vapour at 1000 K, Cp 41.27 J/(mol K).
  calc_.Slots[1].Grid.SetCell(8, 1, "726.85");
  ASSERT_TRUE(FillPropertyColumn(calc_, 1, pfHeatCapacity, false));
  EXPECT_NEAR(Value(1, 1), 41.27, 0.05);
  calc_.Slots[1].Grid.SetCell(8, 1, "-300");
  ASSERT_TRUE(FillPropertyColumn(calc_, 1, pfHeatCapacity, false));
  EXPECT_EQ(Text(1, 1), "");
  EXPECT_EQ(Logged("E:2006"), Strings{"Irregular temperature, [Gas][A2]: -300"});
}

TEST_F(PropertyColumnTest, DatabaseTextsAndCriticalData) {
  ASSERT_TRUE(FillPropertyColumn(calc_, 0, pfMolDefinition, false));
  EXPECT_EQ(Text(1, 0), "Mol Definition");
  EXPECT_EQ(Text(1, 2), "N2");
  // Critical temperature of water: 647.1 K, 373.9 °C.
  ASSERT_TRUE(FillPropertyColumn(calc_, 3, pfCriticalTemperature, true));
  EXPECT_EQ(Text(3, 0), "Tc [C]");
  EXPECT_NEAR(Value(3, 1), 373.9, 0.2);
  for (int kind = pfMolarMass; kind <= pfComment; ++kind)
    EXPECT_FALSE(PropertyFillHeader(kind, false).empty()) << kind;
}

TEST_F(PropertyColumnTest, IrregularConditionsChangeNoGrid) {
  ASSERT_TRUE(FillPropertyColumn(calc_, 0, pfMolarMass, false));
  for (const auto& [t, p, id] : std::vector<std::tuple<std::string, std::string, std::string>>{
           {"abc", "1", "E:1472"}, {"-300", "1", "E:1472"}, {"25", "0", "E:1481"}}) {
    AplMsg().Clear();
    calc_.EditTsys = t;
    calc_.EditPVsys = p;
    EXPECT_FALSE(FillPropertyColumn(calc_, 0, pfCompressibility, false)) << t << " " << p;
    EXPECT_EQ(Logged(id).size(), 1u);
    EXPECT_EQ(Text(1, 0), "MW [g/mol]");
  }
}

}  // namespace
}  // namespace kelmor
