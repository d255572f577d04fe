// The inverse run of a process workbook on the fake office, through the run loop: the
// measured columns that row 5 names, the synthetic equilibrium's activities back in the
// sheets, the correlation in C7, counting and chaining, and what a failed or read-only
// run leaves.
#include "processcalc/workbook/inverse_workbook_run.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "equilibrium/inverse_solver/tests/synthetic_equilibrium.h"
#include "processcalc/workbook/process_run_loop.h"
#include "processcalc/workbook/tests/workbook_run_fixture.h"

namespace kelmor {
namespace {

using testing::Strings;
using testing::SyntheticActivity;

class InverseWorkbookRunTest : public testing::WorkbookRunFixture {
 public:
  void SetUp() override {
    WorkbookRunFixture::SetUp();
    calc_.SwitchValues.clear();
    History().ReopenMenu = [](const Strings&) {};
    loop_.InverseRun = [this] { return inverse_.RunInverseCalculation(); };
  }

  // The condition sheet "System" of kind "zvr" at 1000 K over the sheets "Gas" and
  // "Carbon"; the gas references H2O, CO2, CH4 and N2 carry the synthetic fugacities in
  // column Measured and "1" in column Mark (letters).
  void Synthetic(const std::string& measured = "E", const std::string& mark = "K",
                 const std::string& row5 = "") {
    Open({"System", "Carbon", "Gas", "Rec"});
    Conditions("T [K]", "1000", "1", {"Carbon", "Gas"});
    Put("System", "A1", "zvr");
    Put("System", "A5", "Columns");
    // Row 5 follows the slots: the gas (slot 1) is the first, the solid the second.
    Put("System", "B5", row5);
    Phase("Gas", "(g)", {}, {"H2O", "CO2", "CO", "CH4", "H2", "N2", "NH3"}, {});
    for (const auto& [row, name] :
         std::vector<std::pair<int, std::string>>{{2, "H2O"}, {3, "CO2"}, {5, "CH4"}, {7, "N2"}}) {
      Put("Gas", measured + std::to_string(row), FloatToText(SyntheticActivity(name)));
      Put("Gas", mark + std::to_string(row), "1");
    }
    Phase("Carbon", "(s)", {}, {"C"}, {});
    office_->ClearLog();
    AplMsg().Clear();
  }
  double Computed(const std::string& address) const { return Number(At("Gas", address)); }
  int Run(const std::string& parameters = "-x:/w/Proc.xls -c:System") {
    run_.NextParameters = parameters;
    loop_.RunLoop();
    return inverse_.CalcResult;
  }

