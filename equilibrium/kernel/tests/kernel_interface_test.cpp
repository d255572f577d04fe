// The calling interface: how substances are taken or refused, and the set-up checks of
// Calculate before any iteration.
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cmath>

#include "common/data/message_log.h"
#include "equilibrium/kernel/eql_kernel.h"

namespace kelmor {
namespace {

constexpr long double kR = 8.3143L;

class KernelInterface : public ::testing::Test {
 protected:
  void SetUp() override {
    AplMsg().Clear();
    AplMsg().Filter = mlDetail;
    Reset();
  }
  void Reset(std::initializer_list<const char*> selected = {}) {
    std::array<unsigned char, kMaxElementCount> flags{};
    for (const char* symbol : selected) flags[Periodica().ElementIndex(symbol)] = 1;
    kernel.ResetSystem(flags);
    kernel.SetConditions(cmConstantPressure, 1000, 1, 0);
  }
  int Add(int slot, const char* name, const char* mol_def, long double g, long double n0,
          long double gamma = 1, int status = 1, long double fraction = 1) {
    const char* tag = slot <= 2 ? "(g)" : slot <= 5 ? "(l)" : "(s)";
    return kernel.AddSubstance(slot, name, tag, mol_def, g, 0, n0, gamma, status, fraction);
  }
  // Whether the message is in the log once the kernel's notes were written to it.
  bool Logged(int number, const std::string& text) {
    AplMsg().AddNotes(kernel.TakeNotes());
    for (const auto& entry : AplMsg().Entries())
      if (entry.Id.ends_with(":" + std::to_string(number)) && entry.Event == text) return true;
    return false;
  }
  bool LoggedNumber(int number) {
    AplMsg().AddNotes(kernel.TakeNotes());
    for (const auto& entry : AplMsg().Entries())
      if (entry.Id.ends_with(":" + std::to_string(number))) return true;
    return false;
  }

