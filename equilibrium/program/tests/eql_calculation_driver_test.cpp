// The calculation driver without widgets: phase grids into the kernel, the solve, the
// results and sums back, on small systems of the example database with ideal gases.
#include "equilibrium/program/eql_calculation_driver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/data/behaviour_of_system.h"
#include "common/data/element_table.h"
#include "common/data/message_log.h"
#include "common/data/state_functions.h"
#include "common/data/testing/example_database_test.h"
#include "common/data/text_tools.h"
#include "equilibrium/document/phase_slots.h"
#include "equilibrium/kernel/compound_selection.h"
#include "equilibrium/kernel/kernel_input.h"
#include "equilibrium/program/eql_record_values.h"

namespace kelmor {
namespace {

using Strings = std::vector<std::string>;

struct Row {
  std::string name;
  std::string amount = {};
  std::string coefficient = {};
  std::string inlet = {};  // T(in)
};

const std::vector<Row> kHydrogenOxygen = {
    {"H2 (g)", "2"}, {"O2 (g)", "1"}, {"H2O (g)"}, {"OH (g)"}, {"H (g)"}, {"O (g)"},
};

class EqlCalculationDriverTest : public ExampleDatabaseTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(ExampleDatabaseTest::SetUp());
    kernel_.Options.Precision = 1e-6;  // the balances below hold to a few times this
    elements_.RefreshButtons();
    bar_.Celsius = false;
    driver_.PhaseAt = [this](int slot) {
      PhaseGrid* grid = grids_[static_cast<size_t>(slot)].get();
      return CalcPhase{grid, std::string(SlotInfo(slot).Caption)};
    };
    driver_.ErrorBox = [this](const std::string& caption, const std::string& text) {
      boxes_.push_back(caption + "|" + text);
    };
    driver_.AskContinue = [this](const std::string& caption, const std::string& text) {
      boxes_.push_back(caption + "|" + text);
      return answer_ok_;
    };
    driver_.OnPhaseWritten = [this](int slot, bool with_sums) {
      written_.push_back(with_sums ? slot : -slot);
    };
    driver_.CompoundsChanged = &compounds_changed_;
  }
  void TearDown() override {
    Database().SetGasConstant(kDefaultGasConstant);
    ExampleDatabaseTest::TearDown();
  }

  PhaseGrid& SetPhase(int slot, const std::vector<Row>& rows) {
    auto& grid = grids_[static_cast<size_t>(slot)];
    grid = std::make_unique<PhaseGrid>(slot);
    grid->Grid.SetRowCount(static_cast<int>(rows.size()) + 1);
    for (size_t k = 0; k < rows.size(); ++k) {
      const int r = static_cast<int>(k) + 1;
      grid->Grid.SetCell(pcSubstance, r, rows[k].name);
      grid->Grid.SetCell(pcIn, r, rows[k].amount);
      grid->Grid.SetCell(pcCoefficient, r, rows[k].coefficient);
      grid->Grid.SetCell(pcTin, r, rows[k].inlet);
    }
    return *grid;
  }
  void Conditions(const std::string& t, const std::string& pv, bool volume = false) {
    bar_.TemperatureText = t;
    bar_.PVText = pv;
    bar_.SetGasWindows({{1, "Gas.1"}});
    bar_.ChoosePVItem(volume ? 1 : 0);
  }
  void Calculate() {
    boxes_.clear();
    written_.clear();
    driver_.BtnCalculationClick();
  }
  StringGrid& Grid(int slot) { return grids_[static_cast<size_t>(slot)]->Grid; }
  int KernelIndex(int slot, int row) const { return driver_.SlotIndexEnd[slot - 1] + row; }
  // Mol of each element over the output amounts [mol] of every slot with a grid.
  std::map<std::string, double> ElementsOut() {
    std::map<std::string, double> totals;
    for (int s = 1; s <= kPhaseSlotCount; ++s) {
      if (!grids_[static_cast<size_t>(s)]) continue;
      for (int r = 1; r <= driver_.SlotRowCount[s]; ++r) {
        const std::string& mol_def = kernel_.MolDef(KernelIndex(s, r));
        double n = Cell(Grid(s), pcOut, r);
        if (grids_[static_cast<size_t>(s)]->OutputUnit == auKilogram)
          n *= 1000 / Periodica().MolarMass(mol_def);
        for (const char* symbol : {"H", "O", "C", "Ca", "N"})
          totals[symbol] += n * ElementCount(symbol, mol_def);
      }
    }
    return totals;
  }
  long double ElementTotal(const char* symbol) const {
    return driver_.Sums.ElementResultTotal[static_cast<size_t>(
        kernel_.ElementColumn(Periodica().ElementIndex(symbol)))];
  }

  TEqlKernel kernel_;
  ConditionsInput bar_;
  ActivityRelations relations_;
  ElementSelection elements_;
  EqlSystemState state_;
  EqlCalculationDriver driver_{kernel_, bar_, relations_, elements_, state_};
  std::array<std::unique_ptr<PhaseGrid>, kPhaseSlotCount + 1> grids_;
  Strings boxes_;
  std::vector<int> written_;
  bool answer_ok_ = true;
  bool compounds_changed_ = true;
};

// ---- results and sums ----

