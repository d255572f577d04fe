// The input bar's rules, without widgets.
#include "common/data/eql_input_bar.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kelmor {
namespace {

// The panel shows the typed temperature in the unit not chosen, using an offset of 273.15: 25 C
// gives 298.15 K. A decimal comma is accepted, so "1000,5" gives 1273.65.
TEST(EqlInputBar, TemperatureInTheOtherUnit) {
  struct Case {
    std::string text;
    bool celsius;
    std::string label;
    std::string panel;
    std::optional<double> kelvin;
  };
  const Case cases[] = {
      {"25", true, "T[ C ]", "T[K]298.15", 298.15},
      {"298.15", false, "T[ K ]", "T[C]25", 298.15},
      {"-273.15", true, "T[ C ]", "T[K]0", 0.0},
      {"1000,5", true, "T[ C ]", "T[K]1273.65", 1273.65},
      // No number: no conversion of a 0 that nobody typed.
      {"", true, "T[ C ]", "T[K]", std::nullopt},
      {"hot", false, "T[ K ]", "T[C]", std::nullopt},
  };
  for (const Case& c : cases) {
    EqlInputBar bar;
    bar.TemperatureText = c.text;
    bar.Celsius = c.celsius;
    EXPECT_EQ(bar.LabelT(), c.label) << c.text;
    EXPECT_EQ(bar.OtherUnitText(), c.panel) << c.text;
    // Must stop the test on a mismatch, because the value is dereferenced below.
    ASSERT_EQ(bar.TemperatureKelvin().has_value(), c.kelvin.has_value()) << c.text;
    if (c.kelvin) {
      EXPECT_NEAR(*bar.TemperatureKelvin(), *c.kelvin, 1e-9) << c.text;
    }
  }
}

// The item is a position in the list, the mode is the slot number of the gas, with 0 for constant
// pressure. Items are listed by slot, not in the order the windows are given, and an item beyond
// the list falls back to constant pressure.
TEST(EqlInputBar, PressureOrVolumeOfTheGasNamedByTheItem) {
  struct Case {
    std::vector<EqlInputBar::GasWindow> gases;
    int item;
    std::vector<std::string> items;
    int mode;
    std::string label;
    char kind;
  };
  const Case cases[] = {
      {{}, 0, {"P Const."}, 0, "P [bar]", 'P'},
      {{}, 1, {"P Const."}, 0, "P [bar]", 'P'},
      {{{1, "Gas.1"}}, 1, {"P Const.", "V Const.(Gas.1)"}, 1, "V [m3]", 'V'},
      {{{2, "Air"}, {1, "Gas.1"}},
       2,
       {"P Const.", "V Const.(Gas.1)", "V Const.(Air)"},
       2,
       "V [m3]",
       'V'},
      // Only the second gas window: its item is the first, its volume that of slot 2.
      {{{2, "Gas.2"}}, 1, {"P Const.", "V Const.(Gas.2)"}, 2, "V [m3]", 'V'},
  };
  for (const Case& c : cases) {
    EqlInputBar bar;
    bar.SetGasWindows(c.gases);
    bar.ChoosePVItem(c.item);
    EXPECT_EQ(bar.PVItems(), c.items);
    EXPECT_EQ(bar.PVMode(), c.mode) << c.items.back();
    EXPECT_EQ(bar.LabelPV(), c.label) << c.items.back();
    EXPECT_EQ(bar.ConversionKind(false), c.kind);
    // Asking for temperature gives 'T' whatever pressure or volume item is chosen.
    EXPECT_EQ(bar.ConversionKind(true), 'T');
  }
}

TEST(EqlInputBar, AChosenVolumeFollowsItsGasWhenTheWindowsChange) {
  EqlInputBar bar;
  bar.SetGasWindows({{1, "Gas.1"}, {2, "Gas.2"}});
  bar.ChoosePVItem(2);
  // The choice follows slot 2, not the name or the list position: the gas is renamed and moves
  // from item 2 to item 1.
  bar.SetGasWindows({{2, "Flue gas"}});
  EXPECT_EQ(bar.PVItem(), 1);
  EXPECT_EQ(bar.PVMode(), 2);
  // Its gas gone: constant pressure, shown as such.
  bar.SetGasWindows({{1, "Gas.1"}});
  // The choice must not pass to Gas.1, although that gas now occupies item 1.
  EXPECT_EQ(bar.PVItem(), 0);
  EXPECT_EQ(bar.PVMode(), 0);
  EXPECT_EQ(bar.LabelPV(), "P [bar]");
}

}  // namespace
}  // namespace kelmor
