/*
 * Checks how the element table is built, extended and renamed by definition lines, and how
 * formulas and amounts are turned into molar masses and moles with it. Formulas are summed from
 * ElementCount times the entry's weight, and AmountToMol divides masses by that sum or applies the
 * ideal gas law to volumes. Most tests start from the fixture's table, where deuterium holds index
 * 106, so the next addition gets 107. Tests that feed many lines rebuild the table before each
 * one, because a definition changes the indices that later lines receive. Parsing reports through
 * a return value and PeriodicaMessage, and reading a whole section also writes to the shared
 * message log.
 */
#include "common/data/element_table.h"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/data/message_log.h"

namespace kelmor {
namespace {

// Built from the same weights as the table's H and O entries, so a comparison tests the summing
// and not the constants.
constexpr double kWater = 2 * 1.00794 + 15.9994;  // [g/mol]

// The table as start-up leaves it: built-in elements and deuterium.
class ElementTableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Set before anything is defined, since the messages about new elements name this source.
    table.ElementSourceName = "Test.ref";
    table.CreateElementTable();
    // The built-in elements end at 105, so the first addition must land on 106; the expected
    // indices below depend on it.
    ASSERT_EQ(table.DefineElement("D", "Deuterium", 1, 2.01410175, ""), 106);
  }
  ElementTable table;
};

TEST_F(ElementTableTest, BuiltInTableAndDeuterium) {
  EXPECT_EQ(table.LastElementIndex(), 106);
  EXPECT_EQ(table.ElementSymbols().size(), table.ElementNames().size());
  EXPECT_EQ(table.PeriodicaMessage(), "New element D: Deuterium is given in Test.ref");
  struct Case {
    int index;
    std::string symbol, name;
    double weight;
    // Not the same as the index: the electron at 0 and deuterium at 106 both carry 1.
    int atomic_number;
  } cases[] = {
      {0, "E", "Electron", 0.0005486, 1},    {1, "H", "Hydrogenium", 1.00794, 1},
      {26, "Fe", "Ferrum Iron", 55.847, 26}, {79, "Au", "Aurum, Gold", 196.96654, 79},
      {105, "Db", "Dubnium", 262.1138, 105}, {106, "D", "Deuterium", 2.01410175, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.symbol);
    EXPECT_EQ(table.ElementSymbol(c.index), c.symbol);
    EXPECT_EQ(table.ElementNames()[c.index], c.name);
    EXPECT_EQ(table.ElementWeight(c.index), c.weight);
    EXPECT_EQ(table.AtomicNumbers()[c.index], c.atomic_number);
    EXPECT_EQ(table.ElementIndex(c.symbol), c.index);
  }
  // An entry that no element uses holds its own index as atomic number.
  EXPECT_EQ(table.AtomicNumbers()[255], 255);
  // 107 is the first unused index and 300 lies beyond the 256 entries; reads there give an empty
  // symbol and weight 0.
  for (int outside : {-1, 107, 300}) {
    EXPECT_EQ(table.ElementSymbol(outside), "");
    EXPECT_EQ(table.ElementWeight(outside), 0);
  }
  // A new build drops the user elements.
  table.FillElementTable();
  EXPECT_EQ(table.LastElementIndex(), 105);
  EXPECT_EQ(table.ElementWeight(106), 0);
  // Filling returns to the built-in elements, whereas freeing leaves no entry at all: the last
  // index is -1 and a formula finds no weights.
  table.FreeElementTable();
  EXPECT_EQ(table.LastElementIndex(), -1);
  EXPECT_EQ(table.MolarMass("H2O1"), 0);
}