TEST_F(EqlCalculationDriverTest, HydrogenOxygenResultsMatchTheKernelAndThePhysics) {
  struct Case {
    const char* pv;
    bool volume;
  };
  for (const Case& c : {Case{"1", false}, Case{"10", false}, Case{"1", true}}) {
    SCOPED_TRACE(std::string(c.pv) + (c.volume ? " m³" : " bar"));
    SetPhase(1, kHydrogenOxygen);
    Conditions("3000", c.pv, c.volume);
    Calculate();
    ASSERT_TRUE(state_.CalcSuccess) << driver_.BreakReason;
    EXPECT_EQ(Logged("I:1593"), Strings{"Calculation success "});
    EXPECT_TRUE(driver_.StatusPanel3.starts_with("Calculation success, dt: "));
    EXPECT_EQ(driver_.BtnCalcCaption, "Calculation");
    EXPECT_FALSE(driver_.Hourglass);
    EXPECT_FALSE(driver_.Calculating());
    EXPECT_FALSE(compounds_changed_);
    EXPECT_EQ(written_, std::vector<int>{1});
    // The kernel takes 1 bar and the volume [m³] in the volume mode.
    EXPECT_EQ(kernel_.ConditionMode(), c.volume ? cmVolumeOfGas1 : cmConstantPressure);
    EXPECT_DOUBLE_EQ(state_.SystemP, c.volume ? 1 : TextToFloat(c.pv));
    if (c.volume) {
      EXPECT_DOUBLE_EQ(static_cast<double>(kernel_.TargetVolume()), 1);
    }

    const StringGrid& grid = Grid(1);
    EXPECT_EQ(grid.Cell(pcOut, 0), "out");
    EXPECT_EQ(grid.Cell(pcConc, 0), "x");
    EXPECT_EQ(grid.Cell(pcActivity, 0), "f");
    long double f_sum = 0, moles = 0;
    for (int r = 1; r <= 6; ++r) {
      const int j = KernelIndex(1, r);
      EXPECT_EQ(kernel_.SubstanceName(j) + " (g)", grid.Cell(pcSubstance, r));
      EXPECT_EQ(grid.Cell(pcOut, r), FloatToText8(static_cast<double>(kernel_.Moles(j)))) << r;
      EXPECT_EQ(grid.Cell(pcConc, r), FloatToText8(kernel_.MoleFraction(j))) << r;
      EXPECT_EQ(grid.Cell(pcActivity, r), FloatToText8(kernel_.SubstanceActivity(j))) << r;
      EXPECT_EQ(grid.Cell(pcInfo, r), std::to_string(kernel_.SubstanceStatus(j))) << r;
      f_sum += kernel_.SubstanceActivity(j);
      moles += kernel_.Moles(j);
    }
    const auto elements = ElementsOut();
    EXPECT_NEAR(elements.at("H"), 4, 4e-5);
    EXPECT_NEAR(elements.at("O"), 2, 2e-5);

    // Mass action with G at 1 bar: the pressure enters once, through the fugacities.
    const double t = 3000, rt = static_cast<double>(kKernelGasConstant) * t;
    auto ln_f = [&](int row) { return std::log(Cell(grid, pcActivity, row)); };
    EXPECT_NEAR(ln_f(3) - ln_f(1) - 0.5 * ln_f(2),
                -(StandardState("H2O", "(g)", t).G - StandardState("H2", "(g)", t).G -
                  0.5 * StandardState("O2", "(g)", t).G) /
                    rt,
                1e-5);
    EXPECT_NEAR(ln_f(5) - 0.5 * ln_f(1),
                -(StandardState("H", "(g)", t).G - 0.5 * StandardState("H2", "(g)", t).G) / rt,
                1e-5);

    // The sums of the phase.
    const CalculationSums& sums = driver_.Sums;
    EXPECT_DOUBLE_EQ(static_cast<double>(sums.InputAmount[1]), 3);
    EXPECT_NEAR(static_cast<double>(sums.InputMass[1]),
                2 * Periodica().MolarMass("H2") + Periodica().MolarMass("O2"), 1e-9);
    EXPECT_NEAR(static_cast<double>(sums.OutputAmount[1]), static_cast<double>(moles), 1e-9);
    EXPECT_NEAR(static_cast<double>(sums.OutputMass[1]), static_cast<double>(sums.InputMass[1]),
                1e-4);
    EXPECT_DOUBLE_EQ(static_cast<double>(sums.GasPressure[1]), static_cast<double>(f_sum));
    EXPECT_NEAR(static_cast<double>(ElementTotal("H")), 4, 4e-5);
    EXPECT_NEAR(static_cast<double>(ElementTotal("O")), 2, 2e-5);
    const double v = static_cast<double>(moles) * kDefaultGasConstant * t /
                     (static_cast<double>(f_sum) * 1e5);  // [m³]
    EXPECT_NEAR(static_cast<double>(sums.GasOutputVolume[1]), v, 1e-9 * v);
    if (c.volume) {
      EXPECT_NEAR(v, 1, 1e-5);  // the ideal gas fills the given volume
    } else {
      EXPECT_NEAR(static_cast<double>(f_sum), TextToFloat(c.pv), 1e-5 * TextToFloat(c.pv));
      // The input at the system's state: 3 mol.
      EXPECT_NEAR(static_cast<double>(sums.GasInputVolume[1]), 3 * v / static_cast<double>(moles),
                  1e-6 * v);
    }
  }
}

TEST_F(EqlCalculationDriverTest, CalciteDecompositionAgainstItsEquilibriumConstant) {
  // The solids sit in slots 6 and 7 behind three slots without a window.
  SetPhase(1, {{"N2 (g)", "0.2"}, {"CO2 (g)"}});
  SetPhase(6, {{"CaCO3 (s)", "2"}}).OutputUnit = auKilogram;
  SetPhase(7, {{"CaO", ""}}).ConcUnit = cuMassPercent;  // no tag: the slot's "(s)"
  Conditions("1150", "1");
  Calculate();
  ASSERT_TRUE(state_.CalcSuccess) << driver_.BreakReason;
  EXPECT_EQ(Logged("I:2134"),
            (Strings{"CaCO3 (s) regarded as pure substance", "CaO regarded as pure substance"}));
  EXPECT_EQ(driver_.SlotIndexEnd[5], 2);
  EXPECT_EQ(driver_.SlotIndexEnd[6], 3);
  EXPECT_EQ(driver_.SlotIndexEnd[8], 4);
  EXPECT_EQ(kernel_.SubstanceLabel(4), "CaO (s)");
  EXPECT_TRUE(kernel_.Forced(3));
  EXPECT_TRUE(kernel_.Forced(4));
  EXPECT_EQ(written_, (std::vector<int>{1, 6, 7}));

  // Both solids pure and present: the CO2 fugacity is the equilibrium constant [bar].
  const double t = 1150, rt = static_cast<double>(kKernelGasConstant) * t;
  const double k = std::exp(-(StandardState("CaO", "(s)", t).G + StandardState("CO2", "(g)", t).G -
                              StandardState("CaCO3", "(s)", t).G) /
                            rt);
  EXPECT_GT(k, 0.1);
  EXPECT_LT(k, 0.95);
  EXPECT_NEAR(Cell(Grid(1), pcActivity, 2), k, 1e-5 * k);
  EXPECT_NEAR(Cell(Grid(6), pcActivity, 1), 1, 1e-5);
  EXPECT_NEAR(Cell(Grid(7), pcActivity, 1), 1, 1e-5);
  EXPECT_EQ(Grid(6).Cell(pcActivity, 0), "a");

  // Kilograms of calcite left; one solid is all of its phase in w%.
  EXPECT_EQ(Grid(6).Cell(pcOut, 0), "out [kg]");
  EXPECT_EQ(Grid(6).Cell(pcOut, 1), FloatToText8(kernel_.SubstanceMass(3) / 1000));
  EXPECT_EQ(Grid(7).Cell(pcConc, 0), "w%");
  EXPECT_EQ(Grid(7).Cell(pcConc, 1), "100");
  const auto elements = ElementsOut();
  EXPECT_NEAR(elements.at("Ca"), 2, 2e-5);
  EXPECT_NEAR(elements.at("C"), 2, 2e-5);
  EXPECT_NEAR(elements.at("O"), 6, 6e-5);
  EXPECT_NEAR(elements.at("N"), 0.4, 4e-6);
  // Calcium by phase, and in all phases.
  const auto& calcium = driver_.Sums.ElementInPhase[static_cast<size_t>(
      kernel_.ElementColumn(Periodica().ElementIndex("Ca")))];
  EXPECT_DOUBLE_EQ(static_cast<double>(calcium[6]), static_cast<double>(kernel_.Moles(3)));
  EXPECT_DOUBLE_EQ(static_cast<double>(calcium[7]), static_cast<double>(kernel_.Moles(4)));
  EXPECT_NEAR(static_cast<double>(ElementTotal("Ca")), 2, 2e-5);
}

