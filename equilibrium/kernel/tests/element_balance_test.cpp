// The element balance on phase grids typed by hand over a small database: which rows
// carry the element, the conversions of the amount units, the sums, shares and sorts.
#include "equilibrium/kernel/element_balance.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "common/data/behaviour_of_system.h"
#include "common/data/database.h"
#include "common/data/message_log.h"
#include "common/data/testing/grid_rows.h"
#include "common/data/text_tools.h"

namespace kelmor {
namespace {

using Strings = std::vector<std::string>;

struct Dataset {
  std::string formula, phase, mol_def;
};

// Both carriers and non-carriers of C, Cl and O are present. The mol definition spells out its
// counts, so Ca1C1O3 is one Ca, one C and three O.
const std::vector<Dataset> kDatasets = {
    {"CO2", "(g)", "C1O2"},      {"CO", "(g)", "C1O1"},  {"O2", "(g)", "O2"},
    {"CH4", "(g)", "C1H4"},      {"Cl2", "(g)", "Cl2"},  {"CaCl2", "(s)", "Ca1Cl2"},
    {"CaCO3", "(s)", "Ca1C1O3"}, {"H2O", "(l)", "H2O1"},
};

// Builds a tab-separated text with a header row and one numbered row per dataset. The rows share
// the same thermodynamic values, so they differ only in number, name, phase and composition. The
// run of four tabs leaves Tc, Pc and w empty; dropping one would shift the mol definition into the
// wrong column.
std::string DatabaseText() {
  std::string text =
      "n\tSubstance\tPhase\tT[K]>\tT[K]<\tTo [K]\tHo [J/mol]\tSo [J/mol K]\ta\tb\tc\td\te\tf\t"
      "Tc [K]\tPc [bar]\tw\tMol-Definition\tDescr.\tRef.\tTime\tComment\r\n";
  int n = 1;
  for (const Dataset& d : kDatasets)
    text += std::to_string(n++) + "\t" + d.formula + "\t" + d.phase +
            "\t200\t6000\t298.15\t0\t130\t29\t0\t0\t0\t0\t0\t\t\t\t" + d.mol_def +
            "\t\t[1]\t2024.03.07  09:05:00\t\r\n";
  return text;
}

// A phase grid: name, in, out.
StringGrid Phase(const std::vector<Strings>& rows) {
  // Grid row 0 is kept for the header, so the first substance typed lands in row 1.
  StringGrid grid(10, static_cast<int>(rows.size()) + 1);
  for (size_t r = 0; r < rows.size(); ++r)
    for (size_t c = 0; c < rows[r].size(); ++c)
      grid.SetCell(static_cast<int>(c), static_cast<int>(r) + 1, rows[r][c]);
  return grid;
}

using testing::ColumnOf;

double Value(const StringGrid& grid, int col, int row) {
  return TextToFloat(grid.Cell(col, row));
}

class ElementBalanceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The database lives outside the fixture, so it is reset here and again in TearDown to keep
    // these substances out of other tests.
    Database().InitDatabase();
    ASSERT_GT(Database().ReadDatabaseText(DatabaseText()), 1);
    // The gas volume cases are checked by hand with p V = n R T, which holds only under the ideal
    // gas model.
    FluidModel = fmIdealGas;
    balance.SetBalanceConditions(1, 1, 0, 300);
  }
  void TearDown() override { Database().InitDatabase(); }

  // The balance's notes so far, as the log lists them.
  Strings Messages() {
    // New notes are appended to taken_ instead of being returned alone. The checks call Messages()
    // a second time for their failure text, and front() then still finds the note that the first
    // call took.
    for (const MessageNote& note : balance.TakeNotes())
      taken_.push_back((note.Level <= mlWarning ? "E:" : "I:") + std::to_string(note.Number) + " " +
                       note.Text);
    return taken_;
  }

  ElementBalance balance;
  Strings taken_;
};