// A count must be written out, so O in "H2O" gives 0, not 1. The symbol must match whole: C is not
// found in "Cl2", and in "Ca1C1O3" the search passes over Ca to reach C1. The E in "Na1E-1" is the
// electron with count -1, not an exponent, and a decimal comma as in "C1,5" is refused.
TEST(ElementCount, ReadsTheCountAfterTheWholeSymbol) {
  struct Case {
    std::string symbol, mol_def;
    double count;
  } cases[] = {
      {"H", "H2O1", 2},           {"O", "H2O1", 1},    {"C", "Cl2", 0},
      {"E", "Na1E-1", -1},        {"E", "Cl1E+1", 1},  {"Fe", "H2O1", 0},
      {"C", "C1,5", 0},           {"C", "Ca1C1O3", 1}, {"O", "Ca1C1O3", 3},
      {"S", "Sn1S2", 2},          {"N", "Na1N1O3", 1}, {"O", " Fe0.947O1 ", 1},
      {"Fe", "Fe0.947O1", 0.947}, {"O", "H2O", 0},     {"D", "Db1", 0},
      {"H", "C1H4", 4},           {"", "H2O1", 0},     {"E", "E.5", 0.5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.symbol + " in '" + c.mol_def + "'");
    EXPECT_DOUBLE_EQ(ElementCount(c.symbol, c.mol_def), c.count);
  }
}

// An ion's charge is written as a count of the element E, negative for a cation, so the ordinary
// sum covers it. Symbols missing from the table add nothing, which leaves "Xx2" at 0.
TEST_F(ElementTableTest, MolarMassesOfMoleculesAndIons) {
  struct Case {
    std::string mol_def;
    double mass;  // [g/mol]
  } cases[] = {
      {"H2O1", kWater},                                  // 18.01528
      {"Ca1C1O3", 40.078 + 12.011 + 3 * 15.9994},        // 100.0872
      {"Na1E-1", 22.989768 - 0.0005486},                 // cation: less one electron
      {"Cl1E1", 35.4527 + 0.0005486},                    // anion: plus one electron
      {"C1O3E2", 12.011 + 3 * 15.9994 + 2 * 0.0005486},  // carbonate
      {"D2O1", 2 * 2.01410175 + 15.9994},                // heavy water
      {"Db1", 262.1138},                                 // "D" is not inside "Db"
      {"Fe0.947O1", 0.947 * 55.847 + 15.9994},
      {"", 0},
      {"Xx2", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mol_def);
    // The sum may round differently from the expression in the case table, hence a tolerance.
    EXPECT_NEAR(table.MolarMass(c.mol_def), c.mass, 1e-9);
  }
  EXPECT_NEAR(table.MolarMass("H2O1"), 18.01528, 1e-9);
}

// Counts beyond 2^53 are refused: far larger ones overflow to infinities whose sum in
// a molar mass is no number at all.
TEST_F(ElementTableTest, CountsTooLargeToCarryLeaveNoMolarMass) {
  // 400 digits are far above the largest double, about 1.8e308, so reading them as a number
  // overflows.
  const std::string digits(400, '2');
  struct Case {
    std::string mol_def, symbol;
    double count;
    // One refused count voids the whole mass: with "H2O1C-222..." H still counts 2, yet the mass
    // is 0 and not that of water. The limit itself, 9007199254740992, is still accepted with
    // either sign, while 10000000000000000 is not.
    double mass;  // [g/mol]
  } cases[] = {
      {"O" + digits, "O", 0, 0},
      {"O" + digits + "E-" + digits, "E", 0, 0},
      {"H2O1C-" + digits, "H", 2, 0},
      {"H2O1C10000000000000000", "C", 0, 0},
      {"O2" + std::string(400, '0') + ".5", "O", 0, 0},
      {"C9007199254740992", "C", 9007199254740992.0, 9007199254740992.0 * 12.011},
      {"H2O1C-9007199254740992", "C", -9007199254740992.0, kWater - 9007199254740992.0 * 12.011},
      // A count that underflows is merely nothing.
      {"H2O1C0." + std::string(400, '0') + "1", "C", 0, kWater},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mol_def.substr(0, 30));
    EXPECT_EQ(ElementCount(c.symbol, c.mol_def), c.count);
    EXPECT_DOUBLE_EQ(table.MolarMass(c.mol_def), c.mass);
    double n = -1;
    // Converting grams needs a positive molar mass. The large negative carbon count gives a
    // negative mass, so it must be refused just like a mass of 0.
    EXPECT_EQ(table.AmountToMol("1 g", c.mol_def, n, 298.15, 1), c.mass > 0);
  }
}