TEST_F(EqlCalculationDriverTest, RewritingAPhaseKeepsItsSumsAndStatus) {
  SetPhase(1, kHydrogenOxygen);
  Conditions("3000", "2");
  Calculate();
  ASSERT_TRUE(state_.CalcSuccess);
  // A second calculation starts the element sums afresh.
  Calculate();
  ASSERT_TRUE(state_.CalcSuccess);
  EXPECT_NEAR(static_cast<double>(ElementTotal("H")), 4, 4e-5);
  const long double volume = driver_.Sums.GasOutputVolume[1];
  const long double f_sum = driver_.Sums.GasPressure[1];
  const double t = 3000, r_gas = kDefaultGasConstant;

  // Other output units without a new solve: the status is not prefixed again, element
  // amounts are not added again, the volume stays in m³ at the system's state.
  PhaseGrid& phase = *grids_[1];
  for (int unit : {auGram, auLitre, auNormalCubicMetre}) {
    SCOPED_TRACE(UnitNames()[static_cast<size_t>(unit)]);
    phase.SetOutputUnit(unit);
    driver_.WritePhaseResults(1);
    EXPECT_EQ(Grid(1).Cell(pcOut, 0), "out " + UnitNames()[static_cast<size_t>(unit)]);
    for (int r = 1; r <= 6; ++r) {
      const int j = KernelIndex(1, r);
      const double n = static_cast<double>(kernel_.Moles(j));
      const double expected[] = {0,
                                 n * Periodica().MolarMass(kernel_.MolDef(j)),
                                 0,
                                 0,
                                 1000 * n * r_gas * t / (static_cast<double>(f_sum) * 1e5),
                                 0,
                                 0,
                                 n * r_gas * 273.15 / 101325};
      EXPECT_NEAR(Cell(Grid(1), pcOut, r), expected[unit], 1e-7 * expected[unit]) << r;
      EXPECT_EQ(Grid(1).Cell(pcInfo, r), std::to_string(kernel_.SubstanceStatus(j)));
    }
    EXPECT_NEAR(static_cast<double>(ElementTotal("H")), 4, 4e-5);
    EXPECT_NEAR(static_cast<double>(ElementTotal("O")), 2, 2e-5);
    EXPECT_DOUBLE_EQ(static_cast<double>(driver_.Sums.GasOutputVolume[1]),
                     static_cast<double>(volume));
  }
}

TEST_F(EqlCalculationDriverTest, GasVolumesOfARealGas) {
  // Carbon dioxide compressed into 10 l at 300 K: some 25 bar, far from ideal.
  FluidModel = fmGeneralizedRK;
  SetPhase(1, {{"CO2 (g)", "10"}, {"CO (g)"}, {"O2 (g)"}}).SetOutputUnit(auLitre);
  Conditions("300", "0.01", true);
  Calculate();
  ASSERT_TRUE(state_.CalcSuccess) << driver_.BreakReason;
  const double t = 300, r_gas = kDefaultGasConstant;
  const double p = static_cast<double>(driver_.Sums.GasPressure[1]);
  const double n = static_cast<double>(kernel_.Moles(1));
  EXPECT_GT(p, 20);
  // The volume takes Z at the pressure of the gas, not at the 1 bar of the input.
  const double z = DatasetCompressibility("CO2", "(g)", t, p).value_or(0);
  EXPECT_LT(z, 0.95);
  EXPECT_NEAR(Cell(Grid(1), pcOut, 1), 1000 * n * z * r_gas * t / (p * 1e5), 1e-6);
  EXPECT_NEAR(static_cast<double>(driver_.Sums.GasOutputVolume[1]),
              static_cast<double>(kernel_.Moles(1) + kernel_.Moles(2) + kernel_.Moles(3)) * z *
                  r_gas * t / (p * 1e5),
              1e-4 * 0.01);

  // An input entering at 600 K at constant pressure: its volume at 600 K.
  FluidModel = fmIdealGas;
  Grid(1).SetCell(pcTin, 1, "600");
  Conditions("300", "5");
  Calculate();
  ASSERT_TRUE(state_.CalcSuccess) << driver_.BreakReason;
  const double v_in = 10 * r_gas * 600 / (5 * 1e5);  // [m³]
  EXPECT_NEAR(static_cast<double>(driver_.Sums.GasInputVolume[1]), v_in, 1e-5 * v_in);
}