TEST_F(ElementBalanceTest, OnlyTheCarriersOfTheElementAreListedWithTheirElementAmounts) {
  // Names are typed both with and without their phase, and the result lists them as typed. The
  // blank input of CO must count as 0, not drop the row.
  StringGrid gas = Phase({{"CO2 (g)", "2", "1"}, {"O2", "1", "0.5"}, {"CO", "", "1"}});
  StringGrid solid = Phase({{"CaCl2 (s)", "3", "3"}, {"CaCO3", "0.5", "0.5"}});
  balance.Sources[1].Grid = &gas;
  balance.Sources[6].Grid = &solid;
  balance.Update("C");

  const StringGrid& g = balance.Grids[1];
  EXPECT_EQ(ColumnOf(g, bcCompound), (Strings{"Compound", "CO2 (g)", "CO", "Sum"}));
  EXPECT_EQ(g.Cell(bcElementIn, 0), "C [mol] (in)");
  EXPECT_EQ(g.Cell(bcShareOut, 0), "C rel. Mass (out)");
  EXPECT_EQ(ColumnOf(g, bcElementIn), (Strings{"C [mol] (in)", "2", "0", "2"}));
  EXPECT_EQ(ColumnOf(g, bcElementOut), (Strings{"C [mol] (out)", "1", "1", "2"}));
  // 2 mol C of 12.011 g/mol.
  EXPECT_NEAR(Value(g, bcMassIn, 1), 0.024022, 1e-9);
  // The C of Cl is no carbon: CaCl2 is left out, CaCO3 carries one C.
  const StringGrid& s = balance.Grids[6];
  EXPECT_EQ(ColumnOf(s, bcCompound), (Strings{"Compound", "CaCO3", "Sum"}));
  EXPECT_EQ(s.Cell(bcElementIn, 1), "0.5");

  // The totals run over both slots: 2 mol C in the gas and 0.5 in the solid. The shares below
  // divide by this total, so 2 / 2.5 = 0.8 and 0.5 / 2.5 = 0.2.
  EXPECT_DOUBLE_EQ(static_cast<double>(balance.TotalIn), 2.5);
  EXPECT_DOUBLE_EQ(static_cast<double>(balance.TotalOut), 2.5);
  EXPECT_EQ(g.Cell(bcShareIn, 1), "0.8");
  EXPECT_EQ(s.Cell(bcShareIn, 1), "0.2");
  EXPECT_EQ(g.Cell(bcShareIn, 3), "0.8");  // sum of the slot's shares
  EXPECT_EQ(balance.Caption(), "Elementar Balance: C");
  EXPECT_EQ(balance.StatusTexts()[2], "Dif.:0[mol]");
  // 2.5 mol C of 12.011 g/mol is 0.0300275 kg; only the leading digits are compared, which leaves
  // the rounding of the last ones open.
  EXPECT_TRUE(balance.StatusTexts()[3].starts_with("In:0.030027")) << balance.StatusTexts()[3];

  // A second Update on the same sources must rebuild the grids for the new element. No gas carries
  // Cl, so that slot keeps just its header and sum row, while 3 mol CaCl2 give 6 mol Cl.
  balance.Update("Cl");
  EXPECT_EQ(ColumnOf(balance.Grids[1], bcCompound), (Strings{"Compound", "Sum"}));
  EXPECT_EQ(ColumnOf(balance.Grids[6], bcElementIn), (Strings{"Cl [mol] (in)", "6", "6"}));
  EXPECT_TRUE(Messages().empty()) << Messages().front();
}

TEST_F(ElementBalanceTest, ShowingAllCompoundsKeepsTheSourceRowsAndLeavesNonCarriersBlank) {
  StringGrid gas = Phase({{"O2", "1", ""}, {"", "", ""}, {"CO2", "2", "2"}});
  balance.Sources[1].Grid = &gas;
  balance.ShowAllCompounds = true;
  balance.Update("C");
  const StringGrid& g = balance.Grids[1];
  EXPECT_EQ(ColumnOf(g, bcCompound), (Strings{"Compound", "O2", "", "CO2", "Sum"}));
  // The total column sums non-carriers as well, 1 + 2 = 3, whereas the element column counts the
  // CO2 alone. The unnamed row stays in place, so result rows still line up with source rows.
  EXPECT_EQ(ColumnOf(g, bcTotalIn), (Strings{"Total [mol] (in) ", "1", "", "2", "3"}));
  EXPECT_EQ(ColumnOf(g, bcElementIn), (Strings{"C [mol] (in)", "", "", "2", "2"}));
  EXPECT_EQ(ColumnOf(g, bcShareIn), (Strings{"C rel. Mass (in)", "", "", "1", "1"}));
}

TEST_F(ElementBalanceTest, AmountsConvertByTheUnitOfTheirColumn) {
  struct Case {
    const char* name;
    TAmountUnit unit;
    std::string amount;
    double gas1;  // pressure of gas slot 1 from the last calculation [bar]
    double mol;
    double tolerance;
  };
  // Hand checks: 12.5 kg of CO2 (44.009 g/mol); 1 Nm3 at 273.15 K and 1.01325 bar and 1 m3
  // at 300 K and 2 bar with R = 8.3143 J/(mol K).
  const Case cases[] = {
      {"mol", auMol, "2.5", 1, 2.5, 0},
      {"unit in the text", auMol, "12.5 kg", 1, 284.03, 0.01},
      {"kg column", auKilogram, "12.5", 1, 284.03, 0.01},
      {"normal volume", auNormalCubicMetre, "1", 1, 44.616, 0.001},
      {"gas volume", auCubicMetre, "1", 2, 80.183, 0.001},
      // No pressure from a calculation: the input bar's 2 bar.
      {"gas volume before a calculation", auCubicMetre, "1", 0, 80.183, 0.001},
  };
  for (const Case& c : cases) {
    StringGrid gas = Phase({{"CO2", c.amount, ""}});
    // The column unit applies to the input amount; the output is blank and stays in mol. CO2 holds
    // one C, so the C amount read back equals the converted amount of CO2.
    balance.Sources[1] = {&gas, c.unit, auMol};
    // The input bar stays at 2 bar throughout, so a gas1 of 0 shows the fallback to it, and the
    // cases with gas1 at 1 show that mol, mass and normal volume ignore the pressure.
    balance.SetBalanceConditions(2, c.gas1, 0, 300);
    balance.Update("C");
    EXPECT_NEAR(Value(balance.Grids[1], bcElementIn, 1), c.mol, c.tolerance) << c.name;
    EXPECT_TRUE(Messages().empty()) << c.name << ": " << Messages().front();
  }
}