TEST_F(ElementTableTest, AmountToMolByUnit) {
  // Equal to the table's default gas constant, so the expected volumes follow from n = p V / (R
  // T).
  const double r = 8.3143;  // [J/(mol K)]
  struct Case {
    std::string amount, mol_def;
    // Masses and plain mole amounts need neither value, so those cases pass 0; volumes need a
    // temperature above 0.
    double t, p;  // [K], [bar]
    bool ok;
    // Also defined on failure: a number that was read stays in place when its unit or the
    // conversion fails, as 5 does for "5 bananas", while an unreadable number such as "1..2"
    // leaves 0.
    double n;  // [mol]
  } cases[] = {
      {"36.03056 g", "H2O1", 0, 0, true, 2},
      {"1 kg", "H2O1", 0, 0, true, 55.508435},  // 1000 / 18.01528
      {"1 [kg]", "H2O1", 0, 0, true, 1000 / kWater},
      {"2e3 g", "H2O1", 0, 0, true, 2000 / kWater},
      {"100.0872 [g]", "Ca1C1O3", 0, 0, true, 1},
      {"1 lb", "H2O1", 0, 0, true, 453.59 / kWater},
      {"2", "H2O1", 0, 0, true, 2},
      {"2 mol", "", 0, 0, true, 2},
      {"2 [mol]", "", 0, 0, true, 2},
      {"1.5e-3 mol", "", 0, 0, true, 0.0015},
      {"1 E+3 mol", "", 0, 0, true, 1000},
      {"1,5 mol", "", 0, 0, true, 1.5},
      {"1 000 mol", "", 0, 0, true, 1000},
      {"", "", 0, 0, true, 0},
      {"1 m3", "", 300, 1, true, 1e5 / (r * 300)},
      {"1 [m³]", "", 300, 1, true, 1e5 / (r * 300)},
      {"1000 l", "", 300, 1, true, 1e5 / (r * 300)},
      {"1 [ft³]", "", 300, 1, true, 0.028317e5 / (r * 300)},
      {"1 Nm3", "", 273.15, 1.01325, true, 44.615906},  // normal volume, ideal gas
      {"1 [Nm³]", "", 500, 1.01325, true, 44.615906},   // T plays no part but must be > 0
      {"5 bananas", "H2O1", 300, 1, false, 5},
      {"1 l", "H2O1", 0, 1, false, 1},
      {"1 Nm3", "", 0, 1.01325, false, 1},
      {"1 kg", "Xx2", 0, 0, false, 1},  // no molar mass: no division by zero
      {"1 g", "", 0, 0, false, 1},
      {"1..2 mol", "", 0, 0, false, 0},
      {"1,5,2 mol", "", 0, 0, false, 0},
      {"2 Mol", "", 0, 0, false, 2},
  };
  // For 1 m3 at 300 K and 1 bar, n = 1e5 / (8.3143 * 300) = 40.09 mol. A normal cubic metre uses
  // 273.15 K instead of the given temperature: 101325 / (8.3143 * 273.15) = 44.616 mol. Blanks
  // inside the number are skipped and a comma serves as decimal point, but units are case
  // sensitive, so "2 Mol" fails.
  for (const auto& c : cases) {
    SCOPED_TRACE("'" + c.amount + "' of '" + c.mol_def + "'");
    // A value no case expects, which shows that n is written on every path.
    double n = -99;
    EXPECT_EQ(table.AmountToMol(c.amount, c.mol_def, n, c.t, c.p), c.ok);
    // Some expected values are rounded to six decimals, so the tolerance must be wider than
    // rounding error alone.
    EXPECT_NEAR(n, c.n, 1e-5);
  }
}