// CH4 + 2 H2O at 700 K and 100 bar under every fluid model: the model moves the
// composition, but the equilibrium constants formed from the fugacities shown are those
// of the ideal gases at 1 bar, taken here from the database's G, and the volume of every
// gas is n Z R T / P with the model's Z at the pressure of the phase.
TEST_F(EqlCalculationDriverTest, TheFugacitiesOfEveryFluidModelGiveTheIdealGasConstants) {
  const double t = 700, p = 100, rt = static_cast<double>(kKernelGasConstant) * t;
  auto g = [&](const char* formula) { return StandardState(formula, "(g)", t).G; };
  const double k_reforming = std::exp(-(g("CO") + 3 * g("H2") - g("CH4") - g("H2O")) / rt);
  const double k_shift = std::exp(-(g("CO2") + g("H2") - g("CO") - g("H2O")) / rt);
  const char* gases[] = {"CH4", "H2O", "CO", "CO2", "H2"};
  RecordSources records;
  records.Kernel = &kernel_;
  records.Driver = &driver_;
  records.Phase = [this](int slot) { return RecordPhase{&Grid(slot), "Gas.1"}; };
  std::vector<double> methane_out;
  for (const TFluidModel model : {fmIdealGas, fmVanDerWaals, fmRedlichKwong, fmGeneralizedRK,
                                  fmRedlichKwongVLE, fmSoaveRK, fmPengRobinson}) {
    SCOPED_TRACE(std::string(FluidModelText(model)));
    FluidModel = model;
    SetPhase(1, {{"CH4 (g)", "1"}, {"H2O (g)", "2"}, {"CO (g)"}, {"CO2 (g)"}, {"H2 (g)"}})
        .SetOutputUnit(auCubicMetre);
    Conditions("700", "100");
    Calculate();
    ASSERT_TRUE(state_.CalcSuccess) << driver_.BreakReason;
    const StringGrid& grid = Grid(1);
    auto f = [&](int row) { return Cell(grid, pcActivity, row); };
    EXPECT_NEAR(f(3) * std::pow(f(5), 3) / (f(1) * f(2)) / k_reforming, 1, 1e-4);
    EXPECT_NEAR(f(4) * f(5) / (f(3) * f(2)) / k_shift, 1, 1e-4);
    methane_out.push_back(static_cast<double>(kernel_.Moles(1)));

    // The partial pressures make the pressure; the fugacities sum to another figure.
    double volume = 0, fugacities = 0;
    for (int r = 1; r <= 5; ++r) {
      TStateFnRec rec;
      StateFunctions(TDynOprt().FindDatasetAnyPhase(gases[r - 1], "(g)", t), model, rec, t, p);
      const double n = static_cast<double>(kernel_.Moles(KernelIndex(1, r)));
      const double v = n * rec.Z * kDefaultGasConstant * t / (p * 1e5);  // [m³]
      EXPECT_NEAR(Cell(grid, pcOut, r), v, 1e-7 * v) << gases[r - 1];
      EXPECT_NEAR(f(r), p * Cell(grid, pcConc, r) * std::exp(rec.GRes / rt), 1e-7 * f(r))
          << gases[r - 1];
      volume += v;
      fugacities += f(r);
    }
    EXPECT_NEAR(static_cast<double>(driver_.Sums.GasPressure[1]), p, 1e-9 * p);
    EXPECT_NEAR(static_cast<double>(driver_.Sums.GasOutputVolume[1]), volume, 1e-7 * volume);
    EXPECT_NEAR(TextToFloat(RecordValue({rkPhase, 1, 16, 0}, records)), p, 1e-6 * p);
    EXPECT_NEAR(TextToFloat(RecordValue({rkPhase, 1, 15, 0}, records)), fugacities,
                1e-6 * fugacities);
    if (model != fmIdealGas) {
      EXPECT_GT(std::fabs(fugacities / p - 1), 1e-3);
    }
  }
  // The model is used: the composition moves with it.
  EXPECT_GT(std::fabs(methane_out[3] / methane_out[0] - 1), 1e-3);

  // At constant volume the gases' G and their fugacity coefficients hold the residual of
  // one pressure, the one found: the constant stays the ideal gases'.
  FluidModel = fmPengRobinson;
  SetPhase(1, {{"CH4 (g)", "1"}, {"H2O (g)", "2"}, {"CO (g)"}, {"CO2 (g)"}, {"H2 (g)"}});
  Conditions("700", "0.01", true);
  Calculate();
  ASSERT_TRUE(state_.CalcSuccess) << driver_.BreakReason;
  auto f = [&](int row) { return Cell(Grid(1), pcActivity, row); };
  EXPECT_NEAR(f(3) * std::pow(f(5), 3) / (f(1) * f(2)) / k_reforming, 1, 1e-4);
}

// At constant volume every fluid model takes its states at the pressure found: the result
// is the equilibrium at constant pressure at that pressure, and the gas, n Z R T / P with
// the model's own Z there, fills the given volume.
TEST_F(EqlCalculationDriverTest, AConstantVolumeOfARealGasIsTheEquilibriumAtThePressureFound) {
  const double t = 700;
  const std::vector<Row> reforming = {
      {"CH4 (g)", "1"}, {"H2O (g)", "2"}, {"CO (g)"}, {"CO2 (g)"}, {"H2 (g)"}};
  const char* gases[] = {"CH4", "H2O", "CO", "CO2", "H2"};
  struct Case {
    TFluidModel model;
    const char* volume;  // [m³]
    double precision;
  };
  const std::vector<Case> cases = {
      {fmIdealGas, "0.0015", 1e-6},        {fmVanDerWaals, "0.0015", 1e-6},
      {fmRedlichKwong, "0.0015", 1e-6},    {fmGeneralizedRK, "0.0015", 1e-6},
      {fmGeneralizedRK, "0.0004", 1e-6},   {fmGeneralizedRK, "0.05", 0.01},
      {fmRedlichKwongVLE, "0.0015", 1e-6}, {fmSoaveRK, "0.0015", 1e-6},
      {fmPengRobinson, "0.0015", 1e-6},    {fmPengRobinson, "0.0004", 0.01},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(FluidModelText(c.model)) + " in " + c.volume + " m³");
    FluidModel = c.model;
    kernel_.Options.Precision = c.precision;
    SetPhase(1, reforming);
    Conditions("700", c.volume, true);
    Calculate();
    ASSERT_TRUE(state_.CalcSuccess) << driver_.BreakReason;
    // Ideal gases need no second solve: their states do not move with the pressure.
    EXPECT_EQ(kernel_.StepsText().starts_with("W:"), c.model != fmIdealGas) << kernel_.StepsText();
    const double p = static_cast<double>(driver_.Sums.GasPressure[1]);
    std::vector<double> x(6), f(6);
    double volume = 0;  // [m³]
    for (int r = 1; r <= 5; ++r) {
      x[r] = Cell(Grid(1), pcConc, r);
      f[r] = Cell(Grid(1), pcActivity, r);
      TStateFnRec rec;
      StateFunctions(TDynOprt().FindDatasetAnyPhase(gases[r - 1], "(g)", t), c.model, rec, t, p);
      volume += Cell(Grid(1), pcOut, r) * rec.Z * kDefaultGasConstant * t / (p * 1e5);
      // f = phi x P, phi of the model at the pressure found.
      const double rt = static_cast<double>(kKernelGasConstant) * t;
      EXPECT_NEAR(f[r], p * x[r] * std::exp(rec.GRes / rt), 1e-6 * f[r]) << gases[r - 1];
    }
    const double v = TextToFloat(c.volume);
    EXPECT_NEAR(volume, v, 2 * c.precision * v);
    EXPECT_NEAR(static_cast<double>(driver_.Sums.GasOutputVolume[1]), v, 2 * c.precision * v);

    // The same system at constant pressure at the pressure found.
    kernel_.Options.Precision = 1e-9;
    Conditions("700", FloatToText(p));
    Calculate();
    ASSERT_TRUE(state_.CalcSuccess) << driver_.BreakReason;
    for (int r = 1; r <= 5; ++r)
      EXPECT_NEAR(x[r], Cell(Grid(1), pcConc, r), 4 * c.precision * std::max(x[r], 1e-3))
          << gases[r - 1];
    kernel_.Options.Precision = 1e-6;
  }
}

