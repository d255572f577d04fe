/*
 * Starts the whole program in a home of its own and drives the database window's actions, to see
 * that each opens its own dialog and that the table has its check hooks. The syntax check then
 * runs over the table as loaded.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>

#include "admin/morvane_program.h"
#include "common/ui/testing/program_start_checks.h"
#include "common/ui/testing/test_application.h"

namespace kelmor {
namespace {

TEST(MorvaneProgram, TheDatabaseWindowOpensTheSyntaxCheckAndTheSearchAndChecksBeforeAReplace) {
  TestApplication();
  IsolatedHome home;
  MorvaneProgram program;
  TKelmorDBaseWnd& database = *program.KelmorDBaseWnd;
  ASSERT_TRUE(program.SyntaxChkDlg && program.SearchDSDlg);
  EXPECT_FALSE(program.SyntaxChkDlg->isVisible());
  database.BtnSyntaxChk->trigger();
  EXPECT_TRUE(program.SyntaxChkDlg->isVisible());
  EXPECT_FALSE(program.SearchDSDlg->isVisible());
  database.MnuSearch->trigger();
  EXPECT_TRUE(program.SearchDSDlg->isVisible());
  // Only the presence of both hooks is tested here; neither is called.
  EXPECT_TRUE(database.Table.CheckChars && database.Table.CheckDatasetGrid);

  // The whole example database, as the program loaded it, is checked.
  program.SyntaxChkDlg->BitBtnCheckClick();
  EXPECT_EQ(program.SyntaxChkDlg->StatusPanel(2)->text(), "Check complete");
  // Row 0 is the heading, so one less than the row count is checked.
  EXPECT_EQ(program.SyntaxChkDlg->StatusPanel(0)->text().toInt(),
            database.Table.SGTable.RowCount() - 1);
  program.SyntaxChkDlg->close();
  program.SearchDSDlg->close();
}

}  // namespace
}  // namespace kelmor
