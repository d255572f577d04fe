// The element-balance workbook on the fake office, which computes its formulas: after an
// equilibrium run the balance of an element must close, and its input must be what was
// put in, converted to mol by the molar mass.
#include "processcalc/workbook/element_balance_workbook.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "processcalc/workbook/tests/workbook_run_fixture.h"

namespace kelmor {
namespace {

using testing::Strings;

class ElementBalanceWorkbookTest : public testing::WorkbookRunFixture {
 public:
  // Methane burnt with oxygen in nitrogen at 1500 K, the input in grams: 1 mol of carbon;
  // a soot sheet that takes part.
  void Combustion() {
    Open({"System", "Gas", "Soot"});
    Conditions("T [K]", "1500", "1", {"Gas", "Soot"});
    Phase("Gas", "(g)", {"In [g]", "Out [mol]"}, {"CH4", "O2", "N2", "CO2", "CO", "H2O", "H2"},
          {"16.0425", "80", "280"});
    Phase("Soot", "(s)", {"In [mol]", "Out [mol]"}, {"C"}, {});
    office_->ClearLog();
    AplMsg().Clear();
  }
  // The balance of Symbol written into a new workbook; its summary sheet.
  int Balance(const std::string& symbol, bool compact) {
    const int index = Periodica().ElementIndex(symbol);
    const BalanceElement element{symbol, Periodica().ElementWeight(index), symbol};
    EXPECT_TRUE(ReadBalanceProcess(run_, "System"));
    BalanceWorkbook book;
    if (!BuildBalance(run_, element, compact, book)) return 0;
    EXPECT_TRUE(WriteBalanceWorkbook(writer_, book, element, "System", nullptr));
    balance_ = office_->Books.back().Name;
    return 1;
  }
  std::string Formula(int row, int col) const { return office_->Input(balance_, 1, row, col); }
  double Value(int row, int col, int sheet = 1) const {
    return Number(office_->Value(balance_, sheet, row, col));
  }