// Carbon dioxide near its saturation, where the cubic's vapour root, found to the model's
// own tolerance, moves by some 0.3 % in a jump: no pressure gives states within a Precision
// of 1e-6, and the calculation says so instead of showing a volume that is not the one
// given; at 0.01 it passes.
TEST_F(EqlCalculationDriverTest, AModelWhoseStatesJumpAtThePressureFailsAtAFinePrecision) {
  FluidModel = fmRedlichKwongVLE;
  SetPhase(1, {{"CO2 (g)", "10"}, {"CO (g)"}, {"O2 (g)"}}).SetOutputUnit(auCubicMetre);
  Conditions("290", "0.005", true);
  Calculate();
  EXPECT_FALSE(state_.CalcSuccess);
  EXPECT_TRUE(driver_.BreakReason.starts_with(
      "At constant volume the states of the fluid model jump by more than the Precision at 36.97"))
      << driver_.BreakReason;
  EXPECT_EQ(Logged("E:1570"), Strings{driver_.BreakReason});
  EXPECT_EQ(Grid(1).Cell(pcOut, 1), "");

  kernel_.Options.Precision = 0.01;
  Calculate();
  ASSERT_TRUE(state_.CalcSuccess) << driver_.BreakReason;
  EXPECT_NEAR(static_cast<double>(driver_.Sums.GasOutputVolume[1]), 0.005, 0.01 * 0.005);
}

TEST_F(EqlCalculationDriverTest, AGasSlotWithoutGasGetsNoVolumesAndNoSums) {
  // No nitrogen in the input: the gas slot stays empty beside the liquid water.
  SetPhase(1, {{"N2 (g)"}}).SetOutputUnit(auLitre);
  SetPhase(3, {{"H2O (l)", "1"}});
  Grid(1).SetCell(pcOut, 1, "old");
  Conditions("300", "1");
  Calculate();
  ASSERT_TRUE(state_.CalcSuccess) << driver_.BreakReason;
  EXPECT_EQ(written_, (std::vector<int>{-1, 3}));
  EXPECT_EQ(Grid(1).Cell(pcOut, 1), "0");
  EXPECT_EQ(driver_.Sums.GasPressure[1], 0);
  EXPECT_EQ(driver_.Sums.GasOutputVolume[1], 0);
  EXPECT_NEAR(Cell(Grid(3), pcOut, 1), 1, 1e-9);
}

// 2 H2 + O2 beside liquid water at 25 °C and 1 bar, at both precisions: water's vapour
// pressure (0.0317 bar) is far below 1 bar, so all the water is liquid and no gas phase
// is left (a gas phase below the pressure is no equilibrium).
TEST_F(EqlCalculationDriverTest, StoichiometricHydrogenAndOxygenLeaveNoGasBesideLiquidWater) {
  for (double precision : {0.01, 1e-6}) {
    SCOPED_TRACE(precision);
    kernel_.Options.Precision = precision;
    SetPhase(1, {{"H2 (g)", "2"}, {"O2 (g)", "1"}, {"H2O (g)"}});
    SetPhase(3, {{"H2O (l)"}});
    Conditions("298.15", "1");
    Calculate();
    ASSERT_TRUE(state_.CalcSuccess) << driver_.BreakReason;
    EXPECT_NEAR(Cell(Grid(3), pcOut, 1), 2, 1e-9);
    for (int r = 1; r <= 3; ++r) EXPECT_LT(Cell(Grid(1), pcOut, r), 1e-12) << r;
    EXPECT_EQ(driver_.Sums.GasPressure[1], 0);
  }
}

// ---- input ----

TEST_F(EqlCalculationDriverTest, AMissingSubstanceGivesItsMessageAndNoSuccess) {
  for (bool ok : {true, false}) {
    SCOPED_TRACE(ok ? "OK" : "Cancel");
    answer_ok_ = ok;
    SetPhase(1, {{"H2 (g)", "1"}, {"Xyz (g)", "1"}, {"O2 (g)", "1"}});
    SetPhase(6, {{"Qq (s)", "1"}});
    Grid(1).SetCell(pcOut, 1, "old");
    Conditions("1000", "1");
    Calculate();
    EXPECT_FALSE(state_.CalcSuccess);
    const std::string gas_text =
        "The data of \"Xyz (g)\"  in Gas.1, Row:2 do not exist in the database !";
    const std::string solid_text =
        "The data of \"Qq (s)\"  in Sol.1, Row:1 do not exist in the database !";
    if (ok) {
      // The later rows and slots are still checked; no solve follows.
      EXPECT_EQ(Logged("E:2030"), (Strings{gas_text, solid_text}));
      EXPECT_EQ(boxes_, (Strings{"Equilibrium|" + gas_text, "Equilibrium|" + solid_text}));
      EXPECT_EQ(Logged("E:1551"), Strings{"no calculation because errors"});
      EXPECT_EQ(Logged("E:1570"), Strings{"no calculation because errors"});
      EXPECT_EQ(kernel_.SubstanceCount(), 2);
    } else {
      EXPECT_EQ(Logged("E:2030"), Strings{gas_text});
      EXPECT_TRUE(Logged("E:1551").empty());
      EXPECT_EQ(Logged("E:1570"), Strings{"Breaking calculation! "});
    }
    EXPECT_TRUE(Logged("I:1593").empty());
    // Refused input: no result of an earlier input stays beside it.
    EXPECT_EQ(Grid(1).Cell(pcOut, 1), "");
    EXPECT_EQ(written_, (std::vector<int>{-1, -6}));
    EXPECT_EQ(driver_.StatusPanel3, "");
    EXPECT_EQ(driver_.BtnCalcCaption, "Calculation");
    EXPECT_TRUE(compounds_changed_);
  }
}

