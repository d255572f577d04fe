/*
 * Checks the hint and note texts shown for a dataset field, and the axis ranges that
 * FitGraphicRanges derives from a dataset grid. The fit also leaves its mark on the shared
 * RealGas() object, so that state must be read before the next fit changes it.
 */
#include "admin/database/dataset_fields.h"

#include <gtest/gtest.h>

#include <string>

#include "admin/database/graphic_fit.h"
#include "common/data/real_gas_models.h"

namespace kelmor {
namespace {

TEST(DatasetFields, HintsNotesAndTheEmpiricalMode) {
  EXPECT_EQ(DatasetFieldHint(2, false), "Phase of the substance: (g), (l) or (s) ");
  EXPECT_EQ(DatasetFieldHint(9, false), "Cp constante b [J/mol K\u00B2] (in Shomate Equation B) ");
  EXPECT_EQ(DatasetFieldHint(9, true),
            "H=a + b T + c T\u00B2;  G=d + e T + f T\u00B2 , empirical equations");
  EXPECT_EQ(DatasetFieldHint(14, true), "Critical temperature Tc[K]");
  EXPECT_EQ(DatasetFieldHint(19, false, "[0]: x; "), "Reference  [0]: x; ");
  EXPECT_EQ(DatasetFieldHint(0, false), "");
  EXPECT_EQ(DatasetFieldHint(22, false), "");
  EXPECT_TRUE(IsEmpiricalRef("[<hgt>][3]"));
  EXPECT_FALSE(IsEmpiricalRef("[hgt]"));

  EXPECT_EQ(DatasetFieldNote(3, "298.15"), "25 [C]");
  EXPECT_EQ(DatasetFieldNote(5, "0"), "-273.15 [C]");
  EXPECT_EQ(DatasetFieldNote(4, ""), "");
  // 647.1 - 273.15 = 373.95. A critical temperature of 0 gives no note, unlike To in field 5,
  // where 0 is converted to -273.15.
  EXPECT_EQ(DatasetFieldNote(14, "647.1"), "373.95 [C]");
  EXPECT_EQ(DatasetFieldNote(14, "0"), "");
  EXPECT_EQ(DatasetFieldNote(6, "298.15"), "");
}

StringGrid DatasetGrid(const std::string& phase, const std::string& t_min, const std::string& t_max,
                       const std::string& omega) {
  StringGrid grid(2, 22);
  const char* cells[] = {"1", "N2",    phase.c_str(), t_min.c_str(), t_max.c_str(), "298.15",
                         "0", "191.6", "29.1",        "0",           "0",           "0",
                         "0", "0",     "126.2",       "33.9",        omega.c_str(), "N2"};
  // The 18 entries fill rows 0 to 17; the remaining four rows stay empty.
  for (int r = 0; r < 18; ++r) grid.SetCell(1, r, cells[r]);
  return grid;
}

TEST(GraphicFit, RangeOfTheDatasetWithMinimumSpans) {
  // Cp is constant: its two ends get the minimum span of 10 [J/(mol K)].
  const GraphicFit gas =
      FitGraphicRanges(DatasetGrid("(g)", "298.15", "999.5", "0.04"), kDefaultFluidModel);
  // The ends are rounded, so the range can start above the dataset's own limit: 298.15 gives 300
  // and 999.5 gives 1000.
  EXPECT_EQ(gas.T1, 300);
  EXPECT_EQ(gas.T2, 1000);
  ASSERT_TRUE(gas.Evaluated);
  EXPECT_TRUE(RealGas().OmegaGiven);
  // The upper end of the widened Cp span, 39.1, belongs to T1 and the lower end, 29.1, to T2.
  EXPECT_NEAR(gas.AtT1[1], 29.1 + 10, 1e-9);
  EXPECT_NEAR(gas.AtT2[1], 29.1, 1e-9);
  EXPECT_LT(gas.AtT1[2], gas.AtT2[2]);  // H rises with T
  EXPECT_TRUE(gas.Gas);
  EXPECT_NEAR(gas.AtT2[5] - gas.AtT1[5], 1, 0.05);  // Z near 1 at both ends
  EXPECT_GE(gas.AtT2[6] - gas.AtT1[6], 1);

  const GraphicFit solid = FitGraphicRanges(DatasetGrid("(s)", "250.4", "400", ""), fmIdealGas);
  EXPECT_EQ(solid.T1, 250);
  EXPECT_FALSE(solid.Gas);
  // The nitrogen fit set this flag; a fit with an empty omega has to take it back.
  EXPECT_FALSE(RealGas().OmegaGiven);

  const GraphicFit empty = FitGraphicRanges(DatasetGrid("(g)", "", "", ""), fmIdealGas);
  EXPECT_FALSE(empty.Evaluated);
}

}  // namespace
}  // namespace kelmor