  WorkbookWriter writer_{FakeSpreadsheetFactory(office_)};
  std::string balance_;
};

TEST_F(ElementBalanceWorkbookTest, TheCarbonBalanceClosesInBothModes) {
  Combustion();
  ASSERT_GE(run_.RunEqlCalculation(), 0);
  ASSERT_TRUE(calc_.CalcSuccess);
  const double carbon = Periodica().ElementWeight(Periodica().ElementIndex("C"));
  for (bool compact : {true, false}) {
    SCOPED_TRACE(compact ? "compact" : "full");
    ASSERT_EQ(Balance("C", compact), 1);
    const FakeWorkbook& book = office_->Books.back();
    ASSERT_EQ(book.Sheets.size(), compact ? 1u : 3u);
    EXPECT_EQ(book.Sheets[0].Name, "C.System");
    // Summary: Gas and Soot in rows 2 and 3, SUM in 4, Diff in 5.
    EXPECT_EQ(Formula(4, 3), "SUM");
    EXPECT_EQ(Formula(5, 3), "Diff");
    EXPECT_NEAR(Value(4, 4), 1, 1e-4);  // 16.0425 g of CH4
    EXPECT_NEAR(Value(4, 5) / Value(4, 4), 1, 1e-6);
    EXPECT_NEAR(Value(5, 5), 0, 1e-6);
    EXPECT_NEAR(Value(4, 6), carbon / 1000 * Value(4, 4), 1e-12);
    EXPECT_NEAR(Value(5, 7), 0, 1e-8);
    if (!compact) {
      EXPECT_EQ(book.Sheets[1].Name, "Gas");
      EXPECT_EQ(office_->Input(balance_, 2, 2, 1), "='[Proc.xls]Gas'!A2");
      EXPECT_EQ(office_->Input(balance_, 2, 2, 4), "='[Proc.xls]Gas'!B2/B2*C2");
      EXPECT_EQ(office_->Input(balance_, 2, 9, 4), "=SUM(D2:D8)");
      EXPECT_EQ(office_->Value(balance_, 2, 2, 1), "CH4");
      EXPECT_EQ(office_->Input(balance_, 2, 3, 3), "");  // O2 holds no carbon
    }
  }
}

TEST_F(ElementBalanceWorkbookTest, CompactBlocksHoldOnlyTheCompoundsOfTheElement) {
  Combustion();
  ASSERT_EQ(Balance("N", true), 1);
  // The gas block from row 14: N2 alone, so its total is that row; the soot block holds
  // no nitrogen and has an empty total.
  const Strings gas = {Formula(14, 1), Formula(15, 1), Formula(15, 3),
                       Formula(15, 4), Formula(16, 1), Formula(16, 4)};
  EXPECT_EQ(gas, (Strings{"Gas", "='[Proc.xls]Gas'!A4", "2", "='[Proc.xls]Gas'!B4/B15*C15", "EOT",
                          "=D15"}));
  EXPECT_EQ((Strings{Formula(18, 1), Formula(19, 1), Formula(19, 4)}),
            (Strings{"Soot", "EOT", ""}));
  EXPECT_EQ((Strings{Formula(2, 4), Formula(3, 4), Formula(4, 4), Formula(5, 5)}),
            (Strings{"=D16", "=D19", "=SUM(D2:D3)", "=E4-D4"}));
  EXPECT_EQ(Formula(15, 6), "=$A$2/1000*D15");
  // 280 g of N2 is 10 mol of it, 20 mol of N.
  EXPECT_NEAR(Value(4, 4), 280 / 28.0134 * 2, 1e-3);
}

TEST_F(ElementBalanceWorkbookTest, ProcessesThatGiveNoBalance) {
  Combustion();
  Put("Gas", "A4", "Xyz");
  const BalanceElement carbon{"C", 12.011, "C"};
  BalanceWorkbook book;
  ASSERT_TRUE(ReadBalanceProcess(run_, "System"));
  EXPECT_FALSE(BuildBalance(run_, carbon, true, book));
  EXPECT_EQ(Logged("E:536"), Strings{"The data of Xyz (g) does not exist in the database"});
  EXPECT_FALSE(BuildBalance(run_, carbon, false, book));
  EXPECT_EQ(Logged("E:317").size(), 1u);

  Put("System", "A1", "zvr");
  EXPECT_FALSE(ReadBalanceProcess(run_, "System"));
  EXPECT_EQ(Logged("E:201"),
            Strings{"[Proc.xls][[System][A1]=eql  must be an equilibrium system."});
  EXPECT_TRUE(office_->Accesses("AddWorkbook").empty());
}

TEST(ElementBalanceUnitsTest, AmountsToMol) {
  // Normal cubic metres: R 273.15 K / 1.01325 bar = 0.022413 m3/mol.
  EXPECT_EQ(ToMolText(auMol, 5, 300, 2, 1), "");
  EXPECT_EQ(ToMolText(auGram, 5, 300, 2, 1), "/B5");
  EXPECT_EQ(ToMolText(auKilogram, 7, 300, 2, 1), "*1000/B7");
  EXPECT_EQ(ToMolText(auPound, 7, 300, 2, 1), "*453.59237/B7");
  EXPECT_NEAR(TextToFloat(ToMolText(auNormalCubicMetre, 5, 300, 2, 1).substr(1)), 0.0224135, 1e-7);
  EXPECT_NEAR(TextToFloat(ToMolText(auCubicMetre, 5, 300, 2, 0.9).substr(1)),
              0.9 * 8.3143 * 300 / 2e5, 1e-12);
  EXPECT_NEAR(TextToFloat(ToMolText(auLitre, 5, 300, 2, 1).substr(1)), 8.3143 * 300 / 2e5 * 1000,
              1e-6);
  EXPECT_NEAR(TextToFloat(ToMolText(auCubicFoot, 5, 300, 2, 1).substr(1)),
              8.3143 * 300 / 2e5 / 0.028316, 1e-6);
}

}  // namespace
}  // namespace kelmor