// A calculation that cannot run empties the results and sums of the one before and says
// why; the results written earlier would otherwise pass for those of the new input.
TEST_F(EqlCalculationDriverTest, ACalculationThatCannotRunLeavesNoEarlierResults) {
  struct Case {
    const char* what;
    bool adiabatic;
    std::vector<Row> rows;
    const char* logged;  // "E:number|text"
  };
  const std::vector<Case> cases = {
      {"refused amount", false, {{"H2 (g)", "abc"}, {"O2 (g)", "1"}, {"H2O (g)"}},
       "E:1134|H2 (g): Irregular input"},
      {"no amount", false, {{"H2 (g)"}, {"O2 (g)"}, {"H2O (g)"}},
       "E:1570|no substance with an amount in any phase"},
      {"no amount, adiabatic", true, {{"H2 (g)"}, {"O2 (g)"}, {"H2O (g)"}},
       "E:1364|no substance with an amount in any phase"},
      {"no substance", false, {{"-"}}, "E:1570|no substance with an amount in any phase"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    driver_.Adiabatic = false;
    SetPhase(1, kHydrogenOxygen);
    Conditions("3000", "1");
    Calculate();
    ASSERT_TRUE(state_.CalcSuccess) << driver_.BreakReason;
    ASSERT_NE(Grid(1).Cell(pcOut, 3), "");

    PhaseGrid& phase = SetPhase(1, c.rows);
    for (int r = 1; r < phase.Grid.RowCount(); ++r)
      for (const int col : {pcOut, pcConc, pcActivity}) phase.Grid.SetCell(col, r, "0.5");
    driver_.Adiabatic = c.adiabatic;
    Calculate();
    EXPECT_FALSE(state_.CalcSuccess);
    const std::string logged = c.logged;
    const std::string id = logged.substr(0, logged.find('|'));
    EXPECT_EQ(Logged(id), Strings{logged.substr(logged.find('|') + 1)});
    for (int r = 1; r < phase.Grid.RowCount(); ++r)
      for (const int col : {pcOut, pcConc, pcActivity}) EXPECT_EQ(phase.Grid.Cell(col, r), "") << r;
    EXPECT_EQ(written_, std::vector<int>{-1});
    EXPECT_EQ(driver_.Sums.OutputAmount[1], 0);
    EXPECT_EQ(driver_.Sums.GasPressure[1], 0);
    for (const long double total : driver_.Sums.ElementResultTotal) EXPECT_EQ(total, 0);
  }
}

TEST_F(EqlCalculationDriverTest, BadConditionsEndBeforeTheKernel) {
  struct Case {
    const char* t;
    bool celsius;
    const char* pv;
    int number;
    std::string box;
  };
  const std::vector<Case> cases = {
      {"abc", false, "1", 1462, "Equilibrium |Irregular temperature"},
      {"-300", true, "1", 1472, "Equilibrium |Irregular temperature"},
      {"0", false, "1", 1472, "Equilibrium |Irregular temperature"},
      {"300", false, "0", 1481, "Equilibrium|Irregular pressure"},
      {"300", false, "x", 1481, "Equilibrium|Irregular pressure"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.t) + " / " + c.pv);
    SetPhase(1, kHydrogenOxygen);
    bar_.Celsius = c.celsius;
    Conditions(c.t, c.pv);
    Calculate();
    EXPECT_FALSE(state_.CalcSuccess);
    EXPECT_EQ(boxes_, Strings{c.box});
    EXPECT_EQ(Logged("E:" + std::to_string(c.number)), Strings{c.box.substr(c.box.find('|') + 1)});
    EXPECT_EQ(Logged("E:1570"), Strings{"Breaking calculation! "});
    EXPECT_EQ(kernel_.SubstanceCount(), 0);
    EXPECT_EQ(driver_.BtnCalcCaption, "Calculation");
  }
  // 25 °C is 298.15 K.
  bar_.Celsius = true;
  Conditions("25", "2");
  EXPECT_EQ(driver_.CheckConditions(), 1);
  EXPECT_DOUBLE_EQ(state_.SystemT, 298.15);
  EXPECT_DOUBLE_EQ(state_.SystemP, 2);
}

TEST_F(EqlCalculationDriverTest, RowsOfDifferentKinds) {
  // An empty phase is skipped; one liquid without a coefficient is pure.
  SetPhase(1, {{"H2 (g)", "5 Nm3"}, {"O2 (g)", "1"}, {"H2O (g)"}});
  SetPhase(3, {{"-", "5"}});
  SetPhase(4, {{"H2O (l)", "1", "", "0"}});
  SetPhase(6, {{"C (s)", "", "(1)"}, {"CaO (s)", "", "2"}});
  Conditions("350", "1");
  ASSERT_TRUE(driver_.StartCalculation());
  EXPECT_EQ(driver_.SlotRowCount[3], 0);
  EXPECT_EQ(Logged("I:2134"), Strings{"H2O (l) regarded as pure substance"});
  EXPECT_TRUE(kernel_.Forced(4));
  EXPECT_TRUE(kernel_.Forced(5));  // "(1)"
  EXPECT_FALSE(kernel_.Forced(6));
  EXPECT_DOUBLE_EQ(static_cast<double>(kernel_.ActivityCoefficient(6)), 2);
  // 5 Nm³ at 273.15 K and 1.01325 bar.
  EXPECT_NEAR(static_cast<double>(kernel_.InputMoles(1)),
              5 * 101325 / (kDefaultGasConstant * 273.15), 1e-6);
  // An inlet temperature of 0 K is refused; the row's enthalpy is the one at 350 K.
  EXPECT_EQ(Logged("E:2116"), Strings{"Irregular temperature : 0"});
  EXPECT_NEAR(static_cast<double>(driver_.Sums.InputEnthalpy[4]),
              StandardState("H2O", "(l)", 350).H, 1e-6);
  EXPECT_NEAR(static_cast<double>(driver_.Sums.TotalInputEnthalpy),
              static_cast<double>(kernel_.H(1)) * static_cast<double>(kernel_.InputMoles(1)) +
                  StandardState("O2", "(g)", 350).H + StandardState("H2O", "(l)", 350).H,
              1e-6);
  driver_.FinishCalculation();

  // With "Adiabatic" the rows with an amount and no inlet temperature get the system's.
  driver_.Adiabatic = true;
  ASSERT_TRUE(driver_.StartCalculation());
  EXPECT_EQ(Grid(1).Cell(pcTin, 1), "350");
  EXPECT_EQ(Grid(1).Cell(pcTin, 3), "");  // no amount
  EXPECT_EQ(Grid(4).Cell(pcTin, 1), "0");
  driver_.FinishCalculation();
}