TEST_F(ElementBalanceTest, BadAmountsAreReportedAndCountAsZero) {
  StringGrid gas = Phase({{"CO2", "-1", "abc"}, {"CO", "2 kg", "1"}});
  StringGrid liquid = Phase({{"H2O", "1 m3", ""}});
  // The output column is in grams, yet "2 kg" in the input column of mol is taken as kilograms: a
  // unit in the text wins over the unit of the column.
  balance.Sources[1] = {&gas, auMol, auGram};
  balance.Sources[3].Grid = &liquid;
  balance.Update("C");
  // 2 kg of CO (28.010 g/mol).
  EXPECT_NEAR(Value(balance.Grids[1], bcElementIn, 2), 71.40, 0.01);
  EXPECT_EQ(balance.Grids[1].Cell(bcElementIn, 1), "0");
  EXPECT_EQ(balance.Grids[1].Cell(bcElementOut, 1), "0");
  // H2O carries no carbon, so its row can be looked at only after the balance is switched to
  // oxygen.
  balance.Update("O");
  // A volume cannot be an amount of a liquid.
  EXPECT_EQ(balance.Grids[3].Cell(bcElementIn, 1), "0");
  // A superset match lets further notes pass, including any that the second Update adds.
  EXPECT_THAT(Messages(),
              ::testing::IsSupersetOf({"E:337 Input Values for CO2 less than zero: irregular !",
                                       "E:345 Output Values for CO2 is not a plain number !",
                                       "E:348 Output Values for CO2 is irregular !",
                                       "E:327 Input Values for H2O is irregular !"}));
}

TEST_F(ElementBalanceTest, ASubstanceWithoutMolDefinitionIsReported) {
  // C2 has no dataset. Its row is dropped and reported once, and the CO after it must still be
  // balanced.
  StringGrid gas = Phase({{"CO2", "1", "1"}, {"C2", "1", "1"}, {"CO", "1", "1"}});
  balance.Sources[1].Grid = &gas;
  balance.Update("C");
  EXPECT_EQ(ColumnOf(balance.Grids[1], bcCompound), (Strings{"Compound", "CO2", "CO", "Sum"}));
  EXPECT_EQ(Messages(), Strings{"E:350 Mol definition C2 is not correct in the database"});
}

TEST_F(ElementBalanceTest, SharesOfASystemWithoutOutputAreZeroAndSortsKeepTheSumRowLast) {
  StringGrid gas = Phase({{"CO", "1", ""}, {"CO2", "3", ""}, {"CH4", "2", ""}});
  balance.Sources[1].Grid = &gas;
  balance.Update("C");
  StringGrid& g = balance.Grids[1];
  // With every output blank the total out is 0, and the shares must come out as 0 instead of a
  // division by zero.
  EXPECT_EQ(ColumnOf(g, bcShareOut), (Strings{"C rel. Mass (out)", "0", "0", "0", "0"}));

  // True sorts from the largest down: CO2 with 3, CH4 with 2, CO with 1. The sum row takes no
  // part, although its 6 would otherwise come first.
  balance.SortByValue(1, bcElementIn, true);
  EXPECT_EQ(ColumnOf(g, bcCompound), (Strings{"Compound", "CO2", "CH4", "CO", "Sum"}));
  balance.SortByValue(1, bcElementIn, false);
  EXPECT_EQ(ColumnOf(g, bcCompound), (Strings{"Compound", "CO", "CH4", "CO2", "Sum"}));
  balance.SortByName(1);
  EXPECT_EQ(ColumnOf(g, bcCompound), (Strings{"Compound", "CH4", "CO", "CO2", "Sum"}));
  EXPECT_EQ(g.Cell(bcElementIn, 4), "6");
}

TEST_F(ElementBalanceTest, TheElementListHoldsTheSelectedElementsSorted) {
  std::array<unsigned char, kMaxElementCount> flags{};
  flags[8] = flags[1] = flags[6] = flags[17] = 1;  // O, H, C, Cl
  flags[120] = 1;                                  // beyond the choice
  // Preparing the list must also clear old results: the five rows set here shrink to two.
  balance.Grids[2].SetRowCount(5);
  // The order is by symbol, not by atomic number, which would put H first.
  EXPECT_EQ(balance.PrepareElementList(flags), (Strings{"C", "Cl", "H", "O"}));
  EXPECT_EQ(balance.Grids[2].RowCount(), 2);
}

}  // namespace
}  // namespace kelmor