  TEqlKernel kernel;
};

TEST_F(KernelInterface, AddSubstanceStoresTheInputByItsRules) {
  struct Row {
    long double gamma;
    int status;
    long double fraction;
    long double stored_gamma;
    int stored_status;
    long double stored_fraction;
    long double stored_g;
  };
  const Row rows[] = {
      {1, 1, 1, 1, 1, 1, -5000}, {2, 1, 1.5L, 2, 1, 1, -5000}, {1, 1, -0.2L, 1, 1, 0, -5000},
      {0, 1, 1, 1, 0, 1, 0},     {-3, 1, 0.5L, 1, 0, 0.5L, 0}, {1, 0, 1, 1, 0, 1, 0},
  };
  int index = 0;
  for (const Row& row : rows) {
    index = Add(1, "O2", "O2", -5000, 2, row.gamma, row.status, row.fraction);
    EXPECT_EQ(kernel.ActivityCoefficient(index), row.stored_gamma) << index;
    EXPECT_EQ(kernel.SubstanceStatus(index), row.stored_status) << index;
    EXPECT_EQ(kernel.ReactingFraction(index), row.stored_fraction) << index;
    EXPECT_EQ(kernel.ReactingMoles(index), 2 * row.stored_fraction) << index;
    EXPECT_EQ(kernel.G(index), row.stored_g) << index;
  }
  EXPECT_EQ(kernel.SubstanceCount(), 6);
  EXPECT_TRUE(kernel.FractionBelowOne());
  EXPECT_EQ(kernel.SubstanceLabel(1), "O2 (g)");
  EXPECT_EQ(kernel.SubstanceLabel(0), "Substance (ph):");
  EXPECT_EQ(kernel.SubstanceName(0), "Substances:");
  EXPECT_EQ(kernel.MolDef(0), "MolDef:");

  // Forcing needs an active substance.
  kernel.ForceSubstance(4);
  EXPECT_FALSE(kernel.Forced(4));
  const int solid = Add(6, "C", "C1", -10000, 1, 0.5L);
  kernel.ForceSubstance(solid);
  EXPECT_TRUE(kernel.Forced(solid));
  EXPECT_EQ(kernel.ActivityCoefficient(solid), 1);
}

// The kernel keeps what it parsed for the system before; a substance whose mol
// definition changed in place must still get its own composition.
TEST_F(KernelInterface, CompositionFollowsTheMolDefinitionFromSystemToSystem) {
  struct Row {
    const char* first;  // mol definition of substance 1
    long double h, o;
  };
  const Row rows[] = {{"H2O1", 2, 1}, {"H2O2", 2, 2}, {"H2O2", 2, 2}, {"O3", 0, 3}, {"H2O1", 2, 1}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.first);
    Reset();
    Add(1, "X", row.first, -200000, 0);
    Add(1, "H2", "H2", 0, 2);
    Add(1, "O2", "O2", 0, 1);
    ASSERT_TRUE(kernel.Calculate().Succeeded());
    EXPECT_EQ(kernel.ElementMatrix(1, kernel.ElementColumn(Periodica().ElementIndex("H"))), row.h);
    EXPECT_EQ(kernel.ElementMatrix(1, kernel.ElementColumn(Periodica().ElementIndex("O"))), row.o);
    EXPECT_EQ(kernel.ElementMatrix(2, kernel.ElementColumn(Periodica().ElementIndex("H"))), 2);
  }
}

// What the kernel read from the element table stays only while the table is unchanged:
// an element defined or renamed after a calculation counts in the next system.
TEST(KernelElementTable, AChangedTableIsReadAgain) {
  ElementTable table;
  TEqlKernel kernel(table);
  auto selects = [&](const char* symbol) {
    kernel.ResetSystem({});
    kernel.SetConditions(cmConstantPressure, 1000, 1, 0);
    kernel.AddSubstance(1, "XyO", "(g)", "Xy1O1", -100000, 0, 1, 1, 1, 1);
    kernel.AddSubstance(1, "O2", "(g)", "O2", 0, 0, 0, 1, 1, 1);
    kernel.Calculate();
    const int k = table.ElementIndex(symbol);
    return k >= 0 && kernel.ElementSelected(k);
  };
  EXPECT_FALSE(selects("Xy"));
  ASSERT_GE(table.DefineElement("Xy", "Xylium", 120, 300, ""), 0);
  EXPECT_TRUE(selects("Xy"));
  const int xy = table.ElementIndex("Xy");
  ASSERT_EQ(table.DefineElement("Zq", "Zquium", xy, 300, "Xy"), xy);
  EXPECT_FALSE(selects("Zq"));
}

TEST_F(KernelInterface, OneElectronSubstanceOnly) {
  EXPECT_EQ(Add(1, "e-", "E1", 0, 0), 1);
  EXPECT_TRUE(kernel.ElectronSeen());
  EXPECT_EQ(kernel.ElectronSign(), -1);
  EXPECT_EQ(kernel.SubstanceStatus(1), 0);
  EXPECT_EQ(Add(1, "e+", "E-1", 0, 0), 0);
  EXPECT_TRUE(Logged(373,
                     "Electron as component of system only in a phase permitted e+ can not "
                     "be considered !"));
  EXPECT_EQ(kernel.Result().Reason, "Break because error EK.373");
  EXPECT_EQ(kernel.SubstanceCount(), 2);
}

TEST_F(KernelInterface, RefusesASubstanceBeyondTheTables) {
  for (int i = 1; i <= kMaxSubstances; ++i) ASSERT_EQ(Add(1 + (i - 1) / 256, "O2", "O2", 0, 1), i);
  EXPECT_EQ(Add(8, "O3", "O3", 0, 1), 0);
  EXPECT_TRUE(LoggedNumber(371));
  EXPECT_EQ(kernel.Result().Reason, "Break because error EK.371");
  EXPECT_EQ(kernel.SubstanceCount(), kMaxSubstances);
  EXPECT_EQ(kernel.PhaseCount(8), 256);
  // A reset makes room again.
  Reset();
  EXPECT_EQ(Add(1, "O2", "O2", 0, 1), 1);
}

TEST_F(KernelInterface, RefusesSlotsOutOfOrderOrRange) {
  EXPECT_EQ(Add(3, "H2O", "H2O1", 0, 1), 1);
  EXPECT_EQ(Add(1, "O2", "O2", 0, 1), 0);
  EXPECT_EQ(kernel.Result().Reason, "Break because error EK.372");
  EXPECT_EQ(kernel.AddSubstance(9, "X", "(s)", "C1", 0, 0, 1, 1, 1, 1), 0);
  EXPECT_EQ(kernel.AddSubstance(0, "X", "(g)", "C1", 0, 0, 1, 1, 1, 1), 0);
  EXPECT_EQ(kernel.SubstanceCount(), 1);
  EXPECT_EQ(Add(3, "H2O2", "H2O2", 0, 1), 2);
  EXPECT_EQ(Add(6, "C", "C1", 0, 1), 3);
}

TEST_F(KernelInterface, CancelBeforeTheStart) {
  Add(1, "O2", "O2", 0, 1);
  kernel.Cancel = true;
  const TEqlResult& result = kernel.Calculate();
  EXPECT_EQ(result.Status, TEqlStatus::NotStarted);
  EXPECT_EQ(result.Code(), 0);
  EXPECT_EQ(result.Reason, "Break by user !");
  EXPECT_EQ(kernel.Result().Reason, "Break by user !");
  // A reset clears the request.
  Reset();
  EXPECT_FALSE(kernel.Cancel);
}

// The pump runs after every step of a stage; a cancel there ends the estimation or the
// exact stage with their own texts.
TEST_F(KernelInterface, CancelThroughThePump) {
  struct Row {
    int call;
    TEqlStatus status;
    const char* reason;
  };
  for (const Row& row : {Row{1, TEqlStatus::EstimationFailed, "Break by user (ilk)"},
                         Row{2, TEqlStatus::ExactStageFailed, "Break by user !"}}) {
    Reset();
    Add(1, "O2", "O2", -200000, 1);
    Add(1, "O", "O1", -50000, 0);
    Add(1, "CO", "C1O1", -300000, 1);
    Add(1, "CO2", "C1O2", -500000, 0);
    int calls = 0;
    kernel.Pump = [&] { return ++calls == row.call; };
    const TEqlResult& result = kernel.Calculate();
    EXPECT_EQ(result.Status, row.status) << row.call;
    EXPECT_EQ(result.Reason, row.reason);
    EXPECT_EQ(result.PumpCalls, row.call);
    EXPECT_EQ(kernel.Result().Reason, row.reason);
    EXPECT_EQ(calls, row.call);
    EXPECT_TRUE(kernel.Cancel);
  }
}

TEST_F(KernelInterface, ElementsWithoutInputOrWithoutCarrier) {
  // N is selected but nothing brings it: its carrier NO is switched off, the rest goes on.
  Reset({"N", "O"});
  Add(1, "O2", "O2", -200000, 1);
  Add(1, "O", "O1", -30000, 0);
  Add(1, "NO", "N1O1", -150000, 0);
  EXPECT_EQ(kernel.Calculate().Code(), 1) << kernel.Result().Reason;
  EXPECT_TRUE(Logged(1196, "No values for :N "));
  EXPECT_TRUE(Logged(1223, "Formation of substances containing { N } are not possible !"));
  EXPECT_EQ(kernel.SubstanceStatus(3), 0);
  EXPECT_EQ(kernel.Moles(3), 0);
  EXPECT_NEAR(static_cast<double>(kernel.Moles(1) * 2 + kernel.Moles(2)), 2, 1e-9);

  // N2 brings nitrogen but may not react (coefficient 0): no active carrier.
  AplMsg().Clear();
  Reset();
  Add(1, "O2", "O2", -200000, 1);
  Add(1, "N2", "N2", -150000, 1, 0);
  const TEqlResult& result = kernel.Calculate();
  EXPECT_EQ(result.Code(), 0);
  EXPECT_EQ(result.Message, emFormationDisabled);
  EXPECT_EQ(result.Reason, "Error: Formation of substances containing N are disabled in system !");
  EXPECT_TRUE(Logged(1220, "Error: Formation of substances containing N are disabled in system !"));
}

TEST_F(KernelInterface, GibbsEnergyOutOfRange) {
  Add(1, "O2", "O2", -5001 * kR * 1000, 1);
  Add(1, "O", "O1", 0, 0);
  const TEqlResult& result = kernel.Calculate();
  EXPECT_EQ(result.Code(), -1);
  EXPECT_EQ(result.Message, emNone);
  EXPECT_EQ(result.Reason, "Free energy -G(O2 (g))=-41579814.3,  is unusual heigh ");
  AplMsg().AddNotes(kernel.TakeNotes());
  EXPECT_EQ(AplMsg().Entries().size(), 1u);  // the detail of the automatic selection only
}

TEST_F(KernelInterface, NoValidInput) {
  Add(1, "O2", "O2", -200000, 0);
  Add(1, "O", "O1", -30000, 1e-30L);
  EXPECT_EQ(kernel.Calculate().Code(), 0);
  EXPECT_TRUE(Logged(1004, "No (valid) Input Values"));

  // Nothing reacts: every amount is its input.
  Reset();
  Add(1, "O2", "O2", -200000, 2, 1, 1, 0);
  Add(1, "O", "O1", -30000, 0.5L, 1, 1, 0);
  EXPECT_EQ(kernel.Calculate().Code(), 1);
  EXPECT_EQ(kernel.Moles(1), 2);
  EXPECT_EQ(kernel.Moles(2), 0.5L);
  EXPECT_EQ(kernel.MoleFraction(1), 0.8L);

  // Conditions without a temperature or a volume.
  for (auto [mode, t, v] : {std::tuple{0, 0.0, 0.0}, std::tuple{1, 1000.0, 0.0}}) {
    Reset();
    kernel.SetConditions(mode, t, 1, v);
    Add(1, "O2", "O2", -200000, 1);
    EXPECT_EQ(kernel.Calculate().Code(), 0);
  }
}

TEST_F(KernelInterface, AutomaticSelectionOfElements) {
  Reset({"Cl", "Na"});
  Add(1, "Cl-", "Cl1E1", -100000, 1);
  Add(1, "Na+", "Na1E-1", -100000, 1);
  Add(1, "NaCl", "Na1Cl1", -300000, 0);
  kernel.Calculate();
  EXPECT_TRUE(Logged(1033, "E is selected, because Cl- (g)"));
  EXPECT_TRUE(kernel.ElementsAutoSelected);
  EXPECT_TRUE(kernel.ElementSelected(0));
  EXPECT_EQ(kernel.ElementColumn(0), 0);  // the electron is never a column
  EXPECT_EQ(kernel.ElementCount(), 2);

  AplMsg().Clear();
  Reset({"Na"});
  Add(1, "Na+", "Na1E-1", -100000, 1);
  Add(1, "Na", "Na1", -50000, 0);
  kernel.Calculate();
  EXPECT_FALSE(kernel.ElementSelected(0));
  EXPECT_FALSE(kernel.ElementsAutoSelected);
  EXPECT_FALSE(LoggedNumber(1033));
}

// A caller that never takes the notes gets those of one calculation each time: of its
// own and of its input, none of an earlier one.
TEST_F(KernelInterface, NotesBelongToOneCalculation) {
  auto count = [&](int number) {
    int n = 0;
    for (const MessageNote& note : kernel.Result().Notes) n += note.Number == number;
    return n;
  };
  for (int k = 0; k < 3; ++k) {
    Reset();
    Add(1, "O2", "O2", -200000, 1);
    Add(1, "O", "O1", -50000, 0);
    ASSERT_TRUE(kernel.Calculate().Succeeded());
    EXPECT_EQ(count(emElementSelected), 1) << k;
    EXPECT_EQ(count(emEstimation), 1) << k;
  }
  const size_t one_calculation = kernel.Result().Notes.size();
  // Without a reset, too; a substance refused before the calculation keeps its note.
  ASSERT_TRUE(kernel.Calculate().Succeeded());
  EXPECT_EQ(kernel.Result().Notes.size(), one_calculation);
  Reset();
  Add(3, "H2O", "H2O1", -300000, 1);
  EXPECT_EQ(Add(1, "O2", "O2", -200000, 1), 0);
  kernel.Calculate();
  EXPECT_EQ(count(emIrregularSlot), 1);
  EXPECT_EQ(count(emElementSelected), 2);
  kernel.Calculate();
  EXPECT_EQ(count(emIrregularSlot), 0);
  EXPECT_EQ(count(emElementSelected), 2);
}

TEST_F(KernelInterface, RetryLimitAlwaysGrows) {
  kernel.Options.IterLimit = 5;
  kernel.SetConditions(cmConstantPressure, 1000, 1, 0);
  int previous = kernel.IterLimit(), retries = 0;
  while (kernel.PrepareRetry()) {
    ASSERT_GT(kernel.IterLimit(), previous);
    ASSERT_GT(kernel.ApprFactor(), 0);
    ASSERT_LT(kernel.ApprFactor(), 1);
    previous = kernel.IterLimit();
    ASSERT_LT(++retries, 200);
  }
  EXPECT_GT(kernel.IterLimit(), 100000);
  EXPECT_TRUE(Logged(936, "Retrying solution with steps.. 6"));
  EXPECT_TRUE(Logged(936, "Retrying solution with steps.. 11"));

  // From the default limit a first retry is allowed, a second is not.
  kernel.Options.IterLimit = 98000;
  kernel.SetConditions(cmConstantPressure, 1000, 1, 0);
  EXPECT_TRUE(kernel.PrepareRetry());
  EXPECT_EQ(kernel.IterLimit(), 107800);
  EXPECT_FALSE(kernel.PrepareRetry());
}

// The Newton steps of the stages converge within any step limit, so even a limit of 1
// solves an ordinary system, and the retries end.
TEST_F(KernelInterface, SmallIterationLimitsStillSolve) {
  for (int limit : {1, 5, 9}) {
    Reset();
    kernel.Options.IterLimit = limit;
    kernel.Options.AutoCorrection = true;
    kernel.Options.Precision = 1e-6;
    kernel.SetConditions(cmConstantPressure, 3000, 1, 0);
    Add(1, "H2O", "H2O1", -77000, 0);
    Add(1, "H2", "H2", -435000, 2);
    Add(1, "O2", "O2", -700000, 1);
    Add(1, "OH", "O1H1", -210000, 0);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(kernel.Calculate().Succeeded()) << limit << ": " << kernel.Result().Reason;
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5)) << limit;
  }
}

}  // namespace
}  // namespace kelmor
