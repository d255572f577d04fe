#include "admin/morvane_program.h"

#include <gtest/gtest.h>

#include <QMdiArea>

#include "admin/database/tests/database_fixture.h"
#include "common/ui/testing/program_start_checks.h"
#include "common/ui/testing/test_application.h"

namespace kelmor {
namespace {

TEST(MorvaneProgram, StartsWithTitleMainWindowMessageWindowAndTheDatabaseInItsWindow) {
  TestApplication();
  IsolatedHome home;
  AplMsg().Clear();
  MorvaneProgram program;
  // The database window has read the database into its table and built the in-memory
  // database from it, which names the application after the file.
  ExpectProgramDataLoaded("Morvane", home, true);
  const TKelmorDBaseWnd& database = *program.KelmorDBaseWnd;
  EXPECT_EQ(database.Table.FileName, TDynOprt().DatabaseFileName);
  EXPECT_EQ(database.Table.SGTable.RowCount(), Database().DatasetCount());
  testing::ExpectMirror(database.Table.SGTable);
  EXPECT_EQ(database.Table.CurrentRow, 1);
  EXPECT_FALSE(database.Table.Busy);
  EXPECT_EQ(program.AdmMainWnd->MdiArea->subWindowList().size(), 1);
  EXPECT_FALSE(TDynOprt().Extrapolation);
  EXPECT_GT(TDynOprt().References.size(), 1u);
  ExpectProgramStarted("Kelmor.tdb - Kelmor Database", program.AdmMainWnd.get(),
                       "Kelmor Database Administration", program.Shared->AplMsgWnd.get());
}

}  // namespace
}  // namespace kelmor
