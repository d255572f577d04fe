// The input bar's rules, without widgets.
#include "common/data/conditions_input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kelmor {
namespace {

// The panel shows the temperature in the unit that is not chosen: 25 typed as Celsius gives 25 +
// 273.15 = 298.15 K. A comma counts as the decimal mark, so "1000,5" becomes 1273.65 K.
TEST(ConditionsInput, TemperatureInTheOtherUnit) {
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
    ConditionsInput bar;
    bar.TemperatureText = c.text;
    bar.Celsius = c.celsius;
    EXPECT_EQ(bar.LabelT(), c.label) << c.text;
    EXPECT_EQ(bar.OtherUnitText(), c.panel) << c.text;
    // A mismatch stops the test here, so the dereference below never touches an empty optional.
    ASSERT_EQ(bar.TemperatureKelvin().has_value(), c.kelvin.has_value()) << c.text;
    if (c.kelvin) {
      EXPECT_NEAR(*bar.TemperatureKelvin(), *c.kelvin, 1e-9) << c.text;
    }
  }
}

// Item 0 is constant pressure; the gas volumes follow in slot order, whatever order the windows
// are given in. The item is a place in that list while the mode is the gas's slot number, 0 for
// pressure. An item beyond the list, such as 1 without gases, falls back to mode 0.
TEST(ConditionsInput, PressureOrVolumeOfTheGasNamedByTheItem) {
  struct Case {
    std::vector<ConditionsInput::GasWindow> gases;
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
    ConditionsInput bar;
    bar.SetGasWindows(c.gases);
    bar.ChoosePVItem(c.item);
    EXPECT_EQ(bar.PVItems(), c.items);
    EXPECT_EQ(bar.PVMode(), c.mode) << c.items.back();
    EXPECT_EQ(bar.LabelPV(), c.label) << c.items.back();
    EXPECT_EQ(bar.ConversionKind(false), c.kind);
    EXPECT_EQ(bar.ConversionKind(true), 'T');
  }
}

// The choice is tied to the slot, not to the place in the list or the window's name. With slot 1
// gone, slot 2 moves from item 2 to item 1 and is renamed, yet the mode stays 2.
TEST(ConditionsInput, AChosenVolumeFollowsItsGasWhenTheWindowsChange) {
  ConditionsInput bar;
  bar.SetGasWindows({{1, "Gas.1"}, {2, "Gas.2"}});
  bar.ChoosePVItem(2);
  bar.SetGasWindows({{2, "Flue gas"}});
  EXPECT_EQ(bar.PVItem(), 1);
  EXPECT_EQ(bar.PVMode(), 2);
  // Its gas gone: constant pressure, shown as such.
  bar.SetGasWindows({{1, "Gas.1"}});
  EXPECT_EQ(bar.PVItem(), 0);
  EXPECT_EQ(bar.PVMode(), 0);
  EXPECT_EQ(bar.LabelPV(), "P [bar]");
}

// A number typed for a pressure is never taken as a volume, nor the other way round.
TEST(ConditionsInput, ChangingBetweenPressureAndVolumeCarriesTheNumberOverOrEmptiesIt) {
  struct Case {
    int from, to;
    std::string typed;
    // The value the last result offers for the new quantity; without one the text is emptied and
    // the note asks for input.
    std::optional<double> carried;
    std::string text, note;
  };
  const Case cases[] = {
      {0, 1, "5", 0.25, "0.25", "from the last result (was P [bar] 5)"},
      {0, 1, "5", std::nullopt, "", "enter the volume (was P [bar] 5)"},
      {1, 0, "0.1", 12.5, "12.5", "from the last result (was V [m3] 0.1)"},
      {1, 0, "", std::nullopt, "", "enter the pressure"},
      // Between two volumes the number keeps its meaning.
      {1, 2, "0.1", 7.0, "0.1", ""},
  };
  for (const Case& c : cases) {
    ConditionsInput bar;
    bar.SetGasWindows({{1, "Gas.1"}, {2, "Gas.2"}});
    bar.ChoosePVItem(c.from);
    bar.PVText = c.typed;
    // An old note is set first, so each case also shows that changing the item replaces or clears
    // it. From volume 1 to volume 2 the typed 0.1 stays and the offered 7.0 is ignored.
    bar.PVNote = "P found: 3 bar";
    bar.ChangePVItem(c.to, c.carried);
    EXPECT_EQ(bar.PVItem(), c.to);
    EXPECT_EQ(bar.PVText, c.text) << c.from << "->" << c.to;
    EXPECT_EQ(bar.PVNote, c.note) << c.from << "->" << c.to;
  }
}

}  // namespace
}  // namespace kelmor