TEST_F(ElementTableTest, NormalVolumeTakesTheCompressibilityThroughThePressure) {
  // The caller divides the normal pressure [bar] by Z at 273.15 K and 1.01325 bar.
  const auto normal_mol = [&](const std::string& amount, double z) {
    double n = 0;
    // A smaller z raises the pressure passed in and so the amount: at 0.9933 the result is 44.616
    // / 0.9933 = 44.917 mol.
    EXPECT_TRUE(table.AmountToMol(amount, "C1O2", n, 273.15, 1.01325 / z));
    return n;
  };
  EXPECT_NEAR(normal_mol("1 Nm3", 1), 44.616, 5e-4);
  EXPECT_NEAR(normal_mol("22.414 [Nm³]", 1), 1000.02, 0.01);
  EXPECT_NEAR(normal_mol("1 Nm3", 0.9933), 44.616 / 0.9933, 5e-4);
}

TEST_F(ElementTableTest, AmountGasConstantReplacesTheDefault) {
  EXPECT_EQ(table.AmountGasConstant(), 8.3143);
  table.SetAmountGasConstant(8.3145);
  double n = 0;
  ASSERT_TRUE(table.AmountToMol("1 m3", "", n, 300, 1));
  // The new constant gives 40.0906 mol where the default would give 40.0916, a difference
  // EXPECT_DOUBLE_EQ detects.
  EXPECT_DOUBLE_EQ(n, 1e5 / (8.3145 * 300));
  ASSERT_TRUE(table.AmountToMol("1 kg", "H2O1", n, 300, 1));  // masses do not use it
  EXPECT_NEAR(n, 55.508435, 1e-5);
}

struct LineCase {
  std::string line;
  // The index of the entry the line defines or names, 0 for a comment line, or a negative code for
  // a rejected line. A code does not identify the error alone: -15 stands for a missing name as
  // well as for a bad weight, so the message is compared too.
  int result;
  std::string message;
};

