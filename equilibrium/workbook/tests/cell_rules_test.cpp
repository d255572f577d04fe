/*
 * Checks the cell rules as plain functions, text in and value out, with no workbook or session
 * behind them. Many of the tests loop over a table of cases and put the text of the row into the
 * failure message, and the EXPECT macros let the remaining rows run after a failure. Near misses
 * such as "eot" or "CH4(g)" stand beside the accepted texts and pin down where case, blanks and
 * position matter. PhaseSlots is the one object here that carries state from call to call.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "equilibrium/workbook/condition_cells.h"
#include "equilibrium/workbook/phase_cells.h"

namespace kelmor {
namespace {

using Strings = std::vector<std::string>;

// ---- condition sheet ----

TEST(ConditionCellsTest, KindAndSwitchesOfTheConditionSheet) {
  // Each text passes through five rules, so a row also shows which rules must not respond to it.
  // "Count +C" is the one text that satisfies two of them.
  struct Case {
    std::string text;
    ConditionKind kind;
    bool read_only, celsius, volume, plus_count;
  };
  // The same text through every rule of the column it could stand in.
  const std::vector<Case> cases = {
      {"eql", ConditionKind::Equilibrium, false, false, false, false},
      {"EQL", ConditionKind::Equilibrium, false, false, false, false},
      {" Zvr ", ConditionKind::Inverse, false, false, false, false},
      {"equilibrium", ConditionKind::None, false, false, false, false},
      {"process", ConditionKind::None, false, false, false, false},
      {"RO", ConditionKind::None, true, false, false, false},
      {" ro ", ConditionKind::None, true, false, false, false},
      {"T[ C ]", ConditionKind::None, false, true, false, false},
      {"t [c]", ConditionKind::None, false, false, false, false},
      {"T[ K ]", ConditionKind::None, false, false, false, false},
      {"V [m3]", ConditionKind::None, false, false, true, false},
      {"volume", ConditionKind::None, false, false, true, false},
      {"P [bar]", ConditionKind::None, false, false, false, false},
      {"Count +C", ConditionKind::None, false, true, false, true},
      {"Count +c", ConditionKind::None, false, true, false, false},
      {"", ConditionKind::None, false, false, false, false},
  };
  // The rules differ in how they treat case: "EQL" and " ro " are recognised, but "t [c]" is not
  // Celsius. A capital C anywhere is enough for that rule, which is why "Count +c" still counts as
  // Celsius through its first letter while its lower-case "+c" is no plus count.
  for (const Case& c : cases) {
    // The quotes make leading and trailing blanks visible in the failure message, as in ' Zvr '.
    SCOPED_TRACE("'" + c.text + "'");
    EXPECT_EQ(ConditionKindOf(c.text), c.kind);
    EXPECT_EQ(IsReadOnlyMark(c.text), c.read_only);
    EXPECT_EQ(TemperatureInCelsius(c.text), c.celsius);
    EXPECT_EQ(IsConstantVolume(c.text), c.volume);
    EXPECT_EQ(IsPlusCount(c.text), c.plus_count);
  }
}

TEST(ConditionCellsTest, ValuesOfTheConditionSheet) {
  // The result is an optional, and an empty one equals neither true nor false. The checks for
  // false therefore also prove that "g" was recognised and not merely left undecided.
  EXPECT_EQ(HighEntropyOption("s"), true);
  EXPECT_EQ(HighEntropyOption(" S"), true);
  EXPECT_EQ(HighEntropyOption("g"), false);
  EXPECT_EQ(HighEntropyOption("G"), false);
  EXPECT_EQ(HighEntropyOption("sg"), std::nullopt);
  EXPECT_EQ(HighEntropyOption(""), std::nullopt);

  struct Fraction {
    std::string text;
    bool taken;
  };
  // The setting must lie strictly between 0 and 1: both ends are refused, as are negative numbers
  // and text. A decimal comma is accepted, so "0,5" counts as one half.
  for (const Fraction& f : std::vector<Fraction>{{"0.001", true},
                                                 {"0,5", true},
                                                 {"2", false},
                                                 {"1", false},
                                                 {"0", false},
                                                 {"-0.5", false},
                                                 {"abc", false},
                                                 {"", false}}) {
    EXPECT_EQ(IsFractionSetting(f.text), f.taken) << f.text;
  }
  // The two limits answer unusable input differently: IterationLimit gives no value for "0" or
  // "-3", while RecorderLastRow gives 0 for "" or "-2", which ReadColumnList takes as having no
  // last row.
  EXPECT_EQ(IterationLimit("5000"), 5000);
  EXPECT_EQ(IterationLimit("0"), std::nullopt);
  EXPECT_EQ(IterationLimit("-3"), std::nullopt);
  EXPECT_EQ(RecorderLastRow("13"), 13);
  EXPECT_EQ(RecorderLastRow(""), 0);
  EXPECT_EQ(RecorderLastRow("-2"), 0);
  // Blanks around a mark are ignored, but the rest must match exactly. "eot" is no end mark,
  // although the kind and read-only marks do ignore case.
  EXPECT_TRUE(IsThisOne(" * "));
  EXPECT_FALSE(IsThisOne("**"));
  EXPECT_TRUE(IsEndMark(" EOT "));
  EXPECT_FALSE(IsEndMark("eot"));
}

TEST(ConditionCellsTest, ARunEndMarkNeverReplacesTheReadOnlyMark) {
  EXPECT_EQ(RunEndMark("", true), "success");
  EXPECT_EQ(RunEndMark("success", false), "error");
  EXPECT_EQ(RunEndMark("error", true), "success");
  // An empty optional, and not the old text, tells the caller that there is no mark to write. It
  // comes back for success and failure alike, and for the lower-case spelling too.
  EXPECT_EQ(RunEndMark("RO", true), std::nullopt);
  EXPECT_EQ(RunEndMark("ro", false), std::nullopt);
}

TEST(ConditionCellsTest, MeasurementColumnsFromTheLettersOfRowFive) {
  struct Case {
    std::string letters;
    int measured, reference, computed, info;
  };
  // Letters become column numbers by position, A = 1: "BCDE" gives 2, 3, 4 and 5, and a fifth
  // letter is ignored. A missing letter leaves the default 5, 11, 12 or 0, and so does "A": "AAM"
  // changes just the third column, to 13. Blanks do not use up a position, so "E K L" reads like
  // "EKL", but another sign does: in "1GH" the digit keeps the default 5, and G and H still give 7
  // and 8.
  const std::vector<Case> cases = {
      {"", 5, 11, 12, 0},      {"EKL", 5, 11, 12, 0}, {"FG", 6, 7, 12, 0},
      {"BCDE", 2, 3, 4, 5},    {"BCDEF", 2, 3, 4, 5}, {"AAM", 5, 11, 13, 0},
      {"AAAZ", 5, 11, 12, 26}, {"ekl", 5, 11, 12, 0}, {"E K L", 5, 11, 12, 0},
      {"E[L", 5, 11, 12, 0},   {"1GH", 5, 7, 8, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("'" + c.letters + "'");
    MeasurementColumns columns = MeasurementColumnsOf(c.letters);
    EXPECT_EQ(columns.Measured, c.measured);
    EXPECT_EQ(columns.Reference, c.reference);
    EXPECT_EQ(columns.Computed, c.computed);
    EXPECT_EQ(columns.Info, c.info);
  }
}

// ---- phase sheets ----

TEST(PhaseCellsTest, KindOfAPhaseSheet) {
  struct Case {
    std::string a1;
    Strings names;
    PhaseKind kind;
  };
  // The beginning of A1 is enough, so "Gaseous" and "liquid 1" are recognised. The rows with an
  // empty A1 test two different orders: between names the first tagged one wins, but within one
  // name " (s)" goes before " (l)" and " (l)" before " (g)", wherever they stand.
  const std::vector<Case> cases = {
      {"(g)", {}, PhaseKind::Gas},
      {"Gas", {}, PhaseKind::Gas},
      {"Gaseous", {}, PhaseKind::Gas},
      {"(L)", {}, PhaseKind::Liquid},
      {"liquid 1", {}, PhaseKind::Liquid},
      {"Solid", {}, PhaseKind::Solid},
      {"(s) [mol]", {}, PhaseKind::Solid},
      {"comment", {"CO (g)"}, PhaseKind::None},  // A1 decides when it holds anything
      {"", {}, PhaseKind::None},
      {"", {"CH4", "CO (g)", "Fe (s)"}, PhaseKind::Gas},
      {"", {"x (g) (l) (s)"}, PhaseKind::Solid},
      {"", {"x (g) (l)"}, PhaseKind::Liquid},
      {"", {"CH4(g)"}, PhaseKind::None},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("'" + c.a1 + "'");
    EXPECT_EQ(PhaseKindOfSheet(c.a1, c.names), c.kind);
  }
}

TEST(PhaseCellsTest, NamesGetTheTagOfTheirSheet) {
  struct Case {
    std::string name;
    PhaseKind kind;
    std::string tagged;
  };
  // The tag already in a name wins over the kind of the sheet: "H2O (l)" on a gas sheet keeps its
  // own. The row with PhaseKind::None shows that a sheet of unknown kind adds nothing.
  for (const Case& c : std::vector<Case>{{"CH4", PhaseKind::Gas, "CH4 (g)"},
                                         {"CH4 (g)", PhaseKind::Gas, "CH4 (g)"},
                                         {"H2O (l)", PhaseKind::Gas, "H2O (l)"},
                                         {" Fe ", PhaseKind::Solid, "Fe (s)"},
                                         {"CO(g)", PhaseKind::Liquid, "CO(g)"},
                                         {"", PhaseKind::Gas, ""},
                                         {"NaCl", PhaseKind::None, "NaCl"}}) {
    EXPECT_EQ(TaggedName(c.name, c.kind), c.tagged) << c.name;
  }
}

// The calls mix the kinds to show that each kind counts through its own range: gas takes 1 and 2,
// liquid 3 to 5, solid 6 to 8. The first solid gets 6 although just one gas sheet came before it,
// and a sheet beyond the range gets 0 without disturbing the other kinds.
TEST(PhaseCellsTest, SheetsTakeTheFirstFreeSlotOfTheirKind) {
  PhaseSlots slots;
  std::vector<int> taken;
  for (PhaseKind kind : {PhaseKind::Gas, PhaseKind::Solid, PhaseKind::Gas, PhaseKind::Gas,
                         PhaseKind::Liquid, PhaseKind::Liquid, PhaseKind::Liquid, PhaseKind::Liquid,
                         PhaseKind::Solid, PhaseKind::Solid, PhaseKind::Solid, PhaseKind::None})
    taken.push_back(slots.Assign(kind));
  EXPECT_EQ(taken, (std::vector<int>{1, 6, 2, 0, 3, 4, 5, 0, 7, 8, 0, 0}));
  EXPECT_TRUE(slots.Taken(8));
  // Slot 6 was handed out above, so getting it again proves that Clear freed it.
  slots.Clear();
  EXPECT_EQ(slots.Assign(PhaseKind::Solid), 6);
  // PhaseKindOfSlot has to agree with the ranges Assign uses, or results would be taken for a
  // phase of another kind.
  for (int slot = 1; slot <= 8; ++slot)
    EXPECT_EQ(PhaseKindOfSlot(slot), slot <= 2   ? PhaseKind::Gas
                                     : slot <= 5 ? PhaseKind::Liquid
                                                 : PhaseKind::Solid);
}

TEST(PhaseCellsTest, PropertyColumnsOfTheirHeaders) {
  struct Case {
    std::string header;
    int kind, unit;
  };
  // The comparison covers kind and unit, so rows without a property still need the default unit 1.
  // "cp" is refused because case matters. "H [kg]" has no slash: the whole text is searched for
  // the unit, and its "k" does not turn 8 into 80.
  const std::vector<Case> cases = {
      {"H [kJ/kg]", pkEnthalpy, 80},
      {"Cp [J/mol K]", pkHeatCapacity, 1},
      {"comment", pkNone, 1},
      {"cp", pkNone, 1},
      {"T (in)", pkNone, 1},
      {"MW [g/mol]", pkMolarMass, 1},
      {"S [J/g K]", pkEntropy, 4},
      {"G [J/kmol]", pkGibbsEnergy, 2},
      {"G [kJ/mol]", pkGibbsEnergy, 10},
      {"H", pkEnthalpy, 1},
      {"H [kg]", pkEnthalpy, 8},
      {"Z", pkCompressibility, 1},
      {"z [-] (25°C)", pkCompressibility, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.header);
    EXPECT_EQ(PropertyColumnOfHeader(c.header), (PropertyColumn{c.kind, c.unit}));
  }
}

TEST(PhaseCellsTest, WrittenPropertyHeadersReadBackAsTheirColumn) {
  // Code 80 is kJ per kg, and 20 further down is kJ per kmol. The temperature is rounded to the
  // nearest integer, 24.6 to 25 and 298.15 to 298, and molar mass carries none.
  EXPECT_EQ(PropertyHeader({pkEnthalpy, 80}, 25, true), "H [kJ/kg] (25°C)");
  EXPECT_EQ(PropertyHeader({pkHeatCapacity, 1}, 298.15L, false), "Cp[J/mol K] (298 K)");
  EXPECT_EQ(PropertyHeader({pkEntropy, 4}, 24.6L, true), "S [J/g K] (25°C)");
  EXPECT_EQ(PropertyHeader({pkGibbsEnergy, 20}, 1000, false), "G [kJ/kmol] (1000 K)");
  EXPECT_EQ(PropertyHeader({pkMolarMass, 1}, 25, true), "MW [g/mol]");
  EXPECT_EQ(PropertyHeader({pkCompressibility, 1}, 25, true), "z [-] (25°C)");
  EXPECT_EQ(PropertyHeader({pkNone, 1}, 25, true), "");

  // The next run reads the header the last one wrote: the column must stay what it was.
  for (int kind = pkHeatCapacity; kind <= pkGibbsEnergy; ++kind)
    for (int unit : {1, 2, 4, 8, 10, 20, 40, 80})
      for (bool celsius : {true, false}) {
        // Four kinds, eight unit codes and two scales make 64 headers. The kinds are stepped
        // through as integers, so the loop depends on their order in TPropertyKind. The
        // temperature follows the unit in the text, but neither "(25°C)" nor "(1273 K)" contains
        // "g" or "mol", so it cannot alter the unit read back.
        PropertyColumn column{kind, unit};
        std::string header = PropertyHeader(column, celsius ? 25 : 1273.15L, celsius);
        EXPECT_EQ(PropertyColumnOfHeader(header), column) << header;
      }
  // These two have a fixed unit text, so 1 is the one code that can survive the round trip.
  for (PropertyColumn column :
       {PropertyColumn{pkMolarMass, 1}, PropertyColumn{pkCompressibility, 1}})
    EXPECT_EQ(PropertyColumnOfHeader(PropertyHeader(column, 25, true)), column);
}

TEST(PhaseCellsTest, CoefficientAndRelationCells) {
  struct Coefficient {
    std::string text;
    double value;
    bool forces;
    bool not_a_number = false;
  };
  // A coefficient of 0 is kept as a real value, while "abc" gives 1 with the flag set. "1.5x" is
  // refused as a whole, not read as 1.5. The last member has a default, so that rows with a usable
  // text can leave it out.
  for (const Coefficient& c : std::vector<Coefficient>{{"", 1, false},
                                                       {"(1)", 1, true},
                                                       {" (1) pure", 1, true},
                                                       {"x (1)", 1, false},
                                                       {"-1", 1, true},
                                                       {"0.5", 0.5, false},
                                                       {"2,5", 2.5, false},
                                                       {"0", 0, false},
                                                       {"abc", 1, false, true},
                                                       {"1.5x", 1, false, true}}) {
    CoefficientCell cell = CoefficientOfCell(c.text);
    EXPECT_DOUBLE_EQ(cell.Value, c.value) << c.text;
    EXPECT_EQ(cell.Forces, c.forces) << c.text;
    EXPECT_EQ(cell.NotANumber, c.not_a_number) << c.text;
  }

  struct Relation {
    std::string text;
    double value;
    RelationCheck check;
  };
  // Both ends of the range are valid. Empty, "1", "1.5" and "abc" all give the value 1, so the
  // check is what tells a real 1 from a replaced one.
  for (const Relation& r : std::vector<Relation>{{"", 1, RelationCheck::Valid},
                                                 {"0.5", 0.5, RelationCheck::Valid},
                                                 {"0,5", 0.5, RelationCheck::Valid},
                                                 {"0", 0, RelationCheck::Valid},
                                                 {"1", 1, RelationCheck::Valid},
                                                 {"1.5", 1, RelationCheck::OutOfRange},
                                                 {"-0.1", 1, RelationCheck::OutOfRange},
                                                 {"abc", 1, RelationCheck::NotANumber}}) {
    RelationCell cell = RelationOfCell(r.text);
    EXPECT_DOUBLE_EQ(cell.Value, r.value) << r.text;
    EXPECT_EQ(cell.Check, r.check) << r.text;
  }
}

}  // namespace
}  // namespace kelmor
