/*
 * Checks the calculation from grid input to grid output against the example database. A test fills
 * phase slots and conditions, then either runs the whole calculation or only its set-up, and
 * compares the grid texts, the kernel's values and the logged messages. Where it can, the
 * expectation comes from physics and not from stored results: element balances, equilibrium
 * constants from standard Gibbs energies, and the gas law. The fixture's slots, kernel and message
 * log carry over between the cases of a loop, so the loops reset what the next case depends on.
 */
#include "processcalc/workbook/eql_calculation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "common/data/behaviour_of_system.h"
#include "common/data/conditions_input.h"
#include "common/data/element_table.h"
#include "common/data/message_log.h"
#include "common/data/state_functions.h"
#include "common/data/testing/example_database_test.h"
#include "common/data/text_tools.h"
#include "equilibrium/kernel/compound_selection.h"

namespace kelmor {
namespace {

using Strings = std::vector<std::string>;

// One grid row as a test states it. The defaults allow a row with a name alone, which leaves the
// amount, coefficient and relation cells blank.
struct Row {
  std::string name;
  std::string amount = {};
  std::string coefficient = {};  // column F
  std::string relation = {};     // column G
};

// The input holds 4 mol of H (from 2 H2) and 2 mol of O (from 1 O2), the totals the balance is
// checked against. Tests address these rows by number, so the order matters: 1 is H2, 2 is O2, 3
// is H2O and 5 is H.
const std::vector<Row> kHydrogenOxygen = {
    {"H2 (g)", "2"}, {"O2 (g)", "1"}, {"H2O (g)", ""}, {"OH (g)", ""}, {"H (g)", ""}, {"O (g)", ""},
};

class EqlCalculationTest : public ExampleDatabaseTest {
 protected:
  void SetUp() override {
    // A fatal failure in a called function only leaves that function. The wrapper ends this set-up
    // as well, so nothing below works on a database that failed to load.
    ASSERT_NO_FATAL_FAILURE(ExampleDatabaseTest::SetUp());
    kernel_.Options.Precision = 1e-6;  // the balances below hold to a few times this
    calc_.SwitchValues = {" ", "Cond"};
    calc_.MnuTempC = false;
    // A test shows just the slots it fills through SetPhase; the others stay out of the
    // calculation.
    for (auto& slot : calc_.Slots) slot.Shown = false;
    AplMsg().Clear();
  }
  void TearDown() override {
    // One test gives the database a gas constant of its own, so the default is put back for the
    // tests that follow.
    Database().SetGasConstant(kDefaultGasConstant);
    ExampleDatabaseTest::TearDown();
  }

  // Replaces the slot's grid as a whole, so earlier results and "old" marks vanish, while the
  // slot's units and property columns stay as they were. Row 0 is the header and compounds start
  // at row 1. The tag in A1 follows the slot number: 1 and 2 are gas, 3 to 5 liquid, higher ones
  // solid.
  void SetPhase(int slot, const std::vector<Row>& rows) {
    CalcPhaseSlot& s = calc_.Slots[slot];
    s.Shown = true;
    s.Grid = StringGrid(kPropertyPhaseColumnCount, static_cast<int>(rows.size()) + 1);
    s.Grid.SetCell(0, 0, slot <= 2 ? "(g)" : slot <= 5 ? "(l)" : "(s)");
    for (size_t k = 0; k < rows.size(); ++k) {
      const int r = static_cast<int>(k) + 1;
      s.Grid.SetCell(0, r, rows[k].name);
      s.Grid.SetCell(1, r, rows[k].amount);
      s.Grid.SetCell(5, r, rows[k].coefficient);
      s.Grid.SetCell(6, r, rows[k].relation);
    }
  }
  // The text pv is a pressure in bar or a volume in m³, depending on the mode; leaving the mode
  // out goes back to constant pressure.
  void Conditions(const std::string& t, const std::string& pv, int mode = cmConstantPressure) {
    calc_.EditTsys = t;
    calc_.EditPVsys = pv;
    calc_.PVMode = mode;
  }
  const StringGrid& Grid(int slot) const { return calc_.Slots[slot].Grid; }
  // The kernel numbers substances from 1 through the slots in turn, and SlotEnd of the slot before
  // tells how many came earlier. With two gases in slot 1 and slots 2 to 5 hidden, SlotEnd[5] is 2
  // and row 1 of slot 6 is substance 3. Valid only after the set-up has filled SlotEnd.
  int KernelIndex(int slot, int row) const { return calc_.SlotEnd[slot - 1] + row; }
  // Mol of each element over the output amounts (mol or g) of every shown slot.
  std::map<std::string, long double> ElementsOut() const {
    std::map<std::string, long double> totals;
    for (int s = 1; s <= kPhaseSlotCount; ++s) {
      if (!calc_.Slots[s].Shown) continue;
      for (int r = 1; r <= calc_.SlotCount[s]; ++r) {
        const std::string& mol_def = kernel_.MolDef(KernelIndex(s, r));
        double n = Cell(Grid(s), 2, r);
        // Only grams are converted back to mol; a slot with another output unit would be summed as
        // if it were mol. Elements outside the list below are not counted.
        if (calc_.Slots[s].OutputUnit == auGram) n /= Periodica().MolarMass(mol_def);
        for (const char* symbol : {"H", "O", "C", "Ca", "N"})
          totals[symbol] += n * ElementCount(symbol, mol_def);
      }
    }
    return totals;
  }