TEST_F(EqlCalculationDriverTest, InputErrorsEndTheReading) {
  relations_.AddRelation(6, "-2", "0", "");  // (1 - x) A + B: negative
  struct Case {
    const char* what;
    int slot;
    Row row;
    int number;
    std::string text;
  };
  const std::vector<Case> cases = {
      {"negative amount", 1, {"H2 (g)", "-1"}, 1134, "H2 (g): Irregular input"},
      {"volume of a liquid", 3, {"H2O (l)", "1 l"}, 1134, "H2O (l): Irregular input"},
      {"negative coefficient",
       1,
       {"H2 (g)", "1", "-2"},
       1121,
       "H2 (g)Irregular fugacity coefficient"},
      {"negative relation",
       3,
       {"H2O (l)", "1", "[1]"},
       1121,
       "H2O (l)Irregular activity coefficient"},
      {"blank name",
       1,
       {" ", "1"},
       1982,
       "Blank cell in first column 2 in the phase \"Gas.1\" irregular (EM)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    grids_ = {};
    SetPhase(1, {{"O2 (g)", "1"}});
    if (c.slot == 1)
      Grid(1).SetRowCount(3);
    else
      SetPhase(c.slot, {c.row});
    PhaseGrid& phase = *grids_[static_cast<size_t>(c.slot)];
    const int row = phase.Grid.RowCount() - 1;
    phase.Grid.SetCell(pcSubstance, row, c.row.name);
    phase.Grid.SetCell(pcIn, row, c.row.amount);
    phase.Grid.SetCell(pcCoefficient, row, c.row.coefficient);
    phase.Grid.SetCell(pcConc, row, "0.2");
    Conditions("350", "1");
    Calculate();
    EXPECT_FALSE(state_.CalcSuccess);
    EXPECT_EQ(Logged("E:" + std::to_string(c.number)), Strings{c.text});
    EXPECT_TRUE(Logged("I:1593").empty());
  }
}

TEST_F(EqlCalculationDriverTest, RelationsGiveTheCoefficient) {
  relations_.AddRelation(6, "1", "0.5", "linear");  // (1 - x) A + B
  SetPhase(1, {{"H2 (g)", "1", "[1]"}, {"O2 (g)", "1", "[2]"}});
  Grid(1).SetCell(pcConc, 1, "0.2");  // x of the last calculation
  Conditions("1000", "1");
  ASSERT_TRUE(driver_.StartCalculation());
  EXPECT_DOUBLE_EQ(static_cast<double>(kernel_.ActivityCoefficient(1)), 1.3);
  EXPECT_DOUBLE_EQ(static_cast<double>(kernel_.ActivityCoefficient(2)), 1);  // no relation 2
  EXPECT_EQ(Logged("E:2610").size(), 1u);
  driver_.FinishCalculation();

  // A relation needs mole fractions in column 3.
  grids_[1]->SetConcUnit(cuMassFraction);
  Calculate();
  EXPECT_FALSE(state_.CalcSuccess);
  EXPECT_EQ(Logged("E:1309"), Strings{"H2 (g):Gas.1, output concentration must be in mol ratio, "
                                      "when activity/fugacity coeff is given by a relation"});
}

TEST_F(EqlCalculationDriverTest, GibbsEnergyCarriesThePressureOnce) {
  // A user gas constant in the database; the kernel keeps its own.
  Database().DatabaseGasConstant = 8.3148;
  SetPhase(1, {{"H2 (g)", "1"}});
  SetPhase(3, {{"O2 (g)", "1"}, {"H2O (l)", "1"}});
  Conditions("350", "10");
  ASSERT_TRUE(driver_.StartCalculation());
  const double t = 350;
  const long double rt_ln_p = kKernelGasConstant * t * std::log(10.0L);
  TStateFnRec water;
  StateFunctions(TDynOprt().FindDatasetAnyPhase("H2O", "(l)", t), fmIdealGas, water, t, 10);
  EXPECT_NEAR(static_cast<double>(kernel_.G(1)),
              static_cast<double>(StandardState("H2", "(g)", t).G + rt_ln_p), 1e-6);
  EXPECT_NEAR(static_cast<double>(kernel_.G(2)), StandardState("O2", "(g)", t).G, 1e-6);
  EXPECT_NEAR(static_cast<double>(kernel_.G(3)), water.G, 1e-6);
  driver_.FinishCalculation();
}

// ---- adiabatic ----

TEST_F(EqlCalculationDriverTest, TheAdiabaticSearchMeetsTheInputEnthalpy) {
  driver_.Adiabatic = true;
  struct Case {
    const char* start;  // [K]
    bool too_hot;
  };
  for (const Case& c : {Case{"2000", false}, Case{"4000", true}}) {
    SCOPED_TRACE(c.start);
    Strings temperatures;
    driver_.OnViewChanged = [&] {
      if (temperatures.empty() || temperatures.back() != bar_.TemperatureText)
        temperatures.push_back(bar_.TemperatureText);
    };
    // Hydrogen burnt in air from 298.15 K.
    SetPhase(1, {{"H2 (g)", "2", "", "298.15"},
                 {"O2 (g)", "1", "", "298.15"},
                 {"N2 (g)", "4", "", "298.15"},
                 {"H2O (g)"},
                 {"OH (g)"},
                 {"H (g)"},
                 {"O (g)"}});
    Conditions(c.start, "1");
    Calculate();
    ASSERT_TRUE(state_.CalcSuccess) << driver_.BreakReason;
    EXPECT_EQ(Logged("I:1593").size(), 1u);
    ASSERT_EQ(Logged("I:1419").size(), 1u);
    EXPECT_EQ(Logged("I:1419")[0],
              FloatToText8(driver_.TLow) + "< T <" + FloatToText8(driver_.THigh));
    const double t = state_.SystemT;
    EXPECT_LE(driver_.TLow, t);
    EXPECT_GE(driver_.THigh, t);
    // The 1 K bracket of the search, narrowed to Precision relative (0.01 K at most).
    constexpr double kBracket = 0.01;  // [K]
    EXPECT_LE(driver_.THigh - driver_.TLow, std::min(kBracket, 1e-6 * t));
    EXPECT_EQ(bar_.TemperatureText, FloatToText8(t));
    EXPECT_GT(t, 2000);
    EXPECT_LT(t, 3000);
    // Too hot at the start: 10 % lower per step until a lower bound exists.
    ASSERT_GE(temperatures.size(), 3u);
    if (c.too_hot) {
      EXPECT_EQ(temperatures[1], "3600");
      EXPECT_EQ(temperatures[2], "3240");
    } else {
      EXPECT_EQ(temperatures[1], "2200");
    }

    // Input enthalpy at 298.15 K equals the enthalpy of the products at T, within the
    // 1 K of the bracket times the heat capacity of the reacting products, which with
    // the shift of the dissociation stays below three times the frozen one.
    long double h_in = 0, h_out = 0, cp = 0;
    for (const auto& [formula, n] :
         std::vector<std::pair<std::string, double>>{{"H2", 2}, {"O2", 1}, {"N2", 4}})
      h_in += n * StandardState(formula, "(g)", 298.15).H;
    for (int r = 1; r <= 7; ++r) {
      std::string formula, phase;
      SplitFormulaPhase(Grid(1).Cell(pcSubstance, r), formula, phase);
      const TStateFnRec out = StandardState(formula, phase, t);
      h_out += Cell(Grid(1), pcOut, r) * out.H;
      cp += Cell(Grid(1), pcOut, r) * out.Cp;
    }
    EXPECT_NEAR(static_cast<double>(h_out), static_cast<double>(h_in),
                3 * static_cast<double>(cp) * kBracket)
        << "Cp " << static_cast<double>(cp) << " J/K, bracket " << driver_.THigh - driver_.TLow;
    EXPECT_NEAR(static_cast<double>(driver_.Sums.TotalInputEnthalpy), static_cast<double>(h_in),
                1e-6);
  }
}

// Methane burnt in air from 25 °C: every trial temperature on the way (the low ones with
// almost no dissociation included) is solved, and wherever the search starts it ends at
// the flame temperature that an independent minimisation on the same data gives,
// 2223.66 K (published for the stoichiometric mixture at 1 bar: about 2225 K). The
// coarse default Precision still narrows to 0.01 K.
TEST_F(EqlCalculationDriverTest, TheAdiabaticSearchOfMethaneInAirEndsWhereverItStarts) {
  driver_.Adiabatic = true;
  SetPhase(1, {{"CH4 (g)", "1", "", "298.15"},
               {"O2 (g)", "2", "", "298.15"},
               {"N2 (g)", "7.52", "", "298.15"},
               {"CO2 (g)"},
               {"H2O (g)"},
               {"CO (g)"},
               {"H2 (g)"},
               {"OH (g)"},
               {"H (g)"},
               {"O (g)"},
               {"NO (g)"}});
  for (const double precision : {1e-6, 0.01}) {
    kernel_.Options.Precision = precision;
    std::vector<std::string> found;  // the temperature shown, from each start
    for (const char* start : {"298.15", "1773.15", "2223.6771", "2773.15"}) {
      SCOPED_TRACE(std::string(start) + " K, Precision " + FloatToText(precision));
      Conditions(start, "1");
      Calculate();
      ASSERT_TRUE(state_.CalcSuccess) << driver_.BreakReason;
      EXPECT_TRUE(Logged("E:916").empty());
      EXPECT_NEAR(state_.SystemT, 2223.66, 0.05);
      EXPECT_LE(driver_.THigh - driver_.TLow, 0.01);
      found.push_back(bar_.TemperatureText);
    }
    // Not an end of the bracket, which depends on the start, but the temperature between
    // them where the balance meets the input's enthalpy.
    EXPECT_EQ(found, std::vector<std::string>(found.size(), found.front()));
  }
}

// ---- one calculation at a time ----

TEST_F(EqlCalculationDriverTest, ACalculationRequestMidRunOnlyCancels) {
  SetPhase(1, kHydrogenOxygen);
  Grid(1).SetCell(pcOut, 1, "old");
  Conditions("3000", "1");
  int pumps = 0;
  kernel_.Pump = [&] {
    if (++pumps == 2) driver_.BtnCalculationClick();  // "Cancel" pressed while it iterates
    return driver_.CancelRequested;
  };
  Calculate();
  EXPECT_FALSE(state_.CalcSuccess);
  EXPECT_EQ(Logged("I:1513").size(), 1u);  // prepared once only
  EXPECT_EQ(Logged("E:1570"), Strings{driver_.BreakReason});
  EXPECT_EQ(Grid(1).Cell(pcOut, 1), "old");
  EXPECT_EQ(driver_.BtnCalcCaption, "Calculation");
  EXPECT_FALSE(driver_.Calculating());

  kernel_.Pump = nullptr;
  Calculate();
  EXPECT_TRUE(state_.CalcSuccess);
}

TEST_F(EqlCalculationDriverTest, ACancelledSearchStepIsNoSuccess) {
  driver_.Adiabatic = true;
  SetPhase(1, {{"H2 (g)", "2", "", "298.15"}, {"O2 (g)", "1", "", "298.15"}, {"H2O (g)"}});
  Grid(1).SetCell(pcOut, 1, "old");
  Conditions("2000", "1");
  // Cancelled during the solve of the search's second temperature.
  kernel_.Pump = [&] {
    if (bar_.TemperatureText != "2000") driver_.CancelCalculation();
    return driver_.CancelRequested;
  };
  Calculate();
  EXPECT_FALSE(state_.CalcSuccess);
  EXPECT_EQ(Logged("E:1416").size(), 1u);
  EXPECT_TRUE(Logged("I:1593").empty());
  EXPECT_TRUE(Logged("I:1419").empty());
  EXPECT_EQ(Grid(1).Cell(pcOut, 1), "old");
  EXPECT_EQ(driver_.StatusPanel3, "");
  EXPECT_EQ(driver_.BtnCalcCaption, "Calculation");
  // The user's temperature comes back in place of the last trial temperature.
  EXPECT_EQ(bar_.TemperatureText, "2000");
  kernel_.Pump = nullptr;
}

TEST_F(EqlCalculationDriverTest, EveryCalculationOfASeriesStartsItsSumsAnew) {
  SetPhase(1, kHydrogenOxygen);
  Conditions("3000", "1");
  Calculate();
  ASSERT_TRUE(state_.CalcSuccess) << driver_.BreakReason;
  EXPECT_NEAR(static_cast<double>(driver_.Sums.GasPressure[1]), 1, 1e-3);
  // The next step of a variation has no gas left: no pressure of the step before.
  grids_[1].reset();
  SetPhase(3, {{"H2O (l)", "1"}});
  Conditions("300", "1");
  driver_.CalculateStep();
  ASSERT_TRUE(state_.CalcSuccess) << driver_.BreakReason;
  EXPECT_EQ(driver_.Sums.GasPressure[1], 0);
  EXPECT_EQ(driver_.Sums.ElementInPhase[static_cast<size_t>(
                kernel_.ElementColumn(Periodica().ElementIndex("H")))][1],
            0);
}

}  // namespace
}  // namespace kelmor
