// The example database passes the suite's own checks, since the README sends every new
// user to it: no syntax-check error, every reference resolves, and the ion names work in
// reaction equations.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "admin/database/syntax_check.h"
#include "common/data/behaviour_of_system.h"
#include "common/data/database.h"
#include "common/data/element_table.h"
#include "common/data/grid_files.h"
#include "common/data/testing/program_folder.h"
#include "common/reaction/equation_parser.h"

namespace kelmor {
namespace {

const std::string kExampleDatabase = std::string(KELMOR_SOURCE_DIR) + "/data/Kelmor.tdb";

class ExampleDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder_.Valid());
    ASSERT_GT(TDynOprt().SetDatabase(kExampleDatabase), 0);
    ASSERT_GT(Database().DatasetCount(), 500);
  }

  ProgramFolder folder_;
};

TEST_F(ExampleDataTest, TheWholeDatabasePassesTheSyntaxCheckWithoutError) {
  StringGrid table(kDatasetFieldCount, 2);
  ASSERT_GT(LoadGridFromFile(kExampleDatabase, 0, table, true, 0), 500);
  SyntaxCheck check;
  ASSERT_TRUE(check.CheckTable(table, nullptr));
  for (const SyntaxFinding& f : check.Findings)
    EXPECT_FALSE(f.IsError) << f.Dataset << " " << f.Substance << " " << f.FieldName << ": "
                            << f.Message << " " << f.Data;
}

TEST_F(ExampleDataTest, EveryReferenceOfEveryDatasetResolves) {
  const std::vector<std::string>& refs = Database().DatabaseColumns[dfRef];
  for (int i = 1; i < Database().DatasetCount(); ++i) {
    const std::string& field = refs[static_cast<size_t>(i)];
    size_t tokens = 0;
    for (size_t open = field.find('['); open != std::string::npos; open = field.find('[', open + 1))
      ++tokens;
    ASSERT_GT(tokens, 0u) << "dataset " << i << " has no reference";
    // ReferenceText appends "; " for every token it found.
    const std::string text = TDynOprt().ReferenceText(i);
    size_t found = 0;
    for (size_t at = text.find("; "); at != std::string::npos; at = text.find("; ", at + 2))
      ++found;
    EXPECT_EQ(found, tokens) << "dataset " << i << " " << field << " gives '" << text << "'";
  }
}

// A trailing "+" or "-" would split a reaction term; the charge in brackets keeps an ion
// one term, and its phase tag still comes off.
TEST_F(ExampleDataTest, IonsAreSingleTermsOfAReactionEquation) {
  int left = 0, right = 0;
  ASSERT_TRUE(SplitEquation("H3O[+](g) + OH[-] = 2H2O(g)", left, right));
  ASSERT_EQ(left, 2);
  ASSERT_EQ(right, 1);
  double coefficient = 0;
  std::string formula, phase;
  ASSERT_TRUE(LeftTerm(1, coefficient, formula, phase));
  EXPECT_EQ(formula + phase, "H3O[+](g)");
  ASSERT_TRUE(LeftTerm(2, coefficient, formula, phase));
  EXPECT_EQ(formula + phase, "OH[-](u)");

  for (const char* ion : {"e[-]", "H[+]", "OH[-]", "O[-]", "NO[+]", "H3O[+]"}) {
    std::string split_formula, split_phase;
    ASSERT_TRUE(SplitFormulaPhase(std::string(ion) + "(g)", split_formula, split_phase));
    EXPECT_EQ(split_formula, ion);
    EXPECT_GT(Database().FirstDataset(ion, "(g)"), 0) << ion;
  }
}

}  // namespace
}  // namespace kelmor