  TEqlKernel kernel_;
  ElementSelection elements_;
  // Constructed from the two members above, so it must stay declared after them: members are built
  // in order of declaration and destroyed in reverse.
  EqlCalculation calc_{kernel_, elements_};
};

// ---- results into the grids ----

TEST_F(EqlCalculationTest, HydrogenOxygenResultsMatchTheKernelAndThePhysics) {
  struct Case {
    const char* pv;
    int mode;
  };
  // Constant pressure at 1 and 10 bar, then a closed volume of 1 m³.
  for (const Case& c :
       {Case{"1", cmConstantPressure}, Case{"10", cmConstantPressure}, Case{"1", cmVolumeOfGas1}}) {
    SCOPED_TRACE(std::string(c.pv) + " mode " + std::to_string(c.mode));
    AplMsg().Clear();
    SetPhase(1, kHydrogenOxygen);
    Conditions("3000", c.pv, c.mode);
    calc_.BtnCalcCheck();
    ASSERT_TRUE(calc_.CalcSuccess) << calc_.BreakReason;
    EXPECT_EQ(Logged("I:1593"), Strings{"[internal] Calculation success "});
    EXPECT_EQ(calc_.BtnCalcCaption, "Calculation");
    EXPECT_FALSE(calc_.Hourglass);

    const StringGrid& grid = Grid(1);
    EXPECT_EQ(grid.Cell(1, 0), "In [mol]");
    EXPECT_EQ(grid.Cell(2, 0), "Out [mol]");
    EXPECT_EQ(grid.Cell(3, 0), "x [mol/mol]");
    EXPECT_EQ(grid.Cell(4, 0), "f");
    EXPECT_EQ(grid.Cell(5, 0), "f.c.");
    long double fugacity_sum = 0, moles = 0;
    for (int r = 1; r <= 6; ++r) {
      const int m = KernelIndex(1, r);
      // The grid is compared as text, with the kernel's number put through FloatToText8, so the
      // test covers the formatting as well as the value.
      EXPECT_EQ(grid.Cell(2, r), FloatToText8(kernel_.Moles(m))) << r;
      EXPECT_EQ(grid.Cell(3, r), FloatToText8(kernel_.MoleFraction(m))) << r;
      EXPECT_EQ(grid.Cell(4, r), FloatToText8(kernel_.SubstanceActivity(m))) << r;
      EXPECT_EQ(grid.Cell(7, r), std::to_string(kernel_.SubstanceStatus(m))) << r;
      fugacity_sum += kernel_.SubstanceActivity(m);
      moles += kernel_.Moles(m);
    }
    EXPECT_DOUBLE_EQ(static_cast<double>(calc_.GasFugacitySum[1]),
                     static_cast<double>(fugacity_sum));

    const auto elements = ElementsOut();
    // The grid amounts are rounded and the kernel works to 1e-6, so the balance is held to 1e-5 of
    // the amount: 4e-5 for 4 mol of H and 2e-5 for 2 mol of O.
    EXPECT_NEAR(elements.at("H"), 4, 4e-5);
    EXPECT_NEAR(elements.at("O"), 2, 2e-5);

    // Mass action with G at 1 bar: the pressure enters once, through the fugacities.
    const double t = 3000, rt = static_cast<double>(kKernelGasConstant) * t;
    auto ln_f = [&](int row) { return std::log(Cell(grid, 4, row)); };
    // For H2 + 1/2 O2 = H2O the logarithm of the equilibrium constant, formed from the fugacities
    // in rows 3, 1 and 2, must equal minus the reaction's G over RT. The check after it does the
    // same for 1/2 H2 = H with rows 5 and 1.
    EXPECT_NEAR(ln_f(3) - ln_f(1) - 0.5 * ln_f(2),
                -(StandardG("H2O", "(g)", t) - StandardG("H2", "(g)", t) -
                  0.5 * StandardG("O2", "(g)", t)) /
                    rt,
                1e-5);
    EXPECT_NEAR(ln_f(5) - 0.5 * ln_f(1),
                -(StandardG("H", "(g)", t) - 0.5 * StandardG("H2", "(g)", t)) / rt, 1e-5);
    if (c.mode == cmConstantPressure) {
      EXPECT_NEAR(static_cast<double>(fugacity_sum), TextToFloat(c.pv), 1e-5 * TextToFloat(c.pv));
    } else {
      // The ideal gas fills the given volume [m³].
      EXPECT_NEAR(static_cast<double>(moles * rt / (fugacity_sum * 1e5)), 1.0, 1e-5);
    }
  }
}

TEST_F(EqlCalculationTest, OutputAmountsInEveryUnit) {
  const auto& units = UnitNames();
  ASSERT_EQ(units.size(), 8u);
  const double t = 3000, r_gas = kDefaultGasConstant;
  // The loop number is used both as the enum value and as the index into the unit names and the
  // expected array, so these must run in the same order.
  for (int unit = auMol; unit <= auNormalCubicMetre; ++unit) {
    SCOPED_TRACE(units[static_cast<size_t>(unit)]);
    SetPhase(1, kHydrogenOxygen);
    calc_.Slots[1].OutputUnit = static_cast<TAmountUnit>(unit);
    Conditions("3000", "10");
    calc_.BtnCalcCheck();
    ASSERT_TRUE(calc_.CalcSuccess);
    EXPECT_EQ(Grid(1).Cell(2, 0), "Out " + units[static_cast<size_t>(unit)]);
    const long double f_sum = calc_.GasFugacitySum[1];
    for (int r = 1; r <= 6; ++r) {
      const int m = KernelIndex(1, r);
      const double n = static_cast<double>(kernel_.Moles(m));
      const double grams = n * Periodica().MolarMass(kernel_.MolDef(m));
      // The share of the gas volume that belongs to n, at the calculated temperature and pressure.
      // At 3000 K and 10 bar one mole takes about 0.025 m³.
      const double v = n * r_gas * t / (static_cast<double>(f_sum) * 1e5);  // [m³]
      // In order: mol, g, kg, lb, l, m³, ft³ and normal m³. The last one uses 273.15 K and 101325
      // Pa in place of the conditions of the run.
      const double expected[] = {n,        grams, grams / 1000, grams / 453.59,
                                 v * 1000, v,     v * 35.316,   273.15 * n * r_gas / 101325};
      EXPECT_NEAR(Cell(Grid(1), 2, r), expected[unit], 1e-7 * expected[unit]) << r;
    }
  }
}

TEST_F(EqlCalculationTest, CalciteDecompositionAgainstItsEquilibriumConstant) {
  // The solids sit in slots 6 and 7 behind four hidden slots, so the rows of each slot
  // must be found by the ends of the slots before it.
  SetPhase(1, {{"N2 (g)", "0.2"}, {"CO2 (g)", ""}});
  SetPhase(6, {{"CaCO3 (s)", "2"}});
  SetPhase(7, {{"CaO (s)", ""}});
  calc_.Slots[1].ConcUnit = cuMassPercent;
  calc_.Slots[6].OutputUnit = auGram;
  calc_.Slots[7].ConcUnit = cuMassFraction;
  Conditions("1150", "1");
  calc_.BtnCalcCheck();
  ASSERT_TRUE(calc_.CalcSuccess) << calc_.BreakReason;
  EXPECT_EQ(Logged("I:2134"), (Strings{"[SolPh.1] CaCO3 (s) regarded as pure substance",
                                       "[SolPh.2] CaO (s) regarded as pure substance"}));
  // Two gases come before slot 6, and calcite makes three substances before slot 7, so calcite is
  // substance 3 and CaO substance 4 in the checks that follow.
  ASSERT_EQ(calc_.SlotEnd[5], 2);
  ASSERT_EQ(calc_.SlotEnd[6], 3);
  EXPECT_EQ(kernel_.SubstanceLabel(3), "CaCO3 (s)");
  EXPECT_TRUE(kernel_.Forced(3));
  EXPECT_TRUE(kernel_.Forced(4));

  // Both solids pure and present: the CO2 fugacity is the equilibrium constant [bar].
  const double t = 1150, rt = static_cast<double>(kKernelGasConstant) * t;
  // For CaCO3 = CaO + CO2 both solids have activity 1, which leaves the CO2 fugacity alone as the
  // equilibrium constant.
  const double k = std::exp(
      -(StandardG("CaO", "(s)", t) + StandardG("CO2", "(g)", t) - StandardG("CaCO3", "(s)", t)) /
      rt);
  EXPECT_NEAR(Cell(Grid(1), 4, 2), k, 1e-5 * k);
  EXPECT_NEAR(Cell(Grid(6), 4, 1), 1, 1e-5);
  EXPECT_NEAR(Cell(Grid(7), 4, 1), 1, 1e-5);
  // The bounds keep the example meaningful: at 1 bar, k must leave room for the nitrogen. If k
  // were 0.5, the 0.2 mol of N2 would be joined by 0.2 mol of CO2 and 1.8 mol of calcite would
  // remain.
  EXPECT_GT(k, 0.1);
  EXPECT_LT(k, 0.95);

  // Grams of calcite left, and the element balance over all slots.
  EXPECT_EQ(Grid(6).Cell(2, 1), FloatToText8(kernel_.SubstanceMass(3)));
  const auto elements = ElementsOut();
  // From the input of 2 mol CaCO3 and 0.2 mol N2: 2 Ca, 2 C, 6 O and 0.4 N. Calcite is written in
  // grams, so this also tests its conversion back to mol.
  EXPECT_NEAR(elements.at("Ca"), 2, 2e-5);
  EXPECT_NEAR(elements.at("C"), 2, 2e-5);
  EXPECT_NEAR(elements.at("O"), 6, 6e-5);
  EXPECT_NEAR(elements.at("N"), 0.4, 4e-6);

  // Mass fractions: per cent in the gas, a single solid is all of its phase.
  EXPECT_EQ(Grid(1).Cell(3, 0), "w%");
  EXPECT_NEAR(Cell(Grid(1), 3, 1) + Cell(Grid(1), 3, 2), 100, 1e-5);
  const long double gas_mass = kernel_.SubstanceMass(1) + kernel_.SubstanceMass(2);
  EXPECT_NEAR(Cell(Grid(1), 3, 2), static_cast<double>(100 * kernel_.SubstanceMass(2) / gas_mass),
              1e-5);
  EXPECT_EQ(Grid(7).Cell(3, 0), "w");
  EXPECT_EQ(Grid(7).Cell(3, 1), "1");
  EXPECT_EQ(Grid(6).Cell(4, 0), "a");
  EXPECT_EQ(Grid(6).Cell(5, 0), "a.c.");
}

// Under a real-gas model the fugacities written are phi x P: the equilibrium constant
// formed from them is the ideal gases' (from the database's G at 1 bar) for every model,
// while the gas's pressure stays the sum of its partial pressures.
TEST_F(EqlCalculationTest, TheFugacitiesWrittenGiveTheIdealGasConstantUnderEveryModel) {
  const double t = 700, rt = static_cast<double>(kKernelGasConstant) * t;
  auto g = [&](const char* formula) { return StandardState(formula, "(g)", t).G; };
  // The reaction is CH4 + H2O = CO + 3 H2. Its constant is computed once, outside the loop,
  // because it depends on temperature only and must hold for the three fluid models alike.
  const double k = std::exp(-(g("CO") + 3 * g("H2") - g("CH4") - g("H2O")) / rt);
  for (const TFluidModel model : {fmIdealGas, fmGeneralizedRK, fmPengRobinson}) {
    SCOPED_TRACE(std::string(FluidModelText(model)));
    FluidModel = model;
    SetPhase(1, {{"CH4 (g)", "1"}, {"H2O (g)", "2"}, {"CO (g)"}, {"CO2 (g)"}, {"H2 (g)"}});
    Conditions("700", "100");
    calc_.BtnCalcCheck();
    ASSERT_TRUE(calc_.CalcSuccess) << calc_.BreakReason;
    auto f = [&](int row) { return Cell(Grid(1), 4, row); };
    // Rows 3 and 5 are CO and H2, rows 1 and 2 are CH4 and H2O. Dividing by k makes the tolerance
    // relative.
    EXPECT_NEAR(f(3) * std::pow(f(5), 3) / (f(1) * f(2)) / k, 1, 1e-4);
    EXPECT_NEAR(static_cast<double>(calc_.GasFugacitySum[1]), 100, 1e-7);
  }
}

// Water over its liquid with some nitrogen in a closed volume under Peng-Robinson, whose
// residuals move both the vapour and the liquid with the pressure: the states are taken at
// the pressure found, so the result is the equilibrium at constant pressure there, and the
// gas volumes written (n Z R T / P with the model's Z) fill the given volume.
TEST_F(EqlCalculationTest, AConstantVolumeUnderARealGasModelIsTheEquilibriumAtThePressureFound) {
  FluidModel = fmPengRobinson;
  const double t = 450, v = 0.01;  // [K], [m³]
  // Used before both runs, so that the second starts from the same input with fresh grids and
  // takes nothing from the results of the first.
  auto set_up = [&] {
    SetPhase(1, {{"H2O (g)", "10"}, {"N2 (g)", "1"}});
    SetPhase(3, {{"H2O (l)"}});
  };
  set_up();
  calc_.Slots[1].OutputUnit = auCubicMetre;
  Conditions("450", "0.01", cmVolumeOfGas1);
  calc_.BtnCalcCheck();
  ASSERT_TRUE(calc_.CalcSuccess) << calc_.BreakReason;
  // The volume was given, so the pressure is a result; for the gas slot it is read from the
  // fugacity sum.
  const double p = static_cast<double>(calc_.GasFugacitySum[1]);
  EXPECT_EQ(calc_.PVNote, FoundPressureNote(p));
  const long double liquid = kernel_.Moles(KernelIndex(3, 1));
  const std::vector<double> x = {Cell(Grid(1), 3, 1), Cell(Grid(1), 3, 2)};
  EXPECT_GT(liquid, 1);
  double volume = 0;  // [m³]
  for (int r = 1; r <= 2; ++r) {
    TStateFnRec rec;
    // Z is evaluated for the single substance at the pressure found. The slot's output unit is m³,
    // so each grid amount must equal n Z R T / P, and the two together must fill the 0.01 m³
    // given.
    StateFunctions(TDynOprt().FindDatasetAnyPhase(r == 1 ? "H2O" : "N2", "(g)", t), fmPengRobinson,
                   rec, t, p);
    const double n = static_cast<double>(kernel_.Moles(KernelIndex(1, r)));
    EXPECT_NEAR(Cell(Grid(1), 2, r), n * rec.Z * kDefaultGasConstant * t / (p * 1e5), 1e-7 * v);
    volume += Cell(Grid(1), 2, r);
  }
  EXPECT_NEAR(volume, v, 2e-6 * v);

  set_up();
  // SetPhase leaves the unit alone, so the m³ of the first run has to be undone here. The default
  // mode then turns the pressure found into the given condition, and both the liquid amount and
  // the gas fractions must come out as before.
  calc_.Slots[1].OutputUnit = auMol;
  Conditions("450", FloatToText(p));
  calc_.BtnCalcCheck();
  ASSERT_TRUE(calc_.CalcSuccess) << calc_.BreakReason;
  EXPECT_NEAR(static_cast<double>(kernel_.Moles(KernelIndex(3, 1)) / liquid), 1, 1e-5);
  EXPECT_NEAR(Cell(Grid(1), 3, 1), x[0], 1e-5 * x[0]);
  EXPECT_NEAR(Cell(Grid(1), 3, 2), x[1], 1e-5 * x[1]);
}

TEST_F(EqlCalculationTest, AnEmptyPhaseIsSkipped) {
  SetPhase(1, kHydrogenOxygen);
  // The row named "-" is not taken as a compound: its amount of 5 raises no error, the slot counts
  // zero substances and the kernel sees only the six gases.
  SetPhase(3, {{"-", "5"}});
  Conditions("3000", "1");
  calc_.BtnCalcCheck();
  ASSERT_TRUE(calc_.CalcSuccess);
  EXPECT_EQ(calc_.SlotCount[3], 0);
  EXPECT_EQ(kernel_.SubstanceCount(), 6);
  EXPECT_EQ(Grid(3).Cell(2, 1), "");
  EXPECT_TRUE(Logged("I:2134").empty());
}

TEST_F(EqlCalculationTest, OnlyTheLastCalculationLeavesAGasPressure) {
  SetPhase(1, kHydrogenOxygen);
  Conditions("3000", "1");
  calc_.BtnCalcCheck();
  ASSERT_TRUE(calc_.CalcSuccess);
  EXPECT_NEAR(static_cast<double>(calc_.GasFugacitySum[1]), 1, 1e-5);

  // Pure water without a gas phase; a liquid has no volume to show.
  calc_.Slots[1].Shown = false;
  SetPhase(3, {{"H2O (l)", "1"}});
  calc_.Slots[3].OutputUnit = auLitre;
  // The mark shows that the cell is really cleared: a litre amount of a liquid is written as a
  // blank, and the old text must not survive.
  calc_.Slots[3].Grid.SetCell(2, 1, "old");
  Conditions("350", "1");
  calc_.BtnCalcCheck();
  ASSERT_TRUE(calc_.CalcSuccess) << calc_.BreakReason;
  // The first run left about 1 bar here. The gas slot is hidden in the second, so a value other
  // than zero would be left over from the earlier calculation.
  EXPECT_EQ(calc_.GasFugacitySum[1], 0);
  EXPECT_EQ(Grid(3).Cell(2, 0), "Out [l]");
  EXPECT_EQ(Grid(3).Cell(2, 1), "");
  EXPECT_EQ(Grid(3).Cell(4, 1), FloatToText8(kernel_.SubstanceActivity(1)));
}

// 2 H2 + O2 beside liquid water at 25 °C and 1 bar: all the water is liquid, so the gas
// slot holds no gas and has no pressure, though its substances keep fugacities below 1 bar.
TEST_F(EqlCalculationTest, AllWaterLiquidLeavesNoGasPressure) {
  SetPhase(1, {{"H2 (g)", "2"}, {"O2 (g)", "1"}, {"H2O (g)"}});
  SetPhase(3, {{"H2O (l)"}});
  Conditions("298.15", "1");
  calc_.BtnCalcCheck();
  ASSERT_TRUE(calc_.CalcSuccess) << calc_.BreakReason;
  // 2 H2 + O2 gives 2 H2O, so the input is used up completely and 2 mol of liquid is the whole
  // system.
  EXPECT_NEAR(static_cast<double>(kernel_.Moles(KernelIndex(3, 1))), 2, 1e-9);
  EXPECT_EQ(calc_.GasFugacitySum[1], 0);
  EXPECT_EQ(Grid(1).Cell(2, 3), "0");
}

// ---- input ----

TEST_F(EqlCalculationTest, InputAmountsInEveryUnit) {
  const double t = 1000, p = 10, r_gas = kDefaultGasConstant;
  const double m = Periodica().MolarMass("C1O2");
  // Amounts given as volumes are converted by the ideal gas law at the conditions of the run, 1000
  // K and 10 bar: about 120 mol/m³. A normal cubic metre holds about 44.6 mol whatever those
  // conditions are.
  const double ideal = p * 1e5 / (r_gas * t);          // [mol/m³]
  const double normal = 1.01325e5 / (r_gas * 273.15);  // [mol/Nm³]
  struct Case {
    TAmountUnit unit;
    const char* text;
    double mol;
  };
  // With mol as the column's unit a cell may carry a unit of its own, as "44 g" does; the later
  // cases set the unit on the column and give a bare number.
  const std::vector<Case> cases = {
      {auMol, "2", 2},
      {auMol, "44 g", 44 / m},
      {auMol, "0.044 kg", 44 / m},
      {auMol, "2 l", 2e-3 * ideal},
      {auMol, "1 Nm3", normal},  // normal conditions, whatever the calculation's P
      {auMol, "1Nm3", normal},
      {auGram, "44", 44 / m},
      {auKilogram, "44", 44000 / m},
      {auPound, "1", 453.59 / m},
      {auLitre, "1", 1e-3 * ideal},
      {auCubicMetre, "1", ideal},
      {auCubicFoot, "1", 0.028317 * ideal},
      {auNormalCubicMetre, "1", normal},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(UnitNames()[c.unit]) + " '" + c.text + "'");
    SetPhase(1, {{"CO2 (g)", c.text}, {"CO (g)", ""}, {"O2 (g)", ""}});
    calc_.Slots[1].InputUnit = c.unit;
    Conditions("1000", "10");
    // The set-up alone converts the amounts and hands them to the kernel, so no equilibrium has to
    // be solved to check them.
    calc_.SetUpCalculation();
    ASSERT_TRUE(calc_.Running);
    EXPECT_NEAR(static_cast<double>(kernel_.InputMoles(1)), c.mol, 1e-6 * c.mol);
  }
}

TEST_F(EqlCalculationTest, InputErrorsStopTheCalculation) {
  struct Case {
    const char* what;
    int slot;
    std::vector<Row> rows;
    TAmountUnit unit;
    std::string id, text;
  };
  // Each case gives the one message expected for it. A unit in the cell is refused once the column
  // has a unit other than mol, so "4 g" fails under grams. Volumes fail for liquids and solids,
  // whether the unit stands in the cell or on the column.
  const std::vector<Case> cases = {
      {"negative amount",
       1,
       {{"H2 (g)", "-1"}, {"O2 (g)", "1"}},
       auMol,
       "E:1134",
       "H2 (g): Irregular input"},
      {"no number",
       1,
       {{"H2 (g)", "abc"}, {"O2 (g)", "1"}},
       auMol,
       "E:1134",
       "H2 (g): Irregular input"},
      {"unit text with a unit",
       1,
       {{"H2 (g)", "4 g"}, {"O2 (g)", "1"}},
       auGram,
       "E:1134",
       "H2 (g): Irregular input"},
      {"volume of a liquid", 3, {{"H2O (l)", "1 l"}}, auMol, "E:1134", "H2O (l): Irregular input"},
      {"volume unit on a solid",
       6,
       {{"C (s)", "1"}},
       auCubicMetre,
       "E:1134",
       "C (s): Irregular input"},
      {"blank name",
       1,
       {{"H2 (g)", "1"}, {" ", "1"}},
       auMol,
       "E:1982",
       "Blank cell in first column 2 in the phase \"GasPh.1\" irregular (EM)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AplMsg().Clear();
    // The cases use different slots, so those of the case before must be hidden or their bad rows
    // would be read again.
    for (auto& slot : calc_.Slots) slot.Shown = false;
    SetPhase(c.slot, c.rows);
    calc_.Slots[c.slot].InputUnit = c.unit;
    // A mark in the output column: it must still be there afterwards, which shows that a refused
    // input writes no results.
    calc_.Slots[c.slot].Grid.SetCell(2, 1, "old");
    Conditions("300", "1");
    calc_.BtnCalcCheck();
    EXPECT_FALSE(calc_.CalcSuccess);
    EXPECT_FALSE(calc_.Running);
    EXPECT_EQ(Logged(c.id), Strings{c.text});
    EXPECT_TRUE(Logged("I:1593").empty());
    EXPECT_EQ(Grid(c.slot).Cell(2, 1), "old");
    EXPECT_EQ(calc_.BtnCalcCaption, "Calculation");
    EXPECT_FALSE(calc_.Calculating());
  }
}

TEST_F(EqlCalculationTest, AMissingSubstanceGivesItsMessageAndNoSuccess) {
  // Xyz stands in grid row 2, which the message calls A3 because the header takes the sheet's
  // first row. H2 is added before it and O2 after it is not reached, hence the substance count of
  // 1 below.
  SetPhase(1, {{"H2 (g)", "1"}, {"Xyz (g)", "1"}, {"O2 (g)", "1"}});
  SetPhase(6, {{"Qq (s)", "1"}});
  calc_.Slots[1].Grid.SetCell(2, 1, "old");
  Conditions("1000", "1");
  calc_.BtnCalcCheck();
  EXPECT_FALSE(calc_.CalcSuccess);
  // The rest of the slot is skipped, the other slots are still checked.
  EXPECT_EQ(Logged("E:1168"), (Strings{"[GasPh.1][A3]: Xyz (g) does not exist in the database !",
                                       "[SolPh.1][A2]: Qq (s) does not exist in the database !"}));
  EXPECT_EQ(Logged("E:1551"), Strings{"no calculation because errors"});
  EXPECT_EQ(calc_.BreakReason, "no calculation because errors");
  EXPECT_EQ(kernel_.SubstanceCount(), 1);
  EXPECT_TRUE(Logged("E:679").empty());  // the kernel never ran
  EXPECT_EQ(Grid(1).Cell(2, 1), "old");
  EXPECT_EQ(calc_.BtnCalcCaption, "Calculation");
  EXPECT_EQ(calc_.StatusPanel3, "");
}

TEST_F(EqlCalculationTest, NoRowAtAllIsAFailedCalculation) {
  SetPhase(1, {{"", ""}});
  Conditions("1000", "1");
  calc_.BtnCalcCheck();
  EXPECT_FALSE(calc_.CalcSuccess);
  // Unlike a missing substance, an empty system gets as far as the kernel, whose own message
  // reports the failure.
  EXPECT_EQ(Logged("E:679").size(), 1u);
  EXPECT_TRUE(Logged("I:1593").empty());
}

TEST_F(EqlCalculationTest, BadConditionsEndBeforeTheKernel) {
  struct Case {
    const char* t;
    bool celsius;
    const char* pv;
    std::string id, text;
  };
  // The limits are tested in the unit entered: -300 °C is -26.85 K and so not above zero, while 0
  // K itself is refused too. A pressure of zero and one that is no number share a message.
  const std::vector<Case> cases = {
      {"abc", false, "1", "E:1462", "Irregular Temperature Value"},
      {"-300", true, "1", "E:1472", "Irregular Temperature (T<=0) "},
      {"0", false, "1", "E:1472", "Irregular Temperature (T<=0) "},
      {"300", false, "0", "E:1481", "Irregular pressure"},
      {"300", false, "x", "E:1481", "Irregular pressure"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.t) + " / " + c.pv);
    AplMsg().Clear();
    SetPhase(1, kHydrogenOxygen);
    calc_.MnuTempC = c.celsius;
    Conditions(c.t, c.pv);
    calc_.BtnCalcCheck();
    EXPECT_FALSE(calc_.CalcSuccess);
    EXPECT_EQ(Logged(c.id), Strings{c.text});
    // No substance was added, so the run ended at the conditions, before the phases were read.
    EXPECT_EQ(kernel_.SubstanceCount(), 0);
    EXPECT_EQ(calc_.BtnCalcCaption, "Calculation");
  }
  // 25 °C is 298.15 K.
  calc_.MnuTempC = true;
  Conditions("25", "2");
  EXPECT_TRUE(calc_.ReadConditions());
  EXPECT_DOUBLE_EQ(static_cast<double>(calc_.Tsys), 298.15);
  EXPECT_DOUBLE_EQ(static_cast<double>(calc_.Psys), 2);
  // A volume leaves the pressure at 1 bar.
  Conditions("25", "3", cmVolumeOfGas1);
  EXPECT_TRUE(calc_.ReadConditions());
  EXPECT_DOUBLE_EQ(static_cast<double>(calc_.Psys), 1);
  EXPECT_DOUBLE_EQ(static_cast<double>(calc_.Vsys), 3);
}

TEST_F(EqlCalculationTest, RelationValues) {
  struct Case {
    const char* text;
    double fraction;
    std::string id, message;
  };
  // The value goes to the second compound, grid row 2, hence G3 in the messages. Blank means 1,
  // and 0 is a valid value. Numbers outside 0 to 1 and text are reported under different ids, and
  // both continue with 1.
  const std::vector<Case> cases = {
      {"", 1, "", ""},
      {"0.5", 0.5, "", ""},
      {"0", 0, "", ""},
      {"1.2", 1, "E:1328", "Invalid value [GasPh.1][G3]: 1.2; regarded as 1"},
      {"-0.1", 1, "E:1328", "Invalid value [GasPh.1][G3]: -0.1; regarded as 1"},
      {"x", 1, "E:1322", "Error in [GasPh.1][G3]: x; regarded as 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    AplMsg().Clear();
    SetPhase(1, {{"H2 (g)", "1"}, {"O2 (g)", "1", "", c.text}});
    Conditions("1000", "1");
    calc_.SetUpCalculation();
    ASSERT_TRUE(calc_.Running);
    EXPECT_DOUBLE_EQ(static_cast<double>(kernel_.ReactingFraction(2)), c.fraction);
    const Strings warnings = Logged("E:1328");
    // Both ids are fetched so that the valid values can be shown to raise neither.
    const Strings errors = Logged("E:1322");
    if (c.id.empty()) {
      EXPECT_TRUE(warnings.empty() && errors.empty());
    } else {
      EXPECT_EQ(Logged(c.id), Strings{c.message});
    }
  }
}

TEST_F(EqlCalculationTest, CoefficientsAndForcedSubstances) {
  struct Case {
    int slot;
    std::vector<Row> rows;
    bool forced;
    double gamma;
    bool pure_message;
    std::string warning = {};
  };
  // A lone liquid with a blank coefficient is taken as a pure substance, with a message. "(1)" and
  // "-1" force a substance without that message, while a plain number is its activity coefficient.
  // "x (1)" does neither and raises no warning. The second solid, CaO, keeps slot 6 from being a
  // phase of one substance, so the coefficient text alone decides.
  const std::vector<Case> cases = {
      {3, {{"H2O (l)", "1", ""}}, true, 1, true},
      // Read as 0 it would switch the substance off without a word.
      {6,
       {{"C (s)", "1", "one"}, {"CaO (s)", "1"}},
       false,
       1,
       false,
       "Error in [SolPh.1][F2]: one; regarded as 1"},
      {3, {{"H2O (l)", "1", "0.5"}}, false, 0.5, false},
      {6, {{"C (s)", "1", "(1)"}, {"CaO (s)", "1"}}, true, 1, false},
      {6, {{"C (s)", "1", "-1"}, {"CaO (s)", "1"}}, true, 1, false},
      {6, {{"C (s)", "1", "x (1)"}, {"CaO (s)", "1"}}, false, 1, false},
      {6, {{"C (s)", "1", "2"}, {"CaO (s)", "1"}}, false, 2, false},
      {1, {{"H2 (g)", "1", "(1)"}}, false, 1, false},  // gases are never forced
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rows[0].name + " '" + c.rows[0].coefficient + "'");
    AplMsg().Clear();
    for (auto& slot : calc_.Slots) slot.Shown = false;
    SetPhase(c.slot, c.rows);
    Conditions("350", "1");
    calc_.SetUpCalculation();
    ASSERT_TRUE(calc_.Running);
    EXPECT_EQ(kernel_.Forced(1), c.forced);
    EXPECT_DOUBLE_EQ(static_cast<double>(kernel_.ActivityCoefficient(1)), c.gamma);
    EXPECT_EQ(Logged("I:2134").size(), c.pure_message ? 1u : 0u);
    EXPECT_EQ(Logged("E:1324"), c.warning.empty() ? Strings{} : Strings{c.warning});
  }
}

TEST_F(EqlCalculationTest, DatasetsThatCannotTakePartAreAddedAsNotValid) {
  // Water above its critical temperature; calcite beyond its range.
  SetPhase(1, {{"N2 (g)", "1"}});
  SetPhase(3, {{"H2O (l)", "1"}});
  SetPhase(6, {{"CaCO3 (s)", "1"}, {"CaO (s)", "1"}});
  // At 1700 K the kernel numbers are 1 for N2, 2 for water, 3 for calcite and 4 for CaO. Datasets
  // that cannot be used still get their number, so the rows and the kernel stay in step; status 0
  // marks them as taking no part.
  Conditions("1700", "1");
  calc_.SetUpCalculation();
  ASSERT_TRUE(calc_.Running);
  EXPECT_EQ(Logged("I:1306"), Strings{"H2O (l) can not existat T[K]:1700; P[bar]:1"});
  EXPECT_EQ(kernel_.SubstanceStatus(2), 0);
  EXPECT_EQ(Grid(6).Cell(7, 1), "(ext.)");
  EXPECT_EQ(Grid(6).Cell(7, 2), "");
  EXPECT_EQ(kernel_.SubstanceStatus(3), 1);  // extrapolation allowed

  // The set-up is repeated on the same grids with just this switch changed. Calcite drops from
  // status 1 to 0, CaO within its range stays at 1, and the "(ext.)" mark is written in either
  // case.
  TDynOprt().Extrapolation = false;
  calc_.SetUpCalculation();
  EXPECT_EQ(kernel_.SubstanceStatus(3), 0);
  EXPECT_EQ(kernel_.SubstanceStatus(4), 1);
  EXPECT_EQ(Grid(6).Cell(7, 1), "(ext.)");
}

TEST_F(EqlCalculationTest, ADatasetWithoutStateFunctionsDoesNotTakePart) {
  // H (g) has no reference temperature, so it has no Gibbs energy at all.
  const std::string header =
      "n\tSubstance\tPhase\tT[K]>\tT[K]<\tTo [K]\tHo [J/mol]\tSo [J/mol K]\ta\tb\tc\td\te\tf\t"
      "Tc [K]\tPc [bar]\tw\tMol-Definition\tDescr.\tRef.\tTime\tComment\r\n";
  auto row = [](int n, const std::string& formula, const std::string& t_ref,
                const std::string& mol_def) {
    return std::to_string(n) + "\t" + formula + "\t(g)\t298.15\t6000\t" + t_ref +
           "\t0\t130\t29\t0\t0\t0\t0\t0\t\t\t\t" + mol_def + "\t\t\t\t\r\n";
  };
  // A database of two gases that differ in the reference temperature: H2 has 298.15 K and H has 0,
  // which makes the state functions of H unavailable.
  folder_.Write("bin/Small.tdb", header + row(1, "H2", "298.15", "H2") + row(2, "H", "0", "H1"));
  ASSERT_GT(TDynOprt().SetDatabase(folder_.Path("bin/Small.tdb")), 0);
  AplMsg().Clear();

  SetPhase(1, {{"H2 (g)", "1"}, {"H (g)", "1"}});
  calc_.Slots[1].Properties[0] = PropertyColumn{pkEnthalpy, 1};
  Conditions("1000", "1");
  calc_.BtnCalcCheck();
  EXPECT_EQ(Logged("E:1277"),
            Strings{"H (g): Calculation is only for ideal gases possibleT[K]:1000; P[bar]:1"});
  EXPECT_EQ(kernel_.SubstanceStatus(2), 0);
  // The first property column is grid column 9. H2 gets its enthalpy there and H a blank, yet the
  // run succeeds with H at an amount of 0.
  EXPECT_NE(Grid(1).Cell(9, 1), "");
  EXPECT_EQ(Grid(1).Cell(9, 2), "");
  ASSERT_TRUE(calc_.CalcSuccess) << calc_.BreakReason;
  EXPECT_EQ(Grid(1).Cell(2, 2), "0");
}

TEST_F(EqlCalculationTest, GibbsEnergyCarriesThePressureOnceWithTheKernelsGasConstant) {
  // A user gas constant in the database; the kernel keeps its own.
  Database().DatabaseGasConstant = 8.3148;
  SetPhase(1, {{"H2 (g)", "1"}});
  // O2 (g) is put in a liquid slot on purpose: the slot and not the tag in the name decides
  // whether the pressure term is added.
  SetPhase(3, {{"O2 (g)", "1"}, {"H2O (l)", "1"}});
  Conditions("350", "10");
  calc_.SetUpCalculation();
  ASSERT_TRUE(calc_.Running);
  const double t = 350, ln_p = std::log(10.0);
  // About 6700 J/mol at 350 K and 10 bar. With a tolerance of 1e-6, adding the term twice or using
  // the database's constant of 8.3148 would show.
  const long double rt_ln_p = kKernelGasConstant * t * ln_p;
  TStateFnRec water;
  StateFunctions(TDynOprt().FindDatasetAnyPhase("H2O", "(l)", t), fmIdealGas, water, t, 10);
  // Gas slot: G at 1 bar plus the kernel's R T ln P; other slots: no pressure term.
  EXPECT_NEAR(static_cast<double>(kernel_.G(1)),
              static_cast<double>(StandardG("H2", "(g)", t) + rt_ln_p), 1e-6);
  EXPECT_NEAR(static_cast<double>(kernel_.G(2)), static_cast<double>(StandardG("O2", "(g)", t)),
              1e-6);
  EXPECT_NEAR(static_cast<double>(kernel_.G(3)), water.G, 1e-6);
}

TEST_F(EqlCalculationTest, PropertyColumns) {
  SetPhase(1, {{"CO2 (g)", "1"}, {"CO (g)", "1"}});
  // The two entries fill grid columns 9 and 10. Code 80 is H divided by the molar mass: J/mol over
  // g/mol is J/g, which is the same number in kJ/kg.
  calc_.Slots[1].Properties = {PropertyColumn{pkMolarMass, 1}, PropertyColumn{pkEnthalpy, 80}};
  Conditions("1000", "1");
  calc_.SetUpCalculation();
  ASSERT_TRUE(calc_.Running);
  TStateFnRec rec;
  StateFunctions(TDynOprt().FindDatasetAnyPhase("CO2", "(g)", 1000), fmIdealGas, rec, 1000, 1);
  const double m = Periodica().MolarMass("C1O2");
  EXPECT_EQ(Grid(1).Cell(9, 1), FloatToText8(m));
  EXPECT_NEAR(Cell(Grid(1), 10, 1), rec.H / m, 1e-6 * std::fabs(rec.H / m));  // [kJ/kg]

  struct Unit {
    int code;
    double factor;  // of H [J/mol]
  };
  // Codes 1, 2, 4 and 8 give joules per mol, kmol, g and kg. Ten times the code gives kilojoules
  // for the same amount, so 20 (kJ/kmol) has the same number as 1 (J/mol).
  for (const Unit& u : {Unit{1, 1}, Unit{10, 1e-3}, Unit{2, 1e3}, Unit{20, 1}, Unit{4, 1 / m},
                        Unit{8, 1e3 / m}, Unit{40, 1e-3 / m}, Unit{80, 1 / m}}) {
    SCOPED_TRACE(u.code);
    calc_.Slots[1].Properties[1] = PropertyColumn{pkEnthalpy, u.code};
    calc_.SetUpCalculation();
    EXPECT_NEAR(Cell(Grid(1), 10, 1), rec.H * u.factor, 1e-6 * std::fabs(rec.H * u.factor));
  }
}

// ---- break ----

TEST_F(EqlCalculationTest, TheButtonBreaksARunningCalculationInsteadOfStartingAnother) {
  SetPhase(1, kHydrogenOxygen);
  calc_.Slots[1].Grid.SetCell(2, 1, "old");
  Conditions("3000", "1");
  int pumps = 0;
  // The kernel calls this hook while it iterates, and the second call presses the button from
  // inside the running calculation. The hook returns false both times, so it is the button that
  // ends the run.
  kernel_.Pump = [&] {
    if (++pumps == 2) calc_.BtnCalcCheck();  // "Cancel" pressed during the iteration
    return false;
  };
  calc_.BtnCalcCheck();
  EXPECT_FALSE(calc_.CalcSuccess);
  EXPECT_TRUE(calc_.BreakByUser);
  EXPECT_EQ(Logged("I:1513").size(), 1u);  // set up once only
  EXPECT_EQ(kernel_.SubstanceCount(), 6);
  // The kernel's failure message carries the same text as BreakReason, so the log and the
  // calculation give one reason.
  EXPECT_EQ(Logged("E:679"), Strings{calc_.BreakReason});
  EXPECT_EQ(Grid(1).Cell(2, 1), "old");
  EXPECT_EQ(calc_.BtnCalcCaption, "Calculation");
  EXPECT_FALSE(calc_.Calculating());

  // The next calculation runs again.
  kernel_.Pump = nullptr;
  // The break flag outlives the broken run and is cleared here before the next one; the hook is
  // removed so that nothing interferes with it.
  calc_.BreakByUser = false;
  calc_.BtnCalcCheck();
  EXPECT_TRUE(calc_.CalcSuccess);
}

TEST_F(EqlCalculationTest, AutomaticallySelectedElementsReachTheElementSelection) {
  SetPhase(1, kHydrogenOxygen);
  Conditions("3000", "1");
  // Called with true, the button's handler lets the elements be chosen from the compounds: H and O
  // come from the six gases, and carbon stays off.
  calc_.BtnCalcClick(true);
  ASSERT_TRUE(calc_.CalcSuccess);
  EXPECT_FALSE(kernel_.ElementsAutoSelected);
  // The flags are indexed by atomic number. The selected symbols are padded to two characters,
  // hence "H " and "O " below.
  EXPECT_EQ(elements_.SelectedFlags[1], 1);  // H
  EXPECT_EQ(elements_.SelectedFlags[8], 1);  // O
  EXPECT_EQ(elements_.SelectedFlags[6], 0);  // C
  EXPECT_EQ(elements_.SelectedSymbols, (Strings{"H ", "O "}));
}

}  // namespace
}  // namespace kelmor
