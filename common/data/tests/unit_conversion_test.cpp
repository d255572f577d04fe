/*
 * Pins the conversion factors and the failure behaviour of unit conversion. One test sends single
 * values through ConvertUnit, and another checks the unit lists that UnitsOfKind offers. The last
 * one calls Prepare and then Convert on a single object three times, so state left over from one
 * run would show in the next.
 */
#include "common/data/unit_conversion.h"

#include <gtest/gtest.h>

namespace kelmor {
namespace {

TEST(ConvertUnit, CustomaryUnitsToTheProgramsUnits) {
  const struct {
    char kind;
    const char* from;
    const char* to;
    double x;
    bool celsius;
    double expected;
  } cases[] = {
      {'T', " C ", " K ", 25, false, 298.15},
      {'T', " F ", " K ", 77, false, 298.15},
      {'T', " K ", " C ", 298.15, true, 25},
      {'T', " R ", " K ", 536.67, false, 298.15},
      {'P', "atm", "bar", 1, false, 1.01325},
      {'P', "kPa", "bar", 100, false, 1},
      {'P', "Torr", "bar", 760, false, 1.01325},
      {'P', "N/m\u00B2", "bar", 1e5, false, 1},
      {'E', "kcal", "J", 1, false, 4184},
      {'H', "kJ", "J", 2, false, 2000},
      {'S', "cal/K", "J/K", 1, false, 4.184},
      {'V', "gal(US)", "m\u00B3", 264.17, false, 1},
      {'V', "l", "m\u00B3", 1000, false, 1},
      {'M', "lb", "kg", 1, false, 0.45359237},
      {'M', "oz", "g", 16, false, 453.59237},
      {'E', "erg", "J", 7, false, 7},  // a unit the kind does not offer leaves the value
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(1, c.kind) + " " + c.from);
    auto value = ConvertUnit(c.kind, c.from, c.to, c.x, c.celsius);
    ASSERT_TRUE(value.has_value());
    // The tolerance is relative above 1 and 1e-9 below it, so the 4184 J row may be off by about
    // 4.2e-6. The gallon row thereby fixes the factor at 264.17 per cubic metre; 264.172 would
    // fail.
    EXPECT_NEAR(*value, c.expected, 1e-9 * std::max(1.0, std::abs(c.expected)));
  }
  EXPECT_NEAR(*ConvertUnit('E', "btu", "J", 1, false), 1055.04, 0.01);
  EXPECT_FALSE(ConvertUnit('Q', "x", "y", 1, false).has_value());
}

TEST(UnitsOfKind, ListsAreSortedIgnoringCase) {
  auto energy = UnitsOfKind('E', false);
  ASSERT_TRUE(energy);
  EXPECT_EQ(energy->Name, "Energy");
  // kcal stands before kJ because c sorts before j once case is ignored; by byte value the capital
  // J would come first.
  EXPECT_EQ(energy->From, (std::vector<std::string>{"btu", "cal", "ft.lb(f)", "hp.h", "kcal", "kJ",
                                                    "kWh"}));
  auto temperature = UnitsOfKind('T', true);
  EXPECT_EQ(temperature->From.front(), " F ");
  EXPECT_EQ(temperature->To, (std::vector<std::string>{" C "}));
  EXPECT_FALSE(UnitsOfKind('x', false));
}

TEST(UnitConversion, ReadsTheValueAndReportsIrregularInput) {
  UnitConversion conversion;
  conversion.Prepare('P', "1,5");
  EXPECT_EQ(conversion.From, "atm");
  conversion.From = "atm";
  EXPECT_EQ(conversion.Convert(), UnitConversion::Outcome::Done);
  EXPECT_TRUE(conversion.UnitConversionDone);
  EXPECT_DOUBLE_EQ(conversion.Value, 1.5 * 1.01325);

  conversion.Prepare('P', "abc");
  EXPECT_EQ(conversion.Convert(), UnitConversion::Outcome::IrregularValue);
  EXPECT_FALSE(conversion.UnitConversionDone);
  // The first run left 1.519875 here, so a failed reading has to clear it.
  EXPECT_EQ(conversion.Value, 0);

  conversion.Prepare('Z', "1");
  EXPECT_EQ(conversion.Convert(), UnitConversion::Outcome::NotPossible);
  EXPECT_FALSE(conversion.UnitConversionDone);
}

}  // namespace
}  // namespace kelmor
