/*
 * Checks how header text maps to amount and concentration units. Variants in case, bracket content
 * and superscripts go in, and one enumerator is expected out. An amount header with no unit in it
 * falls back to mol, while a concentration header with none gives an empty optional.
 */
#include "common/data/unit_headers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kelmor {
namespace {

TEST(UnitHeadersTest, AmountUnits) {
  struct Case {
    std::string header;
    TAmountUnit unit;
  };
  const std::vector<Case> cases = {
      {"in [kg]", auKilogram},    {"In [Nm³]", auNormalCubicMetre},
      {"amount", auMol},          {"", auMol},
      {"In [mol]", auMol},        {"In [g]", auGram},
      {"Out [lb]", auPound},      {"Out [l]", auLitre},
      {"in [m3]", auCubicMetre},  {"In [m³]", auCubicMetre},
      {"Out [ft³]", auCubicFoot}, {"out [Nm3]", auNormalCubicMetre},
  };
  for (const Case& c : cases) EXPECT_EQ(AmountUnitOfHeader(c.header), c.unit) << c.header;

  // What the writers put, "In " or "Out " and the unit's text, reads back as that unit.
  const std::vector<std::string> unit_texts = {"[mol]", "[g]",  "[kg]",  "[lb]",
                                               "[l]",   "[m³]", "[ft³]", "[Nm³]"};
  // The index is cast to the enumerator, so unit_texts must keep the enum's order from 0: "[kg]"
  // at index 2 has to be auKilogram.
  for (size_t u = 0; u < unit_texts.size(); ++u) {
    EXPECT_EQ(AmountUnitOfHeader("In " + unit_texts[u]), static_cast<TAmountUnit>(u));
    EXPECT_EQ(AmountUnitOfHeader("Out " + unit_texts[u]), static_cast<TAmountUnit>(u));
  }
}

TEST(UnitHeadersTest, ConcentrationUnits) {
  struct Case {
    std::string header;
    std::optional<TConcUnit> unit;
  };
  // The percent sign is what separates the first two rows from plain "W", a mass fraction; letter
  // case and the trailing blank make no difference.
  for (const Case& c : std::vector<Case>{{"w%", cuMassPercent},
                                         {"W% ", cuMassPercent},
                                         {"x [mol/mol]", cuMoleFraction},
                                         {"w [kg/kg]", cuMassFraction},
                                         {"W", cuMassFraction},
                                         {"conc.", std::nullopt},
                                         {"c", std::nullopt},
                                         {"", std::nullopt}}) {
    EXPECT_EQ(ConcUnitOfHeader(c.header), c.unit) << c.header;
  }
}

}  // namespace
}  // namespace kelmor
