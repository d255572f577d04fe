#include "admin/morvane_program.h"

#include <gtest/gtest.h>

#include "common/ui/testing/program_start_checks.h"
#include "common/ui/testing/test_application.h"

namespace kelmor {
namespace {

TEST(MorvaneProgram, StartsWithTitleMainWindowAndMessageWindow) {
  TestApplication();
  IsolatedHome home;
  AplMsg().ButtonResetClick();
  MorvaneProgram program;
  // The database window loads the database itself.
  ExpectProgramDataLoaded("Morvane", home, false);
  EXPECT_FALSE(TDynOprt().Extrapolation);
  EXPECT_GT(TDynOprt().References.size(), 1u);
  ExpectProgramStarted("Kelmor Thermodynamic Database", program.AdmMainWnd.get(),
                       "Kelmor Database Administration", program.Shared->AplMsgWnd.get());
}

}  // namespace
}  // namespace kelmor