  ProcessRunLoop loop_{run_};
  TLSolver solver_;
  InverseWorkbookRun inverse_{run_, solver_};
};

TEST_F(InverseWorkbookRunTest, TheSyntheticEquilibriumComesBackIntoTheSheets) {
  Synthetic();
  ASSERT_EQ(Run(), icSuccess) << AplMsg().Entries().size();
  EXPECT_TRUE(loop_.LastOk);
  EXPECT_TRUE(calc_.CalcSuccess);
  EXPECT_EQ(At("Gas", "L1"), "f(c)");
  const Strings names = {"H2O", "CO2", "CO", "CH4", "H2", "N2", "NH3"};
  double sum = 0;
  for (size_t i = 0; i < names.size(); ++i) {
    const std::string cell = "L" + std::to_string(i + 2);
    EXPECT_NEAR(Computed(cell) / SyntheticActivity(names[i]), 1, 6e-8) << names[i];
    sum += SyntheticActivity(names[i]);
  }
  EXPECT_NEAR(inverse_.PhaseSum[1] / sum, 1, 1e-8);
  EXPECT_EQ(At("Gas", "L9"), "");  // the "EOT" row
  EXPECT_EQ(At("Carbon", "L1"), "a(c)");
  EXPECT_NEAR(Number(At("Carbon", "L2")) / SyntheticActivity("C (s)"), 1, 6e-8);
  EXPECT_EQ(At("System", "C2"), "1000");
  EXPECT_EQ(At("System", "C3"), "1");
  EXPECT_EQ(At("System", "C7"), "1");
  // No info column without a fourth letter.
  EXPECT_EQ(At("Gas", "M1"), "");
  EXPECT_EQ(Logged("I:768"), Strings{"Result,  T:1000 ;  P:1 ; Corr.:1"});
}

TEST_F(InverseWorkbookRunTest, RowFiveNamesTheColumns) {
  struct Case {
    std::string row5, measured, mark, computed, info;
  } cases[] = {
      {"", "E", "K", "L", ""},
      {"EKL", "E", "K", "L", ""},
      {"FG", "F", "G", "L", ""},
      {"fg h", "F", "G", "H", ""},
      {"BCDE", "B", "C", "D", "E"},
      {"AAM", "E", "K", "M", ""},  // "A" is the names' column: the default
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("'" + c.row5 + "'");
    *office_ = FakeOffice();
    office_->Running = true;
    xls_ = SpreadsheetSession(FakeSpreadsheetFactory(office_));
    Synthetic(c.measured, c.mark, c.row5);
    ASSERT_EQ(Run(), icSuccess);
    EXPECT_EQ(At("Gas", c.computed + "1"), "f(c)");
    EXPECT_NEAR(Computed(c.computed + "4") / SyntheticActivity("CO"), 1, 6e-8);
    if (!c.info.empty()) {
      EXPECT_EQ(At("Gas", c.info + "1"), "inf.");
      EXPECT_EQ(At("Gas", c.info + "4"), "");
    }
  }
}

TEST_F(InverseWorkbookRunTest, CountingAndChainingAsAfterAnEquilibriumRun) {
  // The counter counts in the normal mode also under "+C": three runs for the limit 2,
  // each recorded; B2 follows the counter.
  Synthetic();
  Put("System", "A6", "Count +C");
  Put("System", "C6", "2");
  PutAcross("System", "B10", {"*", "*"});
  Put("System", "B11", "Rec");
  PutDown("System", "A12", {"T", "Corr", "EOT"});
  PutDown("System", "B12", {"=B2", "=C7"});
  Run();
  EXPECT_TRUE(loop_.LastOk);
  EXPECT_EQ(At("System", "B6"), "3");
  EXPECT_EQ((Strings{At("Rec", "A1"), At("Rec", "B1"), At("Rec", "C1")}),
            (Strings{"T", "Corr", "EOT"}));
  EXPECT_EQ((Strings{At("Rec", "A4"), At("Rec", "B4"), At("Rec", "A5")}),
            (Strings{"1000", "1", ""}));
}

TEST_F(InverseWorkbookRunTest, FailedAndReadOnlyRunsWriteNothing) {
  struct Case {
    std::string what;
    std::function<void(InverseWorkbookRunTest&)> change;
    int result;
    std::string id;
  };
  const std::vector<Case> cases = {
      {"no reference",
       [](auto& t) {
         t.PutDown("Gas", "K2", {"", "", "", "", "", ""});
       },
       icNoSolution, "E:423"},
      {"a name without dataset", [](auto& t) { t.Put("Gas", "A4", "Xyz"); }, icInputErrors,
       "E:418"},
      {"temperature", [](auto& t) { t.Put("System", "B2", "hot"); }, icTemperatureNotANumber,
       "E:290"},
      {"pressure", [](auto& t) { t.Put("System", "B3", "0"); }, icNotRun, "E:311"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    *office_ = FakeOffice();
    office_->Running = true;
    xls_ = SpreadsheetSession(FakeSpreadsheetFactory(office_));
    Synthetic();
    c.change(*this);
    office_->ClearLog();
    EXPECT_EQ(Run(), c.result);
    EXPECT_FALSE(loop_.LastOk);
    EXPECT_FALSE(calc_.CalcSuccess);
    EXPECT_EQ(Logged(c.id).size(), 1u);
    EXPECT_EQ(Written(), testing::CellSet{});
  }

  // Read-only: calculated, nothing written, nothing chained.
  *office_ = FakeOffice();
  office_->Running = true;
  xls_ = SpreadsheetSession(FakeSpreadsheetFactory(office_));
  Synthetic();
  Put("System", "B1", "ro");
  Put("System", "C6", "5");
  PutAcross("System", "B10", {"*", "*"});
  office_->ClearLog();
  EXPECT_EQ(Run(), icSuccess);
  EXPECT_TRUE(loop_.LastOk);
  EXPECT_EQ(Written(), testing::CellSet{});
  EXPECT_EQ(run_.NextParameters, "");
  EXPECT_NEAR(
      TextToFloat(calc_.Slots[1].Grid.Cell(kInverseComputedColumn, 3)) / SyntheticActivity("CO"), 1,
      6e-8);
}

}  // namespace
}  // namespace kelmor