// An existing symbol is no error: its index comes back and the values on the line are ignored. The
// "n:" and "m:" keys count only after the semicolon that ends the name, so "Qn = Mixed n:5 m:7
// x:H; n:120; m:300.5;" gets 120 and 300.5, and the "x:H" inside its name replaces nothing.
TEST_F(ElementTableTest, ParseElementLineChecksTheLine) {
  const LineCase cases[] = {
      {"# comment", 0, ""},
      {"  # Xy = Name;", 0, ""},
      {"= Name;", -10, "= Name;: Element symbol must be given, like Xy, Zw (in Kelmor.sys) "},
      {"Xy Name;", -10, "Xy Name;: Element symbol must be given, like Xy, Zw (in Kelmor.sys) "},
      {"xy = Name;", -11,
       "xy: Element symbol must begin A .. Z: capital letter (given in Kelmor.sys) "},
      {"XY = Name;", -12,
       "XY: Element symbol must not contain more than one capital letter (given in Kelmor.sys)"},
      {"X1 = Name;", -13,
       "X1: Element symbol must not end with a number!, please use a..z lower case letter or "
       "paranthesis (given in Kelmor.sys)"},
      {"Xa- = Name;", -14,
       "Xa-: Element symbol must not contain symbols of plus, minus, comma, dot: + - , . (given "
       "in Kelmor.sys)"},
      {"Xy = Name", -15, "Xy: An element name should be given (given in Kelmor.sys) "},
      {"Xy = ; n:120;", -15, "Xy: An element name should be given (given in Kelmor.sys) "},
      {"Xy = Name; n:abc;", -16,
       "Xy: Atom number of the new element(given in Kelmor.sys)  is possibly not correct!"},
      {"Xy = Name; n:;", -16,
       "Xy: Atom number of the new element(given in Kelmor.sys)  is possibly not correct!"},
      {"Xy = Name; m:1,5;", -15,
       "Xy: Atom weight of the new element (given in Kelmor.sys) is possibly not correct!"},
      // A weight too large to multiply by a count.
      {"Xy = Name; m:1e999;", -15,
       "Xy: Atom weight of the new element (given in Kelmor.sys) is possibly not correct!"},
      {"Xy = Name; m:-1e300;", -15,
       "Xy: Atom weight of the new element (given in Kelmor.sys) is possibly not correct!"},
      {"Xy = Name; m:-12.5;", -15,
       "Xy: Atom weight of the new element (given in Kelmor.sys) is possibly not correct!"},
      {"Xy = Name; n:120; m:300.5;", 107, "New element Xy: Name is given in Test.ref"},
      {"Xy=Name;n=120;m=300.5", 107, "New element Xy: Name is given in Test.ref"},
      {"Fe = Iron; m:99;", 26, "Fe already exists"},
      // Keys are read after the name only: symbols and names holding key texts.
      {"Sn= Tin; m:118.71;", 50, "Sn already exists"},
      {"Xn= Name; n:120; m:300.5;", 107, "New element Xn: Name is given in Test.ref"},
      {"Xm= Name; n:120; m:300.5;", 107, "New element Xm: Name is given in Test.ref"},
      {"Xx= Name; n:120; m:300.5;", 107, "New element Xx: Name is given in Test.ref"},
      {"Qn = Mixed n:5 m:7 x:H; n:120; m:300.5;", 107,
       "New element Qn: Mixed n:5 m:7 x:H is given in Test.ref"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    // Starts each line from the same table, so an accepted addition gets 107 whatever the earlier
    // cases added.
    table.FillElementTable();
    table.DefineElement("D", "Deuterium", 1, 2.01410175, "");
    EXPECT_EQ(table.ParseElementLine(c.line), c.result);
    EXPECT_EQ(table.PeriodicaMessage(), c.message);
    // All lines that succeed as additions give n 120 and m 300.5, in either the colon or the
    // equals form.
    if (c.result == 107) {
      EXPECT_EQ(table.AtomicNumbers()[107], 120);
      EXPECT_EQ(table.ElementWeight(107), 300.5);
    } else {
      EXPECT_EQ(table.LastElementIndex(), 106);  // nothing added
    }
  }
  EXPECT_EQ(table.ElementWeight(26), 55.847);  // an existing symbol keeps its entry
}

// "x:" names the entry to rename. An "n:" inside the table must agree with that entry's index,
// otherwise the line is refused with -1 and nothing changes. The new symbol may equal the old one,
// as in "H = Hydrogen; x:H;", but may not belong to another entry.
TEST_F(ElementTableTest, ReplacementRenamesOnlyTheNamedEntryAndNeverMakesADuplicate) {
  struct Case {
    std::string line;
    int result;
    std::string message;
    // For refused lines this is the entry that a wrong replacement would have hit, for example 5
    // (B) when "n:5" contradicts "x:H".
    int index;  // the entry to inspect afterwards
    std::string symbol;
    double weight;
  } cases[] = {
      {"Hx = Hydro; n:1; m:1.008; x:H;", 1, "H is changed to -> Hx (Hydro) !", 1, "Hx", 1.008},
      {"H = Hydrogen; m:1.008; x:H;", 1, "H is changed to -> H (Hydrogen) !", 1, "H", 1.008},
      // Without "n:" the "x:" entry is renamed, not the electron; its molar mass stays.
      {"Hx = Hydro; x:H;", 1, "H is changed to -> Hx (Hydro) !", 1, "Hx", 1.00794},
      {"El = Electron; x:E;", 0, "E is changed to -> El (Electron) !", 0, "El", 0.0005486},
      {"Zz = Foo; x:Qq;", -1, "Qq does not exists- Zz(Foo) is not replaced!", 0, "E", 0.0005486},
      {"Zz = Foo; x:;", -1, "x: is empty- Zz(Foo) is not replaced!", 0, "E", 0.0005486},
      {"Hx = Hydro; n:5; x:H;", -1, "H is element 1, not 5- Hx(Hydro) is not replaced!", 5, "B",
       10.811},
      {"Hx = Hydro; n:0; x:H;", -1, "H is element 1, not 0- Hx(Hydro) is not replaced!", 0, "E",
       0.0005486},
      {"Fe = Foo; n:1; x:H;", -1, "Fe already exists- H is not replaced!", 1, "H", 1.00794},
      {"Fe = Foo; x:H;", -1, "Fe already exists- H is not replaced!", 1, "H", 1.00794},
      // An "n:" beyond the table makes it an addition.
      {"Xy = Name; n:200; m:5; x:H;", 107, "New element Xy: Name is given in Test.ref", 107, "Xy",
       5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    table.FillElementTable();
    table.DefineElement("D", "Deuterium", 1, 2.01410175, "");
    EXPECT_EQ(table.ParseElementLine(c.line), c.result);
    EXPECT_EQ(table.PeriodicaMessage(), c.message);
    EXPECT_EQ(table.ElementSymbol(c.index), c.symbol);
    EXPECT_EQ(table.ElementWeight(c.index), c.weight);
    // Index 107 takes its number from "n:200". Elsewhere the atomic number equals the index,
    // except for the electron, whose index 0 goes with 1.
    EXPECT_EQ(table.AtomicNumbers()[c.index], c.index == 107 ? 200 : std::max(c.index, 1));
    // Every symbol once, so no element is counted twice in a molar mass.
    auto symbols = table.ElementSymbols();
    // Sorting brings equal symbols together, so adjacent_find returns end() only if none occurs
    // twice.
    std::sort(symbols.begin(), symbols.end());
    EXPECT_EQ(std::adjacent_find(symbols.begin(), symbols.end()), symbols.end());
    // If hydrogen could be renamed to Fe, this sum would also include its weight and become
    // 56.85494.
    EXPECT_EQ(table.MolarMass("Fe1"), 55.847);
  }
}

// The lines are applied to one table in turn. Entry 0 must survive them, since ion masses depend
// on finding the symbol E.
TEST_F(ElementTableTest, IonsKeepTheirElectronWhateverTheElementLines) {
  for (const char* line : {"Zz = Foo; x:Qq;", "Hx = Hydro; x:H;", "Hx = Hydro; n:0; x:H;"})
    table.ParseElementLine(line);
  EXPECT_EQ(table.ElementSymbol(0), "E");
  EXPECT_NEAR(table.MolarMass("Na1E-1"), 22.989768 - 0.0005486, 1e-9);
}

TEST_F(ElementTableTest, ReadingTheSameElementSectionAgainIsNoError) {
  const std::vector<std::string> section = {
      "# user elements", "Xy = Name; n:120; m:300.5;", "Hx = Hydro; n:1; m:1.008; x:H;",
      "Tn = Tin; x:Sn;", "Fe = Iron; m:55.845;",
  };
  // The loop further down inspects every logged entry, so messages from earlier work must be gone.
  AplMsg().Clear();
  // The return value counts the lines in error; comments and symbols that already exist do not
  // count.
  EXPECT_EQ(table.ParseElementLines(section), 0);
  // Copies taken after the first reading, to compare with the table after the second.
  const auto symbols = table.ElementSymbols();
  const auto weights = table.ElementWeights();
  // A replacement keeps its place, so Tn stays at tin's index 50, and Xy is the one addition in
  // the section.
  EXPECT_EQ(table.ElementSymbol(50), "Tn");
  EXPECT_EQ(table.ElementSymbol(107), "Xy");

  // By now H and Sn carry their new symbols, so the "x:" names are no longer found. The lines
  // still pass because their own symbols already exist.
  EXPECT_EQ(table.ParseElementLines(section), 0);
  EXPECT_EQ(table.ElementSymbols(), symbols);
  EXPECT_EQ(table.ElementWeights(), weights);
  // Covers both readings: each message must be informational, including the one for Fe, whose new
  // weight is ignored.
  for (const auto& e : AplMsg().Entries()) {
    SCOPED_TRACE(e.Event);
    EXPECT_EQ(e.Id, "I:211");
  }
  EXPECT_TRUE(AplMsg().Contains("Xy already exists"));
  EXPECT_TRUE(AplMsg().Contains("Hx already exists"));

  AplMsg().Clear();
  // The lower case initial is rejected, which counts as one error and logs exactly one error
  // message.
  EXPECT_EQ(table.ParseElementLines({"xy = Name;"}), 1);
  ASSERT_EQ(AplMsg().Entries().size(), 1u);
  EXPECT_EQ(AplMsg().Entries()[0].Id, "E:214");
  AplMsg().Clear();
}

TEST_F(ElementTableTest, TableHoldsAtMost256Entries) {
  std::vector<std::string> section;
  // Produces 26 * 26 = 676 distinct valid symbols from Qaa to Qzz, more than enough to fill the
  // table.
  for (char a = 'a'; a <= 'z'; ++a)
    for (char b = 'a'; b <= 'z'; ++b) section.push_back(std::string("Q") + a + b + " = Q;");
  section.resize(149);  // indices 107 to 255
  AplMsg().Clear();
  EXPECT_EQ(table.ParseElementLines(section), 0);
  EXPECT_EQ(table.LastElementIndex(), 255);

  // The 257th entry is refused and the last index stays put.
  EXPECT_EQ(table.DefineElement("Zz", "One too many", 256, 1, ""), -1);
  EXPECT_EQ(table.PeriodicaMessage(), "No more element can be defined");
  EXPECT_EQ(table.LastElementIndex(), 255);
  // A full table still accepts its own definitions read again.
  EXPECT_EQ(table.ParseElementLines(section), 0);
  EXPECT_EQ(table.ParseElementLine("D = Deuterium;"), 106);
  AplMsg().Clear();
}

TEST_F(ElementTableTest, DefineElementWithoutSymbolIsRefused) {
  EXPECT_EQ(table.DefineElement("", "Nothing", 1, 1, ""), -1);
  // The message about deuterium from SetUp must not linger after a refusal that sets no text of
  // its own.
  EXPECT_EQ(table.PeriodicaMessage(), "");
  EXPECT_EQ(table.LastElementIndex(), 106);
}

// Only a tag at the very end is split off: in "H2O(g) " the trailing blank hides it, so "(g)"
// stays in the trimmed formula. Tags are case sensitive, "(aq)" stays with the formula, and "(u)"
// is returned when no tag is found. The result is false when no formula remains, as for "(g)"
// alone.
TEST(SplitFormulaPhase, CutsATrailingPhaseTag) {
  struct Case {
    std::string text, formula, phase;
    bool ok;
  } cases[] = {
      {"H2O(g)", "H2O", "(g)", true},    {"H2O", "H2O", "(u)", true},
      {"(g)", "", "(g)", false},         {"H2O(g) ", "H2O(g)", "(u)", true},
      {" CO2 (l)", "CO2", "(l)", true},  {"Fe(s)", "Fe", "(s)", true},
      {"H2O(G)", "H2O(G)", "(u)", true}, {"", "", "(u)", false},
      {"Ar", "Ar", "(u)", true},         {"Na+(aq)", "Na+(aq)", "(u)", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("'" + c.text + "'");
    // Old contents in both strings show that they are overwritten even when the split fails.
    std::string formula = "old", phase = "old";
    EXPECT_EQ(SplitFormulaPhase(c.text, formula, phase), c.ok);
    EXPECT_EQ(formula, c.formula);
    EXPECT_EQ(phase, c.phase);
  }
}

TEST(Periodica, IsOneTableWithTheBuiltInElements) {
  EXPECT_EQ(&Periodica(), &Periodica());
  // At least 105 rather than exactly, since this table is shared by the process and other code may
  // have added elements.
  EXPECT_GE(Periodica().LastElementIndex(), 105);
  EXPECT_EQ(Periodica().ElementSymbol(8), "O");
}

}  // namespace
}  // namespace kelmor
